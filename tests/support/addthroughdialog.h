#pragma once

class QDialog;

// Fills the manual add-device dialog as an operator types it (the device's name and address, the site's
// port and login) and presses Add; the dialog's result, or Rejected when a field is missing.
int AddThroughDialog(QDialog* dialog, const char* name, const char* address);
