#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The damaged files of store tests and what the operator must be told of them.
namespace DamageCases {

// Declares the columns "damaged" (QByteArray) and "backup" (bool) and adds two rows per form: "<form>, good
// backup" and "<form>, no backup".
void AddRows(const QList<QPair<const char*, QByteArray>>& forms);

// Empty when text tells of the damaged file at path: where it was kept ("<path>.damaged-...") and, as
// restored says, that it came back from the backup copy or that there was none. Else what is wrong.
QString NoteMismatch(const QString& text, const QString& path, bool restored);

// The same for the notes the stores left since the last take, which must be exactly one.
QString OneNoteMismatch(const QString& path, bool restored);

} // namespace DamageCases
