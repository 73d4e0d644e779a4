#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the import's files share (qrestoreandbackup*.cpp), and nothing else reaches.
namespace RestoreAndBackupShared {

enum class PendingKind { None, Settings, Archive };
// The first safety copy's name; the next ones take a number.
constexpr char kSafetyCopy[] = "SystemCfg.merid.backup";

QString ImportTr(const char* text);
QString ConfigDir();
QString ConfigPath(const QString& name);
// The pending-import copy of that kind.
QString PendingFileName(PendingKind kind);
// Removes everything below the folder by the names' bytes, without following links.
void RemoveEntriesBelow(const QByteArray& folder);
// Tells a test's hook the import passed that step.
void AtStep(const char* step);
// Every safety copy in the configuration folder (native separators).
QStringList SafetyCopies();
// Once an import is whole: the folders of damaged imports go (those removed, native separators); safety
// copies stay.
QStringList RemoveWhatEarlierImportsKept();
// What the operator is told of those removed (translated), empty when none was.
QString RemovedText(const QStringList& removed);
// What keeps a listed import from being whole (for the operator).
QString UnfinishedText(const QStringList& unplaced, const QStringList& notRemoved);

} // namespace RestoreAndBackupShared
