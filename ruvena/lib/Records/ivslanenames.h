#pragma once
// A lane's up-going and down-going names: char[16] local 8-bit fields that a name of 16 bytes fills without
// a terminating zero. A name (up to 7 word characters, 21 bytes in UTF-8) is cut at the last whole
// character that fits the 16 bytes, never inside one.
#include <QString>

constexpr int kIvsLaneNameBytes = 16;

// Writes name into the 16-byte field: its local 8-bit bytes, cut at a character boundary to at most 16;
// the bytes after it zero (none when it fills the field).
void WriteLaneName(const QString& name, char* field16);
// The name a field holds: its bytes up to the first zero or the 16th byte.
QString ReadLaneName(const char* field16);
