#pragma once

#include <QString>

// Shows a desktop notification of a kind: 2 a picture, 3 a record file, 4 an exported file (title and
// path), any other the content as text.
void ShowKindNotification(const QString& title, const QString& content, int kind);
