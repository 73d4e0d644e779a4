/*
 * Tries a deletion and, when it fails, sets a timer that runs the same slot again. Between tries
 * the busy flag is down but the path is kept, so only that path is accepted again. A request ends
 * in Finish, whether the path was deleted, refused or given up.
 */
#include "System/systemfiledeleterworker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

SystemFileDeleterWorker::SystemFileDeleterWorker(int retryIntervalMs, QObject* parent)
    : QObject(parent)
    , m_retryIntervalMs(retryIntervalMs)
{
    connect(this, &SystemFileDeleterWorker::SignalDeleteFile, this, &SystemFileDeleterWorker::OnDeleteFile);
    connect(this, &SystemFileDeleterWorker::SignalDeleteDir, this, &SystemFileDeleterWorker::OnDeleteDir);
}

void SystemFileDeleterWorker::Finish(bool result, const QString& path, bool isFile)
{
    emit SignalOperFinished(result, path, isFile);
    m_retries = 0;
    m_busy = false;
}

bool SystemFileDeleterWorker::Take(const QString& path, bool isFile)
{
    if (m_busy || (!m_path.isEmpty() && m_path != path)) {
        Finish(false, path, isFile);
        return false;
    }
    m_busy = true;
    if (m_path.isEmpty())
        m_path = path;
    return true;
}

void SystemFileDeleterWorker::RetryLater(bool isFile, bool result)
{
    // The first failure counts as 1, so 60 retries follow the first try; the 61st failure gives
    // up, about a minute later at the default interval.
    ++m_retries;
    if (m_retries > kMaxRetries) {
        Finish(result, m_path, isFile);
        return;
    }
    m_busy = false;
    m_isFile = isFile;
    QTimer::singleShot(m_retryIntervalMs, this, &SystemFileDeleterWorker::OnDelayTry);
}

void SystemFileDeleterWorker::OnDeleteFile(const QString& path)
{
    if (!Take(path, true))
        return;
    const QFileInfo info(path);
    // A file already gone is a success. A link whose target is missing reports exists() as false,
    // so the link test is what gets it removed.
    if ((!info.exists() && !info.isSymLink()) || QFile::remove(path)) {
        Finish(true, path, true);
        return;
    }
    RetryLater(true, false);
}

void SystemFileDeleterWorker::OnDeleteDir(const QString& path)
{
    if (!Take(path, false))
        return;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Not a folder of ours: following it would delete files that belong to somebody else.
        Finish(false, path, false);
        return;
    }
    QDir dir(path);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Results are not checked here: rmdir removes only an empty folder, so a file that stays, or a
    // subfolder, makes it fail and leads to a retry.
    for (const QFileInfo& file : files)
        QFile::remove(file.absoluteFilePath());

    bool done = false;
    if (!QFileInfo::exists(path)) {
        done = true;
    } else {
        QDir parent(info.absolutePath());
        done = !parent.exists() || parent.rmdir(info.absoluteFilePath());
    }
    if (done) {
        Finish(true, path, false);
        return;
    }
    RetryLater(false, false);
}

void SystemFileDeleterWorker::OnDelayTry()
{
    if (m_isFile)
        OnDeleteFile(m_path);
    else
        OnDeleteDir(m_path);
}
