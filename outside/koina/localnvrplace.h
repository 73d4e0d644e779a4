#pragma once

#include <QJsonObject>
#include <QString>

// Where the local NVR program keeps its data and listens: one folder below the client's configuration
// folder, the same for the client and the program (both read the configuration folder the same way).
namespace Koina {

// "<configuration folder>/LocalVaultor", created owner-only when missing: for whoever is about to write into
// it (the program's start, the client's start of the program).
QString LocalNvrDataDir();
// The same folder's name, never created: for whoever only looks whether it is there. The paths below are
// lookups too and never create it.
QString LocalNvrDataDirName();
// The program's local socket in its data folder.
QString LocalNvrSocketPath();
// The lock file the running program holds in its data folder.
QString LocalNvrLockPath();
// The program's one state file (users, version, bindings, plans, disks).
QString LocalNvrStatePath();
// The state file's place in a data folder of the program's.
QString LocalNvrStatePathIn(const QString& dataFolder);
// Where the client's start of the program puts the program's error output, so that a program that ends
// at once can tell the operator why.
QString LocalNvrErrorOutputPath();
// The folder of the program's disk n as its state names it (disk 0 is the data folder until the state names
// disks); empty for a disk the program does not have.
QString LocalNvrDiskFolder(int disk);

// The hash the program keeps of a user's password, salted per user.
QString LocalNvrPasswordHash(const QString& salt, const QString& password);
// A user entry of the state file, with the right to manage the disks.
QJsonObject LocalNvrUser(const QString& name, const QString& password, const QString& salt);

} // namespace Koina
