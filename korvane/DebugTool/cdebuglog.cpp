#include "DebugTool/cdebuglog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "wkl/dbaselib.h"
#include "wkl/dprintlog.h"

namespace {

const char kBannerProduct[] = "Orvessa";
const char kBannerVersion[] = "V2.02.0";
const char kBannerRevision[] = "1854604";
const char kBannerBuildDate[] = "2020-09-14";

wkl::DRefPtr<CDebugLog>& Holder()
{
    static wkl::DRefPtr<CDebugLog> holder;
    return holder;
}

QString FindArchiver()
{
    const QString local = QStandardPaths::findExecutable(QStringLiteral("7z"), {QDir::currentPath()});
    return local.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("7z")) : local;
}

} // namespace

CDebugLog* CDebugLog::GetInstance()
{
    if (!Holder())
        Holder() = wkl::DRefPtr<CDebugLog>::Attach(new CDebugLog);
    return Holder().get();
}

CDebugLog::~CDebugLog()
{
    if (m_timerId != wkl::DTimerMgr::kInvalidTimer)
        m_timerMgr.DestroyTimer(m_timerId);
}

QString CDebugLog::LogFolder()
{
    return GetConfigDirectory() + QStringLiteral("/log");
}

QString CDebugLog::LogFilePath(const QString& logName)
{
    // The print log writes exactly the path it is given, so the extension the maintenance looks for is
    // added here.
    return GetConfigDirectory() + QLatin1Char('/') + logName + QStringLiteral(".log");
}

QString CDebugLog::MakeLogName() const
{
    return QStringLiteral("log/%1_%2").arg(m_productName, QTime::currentTime().toString(QStringLiteral("hh_mm_ss")));
}

QString CDebugLog::LogName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logName;
}

void CDebugLog::AttachFile(const QString& logName)
{
    wkl::DPrintLog::instance()->SetFile(LogFilePath(logName).toLocal8Bit().constData());
}

int CDebugLog::Init()
{
    // Read once here on the GUI thread: a rotation on the timer thread must not touch the settings.
    m_productName = QSystem::GetInstance()->m_SystemConfig.ProductName;
    QString logName;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = false;
        m_logName = MakeLogName();
        logName = m_logName;
    }
    wkl::DBaseLib::Init(logName.toUtf8().constData());

    if (m_timerId != wkl::DTimerMgr::kInvalidTimer)
        m_timerMgr.DestroyTimer(m_timerId); // a second Init must not leave a timer running unowned
    m_timerId = m_timerMgr.CreateTimer(this);
    m_firstTick = true;
    m_timerMgr.StartTimer(m_timerId, kFirstTickMs);

    QDir().mkpath(LogFolder());
    AttachFile(logName);
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, __func__, "", 4,
                                    "Starting %s version[%s]  svnversion[%s] build-date[%s]", kBannerProduct,
                                    kBannerVersion, kBannerRevision, kBannerBuildDate);
    return 0;
}

int CDebugLog::UnInit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true; // a rotation still running must not attach its new file
        wkl::DPrintLog::instance()->SetFile(nullptr);
    }
    m_timerMgr.DestroyTimer(m_timerId);
    m_timerId = wkl::DTimerMgr::kInvalidTimer;
    Holder().reset();
    return 0;
}

void CDebugLog::OnTimer(uint32_t timerId)
{
    if (timerId != m_timerId)
        return;
    if (m_firstTick) {
        m_firstTick = false;
        m_timerMgr.PauseTimer(m_timerId);
        CheckLogFiles();
        m_timerMgr.StartTimer(m_timerId, kMaintenanceMs);
        return;
    }
    CheckLogFiles();
}

void CDebugLog::CheckLogFiles()
{
    const QString folder = LogFolder();
    const QString currentStem = LogName().mid(4); // without "log/"
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        if (!name.endsWith(QStringLiteral(".log")))
            continue;
        if (!name.startsWith(currentStem)) {
            ZipLogFile(folder, name); // left by an earlier run
            continue;
        }
        if (file.size() < kMaxLogBytes)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            wkl::DPrintLog::instance()->SetFile(nullptr);
        }
        ZipLogFile(folder, name);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logName = MakeLogName();
        if (!m_stopping)
            AttachFile(m_logName);
    }
}

bool CDebugLog::ZipLogFile(const QString& folder, const QString& fileName)
{
    const QString logPath = folder + QLatin1Char('/') + fileName;
    const QString zipPath = logPath.left(logPath.size() - 4) + QStringLiteral(".zip");
    const QString archiver = FindArchiver();
    if (archiver.isEmpty()) {
        WKL_ERROR("ZipLogFile: archiver 7z not found, %s kept", fileName.toUtf8().constData());
        return false;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(archiver, {QStringLiteral("a"), zipPath, logPath});
    const bool packed = process.waitForStarted() && process.waitForFinished(-1)
                        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                        && QFileInfo::exists(zipPath);
    if (!packed) {
        // The log stays: a later maintenance tries again rather than losing it.
        WKL_ERROR("ZipLogFile: packing %s failed", fileName.toUtf8().constData());
        return false;
    }
    QFile::remove(logPath);
    return true;
}
