#pragma once

#include <functional>

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

class QDir;
class QIODevice;
class QTemporaryDir;

// Export of the client's configuration into a settings file (".merid", uncompressed length-prefixed
// blocks written and read here) or a password-protected backup archive (".taldata", made by the archiver
// 7z with the settings file and the databases), and their import after the next shutdown.
//
// The archiver always gets its arguments as a list and the archive password on its standard input, never
// on its command line. An import writes only the files its lists name: archive members are unpacked into
// a private folder first and only listed names are copied from there.
class QRestoreAndBackup
{
public:
    // --- Lists (names relative to the configuration folder; "*" entries are a folder and a pattern)
    static QStringList GetSystemSettingFileList();
    static QStringList GetDbFileList();
    static QStringList GetFaceDbFileList();
    static QStringList GetTargetDbFileList();

    // --- Export
    // 0 when the settings file was written whole (owner-only), -1 when it could not be: a file at the path
    // stays as it was then, and nothing cut is put in its place.
    static int ExportSystemSetting(const QString& path);
    // 0 when the archive was written in full, -1 otherwise: a file at the chosen place stays as it was then,
    // and nothing else is left beside it. Safe on a worker thread: pass the password read on the GUI thread.
    static int ExportSystemSettingAndDb(const QString& path);
    static int ExportSystemSettingAndDb(const QString& path, const QString& password);
    // Adds one file to an archive, creating the archive when missing. false when the archiver failed.
    static bool CompressBackUpFile(const QString& archive, const QString& file, const QString& password);
    // Writes one block (its length in 8 bytes, least significant first, then the bytes); false when the
    // device took fewer bytes than that.
    static bool WriteBlock(const QByteArray& data, QIODevice* device);
    static bool EnterDirPath(QDir& dir, const QString& path, bool create);
    // Every file of the folder and its sub-folders (not those whose names start with "."), relative to the
    // configuration folder, depth first; hidden files are left out.
    static QStringList GetAllFilesInDir(const QDir& dir);

    // --- Import
    // Unpacks and checks a chosen settings file or archive in private folders, changing nothing, so that a
    // wrong file is refused before the client restarts for it: empty when it can be imported, else the
    // operator's message (translated).
    static QString CheckImportFile(const QString& path);
    // Copies the chosen file to the pending-import file of its kind; a copy prepared before, of either kind,
    // goes first. false (nothing pending) when the copy cannot be made.
    static bool PrepareImport(const QString& path);
    // True when an import was prepared in this run and its copy is there. Otherwise a copy left by an
    // earlier run is removed.
    static bool IsImportPending();
    // Removes the pending-import copies of both kinds: the whole backup, with its key and scrambled secrets,
    // is never left in the configuration folder. Start-up calls it for copies an earlier run left behind.
    static void RemoveLeftImportFiles();
    // At start, before anything reads a setting or the key: an import an earlier run was stopped in is
    // finished when it had made all its files, and dropped (nothing of it in place) when it had not; the
    // copy of an import prepared and never applied goes. The operator is told which, and the private
    // folders such a run unpacked into go.
    static void FinishOrDropStoppedImport();
    // Applies a pending import (after shutdown). 0 on success or when nothing is pending, -1 on failure.
    // Every member is checked, the current settings saved as a safety copy, and every file to replace
    // made whole beside the others with its secrets under this installation's new key, before the first
    // one is put in place; a step that fails before then changes nothing. The pending copy is gone
    // afterwards whatever the result, and so is the safety copy unless not every file could be put in place
    // (the next start then puts in place the rest). A safety copy an earlier import kept is never written
    // over; once imported again it goes. An import chosen before whose files are not all in place is
    // finished first; while it cannot be, this one is refused. Once an import is whole, the folders of
    // damaged imports go, each told by its path; the safety copies earlier imports kept stay, but for the one
    // imported again (told too).
    static int ImportSystemSetting();
    // What went wrong with the last import that failed, for the operator (translated); after success what
    // the operator is to know of it (a file it could not remove, what earlier imports kept that it removed),
    // else empty.
    static QString ImportFailureText();
    // Empty when every file a settings file brings is whole by the rule of its kind (the user store by its
    // own judge, a database by its check, a configuration file by its rule); else what is wrong, naming the
    // file. folder is a private place to judge the contents in.
    static QString CheckSettingsFileMembers(const QString& path, const QString& folder);
    // The same for a database an archive brings (its extracted copy at path, named name in the archive).
    static QString CheckDatabaseMember(const QString& path, const QString& name);
    // What an unpacked import brings, sorted by kind.
    struct ImportContents
    {
        QStringList members;
        QStringList settingsFiles;
        QStringList databases;
        QStringList pictureFiles;
    };
    // Unpacks an archive (archive true) or takes a settings file, and checks every member; empty when all is
    // whole, else what is wrong.
    static QString UnpackAndCheck(bool archive, const QString& file, const QTemporaryDir& unpacked,
                                  const QTemporaryDir& pictures, ImportContents& contents);
    // Writes the files of one settings file (all or none), with the key handover when importing.
    static int ImportSystemSettingByFile(const QString& path, bool importing);
    static QByteArray ReadFileVersion(QIODevice* device);
    static bool ReadBlock(QByteArray& out, QIODevice* device);
    // Unpacks an archive into the folder; files gets the regular files at its top level, sorted by name
    // without regard to case. false on a wrong password, a damaged archive or no archiver.
    static bool UnCompressBackUpFile(const QString& archive, const QString& folder, const QString& password,
                                     QStringList& files);
    static void RemoveMatchedFiles(const QString& entry);
    // Scrambles the stored secrets of SystemConfig.ini again under the new key. 0 in every case.
    static int ReplaceDefaultDevPassWordKey(const QByteArray& oldKey, const QByteArray& newKey);

    // --- Archiver
    // The archive password setting (never logged, never on a command line).
    static QString ArchivePassword();
    static QStringList CompressArguments(const QString& archive, const QString& file);
    static QStringList ExtractArguments(const QString& archive, const QString& folder);
    // The archiver program; "7z" unless a test points it elsewhere.
    static QString ArchiverProgram();
    static void SetArchiverProgram(const QString& program);

    // The name a settings-file entry is written under, relative to the configuration folder, or an empty
    // text when the name is not one the settings list allows.
    static QString AllowedSettingTarget(const QString& name);
    // True when an import puts a file of that name in place (relative to the configuration folder, exactly
    // as an import names it): a settings file or one of a listed folder, the key, a database, a person
    // picture, or the last good copy of a settings file judged by it.
    static bool IsImportPut(const QString& name);
    // True when an import removes the file of that name: one of a listed folder, the last good copy of a
    // settings file judged by it, the remembered logins or a pending-import copy.
    static bool IsImportRemove(const QString& name);
    // The files whose secrets an import moves under the new key it puts in place.
    static QStringList FilesUnderTheKey();
    // False when the settings file holds a secret scrambled under another key than key (Base64 text).
    static bool SecretsUnderKey(const QString& systemConfig, const QByteArray& key);
    // The files that keep secrets sealed under the installation's key (names relative to the configuration
    // folder): those the key handover moves, and the last good copy of the settings.
    static QStringList FilesWithSealedSecrets();
    // False when the file at path, named name in that list, holds a secret sealed under another key than key
    // (Base64 text); true when it is missing, or holds none that tells its key.
    static bool SealedUnderKey(const QString& name, const QString& path, const QByteArray& key);
    // True for the name of a safety copy an import writes in the configuration folder (a bare file name).
    static bool IsSafetyCopyName(const QString& name);
};

// The import's key handover reaches the client logic library's stored data through
// MeridLogic::MeridLogic::ImportData; a test or a fuzz target installs this hook to stand in for it. A
// non-zero answer fails the handover (and so the import, which is then rolled back), because data left
// under the old key could no longer be read.
struct QRestoreAndBackupDeps
{
    // In place of MeridLogic::MeridLogic::ImportData (source folder, old key, target folder, new key): 0 on
    // success. Empty: the library itself is called.
    std::function<int(const QByteArray& sourceDir, const QByteArray& oldKey, const QByteArray& targetDir,
                      const QByteArray& newKey)>
        ImportLogicData;

    // Called between the steps of an import (after each file put in place, too), with the step's name: a
    // test stops the run there to see that what is left is whole.
    std::function<void(const char* step)> AtImportStep;

    static QRestoreAndBackupDeps& Instance();
};

// Runs an archive export on a worker thread and reports on the GUI thread.
class QRestoreAndBackupExport : public QObject
{
    Q_OBJECT
public:
    explicit QRestoreAndBackupExport(QObject* parent = nullptr);
    ~QRestoreAndBackupExport() override;

    // Reads the password here, on the calling (GUI) thread, then packs in the background.
    // false when an export is already running.
    bool Start(const QString& path);
    bool IsRunning() const;

signals:
    void Finished(int result);

private:
    QFutureWatcher<int> m_watcher;
};
