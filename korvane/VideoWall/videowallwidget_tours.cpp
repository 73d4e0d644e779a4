// The video-wall page's window source table and window tours: the selected window's list shown in the
// table, every change of it sent to the wall at once with the busy dialog up until the wall answers, the
// local preview of a row, and starting and stopping the tours of the selected windows.

#include "VideoWall/videowallwidget.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/tableheaderbtn.h"
#include "VideoWall/timeandstreambtn.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/waitingwidget.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"

namespace {

// Time-out that WaitForBindAnswer gives the busy dialog, so an edit the wall leaves unanswered
// holds the operator no longer than this.
constexpr int kBindWaitSeconds = 15;

// May be null, so callers test the pointer before sending. It is fetched anew for each operation
// and not kept in a member.
MeridLogic::IVideoWallManager* TourModule()
{
    return TalClientApp().m_pVideoWallManager;
}

// The text is looked up at run time in the "VideoWallWidget" context. Callers therefore mark their
// literals with QT_TRANSLATE_NOOP under that same context, because the translation tools cannot
// find a text that reaches translate() through a variable.
void TourNotify(const char* text)
{
    TalClientApp().AddNotification(QString(), QCoreApplication::translate("VideoWallWidget", text), 1);
}

// Unpolishing and polishing again makes the style evaluate its rules anew for the widget's present
// state; update() then schedules the repaint.
void RepolishButton(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// Address and channel alone identify a source. Stream type and stay time stay out on purpose: a
// row edited from stream 0 to stream 1 must still find its entry in the list held here.
bool SameSource(const MeridLogic::VideoWallSource_t& a, const MeridLogic::VideoWallSource_t& b)
{
    return a.iChannel == b.iChannel && a.strIP == b.strIP;
}

// Gives the first match, or list.end() when there is none, so callers compare with end() before
// they dereference, erase or swap.
std::vector<MeridLogic::VideoWallSource_t>::iterator FindSource(std::vector<MeridLogic::VideoWallSource_t>& list,
                                                                 const MeridLogic::VideoWallSource_t& source)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const MeridLogic::VideoWallSource_t& entry) { return SameSource(entry, source); });
}

} // namespace

// Turns the stream number stored in a wall source into the one the live preview is opened with: 0
// gives 1, 1 gives 2, 2 gives 3. Other values, such as the 5 that OnUpdateAllStreamType accepts,
// fall back to 1.
int VideoWallWidget::ToLiveStreamType(int iStreamType)
{
    switch (iStreamType) {
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 1;
    }
}

// Needs the form and m_pVideoWallManager to exist already, since both are connected here. It
// should run once: a second run would make another model and double the connections, so one click
// would be handled twice.
void VideoWallWidget::InitSourceTable()
{
    VideoWallWidgetForm* ui = m_ui.get();
    VideoWallOperateWidget* canvas = ui->pTVWallOperateWnd;
    m_pSourceModel = new QTableChniModel(this);
    ui->m_pCameraSourceView->setModel(m_pSourceModel);

    connect(canvas, &Facetta::LXTVWallOperateWnd::SignalWindowSelectedChanged, this,
            &VideoWallWidget::OnWindowSelectedChanged);
    connect(canvas, &VideoWallOperateWidget::SignalChangeCurwndStream, this,
            &VideoWallWidget::OnCurWndStreamChanged);
    connect(canvas, &VideoWallOperateWidget::SignalBindSourceInfo, this, &VideoWallWidget::ShowBindDevSourceInfo);
    connect(canvas, &VideoWallOperateWidget::SignalTourSourceInfo, this, &VideoWallWidget::ShowTourSourceInfo);
    connect(canvas, &VideoWallOperateWidget::SignalSendDataToTableView, this,
            &VideoWallWidget::OnSendSendDataToTableView);
    connect(canvas, &VideoWallOperateWidget::SignalWndSourceTableView, this, &VideoWallWidget::OnWndSourceTableView);

    QChnlView1* view = ui->m_pCameraSourceView;
    connect(view, &QChnlView1::SignalDelBtnClicked, this, &VideoWallWidget::OnDeleteChnlClicked);
    connect(view, &QChnlView1::SignalUpBtnClicked, this, &VideoWallWidget::OnMoveUpChnl);
    connect(view, &QChnlView1::SignalDownBtnClicked, this, &VideoWallWidget::OnMoveDownChnl);
    connect(view, &QChnlView1::SignalPlayBtnClicked, this, &VideoWallWidget::OnPlayChnl);
    // The two whole-column edits take this connection off and put it back, so the signal and slot
    // named there must stay the same as here.
    connect(m_pSourceModel, &QAbstractItemModel::dataChanged, this, &VideoWallWidget::OnTableItemChanged);

    // Both header buttons reach their handlers through clicked, and the handlers use sender() to
    // learn which button to open the popup on.
    m_pStayTimeHeaderBtn = new TableHeaderBtn(view, 4);
    m_pStayTimeHeaderBtn->setObjectName(QStringLiteral("btnAllSpanTime"));
    m_pStreamHeaderBtn = new TableHeaderBtn(view, 5);
    m_pStreamHeaderBtn->setObjectName(QStringLiteral("btnAllStreamType"));
    connect(m_pStreamHeaderBtn, &QPushButton::clicked, this, &VideoWallWidget::OnUpdateAllStreamTypeBtn);
    connect(m_pStayTimeHeaderBtn, &QPushButton::clicked, this, &VideoWallWidget::OnUpdateAllSpanTimeBtn);

    connect(ui->pCycleWindowBtn, &QToolButton::clicked, this, &VideoWallWidget::OnWindowCycleClicked);
    connect(this, &VideoWallWidget::SignalUpdateWindowCycleBtn, this, &VideoWallWidget::OnUpdateWindowCycleBtn);
    connect(m_pVideoWallManager, &VideoWallManager::SignalUpdateWindowCycleStatus, this,
            &VideoWallWidget::OnDealWithUpdateWindowCycleStaus);
}

// Finds the window that the table and its edits refer to: the first one when several are selected.
// The outputs may already be partly written when it returns false, so callers use them only after
// true.
bool VideoWallWidget::GetFirstSelectedWindow(QString& strCompositeID, int& iScreen, int& iWindowID) const
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const QList<int> windows = canvas->GetSelectedWindowIndexs();
    if (windows.isEmpty())
        return false;
    strCompositeID = canvas->GetSelectedCompositeID();
    iScreen = canvas->FindScreenIndex(strCompositeID);
    // Canvas calls take a window's position on its screen, while the wall is addressed by the id
    // stored as that window's user data. The two numbers must not be mixed.
    iWindowID = canvas->GetWindowUserData(iScreen, windows.first()).toInt();
    return iScreen >= 0;
}

// Sends the list to the first selected window and then waits. Callers set their own wait flag
// beforehand, because the answer is matched against the flags while the dialog is up.
void VideoWallWidget::SendWindowSources(const std::vector<MeridLogic::VideoWallSource_t>& vecSources, bool bAsList)
{
    QString screen;
    int index = -1;
    int window = 0;
    MeridLogic::IVideoWallManager* module = TourModule();
    // Nothing to send, nothing to wait for: the busy dialog would only sit out its time-out.
    if (vecSources.empty() || module == nullptr || !GetFirstSelectedWindow(screen, index, window)) {
        ClearWaitFlags();
        return;
    }
    // A lone source goes out as a plain source unless the caller asks for a list. Editing the
    // stream of a one-row table uses the first call; with two rows, or with bAsList set as the
    // move handlers do, the second is used.
    if (vecSources.size() == 1 && !bAsList)
        module->SetWindowSource(m_nWallDevId, screen.toStdString(), window, &vecSources.front());
    else
        module->SetWindowSourceList(m_nWallDevId, screen.toStdString(), window, vecSources);
    WaitForBindAnswer();
}

// StartWaiting returns when the wait is over, so code after a call to this method runs with the
// flags already cleared. Anything the answer handlers depend on has to be set before the call.
void VideoWallWidget::WaitForBindAnswer()
{
    m_pWaitingWidget->SetTimeout(kBindWaitSeconds);
    m_pWaitingWidget->StartWaiting();
    // However the wait ended (answer or time-out), this operation waits no longer: a later answer of
    // another operation must not end a later wait at once.
    ClearWaitFlags();
}

// Decides whether an incoming report may close the busy dialog. A tour report ends only waits
// begun from the table; a plain bind report also ends those for the window's stream and for the
// two key flags.
bool VideoWallWidget::IsWaitingForBind(bool bTourReport) const
{
    const bool table = m_bWaitDeleteSource || m_bWaitMoveSource || m_bWaitAllStreamType || m_bWaitAllStayTime
                       || m_bWaitTableEdit;
    if (bTourReport)
        return table;
    return table || m_bWaitWndStream || m_bWaitKeyMainStream || m_bWaitKeyAssistStream;
}

// A wait flag added later must be reset here as well, or it would outlive its wait and let an
// unrelated report close the next dialog.
void VideoWallWidget::ClearWaitFlags()
{
    m_bWaitDeleteSource = false;
    m_bWaitMoveSource = false;
    m_bWaitPlaySource = false;
    m_bWaitAllStreamType = false;
    m_bWaitAllStayTime = false;
    m_bWaitWndStream = false;
    m_bWaitTableEdit = false;
    m_bWaitKeyMainStream = false;
    m_bWaitKeyAssistStream = false;
}

// Shows a state that is already known, so setChecked must not be heard as a new toggle. The
// earlier blocking state is put back instead of plain false, which keeps a block that a caller may
// have set.
void VideoWallWidget::SetCycleButtonState(bool bTouring)
{
    QToolButton* button = m_ui->pCycleWindowBtn;
    const bool blocked = button->blockSignals(true);
    button->setChecked(bTouring);
    button->blockSignals(blocked);
    RepolishButton(button);
    button->setToolTip(bTouring ? tr("Stop Cycle Video Source") : tr("Start Cycle Video Source"));
}

// Runs on every change of the selection. Without a selected window, the held source list and the
// table are emptied together, so neither keeps sources of a window that is no longer selected.
void VideoWallWidget::OnWindowSelectedChanged()
{
    VideoWallWidgetForm* ui = m_ui.get();
    VideoWallOperateWidget* canvas = ui->pTVWallOperateWnd;
    const bool selected = !canvas->GetSelectedWindowIndexs().isEmpty();
    if (!selected) {
        m_vecWndSources.clear();
        m_pSourceModel->removeRows(0, m_pSourceModel->rowCount());
        ui->wgtPTZ->SetWidgetEnabled(false, false);
    }
    SetLayoutButtonsEnabled(true);
    for (QToolButton* button : {ui->pLayoutClearBtn, ui->pScreenSwitchBtn, ui->pReloadTVWallBtn,
                                ui->pMultiSelectBtn, ui->btnShowNum, ui->btnSupportMove})
        button->setEnabled(true);
    // Deleting and touring act on the selected windows, so these two buttons follow the selection,
    // while the ones above stay usable without it.
    ui->pDeleteWindowBtn->setEnabled(selected);
    ui->pCycleWindowBtn->setEnabled(selected);
    if (!selected)
        return;
    int64_t device = 0;
    int layout = 0;
    ui->wgtVideoConfig->GetSelectedWall(device, layout);
    QString screen;
    int index = -1;
    int window = 0;
    if (!GetFirstSelectedWindow(screen, index, window))
        return;
    // The tour status is asked for the wall selected in the strip, so the button shows the state
    // of the newly selected window and not that of the one before.
    SetCycleButtonState(m_pVideoWallManager->GetWindowCycleStatus(device, screen, window));
    m_strLayoutScreenId = screen;
}

// Fills the table with a list the canvas hands over. This ends the protection of a pending table
// edit, so the rows are replaced even if the operator had just changed one.
void VideoWallWidget::OnSendSendDataToTableView(int64_t iDevID, int iWindowID, QString strCompositeID,
                                                std::vector<MeridLogic::VideoWallSource_t> vecVideoSource)
{
    const int index = TakeWindowSources(iDevID, iWindowID, strCompositeID, vecVideoSource);
    if (index < 0)
        return;
    m_bWaitTableEdit = false;
    // Window positions count from 0 and the model is given a number counting from 1: position 0 is
    // passed as 1.
    m_pSourceModel->SetSources(m_vecWndSources, index + 1);
}

// Checks that a reported list belongs to the window being edited and then replaces m_vecWndSources
// with it. Returns the window's position on the canvas, or -1 with the held list untouched.
int VideoWallWidget::TakeWindowSources(int64_t iDevID, int iWindowID, const QString& strCompositeID,
                                       const std::vector<MeridLogic::VideoWallSource_t>& vecVideoSource)
{
    // The table and the copy every edit sends belong to the first selected window of the shown wall: a
    // list of another window, another wall or a window gone would be sent to the selected one by the next edit.
    QString screen;
    int screenIndex = -1;
    int window = 0;
    if (iDevID != m_nWallDevId || !GetFirstSelectedWindow(screen, screenIndex, window) || window != iWindowID
        || screen != strCompositeID)
        return -1;
    const int index = m_ui->pTVWallOperateWnd->FindWindowIndex(screenIndex, iWindowID);
    if (index < 0)
        return -1;
    m_vecWndSources.clear();
    // Entries without an address are left out, so a report holding nothing else gives an empty
    // list and an empty table.
    for (const auto& source : vecVideoSource)
        if (!source.strIP.empty())
            m_vecWndSources.push_back(source);
    return index;
}

// Handles the list that follows a bind or an edit. The held list is renewed whenever the report
// fits the selected window; only redrawing the table depends on m_bWaitTableEdit.
void VideoWallWidget::OnWndSourceTableView(int64_t iDevID, int iWindowID, QString strCompositeID,
                                           std::vector<MeridLogic::VideoWallSource_t> vecVideoSource)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // The bind the drop started has been answered, whichever window it bound.
    const bool bindAnswered = canvas->bBindStarted && iDevID == m_nWallDevId;
    if (bindAnswered)
        canvas->bBindStarted = false;
    const int index = TakeWindowSources(iDevID, iWindowID, strCompositeID, vecVideoSource);
    if (index < 0)
        return;
    // A source bound from a tree replaces what the table showed, the operator's edit included.
    if (bindAnswered)
        m_bWaitTableEdit = false;
    // While the operator's edit waits for its answer the table keeps showing the edit.
    if (!m_bWaitTableEdit)
        m_pSourceModel->SetSources(m_vecWndSources, index + 1);
}

void VideoWallWidget::ShowBindDevSourceInfo(int iResult, int iWindowID, QString strCompositeID,
                                            MeridLogic::VideoWallSource_t stSource)
{
    ShowBoundSource(false, iResult, iWindowID, strCompositeID, stSource,
                    QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to bind source!"));
}

// Passes true so that a tour report closes the dialog only for waits begun from the table.
void VideoWallWidget::ShowTourSourceInfo(int iResult, int64_t, int iWindowID, QString strCompositeID,
                                         MeridLogic::VideoWallSource_t stSource)
{
    ShowBoundSource(true, iResult, iWindowID, strCompositeID, stSource,
                    QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to bind  tour source!"));
}

// Common end of both kinds of bind report. The dialog is closed before the result is looked at, so
// a failure releases the operator as well.
void VideoWallWidget::ShowBoundSource(bool bTourReport, int iResult, int iWindowID, const QString& strCompositeID,
                                      const MeridLogic::VideoWallSource_t& stSource, const char* failureText)
{
    if (IsWaitingForBind(bTourReport)) {
        m_pWaitingWidget->StopWaiting(true);
        // The table-edit flag still keeps the table until the list that follows this answer.
        const bool tableEdit = m_bWaitTableEdit;
        ClearWaitFlags();
        m_bWaitTableEdit = tableEdit;
    }
    if (iResult == 1) {
        TourNotify(failureText);
        return;
    }
    // The caption is set on whichever window the report names, selected or not. A screen or window
    // that is no longer on the canvas is passed over.
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->FindScreenIndex(strCompositeID);
    if (screen < 0)
        return;
    const int index = canvas->FindWindowIndex(screen, iWindowID);
    if (index >= 0)
        canvas->SetWindowContentText(screen, index, VideoWallOperateWidget::GetSourceText(stSource));
}

// Removes the row from the held list and from the table, then sends what is left.
void VideoWallWidget::OnDeleteChnlClicked(int iRow)
{
    if (iRow < 0 || iRow >= m_pSourceModel->rowCount())
        return;
    // Read before removeRow, since afterwards iRow would name the next row or none at all.
    const MeridLogic::VideoWallSource_t removed = m_pSourceModel->GetSource(iRow);
    const auto found = FindSource(m_vecWndSources, removed);
    if (found != m_vecWndSources.end())
        m_vecWndSources.erase(found);
    QString screen;
    int index = -1;
    int window = 0;
    MeridLogic::IVideoWallManager* module = TourModule();
    if (module == nullptr || !GetFirstSelectedWindow(screen, index, window))
        return;
    m_bWaitDeleteSource = true;
    m_pSourceModel->removeRow(iRow);
    // A tour list stays a list even when one source is left; the last one deleted empties the window.
    if (!m_vecWndSources.empty()) {
        module->SetWindowSourceList(m_nWallDevId, screen.toStdString(), window, m_vecWndSources);
    } else {
        // An invalid source with its numbers zeroed stands for an empty window. With two rows, the
        // first deletion sends a list of one and the second sends this record.
        MeridLogic::VideoWallSource_t empty;
        empty.bValid = false;
        empty.iPort = 0;
        empty.iReserved = 0;
        empty.iChannel = 0;
        empty.iStreamType = 0;
        empty.iStayTime = 0;
        module->SetWindowSource(m_nWallDevId, screen.toStdString(), window, &empty);
    }
    WaitForBindAnswer();
}

// Swaps the entry in the held list and the row in the table alike, so both keep one order. With
// rows A, B, C and iRow 2, both become A, C, B. Row 0 has nothing above it and is refused.
void VideoWallWidget::OnMoveUpChnl(int iRow)
{
    if (iRow <= 0 || iRow >= m_pSourceModel->rowCount())
        return;
    const auto found = FindSource(m_vecWndSources, m_pSourceModel->GetSource(iRow));
    if (found != m_vecWndSources.end() && found != m_vecWndSources.begin())
        std::iter_swap(found, found - 1);
    // Has to follow the lookup above: once the row has moved, iRow names its former neighbour.
    m_pSourceModel->MoveRowUp(iRow);
    m_bWaitMoveSource = true;
    SendWindowSources(m_vecWndSources, true);
}

// Moving a row down is done as moving the row below it up. With A, B, C and iRow 0, row 1 moves up
// and the order becomes B, A, C. The last row is refused, since iRow + 1 would lie past the end.
void VideoWallWidget::OnMoveDownChnl(int iRow)
{
    if (iRow < 0 || iRow + 1 >= m_pSourceModel->rowCount())
        return;
    const auto found = FindSource(m_vecWndSources, m_pSourceModel->GetSource(iRow));
    if (found != m_vecWndSources.end() && found + 1 != m_vecWndSources.end())
        std::iter_swap(found, found + 1);
    m_pSourceModel->MoveRowUp(iRow + 1);
    m_bWaitMoveSource = true;
    SendWindowSources(m_vecWndSources, true);
}

// Sends an edit made in a single cell. Only the first row of the changed range is read, which is
// why the whole-column edits disconnect this slot and send their own list.
void VideoWallWidget::OnTableItemChanged(const QModelIndex& topLeft, const QModelIndex&)
{
    if (!topLeft.isValid() || topLeft.row() >= m_pSourceModel->rowCount())
        return;
    const MeridLogic::VideoWallSource_t edited = m_pSourceModel->GetSource(topLeft.row());
    const auto found = FindSource(m_vecWndSources, edited);
    if (found != m_vecWndSources.end()) {
        // Just the two editable values are copied; the rest of the held entry stays as the wall
        // reported it.
        found->iStreamType = edited.iStreamType;
        found->iStayTime = edited.iStayTime;
    }
    // While this is set, OnWndSourceTableView renews the held list but leaves the rows alone, so
    // the operator's edit is not overwritten on screen.
    m_bWaitTableEdit = true;
    SendWindowSources(m_vecWndSources);
}

void VideoWallWidget::OnUpdateAllStreamTypeBtn()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // here without a popup.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return;
    auto* popup = new TimeAndStreamBtn(button);
    popup->SetEditType(QTimeAndStreamEditor::EditStream);
    connect(popup, &TimeAndStreamBtn::SignalModificationStream, this, &VideoWallWidget::OnUpdateAllStreamType);
    popup->show();
}

void VideoWallWidget::OnUpdateAllSpanTimeBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return;
    auto* popup = new TimeAndStreamBtn(button);
    // The same popup class serves both columns; the edit type set here decides whether it asks for
    // a time or a stream.
    popup->SetEditType(QTimeAndStreamEditor::EditTimeSpan);
    connect(popup, &QTimeAndStreamEditor::SignalRequestModificationTimeSpan, this,
            &VideoWallWidget::OnUpdateAllSpanTime);
    popup->show();
}

// Applies one stream type to the whole table. Only 0, 1, 2 and 5 are taken, and any other value
// leaves table and wall as they are.
void VideoWallWidget::OnUpdateAllStreamType(int iStreamType)
{
    if (iStreamType != 0 && iStreamType != 1 && iStreamType != 2 && iStreamType != 5)
        return;
    // One list goes out for the whole change, not one per row.
    disconnect(m_pSourceModel, &QAbstractItemModel::dataChanged, this, &VideoWallWidget::OnTableItemChanged);
    m_pSourceModel->SetAllStreamType(iStreamType);
    connect(m_pSourceModel, &QAbstractItemModel::dataChanged, this, &VideoWallWidget::OnTableItemChanged);
    // Taken from the model after the change, because the new stream type was written there and not
    // into m_vecWndSources.
    const std::vector<MeridLogic::VideoWallSource_t> rows = m_pSourceModel->Sources();
    m_bWaitAllStreamType = true;
    SendWindowSources(rows);
}

void VideoWallWidget::OnUpdateAllSpanTime(int iSeconds)
{
    // The popup lets a number below its range stand while it is typed (a lone 0 or 1); only stay times the
    // wall takes go to its sources.
    if (iSeconds < TimeAndStreamBtn::MinStayTime || iSeconds > TimeAndStreamBtn::MaxStayTime)
        return;
    // With the slot still connected, changes made to the rows would go out as cell edits, each
    // with its own wait.
    disconnect(m_pSourceModel, &QAbstractItemModel::dataChanged, this, &VideoWallWidget::OnTableItemChanged);
    m_pSourceModel->SetAllStayTime(iSeconds);
    // Must be restored before the method ends, or later cell edits would no longer reach the wall.
    connect(m_pSourceModel, &QAbstractItemModel::dataChanged, this, &VideoWallWidget::OnTableItemChanged);
    const std::vector<MeridLogic::VideoWallSource_t> rows = m_pSourceModel->Sources();
    m_bWaitAllStayTime = true;
    SendWindowSources(rows);
}

// Changes the stream of the source a window shows now. iWindow is a position on the canvas, so it
// is turned into the wall's id before the manager or the module is asked.
void VideoWallWidget::OnCurWndStreamChanged(int iScreen, int iWindow, int iStreamType)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    MeridLogic::IVideoWallManager* module = TourModule();
    if (module == nullptr)
        return;
    const QString screen = canvas->GetScreenUserData(iScreen).toString();
    const int window = canvas->GetWindowUserData(iScreen, iWindow).toInt();
    std::vector<MeridLogic::VideoWallSource_t> list;
    m_pVideoWallManager->GetWindowTourSources(m_nWallDevId, screen, window, list);
    MeridLogic::VideoWallSource_t current;
    m_pVideoWallManager->GetWindowSource(m_nWallDevId, screen, window, current);
    // Tested before the flag is set, so a window without sources starts no wait and leaves no flag
    // behind.
    if (list.empty())
        return;
    m_bWaitWndStream = true;
    if (list.size() == 1) {
        current.iStreamType = iStreamType;
        current.iStayTime = 10;
        module->SetWindowSource(m_nWallDevId, screen.toStdString(), window, &current);
    } else {
        // In a tour only the entry being shown is changed, but the whole list is sent. With three
        // sources and the second one showing, the second gets the new stream and a stay time of
        // 10, and the other two go out unchanged.
        const auto found = FindSource(list, current);
        if (found != list.end()) {
            found->iStreamType = iStreamType;
            found->iStayTime = 10;
        }
        module->SetWindowSourceList(m_nWallDevId, screen.toStdString(), window, list);
    }
    WaitForBindAnswer();
}

// Plays a row in the local preview, without sending anything to the wall. The pane opens first, so
// it is visible even when the device or channel turns out not to be found.
void VideoWallWidget::OnPlayChnl(int iRow)
{
    VideoWallWidgetForm* ui = m_ui.get();
    if (iRow < 0 || iRow >= m_pSourceModel->rowCount())
        return;
    ui->wgtPreview->show();
    ui->btnPreview->setChecked(true);
    RepolishButton(ui->btnPreview);
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr)
        return;
    const MeridLogic::VideoWallSource_t source = m_pSourceModel->GetSource(iRow);
    std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
    devices->GetDeviceMap(deviceMap);
    // A source carries address and port but no device id, so the device is looked up by that pair,
    // and then its channel by device id and number.
    const auto device = std::find_if(deviceMap.begin(), deviceMap.end(), [&](const MeridLogic::LogicDeviceInfo& d) {
        return d.m_address == source.strIP && d.m_port == source.iPort;
    });
    if (device == deviceMap.end())
        return;
    std::vector<MeridLogic::ChannelRecord> channelMap;
    devices->GetChannelMap(channelMap);
    const auto channel = std::find_if(channelMap.begin(), channelMap.end(), [&](const MeridLogic::ChannelRecord& c) {
        return c.m_deviceId == device->m_id && c.m_number == source.iChannel;
    });
    if (channel == channelMap.end())
        return;
    QString channelId;
    if (devices->GetDeviceType(device->m_id) == 1) {
        // A camera is opened as its one channel, and only while it is reachable.
        if (!devices->IsDeviceOnline(device->m_id))
            return;
        channelId = QStringLiteral("%1$1$0$%2").arg(device->m_id).arg(0);
    } else {
        // Device 12 with channel 4 gives "12$1$0$4", while a camera with id 12 gives "12$1$0$0" in
        // the branch above.
        channelId = QStringLiteral("%1$1$0$%2").arg(device->m_id).arg(channel->m_number);
    }
    QRealPlayCtrl* preview = ui->wgtPreview;
    preview->CloseAllVideo();
    preview->OpenVideo(1, channelId.toStdString().c_str(), ToLiveStreamType(source.iStreamType), 0, false, false,
                       true, -1, -1);
    // The scale needs the real picture size, so it is set only when the play information could be
    // read.
    WndPlayInfo_t info;
    if (preview->GetWndPlayInfo(0, &info) == 0)
        preview->SetWndScaleType(0, 1, info.nPicWidth, info.nPicHeight);
}

// Each selected window is switched by its own state, not by the button's: with one window touring
// and another resting, a click stops the first and starts the second. The button gets its new look
// when the answer reaches OnUpdateWindowCycleBtn.
void VideoWallWidget::OnWindowCycleClicked()
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    MeridLogic::IVideoWallManager* module = TourModule();
    if (module == nullptr)
        return;
    const int screen = canvas->GetSelectedScreenIndex();
    const QString composite = canvas->GetSelectedCompositeID();
    std::vector<int> windows;
    for (int index : canvas->GetSelectedWindowIndexs())
        windows.push_back(static_cast<int>(canvas->GetWindowUserData(screen, index).toUInt()));
    for (int window : windows) {
        const bool touring = m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, composite, window);
        module->EnableWindowTour(m_nWallDevId, composite.toStdString(), window, !touring);
    }
}

// Takes the answer to a start or stop request. A failure is announced for any window and leaves
// the button as it was; a success changes button and panel only if it concerns the first selected
// window.
void VideoWallWidget::OnUpdateWindowCycleBtn(bool bEnable, int iResult, int iWindowID, QString strCompositeID)
{
    if (iResult == 1) {
        TourNotify(bEnable ? QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to start cycle video source!")
                           : QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to stop cycle video source!"));
        return;
    }
    QString screen;
    int index = -1;
    int window = 0;
    if (!GetFirstSelectedWindow(screen, index, window) || window != iWindowID || screen != strCompositeID)
        return;
    SetCycleButtonState(bEnable);
    m_ui->pCycleWindowBtn->setEnabled(true);
    PTZLeftBarWidget* panel = m_ui->wgtPTZ;
    // While the tour ran the panel kept the camera it had; stopped, the window rests on one source again.
    if (!bEnable) {
        // LoadPresetNames takes no argument, so the panel has to be given its channel before the
        // names are loaded.
        panel->SetChannelId(GetWindowChannelId(m_nWallDevId, strCompositeID, iWindowID).toStdString());
        panel->LoadPresetNames();
    }
    panel->SetWidgetEnabled(true, bEnable);
}

// Follows tour changes reported by the manager. The state is read from the manager, and the button
// changes only if wall, screen and window are the ones now selected.
void VideoWallWidget::OnDealWithUpdateWindowCycleStaus(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    const bool touring = m_pVideoWallManager->GetWindowCycleStatus(iDevID, strCompositeID, iWindowID);
    int64_t device = 0;
    int layout = 0;
    m_ui->wgtVideoConfig->GetSelectedWall(device, layout);
    QString screen;
    int index = -1;
    int window = 0;
    if (!GetFirstSelectedWindow(screen, index, window) || device != iDevID || screen != strCompositeID
        || window != iWindowID)
        return;
    SetCycleButtonState(touring);
}
