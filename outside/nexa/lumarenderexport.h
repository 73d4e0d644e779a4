#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace Nexa {

struct RenderNotifyEvent;

// The export side of the render component: each export runs on a thread of its own and reports its
// progress and end through the notify function the component gives (which hands them to every registered
// callback). Sequence numbers start at 0 and grow by one per accepted export.
class LumaExporter
{
public:
    using Notify = std::function<void(const RenderNotifyEvent&)>;

    explicit LumaExporter(Notify notify);
    // Stops every running export (their partial targets are removed) and waits for them.
    ~LumaExporter();
    LumaExporter(const LumaExporter&) = delete;
    LumaExporter& operator=(const LumaExporter&) = delete;

    int ExportFile(const char* source, const char* target, int64_t size, int format);
    int CancelExport(int sequence);

private:
    struct Job
    {
        int sequence = 0;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        std::thread thread;
    };
    void Work(Job* job, std::string source, std::string target, int64_t size, int format);
    void ReapFinished();

    Notify m_notify;
    std::mutex m_mutex;
    std::list<std::unique_ptr<Job>> m_jobs;
    int m_nextSequence = 0;
};

} // namespace Nexa
