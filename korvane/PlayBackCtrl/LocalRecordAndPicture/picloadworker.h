#pragma once

#include <atomic>

#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// Reads picture files one after the other on the thread it was moved to.
class PicLoadWorker : public QObject
{
    Q_OBJECT
public:
    PicLoadWorker();

    // Queues the read of a file; its result comes as SignalPicLoaded.
    void StartLoad(const QString& path);
    // Requests not yet read are dropped and a read in progress reports nothing.
    void Stop();

signals:
    void SignalStartLoad(QString path);
    void SignalPicLoaded(QString path, QSharedPointer<QImage> image, bool ok);

public slots:
    void OnLoad(QString path);

private:
    std::atomic<bool> m_stop{false};
};
