#pragma once

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Records the cameras bound to the NVR's channels into ".vrx" files on its disks, by each channel's plan of
// the day: Regular sections always, the event kinds while the camera reports its event, from the record
// span before it to the delay after it. It follows the program's state file and the site file as they
// change (a new plan, binding or allocation takes effect within a second; an allocation restarts every
// recording) and keeps the disks within their quota by the disk strategy. Works on its own thread, which
// records the channels side by side with a few threads that each keep to their channels; a frame that fell
// due while the recorder was late (up to a second) is still recorded, at its own time.
class Recorder
{
public:
    Recorder(const QString& statePath, const QString& defaultDiskFolder);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Start();
    // Ends the recording; every file is closed and named by its end when this returns.
    void Stop();

private:
    struct Private;
    void Run();

    std::unique_ptr<Private> d;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};
