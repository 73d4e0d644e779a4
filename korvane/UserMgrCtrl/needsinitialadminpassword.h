#pragma once

// True when the local user store holds exactly one user and the built-in administrator "admin" has no
// password yet (a first run); false without the platform SDK's user manager.
bool NeedsInitialAdminPassword();
