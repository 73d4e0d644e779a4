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
#include "System/qrestoreandbackup_shared.h"
#include "System/qrestoreandbackupchosennote.h"
#include "System/qrestoreandbackupstage.h"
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
const char kPersonPicArchive[] = "PersonPic.zip";
const char kGatherMember[] = "Gather.db";
const char kGatherTarget[] = "FaceGather/Gather.db";

// Process-wide, GUI thread only. The first check of a run finds an archive left by an earlier run.
RestoreAndBackupShared::PendingKind g_pendingKind = RestoreAndBackupShared::PendingKind::Archive;
bool g_prepared = false;
QString g_importFailure;
// Told with the outcome of the import: what became of the one chosen before it.
QString g_importNote;
// Every file of the last settings file read that could not be written (native separators); empty when it was
// written whole.
QStringList g_settingsUnwritten;
// The file the operator chose for the prepared import.
QString g_chosenFile;

QMutex g_archiverMutex;
QString g_archiverProgram = QStringLiteral("7z");

} // namespace

namespace RestoreAndBackupShared {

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

// The files directly in the folder of a wildcard entry whose names match its pattern, relative to the
// configuration folder; sub-folders are not entered.
QStringList MatchedFiles(const QString& entry)
{
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    QDir dir(ConfigDir());
    if (!QRestoreAndBackup::EnterDirPath(dir, entry.left(slash + 1), false))
        return QStringList();
    dir.setNameFilters(QStringList(entry.mid(slash + 1)));
    dir.setFilter(QDir::Files);
    const QDir base(ConfigDir());
    QStringList names;
    const QFileInfoList matched = dir.entryInfoList();
    for (const QFileInfo& info : matched)
        names.append(base.relativeFilePath(info.absoluteFilePath()));
    return names;
}

// The safety copy of an import: a copy an earlier import kept for the operator to import again is never
// written over, this one then takes the next free name.
QString FreeSafetyCopyPath()
{
    QString path = ConfigPath(QLatin1String(kSafetyCopy));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = ConfigPath(QStringLiteral("SystemCfg-%1.merid.backup").arg(n));
    return path;
}

bool IsKeptSafetyCopy(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && QRestoreAndBackup::IsSafetyCopyName(info.fileName())
           && QFileInfo(info.absolutePath()).canonicalFilePath() == QFileInfo(ConfigDir()).canonicalFilePath();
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

// Puts a stored secret of SystemConfig.ini under the new key (written with the next Sync).
void ReTagIniSecret(Facetta::CIniFile& ini, const QString& section, const QString& key, const QByteArray& newKey)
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
    ini.WriteValueNoSync(section, key, QString::fromUtf8(scrambled));
}

struct SecretField
{
    QString section;
    QString key;
};

// The stored secrets of a SystemConfig.ini: the default device password only when the file marks it so
// ("Encryption"); the mail password, the archive password and the local NVR's login password always.
QList<SecretField> SystemConfigSecrets(Facetta::CIniFile& ini)
{
    const QString section = QStringLiteral("NormalConfig");
    QList<SecretField> fields{{QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword")},
                              {section, QStringLiteral("BackupArchivePassword")},
                              {section, QStringLiteral("LocalNvrLoginPassword")}};
    if (!ini.ReadValue(section, QStringLiteral("Encryption"), QString()).toString().isEmpty())
        fields.prepend({section, QStringLiteral("DefaultDevPassWord")});
    return fields;
}

// The stored secrets of that SystemConfig.ini under the new key, as they would read as absent (or as their
// defaults) otherwise. false when the file could not be written.
bool ReTagSystemConfigSecrets(const QString& path, const QByteArray& newKey)
{
    Facetta::CIniFile ini(path);
    for (const SecretField& field : SystemConfigSecrets(ini))
        ReTagIniSecret(ini, field.section, field.key, newKey);
    return ini.Sync();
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

} // namespace RestoreAndBackupShared

using namespace RestoreAndBackupShared;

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
        g_chosenFile.clear();
        return false;
    }
    g_prepared = true;
    g_chosenFile = QFileInfo(path).absoluteFilePath();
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

bool QRestoreAndBackup::IsSafetyCopyName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^SystemCfg(-\\d+)?\\.merid\\.backup$"));
    return pattern.match(name).hasMatch();
}

bool QRestoreAndBackup::IsImportPut(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')))
        return false;
    if (AllowedSettingTarget(name) == name)
        return true;
    if (name.endsWith(QLatin1String(".bak")) && IsJudgedByItsBackup(name.left(name.size() - 4)))
        return true;
    if ((GetDbFileList() + GetFaceDbFileList() + GetTargetDbFileList()).contains(name))
        return true;
    const QString pictures = QStringLiteral("PersonPic/");
    const QString picture = name.mid(pictures.size());
    return name.startsWith(pictures) && !picture.isEmpty() && !picture.contains(QLatin1Char('/'))
           && picture != QLatin1String(".") && picture != QLatin1String("..");
}

bool QRestoreAndBackup::IsImportRemove(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')))
        return false;
    // Only the listed folders are emptied: every single settings file of the list, the key above all, is
    // replaced, never removed.
    if (AllowedSettingTarget(name) == name && name.contains(QLatin1Char('/')))
        return true;
    if (name.endsWith(QLatin1String(".bak")) && IsJudgedByItsBackup(name.left(name.size() - 4)))
        return true;
    return name == QLatin1String("loginconfig.ini") || name == QLatin1String("loginconfig.ini.bak")
           || name == QLatin1String(kPendingSettings)
           || name == QLatin1String(kPendingArchive);
}

QStringList QRestoreAndBackup::FilesUnderTheKey()
{
    return {QStringLiteral("conf.xml"), QStringLiteral("VideoWallPlan.xml"), QStringLiteral("SystemConfig.ini"),
            QStringLiteral("ClientConfig.xml")};
}

bool QRestoreAndBackup::SecretsUnderKey(const QString& systemConfig, const QByteArray& key)
{
    if (!QFileInfo(systemConfig).isFile())
        return true;
    Facetta::CIniFile ini(systemConfig);
    for (const SecretField& field : SystemConfigSecrets(ini)) {
        const QString stored = ini.ReadValue(field.section, field.key, QString()).toString();
        QByteArray plain;
        QByteArray tag;
        if (!stored.isEmpty() && EncVudeveAPI::FastUnEnc(stored.toUtf8(), plain, tag) == 0 && !plain.isEmpty()
            && tag != key)
            return false;
    }
    return true;
}

namespace RestoreAndBackupShared {

// What the settings files an import stages bring for the key handover.
struct StagedSettings
{
    bool keyed = false;   // its secrets are to be handed over: under its own key, or the built-in one
    QByteArray oldKey;    // the key its "code.dat" block held (Base64), empty when it had none
    QStringList brought;  // the names it wrote, relative to the configuration folder
};

// Writes the files named in one settings file into the stage, each under the name it is to replace.
// Nothing in place changes; g_settingsUnwritten names what could not be made.
int StageSettingsFile(const QString& path, QRestoreAndBackupStage& stage, StagedSettings& staged)
{
    WKL_INFO("In [%s]", QFile::encodeName(path).constData());
    g_settingsUnwritten.clear();
    QFile file(path);
    if (!file.exists()) {
        WKL_ERROR("File is not existed.");
        return -1;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        WKL_ERROR("Open file failed.");
        return -1;
    }
    const QByteArray version = QRestoreAndBackup::ReadFileVersion(&file);
    if (version != kSettingsVersion && version != kNullVersion) {
        WKL_ERROR("ERROR file read!");
        return -1;
    }
    const QString configDir = ConfigDir();
    QByteArray oldKey;
    while (file.pos() != file.size()) {
        if (file.pos() > file.size()) {
            WKL_ERROR("ERROR file bad pos!");
            return -1;
        }
        QByteArray nameBlock;
        QByteArray content;
        if (!QRestoreAndBackup::ReadBlock(nameBlock, &file) || !QRestoreAndBackup::ReadBlock(content, &file)) {
            WKL_ERROR("ERROR file read!");
            return -1;
        }
        QString name = QString::fromUtf8(nameBlock);
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString filePart = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        WKL_INFO("backup filename:[%s]", filePart.toUtf8().constData());
        if (filePart == QLatin1String("code.dat")) {
            // Kept in memory only: this installation keeps a key of its own.
            oldKey = content.toBase64();
            continue;
        }
        const QString target = QRestoreAndBackup::AllowedSettingTarget(name);
        if (target.isEmpty())
            continue;
        // Settings files carry passwords, answers and the user store: owner-only from their first byte.
        const QString made = stage.Prepare(target);
        if (made.isEmpty() || !Os::WriteOwnerOnlyWhole(made, content)) {
            WKL_ERROR("Write restore file(%s) failed.", QFile::encodeName(configDir + QLatin1Char('/') + target).constData());
            g_settingsUnwritten.append(QDir::toNativeSeparators(configDir + QLatin1Char('/') + target));
            continue;
        }
        staged.brought.removeAll(target);
        staged.brought.append(target);
    }
    if (!g_settingsUnwritten.isEmpty())
        return -1;
    // The older layout comes from versions that sealed everything under the built-in key: it is handed over
    // from that key, or its secrets would stay under a key this installation does not use.
    if (version == kSettingsVersion || version == kNullVersion) {
        staged.keyed = true;
        staged.oldKey = oldKey;
    }
    return 0;
}

// The file made for the name in the stage; a file of that name the import does not bring is copied there
// as it is, so that it moves under the new key with the others. Empty when there is no such file.
QString StagedOrCopied(QRestoreAndBackupStage& stage, const QString& name, bool* failed)
{
    const QString made = stage.PreparedFor(name);
    if (!made.isEmpty())
        return made;
    const QString current = ConfigPath(name);
    if (!QFileInfo(current).isFile())
        return QString();
    QByteArray content;
    const QString copy = stage.Prepare(name);
    if (copy.isEmpty() || !ReadWholeFile(current, content) || !Os::WriteOwnerOnlyWhole(copy, content)) {
        *failed = true;
        return QString();
    }
    return copy;
}

// Key handover into the stage: a fresh key for this installation (its "code.dat" made there, not yet in
// place), and every stored secret, imported or this installation's own, scrambled again under it. The
// failed step's name, or empty.
QString HandOverKeys(QRestoreAndBackupStage& stage, const StagedSettings& staged, QByteArray* newKey)
{
    const QByteArray oldKey = staged.oldKey.isEmpty() ? PCValue::DefaultKeyText().toBase64() : staged.oldKey;
    const QByteArray previousKey = GetPCValue();
    *newKey = PCValue::MakeKey(oldKey);
    const QString keyFile = stage.Prepare(QStringLiteral("code.dat"));
    if (keyFile.isEmpty() || !Os::WriteOwnerOnlyWhole(keyFile, QByteArray::fromBase64(*newKey)))
        return QStringLiteral("key");
    bool failed = false;
    // A store that does not exist holds nothing to move; one that cannot be moved fails the import.
    const QString users = StagedOrCopied(stage, QStringLiteral("conf.xml"), &failed);
    if (failed || (!users.isEmpty() && ReplaceUserStorePCValue(*newKey, users) != 0))
        return QStringLiteral("user store");
    // The client logic library is handed the stage's folder: what it keeps there moves under the new key.
    // A wall-plan file the backup did not bring is this installation's, under its previous key.
    const bool wallPlansBrought = staged.brought.contains(QStringLiteral("VideoWallPlan.xml"));
    StagedOrCopied(stage, QStringLiteral("VideoWallPlan.xml"), &failed);
    const QByteArray logicDir = stage.ConfigFolderInside().toLocal8Bit();
    if (failed || logicDir.isEmpty() || ImportLogicData(logicDir, wallPlansBrought ? oldKey : previousKey, logicDir, *newKey) != 0)
        return QStringLiteral("logic data");
    const QString settings = StagedOrCopied(stage, QStringLiteral("SystemConfig.ini"), &failed);
    if (failed || (!settings.isEmpty() && !ReTagSystemConfigSecrets(settings, *newKey)))
        return QStringLiteral("settings secrets");
    const QString answers = StagedOrCopied(stage, QStringLiteral("ClientConfig.xml"), &failed);
    if (failed || (!answers.isEmpty() && !SecurityQuestionsManager::ResealAnswers(answers, *newKey)))
        return QStringLiteral("security questions");
    return QString();
}

// A file held against its last good copy (qsystemfilerules.h) that an import replaces: the copy of what
// was there before must not judge it, so the copy takes what the file will hold, or goes when it cannot.
// Made once the secrets are under the new key: a copy holding them under the backup's key would restore
// them unreadable.
void StageBackupCopies(QRestoreAndBackupStage& stage)
{
    for (const QString& target : stage.Targets()) {
        if (!IsJudgedByItsBackup(target))
            continue;
        const QString backup = Facetta::VudeveFun::BackupPathOf(target);
        if (!QFileInfo::exists(ConfigPath(backup)))
            continue;
        QByteArray content;
        const QString copy = ReadWholeFile(stage.PreparedFor(target), content) ? stage.Prepare(backup) : QString();
        if (copy.isEmpty() || !Os::WriteOwnerOnlyWhole(copy, content))
            stage.Remove(backup);
    }
}

void AtStep(const char* step)
{
    const QRestoreAndBackupDeps& deps = QRestoreAndBackupDeps::Instance();
    if (deps.AtImportStep)
        deps.AtImportStep(step);
}

} // namespace RestoreAndBackupShared

int QRestoreAndBackup::ImportSystemSettingByFile(const QString& path, bool importing)
{
    // Made whole beside the files first and put in place together, as an import is.
    QRestoreAndBackupStage stage(ConfigDir());
    if (!stage.Begin(QString()))
        return -1;
    StagedSettings staged;
    QByteArray newKey;
    if (StageSettingsFile(path, stage, staged) != 0
        || (importing && staged.keyed && !HandOverKeys(stage, staged, &newKey).isEmpty())) {
        stage.Discard();
        return -1;
    }
    StageBackupCopies(stage);
    QStringList unplaced;
    if (!stage.Commit() || !stage.Apply(QStringList(), &unplaced)) {
        if (!stage.IsCommitted())
            stage.Discard();
        g_settingsUnwritten = unplaced;
        return -1;
    }
    if (!newKey.isEmpty())
        PCValue::Instance().Unload();
    WKL_INFO("Out");
    return 0;
}

int QRestoreAndBackup::ReplaceDefaultDevPassWordKey(const QByteArray& oldKey, const QByteArray& newKey)
{
    Q_UNUSED(oldKey);
    ReTagSystemConfigSecrets(ConfigPath(QStringLiteral("SystemConfig.ini")), newKey);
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
    for (const QString& name : MatchedFiles(entry))
        QFile::remove(ConfigPath(name));
}

namespace RestoreAndBackupShared {

// Every safety copy in the configuration folder (native separators).
QStringList SafetyCopies()
{
    QStringList copies;
    const QFileInfoList files = QDir(ConfigDir()).entryInfoList({QStringLiteral("SystemCfg*.merid.backup")},
                                                               QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : files) {
        if (QRestoreAndBackup::IsSafetyCopyName(info.fileName()))
            copies.append(QDir::toNativeSeparators(info.absoluteFilePath()));
    }
    return copies;
}

// Once an import is whole, the folders of damaged imports have had their day: each holds a backup's files,
// its key and secrets among them, kept for the operator to look at, and goes now, told by its path. Safety
// copies stay: each was named to the operator as the way back to the settings as they were, the oldest the
// installation's own.
QStringList RemoveWhatEarlierImportsKept()
{
    QDir folder(ConfigDir());
    const QFileInfoList damaged = folder.entryInfoList({QRestoreAndBackupStage::FolderName() + QStringLiteral("-damaged-*")},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList removed;
    for (const QFileInfo& info : damaged) {
        if (info.isSymLink())
            continue;
        RemoveEntriesBelow(QFile::encodeName(info.absoluteFilePath()));
        if (folder.rmdir(info.fileName()))
            removed.append(QDir::toNativeSeparators(info.absoluteFilePath()));
        else
            WKL_ERROR("Import: the folder %s could not be removed.", QFile::encodeName(info.absoluteFilePath()).constData());
    }
    return removed;
}

QString RemovedText(const QStringList& removed)
{
    if (removed.isEmpty())
        return QString();
    return ImportTr("The folders that damaged imports had kept for you to look at are removed, now that an import "
                    "is whole: %1.")
        .arg(removed.join(QStringLiteral(", ")));
}

// What keeps a listed import from being whole (for the operator).
QString UnfinishedText(const QStringList& unplaced, const QStringList& notRemoved)
{
    QStringList parts;
    if (!unplaced.isEmpty())
        parts << ImportTr("these files could not be put in place: %1").arg(unplaced.join(QStringLiteral(", ")));
    if (!notRemoved.isEmpty())
        parts << ImportTr("these files it replaces could not be removed: %1").arg(notRemoved.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

} // namespace RestoreAndBackupShared

namespace {

// Finishes the import whose list the stage holds, as the start does; empty when it is whole, else why not.
QString FinishImportChosenBefore(QRestoreAndBackupStage& stage)
{
    stage.SafetyCopy();
    if (!stage.Damage().isEmpty())
        return ImportTr("what it left is damaged (%1)").arg(stage.Damage());
    QStringList unplaced;
    if (stage.Apply(QStringList(), &unplaced, [] { AtStep("put in place"); })) {
        PCValue::Instance().Unload();
        return QString();
    }
    if (!stage.Damage().isEmpty())
        return ImportTr("what it left is damaged (%1)").arg(stage.Damage());
    return UnfinishedText(unplaced, stage.ListNotRemoved());
}

} // namespace

int QRestoreAndBackup::ImportSystemSetting()
{
    if (!IsImportPending())
        return 0;
    g_importFailure.clear();
    g_importNote.clear();
    const PendingKind kind = g_pendingKind;
    const QString pending = PendingFileName(kind);
    const QString configDir = ConfigDir();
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

    // Every file the import replaces is made whole in the stage, its secrets already under this
    // installation's new key, before the first one is put in place; the stage's list then puts them all in
    // place, now or, when this run is stopped, at the next start.
    QRestoreAndBackupStage stage(configDir);
    // An import that counts as made holds what is not yet in place, the key among them: it is finished
    // before this one begins, or this one waits.
    std::unique_ptr<UnpackFolder> held;
    // Stopped from here on, the next start tells which import its list is of, and that this one was not
    // imported; once this run has told the outcome itself, the note goes.
    QRestoreAndBackupChosenNote chosenNote(configDir);
    struct RemoveNoteAtEnd
    {
        QRestoreAndBackupChosenNote* note = nullptr;
        ~RemoveNoteAtEnd()
        {
            if (note)
                note->Remove();
        }
    } removeNoteAtEnd;
    if (stage.IsCommitted()) {
        if (!chosenNote.Write(g_chosenFile, QRestoreAndBackupChosenNote::Step::FinishingEarlier)) {
            chosenNote.Remove();
            return refuse(ImportTr("the file %1 could not be written").arg(QDir::toNativeSeparators(chosenNote.Path())));
        }
        removeNoteAtEnd.note = &chosenNote;
        // Its list removes the pending copy of its own import, which bears this one's name.
        if (kind == PendingKind::Settings) {
            held.reset(new UnpackFolder(configDir));
            const QString moved = held->path() + QLatin1Char('/') + QFileInfo(pending).fileName();
            if (!held->isValid() || !QFile::rename(pending, moved))
                return refuse(ImportTr("no working folder could be made in %1").arg(QDir::toNativeSeparators(configDir)));
            contents.settingsFiles.replaceInStrings(pending, moved);
        }
        AtStep("chosen set aside");
        const QString unfinished = FinishImportChosenBefore(stage);
        if (!unfinished.isEmpty())
            return refuse(ImportTr("the import chosen before it is not finished: %1; the client tries again to "
                                   "finish it at its next start")
                              .arg(unfinished));
        WKL_ERROR("Import: the import chosen before was finished first.");
        g_importNote = ImportTr("The backup chosen before this one was imported in full first: the client had not "
                                "yet put all its files in place.");
        // A note that cannot say so would have the next start take a list of this import for the earlier one's.
        if (!chosenNote.Write(g_chosenFile, QRestoreAndBackupChosenNote::Step::EarlierFinished))
            return refuse(ImportTr("the file %1 could not be written").arg(QDir::toNativeSeparators(chosenNote.Path())));
        AtStep("chosen before finished");
    }
    const QString safetyCopy = FreeSafetyCopyPath();
    if (!stage.Begin(QFileInfo(safetyCopy).fileName()))
        return refuse(stage.BeginFailure());
    AtStep("begun");
    if (ExportSystemSetting(safetyCopy) != 0) {
        WKL_ERROR("Import failed because of export failure.");
        stage.Discard();
        // Nothing was changed and the import is not tried again: its copy, with the key and the scrambled
        // secrets of the backup, goes as after every other refusal.
        QFile::remove(pending);
        g_prepared = false;
        g_importFailure = ImportTr("The backup was not imported: the current settings could not be saved "
                                   "first. Nothing was changed.");
        return -1;
    }
    AtStep("safety copy");

    QString failedStep;
    // The listed folders hold what the backup brings and nothing else.
    for (const QString& entry : GetSystemSettingFileList()) {
        if (entry.contains(QLatin1Char('*'))) {
            for (const QString& name : MatchedFiles(entry))
                stage.Remove(name);
        }
    }
    for (const QString& member : qAsConst(contents.databases)) {
        const QString target = DatabaseTargetOf(QFileInfo(member).fileName());
        const QString made = stage.Prepare(target);
        if (made.isEmpty() || !QFile::copy(member, made)) {
            WKL_ERROR("copy restore file(%s) failed.", QFile::encodeName(member).constData());
            failedStep = ImportTr("the database %1 could not be written").arg(QDir::toNativeSeparators(ConfigPath(target)));
            break;
        }
    }
    for (int i = 0; failedStep.isEmpty() && i < contents.pictureFiles.size(); ++i) {
        const QString target = QStringLiteral("PersonPic/") + QFileInfo(contents.pictureFiles.at(i)).fileName();
        const QString made = stage.Prepare(target);
        if (made.isEmpty() || !QFile::copy(contents.pictureFiles.at(i), made))
            failedStep = ImportTr("the person picture %1 could not be written").arg(QDir::toNativeSeparators(ConfigPath(target)));
    }
    AtStep("databases and pictures");
    StagedSettings staged;
    for (int i = 0; failedStep.isEmpty() && i < contents.settingsFiles.size(); ++i) {
        if (StageSettingsFile(contents.settingsFiles.at(i), stage, staged) != 0) {
            failedStep = g_settingsUnwritten.isEmpty()
                ? ImportTr("its settings file cannot be read")
                : ImportTr("the file %1 could not be written").arg(g_settingsUnwritten.first());
        }
    }
    AtStep("settings");
    QByteArray newKey;
    if (failedStep.isEmpty() && staged.keyed) {
        const QString handover = HandOverKeys(stage, staged, &newKey);
        if (!handover.isEmpty()) {
            WKL_ERROR("Key handover failed at %s.", handover.toUtf8().constData());
            failedStep = ImportTr("its settings could not be taken over under this installation's key");
        }
    }
    AtStep("keys");
    if (failedStep.isEmpty()) {
        StageBackupCopies(stage);
        // Every applied import ends with these: the remembered logins and the pending copy go.
        stage.Remove(QStringLiteral("loginconfig.ini"));
        // Its last good copy too: the next start would take it back, sealed under the key replaced.
        stage.Remove(Facetta::VudeveFun::BackupPathOf(QStringLiteral("loginconfig.ini")));
        stage.Remove(QFileInfo(pending).fileName());
        if (!stage.Commit())
            failedStep = ImportTr("the list of the files to put in place could not be written");
    }
    // From here a start tells this import as made, once its list is gone as whole: stopped before this run told
    // its outcome, the next start tells it. A note that cannot say so goes, so that it never tells this import
    // as not made.
    if (failedStep.isEmpty()) {
        const auto step = removeNoteAtEnd.note ? QRestoreAndBackupChosenNote::Step::ChosenListed
                                               : QRestoreAndBackupChosenNote::Step::ListedAlone;
        removeNoteAtEnd.note = &chosenNote;
        if (!chosenNote.Write(g_chosenFile, step))
            chosenNote.Remove();
    }
    if (!failedStep.isEmpty()) {
        WKL_ERROR("Import failed: %s.", failedStep.toUtf8().constData());
        stage.Discard();
        QFile::remove(safetyCopy);
        QFile::remove(pending);
        g_prepared = false;
        g_importFailure = ImportTr("The backup was not imported: %1. Nothing was changed.").arg(failedStep);
        return -1;
    }
    AtStep("committed");

    QStringList unplaced;
    const bool placed = stage.Apply({safetyCopy}, &unplaced, [] { AtStep("put in place"); });
    AtStep("applied");
    g_prepared = false;
    if (!newKey.isEmpty())
        PCValue::Instance().Unload();
    if (!placed && !stage.Damage().isEmpty()) {
        // Nothing was put in place; the folder and the safety copy are kept for the operator to look at.
        WKL_ERROR("Import: its list is damaged; nothing was put in place.");
        // The note would tell a start after a stop here that this import was made; the folder tells alone.
        chosenNote.Remove();
        const QString aside = stage.SetAside();
        // Nothing of it is left to import: a pending copy would read as an import of the earlier version.
        RemoveLeftImportFiles();
        g_importFailure = ImportTr("The backup was not imported: the list of the files to put in place is damaged "
                                   "(%1). Nothing was put in place. The import's folder is kept as %2, and the "
                                   "settings as they were before in %3.")
                              .arg(stage.Damage(), QDir::toNativeSeparators(aside.isEmpty() ? stage.Folder() : aside),
                                   QDir::toNativeSeparators(safetyCopy));
        return -1;
    }
    if (!placed) {
        // The list stays: the next start puts the rest in place. The settings as they were stay too.
        WKL_ERROR("Import: not every file could be put in place.");
        g_importFailure = ImportTr("The backup was imported only in part: %1. The client tries again at its next "
                                   "start. The settings as they were before are kept in %2.")
                              .arg(UnfinishedText(unplaced, stage.ListNotRemoved()), QDir::toNativeSeparators(safetyCopy));
        return -1;
    }
    QStringList told;
    // Told, though the import is whole: the file holds the settings as they were, secrets and all.
    if (!stage.NotRemoved().isEmpty())
        told << ImportTr("The backup was imported in full, but the settings saved before it could not be "
                         "removed: %1.")
                    .arg(stage.NotRemoved().join(QStringLiteral(", ")));
    // A safety copy kept for the operator by an earlier import, imported again now, has done its work: the
    // settings it held are the ones in place.
    if (IsKeptSafetyCopy(g_chosenFile) && QFile::remove(g_chosenFile))
        told << ImportTr("The settings an earlier import had kept in %1 are in place again, and that file is removed.")
                    .arg(QDir::toNativeSeparators(g_chosenFile));
    told << RemovedText(RemoveWhatEarlierImportsKept());
    told.removeAll(QString());
    g_importFailure = told.join(QLatin1Char(' '));
    return 0;
}

QString QRestoreAndBackup::ImportFailureText()
{
    if (g_importNote.isEmpty() || g_importFailure.isEmpty())
        return g_importNote + g_importFailure;
    return g_importNote + QLatin1Char(' ') + g_importFailure;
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
