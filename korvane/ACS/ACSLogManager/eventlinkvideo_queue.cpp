// What the pop-up shows next: remote requests first to last, other records newest first, the members of a
// combination group under the person buttons; OK, Remote open, the ignore countdown and closing.
#include "ACS/ACSLogManager/eventlinkvideo.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "ACS/ACSLogManager/eventlinkvideoform.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/doorcommand.h"
#include "View/Common/popuppolicy.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"

namespace {
constexpr int kIgnoreSeconds = 15;
constexpr int kMaxPersonButtons = 5;
constexpr int kRemoteVerification = 143;
constexpr int kAnswerCancel = 8192;
} // namespace

void EventLinkVideo::ResetCombiButtons()
{
    for (PixmapButtonEx* button : m_personButtons) {
        button->SetCheckedState(false);
        button->hide();
    }
}

void EventLinkVideo::StartIgnoreCountdown()
{
    m_ignoreTimer.start(1000, Qt::CoarseTimer, this);
    m_ui->m_btnOk->setText(tr("Ignore(%1s)").arg(m_ignoreSeconds));
    m_ui->m_btnOpen->show();
    m_ui->m_btnOpen->setEnabled(true);
}

void EventLinkVideo::StopIgnoreCountdown()
{
    m_ignoreTimer.stop();
    m_ui->m_btnOk->setText(tr("OK"));
    m_ui->m_btnOpen->hide();
}

void EventLinkVideo::OnRefreshEventPersonInfo()
{
    ResetCombiButtons();
    bool close = false;
    {
        QMutexLocker queues(&m_queueMutex);
        const int threshold = m_bHandled ? 1 : 0;
        if (m_remoteQueue.size() > threshold) {
            if (m_bHandled)
                m_remoteQueue.removeFirst();
            m_current = m_remoteQueue.first();
        } else {
            if (m_current.record.bCombiMember && m_bHandled) {
                QMutexLocker groups(&m_groupMutex);
                m_combiGroups.remove(m_current.record.strCombiKey);
                m_pendingCombiKeys.removeAll(m_current.record.strCombiKey);
            }
            bool droppedRemote = false;
            if (m_remoteQueue.size() == 1) {
                m_remoteQueue.clear();
                droppedRemote = true;
                close = m_normalQueue.isEmpty();
            }
            if (!close && !m_normalQueue.isEmpty()) {
                m_current = m_normalQueue.last();
                if (!m_bRemoteBtnsShown && m_bHandled && !droppedRemote) {
                    m_normalQueue.removeLast();
                    if (m_normalQueue.isEmpty())
                        close = true;
                    else
                        m_current = m_normalQueue.last();
                }
            }
        }
    }
    if (close) {
        OnClose();
        return;
    }
    if (m_current.record.strSource.isEmpty() && m_current.record.strCombiKey.isEmpty())
        return;
    m_bRemotePending = m_current.record.bRemote;
    if (!m_bRemotePending)
        StopIgnoreCountdown();
    if (m_current.record.bCombiMember) {
        int size = 1;
        {
            QMutexLocker groups(&m_groupMutex);
            const auto group = m_combiGroups.constFind(m_current.record.strCombiKey);
            if (group != m_combiGroups.constEnd())
                size = qMin(kMaxPersonButtons, group->size());
        }
        emit SignalRefreshCombiPersonInfo(size - 1, m_current.record.strCombiKey);
    } else {
        ShowEventRecord(false, false, m_current.record);
    }
}

void EventLinkVideo::OnRefreshCombiPersonInfo(int index, QString groupKey)
{
    {
        QMutexLocker queues(&m_queueMutex);
        for (int i = 0; i < m_normalQueue.size(); ++i) {
            const EventPersonData_t& queued = m_normalQueue.at(i).record;
            if (queued.bCombiMember && queued.strCombiKey == groupKey) {
                m_normalQueue.append(m_normalQueue.takeAt(i));
                break;
            }
        }
    }
    if (index >= kMaxPersonButtons)
        index = 0;
    ResetCombiButtons();
    bool remoteLast = false;
    {
        QMutexLocker groups(&m_groupMutex);
        const auto group = m_combiGroups.constFind(groupKey);
        if (group != m_combiGroups.constEnd() && !group->isEmpty()) {
            const int shown = qMin(kMaxPersonButtons, group->size());
            for (int i = 0; i < shown; ++i)
                m_personButtons[i]->show();
            if (index < group->size())
                m_current.record = group->at(index);
            remoteLast = group->last().bRemote;
        } else {
            index = -1;
        }
    }
    if (remoteLast) {
        StartIgnoreCountdown();
        m_bRemoteBtnsShown = true;
        m_current.record.bRemote = true;
    }
    if (index >= 0)
        m_personButtons[index]->SetCheckedState(true);
    ShowEventRecord(false, true, m_current.record);
}

void EventLinkVideo::OnCombiButtonClicked()
{
    for (int i = 0; i < kMaxPersonButtons; ++i) {
        if (sender() == m_personButtons[i]) {
            emit SignalRefreshCombiPersonInfo(i, m_current.record.strCombiKey);
            return;
        }
    }
}

void EventLinkVideo::FinishCombiVerify(bool found, bool keep, const QString& doorSource)
{
    if (found) {
        QMutexLocker queues(&m_queueMutex);
        for (int i = 0; i < m_normalQueue.size(); ++i) {
            const EventPersonData_t& queued = m_normalQueue.at(i).record;
            if (queued.bCombiMember && queued.strSource == doorSource) {
                m_current = m_normalQueue.takeAt(i);
                break;
            }
        }
    } else {
        const QString key = doorSource + QStringLiteral("$%1").arg(m_groupCounter);
        bool removed = false;
        {
            QMutexLocker groups(&m_groupMutex);
            removed = m_combiGroups.remove(key) > 0;
        }
        if (removed && m_current.record.strCombiKey == key && !keep) {
            if (m_current.record.bCombiMember) {
                emit SignalOK();
            } else {
                QMutexLocker queues(&m_queueMutex);
                if (!m_normalQueue.isEmpty())
                    m_normalQueue.removeLast();
            }
        }
    }
    ++m_groupCounter;
}

bool EventLinkVideo::IsNewCombiPerson(const QList<EventPersonData_t>& group, const QString& jobNumber)
{
    for (const EventPersonData_t& member : group) {
        if (member.strJobNum == jobNumber)
            return false;
    }
    return true;
}

void EventLinkVideo::ShowEventRecord(bool first, bool fromCombination, const EventPersonData_t& record)
{
    if (!first && !fromCombination && record.iEventType == kRemoteVerification) {
        const qint64 age = record.dtArrival.secsTo(Now());
        if (age < kIgnoreSeconds) {
            m_ignoreSeconds = age < 0 ? kIgnoreSeconds : int(kIgnoreSeconds - age);
        } else {
            m_bRemoteBtnsShown = false;
            OnBtnOK();
        }
    }
    m_ui->wgtEventPersonInfo->SetEventInfo(record);
    SetTitle(record.strDescription);
    // A door question about the record shown before goes now, told.
    DoorCommand::SubjectChanged();
}

void EventLinkVideo::OnBtnOK()
{
    if (m_bRemotePending || m_bRemoteSeen)
        emit SignalRemoteIgnore(m_current.record.strDoorName, m_current.record.strTime);
    m_bRemoteBtnsShown = false;
    m_bRemotePending = false;
    m_bRemoteSeen = false;
    m_ignoreSeconds = kIgnoreSeconds;
    m_bHandled = true;
    ContinueAfterAnswer();
}

void EventLinkVideo::OnBtnOpenDoor()
{
    // The door and the record are the ones shown at the click. The countdown runs on while the question is
    // open: the question goes, told, once the pop-up shows another record or hides, or the request runs out.
    const EventPersonData_t asked = m_current.record;
    DoorCommand::Services services;
    services.accessControl = m_services.accessControl;
    DoorCommand command(DoorCommand::Open, {{{asked.iDeviceID, asked.iDoorNo}},
                                            QStringLiteral("access record %1").arg(asked.serial)}, services);
    command.Ask(this, tr("Prompt"), tr("Are you sure to open the door?"));
    command.CheckAfterAnswer([this, asked](QString* why) { return StillWaiting(asked, why); });
    QPointer<EventLinkVideo> self(this);
    command.Run([self](DoorCommand::Outcome outcome) {
        if (self == nullptr || outcome != DoorCommand::Sent)
            return;
        self->m_bRemoteBtnsShown = false;
        self->m_bRemotePending = false;
        self->m_ignoreSeconds = kIgnoreSeconds;
        self->m_bHandled = true;
        self->ContinueAfterAnswer();
    });
}

bool EventLinkVideo::StillWaiting(const EventPersonData_t& asked, QString* why) const
{
    // A remote-verification request waits for its countdown; the door of one whose time ran out stays shut.
    if (asked.bRemote && asked.iEventType == kRemoteVerification &&
        (m_ranOut.contains(asked.serial) || asked.dtArrival.secsTo(Now()) >= kIgnoreSeconds)) {
        *why = tr("The request for %1 timed out while the question was open: the door was not opened.")
                   .arg(asked.strDoorName);
        return false;
    }
    if (!isVisible()) {
        *why = tr("The pop-up has closed: the door was not opened.");
        return false;
    }
    if (m_current.record.serial != asked.serial) {
        *why = tr("The pop-up shows another record now: the door was not opened.");
        return false;
    }
    return true;
}

void EventLinkVideo::ContinueAfterAnswer()
{
    const int threshold = m_current.record.bRemote ? 0 : 1;
    int remoteWaiting = 0;
    int normalWaiting = 0;
    {
        QMutexLocker queues(&m_queueMutex);
        remoteWaiting = m_remoteQueue.size();
        normalWaiting = m_normalQueue.size();
    }
    if (remoteWaiting > threshold) {
        StartIgnoreCountdown();
        m_bRemoteBtnsShown = true;
        emit SignalRefreshEventPersonInfo();
        QTimer::singleShot(100, this, &EventLinkVideo::OnBnClickedOpenLinkVideo);
        return;
    }
    StopIgnoreCountdown();
    if (normalWaiting > 1) {
        emit SignalRefreshEventPersonInfo();
        QTimer::singleShot(100, this, &EventLinkVideo::OnBnClickedOpenLinkVideo);
    } else {
        OnClose();
    }
}

void EventLinkVideo::DeleteConfirmBox()
{
    // A question still open goes with the pop-up, unanswered; the box may run its own loop further up the
    // stack and is deleted once that loop is left.
    for (LXGUI::LXMessageBox* box : findChildren<LXGUI::LXMessageBox*>()) {
        if (box->IsClickOnly() && box->isVisible())
            box->Press(kAnswerCancel);
    }
}

void EventLinkVideo::OnRemoteNoScheme(bool bPreRemoteOpen)
{
    m_ui->wgtRealPlayCtrl->CloseAllVideo();
    emit SignalShowRemoteBtn(bPreRemoteOpen);
    if (isHidden())
        m_popup->Show();
}

void EventLinkVideo::OnShowRemoteBtn(bool bPreRemoteOpen)
{
    m_ui->m_btnOk->show();
    m_ui->m_btnOpenVideo->show();
    m_ui->wgtRealPlayCtrl->show();
    if (!bPreRemoteOpen)
        StartIgnoreCountdown();
}

void EventLinkVideo::OnClose()
{
    if (m_bRemotePending)
        emit SignalRemoteIgnore(m_current.record.strDoorName, m_current.record.strTime);
    close();
    // A door question still open goes with the pop-up, told.
    DoorCommand::SubjectChanged();
    {
        QMutexLocker queues(&m_queueMutex);
        m_remoteQueue.clear();
        m_normalQueue.clear();
    }
    m_current.hasLayout = false;
    m_current.layout = LinkVideoInfo_t();
    {
        QMutexLocker groups(&m_groupMutex);
        m_pendingCombiKeys.clear();
        m_combiGroups.clear();
    }
    m_groupCounter = 0;
    m_bRemoteBtnsShown = false;
    m_bRemotePending = false;
    StopIgnoreCountdown();
    m_ignoreSeconds = kIgnoreSeconds;
    m_bClosed = true;
}

void EventLinkVideo::OnCloseBtmClicked()
{
    DeleteConfirmBox();
    m_bClosed = false;
    QPointer<EventLinkVideo> self(this);
    while (self && !m_bClosed) {
        OnBtnOK();
        WaitWithEvents(100);
    }
    if (!self)
        return;
    QWriteLocker locker(&m_eventQueueLock);
    m_eventQueue.clear();
}

void EventLinkVideo::WaitWithEvents(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMax<qint64>(1, deadline.remainingTime())));
}
