#pragma once

#include <atomic>
#include <map>

#include <QMutex>
#include <QString>
#include <QThread>

// The process-wide MP4 converter: recorded ".vrx" files queued by the download list and by the local
// export dialog are fed, one at a time on this thread, to the stream converter library. Each accepted file
// gets a sequence number unique in the process (0, 1, 2, ... whoever queued it); progress and the result
// are reported under it to every receiver, and only the one that filed the number acts on them.
class QPlaybackMP4Convert : public QThread
{
    Q_OBJECT
public:
    // Results of sgnConvertingResult.
    enum Result {
        ResultCannotOpenSource = -1,
        ResultOutputRefused = -2,
        ResultCopyFailed = -3,
        ResultCancelled = -4,       // CancelFile or Stop: the partial output is removed
        ResultConversionFailed = -5,  // the converter could not make a file of what it was fed
        ResultDone = 101,
    };

    explicit QPlaybackMP4Convert(QObject* parent = nullptr);
    // Stops the worker as Stop does, waits for it, then cleans the converter library up.
    ~QPlaybackMP4Convert() override;

    // The one instance, created with no parent at the first call; freed when the application ends.
    static QPlaybackMP4Convert* GetInstance();

    // Queues source; the MP4 file is made beside it (source up to its last "." plus ".mp4") and, when
    // destination is not empty, moved there. The sequence number, or -1 when the converter is unusable.
    int AddVRXFile(const QString& source, const QString& destination);
    // Ends only that file: a queued one leaves the queue, the one in hand is fed no further; either is
    // reported with ResultCancelled and leaves no output. The other files keep converting. False when the
    // number is neither queued nor in hand.
    bool CancelFile(int sequence);
    // Ends the worker: the file in hand is cancelled as CancelFile does, queued files stay queued until the
    // next AddVRXFile. Waits up to 1000 ms for the worker.
    void Stop();

    bool IsInitialised() const { return m_initialised; }
    // The output path a source is converted into before it is moved to its destination.
    static QString OutputPathOf(const QString& source);

signals:
    void sgnConvertingProgress(int seq, int process);
    void sgnConvertingResult(int seq, QString fileName, int result);

protected:
    void run() override;

private:
    void ConvertVRXToMP4(int sequence, const QString& source, const QString& output);

    std::map<int, QString> m_sources;       // queue, in sequence order
    std::map<int, QString> m_destinations;  // only files queued with a destination
    QMutex m_mutex;                         // guards both maps and the worker's bookkeeping below
    bool m_initialised = false;
    std::atomic<int> m_runState{0};         // 0 stopped, 1 running
    bool m_workerActive = false;            // a worker was started and has not yet decided to end
    int m_current = -1;                     // the file in hand, -1 none
    std::atomic<bool> m_cancelCurrent{false};
};
