#include "ivsglobals.h"

bool g_bPlatformMode = false;
QIvsMessageBox* g_pIvsMessageBox = nullptr;
