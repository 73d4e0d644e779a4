#include "System/qrestoreandbackup.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "System/qsystemfilerules.h"
#include "UserMgrCtrl/checkpcvalue.h"
#include "View/Common/vudevefunc.h"
#include "facetta/cinifile.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "meridlogic/meridlogic.h"
#include "os/osownerfile.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {

const char kSettingsVersion[] = "2.00.1";
const char kNullVersion[] = "Null version";
const char kDefaultArchivePassword[] = "kvqm19641105";
const char kPendingSettings[] = "SystemCfg.merid.tmp";
const char kPendingArchive[] = "SystemCfgAndDb.taldata.tmp";
const char kSafetyCopy[] = "SystemCfg.merid.backup";
const char kPersonPicArchive[] = "PersonPic.zip";
const char kGatherMember[] = "Gather.db";
const char kGatherTarget[] = "FaceGather/Gather.db";

enum class PendingKind { None, Settings, Archive };
// Process-wide, GUI thread only. The first check of a run finds an archive left by an earlier run.
PendingKind g_pendingKind = PendingKind::Archive;
bool g_prepared = false;
QString g_importFailure;
// Every file of the last settings file read that could not be written (native separators); empty when it was
// written whole.
QStringList g_settingsUnwritten;

QMutex g_archiverMutex;
QString g_archiverProgram = QStringLiteral("7z");

QString ImportTr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

QString ConfigDir()
{
    return GetConfigFilePath(QString());
}

QString ConfigPath(const QString& name)
{
    return ConfigDir() + QLatin1Char('/') + name;
}

QString PendingFileName(PendingKind kind)
{
    return ConfigPath(QLatin1String(kind == PendingKind::Archive ? kPendingArchive : kPendingSettings));
}

// The files of the folder whose names match the pattern, and every file below its matching sub-folders
// (except those starting with "."), relative to the configuration folder, depth first. Names are matched
// and sorted without regard to case; hidden entries are left out.
QStringList FilesMatching(const QDir& dir, const QString& pattern)
{
    QDir listing(dir);
    listing.setNameFilters(QStringList(pattern));
    listing.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    listing.setSorting(QDir::Name | QDir::IgnoreCase);
    const QDir base(ConfigDir());
    QStringList files;
    const QFileInfoList entries = listing.entryInfoList();
    for (const QFileInfo& info : entries) {
        if (info.isDir()) {
            if (!info.fileName().startsWith(QLatin1Char('.')))
                files += QRestoreAndBackup::GetAllFilesInDir(QDir(info.absoluteFilePath()));
        } else {
            files.append(base.relativeFilePath(info.absoluteFilePath()));
        }
    }
    return files;
}

bool ReadWholeFile(const QString& path, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The member names an archive may bring, and the file each replaces (relative to the configuration folder).
QString DatabaseTargetOf(const QString& member)
{
    if (member == QLatin1String(kGatherMember))
        return QLatin1String(kGatherTarget);
    QStringList all = QRestoreAndBackup::GetDbFileList() + QRestoreAndBackup::GetTargetDbFileList();
    for (const QString& name : QRestoreAndBackup::GetFaceDbFileList()) {
        if (name != QLatin1String(kGatherTarget))
            all.append(name);
    }
    return all.contains(member) ? member : QString();
}

// A file held against its last good copy (qsystemfilerules.h) that an import replaced: the copy of what
// was there before must not judge it, so the copy takes what the file holds now, or goes when it cannot.
// Taken once the imported secrets are under this installation's key: a copy holding them under the
// backup's key would restore them unreadable.
void ReplaceBackupCopy(const QString& path)
{
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    if (!QFileInfo::exists(backup))
        return;
    QByteArray content;
    if (!ReadWholeFile(path, content) || !Os::WriteOwnerOnlyWhole(backup, content))
        QFile::remove(backup);
}

// Runs the archiver with the password on its standard input. The output is collected for the log.
bool RunArchiver(const QStringList& arguments, const QString& password, QString& errorText)
{
    QProcess process;
    process.setProgram(QRestoreAndBackup::ArchiverProgram());
    process.setArguments(arguments);
    // The archiver's own messages are looked at only when it fails; keep them in one language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1)) {
        errorText = process.errorString();
        return false;
    }
    // Asked for at most once; an archive without encryption never reads it.
    process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(-1);
    errorText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Regular files directly in the folder (no links: an archive must not point a copy at another file).
QStringList RegularFilesIn(const QString& folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList files;
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& info : entries) {
        if (info.isFile() && !info.isSymLink())
            files.append(info.absoluteFilePath());
    }
    return files;
}

// Moves the built archive to the chosen place, replacing what is there in one step.
bool PlaceArchive(const QString& built, const QString& target)
{
    if (::rename(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // Another file system: copy it whole; what was at the target stays unless every byte went in.
    QFile in(built);
    Os::WholeFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.Open(Os::WholeFile::Rights::OwnerOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (!out.Write(chunk))
            return false;
    }
    return in.error() == QFileDevice::NoError && out.Commit();
}

bool WildcardMatches(const QString& pattern, const QString& name)
{
    const QRegularExpression rx(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return rx.match(name).hasMatch();
}

// Puts the stored secrets of SystemConfig.ini under the new key. The default device password is scrambled
// only when the file marks it so ("Encryption"); the others always are.
void ReTagIniSecret(Facetta::CIniFile& ini, const QString& section, const QString& key,
                    const QByteArray& newKey)
{
    const QString stored = ini.ReadValue(section, key, QString()).toString();
    if (stored.isEmpty())
        return;
    QByteArray plain;
    QByteArray tag;
    if (EncVudeveAPI::FastUnEnc(stored.toUtf8(), plain, tag) != 0 || plain.isEmpty())
        return;
    QByteArray scrambled;
    if (EncVudeveAPI::FastEnc(plain, newKey, scrambled) != 0)
        return;
    ini.WriteValue(section, key, QString::fromUtf8(scrambled));
}

// Removes everything below the folder by the names' bytes, without following links; folders are opened
// to their owner first. What the archiver unpacked is named as the archive names it, which need not be a
// name in the file-name encoding: QDir could neither list such an entry by its true name nor remove it.
void RemoveEntriesBelow(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QByteArrayList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : qAsConst(names)) {
        const QByteArray path = folder + '/' + name;
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            ::chmod(path.constData(), S_IRWXU);
            RemoveEntriesBelow(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
}

// A private folder of the configuration folder that the archiver unpacks into; it goes with all it holds.
class UnpackFolder : public QTemporaryDir
{
public:
    explicit UnpackFolder(const QString& configDir)
        : QTemporaryDir(configDir + QStringLiteral("/RestoreFileDir-XXXXXX"))
    {
    }
    ~UnpackFolder()
    {
        if (isValid())
            RemoveEntriesBelow(QFile::encodeName(path()));
    }
    UnpackFolder(const UnpackFolder&) = delete;
    UnpackFolder& operator=(const UnpackFolder&) = delete;
};

// The client logic library keeps scrambled data of its own in the configuration folder. An installed hook
// (tests) stands in for the library.
int ImportLogicData(const QByteArray& sourceDir, const QByteArray& oldKey, const QByteArray& targetDir,
                    const QByteArray& newKey)
{
    const QRestoreAndBackupDeps& deps = QRestoreAndBackupDeps::Instance();
    if (deps.ImportLogicData)
        return deps.ImportLogicData(sourceDir, oldKey, targetDir, newKey);
    return MeridLogic::MeridLogic::ImportData(sourceDir.constData(), oldKey.constData(), targetDir.constData(),
                                              newKey.constData());
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Lists

QStringList QRestoreAndBackup::GetSystemSettingFileList()
{
    return {QStringLiteral("SystemConfig.ini"),
            QStringLiteral("Settings.ini"),
            QStringLiteral("TaskScheme.xml"),
            QStringLiteral("AlarmScheme.db"),
            QStringLiteral("role.xml"),
            QStringLiteral("conf.xml"),
            QStringLiteral("Organization/*.xml"),
            QStringLiteral("OrganizationBackup/*.xml"),
            QStringLiteral("ViewGroup.dat"),
            QStringLiteral("ViewItem.dat"),
            QStringLiteral("Emap/*.xml"),
            QStringLiteral("Emap/*.png"),
            QStringLiteral("Emap/*.jpg"),
            QStringLiteral("Emap/*.bmp"),
            QStringLiteral("../Vaultor/Config/*"),
            QStringLiteral("../Vaultor/Win32/*"),
            QStringLiteral("VideoWall.xml"),
            QStringLiteral("VideoWallPlan.xml"),
            QStringLiteral("DefineDeviceChannelNumber.xml"),
            QStringLiteral("ClientConfig.xml"),
            QStringLiteral("code.dat"),
            QStringLiteral("ReserveDevs.dat"),
            QStringLiteral("ModuleConfig.ini")};
}

QStringList QRestoreAndBackup::GetDbFileList()
{
    return {QStringLiteral("AccessControl.db"), QStringLiteral("ACSManagerDbFile.db"),
            QStringLiteral("ACSRightDeviceDbFile.db"), QStringLiteral("VideoTalk.db")};
}

QStringList QRestoreAndBackup::GetFaceDbFileList()
{
    return {QStringLiteral("FaceCandidate.db"), QStringLiteral("FaceRecognition.db"),
            QLatin1String(kGatherTarget)};
}

QStringList QRestoreAndBackup::GetTargetDbFileList()
{
    return {QStringLiteral("TargetDetection.db")};
}

// ---------------------------------------------------------------------------------------------------------
// Blocks and folders

bool QRestoreAndBackup::WriteBlock(const QByteArray& data, QIODevice* device)
{
    const quint64 n = static_cast<quint64>(data.size());
    char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<char>((n >> (8 * i)) & 0xffu);
    return device->write(length, 8) == 8 && device->write(data) == data.size();
}

bool QRestoreAndBackup::ReadBlock(QByteArray& out, QIODevice* device)
{
    out.clear();
    if (device->size() - device->pos() < 8)
        return false;
    const QByteArray length = device->read(8);
    if (length.size() != 8)
        return false;
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n |= static_cast<quint64>(static_cast<unsigned char>(length.at(i))) << (8 * i);
    const qint64 remaining = device->size() - device->pos();
    if (remaining < 0 || n > static_cast<quint64>(remaining))
        return false;
    out = device->read(static_cast<qint64>(n));
    if (static_cast<quint64>(out.size()) != n) {
        out.clear();
        return false;
    }
    return true;
}

bool QRestoreAndBackup::EnterDirPath(QDir& dir, const QString& path, bool create)
{
    if (path.isEmpty())
        return true;
    QString walk = path;
    walk.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (walk.endsWith(QLatin1Char('/')))
        walk.chop(1);
    const QStringList elements = walk.split(QLatin1Char('/'));
    for (const QString& element : elements) {
        if (dir.cd(element))
            continue;
        if (!create || !dir.mkdir(element) || !dir.cd(element))
            return false;
    }
    return true;
}

QStringList QRestoreAndBackup::GetAllFilesInDir(const QDir& dir)
{
    return FilesMatching(dir, QStringLiteral("*"));
}

// ---------------------------------------------------------------------------------------------------------
// Export

int QRestoreAndBackup::ExportSystemSetting(const QString& path)
{
    Os::WholeFile out(path);
    // It holds the installation's key and its scrambled secrets.
    if (!out.Open(Os::WholeFile::Rights::OwnerOnly)) {
        WKL_ERROR("Open file failed.");
        return -1;
    }
    bool written = WriteBlock(QByteArray(kSettingsVersion), &out);

    const QString configDir = ConfigDir();
    const QStringList entries = GetSystemSettingFileList();
    for (const QString& entry : entries) {
        if (!written)
            break;
        QStringList names;
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        if (!entry.contains(QLatin1Char('*'))) {
            names.append(entry);
        } else {
            QDir folder(configDir);
            if (!EnterDirPath(folder, entry.left(slash + 1), false))
                continue;
            names = FilesMatching(folder, entry.mid(slash + 1));
        }
        for (const QString& name : qAsConst(names)) {
            QByteArray content;
            const QString file = configDir + QLatin1Char('/') + name;
            if (!QFileInfo(file).isFile() || !ReadWholeFile(file, content))
                continue;
            written = WriteBlock(name.toUtf8(), &out) && WriteBlock(content, &out);
            if (!written)
                break;
        }
    }
    // A file the disk cut short is never put in place of an earlier one.
    if (!written || !out.Commit()) {
        WKL_ERROR("Write file failed: %s.", QFile::encodeName(path).constData());
        return -1;
    }
    return 0;
}

QStringList QRestoreAndBackup::CompressArguments(const QString& archive, const QString& file)
{
    // "-p" without a value: the archiver reads the password from its standard input.
    return {QStringLiteral("a"), archive, QStringLiteral("-p"), QStringLiteral("--"), file};
}

QStringList QRestoreAndBackup::ExtractArguments(const QString& archive, const QString& folder)
{
    // No "-p": the archiver asks for the password on its standard input when the archive needs one.
    return {QStringLiteral("x"), QStringLiteral("-o") + folder, QStringLiteral("-y"), QStringLiteral("--"),
            archive};
}

bool QRestoreAndBackup::CompressBackUpFile(const QString& archive, const QString& file, const QString& password)
{
    QString errorText;
    const bool ok = RunArchiver(CompressArguments(archive, file), password, errorText);
    if (!ok) {
        if (errorText.isEmpty())
            errorText = QStringLiteral("archiver failed");
        WKL_ERROR("Compress file failed:%s.", errorText.toLocal8Bit().constData());
    }
    return ok;
}

int QRestoreAndBackup::ExportSystemSettingAndDb(const QString& path)
{
    return ExportSystemSettingAndDb(path, ArchivePassword());
}

int QRestoreAndBackup::ExportSystemSettingAndDb(const QString& path, const QString& password)
{
    const QFileInfo chosen(path);
    const QString fileName = chosen.fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? fileName.left(dot + 1) : fileName + QLatin1Char('.');
    const QString settingsName = stem + QStringLiteral("merid");
    const QString archiveName = (dot >= 0 && fileName.mid(dot + 1) == QLatin1String("taldata"))
        ? fileName : stem + QStringLiteral("taldata");
    const QString target = chosen.absolutePath() + QLatin1Char('/') + archiveName;

    // Everything is built in a folder of the export's own beside the target (same file system, so the
    // finished archive replaces the target in one step); nothing else beside the target is touched.
    std::unique_ptr<QTemporaryDir> work(
        new QTemporaryDir(chosen.absolutePath() + QStringLiteral("/.korvane-export-XXXXXX")));
    if (!work->isValid())
        work.reset(new QTemporaryDir());
    if (!work->isValid()) {
        WKL_ERROR("Open file failed.");
        return -1;
    }
    const QString workDir = work->path();
    const QString settingsFile = workDir + QLatin1Char('/') + settingsName;
    const QString archive = workDir + QLatin1Char('/') + archiveName;

    if (ExportSystemSetting(settingsFile) != 0)
        return -1;

    const QString configDir = ConfigDir();
    bool ok = true;
    auto addDatabases = [&](const QStringList& names) {
        for (const QString& name : names) {
            const QString source = configDir + QLatin1Char('/') + name;
            if (!ok || !QFileInfo(source).isFile())
                continue;
            const QString copy = workDir + QLatin1Char('/') + QFileInfo(name).fileName();
            if (!QFile::copy(source, copy))
                continue;
            ok = CompressBackUpFile(archive, copy, password);
            QFile::remove(copy);
        }
    };
    addDatabases(GetDbFileList());
    addDatabases(GetFaceDbFileList());
    if (ok && QFileInfo(configDir + QStringLiteral("/PersonPic")).isDir()) {
        const QString pictures = workDir + QLatin1Char('/') + QLatin1String(kPersonPicArchive);
        ok = CompressBackUpFile(pictures, configDir + QStringLiteral("/PersonPic/*.*"), password);
        if (ok && QFile::exists(pictures))
            ok = CompressBackUpFile(archive, pictures, password);
        QFile::remove(pictures);
    }
    addDatabases(GetTargetDbFileList());
    if (ok)
        ok = CompressBackUpFile(archive, settingsFile, password);
    QFile::remove(settingsFile);

    if (!ok || !PlaceArchive(archive, target)) {
        WKL_ERROR("Export of %s failed.", QFile::encodeName(target).constData());
        return -1;
    }
    QFile::setPermissions(target, Os::kOwnerOnlyFile);
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Import

QString QRestoreAndBackup::UnpackAndCheck(bool archive, const QString& file, const QTemporaryDir& unpacked,
                                          const QTemporaryDir& pictures, ImportContents& contents)
{
    contents = ImportContents();
    const QString password = ArchivePassword();
    if (archive) {
        if (!UnCompressBackUpFile(file, unpacked.path(), password, contents.members))
            return ImportTr("it cannot be unpacked (another password, or a damaged archive)");
    } else {
        contents.settingsFiles.append(file);
    }
    // Every member is checked, and the person pictures unpacked, before the first file is replaced.
    for (const QString& member : qAsConst(contents.members)) {
        const QString name = QFileInfo(member).fileName();
        if (name.endsWith(QLatin1String(".merid"))) {
            contents.settingsFiles.append(member);
        } else if (name == QLatin1String(kPersonPicArchive)) {
            if (!pictures.isValid() || !UnCompressBackUpFile(member, pictures.path(), password, contents.pictureFiles))
                return ImportTr("its person pictures cannot be unpacked");
        } else if (!DatabaseTargetOf(name).isEmpty()) {
            const QString wrong = CheckDatabaseMember(member, name);
            if (!wrong.isEmpty())
                return wrong;
            contents.databases.append(member);
        }
    }
    for (const QString& settings : qAsConst(contents.settingsFiles)) {
        const QString wrong = CheckSettingsFileMembers(settings, unpacked.path());
        if (!wrong.isEmpty())
            return wrong;
    }
    return QString();
}

QString QRestoreAndBackup::CheckImportFile(const QString& path)
{
    const QString configDir = ConfigDir();
    UnpackFolder unpacked(configDir);
    UnpackFolder pictures(configDir);
    QString wrong;
    if (!unpacked.isValid())
        wrong = ImportTr("no working folder could be made in %1").arg(QDir::toNativeSeparators(configDir));
    else {
        ImportContents contents;
        wrong = UnpackAndCheck(path.right(8).toLower() == QLatin1String(".taldata"), path, unpacked, pictures,
                               contents);
    }
    if (wrong.isEmpty())
        return QString();
    WKL_ERROR("Import refused before the restart: %s.", wrong.toUtf8().constData());
    return ImportTr("The backup was not imported: %1. Nothing was changed.").arg(wrong);
}

bool QRestoreAndBackup::PrepareImport(const QString& path)
{
    const PendingKind kind = path.right(8).toLower() == QLatin1String(".taldata") ? PendingKind::Archive
                                                                                : PendingKind::Settings;
    g_pendingKind = kind;
    // One import waits at a time: a copy prepared before, of either kind, goes.
    RemoveLeftImportFiles();
    const QString pending = PendingFileName(kind);
    if (!QFile::copy(path, pending)) {
        QFile::remove(pending);
        g_pendingKind = PendingKind::None;
        g_prepared = false;
        return false;
    }
    g_prepared = true;
    return true;
}

bool QRestoreAndBackup::IsImportPending()
{
    if (!g_prepared) {
        RemoveLeftImportFiles(); // left by an earlier run
        return false;
    }
    return g_pendingKind != PendingKind::None && QFile::exists(PendingFileName(g_pendingKind));
}

void QRestoreAndBackup::RemoveLeftImportFiles()
{
    QFile::remove(PendingFileName(PendingKind::Settings));
    QFile::remove(PendingFileName(PendingKind::Archive));
}

void QRestoreAndBackup::DropImportLeftByAnEarlierRun()
{
    const QFileInfo settingsCopy(PendingFileName(PendingKind::Settings));
    const QFileInfo archiveCopy(PendingFileName(PendingKind::Archive));
    const bool settings = settingsCopy.exists();
    const bool archive = archiveCopy.exists();
    const QDateTime prepared = std::max(settings ? settingsCopy.lastModified() : QDateTime(),
                                        archive ? archiveCopy.lastModified() : QDateTime());
    RemoveLeftImportFiles();
    if (!settings && !archive)
        return;
    // The settings saved just before an import, no older than its copy, mean the run was stopped while
    // importing: part of the backup may be in place, and that saved copy is how the operator goes back. (One
    // older than the copy is what a failed roll-back kept earlier.)
    const QFileInfo safetyCopy(ConfigPath(QLatin1String(kSafetyCopy)));
    if (safetyCopy.exists() && safetyCopy.lastModified() >= prepared) {
        WKL_ERROR("start-up: an import was stopped while it ran; the settings saved before it are kept");
        Facetta::DamagedStores::Note(
            ImportTr("The backup chosen with \"Restore\" may be imported only in part: the client was stopped "
                     "while it imported it. The settings as they were before are kept in %1; to go back to them, "
                     "choose that file with \"Restore\".")
                .arg(QDir::toNativeSeparators(safetyCopy.absoluteFilePath())));
        return;
    }
    WKL_ERROR("start-up: an import prepared by an earlier run was never applied; its copy is removed");
    Facetta::DamagedStores::Note(
        archive
            ? ImportTr("The backup of settings and databases chosen with \"Restore\" was not imported: the client "
                       "was stopped before it could import it. Nothing was changed; to import it, choose the file "
                       "with \"Restore\" again.")
            : ImportTr("The settings file chosen with \"Restore\" was not imported: the client was stopped "
                       "before it could import it. Nothing was changed; to import it, choose the file with "
                       "\"Restore\" again."));
}

QByteArray QRestoreAndBackup::ReadFileVersion(QIODevice* device)
{
    const qint64 start = device->pos();
    QByteArray block;
    if (!ReadBlock(block, device))
        return QByteArray();
    if (block == GetSystemSettingFileList().first().toUtf8()) {
        device->seek(start);
        return QByteArray(kNullVersion);
    }
    return block;
}

QString QRestoreAndBackup::AllowedSettingTarget(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    const QStringList entries = GetSystemSettingFileList();
    for (const QString& entry : entries) {
        if (!entry.contains(QLatin1Char('*'))) {
            if (name.compare(entry, Qt::CaseInsensitive) == 0)
                return entry;
            continue;
        }
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        const QString folder = entry.left(slash + 1);
        const QString pattern = entry.mid(slash + 1);
        if (!name.startsWith(folder, Qt::CaseInsensitive))
            continue;
        const QStringList below = name.mid(folder.size()).split(QLatin1Char('/'));
        bool clean = true;
        for (const QString& element : below) {
            if (element.isEmpty() || element == QLatin1String(".") || element == QLatin1String(".."))
                clean = false;
        }
        // What the export takes: files matching the pattern, or anything inside a matching sub-folder.
        if (clean && WildcardMatches(pattern, below.first()))
            return folder + below.join(QLatin1Char('/'));
    }
    return QString();
}

int QRestoreAndBackup::ImportSystemSettingByFile(const QString& path, bool importing)
{
    WKL_INFO("In [%s]", QFile::encodeName(path).constData());
    QFile file(path);
    if (!file.exists()) {
        WKL_ERROR("File is not existed.");
        return -1;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        WKL_ERROR("Open file failed.");
        return -1;
    }
    const QByteArray version = ReadFileVersion(&file);
    if (version != kSettingsVersion && version != kNullVersion) {
        file.close();
        WKL_ERROR("ERROR file read!");
        return -1;
    }

    const QString configDir = ConfigDir();
    QByteArray oldKey;
    g_settingsUnwritten.clear();
    QStringList judged; // the files held against their last good copies that were written
    auto renewCopies = [&judged]() {
        for (const QString& written : qAsConst(judged))
            ReplaceBackupCopy(written);
    };
    while (file.pos() != file.size()) {
        if (file.pos() > file.size()) {
            file.close();
            WKL_ERROR("ERROR file bad pos!");
            return -1;
        }
        QByteArray nameBlock;
        QByteArray content;
        if (!ReadBlock(nameBlock, &file) || !ReadBlock(content, &file)) {
            file.close();
            WKL_ERROR("ERROR file read!");
            return -1;
        }
        QString name = QString::fromUtf8(nameBlock);
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int slash = name.lastIndexOf(QLatin1Char('/'));
        const QString filePart = name.mid(slash + 1);
        WKL_INFO("backup filename:[%s]", filePart.toUtf8().constData());
        if (filePart == QLatin1String("code.dat")) {
            // Kept in memory only: this installation keeps a key of its own.
            oldKey = content.toBase64();
            continue;
        }
        const QString target = AllowedSettingTarget(name);
        if (target.isEmpty())
            continue;
        const int targetSlash = target.lastIndexOf(QLatin1Char('/'));
        QDir dir(configDir);
        const QString written = configDir + QLatin1Char('/') + target;
        // Settings files carry passwords, answers and the user store. One that cannot be written (a full
        // disk) stays as it was; the settings are then a mix, so the import does not count as done.
        if (!EnterDirPath(dir, target.left(targetSlash + 1), true)
            || !Os::WriteOwnerOnlyWhole(dir.absoluteFilePath(target.mid(targetSlash + 1)), content)) {
            WKL_ERROR("Write restore file(%s) failed.", QFile::encodeName(written).constData());
            g_settingsUnwritten.append(QDir::toNativeSeparators(written));
            continue;
        }
        if (IsJudgedByItsBackup(target))
            judged.append(dir.absoluteFilePath(target.mid(targetSlash + 1)));
    }
    file.close();
    if (!g_settingsUnwritten.isEmpty()) {
        renewCopies();
        return -1;
    }
    if (!importing || version == kNullVersion) {
        renewCopies();
        return 0;
    }

    // Key handover: this installation takes a fresh key and every imported secret moves under it.
    if (oldKey.isEmpty())
        oldKey = PCValue::DefaultKeyText().toBase64();
    const QByteArray previousKey = GetPCValue();
    PCValue::Instance().Renew(oldKey);
    const QByteArray newKey = GetPCValue();
    auto fail = [&previousKey](const char* step) {
        WKL_ERROR("Key handover failed at %s.", step);
        // The safety copy that is restored next holds the secrets under the previous key.
        PCValue::Instance().Restore(previousKey);
        return -1;
    };

    // A store that does not exist holds nothing to move; one that cannot be moved fails the import.
    if (QFile::exists(ConfigPath(QStringLiteral("conf.xml"))) && ReplaceUserStorePCValue(newKey) != 0)
        return fail("user store");
    const QByteArray dirText = configDir.toLocal8Bit();
    if (ImportLogicData(dirText, oldKey, dirText, newKey) != 0)
        return fail("logic data");
    ReplaceDefaultDevPassWordKey(oldKey, newKey);
    if (QFile::exists(SecurityQuestionsManager::FilePath()) && !SecurityQuestionsManager::ReplaceNewPCValue())
        return fail("security questions");
    renewCopies();
    WKL_INFO("Out");
    return 0;
}

int QRestoreAndBackup::ReplaceDefaultDevPassWordKey(const QByteArray& oldKey, const QByteArray& newKey)
{
    Q_UNUSED(oldKey);
    Facetta::CIniFile ini(ConfigPath(QStringLiteral("SystemConfig.ini")));
    const QString section = QStringLiteral("NormalConfig");
    if (!ini.ReadValue(section, QStringLiteral("Encryption"), QString()).toString().isEmpty())
        ReTagIniSecret(ini, section, QStringLiteral("DefaultDevPassWord"), newKey);
    // The mail password, the archive password and the local NVR's login password are scrambled the same
    // way; without this they would read as absent (or as their defaults) after an import.
    ReTagIniSecret(ini, QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword"), newKey);
    ReTagIniSecret(ini, section, QStringLiteral("BackupArchivePassword"), newKey);
    ReTagIniSecret(ini, section, QStringLiteral("LocalNvrLoginPassword"), newKey);
    return 0;
}

bool QRestoreAndBackup::UnCompressBackUpFile(const QString& archive, const QString& folder,
                                             const QString& password, QStringList& files)
{
    files.clear();
    if (!QDir().mkpath(folder))
        return false;
    QString errorText;
    if (!RunArchiver(ExtractArguments(archive, folder), password, errorText)) {
        WKL_ERROR("Uncompress file failed:%s.",
                  (errorText.isEmpty() ? QStringLiteral("archiver failed") : errorText).toLocal8Bit().constData());
        return false;
    }
    files = RegularFilesIn(folder);
    return true;
}

void QRestoreAndBackup::RemoveMatchedFiles(const QString& entry)
{
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    QDir dir(ConfigDir());
    if (!EnterDirPath(dir, entry.left(slash + 1), false))
        return;
    dir.setNameFilters(QStringList(entry.mid(slash + 1)));
    dir.setFilter(QDir::Files);
    const QFileInfoList matched = dir.entryInfoList();
    for (const QFileInfo& info : matched)
        QFile::remove(info.absoluteFilePath());
}

int QRestoreAndBackup::ImportSystemSetting()
{
    if (!IsImportPending())
        return 0;
    g_importFailure.clear();
    const PendingKind kind = g_pendingKind;
    const QString pending = PendingFileName(kind);
    const QString configDir = ConfigDir();
    const QString safetyCopy = ConfigPath(QLatin1String(kSafetyCopy));
    auto refuse = [&pending](const QString& wrong) {
        WKL_ERROR("Import refused: %s.", wrong.toUtf8().constData());
        g_importFailure = ImportTr("The backup was not imported: %1. Nothing was changed.").arg(wrong);
        QFile::remove(pending);
        g_prepared = false;
        return -1;
    };

    // An archive is unpacked into a private folder before anything is changed: a wrong password or a
    // damaged archive fails here and leaves the installation as it was.
    UnpackFolder unpacked(configDir);
    if (!unpacked.isValid())
        return refuse(ImportTr("no working folder could be made in %1").arg(QDir::toNativeSeparators(configDir)));
    UnpackFolder pictures(configDir);
    ImportContents contents;
    const QString wrong = UnpackAndCheck(kind == PendingKind::Archive, pending, unpacked, pictures, contents);
    if (!wrong.isEmpty())
        return refuse(wrong);
    const QStringList& members = contents.members;
    const QStringList& settingsFiles = contents.settingsFiles;
    const QStringList& databases = contents.databases;
    const QStringList& pictureFiles = contents.pictureFiles;

    if (ExportSystemSetting(safetyCopy) != 0) {
        WKL_ERROR("Import failed because of export failure.");
        // Nothing was changed and the import is not tried again: its copy, with the key and the scrambled
        // secrets of the backup, goes as after every other refusal.
        QFile::remove(pending);
        g_prepared = false;
        g_importFailure = ImportTr("The backup was not imported: the current settings could not be saved "
                                   "first. Nothing was changed.");
        return -1;
    }
    const QStringList entries = GetSystemSettingFileList();
    auto removeWildcardFiles = [&entries]() {
        for (const QString& entry : entries) {
            if (entry.contains(QLatin1Char('*')))
                RemoveMatchedFiles(entry);
        }
    };

    // What an import replaced, to put back when a later step fails: each database kept under its aside name
    // (or noted as new), each person picture it overwrote kept in a folder of its own (or noted as new).
    struct Replaced
    {
        QString target;
        QString kept; // empty: there was no such file before
    };
    QList<Replaced> replaced;
    QTemporaryDir keptPictures(configDir + QStringLiteral("/RestoreFileDir-XXXXXX"));
    QString failedStep;

    removeWildcardFiles();
    for (const QString& member : qAsConst(databases)) {
        const QString target = configDir + QLatin1Char('/') + DatabaseTargetOf(QFileInfo(member).fileName());
        const QString aside = target + QStringLiteral(".dbtmp");
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(aside);
        const bool existed = QFile::exists(target);
        if (existed && !QFile::rename(target, aside)) {
            WKL_ERROR("Rename current file(%s) failed.", QFile::encodeName(target).constData());
            failedStep = ImportTr("the database %1 could not be moved aside (is it in use?)")
                             .arg(QDir::toNativeSeparators(target));
            break;
        }
        replaced.append({target, existed ? aside : QString()});
        if (!QFile::copy(member, target)) {
            WKL_ERROR("copy restore file(%s) failed.", QFile::encodeName(member).constData());
            failedStep = ImportTr("the database %1 could not be written").arg(QDir::toNativeSeparators(target));
            break;
        }
    }
    if (failedStep.isEmpty() && !pictureFiles.isEmpty()) {
        QDir target(configDir);
        if (!keptPictures.isValid() || !EnterDirPath(target, QStringLiteral("PersonPic"), true))
            failedStep = ImportTr("the person pictures could not be written");
        for (int i = 0; failedStep.isEmpty() && i < pictureFiles.size(); ++i) {
            const QString to = target.absoluteFilePath(QFileInfo(pictureFiles.at(i)).fileName());
            const QString kept = keptPictures.path() + QLatin1Char('/') + QFileInfo(to).fileName();
            const bool existed = QFile::exists(to);
            if (existed && !QFile::rename(to, kept)) {
                failedStep = ImportTr("the person picture %1 could not be replaced").arg(QDir::toNativeSeparators(to));
                break;
            }
            replaced.append({to, existed ? kept : QString()});
            if (!QFile::copy(pictureFiles.at(i), to))
                failedStep = ImportTr("the person picture %1 could not be written").arg(QDir::toNativeSeparators(to));
        }
    }
    for (int i = 0; failedStep.isEmpty() && i < settingsFiles.size(); ++i) {
        if (ImportSystemSettingByFile(settingsFiles.at(i), true) != 0) {
            failedStep = g_settingsUnwritten.isEmpty()
                ? ImportTr("its settings could not be taken over under this installation's key")
                : ImportTr("the file %1 could not be written").arg(g_settingsUnwritten.first());
        }
    }

    int result = 0;
    bool keepSafetyCopy = false;
    if (!failedStep.isEmpty()) {
        result = -1;
        removeWildcardFiles();
        // A settings file the disk refuses stays as the import left it: the operator is told which.
        QString settingsLeft;
        if (ImportSystemSettingByFile(safetyCopy, false) != 0) {
            settingsLeft = g_settingsUnwritten.isEmpty()
                ? ImportTr("the saved settings %1 could not be read").arg(QDir::toNativeSeparators(safetyCopy))
                : g_settingsUnwritten.join(QStringLiteral(", "));
            WKL_ERROR("Put back of the settings failed: %s.", settingsLeft.toUtf8().constData());
        }
        bool allBack = true;
        for (int i = replaced.size() - 1; i >= 0; --i) {
            const Replaced& file = replaced.at(i);
            QFile::remove(file.target);
            if (!file.kept.isEmpty() && !QFile::rename(file.kept, file.target)) {
                WKL_ERROR("Put back of %s failed; it is kept as %s.", QFile::encodeName(file.target).constData(),
                          QFile::encodeName(file.kept).constData());
                allBack = false;
            }
        }
        if (settingsLeft.isEmpty()) {
            g_importFailure = (allBack ? ImportTr("The backup was not imported: %1. The settings and databases were "
                                                  "put back as they were.")
                                       : ImportTr("The backup was not imported: %1. The settings were put back; not "
                                                  "every database could be put back, see the log."))
                                  .arg(failedStep);
        } else {
            // The settings as they were stay in the safety copy, to be imported once the disk has room.
            keepSafetyCopy = true;
            g_importFailure = (allBack ? ImportTr("The backup was not imported: %1. These settings files could not "
                                                  "be put back (is the disk full?): %2. The settings as they were "
                                                  "are kept in %3, to be imported again; the databases were put "
                                                  "back as they were.")
                                       : ImportTr("The backup was not imported: %1. These settings files could not "
                                                  "be put back (is the disk full?): %2. The settings as they were "
                                                  "are kept in %3, to be imported again; not every database could "
                                                  "be put back either, see the log."))
                                  .arg(failedStep, settingsLeft, QDir::toNativeSeparators(safetyCopy));
        }
        WKL_ERROR("Import failed: %s.", failedStep.toUtf8().constData());
    } else {
        for (const Replaced& file : qAsConst(replaced)) {
            if (!file.kept.isEmpty())
                QFile::remove(file.kept);
        }
    }
    for (const QString& member : qAsConst(members))
        QFile::remove(member);
    QFile::remove(pending);
    if (!keepSafetyCopy)
        QFile::remove(safetyCopy);
    QFile::remove(ConfigPath(QStringLiteral("loginconfig.ini")));
    g_prepared = false;
    return result;
}

QString QRestoreAndBackup::ImportFailureText()
{
    return g_importFailure;
}

// ---------------------------------------------------------------------------------------------------------
// Archiver

QString QRestoreAndBackup::ArchivePassword()
{
    const QString configured = QSystem::GetInstance()->m_SystemConfig.BackupArchivePassword;
    return configured.isEmpty() ? QString::fromLatin1(kDefaultArchivePassword) : configured;
}

QString QRestoreAndBackup::ArchiverProgram()
{
    QMutexLocker lock(&g_archiverMutex);
    return g_archiverProgram;
}

void QRestoreAndBackup::SetArchiverProgram(const QString& program)
{
    QMutexLocker lock(&g_archiverMutex);
    g_archiverProgram = program.isEmpty() ? QStringLiteral("7z") : program;
}

QRestoreAndBackupDeps& QRestoreAndBackupDeps::Instance()
{
    static QRestoreAndBackupDeps deps;
    return deps;
}

// ---------------------------------------------------------------------------------------------------------
// Background export

QRestoreAndBackupExport::QRestoreAndBackupExport(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<int>::finished, this, [this]() { emit Finished(m_watcher.result()); });
}

QRestoreAndBackupExport::~QRestoreAndBackupExport()
{
    m_watcher.waitForFinished();
}

bool QRestoreAndBackupExport::Start(const QString& path)
{
    if (IsRunning())
        return false;
    const QString password = QRestoreAndBackup::ArchivePassword();
    m_watcher.setFuture(QtConcurrent::run([path, password]() {
        return QRestoreAndBackup::ExportSystemSettingAndDb(path, password);
    }));
    return true;
}

bool QRestoreAndBackupExport::IsRunning() const
{
    return m_watcher.isRunning();
}
