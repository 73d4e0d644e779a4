#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>

class QProcess;

namespace LXGUI {

// Desktop notifications, shown by the separate notification program (LXMessageNotify in the program
// folder). StartMessageProcess starts it as a child; each Add...Notification sends it one notification
// as a line on its standard input. The program ends when that channel closes: at StopMessageProcess,
// when the application quits, or when this process ends in any way.
// Obtained through LXSingleton<LXMessageNotify>::Instance(); GUI thread only.
class LXMessageNotify : public QObject
{
    Q_OBJECT
public:
    struct Notification
    {
        QString kind; // "text", "picture", "record" or "file"
        QString title;
        QString text;
    };

    LXMessageNotify();
    ~LXMessageNotify() override;

    // Translation files (.qm) and skin names for the program, and the language name.
    void SetParam(const QStringList& translationFiles, const QStringList& skins, const QString& language);
    // false when the program could not be started. Starting a running program again does nothing.
    bool StartMessageProcess();
    // Closes the channel and waits (briefly) for the program to end.
    void StopMessageProcess();
    bool IsMessageProcessRunning() const;
    qint64 MessageProcessId() const;
    // The program to start; the program folder's LXMessageNotify unless set.
    void SetProgramPath(const QString& path);
    QString ProgramPath() const;

    void SetMessageNotifyTitle(const QString& title);
    void AddTextNotification(const QString& content);
    void AddPictureNotification(const QString& title, const QString& picturePath);
    void AddRecordNotification(const QString& title, const QString& recordPath);
    void AddFileNotification(const QString& title, const QString& filePath);

    // A modal busy bar over the application while a long piece of work runs on the GUI thread: true
    // shows it (again), false takes it away. Shown in this process, not by the notification program.
    void ShowModalProgressBar(bool show);
    bool IsModalProgressBarShown() const;

    // The latest notifications handed over (at most 100, oldest first), whether or not the program
    // runs: what the operator was told.
    QList<Notification> History() const { return m_history; }
    void ClearHistory() { m_history.clear(); }

signals:
    // The program reported that it showed a notification.
    void SignalNotificationShown(const QString& kind, const QString& title, const QString& text);

private:
    void Send(const QString& kind, const QString& title, const QString& text);
    void WriteLine(const QByteArray& line);
    void ReadAnswers();

    QStringList m_translations;
    QStringList m_skins;
    QString m_language;
    QString m_title;
    QString m_programPath;
    QProcess* m_process = nullptr;
    QByteArray m_answerBuffer;
    QList<Notification> m_history;
    QPointer<QProgressDialog> m_progressBar;
};

} // namespace LXGUI
