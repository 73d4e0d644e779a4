#pragma once

class QDialog;

// Fills the manual add-device dialog as an operator types it (the device's name and address, the site's
// port and login) and presses Add; the dialog's result, or Rejected when a field is missing.
int AddThroughDialog(QDialog* dialog, const char* name, const char* address);

// In the running client: opens the device manager page and adds the site device there as the operator
// does (Add, the dialog filled as above); true once the page counts onlineCount devices online.
bool AddOnDevicePage(const char* name, const char* address, int onlineCount);
