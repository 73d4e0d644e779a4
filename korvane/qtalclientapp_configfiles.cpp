#include "qtalclientapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/userstorefile.h"
#include "View/Common/vudevefunc.h"
#include "View/wndsplitconfig.h"
#include "facetta/cinifile.h"
#include "facetta/vudevefun.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
// The protected configuration files, after the settings file (which OEMVersion.ini may rename).
const char* const kConfigFileNames[] = {
    "loginconfig.ini",     "SystemConfig.ini",      "ClientConfig.xml",     "role.xml",
    "conf.xml",            "WndSplit.xml",          "WndSplit_Default.xml", "P2PServer.xml",
    "NimboServer.xml",     "PresetName.txt",        "FishStatus.txt",       "SplitInfo.xml",
    "FishInitTerraInfo.xml", "FishInitTopInfo.xml", "FishInitWallInfo.xml", "fishlink.xml",
    "TaskScheme.xml",      "qtwallconfig.xml",      "qtwalltask.xml",       "VideoTalk.xml",
    "DefineDeviceChannelNumber.xml", "PtzPrePoint.xml", "Favorite.xml", "ViewItem.dat", "ViewGroup.dat",
    "MasterSlave.xml",
};

// Below the configuration folder: the files that hold a secret (and the settings file under the name
// OEMVersion.ini may give it).
const char* const kSecretFileNames[] = {
    "Settings.ini", "SystemConfig.ini", "loginconfig.ini", "conf.xml", "ClientConfig.xml", "code.dat",
    "MeridLogic/DeviceList.xml", "MasterSlave.xml", "ACSManagerDbFile.db", "ACSRightDeviceDbFile.db",
    "AccessControl.db", "VideoTalk.db",
};

// The user store has its own judge and its own restore (UserStoreFile), which start-up runs: a well-formed
// store with the wrong content must neither be put back over the damaged one nor replace a good copy.
bool IsUserStore(const QString& path)
{
    return QFileInfo(path).fileName() == QLatin1String("conf.xml");
}

// Whether the folder followed by the name (as the settings file's name is appended to it) is a file inside
// the folder: not the folder itself, and not a path that climbs out of it.
bool StaysInFolder(const QString& folder, const QString& name)
{
    const QString base = QDir::cleanPath(folder);
    const QString clean = QDir::cleanPath(folder + name);
    return clean.startsWith(base + QLatin1Char('/')) && clean.size() > base.size() + 1;
}

QByteArray AnsiPath(const QString& name)
{
    char buffer[260];
    QStringToAnsiBuffer(GetConfigDirectory() + QLatin1Char('/') + name, buffer, sizeof buffer);
    return QByteArray(buffer);
}
} // namespace

void QTalClientApp::GetConfigFileList(QStringList& list)
{
    const QString folder = GetConfigDirectory() + QLatin1Char('/');
    QString product;
    const QString oemPath = folder + QStringLiteral("OEMVersion.ini");
    if (QFile::exists(oemPath)) {
        Facetta::CIniFile oem(oemPath);
        product = oem.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("ProductConfigFile"), QString()).toString();
    }
    // The name is appended to the folder as it is. One that climbs out of it would have the start restore
    // and the exit back up and lock down a file that is not the client's: Settings.ini serves instead.
    if (!product.isEmpty() && !StaysInFolder(folder, product)) {
        WKL_ERROR("OEMVersion.ini names %s as the settings file, which is not a file of the configuration "
                  "folder; Settings.ini is used.",
                  product.toUtf8().constData());
        product.clear();
    }
    list.append(folder + (product.isEmpty() ? QStringLiteral("Settings.ini") : product));
    for (const char* name : kConfigFileNames)
        list.append(folder + QLatin1String(name));
}

void QTalClientApp::RestoreConfigFiles()
{
    QStringList files;
    GetConfigFileList(files);
    for (const QString& path : qAsConst(files)) {
        if (!IsUserStore(path))
            Facetta::VudeveFun::GetHasBackupConfigFileName(path);
    }
}

void QTalClientApp::BackupConfigFiles()
{
    QStringList files;
    GetConfigFileList(files);
    for (const QString& path : qAsConst(files)) {
        if (IsUserStore(path))
            UserStoreFile(path).Backup();
        else
            Facetta::VudeveFun::BackupConfigFile(path);
    }
}

void QTalClientApp::KeepSecretFilesToOwner()
{
    const QString folder = GetConfigDirectory();
    Os::KeepToOwner(folder);
    QStringList files;
    GetConfigFileList(files);
    QStringList secrets{files.value(0)};
    for (const char* name : kSecretFileNames)
        secrets.append(folder + QLatin1Char('/') + QLatin1String(name));
    for (const QString& path : qAsConst(secrets)) {
        Os::KeepToOwner(path);
        Os::KeepToOwner(Facetta::VudeveFun::BackupPathOf(path));
        // A database's journals hold its pages as well.
        if (path.endsWith(QLatin1String(".db"))) {
            for (const char* journal : {"-journal", "-wal", "-shm"})
                Os::KeepToOwner(path + QLatin1String(journal));
        }
    }
}

void QTalClientApp::LoadWndSplitConfig()
{
    const QByteArray path = AnsiPath(QStringLiteral("WndSplit.xml"));
    delete m_pWndSplitConfig;
    m_pWndSplitConfig = new CWndSplitConfig();
    m_pWndSplitConfig->LoadConfig(path.constData());
}

void QTalClientApp::LoadTaskScheme()
{
    const QByteArray path = AnsiPath(QStringLiteral("TaskScheme.xml"));
    delete m_pTaskPlanSchemeManager;
    m_pTaskPlanSchemeManager = new TaskPlanSchemeManager();
    m_pTaskPlanSchemeManager->LoadScheme(path.constData());
}

void QTalClientApp::SaveTaskScheme()
{
    if (!m_pTaskPlanSchemeManager)
        return;
    const QByteArray path = AnsiPath(QStringLiteral("TaskScheme.xml"));
    m_pTaskPlanSchemeManager->SaveScheme(path.constData());
}

void QTalClientApp::RecreateDataFolders()
{
    // Paths are case-sensitive here: the configured folder is compared and created exactly as written.
    const QString configured = QDir::fromNativeSeparators(QSystem::GetInstance()->m_SystemConfig.ConfigPath);
    const QString current = GetConfigDirectory();
    if (configured.isEmpty() || QDir::cleanPath(configured) == QDir::cleanPath(current))
        return;
    QDir dir;
    if (!dir.exists(configured) && !dir.mkdir(configured))
        return;
    CreateDataSubFolders(configured);
}
