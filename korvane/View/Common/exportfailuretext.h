#pragma once

#include <QString>

// What an export that could not write its file tells the operator: the failure and, on a line of its own,
// why, so that a missing or read-only folder or a full disk is seen as such.
namespace ExportFailureText {

// Why path could not be written: a folder that does not exist or cannot be written into, a file that cannot
// be replaced, else the writer's own error (empty when there is none).
QString Reason(const QString& path, const QString& writerError = QString());
// lead ("Export failed!") followed by the reason, when there is one.
QString Text(const QString& lead, const QString& path, const QString& writerError = QString());

} // namespace ExportFailureText
