#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Whole-file reads and writes for fixtures, so every test treats a missing or unwritable file alike.
namespace TestFiles {
// The file's bytes, or whenUnreadable when it cannot be opened (a test may compare against a sentinel
// to tell "missing" from "empty").
QByteArray ReadAll(const QString& path, const QByteArray& whenUnreadable = QByteArray());
// Creates the parent folder and replaces the file's content. A failure is also recorded against the
// running test, so a fixture that was not written cannot go unnoticed by a caller that ignores the result.
bool WriteAll(const QString& path, const QByteArray& bytes);
// Bytes of no file format: no line breaks, no zero byte, not XML.
QByteArray Garbage(int size = 4096);
// The contents of the copies a store set aside of a damaged file ("<path>.damaged-..."), oldest name first.
QList<QByteArray> KeptAside(const QString& path);
} // namespace TestFiles
