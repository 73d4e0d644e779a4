#pragma once

#include <QString>

// What a failed read of the desk identity-card reader tells the operator, by the reader's result code,
// translated in the calling form's context.
QString IdentityCardErrorText(const char* context, int code);
