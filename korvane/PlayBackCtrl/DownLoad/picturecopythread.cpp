#include "PlayBackCtrl/DownLoad/picturecopythread.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace {
std::atomic<int> g_turnPauseMs{200};
std::atomic<int> g_waitIntervalMs{1000};
std::atomic<int> g_waitChecks{5};

QString Slashed(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}
} // namespace

PictureCopyThread::PictureCopyThread(LocalExportProcessDlg* owner) : QThread(nullptr), m_owner(owner) {}

void PictureCopyThread::SetJobs(const std::map<int, QString>& jobs, const QString& folder)
{
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& job : jobs)
            m_jobs[job.first] = job.second;
    }
    m_folder = Slashed(folder);
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

void PictureCopyThread::RequestStop()
{
    m_stop = true;
}

void PictureCopyThread::StartCopy()
{
    m_stop = false;
    start(QThread::InheritPriority);
}

void PictureCopyThread::ReleaseOne()
{
    m_semaphore.release();
}

int PictureCopyThread::PendingJobCount()
{
    QMutexLocker lock(&m_mutex);
    return int(m_jobs.size());
}

void PictureCopyThread::SetPacing(int turnPauseMs, int waitIntervalMs, int waitChecks)
{
    g_turnPauseMs = turnPauseMs;
    g_waitIntervalMs = waitIntervalMs;
    g_waitChecks = waitChecks;
}

void PictureCopyThread::run()
{
    if (!m_owner)
        return;
    while (!m_stop) {
        bool taken = false;
        int id = 0;
        QString source;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_jobs.empty()) {
                id = m_jobs.begin()->first;
                source = m_jobs.begin()->second;
                m_jobs.erase(m_jobs.begin());
                taken = true;
            }
        }
        if (taken) {
            source = Slashed(source);
            if (CopyFileToFolder(source, m_folder, false))
                emit sgnOperOneFileSuccess(id, source);
            else
                emit sgnOperOneFileFailed(id, source);
        }
        m_semaphore.acquire();
        msleep(unsigned(g_turnPauseMs.load()));
    }
}

void PictureCopyThread::SplitFilePath(const QString& path, QString& folder, QString& fileName)
{
    const QString slashed = Slashed(path);
    const int last = slashed.lastIndexOf(QLatin1Char('/'));
    folder = last < 0 ? QString() : slashed.left(last);
    fileName = slashed.mid(last + 1);
}

QString PictureCopyThread::JoinFilePath(const QString& folder, const QString& fileName)
{
    const QString slashed = Slashed(folder);
    return slashed.endsWith(QLatin1Char('/')) ? slashed + fileName : slashed + QLatin1Char('/') + fileName;
}

bool PictureCopyThread::CopyFileToFolder(const QString& source, const QString& folder, bool removeSource)
{
    QString sourceFolder;
    QString fileName;
    SplitFilePath(source, sourceFolder, fileName);
    const QString target = JoinFilePath(folder, fileName);
    // The page may still be downloading the picture.
    for (int check = 0; check < g_waitChecks; ++check) {
        const QFileInfo info(source);
        if (info.exists() && info.size() > 0)
            break;
        msleep(unsigned(g_waitIntervalMs.load()));
    }
    if (target == source)
        return true;
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    const bool copied = QFile::copy(source, target);
    if (removeSource && copied)
        return QFile::remove(source);
    return copied;
}
