#include "AlarmCtrl/AlarmSchemeData/alarmschemesavethread.h"

#include <mutex>

#include <QReadWriteLock>

#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"

namespace {
std::mutex g_hookMutex;
std::function<void(AlarmSchemeSaveThread*)> g_recordHook;

void RunRecordHook(AlarmSchemeSaveThread* thread)
{
    std::function<void(AlarmSchemeSaveThread*)> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_recordHook;
    }
    if (hook)
        hook(thread);
}
} // namespace

AlarmSchemeSaveThread::AlarmSchemeSaveThread(AlarmSchemeManager* manager)
    : m_manager(manager)
{
}

AlarmSchemeSaveThread::~AlarmSchemeSaveThread()
{
    StopAndWait();
}

void AlarmSchemeSaveThread::SetRecordHook(std::function<void(AlarmSchemeSaveThread*)> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_recordHook = std::move(hook);
}

void AlarmSchemeSaveThread::StopAndWait()
{
    if (!isRunning())
        return;
    m_stop = true;
    wait();
}

void AlarmSchemeSaveThread::run()
{
    m_stop = false;
    {
        QReadLocker locker(&m_manager->m_storeLock);
        AlarmSchemeDatabaseParser* parser = m_manager->m_parser.get();
        if (!m_manager->m_fileRead) {
            // Writing now would delete the schemes of the file that could not be read.
            emit SignalAddNotification(tr("Failed to save the alarm scheme."));
            return;
        }
        parser->BeginRoutine();
        // A routine that could not begin writes nothing: outside a transaction every statement would stay.
        if (!parser->RoutineFailed())
            parser->DeleteOtherAlarmSchemes(m_manager->m_schemes.keys());
        for (auto it = m_manager->m_schemes.cbegin(); it != m_manager->m_schemes.cend(); ++it) {
            RunRecordHook(this);
            // Once the file refused a write the run is given up anyway; writing on would only take time.
            if (m_stop || parser->RoutineFailed())
                break;
            const AlarmEventKey_t& key = it.key();
            const AlarmScheme_t& scheme = it.value();
            parser->SaveOpenState(key, scheme.bOpen);
            parser->SaveBaseInfo(key, scheme.stBaseInfo);
            parser->SaveLinkVideoInfo(key, scheme.stLinkVideoInfo);
            parser->SaveLinkDoors(key, scheme.lstLinkDoor);
            parser->SaveLinkAlarmOuts(key, scheme.lstLinkAlarmOut);
            parser->SaveDefenceTimes(key, scheme.lstDefenceTime);
        }
        const bool stopped = m_stop;
        bool failed = false;
        if (stopped || parser->RoutineFailed() || !parser->IsOpen()) {
            // Nothing of a run that was stopped or went wrong stays, its deletions included.
            failed = !stopped;
            if (parser->IsOpen())
                parser->RollBackRoutine();
        } else {
            parser->CommitRoutine();
            failed = parser->RoutineFailed();
        }
        if (!stopped) {
            emit SignalAddNotification(failed ? tr("Failed to save the alarm scheme.")
                                              : tr("Alarm scheme is saved sucessfully."));
        }
        m_stop = false;
    }
}
