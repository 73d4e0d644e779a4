#pragma once

#include <mutex>
#include <thread>

#include <QString>
#include <QStringList>

// What a listener under test was told, one line of text a report, and whether any report came on the
// thread that made the log (the test's GUI thread). The stand-ins report from their own threads, so every
// access is locked. A listener derives from its interface and from this, and passes each report to Add.
class ReportLog
{
public:
    QStringList All() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    bool Has(const QString& report) const { return All().contains(report); }
    bool OnMain() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_onMain;
    }

protected:
    // 0, the answer a listener gives its caller.
    int Add(const QString& report)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.append(report);
        m_onMain = m_onMain || std::this_thread::get_id() == m_main;
        return 0;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_reports;
    bool m_onMain = false;
    const std::thread::id m_main = std::this_thread::get_id();
};
