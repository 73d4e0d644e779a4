#include "support/korvanetestenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "System/qsystem.h"
#include "lxgui/lxmessagebox.h"
#include "sim/simschedule.h"
#include "support/processprobe.h"

#include <QElapsedTimer>
#include <QThread>
#include <csignal>

#include <unistd.h>

#include <pugixml.hpp>

MessageBoxAnswerer::MessageBoxAnswerer()
{
    Install();
}

void MessageBoxAnswerer::Install()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        int answer = 0;
        if (!m_queued.isEmpty())
            answer = m_queued.takeFirst();
        else if (m_policy)
            answer = m_policy(request);
        else if (request.buttons & LXGUI::LXMessageBox::Ok)
            answer = LXGUI::LXMessageBox::Ok;
        else if (request.buttons & LXGUI::LXMessageBox::Yes)
            answer = LXGUI::LXMessageBox::Yes;
        else
            answer = request.buttons;
        m_shown.append({request.title, request.text, request.buttons, answer, request.details});
        return answer;
    });
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void MessageBoxAnswerer::QueueAnswer(int button)
{
    m_queued.append(button);
}

void MessageBoxAnswerer::SetPolicy(std::function<int(const LXGUI::MessageBoxRequest&)> policy)
{
    m_policy = std::move(policy);
}

namespace {
void CopyTree(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isDir())
        return;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}
} // namespace

namespace {
// The programs a test starts from its program folder (the client, the local NVR) read that folder's site,
// so its copy keeps the schedule off: they raise no events of their own either.
void SwitchScheduleOff(const QString& sitePath)
{
    const QByteArray path = QFile::encodeName(sitePath);
    pugi::xml_document site;
    if (!site.load_file(path.constData(), pugi::parse_default | pugi::parse_comments | pugi::parse_declaration))
        return;
    pugi::xml_node schedule = site.child("SimSite").child("Schedule");
    if (!schedule)
        return;
    pugi::xml_attribute enabled = schedule.attribute("enabled");
    (enabled ? enabled : schedule.append_attribute("enabled")).set_value("false");
    site.save_file(path.constData(), "  ");
}

// The build's programs, laid into a test's own program folder. Hard links keep this cheap; the program
// then takes that folder as its own (it resolves its folder from its own path).
void LinkPrograms(const QString& from, const QString& to)
{
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (::link(QFile::encodeName(entry.absoluteFilePath()).constData(), QFile::encodeName(target).constData()) != 0)
            QFile::copy(entry.absoluteFilePath(), target);
    }
}

QString TempRoot()
{
    // Beside the build, so hard links to the built programs stay on one file system.
    const QString base = KorvaneTestEnv::BuildDir() + QStringLiteral("/test-tmp");
    QDir().mkpath(base);
    return base + QStringLiteral("/env-XXXXXX");
}
} // namespace

KorvaneTestEnv::KorvaneTestEnv()
    : m_root(TempRoot())
    , m_oldConfigEnv(qgetenv("KORVANE_CONFIG_DIR"))
    , m_oldCurrentDir(QDir::currentPath())
{
    // The default site schedules events of its own: a test sees only the events it raises.
    Sim::SiteSchedule::SetEnabled(false);
    QDir root(m_root.path());
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("program"));
    qputenv("KORVANE_CONFIG_DIR", ConfigDir().toLocal8Bit());
    const QString bin = BuiltBinDir();
    // The default configuration copies are few and a test may change them; the skin and the translations
    // are many files that nothing writes, so they are shared with the build.
    CopyTree(bin + QStringLiteral("/BackupCfgFiles"), ProgramDir() + QStringLiteral("/BackupCfgFiles"));
    SwitchScheduleOff(ProgramDir() + QStringLiteral("/BackupCfgFiles/SimSite.xml"));
    for (const char* sub : {"Skin", "Languages", "sound", "RuvenaForms"})
        QFile::link(bin + QLatin1Char('/') + QLatin1String(sub), ProgramDir() + QLatin1Char('/') + QLatin1String(sub));
    QDir().mkpath(ProgramDir() + QStringLiteral("/plugins"));
    LinkPrograms(bin, ProgramDir());
}

KorvaneTestEnv::~KorvaneTestEnv()
{
    StopProgramsStartedHere();
    if (m_usedAsProgramFolder)
        QSystem::SetProgramDirForTest(QString());
    QDir::setCurrent(m_oldCurrentDir);
    if (m_oldConfigEnv.isEmpty())
        qunsetenv("KORVANE_CONFIG_DIR");
    else
        qputenv("KORVANE_CONFIG_DIR", m_oldConfigEnv);
}

void KorvaneTestEnv::StopProgramsStartedHere()
{
    // Programs the client leaves running on purpose (the local NVR program) must not outlive the test
    // that caused them, nor be mistaken by a later test for one of its own.
    QList<qint64> running = ProcessProbe::ProcessesRunningFrom(m_root.path());
    for (qint64 pid : running)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (!running.isEmpty() && waited.elapsed() < 5000) {
        QThread::msleep(20);
        running = ProcessProbe::ProcessesRunningFrom(m_root.path());
    }
    for (qint64 pid : running)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

QSystem* KorvaneTestEnv::UseAsProgramFolder()
{
    UseAsProgramFolderUnread();
    return QSystem::GetInstance();
}

void KorvaneTestEnv::UseAsProgramFolderUnread()
{
    m_usedAsProgramFolder = true;
    QSystem::SetProgramDirForTest(ProgramDir());
    QDir::setCurrent(ProgramDir());
    QSystem::DestroyInstance();
}

QString KorvaneTestEnv::ConfigDir() const
{
    return m_root.path() + QStringLiteral("/config");
}

QString KorvaneTestEnv::ProgramDir() const
{
    return m_root.path() + QStringLiteral("/program");
}

QString KorvaneTestEnv::BuiltBinDir()
{
    const QByteArray env = qgetenv("KORVANE_BIN_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin")
                         : QString::fromLocal8Bit(env);
}

QString KorvaneTestEnv::BuildDir()
{
    const QByteArray env = qgetenv("KORVANE_BUILD_DIR");
    return env.isEmpty() ? BuiltBinDir() + QStringLiteral("/..") : QString::fromLocal8Bit(env);
}

QString KorvaneTestEnv::ArtefactDir()
{
    const QString dir = BuildDir() + QStringLiteral("/test-artefacts");
    QDir().mkpath(dir);
    return dir;
}
