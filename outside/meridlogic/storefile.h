#pragma once

#include <functional>
#include <QByteArray>
#include <QString>

#include "meridlogic/idevicemanager.h"

namespace MeridLogic {

// One stored file of the library kept with its last-good copy "<name>.bak" beside it: the copy is
// refreshed only from content that was read back whole and valid, and a file that does not read is set
// aside under a dated name (Facetta::DamagedStores::SetAside) before anything replaces it. The format's
// owner gives the test of whole and valid content; it fills the owner's data as it goes and must clear
// it first, as it is called again on the backup copy when the file fails.
namespace StoreFile {

using Parse = std::function<bool(const QByteArray& bytes)>;

QString BackupPathOf(const QString& path);
// The whole file; false when it cannot be read.
bool ReadWhole(const QString& path, QByteArray* bytes);

// Reads the file at start. A valid file refreshes its backup copy and is Loaded; a missing file is put
// back from a valid backup copy (Loaded, and parse has filled the data) or stays missing (Loaded, parse
// not called, when there is no copy). A file that fails is set aside (setAside receives that path) and
// replaced by its valid backup copy (Restored), else the caller's data stay as a failed parse left them
// (StartedEmpty). A missing file whose copy fails has the copy set aside (StartedEmpty, setAside receives
// where the copy now lies). When what fails cannot be set aside it stays where it is (NotSetAside,
// setAside receives its own path) and the caller must not save. what names the file in the log
// ("Device list").
DeviceListState Open(const QString& path, const Parse& parse, const char* what, QString* setAside);

// Writes the bytes whole; once they read back valid (readBack) the backup copy is refreshed. False when
// the file could not be written; the old file and its backup copy are then as they were.
bool Save(const QString& path, const QByteArray& bytes, const Parse& readBack, const char* what);

} // namespace StoreFile
} // namespace MeridLogic
