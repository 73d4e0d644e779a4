#pragma once

#include "UserMgrCtrl/userrolevudeve.h"

// True when the local user store holds exactly one user and the built-in administrator has no password
// yet (a first run); false without the platform SDK's user manager.
bool NeedsInitialAdminPassword();
