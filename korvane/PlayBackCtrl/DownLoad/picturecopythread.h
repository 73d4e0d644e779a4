#pragma once

#include <atomic>
#include <map>

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>

class LocalExportProcessDlg;

// Copies the pictures of a picture export into the destination folder, one at a time, away from the GUI
// thread. After each file it reports the result and waits until its dialog has handled it (ReleaseOne).
// Pictures still being downloaded by the page get a few seconds to appear before they are copied.
class PictureCopyThread : public QThread
{
    Q_OBJECT
public:
    explicit PictureCopyThread(LocalExportProcessDlg* owner);

    // Adds the jobs (identifier -> source path) to those not yet done and sets the destination folder.
    // Only while the thread is stopped.
    void SetJobs(const std::map<int, QString>& jobs, const QString& folder);
    void RequestStop();
    void StartCopy();
    void ReleaseOne();

    QString DestinationFolder() const { return m_folder; }
    int PendingJobCount();

    static void SplitFilePath(const QString& path, QString& folder, QString& fileName);
    static QString JoinFilePath(const QString& folder, const QString& fileName);
    // Copies source into folder under its own name; true when the target holds it afterwards.
    static bool CopyFileToFolder(const QString& source, const QString& folder, bool removeSource);

    // The pause after each turn, and how long a missing or empty source is waited for, per check and in
    // checks (200, 1000 and 5; tests shorten them).
    static void SetPacing(int turnPauseMs, int waitIntervalMs, int waitChecks);

signals:
    void sgnOperOneFileSuccess(int id, QString path);
    void sgnOperOneFileFailed(int id, QString path);

protected:
    void run() override;

private:
    LocalExportProcessDlg* m_owner;
    QMutex m_mutex;
    QSemaphore m_semaphore{0};
    std::map<int, QString> m_jobs;
    std::atomic<bool> m_stop{false};
    QString m_folder;
};
