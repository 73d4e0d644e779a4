/*
 * Observes the video-wall module, copies what its events carry into three cached records and
 * passes the events on as Qt signals. ResponseEvent handles answers, NotifyEvent the notice that
 * the shown plan changed; the cycle record written by the first decides which notices the second
 * lets through. The getters hand out copies taken under the lock of the record they read, so
 * callers hold no reference into shared state. Handled answers are signalled on failure too, with
 * the result code as first argument.
 */
#include "VideoWall/planmanager.h"

#include "VideoWall/videowallmetatypes.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {
QString Text(const std::string& text)
{
    return QString::fromUtf8(text.c_str());
}

// A null list gives an empty one, so callers need no check of their own; the order of the names is
// kept.
QStringList Names(const std::vector<std::string>* names)
{
    QStringList list;
    if (names) {
        for (const std::string& name : *names)
            list << Text(name);
    }
    return list;
}
} // namespace

PlanManager::PlanManager(QObject* parent)
    : QObject(parent)
    , m_pNamesMutex(new wkl::DMutex)
    , m_pTourMutex(new wkl::DMutex)
    , m_pCycleMutex(new wkl::DMutex)
{
    RegisterVideoWallMetaTypes();
    // Last step on purpose: events may arrive once the observer is added, and they need the
    // mutexes created above. Without a module the object stays usable but receives nothing.
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->AddObserver(this);
}

// Unsubscribes in the body, while the mutexes and records that the event handlers use still exist.
PlanManager::~PlanManager()
{
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->RemoveObserver(this);
}

void PlanManager::GetPlanNames(QStringList& names)
{
    wkl::DAutoLock lock(m_pNamesMutex.get());
    names = m_lstPlanNames;
}

bool PlanManager::HasPlanName(const QString& name)
{
    wkl::DAutoLock lock(m_pNamesMutex.get());
    // "Hall" and "hall" count as two different plans.
    return m_lstPlanNames.contains(name, Qt::CaseSensitive);
}

void PlanManager::GetPlanTourInfo(PlanTourInfo& info)
{
    wkl::DAutoLock lock(m_pTourMutex.get());
    info = m_stTourInfo;
}

// Holds the name from the last cycle answer or accepted change notice; empty before the first of
// them.
QString PlanManager::GetCyclePlanName()
{
    wkl::DAutoLock lock(m_pCycleMutex.get());
    return m_stCyclePlan.strPlanName;
}

QString PlanManager::GetFirstTourPlan()
{
    wkl::DAutoLock lock(m_pTourMutex.get());
    return m_stTourInfo.lstPlanNames.isEmpty() ? QString() : m_stTourInfo.lstPlanNames.first();
}

void PlanManager::ClearPlanNames()
{
    wkl::DAutoLock lock(m_pNamesMutex.get());
    m_lstPlanNames.clear();
}

// Returns -1 when there is no device manager to ask.
int PlanManager::GetDeviceType(int64_t iDevID)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    return devices ? devices->GetDeviceType(iDevID) : -1;
}

// The event id alone tells which derived type the event has, so each case must cast to the type
// that belongs to its id. Null events and unknown ids are ignored, and the return value is 0 in
// every case.
int PlanManager::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    using namespace MeridLogic;
    if (!event)
        return 0;
    const bool ok = event->m_result == 0;
    switch (event->m_eventId) {
    case EventVideoWallPlanNamesLoaded: {
        const auto* e = static_cast<const VideoWallPlanListEvent*>(event);
        {
            // The inner block ends the lock before the signal goes out, so a slot that runs at
            // once can call GetPlanNames or HasPlanName.
            wkl::DAutoLock lock(m_pNamesMutex.get());
            // Cleared before the result is looked at: after a failed load the names of the
            // previously loaded wall must not remain.
            m_lstPlanNames.clear();
            if (ok)
                m_lstPlanNames = Names(e->m_names);
        }
        emit SignalLoadPlanNames(event->m_result, e->m_deviceId, e->m_layoutId);
        break;
    }
    case EventVideoWallPlanCycleChanged: {
        const auto* e = static_cast<const VideoWallPlanCycleEvent*>(event);
        const QString name = Text(e->m_planName);
        {
            wkl::DAutoLock lock(m_pCycleMutex.get());
            // Device and layout are recorded with the name because NotifyEvent compares both.
            m_stCyclePlan.iDevID = e->m_deviceId;
            m_stCyclePlan.iLayoutID = e->m_layoutId;
            m_stCyclePlan.strPlanName = name;
        }
        emit SignalUpdatePlanCycleStatus(event->m_result, e->m_deviceId, e->m_layoutId, e->m_enable, name);
        break;
    }
    case EventVideoWallPlanSaved: {
        const auto* e = static_cast<const VideoWallPlanNameEvent*>(event);
        // Saving over a listed plan leaves the list as it is, so a name is not entered twice.
        const QString name = Text(e->m_planName);
        // The test and the append are two steps, each under the lock.
        if (ok && !HasPlanName(name)) {
            wkl::DAutoLock lock(m_pNamesMutex.get());
            m_lstPlanNames.append(name);
        }
        emit SignalSavePlan(event->m_result, e->m_deviceId, e->m_layoutId, name);
        break;
    }
    case EventVideoWallPlanRenamed: {
        const auto* e = static_cast<const VideoWallPlanNameEvent*>(event);
        const QString oldName = Text(e->m_planName);
        const QString newName = Text(e->m_newName);
        if (ok) {
            wkl::DAutoLock lock(m_pNamesMutex.get());
            // Replaced in place, so the renamed plan keeps its position in the list.
            for (QString& name : m_lstPlanNames) {
                if (name == oldName)
                    name = newName;
            }
        }
        emit SignalRenamePlan(event->m_result, e->m_deviceId, e->m_layoutId, oldName, newName);
        break;
    }
    case EventVideoWallPlanDeleted: {
        const auto* e = static_cast<const VideoWallPlanNameEvent*>(event);
        const QString name = Text(e->m_planName);
        if (ok) {
            wkl::DAutoLock lock(m_pNamesMutex.get());
            m_lstPlanNames.removeOne(name);
        }
        emit SignalDeletePlan(event->m_result, e->m_deviceId, e->m_layoutId, name);
        break;
    }
    case EventVideoWallPlanTourReported: {
        const auto* e = static_cast<const VideoWallPlanListEvent*>(event);
        // A failed report leaves an empty tour, yet the wall and interval below are still
        // recorded.
        const QStringList names = ok ? Names(e->m_names) : QStringList();
        {
            wkl::DAutoLock lock(m_pTourMutex.get());
            m_stTourInfo.iDevID = e->m_deviceId;
            m_stTourInfo.iLayoutID = e->m_layoutId;
            m_stTourInfo.iInterval = e->m_interval;
            m_stTourInfo.lstPlanNames = names;
        }
        emit SignalGetPlanTour(event->m_result, e->m_deviceId, e->m_layoutId);
        break;
    }
    case EventVideoWallPlanTourSet: {
        const auto* e = static_cast<const VideoWallPlanListEvent*>(event);
        if (ok) {
            const QStringList names = Names(e->m_names);
            wkl::DAutoLock lock(m_pTourMutex.get());
            // The record describes one wall only. With device 5, layout 1 recorded, a tour set on
            // device 5, layout 2 is signalled but not stored.
            if (m_stTourInfo.iDevID == e->m_deviceId && m_stTourInfo.iLayoutID == e->m_layoutId) {
                m_stTourInfo.iInterval = e->m_interval;
                m_stTourInfo.lstPlanNames = names;
            }
        }
        emit SignalSetPlanTour(event->m_result);
        break;
    }
    case EventVideoWallPlanTourEnabled: {
        const auto* e = static_cast<const VideoWallLayoutEvent*>(event);
        emit SignalEnablePlanTour(event->m_result, e->m_deviceId, e->m_layoutId, e->m_enable);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Lets a change through only for the wall in the cycle record and only with a name; other notices
// end here without a signal.
int PlanManager::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_eventId != MeridLogic::EventVideoWallPlanChanged)
        return 0;
    const auto* e = static_cast<const MeridLogic::VideoWallPlanNameEvent*>(event);
    const QString name = Text(e->m_planName);
    wkl::DAutoLock lock(m_pCycleMutex.get());
    if (m_stCyclePlan.iDevID == e->m_deviceId && m_stCyclePlan.iLayoutID == e->m_layoutId && !name.isEmpty()) {
        m_stCyclePlan.strPlanName = name;
        // Receivers are queued, so none runs while the lock is held.
        emit SignalNotifyChangePlan(e->m_deviceId, e->m_layoutId, name);
    }
    return 0;
}
