/*
 * Alarm records enter through OnEventOccur and OnEventDisappear, wait in m_incoming and then pass
 * one by one through Take, which sends them to the model or into a buffer depending on m_stopped.
 * While stopped, this class also builds the handling notes that go with the buffered alarms, keyed
 * by source and type. OnStopRefresh(false) empties both buffers into the model. Confirmations
 * travel both ways between the model and the database. Init must succeed first: until then Take
 * refuses every record.
 */
#include "AlarmCtrl/AlarmEventData/alarmeventdisplay.h"

#include <cstring>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "View/MainForm/alarmcountnotify.h"
#include "meridcomponent/ccurrentstate.h"
#include "qtalclientapp.h"

namespace {

constexpr int kStateHandled = 2;
constexpr int kStateUnhandled = 16;

bool IsArmStateType(int type)
{
    return type == 47 || type == 48 || type == 50 || type == 51;
}

bool IsStateTextType(int type)
{
    return type == 40 || type == 45 || type == 53;
}

} // namespace

AlarmEventDisplay::AlarmEventDisplay(QObject* parent)
    : QObject(parent)
    , m_model(new QAlarmEventModel(this))
    , m_incoming(this, [this](const std::vector<std::pair<bool, AlarmEvent_t>>& batch) {
        // One list carries both kinds, so an alarm that occurs and disappears within a batch is
        // still processed in that order.
        for (const auto& entry : batch) {
            if (entry.first)
                OnDealWithEventDisappear(entry.second);
            else
                OnDealWithEventOccur(entry.second);
        }
    })
{
    // Queued connections copy their arguments into an event, which Qt can do only for registered
    // types.
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    qRegisterMetaType<AlarmEventHandleInfo_t>("AlarmEventHandleInfo_t");
    QAlarmEventModel::Lookups lookups;
    lookups.sourceLocation = [](const QString& source, int type) { return GetAlarmSourceLocation(source, type); };
    lookups.ivsAlarmTypes = [] { return GetIvsAlarmTypes(); };
    lookups.armStateFlags = [] { return CCurrentState::Instance()->GetType(); };
    m_model->SetLookups(lookups);

    connect(this, &AlarmEventDisplay::SignalEventOccur, this, &AlarmEventDisplay::OnDealWithEventOccur,
            Qt::QueuedConnection);
    connect(this, &AlarmEventDisplay::SignalEventDisappear, this, &AlarmEventDisplay::OnDealWithEventDisappear,
            Qt::QueuedConnection);
    connect(m_model, &QAlarmEventModel::SignalRequestWriteToLog, this, &AlarmEventDisplay::OnConfirmAlarmEvent);
    connect(m_model, &QAlarmEventModel::SignalHandleCountChanged, this, &AlarmEventDisplay::OnRefreshAlarmBar);
}

AlarmEventDisplay::~AlarmEventDisplay()
{
    // After an earlier UnInit this does nothing more, since m_hub is already null.
    UnInit();
}

int AlarmEventDisplay::Init(const QSharedPointer<AlarmEventManager>& hub,
                            const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    m_hub->AddListener(this);
    AlarmEventStatusManager* status = m_hub->GetStatusManager();
    // Picks up a stop that was set before this object existed; the connection below reports only
    // later changes.
    m_stopped = status->IsDisplayStopped();
    connect(status, &AlarmEventStatusManager::SignalDisplayStoped, this, &AlarmEventDisplay::OnStopRefresh);
    ConnectConfirmed();
    return 0;
}

void AlarmEventDisplay::UnInit()
{
    if (m_hub) {
        m_hub->RemoveListener(this);
        disconnect(m_hub->GetStatusManager(), &AlarmEventStatusManager::SignalDisplayStoped, this,
                   &AlarmEventDisplay::OnStopRefresh);
        DisconnectConfirmed();
    }
    // The hub owns this object through a plain pointer while this object holds the hub by a strong
    // one, so the reference has to be given up here.
    m_hub.reset();
    m_schemes.reset();
}

void AlarmEventDisplay::ConnectConfirmed()
{
    // OnConfirmAlarmEvent connects again after each write; the unique connection keeps OnConfirmed
    // from running twice for one signal.
    if (AlarmEventDBManager* db = m_hub ? m_hub->GetDBManager() : nullptr)
        connect(db, &AlarmEventDBManager::SignalConfirmedEvent, this, &AlarmEventDisplay::OnConfirmed,
                Qt::UniqueConnection);
}

void AlarmEventDisplay::DisconnectConfirmed()
{
    if (AlarmEventDBManager* db = m_hub ? m_hub->GetDBManager() : nullptr)
        disconnect(db, &AlarmEventDBManager::SignalConfirmedEvent, this, &AlarmEventDisplay::OnConfirmed);
}

int AlarmEventDisplay::OnEventOccur(const AlarmEvent_t& event)
{
    m_incoming.Append(std::make_pair(false, event));
    return 0;
}

int AlarmEventDisplay::OnEventDisappear(const AlarmEvent_t& event)
{
    m_incoming.Append(std::make_pair(true, event));
    return 0;
}

bool AlarmEventDisplay::Take(const AlarmEvent_t& event)
{
    if (!m_hub || !m_schemes)
        return false;
    if (!m_stopped) {
        m_model->QueueEvent(event);
        return true;
    }
    // With 998 records held the next one is stored as number 999; the one after that is dropped,
    // yet the result is still true.
    if (m_bufferedEvents.size() < kMaxBuffered)
        m_bufferedEvents.append(event);
    return true;
}

void AlarmEventDisplay::OnDealWithEventOccur(AlarmEvent_t event)
{
    // While live, the model makes the handling note of an arming or state alarm itself.
    if (!Take(event) || !m_stopped)
        return;
    const int type = event.key.AlarmType;
    AlarmEventHandleInfo_t info;
    info.event = event;
    info.nHandleState = kStateUnhandled;
    // Type 47 gets a note worded from the current arm state, type 40 one from the event's own
    // text, and a type in neither group gets no note.
    if (IsArmStateType(type)) {
        info.strHandleMessage =
            tr("current state: ") + QAlarmEventModel::ArmStateWord(type, CCurrentState::Instance()->GetType());
    } else if (IsStateTextType(type)) {
        // The length is bounded by the array, so a text that fills szExtraText without a
        // terminator is not read past its end; QByteArray adds the terminator that tr needs.
        const QByteArray extra(event.szExtraText, int(strnlen(event.szExtraText, sizeof(event.szExtraText))));
        info.strHandleMessage = tr("current state: ") + tr(extra.constData());
    } else {
        return;
    }
    m_bufferedHandling[event.key].append(info);
}

void AlarmEventDisplay::OnDealWithEventDisappear(AlarmEvent_t event)
{
    Take(event);
}

void AlarmEventDisplay::OnStopRefresh(bool stopped)
{
    m_stopped = stopped;
    if (stopped)
        return;
    // The model takes events and notes together, so the buffers may be cleared only after this
    // call.
    m_model->AddEvents(m_bufferedEvents, m_bufferedHandling);
    m_bufferedEvents.clear();
    m_bufferedHandling.clear();
}

void AlarmEventDisplay::OnConfirmAlarmEvent(int row)
{
    AlarmEventDBManager* db = m_hub ? m_hub->GetDBManager() : nullptr;
    if (!db)
        return;
    const AlarmEventHandleInfo_t* info = m_model->GetRowEvent(row);
    if (!info)
        return;
    // Disconnected during the write so that a SignalConfirmedEvent raised by it does not come back
    // to OnConfirmed for a row the model is already handling.
    DisconnectConfirmed();
    const int result = db->ConfirmAlarmEvent(*info);
    ConnectConfirmed();
    if (result == 0)
        return;
    // Showing the alarm handled while nothing was stored would let it drop out of sight unconfirmed.
    m_model->RestoreUnhandled(row);
    TalClientApp().AddNotification(tr("Tip"), tr("The handling could not be saved to the alarm log."), 1);
}

void AlarmEventDisplay::OnConfirmed(AlarmEventHandleInfo_t info)
{
    if (!m_stopped) {
        m_model->ApplyConfirmedEvent(info);
        return;
    }
    // Creates an empty list when the key has no notes yet, so the append below also works for a
    // first confirmation.
    QList<AlarmEventHandleInfo_t>& held = m_bufferedHandling[info.event.key];
    for (AlarmEventHandleInfo_t& record : held) {
        // Key and alarm time together identify one alarm. If a note for 10:00:00 is held in state
        // 16, a confirmation for 10:00:00 turns it to 2 in place, while one for 10:00:05 is
        // appended as a new record.
        if (record.event.dtAlarmTime == info.event.dtAlarmTime) {
            record.strHandleUser = info.strHandleUser;
            record.dtHandleTime = info.dtHandleTime;
            record.strHandleMessage = info.strHandleMessage;
            record.nHandleState = kStateHandled;
            return;
        }
    }
    info.nHandleState = kStateHandled;
    held.append(info);
}

void AlarmEventDisplay::OnRefreshAlarmBar(int /*handled*/, int unhandled)
{
    AlarmCountNotify::GetInstance()->NotifyAlarmCount(unhandled);
}
