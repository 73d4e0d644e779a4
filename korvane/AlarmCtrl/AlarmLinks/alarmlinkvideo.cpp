#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"

#include <QSet>
#include <QTableWidget>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "Emap/qemapview.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "System/qsystem.h"
#include "View/Common/popuppolicy.h"
#include "View/Common/userright.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"

namespace {

constexpr int kRefreshThrottleMs = 3000;
constexpr int kPlayTickMs = 200;

LXGUI::LXSwitchButton* RowSwitch(QTableWidget* table, int row)
{
    QWidget* cell = table->cellWidget(row, 2);
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}

} // namespace

void AlarmLinkVideo::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
    // The quiet start after construction counts from the new clock's present.
    m_lastRefreshTime = Now();
}

QDateTime AlarmLinkVideo::Now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

int AlarmLinkVideo::OnEventOccur(const AlarmEvent_t& event)
{
    // The hub calls from inside its dispatch; the alarm is taken on the next pass of the event loop.
    m_incoming.Append(event);
    return 0;
}

int AlarmLinkVideo::OnEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

void AlarmLinkVideo::OnDealWithEventOccur(AlarmEvent_t event)
{
    ++m_occurCounts[event.key];
    // No queue: the latest alarm whose scheme links something is the one shown.
    if (CheckSchemeLinkVideo(event, m_popupDeadline)) {
        m_pendingEvent = event;
        m_hasPending = true;
    }
}

void AlarmLinkVideo::TakeAlarms(const std::vector<AlarmEvent_t>& batch)
{
    for (const AlarmEvent_t& event : batch)
        ++m_occurCounts[event.key];
    // Each alarm would replace the one before it: only the latest that links something counts, and the
    // schemes do not change within a batch, so a source and type that links nothing is looked up once.
    QSet<AlarmEventKey_t> linksNothing;
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        if (linksNothing.contains(it->key))
            continue;
        if (CheckSchemeLinkVideo(*it, m_popupDeadline)) {
            m_pendingEvent = *it;
            m_hasPending = true;
            return;
        }
        linksNothing.insert(it->key);
    }
}

bool AlarmLinkVideo::CheckSchemeLinkVideo(const AlarmEvent_t& alarm, QDateTime& deadline)
{
    if (!m_schemes)
        return false;
    LinkVideoInfo_t video;
    if (m_schemes->GetLinkVideoInfo(alarm.key, &video) != 0)
        return false;
    QList<LinkAlarmOut_t> outputs;
    if (m_schemes->GetLinkAlarmOutList(alarm.key, outputs) != 0)
        return false;
    if (video.mapLinkVideo.isEmpty() && outputs.isEmpty())
        return false;
    int longest = 1;
    for (const LinkVideoChannel_t& link : qAsConst(video.mapLinkVideo))
        longest = qMax(longest, link.Time);
    for (const LinkAlarmOut_t& output : qAsConst(outputs))
        longest = qMax(longest, output.Time);
    deadline = Now().addSecs(longest);
    return true;
}

void AlarmLinkVideo::OnAlarmEventInTimer()
{
    if (!m_hub)
        return;
    if (QSystem::GetInstance()->m_ScreenLocked) {
        if (isVisible()) {
            // Videos and outputs keep running behind the lock.
            m_hiddenByLock = true;
            hide();
        }
        return;
    }
    if (m_hiddenByLock) {
        m_hiddenByLock = false;
        m_popup->Present();
    }
    AlarmEventStatusManager* status = m_hub->GetStatusManager();
    if ((status && status->GetPopupStatus()) || !m_hasPending)
        return;
    const QDateTime now = Now();
    if (m_lastRefreshTime.msecsTo(now) < kRefreshThrottleMs)
        return;
    if (m_popupDeadline < now) {
        m_hasPending = false;
        return;
    }
    if (!CheckUserRight(kRightEvent))
        return;
    if (isHidden())
        m_popup->Present();
    m_hasPending = false;
    m_lastRefreshTime = now;
    if (status && status->GetStatus())
        return;
    ShowAlarm();
    emit SignalRefresh(m_pendingEvent.key.strEventSource, m_pendingEvent.key.AlarmType);
    // Over a dialog that is open, beneath a question that waits for an answer.
    m_popup->Present();
}

void AlarmLinkVideo::ShowAlarm()
{
    if (!m_schemes)
        return;
    LinkVideoInfo_t video;
    if (m_schemes->GetLinkVideoInfo(m_pendingEvent.key, &video) != 0 || video.stSplitInfo.count <= 0)
        return;
    SplitInfo_t current;
    if (m_video->GetSplitInfo(&current) != 0 || !TalClientApp().m_pDeviceManager)
        return;
    if (!ShowAlarmInfo())
        return;
    m_shownEvent = m_pendingEvent;

    // A confirmation made elsewhere while the refresh was stopped marks the alarm confirmed.
    QString confirmText;
    bool confirmed = false;
    const auto stored = m_storedConfirms.constFind(m_pendingEvent.key);
    if (stored != m_storedConfirms.constEnd()) {
        for (const AlarmEventHandleInfo_t& info : stored.value()) {
            if (info.event.dtAlarmTime == m_pendingEvent.dtAlarmTime) {
                confirmText = info.strHandleMessage;
                confirmed = true;
                break;
            }
        }
    }
    m_storedConfirms.clear();
    SetConfirmState(confirmText, confirmed);

    const int count = video.stSplitInfo.count;
    const int previous = m_video->GetWndCount();
    for (int wnd = count; wnd < previous; ++wnd) {
        CloseLinkVideo(wnd);
        m_windows.Forget(wnd);
    }
    m_video->SetCustomSplit(video.stSplitInfo);
    for (int wnd = 0; wnd < count; ++wnd) {
        const auto link = video.mapLinkVideo.constFind(wnd);
        if (link == video.mapLinkVideo.constEnd()) {
            CloseLinkVideo(wnd);
            m_windows.Forget(wnd);
        } else if (link->bOpen) {
            OpenLinkVideo(wnd, link.value(), false);
        } else {
            // Listed with its switch off; the operator may open it.
            m_windows.KeepStopped(wnd, link.value());
            CloseLinkVideo(wnd);
        }
    }
    FillLinkVideoTable();
    int selected = -1;
    quint64 handle = 0;
    m_video->GetSelectedWnd(&selected, &handle);
    OnPlayWndFocusChanged(-1, selected);
}

int AlarmLinkVideo::OpenLinkVideo(int wnd, const LinkVideoChannel_t& link, bool force)
{
    QTalClientApp& app = TalClientApp();
    // The same link still playing keeps playing; only its time starts again.
    return m_windows.Open(wnd, link, force, true, app.m_pDeviceManager, app.m_pPtzComponent, m_pendingEvent);
}

void AlarmLinkVideo::CloseLinkVideo(int wnd)
{
    if (!m_windows.Close(wnd))
        return;
    for (int row = 0; row < m_tableLinkVideo->rowCount(); ++row) {
        QTableWidgetItem* item = m_tableLinkVideo->item(row, 0);
        if (!item || item->text().toInt() != wnd + 1)
            continue;
        if (LXGUI::LXSwitchButton* button = RowSwitch(m_tableLinkVideo, row))
            button->setToggle(false);
    }
}

void AlarmLinkVideo::OnPlayVideoTimer()
{
    if (!m_hub)
        return;
    // Counted in ticks: a window plays between its time less one tick and its time.
    m_windows.Tick(kPlayTickMs, [this](int wnd) {
        CloseLinkVideo(wnd);
        emit SignalPlayEnd(wnd);
    });

    // Watch of the linked sources: an offline one is closed, and an automatic one that comes back reopens.
    for (int row = 0; row < m_tableLinkVideo->rowCount(); ++row) {
        QTableWidgetItem* number = m_tableLinkVideo->item(row, 0);
        QTableWidgetItem* nameItem = m_tableLinkVideo->item(row, 1);
        if (!number || !nameItem)
            continue;
        const int wnd = number->text().toInt() - 1;
        const auto link = m_windows.Links().constFind(wnd);
        if (link == m_windows.Links().constEnd())
            continue;
        const LinkVideoChannel_t current = link.value();
        int state = -1;
        const QString name =
            GetAlarmSourceName(current.strLinkDevID, 1, current.StreamType, QStringLiteral(": "), &state);
        const bool changed = name != nameItem->text();
        nameItem->setText(name);
        if (state != 0) {
            CloseLinkVideo(wnd);
        } else if (!nameItem->data(Qt::UserRole + 1).toBool() && changed &&
                   nameItem->data(Qt::UserRole + 2).toBool()) {
            LXGUI::LXSwitchButton* button = RowSwitch(m_tableLinkVideo, row);
            if (button && !button->isToggled() && OpenLinkVideo(wnd, current, true) == 0)
                button->setToggle(true);
        }
        SetLinkSwitchEnabled(current.strLinkDevID, state == 0);
    }
}

void AlarmLinkVideo::OnRequestOpenVideo(int wnd, bool open)
{
    const auto link = m_windows.Links().constFind(wnd);
    if (link == m_windows.Links().constEnd())
        return;
    if (!open || OpenLinkVideo(wnd, link.value(), true) != 0)
        CloseLinkVideo(wnd);
}

void AlarmLinkVideo::OnRequestPlayEnd(int wnd)
{
    for (int row = 0; row < m_tableLinkVideo->rowCount(); ++row) {
        LXGUI::LXSwitchButton* button = RowSwitch(m_tableLinkVideo, row);
        if (button && button->property("WinId").toInt() == wnd) {
            button->setToggle(false);
            return;
        }
    }
}
