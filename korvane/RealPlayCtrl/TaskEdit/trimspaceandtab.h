#pragma once

#include <QString>

// The text without its leading and trailing spaces and tabs; other blanks stay.
QString TrimSpaceAndTab(const QString& text);
