#pragma once

#include <cstdint>
#include <mutex>

#include <QString>

#include "wkl/drefobj.h"
#include "wkl/dtimermgr.h"

// Decides where the print log's lines go: a file "log/<product>_hh_mm_ss.log" in the configuration
// folder, started anew at each run and whenever it reaches 50 MiB. A maintenance timer packs the logs of
// earlier runs (and a full current one) into zip archives beside them.
class CDebugLog : public wkl::DTimerHandler, public virtual wkl::DRefObj
{
public:
    static constexpr qint64 kMaxLogBytes = 52428800;
    static constexpr uint32_t kFirstTickMs = 1000;
    static constexpr uint32_t kMaintenanceMs = 600000;

    static CDebugLog* GetInstance();

    // Names a new log, points the print log at it and writes the start banner. Returns 0.
    int Init();
    // Detaches the file, stops the timer and releases the instance. Returns 0.
    int UnInit();

    void OnTimer(uint32_t timerId) override;

    // Archives the log files of earlier runs and starts a new file when the current one is full.
    void CheckLogFiles();

    // The current log's name relative to the configuration folder, without extension.
    QString LogName() const;
    uint32_t TimerId() const { return m_timerId; }

private:
    CDebugLog() = default;
    ~CDebugLog() override;

    QString MakeLogName() const;
    static QString LogFolder();
    // The file the print log writes for a log name.
    static QString LogFilePath(const QString& logName);
    void AttachFile(const QString& logName);
    // Packs one file into "<name>.zip" with the archiver; the log is removed only once it is packed.
    bool ZipLogFile(const QString& folder, const QString& fileName);

    mutable std::mutex m_mutex; // the name and the attached file: the timer thread rotates them
    QString m_logName;
    QString m_productName;
    bool m_stopping = false;
    wkl::DTimerMgr m_timerMgr;
    uint32_t m_timerId = wkl::DTimerMgr::kInvalidTimer;
    bool m_firstTick = true;
};
