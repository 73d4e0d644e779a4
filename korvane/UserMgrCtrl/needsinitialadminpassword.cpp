/*
 * Forwards the first-run question to UserRoleVudeve and keeps no state.
 */
#include "UserMgrCtrl/needsinitialadminpassword.h"

bool NeedsInitialAdminPassword()
{
    return UserRoleVudeve::IsAdminPasswordEmpty();
}
