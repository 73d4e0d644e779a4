#include "lxgui/lxmessagenotify.h"

#include "lxgui/lxdir.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>

namespace LXGUI {

namespace {
const int kHistoryLimit = 100;
} // namespace

LXMessageNotify::LXMessageNotify()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &LXMessageNotify::StopMessageProcess);
}

LXMessageNotify::~LXMessageNotify()
{
    StopMessageProcess();
    // A widget outlives no application: the singleton can end after it.
    if (QCoreApplication::instance() != nullptr)
        delete m_progressBar;
}

void LXMessageNotify::SetParam(const QStringList& translationFiles, const QStringList& skins, const QString& language)
{
    m_translations = translationFiles;
    m_skins = skins;
    m_language = language;
}

void LXMessageNotify::SetProgramPath(const QString& path)
{
    m_programPath = path;
}

QString LXMessageNotify::ProgramPath() const
{
    if (!m_programPath.isEmpty())
        return m_programPath;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/LXMessageNotify");
    if (QFileInfo::exists(beside))
        return beside;
    return LXDir::GetCurrentPath() + QStringLiteral("/LXMessageNotify");
}

bool LXMessageNotify::StartMessageProcess()
{
    if (IsMessageProcessRunning())
        return true;
    StopMessageProcess();
    QStringList args;
    for (const QString& file : qAsConst(m_translations))
        args << QStringLiteral("--translation") << file;
    for (const QString& skin : qAsConst(m_skins))
        args << QStringLiteral("--skin") << skin;
    if (!m_language.isEmpty())
        args << QStringLiteral("--language") << m_language;
    args << QStringLiteral("--program-folder") << LXDir::GetCurrentPath();

    m_process = new QProcess(this);
    m_process->setReadChannel(QProcess::StandardOutput);
    // Its complaints belong in our log stream, not in a buffer nobody reads.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &LXMessageNotify::ReadAnswers);
    m_process->start(ProgramPath(), args);
    if (!m_process->waitForStarted(5000)) {
        qWarning("LXMessageNotify: cannot start %s: %s", qPrintable(ProgramPath()),
                 qPrintable(m_process->errorString()));
        delete m_process;
        m_process = nullptr;
        return false;
    }
    if (!m_title.isEmpty())
        SetMessageNotifyTitle(m_title);
    return true;
}

void LXMessageNotify::StopMessageProcess()
{
    if (!m_process)
        return;
    QProcess* process = m_process;
    m_process = nullptr;
    if (process->state() != QProcess::NotRunning) {
        // End of input is the program's signal to end.
        process->closeWriteChannel();
        if (!process->waitForFinished(3000)) {
            process->terminate();
            if (!process->waitForFinished(2000)) {
                process->kill();
                process->waitForFinished(2000);
            }
        }
    }
    process->disconnect(this);
    delete process;
}

bool LXMessageNotify::IsMessageProcessRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 LXMessageNotify::MessageProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

void LXMessageNotify::SetMessageNotifyTitle(const QString& title)
{
    m_title = title;
    QJsonObject o;
    o.insert(QStringLiteral("cmd"), QStringLiteral("title"));
    o.insert(QStringLiteral("text"), title);
    WriteLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void LXMessageNotify::AddTextNotification(const QString& content)
{
    Send(QStringLiteral("text"), QString(), content);
}

void LXMessageNotify::AddPictureNotification(const QString& title, const QString& picturePath)
{
    Send(QStringLiteral("picture"), title, picturePath);
}

void LXMessageNotify::AddRecordNotification(const QString& title, const QString& recordPath)
{
    Send(QStringLiteral("record"), title, recordPath);
}

void LXMessageNotify::AddFileNotification(const QString& title, const QString& filePath)
{
    Send(QStringLiteral("file"), title, filePath);
}

void LXMessageNotify::Send(const QString& kind, const QString& title, const QString& text)
{
    m_history.append({kind, title, text});
    while (m_history.size() > kHistoryLimit)
        m_history.removeFirst();
    QJsonObject o;
    o.insert(QStringLiteral("cmd"), QStringLiteral("notify"));
    o.insert(QStringLiteral("kind"), kind);
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("text"), text);
    WriteLine(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void LXMessageNotify::WriteLine(const QByteArray& line)
{
    if (!IsMessageProcessRunning())
        return;
    m_process->write(line + '\n');
}

void LXMessageNotify::ReadAnswers()
{
    if (!m_process)
        return;
    m_answerBuffer += m_process->readAllStandardOutput();
    int newline;
    while ((newline = m_answerBuffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_answerBuffer.left(newline);
        m_answerBuffer.remove(0, newline + 1);
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.contains(QStringLiteral("shown")))
            emit SignalNotificationShown(o.value(QStringLiteral("shown")).toString(),
                                         o.value(QStringLiteral("title")).toString(),
                                         o.value(QStringLiteral("text")).toString());
    }
    // A line without an end that grows without bound is not an answer.
    if (m_answerBuffer.size() > 65536)
        m_answerBuffer.clear();
}

void LXMessageNotify::ShowModalProgressBar(bool show)
{
    if (!show) {
        if (m_progressBar != nullptr)
            m_progressBar->hide();
        return;
    }
    if (m_progressBar == nullptr) {
        m_progressBar = new QProgressDialog();
        m_progressBar->setObjectName(QStringLiteral("LXModalProgressBar"));
        m_progressBar->setWindowModality(Qt::ApplicationModal);
        m_progressBar->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_progressBar->setCancelButton(nullptr);
        m_progressBar->setRange(0, 0);
        m_progressBar->setMinimumDuration(0);
        m_progressBar->setAutoClose(false);
        m_progressBar->setAutoReset(false);
        m_progressBar->setLabelText(QCoreApplication::translate("LXMessageNotify", "Please wait..."));
    }
    m_progressBar->show();
    // The work that follows keeps the event loop busy: paint the bar once now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool LXMessageNotify::IsModalProgressBarShown() const
{
    return m_progressBar != nullptr && m_progressBar->isVisible();
}

} // namespace LXGUI
