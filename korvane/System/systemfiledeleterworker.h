#pragma once

#include <QObject>
#include <QString>

// Deletes one file or one device folder on the deleter's worker thread, retrying once a second while the
// deletion fails (a picture still open in a viewer, a recording being closed), at most 60 times.
class SystemFileDeleterWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRetries = 60;

    explicit SystemFileDeleterWorker(int retryIntervalMs = 1000, QObject* parent = nullptr);

    void Finish(bool result, const QString& path, bool isFile);

signals:
    void SignalOperFinished(bool result, const QString& path, bool isFile);
    void SignalDeleteFile(const QString& path);
    void SignalDeleteDir(const QString& path);

public slots:
    void OnDeleteFile(const QString& path);
    void OnDeleteDir(const QString& path);
    void OnDelayTry();

private:
    // false when the worker is busy or already serves another path (it then reports a refusal).
    bool Take(const QString& path, bool isFile);
    void RetryLater(bool isFile, bool result);

    bool m_busy = false;
    QString m_path;
    int m_retries = 0;
    bool m_isFile = true;
    int m_retryIntervalMs;
};
