/*
 * Builds the export progress window and runs its two lists, unfinished exports and finished ones,
 * which take turns in one place of the layout. A task pointer sits in a cell of its row, and the
 * column tells the kind: 1 for a task by file, 2 for one by time span, 0 once it has started or
 * finished. The file path ties rows, pending maps, stored requests and operator widgets together.
 * Adding a task creates the row, its cell widgets and a pending entry; deleting a finished one
 * removes the file, the download component's entry and the row. That component's maps are used
 * here under its task lock, and until SetComponents supplies it the methods that need it return
 * early.
 */
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>

#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"
#include "PlayBackCtrl/DownLoad/downloadoperatorwidget.h"
#include "PlayBackCtrl/DownLoad/newdownloadokicon.h"
#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/repliocomponents.h"
#include "qtalclientapp.h"
#include "wkl/dmutex.h"
#include "wkl/dprintlog.h"

using Nexa::PlayBackCtrl_DownLoad_InfoPtr;

namespace {
// The column numbers are written out in the code below (4 holds the progress bar or done icon, 5
// the operator widget), so the floors, the header labels and the cells of AppendRowCells must keep
// this count and order.
const int kColumns = 6;
// Smallest column widths in pixels, in header order; SetupList widens a column whose translated
// title needs more. The two lists differ in the State column alone, 120 against 110.
const int kDownloadingFloors[kColumns] = {80, 130, 130, 90, 120, 60};
const int kDownloadedFloors[kColumns] = {80, 130, 130, 90, 110, 60};

// A date or time that does not exist, such as month 0 or hour 25, makes the QDateTime invalid and
// gives an empty cell instead of a made-up time.
QString TimeText(const Nexa::DownloadRecordTime& time)
{
    const QDateTime at(QDate(int(time.dwYear), int(time.dwMonth), int(time.dwDay)),
                       QTime(int(time.dwHour), int(time.dwMinute), int(time.dwSecond), 0));
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

// Checkable, but in no button group: Qt would let a click uncheck the active button, so the two
// OnBnClickedRadio slots set both check states themselves.
QPushButton* FormButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(104, 27);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPixmapButton* PictureButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPixmapButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setFixedSize(100, 26);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

// The order matters: SetupUi creates the buttons and views that the later lines configure and
// connect, and each model member is assigned before its SetupList call, which compares against
// m_downloadingModel to learn which list it is setting up.
CPlayBackDownLoadlistDlg::CPlayBackDownLoadlistDlg(QWidget* parent)
    : LXGUI::LXDialog(parent, 1), m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // Registered under the unqualified name as well, so that queued connections whose signatures
    // spell the type this way can carry the pointer.
    qRegisterMetaType<PlayBackCtrl_DownLoad_InfoPtr>("PlayBackCtrl_DownLoad_InfoPtr");
    m_conversion.reset(new DownloadListConversion(this));
    SetupUi();
    SetTitle(tr("Export Progress"));
    SetCloseAnimaEnable(false);
    resize(670, 570);

    btnDelete->SetIconSize(18, 18);
    btnDelete->SetPixmapStrip(QStringLiteral("./Skin/theme1/playback/ListDelete.png"));
    btnPause->SetIconSize(18, 18);
    btnPause->SetPixmapStrip(QStringLiteral("./Skin/theme1/playback/ToolbarDownloadPause.png"));
    btnStart->SetIconSize(18, 18);
    btnStart->SetPixmapStrip(QStringLiteral("./Skin/theme1/playback/ToolbarDownLoad.png"));

    // Created without a parent, so the destructor has to delete both models.
    m_downloadingModel = new Facetta::LXStandardItemModelEx(0, kColumns, true);
    SetupList(m_downloadinglst, m_downloadingModel, kDownloadingFloors);
    m_downloadinglst->show();
    m_downloadedModel = new Facetta::LXStandardItemModelEx(0, kColumns, true);
    SetupList(m_downloadedlst, m_downloadedModel, kDownloadedFloors);
    m_downloadedlst->hide();

    connect(m_btnDownloaded, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBnClickedRadioDownloaded);
    connect(m_btnDownloading, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBnClickedRadioDownloading);
    connect(btnPause, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBtnBatchPause);
    connect(btnStart, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBtnBatchStart);
    connect(btnDelete, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBtnDelete);

    m_maxDownloadNum = QSystem::GetInstance()->m_SystemConfig.MaxDownloadNum;

    // Ticks every 500 ms from here on, whether or not the window is shown, so exports are still
    // checked while it is closed from view.
    m_checkTimer = new QTimer(this);
    m_checkTimer->setSingleShot(false);
    m_checkTimer->setInterval(500);
    connect(m_checkTimer, &QTimer::timeout, this, &CPlayBackDownLoadlistDlg::onDownloadingTaskCheck);
    m_checkTimer->start();
}

CPlayBackDownLoadlistDlg::~CPlayBackDownLoadlistDlg()
{
    Release();
    // Its reports reach the rows through this list, so it goes first.
    m_conversion.reset();
    // The views are child widgets and are destroyed only after this body has run. Detaching them
    // first keeps them from referring to a model that is already deleted.
    m_downloadinglst->setModel(nullptr);
    m_downloadedlst->setModel(nullptr);
    delete m_downloadingModel;
    delete m_downloadedModel;
}

// Creates the widgets and layouts only; models, headers and most connections follow in the
// constructor. Layouts added to another layout, and widgets with a parent, are owned by Qt, so
// nothing here is deleted by hand.
void CPlayBackDownLoadlistDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("CPlayBackDownLoadlistDlg"));
    auto* outer = new QVBoxLayout(central);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto* row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout"));
    row1->setSpacing(2);
    m_btnDownloading = FormButton(central, "m_btnDownloading", tr("Exporting"));
    m_btnDownloading->setChecked(true);
    m_btnDownloaded = FormButton(central, "m_btnDownloaded", tr("Exported"));
    row1->addWidget(m_btnDownloading);
    row1->addWidget(m_btnDownloaded);
    row1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(row1);

    auto* row2 = new QVBoxLayout;
    row2->setObjectName(QStringLiteral("verticalLayout"));
    row2->setSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    btnPause = PictureButton(central, "btnPause", tr("Pause"));
    btnStart = PictureButton(central, "btnStart", tr("Start"));
    btnDelete = PictureButton(central, "btnDelete", tr("Delete"));
    buttons->addWidget(btnPause);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnDelete);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row2->addLayout(buttons);
    // Both views go into the same vertical layout. A hidden widget takes no room there, so
    // whichever list is shown fills the space of both.
    m_downloadedlst = new LXGUI::LXTableView(central);
    m_downloadedlst->setObjectName(QStringLiteral("m_downloadedlst"));
    m_downloadinglst = new LXGUI::LXTableView(central);
    m_downloadinglst->setObjectName(QStringLiteral("m_downloadinglst"));
    row2->addWidget(m_downloadedlst);
    row2->addWidget(m_downloadinglst);
    outer->addLayout(row2);
    outer->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* row4 = new QHBoxLayout;
    row4->setObjectName(QStringLiteral("horizontalLayout_6"));
    row4->setSpacing(0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    sizeRow->setSpacing(55);
    auto* labels = new QHBoxLayout;
    labels->setObjectName(QStringLiteral("horizontalLayout_3"));
    labels->setSpacing(2);
    labels->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(tr("Exported Size:"), central);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(120, 24);
    label->setMaximumHeight(24);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(20);
    labels->addWidget(label);
    labels->addItem(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_labelDownloaded = new QLabel(QStringLiteral("0 M"), central);
    m_labelDownloaded->setObjectName(QStringLiteral("m_labelDownloaded"));
    m_labelDownloaded->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_labelDownloaded->setFixedHeight(24);
    labels->addWidget(m_labelDownloaded);
    sizeRow->addLayout(labels);
    row4->addLayout(sizeRow);
    auto* filler = new QHBoxLayout;
    filler->setObjectName(QStringLiteral("horizontalLayout_4"));
    filler->setSpacing(0);
    filler->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row4->addLayout(filler);
    outer->addLayout(row4);

    // Its state is kept nowhere else in this code: IsAutoPopup reads the box directly.
    chkNoPopup = new LXGUI::LXCheckBox(tr("Next time no longer pop up"), central);
    chkNoPopup->setObjectName(QStringLiteral("chkNoPopup"));
    chkNoPopup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chkNoPopup->setFixedWidth(600);
    chkNoPopup->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(chkNoPopup);
}

void CPlayBackDownLoadlistDlg::SetupList(LXGUI::LXTableView* view, Facetta::LXStandardItemModelEx* model,
                                         const int* floors)
{
    // The alignment is copied from the view's present header before setHeader puts the new one in
    // its place; afterwards view->header() would already be the new one.
    auto* header = new LXGUI::LXHeaderView(Qt::Horizontal, view);
    header->setDefaultAlignment(view->header()->defaultAlignment());
    view->setHeader(header);
    const QStringList labels = {tr("All"), tr("Start Time"), tr("End Time"), tr("Size(KB)"), tr("State"),
                                tr("Operation")};
    for (int column = 0; column < kColumns; ++column) {
        model->setHeaderData(column, Qt::Horizontal, labels.at(column), Qt::EditRole);
        model->setHeaderData(column, Qt::Horizontal, true, 367);
    }
    // The check state of the "All" box lives in the model's header data, which is where
    // CheckAllRows updates it.
    model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->header()->setStretchLastSection(true);
    // Measured with the new header's font, hence after setHeader. Column 0 gets 30 extra pixels
    // for its check box, the others 10. With a floor of 90, a title 60 wide needs 70 and the
    // column stays at 90; a title 95 wide needs 105 and the column becomes 105.
    const QFontMetrics metrics(view->header()->font());
    for (int column = 0; column < kColumns; ++column) {
        const int text = metrics.horizontalAdvance(labels.at(column)) + (column == 0 ? 30 : 10);
        view->setColumnWidth(column, std::max(floors[column], text));
    }
    // The check box beside "All", drawn by the library's header from the model's check state: a click on it
    // checks or clears every row of that list.
    const bool downloading = model == m_downloadingModel;
    // Which list the header belongs to is settled once, when connecting, and captured as a flag.
    // The connection has this dialog as its context, so it ends with the dialog.
    connect(header, &LXGUI::LXHeaderView::SignalHeadClicked, this,
            [this, downloading](Qt::CheckState state) {
                if (downloading)
                    OnSelectAllDownloadingRows(0, state == Qt::Checked);
                else
                    OnSelectAllDownloadedRows(0, state == Qt::Checked);
            });
}

// --- tasks ------------------------------------------------------------------------------------------------

void CPlayBackDownLoadlistDlg::SetComponents(Nexa::IDownloadComponent* download, Nexa::IRenderComponent* render)
{
    // The render component is also passed on to the conversion, which therefore has to exist
    // already; the constructor creates it before anything else is set up.
    m_download = download;
    m_render = render;
    m_conversion->SetRenderComponent(render);
}

void CPlayBackDownLoadlistDlg::SetOwnerPage(DownloadListOwner* owner)
{
    m_owner = owner;
}

// Looks at column 1 only, so it answers for tasks by file and not for those by time span. A match
// needs the same channel, the same path and a state from WAITING to PAUSED inclusive; the test
// relies on the order of the state values, so a state inserted between those two would count as
// queued.
bool CPlayBackDownLoadlistDlg::IsTaskQueued(const PlayBackCtrl_DownLoad_InfoPtr& task) const
{
    if (!task || !m_downloadingModel)
        return false;
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr listed = TaskOfRow(row, 1);
        if (listed && listed->strChannelId == task->strChannelId && listed->strFilePath == task->strFilePath &&
            listed->nState >= Nexa::DOWNLOAD_TASK_WAITING && listed->nState <= Nexa::DOWNLOAD_TASK_PAUSED)
            return true;
    }
    return false;
}

// Copies exactly 228 bytes, zero bytes included, so request must point at no fewer than that; it
// is not treated as a zero-terminated string. A second request for the same path replaces the
// first.
void CPlayBackDownLoadlistDlg::SetFileRequest(const char* path, const char* request)
{
    if (!path || !request)
        return;
    m_fileRequests[path] = std::string(request, 228);
}

// Kept under the task's file path, like the pending map, so a later request for the same path
// replaces the earlier one. An empty task is ignored.
void CPlayBackDownLoadlistDlg::SetTimeSpanRequest(const PlayBackCtrl_DownLoad_InfoPtr& task,
                                                  const ClipDownloadPlan& request)
{
    if (task)
        m_timeRequests[task->strFilePath] = request;
}

// Gives an empty pointer for a row out of range and also for a cell that holds no task, since
// QVariant::value then returns a default value. Callers probe columns 0 to 2 this way and must
// test the result.
PlayBackCtrl_DownLoad_InfoPtr CPlayBackDownLoadlistDlg::TaskOfRow(int row, int column, bool downloaded) const
{
    Facetta::LXStandardItemModelEx* model = downloaded ? m_downloadedModel : m_downloadingModel;
    if (!model || row < 0 || row >= model->rowCount())
        return PlayBackCtrl_DownLoad_InfoPtr();
    return model->index(row, column).data(kTaskRole).value<PlayBackCtrl_DownLoad_InfoPtr>();
}

// Null when the row is out of range or when the widget in column 4 is missing or of another type;
// qobject_cast makes that check.
QDownloadingProgressBar* CPlayBackDownLoadlistDlg::BarOfRow(int row) const
{
    if (!m_downloadingModel || row < 0 || row >= m_downloadingModel->rowCount())
        return nullptr;
    return qobject_cast<QDownloadingProgressBar*>(m_downloadinglst->indexWidget(m_downloadingModel->index(row, 4)));
}

// The row number is checked against the same list that the flag selects, because one number can be
// valid in one list and not in the other.
DownloadOperatorWidget* CPlayBackDownLoadlistDlg::OperatorOfRow(int row, bool downloaded) const
{
    Facetta::LXStandardItemModelEx* model = downloaded ? m_downloadedModel : m_downloadingModel;
    LXGUI::LXTableView* view = downloaded ? m_downloadedlst : m_downloadinglst;
    if (!model || row < 0 || row >= model->rowCount())
        return nullptr;
    return qobject_cast<DownloadOperatorWidget*>(view->indexWidget(model->index(row, 5)));
}

// Called before a task is added again, so that the new attempt takes the place of the failed row
// instead of standing beside it. Rows with the same path in any other state stay.
void CPlayBackDownLoadlistDlg::RemoveFailedRowOfPath(const std::string& path)
{
    // A started task is held in column 0; one whose start was refused only in its kind's column (1 by file,
    // 2 by time).
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        for (int column = 0; column <= 2; ++column) {
            const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row, column);
            if (task && task->nState == Nexa::DOWNLOAD_TASK_FAILED && task->strFilePath == path) {
                m_downloadingModel->removeRow(row);
                // Stops at the first match, because after the removal this row number belongs to
                // the next task.
                return;
            }
        }
    }
}

// The row count is taken before appending, so with 3 rows present the new one has index 3 and
// shows number 4. The file size goes in unconverted under the "Size(KB)" title. Columns 4 and 5
// stay empty, as the callers cover them with widgets.
void CPlayBackDownLoadlistDlg::AppendRowCells(Facetta::LXStandardItemModelEx* model,
                                              const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    const int row = model->rowCount();
    QList<QStandardItem*> items;
    auto* number = new QStandardItem(QString::number(row + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    items << number << new QStandardItem(TimeText(task->stuStartTime)) << new QStandardItem(TimeText(task->stuEndTime))
          << new QStandardItem(QString::number(task->nFileSize)) << new QStandardItem << new QStandardItem;
    for (int column = 1; column < kColumns; ++column)
        items.at(column)->setEditable(false);
    model->appendRow(items);
}

// kind 2 means a task by time span, any other value a task by file. The cells must be appended
// first, because setIndexWidget and setData need a valid index into the new row.
void CPlayBackDownLoadlistDlg::AddDownloadingRow(const PlayBackCtrl_DownLoad_InfoPtr& task, int kind)
{
    if (!task)
        return;
    RemoveFailedRowOfPath(task->strFilePath);
    AppendRowCells(m_downloadingModel, task);
    const int row = m_downloadingModel->rowCount() - 1;
    auto* bar = new QDownloadingProgressBar(this);
    bar->Reset(0);
    m_downloadinglst->setIndexWidget(m_downloadingModel->index(row, 4), bar);
    // The path is kept as the task's raw bytes. The operator widget gets it decoded as local 8-bit
    // text, the same way RowOfPath decodes it, so a name that comes back through SignalDelete can
    // be matched to this row.
    const QByteArray path = QByteArray::fromStdString(task->strFilePath);
    m_downloadingModel->setData(m_downloadingModel->index(row, 0), path, kPathRole);
    m_downloadingModel->setData(m_downloadingModel->index(row, 0), -1, kIdRole);

    auto* operation = new DownloadOperatorWidget(this);
    operation->HideFirstButton(true);
    operation->SetFileName(QString::fromLocal8Bit(path));
    connect(operation, &DownloadOperatorWidget::SignalDelete, this, &CPlayBackDownLoadlistDlg::OnDeleteFile);
    connect(operation, &DownloadOperatorWidget::SignalOpenFolder, this, &CPlayBackDownLoadlistDlg::OnOpenFolder);
    connect(operation->btnPause, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBtnPause);
    connect(operation->btnDownload, &QPushButton::clicked, this, &CPlayBackDownLoadlistDlg::OnBtnDownLoad);
    m_downloadinglst->setIndexWidget(m_downloadingModel->index(row, 5), operation);

    // The column records the kind: ChannelHasActiveTask and RemoveTasksOfChannel find tasks by
    // file in column 1 and tasks by time span in column 2.
    const int column = kind == 2 ? 2 : 1;
    m_downloadingModel->setData(m_downloadingModel->index(row, column), QVariant::fromValue(task), kTaskRole);
    // Two separate maps, so one path may wait in both. Within one map a new task with the same
    // path takes over the entry.
    if (kind == 2)
        m_pendingByTime[task->strFilePath] = task;
    else
        m_pendingByFile[task->strFilePath] = task;
    // Needed because a failed row may have gone from the middle. With rows 1, 2, 3 and row 2
    // removed, the labels read 1, 3; the appended row is numbered 2 + 1 = 3, giving 1, 3, 3, and
    // this turns them into 1, 2, 3.
    RenumberRows(m_downloadingModel);
}

// A finished task is stored in column 0 whichever way it was asked for, and that is where the
// delete code and UpdateExportedSize look. The row has a done icon instead of a bar, and its pause
// and download buttons are left unconnected because nothing remains to be controlled.
void CPlayBackDownLoadlistDlg::AddDownloadedRow(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    if (!task)
        return;
    AppendRowCells(m_downloadedModel, task);
    const int row = m_downloadedModel->rowCount() - 1;
    m_downloadedlst->setIndexWidget(m_downloadedModel->index(row, 4), NewDownloadOkIcon(this));
    m_downloadedModel->setData(m_downloadedModel->index(row, 0), QVariant::fromValue(task), kTaskRole);
    const QByteArray path = QByteArray::fromStdString(task->strFilePath);
    m_downloadedModel->setData(m_downloadedModel->index(row, 0), path, kPathRole);

    auto* operation = new DownloadOperatorWidget(this);
    operation->HideFirstButton(true);
    operation->SetFileName(QString::fromLocal8Bit(path));
    connect(operation, &DownloadOperatorWidget::SignalDelete, this, &CPlayBackDownLoadlistDlg::OnDeleteFile);
    connect(operation, &DownloadOperatorWidget::SignalOpenFolder, this, &CPlayBackDownLoadlistDlg::OnOpenFolder);
    m_downloadedlst->setIndexWidget(m_downloadedModel->index(row, 5), operation);
    RenumberRows(m_downloadedModel);
}

// A path already waiting in the time-span map is skipped without a message, so repeated calls with
// the same task do not stack up rows.
void CPlayBackDownLoadlistDlg::AddTimeSpanTask(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    if (task && m_pendingByTime.find(task->strFilePath) == m_pendingByTime.end())
        AddDownloadingRow(task, 2);
}

// Answers -1 when the path is being downloaded in whatever format, -2 when it is finished in the
// same format, and 0 otherwise, also for an empty task or without a download component. Finished
// in another format gives 0, because the format decides the suffix and so the name of the exported
// file.
int CPlayBackDownLoadlistDlg::CheckTaskExists(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    if (!task || !m_download)
        return 0;
    // Held over both loops, so a task that another holder of this lock moves from the running to
    // the finished map cannot slip through between them.
    wkl::DAutoLock lock(m_download->GetTaskLock());
    for (const auto& entry : m_download->GetDownloadingTasks()) {
        if (entry.second && entry.second->strFilePath == task->strFilePath)
            return -1;
    }
    for (const auto& entry : m_download->GetDownloadedTasks()) {
        if (entry.second && entry.second->strFilePath == task->strFilePath && entry.second->nFormat == task->nFormat)
            return -2;
    }
    return 0;
}

bool CPlayBackDownLoadlistDlg::IsAutoPopup() const
{
    return !chkNoPopup->isChecked();
}

void CPlayBackDownLoadlistDlg::ShowDownloadingList()
{
    OnBnClickedRadioDownloading();
}

// column picks the kind, 1 by file or 2 by time span. Paused and waiting tasks count as active
// too, by the same span of state values as in IsTaskQueued.
bool CPlayBackDownLoadlistDlg::ChannelHasActiveTask(const QString& channelId, int column) const
{
    const std::string channel = channelId.toStdString();
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row, column);
        if (task && task->strChannelId == channel && task->nState >= Nexa::DOWNLOAD_TASK_WAITING &&
            task->nState <= Nexa::DOWNLOAD_TASK_PAUSED)
            return true;
    }
    return false;
}

bool CPlayBackDownLoadlistDlg::HasActiveFileTask(const QString& channelId) const
{
    return ChannelHasActiveTask(channelId, 1);
}

bool CPlayBackDownLoadlistDlg::HasActiveTimeTask(const QString& channelId) const
{
    return ChannelHasActiveTask(channelId, 2);
}

// Takes tasks of the channel in whatever state, but only of the kind that column stands for.
void CPlayBackDownLoadlistDlg::RemoveTasksOfChannel(const QString& channelId, int column)
{
    if (!m_download)
        return;
    const std::string channel = channelId.toStdString();
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row, column);
        // A removal moves the following rows up by one. After row 1 of three is removed, the old
        // row 2 sits at 1; stepping back to 0 lets the loop's increment visit 1 again. When the
        // removal is turned down the row stays and the loop moves on.
        if (task && task->strChannelId == channel && RemoveRowFromDownloadingList(row))
            --row;
    }
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row)
        m_downloadingModel->setData(m_downloadingModel->index(row, 0), QString::number(row + 1), Qt::EditRole);
}

void CPlayBackDownLoadlistDlg::RemoveFileTasksOfChannel(const QString& channelId)
{
    RemoveTasksOfChannel(channelId, 1);
}

void CPlayBackDownLoadlistDlg::RemoveTimeTasksOfChannel(const QString& channelId)
{
    RemoveTasksOfChannel(channelId, 2);
}

// Asks the download component and not the rows, so tasks that are listed here but not yet in its
// running map do not count.
bool CPlayBackDownLoadlistDlg::HasRunningDownloads()
{
    if (!m_download)
        return false;
    wkl::DAutoLock lock(m_download->GetTaskLock());
    return !m_download->GetDownloadingTasks().empty();
}

// --- window -----------------------------------------------------------------------------------------------

void CPlayBackDownLoadlistDlg::RenumberRows(Facetta::LXStandardItemModelEx* model) const
{
    // Writes only the numbers that differ, which spares the view a change notice for each row that
    // is already right.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString number = QString::number(row + 1);
        if (model->index(row, 0).data(Qt::DisplayRole).toString() != number)
            model->setData(model->index(row, 0), number, Qt::EditRole);
    }
}

// Both check states are set outright, because the click has already toggled the button: a click on
// the active one would otherwise leave neither checked. Which view is hidden is also what the
// delete slots go by to choose the list.
void CPlayBackDownLoadlistDlg::OnBnClickedRadioDownloading()
{
    if (m_released)
        return;
    m_downloadinglst->show();
    m_downloadedlst->hide();
    m_btnDownloaded->setChecked(false);
    m_btnDownloading->setChecked(true);
    btnPause->show();
    btnStart->show();
}

void CPlayBackDownLoadlistDlg::OnBnClickedRadioDownloaded()
{
    if (m_released)
        return;
    m_downloadinglst->hide();
    m_downloadedlst->show();
    m_btnDownloaded->setChecked(true);
    m_btnDownloading->setChecked(false);
    // Pausing and starting apply to unfinished exports, so these buttons go away with that list;
    // Delete stays and serves both.
    btnPause->hide();
    btnStart->hide();
}

void CPlayBackDownLoadlistDlg::OnSelectAllDownloadingRows(int, bool bChecked)
{
    CheckAllRows(m_downloadingModel, bChecked);
}

void CPlayBackDownLoadlistDlg::OnSelectAllDownloadedRows(int, bool bChecked)
{
    CheckAllRows(m_downloadedModel, bChecked);
}

// Relies on an item in column 0 of every row, which AppendRowCells provides.
void CPlayBackDownLoadlistDlg::CheckAllRows(Facetta::LXStandardItemModelEx* model, bool checked)
{
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < model->rowCount(); ++row)
        model->item(row, 0)->setCheckState(state);
    // The box beside "All" shows what it did, so the next click does the other.
    model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

// Any result other than 1024, such as the second button's, counts as a refusal.
bool CPlayBackDownLoadlistDlg::Confirm(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, 1024 | 8192) == 1024;
}

// The exported file carries the suffix of its format, which may differ from the one in the task's
// path. The path is cut at its last dot and the format's suffix added: "D:/rec/a.tmp" becomes
// "D:/rec/a" plus that suffix. Without a dot rfind gives npos and substr keeps the whole path. The
// task must not be empty.
void CPlayBackDownLoadlistDlg::DeleteDownloadedFile(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    const std::string& path = task->strFilePath;
    const size_t dot = path.rfind('.');
    QString name;
    AnsiToQString(path.substr(0, dot).c_str(), name);
    name += GetFormatSuffix(task->nFormat);
    // A failure, for example because the file is already gone, is just logged; the callers still
    // drop the entry and the row.
    if (!QFile::remove(name))
        WKL_LOG(2, "remove file error : %d", errno);
}

// Drops the finished entries of this path in all formats. If they stayed, CheckTaskExists would go
// on answering -2 for an export whose row and file have been deleted.
void CPlayBackDownLoadlistDlg::EraseFinishedTasksOfPath(const std::string& path)
{
    if (!m_download)
        return;
    wkl::DAutoLock lock(m_download->GetTaskLock());
    Nexa::IDownloadComponent::DownloadTaskMap& finished = m_download->GetDownloadedTasks();
    for (auto it = finished.begin(); it != finished.end();) {
        // erase returns the iterator after the removed entry, so the loop advances by itself only
        // when nothing was erased.
        if (it->second && it->second->strFilePath == path)
            it = finished.erase(it);
        else
            ++it;
    }
}

void CPlayBackDownLoadlistDlg::OnBtnDelete()
{
    bool anyChecked = false;
    // isHidden tells whether the list itself was hidden by the tab slots; isVisible would also be
    // false whenever the window is not on screen.
    if (!m_downloadinglst->isHidden()) {
        for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
            if (m_downloadingModel->item(row, 0)->checkState() != Qt::Checked)
                continue;
            // Asked once, at the first checked row, so a refusal returns before anything has been
            // removed and later checked rows raise no further question.
            if (!anyChecked && !Confirm(tr("Are you sure to delete the selected downloading items?")))
                return;
            anyChecked = true;
            if (RemoveRowFromDownloadingList(row))
                --row;
        }
        OnBnClickedRadioDownloading();
    } else if (!m_downloadedlst->isHidden()) {
        for (int row = 0; row < m_downloadedModel->rowCount(); ++row) {
            // Numbers are put right while walking. If the second of four rows is deleted, the next
            // pass finds the old third row at index 1 with the text "3" and changes it to "2". The
            // RenumberRows call at the end covers the other list.
            const QString number = QString::number(row + 1);
            if (m_downloadedModel->item(row, 0)->text() != number)
                m_downloadedModel->item(row, 0)->setText(number);
            if (m_downloadedModel->item(row, 0)->checkState() != Qt::Checked)
                continue;
            if (!anyChecked && !Confirm(tr("Are you sure to delete the selected downloaded items and remove files?")))
                return;
            anyChecked = true;
            const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row, 0, true);
            if (!task)
                return;
            DeleteDownloadedFile(task);
            // The path is read from the row's own cell, so this has to happen before the row is
            // removed.
            EraseFinishedTasksOfPath(m_downloadedModel->item(row, 0)->data(kPathRole).toByteArray().toStdString());
            m_downloadedModel->removeRow(row);
            --row;
        }
        OnBnClickedRadioDownloaded();
    }
    if (!anyChecked) {
        TalClientApp().AddNotification(tr("Tips"), tr("Please select one file!"), 1);
        return;
    }
    UpdateExportedSize();
    RenumberRows(m_downloadingModel);
}

// Compares decoded text, not bytes, and gives the first match or -1. More rows with the same path
// may follow it.
int CPlayBackDownLoadlistDlg::RowOfPath(const QString& path, bool downloaded) const
{
    Facetta::LXStandardItemModelEx* model = downloaded ? m_downloadedModel : m_downloadingModel;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (QString::fromLocal8Bit(model->index(row, 0).data(kPathRole).toByteArray()) == path)
            return row;
    }
    return -1;
}

void CPlayBackDownLoadlistDlg::OnDeleteFile(QString strFileName)
{
    if (strFileName.isEmpty())
        WKL_LOG(2, "OnDeleteFile, file name is empty!");
    // The list on show decides where the name is looked up, since the same path can stand in both.
    if (!m_downloadedlst->isHidden()) {
        const int row = RowOfPath(strFileName, true);
        if (row < 0)
            return;
        if (!Confirm(tr("Are you sure to delete the current downloaded file?")))
            return;
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row, 0, true);
        if (!task)
            return;
        DeleteDownloadedFile(task);
        EraseFinishedTasksOfPath(task->strFilePath);
        // Worked out before the removal changes the row count. Deleting the last of five rows
        // leaves 1 to 4 correct; deleting the third leaves 1, 2, 4, 5, which has to be renumbered.
        const bool last = row == m_downloadedModel->rowCount() - 1;
        m_downloadedModel->removeRow(row);
        if (!last)
            RenumberRows(m_downloadedModel);
        UpdateExportedSize();
        return;
    }
    // One path can have several rows here, for instance by file and by time span, so it is looked
    // up afresh after each removal and each row is confirmed separately. The break matters: a row
    // that could not be removed would be found again without end.
    for (int row = RowOfPath(strFileName, false); row >= 0; row = RowOfPath(strFileName, false)) {
        if (!Confirm(tr("Are you sure to delete the current downloading item?")))
            return;
        if (!RemoveRowFromDownloadingList(row))
            break;
    }
    OnBnClickedRadioDownloading();
    UpdateExportedSize();
    RenumberRows(m_downloadingModel);
}

void CPlayBackDownLoadlistDlg::OnOpenFolder(QString strFileName)
{
    if (strFileName.isEmpty())
        return;
    // The folder of the file (paths here use "/"), never the file itself.
    QString folder = strFileName;
    // "D:\rec\a.mp4" first becomes "D:/rec/a.mp4", and cutting at the last slash leaves "D:/rec",
    // so one search is enough for both kinds of separator.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        folder = folder.left(slash);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Unfinished tasks count with what has arrived so far, finished ones with their full size, and
// failed ones not at all. A running task at 300 of 1000, a failed one at 120 and a finished one of
// 2000 show as 2300 KB.
void CPlayBackDownLoadlistDlg::UpdateExportedSize()
{
    if (m_released)
        return;
    uint64_t total = 0;
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row);
        if (task && task->nState != Nexa::DOWNLOAD_TASK_FAILED)
            total += task->nCurrentSize;
    }
    for (int row = 0; row < m_downloadedModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row, 0, true);
        if (task)
            total += task->nFileSize;
    }
    m_labelDownloaded->setText(QStringLiteral("%1 KB").arg(total));
    // The label is as wide as its text; when the window's layout request got lost on the way to being shown,
    // a longer figure would keep the old width and lose its unit. Activating an up-to-date layout costs nothing.
    if (QLayout* layout = m_labelDownloaded->parentWidget()->layout())
        layout->activate();
}

// The base class handles the key first, then the same event goes out by signal. Qt owns the event
// and it is valid only during this call, so a receiver must be connected directly and must not
// keep the pointer.
void CPlayBackDownLoadlistDlg::keyPressEvent(QKeyEvent* event)
{
    LXGUI::LXDialog::keyPressEvent(event);
    emit sgnKeyPressed(event);
}

void CPlayBackDownLoadlistDlg::showEvent(QShowEvent* event)
{
    LXGUI::LXDialog::showEvent(event);
    // Recounts on showing, which replaces the initial "0 M" text and any figure that went stale
    // while the window was hidden.
    UpdateExportedSize();
}
