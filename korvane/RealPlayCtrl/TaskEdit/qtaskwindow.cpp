/*
 * Builds the task dialog and keeps one working copy of the task, m_task, which the fields, the
 * split and the channel table edit. SetTask fills that copy, the slots change it, and OnSave
 * checks it and hands it to the plan store. The table's model works directly on the selected
 * window's list inside m_task.mapWndChnls, so code that moves or erases lists detaches the model
 * first and binds it again with AttachSelectedWnd. The preview in the left bar plays a table row
 * by itself and leaves the task alone.
 */
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/TaskEdit/optionwidgetmanage.h"
#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qchnlview.h"
#include "RealPlayCtrl/TaskEdit/qhorizontalheaderbutton.h"
#include "AlarmCtrl/qtaskplanplayctrllistener.h"
#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"
#include "RealPlayCtrl/TaskEdit/trimspaceandtab.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"

namespace {

// The right asked of CheckChannelRight before a preview may move a camera to its preset.
constexpr quint32 kRightPtz = 4;
// Sent ahead of the preset call, which goes out only if setting this speed did not fail.
constexpr int kPreviewSpeed = 4;

QLineEdit* NewField(QWidget* parent, const char* name)
{
    auto* field = new LXGUI::LXLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumSize(200, 24);
    return field;
}

// NoFocus keeps a click on a section button from taking the keyboard focus, so it does not end the
// edit of a name or time being typed.
QPushButton* NewOptionButton(QWidget* parent, const char* name, const QString& text, bool checked)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedHeight(40);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

} // namespace

// The order of the steps matters: InitUi creates the widgets that InitPreview and Connect use, and
// InitPreview creates the listener that Connect hooks up. The section buttons are paired with
// their panels once all of them exist.
QTaskWindow::QTaskWindow(QWidget* parent) : LXGUI::LXCustomDialog(Ok | Cancel, parent)
{
    SetTitle(tr("Task Editor"));
    resize(1024, 725);
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    QSystem* settings = QSystem::GetInstance();
    // Without settings the dialog takes the group tree mode, the same as for type 0.
    m_treeMode = !settings || settings->m_SystemConfig.DeviceTreeTypeInUse == 0;

    // A style sheet that cannot be opened is not an error; the dialog then keeps the style it
    // already has.
    QFile css(QStringLiteral("Skin/theme1/MonitorTask/QTaskWindow.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    InitUi();
    InitTrees();
    InitPreview();
    Connect();
    m_options = new OptionWidgetManage(this);
    m_options->AddOptionWidget(m_btnDev, m_wndDev);
    m_options->AddOptionWidget(m_btnView, m_wndView);
    m_options->AddOptionWidget(m_btnPreview, m_wndPreview);
    m_options->OnReset();
}

QTaskWindow::~QTaskWindow()
{
    // m_task is destroyed before the dialog's child objects, and the model is such a child, so it
    // has to let go of the list inside m_task here or it would be left with a stale pointer.
    m_model->ClearChnlList();
    m_wndPreview->CloseAllVideo();
    m_wndPreview->DetachComponent();
    // The listener and the preview are both deleted later through their Qt parents; unhooking the
    // listener now keeps the preview from holding a pointer to a deleted object.
    m_wndPreview->RemovePlayCtrlListener(m_previewListener);
    // The manager is a singleton that is not tied to this dialog, so it must forget the tree
    // before the tree goes away.
    if (m_viewTree)
        ViewDataManager::GetInstance()->RemoveViewListCtrl(m_viewTree);
}

void QTaskWindow::InitUi()
{
    m_form = new QWidget(GetCentralWidget());
    m_form->setObjectName(QStringLiteral("QTaskWindowForm"));
    m_form->setMaximumSize(1024, 725);
    m_form->setWindowTitle(tr("Edit Task"));
    auto* central = new QVBoxLayout(GetCentralWidget());
    central->setContentsMargins(0, 0, 0, 0);
    central->addWidget(m_form);

    auto* main = new QHBoxLayout(m_form);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    m_wndLeftBar = new QWidget(m_form);
    m_wndLeftBar->setObjectName(QStringLiteral("wndLeftBar"));
    m_wndLeftBar->setFixedWidth(202);
    auto* left = new QVBoxLayout(m_wndLeftBar);
    left->setSpacing(0);
    left->setContentsMargins(1, 1, 1, 1);
    m_btnDev = NewOptionButton(m_wndLeftBar, "btnDev", tr("Dev Tree"), true);
    m_wndDev = new QWidget(m_wndLeftBar);
    m_wndDev->setObjectName(QStringLiteral("wndDev"));
    m_btnView = NewOptionButton(m_wndLeftBar, "btnView", tr("View Tree"), false);
    m_wndView = new QWidget(m_wndLeftBar);
    m_wndView->setObjectName(QStringLiteral("wndView"));
    m_btnPreview = NewOptionButton(m_wndLeftBar, "btnPreview", tr("Preview:"), false);
    m_wndPreview = new QRealPlayCtrl(m_wndLeftBar);
    m_wndPreview->setObjectName(QStringLiteral("wndPreview"));
    m_wndPreview->setFixedSize(200, 150);
    // The casts give the braced list a single element type, QWidget*, without which the loop would
    // not compile. The order of the list is the order from top to bottom.
    for (QWidget* widget : {static_cast<QWidget*>(m_btnDev), m_wndDev, static_cast<QWidget*>(m_btnView), m_wndView,
                            static_cast<QWidget*>(m_btnPreview), static_cast<QWidget*>(m_wndPreview)})
        left->addWidget(widget);
    main->addWidget(m_wndLeftBar);

    auto* right = new QWidget(m_form);
    right->setObjectName(QStringLiteral("wndRight"));
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    auto* fields = new QHBoxLayout;
    auto* lblTaskName = new QLabel(tr("Task Name:"), right);
    lblTaskName->setObjectName(QStringLiteral("lblTaskName"));
    m_edtTaskName = NewField(right, "edtTaskName");
    // Caps the text at the store's own length limit, so a name taken from this field cannot exceed
    // it.
    m_edtTaskName->setMaxLength(TaskPlanSchemeManager::MaxTaskNameLength);
    auto* label = new QLabel(tr("Task Time:"), right);
    label->setObjectName(QStringLiteral("label"));
    m_edtTaskTime = NewField(right, "edtTaskTime");
    m_edtTaskTime->setValidator(new QIntValidator(MinSpanTime, MaxSpanTime, m_edtTaskTime));
    m_edtTaskTime->setToolTip(QStringLiteral("%1").arg(MinSpanTime) + QStringLiteral(" - ")
                              + QStringLiteral("%1").arg(MaxSpanTime) + QStringLiteral("S"));
    fields->addWidget(lblTaskName);
    fields->addWidget(m_edtTaskName);
    fields->addSpacing(20);
    fields->addWidget(label);
    fields->addWidget(m_edtTaskTime);
    fields->addStretch(1);
    column->addLayout(fields);
    setTabOrder(m_edtTaskName, m_edtTaskTime);

    auto* splitRow = new QWidget(right);
    splitRow->setObjectName(QStringLiteral("wndSplitRow"));
    splitRow->setMinimumHeight(30);
    splitRow->setMaximumHeight(40);
    auto* splitLayout = new QHBoxLayout(splitRow);
    splitLayout->setContentsMargins(0, 0, 0, 0);
    splitLayout->addStretch(1);
    m_wndSplitToolBar = new QSplitControl(splitRow);
    m_wndSplitToolBar->setObjectName(QStringLiteral("wndSplitToolBar"));
    m_wndSplitToolBar->setFixedWidth(125);
    splitLayout->addWidget(m_wndSplitToolBar);
    column->addWidget(splitRow);

    m_wndSplitWindow = new QVideoWindow(right, 4);
    m_wndSplitWindow->setObjectName(QStringLiteral("wndSplitWindow"));
    m_wndSplitWindow->setMinimumHeight(300);
    m_wndSplitWindow->SetDblClickMaximize(false);
    column->addWidget(m_wndSplitWindow, 1);

    m_tableView = new QChnlView(right);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFixedHeight(150);
    column->addWidget(m_tableView);
    main->addWidget(right, 1);

    m_model = new QChnlModel(this);
    m_tableView->setModel(m_model);
    static const int kMinWidths[] = {50, 150, 90, 145, 125};
    const QFontMetrics metrics(font());
    // Each column is as wide as its minimum or its translated title, whichever is larger, and the
    // two columns that carry a header button get 50 pixels more. In the second column a 170-pixel
    // title would raise the width from 150 to 170.
    for (int c = 0; c < 5; ++c) {
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int width = qMax(kMinWidths[c], metrics.horizontalAdvance(title));
        if (c == QChnlModel::ColTimeSpan || c == QChnlModel::ColStreamType)
            width += 50;
        m_tableView->setColumnWidth(c, width);
    }
    m_btnAllTimeSpan = new QHorizontalHeaderButton(m_tableView, QChnlModel::ColTimeSpan);
    m_btnAllTimeSpan->setObjectName(QStringLiteral("btnAllTimeSpan"));
    m_btnAllStream = new QHorizontalHeaderButton(m_tableView, QChnlModel::ColStreamType);
    m_btnAllStream->setObjectName(QStringLiteral("btnAllStream"));
    // The buttons placed themselves, and took their look, before they had their names.
    for (QWidget* button : {static_cast<QWidget*>(m_btnAllTimeSpan), static_cast<QWidget*>(m_btnAllStream)}) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

// The preview is a play control with a single window, fed with the application's components;
// DetachComponent in the destructor is the counterpart. The listener has to be created here,
// before Connect uses it.
void QTaskWindow::InitPreview()
{
    QTalClientApp& app = TalClientApp();
    m_wndPreview->SetSplitNum(1);
    m_wndPreview->SetSdkEntity(app.m_pSdkEntity);
    m_wndPreview->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_wndPreview->SetRenderComponent(app.m_pRenderComponent);
    m_wndPreview->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    m_wndPreview->SetPlaybackComponent(app.m_pPlaybackComponent);
    m_wndPreview->SetQueryComponent(app.m_pQueryComponent);
    m_wndPreview->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    if (QRealPlayFunction* function = m_wndPreview->GetRealPlayFunction())
        function->LoadSplitInfo();
    m_wndPreview->SetCloseBtnOnly(true);
    m_previewListener = new QTaskPlanPlayCtrlListener(this);
    m_wndPreview->SetPlayCtrlListener(m_previewListener);
}

// OnTaskNameChanged takes down and restores its own editingFinished connection, so the one made
// here must keep the same signal, receiver and slot, or that disconnect would miss it.
void QTaskWindow::Connect()
{
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &QTaskWindow::OnSave);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QTaskWindow::OnCancel);
    connect(m_edtTaskName, &QLineEdit::editingFinished, this, &QTaskWindow::OnTaskNameChanged);
    connect(m_edtTaskTime, &QLineEdit::editingFinished, this, &QTaskWindow::OnTaskTimeChanged);
    connect(m_wndSplitToolBar, &QSplitControl::SignalChangeSplit, this, &QTaskWindow::OnSplitChanged);
    connect(m_wndSplitWindow, &QVideoWindow::sgnScreenFoucsChanged, this, &QTaskWindow::OnFocusChanged);
    connect(m_wndSplitWindow, &QVideoWindow::sgnChangeWndOrder, this, &QTaskWindow::OnWndChangeOrder);
    connect(m_wndSplitWindow, &QVideoWindow::sgnRClick, this, &QTaskWindow::OnSplitWndRClick);
    connect(m_wndSplitWindow, &QVideoWindow::sgnAcceptDropEvent, this, &QTaskWindow::OnAcceptDropSplitWnd);
    connect(m_tableView, &QChnlView::SignalPlayBtnClicked, this, &QTaskWindow::OnPlayChannel);
    connect(m_tableView, &QChnlView::SignalUpBtnClicked, this, &QTaskWindow::OnMoveUpChannel);
    connect(m_tableView, &QChnlView::SignalDownBtnClicked, this, &QTaskWindow::OnMoveDownChannel);
    connect(m_tableView, &QChnlView::SignalDelBtnClicked, this, &QTaskWindow::OnDeleteChannel);
    connect(m_btnAllTimeSpan, &QPushButton::clicked, this, &QTaskWindow::OnUpdateAllTimeSpanBtn);
    connect(m_btnAllStream, &QPushButton::clicked, this, &QTaskWindow::OnUpdateAllStreamTypeBtn);
    connect(m_previewListener, &QTaskPlanPlayCtrlListener::SignalCloseVideo, this, &QTaskWindow::OnClosePreview);
    connect(m_previewListener, &QTaskPlanPlayCtrlListener::SignalEmapReturn, this, &QTaskWindow::OnEmapReturn);
}

// The default task: 10 seconds, four windows and no channels. SetTask and ReferenceTask both build
// it here, so a new task nobody has touched compares equal and closes without a question. nWindows
// has to follow the count of the split.
MonitorTask_t QTaskWindow::NewTask(const QString& name) const
{
    MonitorTask_t task;
    task.strName = name;
    task.nSpanTime = 10;
    task.stSplitInfo = QWndManager::GetNormalSplit(4);
    task.nWindows = task.stSplitInfo.count;
    return task;
}

// Reads the mode and the store, so both must be set before this call. In edit mode the stored task
// is loaded into m_task; otherwise a default task is made under a name that is free in the plan.
void QTaskWindow::SetTask(const QString& planName, const QString& taskName)
{
    m_planName = planName;
    m_startName = taskName;
    if (m_editMode) {
        if (m_store)
            m_store->GetTask(planName, taskName, &m_task);
    } else {
        QStringList names;
        if (m_store)
            m_store->GetAllTaskNames(planName, &names);
        // With n names taken, n + 1 candidates always include a free one, so the loop is sure to
        // find a name. If "Task 1" and "Task 3" exist, the result is "Task 2"; in an empty plan it
        // is "Task 1".
        for (int i = 1; i <= names.size() + 1; ++i) {
            const QString name = tr("Task ") + QStringLiteral("%1").arg(i);
            if (!names.contains(name)) {
                m_startName = name;
                break;
            }
        }
        m_task = NewTask(m_startName);
    }
    RefreshTaskView();
}

// Gives the model a pointer to the selected window's list inside m_task, so table edits land in
// the task with no copying back. The pointer is good only while that map entry exists, which is
// why DropUnusedWindows, OnWndChangeOrder and OnRemoveAllBinds detach the model before they touch
// the map. A window without an entry leaves the table empty.
void QTaskWindow::AttachSelectedWnd()
{
    m_model->ClearChnlList();
    const int selected = m_wndSplitWindow->GetSelectedWnd();
    auto it = m_task.mapWndChnls.find(selected);
    if (it != m_task.mapWndChnls.end())
        m_model->SetChnlList(&it.value());
}

void QTaskWindow::RefreshTaskView()
{
    m_edtTaskName->setText(m_task.strName);
    m_edtTaskTime->setText(QStringLiteral("%1").arg(m_task.nSpanTime));
    // The split goes in before the labels are written, because the loop below runs over the window
    // count it sets.
    m_wndSplitWindow->SetCustomSplit(&m_task.stSplitInfo);
    for (int wnd = 0; wnd < m_wndSplitWindow->GetWndCount(); ++wnd)
        UpdateWndText(wnd);
    AttachSelectedWnd();
}

// The singular has its own text, so the plural form is used from two channels up.
QString QTaskWindow::WndText(int count)
{
    if (count <= 0)
        return tr("No Channels");
    if (count == 1)
        return tr("1 Channel");
    return tr("%1 Channels").arg(count);
}

// Counts from m_task and not from the table, so it works for windows that are not selected too. A
// window with no entry (-1) and one with an empty list (0) read the same.
void QTaskWindow::UpdateWndText(int wnd)
{
    const auto it = m_task.mapWndChnls.constFind(wnd);
    const int count = it == m_task.mapWndChnls.constEnd() ? -1 : it.value().size();
    m_wndSplitWindow->SetWndText(wnd, WndText(count), Qt::white);
}

// Returns false when the window already holds MaxWindowChannelCount channels, and adds nothing
// then. The window's label is not refreshed here; that takes a call to UpdateWndText.
bool QTaskWindow::AddChannelToWnd(int wnd, const ChnlInfo_t& chnl)
{
    // The selected window's list is the one bound to the table, so the channel goes in through the
    // model and the new row shows. A window with no entry yet needs an empty list bound first, or
    // the model would have nothing to add to.
    if (wnd == m_wndSplitWindow->GetSelectedWnd()) {
        if (!m_task.mapWndChnls.contains(wnd)) {
            m_task.mapWndChnls.insert(wnd, QList<ChnlInfo_t>());
            AttachSelectedWnd();
        }
        if (m_model->rowCount() < TaskPlanSchemeManager::MaxWindowChannelCount) {
            m_model->AddChnl(chnl);
            return true;
        }
        return false;
    }
    // Other windows are not on show in the table, so their list is changed directly; operator[]
    // creates an empty list when there is none.
    QList<ChnlInfo_t>& list = m_task.mapWndChnls[wnd];
    if (list.size() < TaskPlanSchemeManager::MaxWindowChannelCount) {
        list.append(chnl);
        return true;
    }
    return false;
}

// Takes the trimmed text as the task's name. An empty name never reaches m_task: the field goes
// back to the last accepted name, selected for retyping.
void QTaskWindow::OnTaskNameChanged()
{
    // Moving the focus below can make the field emit editingFinished again, which would re-enter
    // this slot, so the connection is down until the end.
    disconnect(m_edtTaskName, &QLineEdit::editingFinished, this, &QTaskWindow::OnTaskNameChanged);
    const QString name = TrimSpaceAndTab(m_edtTaskName->text());
    if (name.isEmpty()) {
        TalClientApp().AddNotification(tr("Tip"), tr("Task name can not be empty."), 1);
        m_edtTaskName->setText(m_task.strName);
        m_edtTaskName->setFocus();
        m_edtTaskName->selectAll();
    } else {
        m_edtTaskName->setText(name);
        m_task.strName = m_edtTaskName->text();
        m_edtTaskName->clearFocus();
    }
    connect(m_edtTaskName, &QLineEdit::editingFinished, this, &QTaskWindow::OnTaskNameChanged);
}

// A field with a validator does not emit editingFinished for text the validator rejects, so OnSave
// reads the field through this method and does not rely on the slot having run. "5" gives 5 and
// "43200" gives 43200, while "4", "43201" and an empty field give -1.
int QTaskWindow::TypedSpanTime() const
{
    bool ok = false;
    const int value = m_edtTaskTime->text().toInt(&ok);
    return (ok && value >= MinSpanTime && value <= MaxSpanTime) ? value : -1;
}

void QTaskWindow::OnTaskTimeChanged()
{
    // The validator lets half-typed values stand; only a value within the bounds becomes the task time.
    const int value = TypedSpanTime();
    if (value > 0)
        m_task.nSpanTime = value;
    m_edtTaskTime->clearFocus();
}

// Channels of windows that fall outside a smaller split stay in m_task, so going from 9 windows to
// 4 and back to 9 shows them again; DropUnusedWindows removes them only on saving.
void QTaskWindow::OnSplitChanged(SplitInfo_t split)
{
    if (split.count < 0)
        return;
    int selected = m_wndSplitWindow->GetSelectedWnd();
    m_wndSplitWindow->SetCustomSplit(&split);
    // m_task still holds the old split here, and its count tells which windows are new. From 4 to
    // 9 windows, the labels of 4 to 8 are written. This has to happen before the new split is
    // stored below.
    if (split.count > m_task.stSplitInfo.count) {
        for (int wnd = m_task.stSplitInfo.count; wnd < split.count; ++wnd)
            UpdateWndText(wnd);
    } else if (selected >= split.count) {
        // The selection moves to the last window left: with window 7 selected, a change to 4
        // windows selects window 3.
        selected = split.count - 1;
    }
    m_wndSplitWindow->SetSelectedWnd(selected, true);
    m_task.stSplitInfo = split;
    m_task.nWindows = split.count;
    AttachSelectedWnd();
}

// Takes the new window from the signal instead of asking the split window for its selection. A
// window with no entry gets an empty table.
void QTaskWindow::OnFocusChanged(int, int current)
{
    m_model->ClearChnlList();
    auto it = m_task.mapWndChnls.find(current);
    if (it != m_task.mapWndChnls.end())
        m_model->SetChnlList(&it.value());
}

// Exchanges the channels of two windows and then selects the second. The model is detached first
// because the list it points to may be moved or swapped.
void QTaskWindow::OnWndChangeOrder(int first, int second)
{
    m_model->ClearChnlList();
    auto& map = m_task.mapWndChnls;
    const bool hasFirst = map.contains(first);
    const bool hasSecond = map.contains(second);
    if (hasFirst && hasSecond) {
        std::swap(map[first], map[second]);
    } else if (hasFirst) {
        // Moving the entry leaves the first window with none, rather than with an empty list. If
        // window 1 holds three channels and window 2 has no entry, window 2 ends with the three
        // and window 1 with no entry.
        map.insert(second, map.take(first));
    } else if (hasSecond) {
        map.insert(first, map.take(second));
    }
    UpdateWndText(first);
    UpdateWndText(second);
    m_wndSplitWindow->SetSelectedWnd(second, true);
    AttachSelectedWnd();
}

// The arguments are not used; both actions look at the split window itself when they run.
void QTaskWindow::OnSplitWndRClick(int, int, int)
{
    auto* menu = new LXGUI::LXMenu(this);
    // popup() returns at once, so the menu must live on the heap, and this attribute deletes it
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Remove Binds"), this, &QTaskWindow::OnRemoveBinds);
    menu->addAction(tr("Remove All Binds"), this, &QTaskWindow::OnRemoveAllBinds);
    menu->popup(QCursor::pos());
}

// Rows are removed through the model, which empties the bound list and updates the table together.
// The window keeps an entry with an empty list, unlike in OnRemoveAllBinds, where the entries
// themselves go.
void QTaskWindow::OnRemoveBinds()
{
    const int selected = m_wndSplitWindow->GetSelectedWnd();
    if (selected < 0)
        return;
    if (m_model->rowCount() > 0)
        m_model->removeRows(0, m_model->rowCount());
    UpdateWndText(selected);
}

void QTaskWindow::OnRemoveAllBinds()
{
    // Must come before the map is cleared, since the model still points to a list inside it.
    m_model->ClearChnlList();
    m_task.mapWndChnls.clear();
    for (int wnd = 0; wnd < m_wndSplitWindow->GetWndCount(); ++wnd)
        UpdateWndText(wnd);
    AttachSelectedWnd();
}

// The label is written after the removal because it counts the channels left in m_task.
void QTaskWindow::OnDeleteChannel(int row)
{
    m_model->removeRow(row);
    UpdateWndText(m_wndSplitWindow->GetSelectedWnd());
}

void QTaskWindow::OnMoveUpChannel(int row)
{
    m_model->MoveUp(row);
}

// Moving a row down is the same as moving the next one up: row 2 goes down when row 3 goes up. For
// the last row the index passed equals the row count, one past the end.
void QTaskWindow::OnMoveDownChannel(int row)
{
    m_model->MoveUp(row + 1);
}

// The editor opens on the header button that sent the signal and is owned by it. Called directly,
// the slot has no sender and does nothing.
void QTaskWindow::OnUpdateAllTimeSpanBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    auto* editor = new QTimeAndStreamEditor(button);
    editor->SetEditType(QTimeAndStreamEditor::EditTimeSpan);
    editor->show();
    connect(editor, &QTimeAndStreamEditor::SignalRequestModificationTimeSpan, this, &QTaskWindow::OnUpdateAllTimeSpan);
}

void QTaskWindow::OnUpdateAllStreamTypeBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    auto* editor = new QTimeAndStreamEditor(button);
    editor->SetEditType(QTimeAndStreamEditor::EditStream);
    editor->show();
    connect(editor, &QTimeAndStreamEditor::SignalRequestModificationStream, this, &QTaskWindow::OnUpdateAllStreamType);
}

// Values outside the model's bounds are dropped without a message, and the rows keep their times.
void QTaskWindow::OnUpdateAllTimeSpan(int seconds)
{
    if (seconds >= QChnlModel::MinTimeSpan && seconds <= QChnlModel::MaxTimeSpan)
        m_model->UpdateAllTimeSpan(seconds);
}

// Only the stream types 1 to 3 can be set for all rows; anything else is ignored.
void QTaskWindow::OnUpdateAllStreamType(int streamType)
{
    if (streamType >= 1 && streamType <= 3)
        m_model->UpdateAllStreamType(streamType);
}

void QTaskWindow::OnPlayChannel(int row)
{
    const QString id = m_model->index(row, QChnlModel::ColName).data(QChnlModel::RawValueRole).toString();
    int streamType = m_model->index(row, QChnlModel::ColTimeSpan).data(QChnlModel::RawValueRole).toInt();
    const int preset = m_model->index(row, QChnlModel::ColPreset).data(QChnlModel::RawValueRole).toInt();
    m_wndPreview->CloseAllVideo();
    // Kept in a local variable because several calls below take a raw pointer into it.
    const QByteArray channelId = id.toUtf8();
    if (streamType == -2) {
        const QList<QByteArray> fields = channelId.split('$');
        if (!fields.isEmpty())
            m_wndPreview->OpenEmap(fields.first().toLongLong(), 0, false);
        return;
    }
    if (streamType == 1)
        streamType = 2;
    m_wndPreview->OpenVideo(1, channelId.constData(), streamType, 0, false, false, true, -1, -1);
    Nexa::IPtzComponent* ptz = TalClientApp().m_pPtzComponent;
    // A preview never steers a camera its operator may not steer from the live view's PTZ pad; the video
    // is shown all the same.
    if (preset >= 0 && ptz && CheckChannelRight(channelId.constData(), kRightPtz)) {
        if (ptz->SetPtzSpeed(channelId.constData(), kPreviewSpeed) < 0)
            return;
        ptz->GotoPrePoint(channelId.constData(), preset, "");
    }
    // A click toggles a checkable button, so it is sent only while the preview section is not the
    // checked one.
    if (!m_btnPreview->isChecked())
        m_btnPreview->click();
}

void QTaskWindow::OnClosePreview()
{
    m_wndPreview->CloseAllVideo();
}

// The preview has a single window, so only index 0 is meaningful.
void QTaskWindow::OnEmapReturn(int wnd)
{
    if (wnd == 0)
        m_wndPreview->EmapReturn(0);
}

// Removes the channels of windows outside the split, which OnSplitChanged left in place: with
// nWindows at 4, the keys from 4 up go. The model is detached first because the selected window's
// list could be among those erased, and it is bound again at the end.
void QTaskWindow::DropUnusedWindows()
{
    m_model->ClearChnlList();
    for (auto it = m_task.mapWndChnls.begin(); it != m_task.mapWndChnls.end();) {
        if (it.key() >= m_task.nWindows)
            it = m_task.mapWndChnls.erase(it);
        else
            ++it;
    }
    AttachSelectedWnd();
}

// Runs in a fixed order: check the time, take over both fields, settle the name, drop unused
// windows, write to the store. Every refusal emits the signal with false and leaves the dialog
// open; accept() is reached only after the store returned 0.
void QTaskWindow::OnSave()
{
    QStringList names;
    if (m_store)
        m_store->GetAllTaskNames(m_planName, &names);
    // An empty or half-typed task time would store 0 s or a value outside the bounds; the operator is told
    // the bounds and keeps the dialog.
    if (TypedSpanTime() < 0) {
        TalClientApp().AddNotification(tr("Tip"), tr("Task time should be among %1 and %2 seconds.")
                                                       .arg(MinSpanTime)
                                                       .arg(MaxSpanTime),
                                       1);
        m_edtTaskTime->setFocus();
        m_edtTaskTime->selectAll();
        emit SignalSaveTaskSuccessfully(false);
        return;
    }
    // Takes in what the fields hold now, even if no editingFinished came since the last keystroke.
    // The name check below depends on it.
    OnTaskTimeChanged();
    OnTaskNameChanged();
    // A task being edited may keep its own name. With "Task 1" and "Task 2" in the plan and "Task
    // 2" being edited, "Task 2" and "Task 5" pass and "Task 1" is taken.
    const bool nameFree = !names.contains(m_task.strName);
    bool allowed = m_editMode ? (m_task.strName == m_startName || nameFree) : nameFree;
    // With replacing switched on, the stored task of that name is deleted first, which frees the
    // name for the write below.
    if (!allowed && m_replaceExisting && m_store) {
        if (m_store->DeleteTask(m_planName, m_task.strName) == -19) {
            m_store->ShowNotSaved(this);
            emit SignalSaveTaskSuccessfully(false);
            return;
        }
        allowed = true;
    }
    if (!allowed) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Task name is existed."),
                                             LXGUI::LXMessageBox::Yes);
        m_edtTaskName->setFocus();
        m_edtTaskName->selectAll();
        emit SignalSaveTaskSuccessfully(false);
        return;
    }
    // Comes after the time and name checks, so a save turned back there keeps the channels of
    // windows outside the split.
    DropUnusedWindows();
    // This value stands when there is no store, and leads to the general failure message.
    int result = -1;
    if (m_store)
        result = m_editMode ? m_store->ModifyTask(m_planName, m_startName, m_task) : m_store->AddTask(m_planName, m_task);
    // Only a store call can give -19, so m_store is known to be set in this branch.
    if (result == -19) {
        // The file did not take it: nothing was saved, so the work stays on screen.
        m_store->ShowNotSaved(this);
        emit SignalSaveTaskSuccessfully(false);
        return;
    }
    if (result != 0) {
        // The store refused (the plan is full or gone): nothing was saved, so the work stays on screen.
        const QString text = result == -17 ? tr("A plan holds at most %1 tasks.").arg(TaskPlanSchemeManager::MaxTaskCount)
                             : result == -12 ? tr("The plan does not exist.")
                                             : tr("Failed to save the task.");
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
        emit SignalSaveTaskSuccessfully(false);
        return;
    }
    // The store now knows the task by its new name, so later lookups through m_startName must use
    // that one.
    if (m_editMode)
        m_startName = m_task.strName;
    emit SignalSaveTaskSuccessfully(true);
    accept();
}

// The state that OnColse compares against to find unsaved changes: the default task in new mode,
// otherwise the task as the store holds it at this moment.
MonitorTask_t QTaskWindow::ReferenceTask() const
{
    if (!m_editMode)
        return NewTask(m_startName);
    MonitorTask_t stored;
    if (m_store)
        m_store->GetTask(m_planName, m_startName, &stored);
    return stored;
}

bool QTaskWindow::IsSameTask(const MonitorTask_t& a, const MonitorTask_t& b)
{
    // The window keys are compared here first, so each lookup in the loop below finds a real entry
    // in b and not a default empty list.
    if (a.strName != b.strName || a.nSpanTime != b.nSpanTime || a.nWindows != b.nWindows
        || !QWndManager::IsSameSplit(a.stSplitInfo, b.stSplitInfo) || a.mapWndChnls.keys() != b.mapWndChnls.keys())
        return false;
    for (auto it = a.mapWndChnls.constBegin(); it != a.mapWndChnls.constEnd(); ++it) {
        if (it.value() != b.mapWndChnls.value(it.key()))
            return false;
    }
    return true;
}

// Asks before closing only if the working task differs from its reference; any answer other than
// Ok keeps the dialog open with the work intact.
void QTaskWindow::OnColse()
{
    if (!IsSameTask(m_task, ReferenceTask())) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                                tr("Are you sure to quit without saving? "),
                                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        if (answer != LXGUI::LXMessageBox::Ok)
            return;
    }
    reject();
}

// This slot and OnCloseBtmClicked both go through OnColse, so neither discards changes without the
// question.
void QTaskWindow::OnCancel()
{
    OnColse();
}

void QTaskWindow::OnCloseBtmClicked()
{
    OnColse();
}

// QDialog would reject the dialog on Escape and skip the question in OnColse, so the key is
// swallowed here.
void QTaskWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
