#pragma once

#include <QByteArray>

// A name part of a picture file or folder: every byte a file name cannot hold ("/", ":", "*", "?", "<",
// ">", "|", the double quote and the backslash) becomes "_".
QByteArray SanitizeFileNameBytes(QByteArray bytes);
