/*
 * Handles module events, showing and hiding, and keyboard input for the live view page.
 * customEvent unpacks each event and passes it to a small method, most of which act on m_playCtrl.
 * A key press goes first into m_keyConsole; ExecuteKeyCommand then combines the key, the number
 * typed so far and the selected window into an action, and PTZ outcomes pass through
 * CarryOutKeyPtz to the selection or the right bar. Window numbers that are typed or carried by a
 * command start at 1, while m_playCtrl counts windows from 0.
 */
#include "RealPlayCtrl/qrealmonitordlg.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>

#include "DeviceManager/devchlnumdefinedmanager.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/wndsplitconfig.h"
#include "qtalclientapp.h"

// --- Module events ---

void QRealMonitorDlg::customEvent(QEvent* event)
{
    if (event->type() != QTalUIEvent::EventType) {
        QFrame::customEvent(event);
        return;
    }
    const auto& uiEvent = *static_cast<QTalUIEvent*>(event);
    switch (uiEvent.m_code) {
    case UIEVENT_CLOSE_WARNING:
        AnswerCloseWarning(UIEventValue<UIEVENT_CLOSE_WARNING>(uiEvent));
        break;
    case UIEVENT_WINDOW_ACTIVE:
        FollowSelectedWndSound(true);
        break;
    case UIEVENT_WINDOW_INACTIVE:
        FollowSelectedWndSound(false);
        break;
    case UIEVENT_RECOVER_RECORD:
        AnswerRecoverRequest(UIEventValue<UIEVENT_RECOVER_RECORD>(uiEvent),
                             UIEventPointer<UIEVENT_RECOVER_RECORD>(uiEvent));
        break;
    case UIEVENT_WINDOW_COMMAND:
        // The pointer half of the event serves only as a flag here: nonzero means the value is a
        // window command, zero means it is a window count for the split.
        if (UIEventPointer<UIEVENT_WINDOW_COMMAND>(uiEvent))
            DealWndCommand(UIEventValue<UIEVENT_WINDOW_COMMAND>(uiEvent));
        else
            ApplySplitOfWindowCount(static_cast<int>(UIEventValue<UIEVENT_WINDOW_COMMAND>(uiEvent)));
        break;
    case UIEVENT_PTZ_COMMAND: {
        const qint64 packed = UIEventPointer<UIEVENT_PTZ_COMMAND>(uiEvent);
        // The low byte is the parameter and the next byte the argument before it, so 0x0305 gives
        // 5 and 3. A packed value of -1 needs its own test, because masking it would give 255
        // instead of -1.
        const int parameter = packed == -1 ? -1 : int(packed & 0xff);
        SendPtzCommand(UIEventValue<UIEVENT_PTZ_COMMAND>(uiEvent), int((packed >> 8) & 0xff), parameter);
        break;
    }
    default:
        break;
    }
}

// Writes the text at the first recording window and leaves *warning untouched when none records,
// so the string itself tells the sender which case applies.
void QRealMonitorDlg::AnswerCloseWarning(QString* warning)
{
    if (warning == nullptr || m_playCtrl == nullptr || m_realStream == nullptr || m_recordAccess == nullptr)
        return;
    for (int wnd = 0; wnd < MaxWindows; ++wnd) {
        WndPlayInfo_t record;
        if (m_playCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.bRecording == 1) {
            *warning = tr("Some video is videotaping. Shutting down the realmonitor module will stop the videotaping "
                          "task.");
            return;
        }
    }
}

// Leaves *record unchanged unless the configured start page or the resume setting asks for
// recovery. The object is filled before it is stored, and nothing here keeps a pointer to it, so
// it belongs to whoever raised the event.
void QRealMonitorDlg::AnswerRecoverRequest(int tabPos, QRecoverSubWndBase** record)
{
    const SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    if (record == nullptr || !(config.InitialPage == 1 || config.InitialPage == 4 || config.IsResumePre))
        return;
    auto* real = new QRecoverSubWndReal(tabPos, REALPLAY_MODULE, QByteArrayLiteral("QRecoverSubWndReal"), !isHidden());
    FillRecoverInfo(*real);
    *record = real;
}

// Gives an index counted from 0, or -1 when the control reports failure; callers check the result
// before using it.
int QRealMonitorDlg::SelectedWnd() const
{
    int wnd = -1;
    quint64 handle = 0;
    if (m_playCtrl->GetSelectedWnd(&wnd, &handle) != 0)
        return -1;
    return wnd;
}

void QRealMonitorDlg::DealWndCommand(qint64 command)
{
    // Positive commands are window numbers: 3 selects index 2, and a number above MaxWindows is
    // ignored. Zero and the negative values are moves and toggles.
    if (command > 0) {
        if (command <= MaxWindows)
            m_playCtrl->SetSelectedWnd(int(command - 1));
        return;
    }
    switch (command) {
    case 0:
    case -1:
        if (m_playCtrl->GetWndCount() >= 2)
            m_playCtrl->SelectNextWnd(command == 0);
        break;
    case -2:
    case -3:
        m_playCtrl->SelectWndVertical(command == -2);
        break;
    case -4: {
        const int wnd = SelectedWnd();
        if (wnd >= 0)
            m_playCtrl->ToggleWndMaximize(wnd);
        break;
    }
    default:
        break;
    }
}

void QRealMonitorDlg::ApplySplitOfWindowCount(int count)
{
    // The arrays pair up by position and the loop is bounded by kCounts alone, so an entry added
    // to one needs its partner in the other. A count of 9 gives index 4; a count that is not
    // listed, such as 4 or 10, keeps index 1.
    static const int kCounts[] = {1, 6, 8, 9, 13, 16, 20, 25, 36, 49, 64};
    static const int kIndexes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (store == nullptr)
        return;
    int index = 1;
    for (int i = 0; i < int(sizeof(kCounts) / sizeof(kCounts[0])); ++i) {
        if (kCounts[i] == count)
            index = kIndexes[i];
    }
    m_playCtrl->SetCustomSplit(store->normalSplits[index]);
}

// --- Shown, hidden ---

void QRealMonitorDlg::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (ToolBarIsSliceBarShown())
        m_playCtrl->ShowSliceBar(true);
    FollowSelectedWndSound(true);
    SetEmapWindowsVisible(true);
}

void QRealMonitorDlg::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // The slice bar goes even when the page hides for full screen; sound and map windows keep
    // their state in that case because of the return below.
    m_playCtrl->ShowSliceBar(false);
    // Going full screen hides the page but the operator still watches its windows.
    if (m_fullScreen)
        return;
    s_soundFollow = false;
    FollowSelectedWndSound(false);
    SetEmapWindowsVisible(false);
}

// --- Keyboard console ---

// Nothing typed is logged: the keys that reach the page may be a path, a name or a password typed where the
// operator thought a field had the focus.
bool QRealMonitorDlg::OnKeyPress(QKeyEvent* event)
{
    // The console takes the key in first, since ExecuteKeyCommand asks the same console for the
    // PTZ outcome and the typed number.
    m_keyConsole.Press(event->key());
    ExecuteKeyCommand(event);
    return true;
}

bool QRealMonitorDlg::OnKeyRelease(QKeyEvent* event)
{
    LiveKeyConsole::Outcome stop;
    // The outcome is carried out only when Release reports true; otherwise the caller learns that
    // the key was not handled here.
    if (!m_keyConsole.Release(event->key(), event->modifiers(), event->isAutoRepeat(), &stop))
        return false;
    CarryOutKeyPtz(stop);
    return true;
}

// The two parts are independent: a negative moveSelection means no move, and a PTZ function is
// dropped while there is no right bar.
void QRealMonitorDlg::CarryOutKeyPtz(const LiveKeyConsole::Outcome& outcome)
{
    if (outcome.moveSelection >= 0)
        m_playCtrl->MoveSelection(outcome.moveSelection);
    if (outcome.send && m_rightBar != nullptr)
        m_rightBar->ShowPtzFunction(outcome.command, outcome.parameter);
}

void QRealMonitorDlg::ExecuteKeyCommand(QKeyEvent* event)
{
    const int key = event->key();
    // This may move the selection, so it runs before SelectedWnd is read; the commands below then
    // act on the window selected after the move.
    CarryOutKeyPtz(m_keyConsole.KeyToPtzCommand(key, event->modifiers(), false));
    const int number = m_keyConsole.ReadKeyNumber();
    const int selected = SelectedWnd();
    const bool selectedValid = selected >= 0 && selected < MaxWindows;
    bool clear = true;
    switch (key) {
    case Qt::Key_Space:
        // With 5 typed, Space selects index 4 and toggles its maximized state. If the selection
        // fails, the toggle is skipped.
        if (number > 0 && number <= MaxWindows && m_playCtrl->SetSelectedWnd(number - 1) == 0)
            m_playCtrl->ToggleWndMaximize(number - 1);
        break;
    case Qt::Key_Comma:
        m_keyConsole.SetLensMode(false);
        break;
    case Qt::Key_Period:
        m_keyConsole.SetLensMode(true);
        break;
    case Qt::Key_H:
    case Qt::Key_Right:
        if (number > 0 && number <= MaxWindows)
            m_playCtrl->SetSelectedWnd(number - 1);
        break;
    case Qt::Key_J:
    case Qt::Key_K:
        if (selectedValid)
            m_playCtrl->SwitchStreamType(selected, key == Qt::Key_J ? 1 : 2, true);
        break;
    case Qt::Key_N:
        if (QContainManager* frame = QContainManager::Existing())
            frame->OpenModuleByIndex(TVWALL_MODULE, 0, false);
        break;
    case Qt::Key_Left:
        SetSplitByWindowCount(number);
        break;
    case Qt::Key_Up:
        if (number >= 0) {
            if (QContainManager* frame = QContainManager::Existing())
                frame->OpenModuleByIndex(REALPLAY_MODULE, unsigned(number), true);
        }
        break;
    // Zero closes the selected window; another number is looked up as a channel number and opened
    // in that window. An unknown number opens nothing, yet the buffer is still cleared.
    case Qt::Key_Down:
        if (!selectedValid)
            break;
        if (number == 0) {
            // The window closes as on every other close: its local recording ends first.
            WndPlayInfo_t record;
            if (m_playCtrl->GetWndPlayInfo(selected, &record) == 0 && record.bRecording != 0)
                StopLocalRecord(selected);
            m_playCtrl->CloseVideo(selected, false);
        } else if (DevChlNumDefinedManager* numbers = TalClientApp().m_pDevChlNumManager) {
            const QString channelId = numbers->GetChannelIdByChlNum(QString::number(number));
            if (!channelId.isEmpty() && m_rightBar != nullptr) {
                const std::string id = channelId.toStdString();
                m_rightBar->AddOpenVideoInfo(selected, id, m_rightBar->GetPropertyStreamType());
                m_rightBar->OpenVideoInWnd(id.c_str(), m_rightBar->GetPropertyStreamType(), selected, false, -1, -1);
            }
        }
        break;
    // These keys do nothing else here, but they end the entry: clear stays true and the typed
    // number is dropped.
    case Qt::Key_M:
    case Qt::Key_O:
    case Qt::Key_Backslash:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        // Digits and keys without a command of their own stay in the buffer for the next command.
        clear = false;
        break;
    }
    // The number was read before the switch, so it can be dropped now, and the next command starts
    // without it.
    if (clear)
        m_keyConsole.ClearBuffer();

    if (m_keyConsole.IsLensMode() &&
        (key == Qt::Key_Insert || key == Qt::Key_Delete || key == Qt::Key_Home || key == Qt::Key_End))
        CarryOutKeyPtz(m_keyConsole.KeyToPtzCommand(key, event->modifiers(), false));
}
