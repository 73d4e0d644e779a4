#pragma once
// Watches whether a stream delivers video: every 100 ms it asks the stream wrapper for data, reports
// video on the first poll with data after a loss, and its loss after five polls in a row without data.
// Runs until asked to stop (requestInterruption), which it looks for on every poll.
#include <atomic>

#include <QThread>

class CIvsStreamPlayer;

class QVideoCheckThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    static constexpr int kMissesForLoss = 5;

    // stream: not owned; must outlive the thread's run.
    explicit QVideoCheckThread(const CIvsStreamPlayer* stream, QObject* parent = nullptr);

    // The last verdict: false until video was seen.
    bool HasVideo() const { return m_hasVideo.load(); }
    // Asks the loop to end and waits for it.
    void Stop();

signals:
    void CurrentVideoStateChanged(bool bState);

protected:
    void run() override;

private:
    const CIvsStreamPlayer* m_stream;
    std::atomic<bool> m_hasVideo{false};
};
