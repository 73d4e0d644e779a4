/*
 * Shows local record and picture exports in four tables, an in-progress and a done table for each
 * kind, and drives the work behind them. Records wait in m_pendingRecords and go one at a time to
 * the render component or the MP4 converter; m_running holds the one under way, and its end report
 * moves or fails the row and starts the next. Pictures go in batches to a copy thread, and the
 * slots release a permit to it after each report. Rows carry their keys as Qt::UserRole data, so
 * lookups never depend on displayed text.
 */
#include "PlayBackCtrl/DownLoad/localexportprocessdlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "PlayBackCtrl/DownLoad/downloadoperatorwidget.h"
#include "PlayBackCtrl/DownLoad/newdownloadokicon.h"
#include "PlayBackCtrl/DownLoad/picturecopythread.h"
#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"
#include "PlayBackCtrl/DownLoad/qplaybackconvertor.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const int kMp4Format = 32;
const int kPictureBatch = 200;
const int kHeaderOptionRole = 367;
// Record tables.
const int kColNumber = 0, kColStart = 1, kColEnd = 2, kColSize = 3, kColState = 4, kColOperation = 5, kColKey = 6;
// Picture tables.
const int kPicColTime = 1, kPicColSize = 2, kPicColState = 3, kPicColOperation = 4, kPicColTarget = 5;

// The value is cut to its low 32 bits as an unsigned number, so -1 would show as a date in 2106
// rather than in 1969. The text is in local time.
QString TimeText(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(uint32_t(seconds))).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Cuts at the last dot only: "a.b.vrx" gives "a.b", a name without a dot comes back whole, and
// ".vrx" gives an empty string.
QString BaseOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// The user value is what the row lookups read back later. Only the default, invalid QVariant
// leaves the role unset; an empty QString is still stored. The caller has to put the item into a
// model, which then owns it.
QStandardItem* TextItem(const QString& text, const QVariant& user = QVariant())
{
    auto* item = new QStandardItem(text);
    if (user.isValid())
        item->setData(user, Qt::UserRole);
    return item;
}
} // namespace

LocalExportProcessDlg::LocalExportProcessDlg(QWidget* parent) : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    SetupUi();
    SetTitle(tr("Export Progress"));
    SetCloseAnimaEnable(false);
    resize(660, 570);

    m_copyThread = new PictureCopyThread(this);
    m_copyThread->start(QThread::InheritPriority);
    // SignalConvertFinished carries a std::string and may be emitted outside the GUI thread. A
    // queued connection can only copy argument types known to the meta-object system, so without
    // this registration the end report would be lost and the queue would stand still.
    qRegisterMetaType<std::string>("std::string");
    m_mp4 = QPlaybackMP4Convert::GetInstance();

    connect(m_copyThread, &PictureCopyThread::sgnOperOneFileSuccess, this, &LocalExportProcessDlg::OnOperPictureSuccess);
    connect(m_copyThread, &PictureCopyThread::sgnOperOneFileFailed, this, &LocalExportProcessDlg::OnOperPictureFailed);
    connect(this, &LocalExportProcessDlg::SignalConvertFinished, this, &LocalExportProcessDlg::OnConvertingFinished);
    connect(this, &LocalExportProcessDlg::SignalConvertProgress, this, &LocalExportProcessDlg::OnConvertingProgress);
    // The MP4 converter is one instance for the whole process, so these two slots also hear of
    // files that others gave it. They compare route and sequence with m_running before they touch
    // a row.
    connect(m_mp4, &QPlaybackMP4Convert::sgnConvertingResult, this, &LocalExportProcessDlg::OnConvertingMP4Finished);
    connect(m_mp4, &QPlaybackMP4Convert::sgnConvertingProgress, this, &LocalExportProcessDlg::OnConvertingMP4Progress);
    connect(btnDownloadingDelete, &QPushButton::clicked, this, &LocalExportProcessDlg::OnDeleteFiles);
    connect(btnDownloading, &QPushButton::clicked, this, &LocalExportProcessDlg::OnDownloadingBtnClicked);
    connect(btnDownloaded, &QPushButton::clicked, this, &LocalExportProcessDlg::OnDownloadedBtnClicked);

    // The render component may be absent. The dialog still opens then, but a record export in a
    // format other than MP4 fails at once in StartNextExport, because its sequence stays -1.
    m_render = TalClientApp().m_pRenderComponent;
    if (m_render)
        m_render->RegisterNotify(&LocalExportProcessDlg::RenderNotifyCallback, this);

    const QStringList recordHeaders = {tr("All"),  tr("Start Time"), tr("End Time"), tr("Size(MB)"),
                                       tr("State"), tr("Operation"), tr("FileName")};
    const QStringList pictureHeaders = {tr("All"), tr("Snap Time"), tr("Size(KB)"), tr("State"), tr("Operation"),
                                        tr("FileName")};
    m_recordDownloadingModel = new Facetta::LXStandardItemModelEx(0, recordHeaders.size(), true, nullptr);
    m_recordDownloadedModel = new Facetta::LXStandardItemModelEx(0, recordHeaders.size(), true, nullptr);
    m_pictureExportingModel = new Facetta::LXStandardItemModelEx(0, pictureHeaders.size(), true, nullptr);
    m_pictureExportedModel = new Facetta::LXStandardItemModelEx(0, pictureHeaders.size(), true, nullptr);
    SetupTable(recordDownloadingTableView, m_recordDownloadingModel, recordHeaders, {80, 140, 140, 90, 110});
    SetupTable(recordDownloadedTableView, m_recordDownloadedModel, recordHeaders, {80, 140, 140, 90, 70});
    SetupTable(pictureExportingTable, m_pictureExportingModel, pictureHeaders, {80, 140, 90, 120, 80});
    SetupTable(pictureExportedTable, m_pictureExportedModel, pictureHeaders, {80, 140, 90, 120, 80});
    // The last column only carries the record key or the picture's target path as user data. It is
    // hidden rather than left out, since RowOfKey and the delete code read it.
    recordDownloadingTableView->setColumnHidden(kColKey, true);
    recordDownloadedTableView->setColumnHidden(kColKey, true);
    pictureExportingTable->setColumnHidden(kPicColTarget, true);
    pictureExportedTable->setColumnHidden(kPicColTarget, true);
    pictureExportingTable->hide();
    pictureExportedTable->hide();
}

// The order matters: the copy thread has to be out of its loop before it is deleted, and the views
// let go of the models before those go. The models were created without a parent, so they are
// deleted by hand here.
LocalExportProcessDlg::~LocalExportProcessDlg()
{
    // The copy thread may be waiting for a permit: wake it and let it leave before it goes.
    StopCopyThread();
    delete m_copyThread;
    m_copyThread = nullptr;
    for (QTreeView* view : {static_cast<QTreeView*>(recordDownloadingTableView),
                            static_cast<QTreeView*>(recordDownloadedTableView),
                            static_cast<QTreeView*>(pictureExportingTable), static_cast<QTreeView*>(pictureExportedTable)})
        view->setModel(nullptr);
    delete m_recordDownloadingModel;
    delete m_recordDownloadedModel;
    delete m_pictureExportingModel;
    delete m_pictureExportedModel;
    if (m_render)
        m_render->UnregisterNotify(&LocalExportProcessDlg::RenderNotifyCallback, this);
    m_render = nullptr;
}

void LocalExportProcessDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    auto* verticalLayout2 = new QVBoxLayout(central);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(6);
    verticalLayout2->setContentsMargins(11, 11, 11, 11);
    auto* verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    auto* horizontalLayout2 = new QHBoxLayout();
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(6);
    auto listButton = [central](const char* name, const QString& text) {
        auto* button = new QPushButton(text, central);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(104, 27);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(true);
        return button;
    };
    btnDownloading = listButton("btnDownloading", tr("Downloading"));
    btnDownloading->setChecked(true);
    btnDownloaded = listButton("btnDownloaded", tr("Downloaded"));
    horizontalLayout2->addWidget(btnDownloading);
    horizontalLayout2->addWidget(btnDownloaded);
    horizontalLayout2->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout2);

    btnDownloadingDelete = new QPixmapButton(central);
    btnDownloadingDelete->setObjectName(QStringLiteral("btnDownloadingDelete"));
    btnDownloadingDelete->setText(tr("Delete"));
    btnDownloadingDelete->setFixedSize(120, 26);
    btnDownloadingDelete->setFocusPolicy(Qt::NoFocus);
    btnDownloadingDelete->SetIconSize(18, 18);
    btnDownloadingDelete->SetPixmapStrip(QStringLiteral("./Skin/theme1/playback/ListDelete.png"));
    verticalLayout->addWidget(btnDownloadingDelete);

    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    auto table = [central](const char* name) {
        auto* view = new LXGUI::LXTableView(central);
        view->setObjectName(QLatin1String(name));
        return view;
    };
    recordDownloadingTableView = table("recordDownloadingTableView");
    recordDownloadedTableView = table("recordDownloadedTableView");
    pictureExportingTable = table("pictureExportingTable");
    pictureExportedTable = table("pictureExportedTable");
    // The record tables share one grid row and the picture tables the other. ShowTables leaves one
    // of the four visible, and since hidden widgets take no room in a Qt layout, that one fills
    // the space.
    gridLayout->addWidget(recordDownloadingTableView, 0, 1);
    gridLayout->addWidget(recordDownloadedTableView, 0, 2);
    gridLayout->addWidget(pictureExportingTable, 1, 1);
    gridLayout->addWidget(pictureExportedTable, 1, 2);
    verticalLayout->addLayout(gridLayout);
    verticalLayout2->addLayout(verticalLayout);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    cbxNotAutoPopup = new LXGUI::LXCheckBox(central);
    cbxNotAutoPopup->setObjectName(QStringLiteral("cbxNotAutoPopup"));
    cbxNotAutoPopup->setFocusPolicy(Qt::NoFocus);
    auto* label = new QLabel(tr("Don't auto popup"), central);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(cbxNotAutoPopup);
    horizontalLayout->addWidget(label);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout2->addLayout(horizontalLayout);
}

// Prepares one of the four tables. The widths list may be shorter than the headers: the columns
// left over keep the default width, and the last visible one stretches to the edge.
void LocalExportProcessDlg::SetupTable(LXGUI::LXTableView* view, Facetta::LXStandardItemModelEx* model,
                                       const QStringList& headers, const QList<int>& widths)
{
    for (int i = 0; i < headers.size(); ++i) {
        model->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::DisplayRole);
        model->setHeaderData(i, Qt::Horizontal, true, kHeaderOptionRole);
    }
    model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    // The "All" box of the first header section checks or clears every row of its table.
    auto* header = new LXGUI::LXHeaderView(Qt::Horizontal, view);
    header->setDefaultAlignment(view->header()->defaultAlignment());
    view->setHeader(header);
    // The state is applied to the rows and then stored in the header section. Rows added later
    // start unchecked whatever the header box shows.
    connect(header, &LXGUI::LXHeaderView::SignalHeadClicked, this, [model](Qt::CheckState state) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (QStandardItem* item = model->item(row, 0))
                item->setCheckState(state);
        }
        model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
    });
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->header()->setStretchLastSection(true);
    // Widths come after setModel, because the header has no sections to resize until a model gives
    // it columns.
    for (int i = 0; i < widths.size(); ++i)
        view->setColumnWidth(i, widths.at(i));
}

// Entry point for the render component, with the dialog passed as the user value at registration.
// It touches no widget and only emits signals, so a call from another thread reaches the slots
// through the event loop of the GUI thread. An end report has its own sequence and result members,
// while a progress report carries the sequence in nValue1 and the percentage in nValue2. Other
// notifications are ignored and still return 0; only a null argument gives -1.
int LocalExportProcessDlg::RenderNotifyCallback(int, const Nexa::RenderNotifyInfo* record, void* user)
{
    if (!record || !user)
        return -1;
    auto* self = static_cast<LocalExportProcessDlg*>(user);
    if (record->nClass == Nexa::RENDER_CLASS_END && record->nKind == Nexa::RENDER_NOTIFY_EXPORT_END)
        emit self->SignalConvertFinished(record->nSequence, record->strFileName, long(record->nResult));
    else if (record->nClass == Nexa::RENDER_CLASS_STATE && record->nKind == Nexa::RENDER_NOTIFY_EXPORT_PROGRESS)
        emit self->SignalConvertProgress(record->nValue1, record->nValue2);
    return 0;
}

// Each output pointer may be null. The outputs are written even when nothing runs, so the caller
// has to test the return value before using them.
bool LocalExportProcessDlg::RunningExport(Route* route, int* sequence, QString* key) const
{
    if (route)
        *route = m_running.route;
    if (sequence)
        *sequence = m_running.sequence;
    if (key)
        *key = m_running.key;
    return m_running.active;
}

// Mode 1 stands for records, any other value for pictures. The tables do not switch here but in
// the next ShowTables, from showEvent or a click on a list button. The delete slots read the mode
// too, so it has to agree with the visible table.
void LocalExportProcessDlg::SetExportMode(int mode)
{
    m_mode = mode;
}

// A dialog that is already open is left alone, whatever the box says; the check box only decides
// whether a hidden one comes up.
void LocalExportProcessDlg::AutoPopup()
{
    if (isVisible())
        return;
    if (cbxNotAutoPopup->isChecked())
        hide();
    else
        show();
}

// Adds a row for each record that is not yet waiting, then starts the queue. The row itself keeps
// what the export will need later: the format under the start time, the folder under the end time
// and the key in the hidden column.
void LocalExportProcessDlg::AddExportRecords(const QString& folder,
                                             const std::map<QString, Nexa::LocalRecordInfo_t>& records, int format)
{
    AutoPopup();
    for (const auto& entry : records) {
        const QString& key = entry.first;
        // A key that is still waiting or running is not queued twice. A failed export has left
        // m_pendingRecords, so its record passes here and gets a second row under the same key,
        // which is why later lookups cannot rely on the key alone.
        if (m_pendingRecords.count(key))
            continue;
        const Nexa::LocalRecordInfo_t& record = entry.second;
        const int row = m_recordDownloadingModel->rowCount();
        QList<QStandardItem*> items;
        QStandardItem* number = TextItem(QString::number(row + 1), qlonglong(record.nRecordId));
        number->setCheckable(true);
        // Sizes are shown in units of 1048576 bytes with two decimals, so 5242880 reads "5.00".
        items << number << TextItem(TimeText(record.nStartTime), format) << TextItem(TimeText(record.nEndTime), folder)
              << TextItem(QString::number(double(record.nFileSize) / 1048576.0, 'f', 2)) << TextItem(QString())
              << TextItem(QString()) << TextItem(QString(), key);
        m_recordDownloadingModel->appendRow(items);
        auto* bar = new QDownloadingProgressBar(this);
        bar->Reset(format == 0 ? 1 : 2);
        // The bar and the buttons are attached after appendRow, since an index is only valid once
        // its row exists.
        recordDownloadingTableView->setIndexWidget(m_recordDownloadingModel->index(row, kColState), bar);
        NewOperator(recordDownloadingTableView, m_recordDownloadingModel->index(row, kColOperation), key);
        m_pendingRecords[key] = record;
    }
    StartNextExport();
}

// Null when the row has no widget in its state cell or one of another type, so callers test the
// result.
QDownloadingProgressBar* LocalExportProcessDlg::RecordBar(int row) const
{
    return qobject_cast<QDownloadingProgressBar*>(
        recordDownloadingTableView->indexWidget(m_recordDownloadingModel->index(row, kColState)));
}

// Runs one export at a time: it returns at once while m_running is active and is called again
// whenever that may have changed. Each pass of the loop files an export, takes a refused record
// out of m_pendingRecords or returns, so the loop ends even when every start is refused.
void LocalExportProcessDlg::StartNextExport()
{
    // A start refused at once fails its row and the queue goes on with the next one.
    while (!m_pendingRecords.empty() && !m_running.active) {
        int row = -1;
        QString key;
        for (int r = 0; r < m_recordDownloadingModel->rowCount(); ++r) {
            const QString candidate = m_recordDownloadingModel->item(r, kColKey)->data(Qt::UserRole).toString();
            QDownloadingProgressBar* bar = RecordBar(r);
            // The key has to be pending and the bar unfinished. With a failed row 0 and the same
            // record queued again in row 3, the key matches both, but only row 3 still has an open
            // bar.
            if (m_pendingRecords.count(candidate) && bar && !bar->IsFinished()) {
                row = r;
                key = candidate;
                break;
            }
        }
        if (row < 0)
            return;
        const int format = m_recordDownloadingModel->item(row, kColStart)->data(Qt::UserRole).toInt();
        const QString folder = m_recordDownloadingModel->item(row, kColEnd)->data(Qt::UserRole).toString();
        // This is a reference into m_pendingRecords. FailRecordRow erases that entry, so the
        // record must not be used after that call.
        const Nexa::LocalRecordInfo_t& record = m_pendingRecords[key];
        const QString fileName = QString::fromUtf8(record.szFileName);
        // The record's folder is stored without a closing separator.
        const QString source = PictureCopyThread::JoinFilePath(QString::fromUtf8(record.szDirectory), fileName);
        QString target = PictureCopyThread::JoinFilePath(folder, BaseOf(fileName) + GetRecordFileSuffix(format));
        int sequence = -1;
        Route route = RouteRender;
        if (format == kMp4Format) {
            route = RouteMP4;
            target += QStringLiteral(".mp4");
            sequence = m_mp4->AddVRXFile(source, target);
        } else if (m_render) {
            // The render component takes narrow strings in the local 8-bit encoding, and
            // OnConvertingFinished decodes the reported name the same way. The MP4 converter is
            // given QStrings instead.
            sequence = m_render->ExportFile(source.toLocal8Bit().constData(), target.toLocal8Bit().constData(),
                                            record.nFileSize, format);
        }
        if (sequence < 0) {
            // The negative sequence is passed on as the result, so a refusal equal to
            // RENDER_EXPORT_NO_SPACE gets the disk space text in the notification.
            FailRecordRow(row, key, sequence);
            continue;
        }
        // Reports are matched against these four values, so they are filed together before control
        // returns to the event loop, where queued reports are handled.
        m_running.active = true;
        m_running.route = route;
        m_running.sequence = sequence;
        m_running.key = key;
    }
}

// Closes the bar, notifies the user and takes the record out of the queue, but leaves the row in
// the table. The entry is erased last because the message still needs its file name. Without a
// pending entry only the bar changes.
void LocalExportProcessDlg::FailRecordRow(int row, const QString& key, int result)
{
    if (QDownloadingProgressBar* bar = RecordBar(row))
        bar->SetFinished(false);
    const auto it = m_pendingRecords.find(key);
    if (it == m_pendingRecords.end())
        return;
    const int format = m_recordDownloadingModel->item(row, kColStart)->data(Qt::UserRole).toInt();
    const QString name = BaseOf(QString::fromUtf8(it->second.szFileName)) + GetRecordFileSuffix(format);
    QString text = tr("Failed to exporting record : %1!").arg(name) + QLatin1Char(' ');
    if (result == Nexa::RENDER_EXPORT_NO_SPACE)
        text += tr("Insufficient disk space!");
    TalClientApp().AddNotification(tr("Prompt"), text, 1);
    m_pendingRecords.erase(it);
}

void LocalExportProcessDlg::OnConvertingProgress(int sequence, int percent)
{
    // The route is compared as well as the sequence, because the two routes number their exports
    // separately and the same number can occur in both. A late report of a cancelled export is
    // dropped here too, as m_running has been cleared.
    if (!m_running.active || m_running.route != RouteRender || m_running.sequence != sequence) {
        WKL_LOG(2, "%s error, cannot find ID by seq:%d \n", "LocalExportProcessDlg::OnConvertingProgress", sequence);
        return;
    }
    const int row = RunningRow(m_running.key);
    // Held at 99 even when 100 is reported, so that a full bar is left to the end report, which
    // alone knows whether the export succeeded.
    if (QDownloadingProgressBar* bar = row >= 0 ? RecordBar(row) : nullptr)
        bar->SetProgress(std::min(percent, 99));
}

void LocalExportProcessDlg::OnConvertingMP4Progress(int sequence, int percent)
{
    // Dropped without a log entry, since the shared converter also reports the files of others and
    // a mismatch is normal here.
    if (!m_running.active || m_running.route != RouteMP4 || m_running.sequence != sequence)
        return;
    const int row = RunningRow(m_running.key);
    if (QDownloadingProgressBar* bar = row >= 0 ? RecordBar(row) : nullptr)
        bar->SetProgress(std::min(percent, 99));
}

void LocalExportProcessDlg::OnConvertingFinished(int sequence, std::string fileName, long result)
{
    EndExport(RouteRender, sequence, QString::fromLocal8Bit(fileName.c_str()), int(result));
}

void LocalExportProcessDlg::OnConvertingMP4Finished(int sequence, QString fileName, int result)
{
    EndExport(RouteMP4, sequence, fileName, result);
}

// Common end of both routes. It accepts only the report of the filed export, settles its row and
// starts the next one.
void LocalExportProcessDlg::EndExport(Route route, int sequence, const QString& fileName, int result)
{
    if (!m_running.active || m_running.route != route || m_running.sequence != sequence)
        return;
    // A copy, because the next step resets m_running and the key with it.
    const QString key = m_running.key;
    // Unfiled in every case: an export whose row went must not keep the next ones from starting.
    m_running = Running();
    const int row = RunningRow(key);
    if (row < 0) {
        WKL_LOG(2, "%s cannot find record: %s\n", "LocalExportProcessDlg::OnConvertingFinished",
                fileName.toLocal8Bit().constData());
        StartNextExport();
        return;
    }
    // The two routes report success differently: the render component with 0, the MP4 converter
    // with ResultDone.
    const bool success = route == RouteRender ? result == 0 : result == QPlaybackMP4Convert::ResultDone;
    if (success)
        MoveRecordToExported(row);
    else
        FailRecordRow(row, key, result);
    StartNextExport();
}

// Builds the done row from the pending record, then removes the old row and the entry, in that
// order, because the record is a reference into the map until the erase. The done row keeps the
// key, which is also the path its delete and open-folder buttons work with.
void LocalExportProcessDlg::MoveRecordToExported(int row)
{
    const QString key = m_recordDownloadingModel->item(row, kColKey)->data(Qt::UserRole).toString();
    const auto it = m_pendingRecords.find(key);
    if (it == m_pendingRecords.end())
        return;
    const Nexa::LocalRecordInfo_t& record = it->second;
    const int format = m_recordDownloadingModel->item(row, kColStart)->data(Qt::UserRole).toInt();
    // The row count before the append is the index of the new row: with 3 done rows, the new one
    // has index 3 and shows number 4.
    const int done = m_recordDownloadedModel->rowCount();
    QList<QStandardItem*> items;
    QStandardItem* number = TextItem(QString::number(done + 1), qlonglong(record.nRecordId));
    number->setCheckable(true);
    items << number << TextItem(TimeText(record.nStartTime), format) << TextItem(TimeText(record.nEndTime))
          << TextItem(QString::number(double(record.nFileSize) / 1048576.0, 'f', 2)) << TextItem(QString())
          << TextItem(QString()) << TextItem(QString(), key);
    m_recordDownloadedModel->appendRow(items);
    recordDownloadedTableView->setIndexWidget(m_recordDownloadedModel->index(done, kColState), NewDownloadOkIcon(this));
    NewOperator(recordDownloadedTableView, m_recordDownloadedModel->index(done, kColOperation), key);
    m_recordDownloadingModel->removeRow(row);
    m_pendingRecords.erase(it);
    Renumber(m_recordDownloadingModel, row);
}

// Puts the button cell into a row and ties it to the delete and open-folder slots. For the length
// of the delete call m_deletingOperator names the clicked widget, so OnDeleteFile can find that
// very row among rows sharing a key. It has to be null again afterwards, or a later delete by key
// alone would look for this widget.
void LocalExportProcessDlg::NewOperator(LXGUI::LXTableView* view, const QModelIndex& index, const QString& file)
{
    auto* widget = new DownloadOperatorWidget(this);
    widget->HideFirstButton(true);
    widget->SetFileName(file);
    connect(widget, &DownloadOperatorWidget::SignalDelete, this, [this, widget](const QString& key) {
        m_deletingOperator = widget;
        OnDeleteFile(key);
        m_deletingOperator = nullptr;
    });
    connect(widget, &DownloadOperatorWidget::SignalOpenFolder, this, &LocalExportProcessDlg::OnOpenFolder);
    view->setIndexWidget(index, widget);
}

// Gives the first match only, and expects an item in that column of every row.
int LocalExportProcessDlg::RowOfKey(Facetta::LXStandardItemModelEx* model, int column, const QString& key) const
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r, column)->data(Qt::UserRole).toString() == key)
            return r;
    return -1;
}

int LocalExportProcessDlg::RunningRow(const QString& key) const
{
    // A record whose export failed keeps its row and may be queued again under the same key: the export runs
    // in the row whose bar has not finished, the one it was started for.
    for (int r = 0; r < m_recordDownloadingModel->rowCount(); ++r) {
        QDownloadingProgressBar* bar = RecordBar(r);
        if (bar && !bar->IsFinished() &&
            m_recordDownloadingModel->item(r, kColKey)->data(Qt::UserRole).toString() == key)
            return r;
    }
    return -1;
}

int LocalExportProcessDlg::RowOfPicture(int id) const
{
    for (int r = 0; r < m_pictureExportingModel->rowCount(); ++r)
        if (m_pictureExportingModel->item(r, 0)->data(Qt::UserRole).toInt() == id)
            return r;
    return -1;
}

// Changes only the displayed number; the identifier stored in the same item stays. After row 2 of
// five rows is removed, a call from 2 turns the old "4" and "5" into "3" and "4".
void LocalExportProcessDlg::Renumber(Facetta::LXStandardItemModelEx* model, int from)
{
    for (int r = std::max(0, from); r < model->rowCount(); ++r)
        model->item(r, 0)->setText(QString::number(r + 1));
}

// Adds rows in batches and hands the jobs to the copy thread after each batch. The list of fresh
// pictures holds pointers into the caller's map, so that map has to stay unchanged until this
// method returns.
void LocalExportProcessDlg::AddExportPictures(const QString& folder,
                                              const std::map<int, Nexa::PictureFileInfo_t>& pictures)
{
    AutoPopup();
    std::vector<const Nexa::PictureFileInfo_t*> fresh;
    for (const auto& entry : pictures)
        if (!m_pendingPictures.count(entry.first))
            fresh.push_back(&entry.second);
    const size_t count = fresh.size();
    std::map<int, QString> jobs;
    size_t next = 0;
    // Full batches, then the rest (possibly none): the copying starts after the first batch.
    const size_t batches = count / kPictureBatch + 1;
    for (size_t batch = 0; batch < batches; ++batch) {
        const size_t size = batch + 1 < batches ? size_t(kPictureBatch) : count % kPictureBatch;
        for (size_t j = 0; j < size; ++j, ++next) {
            // Keeps the window alive while many rows are built. Copy reports and button clicks are
            // handled inside this call, so tables and pending maps can change between two
            // pictures.
            QCoreApplication::processEvents();
            const Nexa::PictureFileInfo_t& picture = *fresh[next];
            const QString fileName = QString::fromUtf8(picture.szFileName);
            const QString target = PictureCopyThread::JoinFilePath(folder, fileName);
            QList<QStandardItem*> items;
            QStandardItem* number = TextItem(QString::number(j + 1), picture.nPictureId);
            number->setCheckable(true);
            items << number << TextItem(TimeText(picture.nCaptureTime))
                  << TextItem(QString::number(double(picture.nSize) / 1024.0, 'f', 2)) << TextItem(QString())
                  << TextItem(QString()) << TextItem(QString(), target);
            m_pictureExportingModel->insertRow(int(j), items);
            auto* bar = new QDownloadingProgressBar(this);
            bar->Reset(1);
            pictureExportingTable->setIndexWidget(m_pictureExportingModel->index(int(j), kPicColState), bar);
            NewOperator(pictureExportingTable, m_pictureExportingModel->index(int(j), kPicColOperation), target);
            m_pendingPictures[picture.nPictureId] = picture;
            jobs[picture.nPictureId] =
                PictureCopyThread::JoinFilePath(QString::fromUtf8(picture.szFolder), fileName);
        }
        // The thread is stopped before its job list is replaced, then started again. The jobs are
        // not cleared between batches, so each list also contains the earlier ones: 450 pictures
        // are announced as 200, 400 and 450.
        StopCopyThread();
        m_copyThread->SetJobs(jobs, folder);
        StartCopyThread();
        emit SignalCopyJobsHandedOver(int(jobs.size()));
    }
}

// The stop request has to come before the permit. A thread woken first could go on to its next
// wait without seeing the request, and wait() would then block the GUI thread for good.
void LocalExportProcessDlg::StopCopyThread()
{
    if (!m_copyThread)
        return;
    m_copyThread->RequestStop();
    m_copyThread->ReleaseOne();
    m_copyThread->wait();
}

void LocalExportProcessDlg::StartCopyThread()
{
    m_copyThread->StartCopy();
}

void LocalExportProcessDlg::OnOperPictureSuccess(int id, QString)
{
    const int row = RowOfPicture(id);
    if (row >= 0)
        MovePictureToExported(row);
    // Released even when the row is gone, because the thread may be waiting for this permit before
    // it copies the next picture.
    m_copyThread->ReleaseOne();
}

void LocalExportProcessDlg::MovePictureToExported(int row)
{
    const int id = m_pictureExportingModel->item(row, 0)->data(Qt::UserRole).toInt();
    const auto it = m_pendingPictures.find(id);
    if (it == m_pendingPictures.end())
        return;
    const QString target = m_pictureExportingModel->item(row, kPicColTarget)->data(Qt::UserRole).toString();
    const int done = m_pictureExportedModel->rowCount();
    QList<QStandardItem*> items;
    QStandardItem* number = TextItem(QString::number(done + 1), id);
    number->setCheckable(true);
    items << number << TextItem(TimeText(it->second.nCaptureTime))
          << TextItem(QString::number(double(it->second.nSize) / 1024.0, 'f', 2)) << TextItem(QString())
          << TextItem(QString()) << TextItem(QString(), target);
    m_pictureExportedModel->appendRow(items);
    pictureExportedTable->setIndexWidget(m_pictureExportedModel->index(done, kPicColState), NewDownloadOkIcon(this));
    NewOperator(pictureExportedTable, m_pictureExportedModel->index(done, kPicColOperation), target);
    m_pictureExportingModel->removeRow(row);
    m_pendingPictures.erase(it);
    Renumber(m_pictureExportingModel, 0);
}

// Unlike after a success, the row stays in the exporting table. The permit is released all the
// same, so one failed picture does not hold up the rest.
void LocalExportProcessDlg::OnOperPictureFailed(int id, QString)
{
    const int row = RowOfPicture(id);
    if (row >= 0) {
        auto* bar = new QDownloadingProgressBar(this);
        bar->SetFinished(true);
        pictureExportingTable->setIndexWidget(m_pictureExportingModel->index(row, kPicColState), bar);
    }
    m_copyThread->ReleaseOne();
}

// Deletes one row of the table in view together with its file and its pending entry. The table is
// picked with isHidden, which tells whether that table itself was hidden, independent of whether
// the dialog is on screen. With bShowTip false the caller has already asked the user.
void LocalExportProcessDlg::OnDeleteFile(QString key, bool bShowTip)
{
    if (key.isEmpty())
        return;
    LXGUI::LXTableView* view = nullptr;
    Facetta::LXStandardItemModelEx* model = nullptr;
    int keyColumn = kColKey;
    QString question;
    if (!recordDownloadingTableView->isHidden() && m_mode == 1) {
        view = recordDownloadingTableView;
        model = m_recordDownloadingModel;
        question = tr("Are you sure to delete the current downloading file?");
    } else if (!recordDownloadedTableView->isHidden() && m_mode == 1) {
        view = recordDownloadedTableView;
        model = m_recordDownloadedModel;
        question = tr("Are you sure to delete the current downloaded item?");
    } else if (!pictureExportingTable->isHidden()) {
        view = pictureExportingTable;
        model = m_pictureExportingModel;
        keyColumn = kPicColTarget;
        question = tr("Are you sure to delete the current exporting item?");
    } else {
        view = pictureExportedTable;
        model = m_pictureExportedModel;
        keyColumn = kPicColTarget;
        question = tr("Are you sure to delete the current exported item?");
    }
    // A row's own button (or the walk over the checked rows) removes that row, also when an earlier row of a
    // failed export has the same key.
    QWidget* const operatorWidget = m_deletingOperator;
    const int operationColumn = keyColumn == kColKey ? kColOperation : kPicColOperation;
    // Evaluated twice, before and after the question. It goes by the button widget when one is
    // known and otherwise falls back to the first row with the key.
    const auto rowToDelete = [&]() {
        if (!operatorWidget)
            return RowOfKey(model, keyColumn, key);
        for (int r = 0; r < model->rowCount(); ++r)
            if (view->indexWidget(model->index(r, operationColumn)) == operatorWidget)
                return r;
        return -1;
    };
    int row = rowToDelete();
    if (row < 0)
        return;
    if (bShowTip && LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), question,
                                                         LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
                        LXGUI::LXMessageBox::Ok)
        return;
    // Exports went on while the operator was asked: a row above may have moved to the done list.
    row = rowToDelete();
    if (row < 0)
        return;
    // A failed row is no longer pending: the key's pending record, its running export and the file under the
    // key then belong to the row queued again (or to its finished export), which stay.
    const bool failedRecord = view == recordDownloadingTableView && row != RunningRow(key);
    bool keyElsewhere = RowOfKey(m_recordDownloadedModel, kColKey, key) >= 0;
    for (int r = 0; failedRecord && r < model->rowCount(); ++r)
        keyElsewhere = keyElsewhere || (r != row && model->item(r, kColKey)->data(Qt::UserRole).toString() == key);
    if (view == recordDownloadingTableView && !failedRecord && m_running.active && m_running.key == key) {
        // Only this export ends; whatever else the converter holds keeps converting.
        if (m_running.route == RouteMP4)
            m_mp4->CancelFile(m_running.sequence);
        else if (m_render)
            m_render->CancelExport(m_running.sequence);
        // Cleared at once, so a late end report of the cancelled export matches nothing in
        // EndExport, and StartNextExport below finds the place free.
        m_running = Running();
    }
    // Read before removeRow, which destroys the item that holds it.
    const int pictureId = model->item(row, 0)->data(Qt::UserRole).toInt();
    model->removeRow(row);
    if (!failedRecord || !keyElsewhere)
        QFile::remove(key);
    if (view == recordDownloadingTableView && !failedRecord)
        m_pendingRecords.erase(key);
    else if (view == pictureExportingTable)
        m_pendingPictures.erase(pictureId);
    if (row < model->rowCount())
        Renumber(model, 0);
    // Fills the place of a cancelled export. If another export is still running, the call returns
    // without effect.
    if (view == recordDownloadingTableView)
        StartNextExport();
}

// Deletes all checked rows of the table in view through OnDeleteFile, which picks the table for
// itself by mode and visibility, so both selections have to agree. The user is asked once, at the
// first checked row; a refusal leaves everything as it was.
void LocalExportProcessDlg::OnDeleteFiles()
{
    LXGUI::LXTableView* view = nullptr;
    Facetta::LXStandardItemModelEx* model = nullptr;
    int keyColumn = kColKey;
    QString question;
    if (m_mode == 1 && !recordDownloadingTableView->isHidden()) {
        view = recordDownloadingTableView;
        model = m_recordDownloadingModel;
        question = tr("Are you sure to delete the selected exported items?");
    } else if (m_mode == 1) {
        view = recordDownloadedTableView;
        model = m_recordDownloadedModel;
        question = tr("Are you sure to delete the selected downloaded items and remove files?");
    } else if (!pictureExportingTable->isHidden()) {
        view = pictureExportingTable;
        model = m_pictureExportingModel;
        keyColumn = kPicColTarget;
        question = tr("Are you sure to delete the selected exported items?");
    } else {
        view = pictureExportedTable;
        model = m_pictureExportedModel;
        keyColumn = kPicColTarget;
        question = tr("Are you sure to delete the selected exported items and remove files?");
    }
    const int operationColumn = keyColumn == kColKey ? kColOperation : kPicColOperation;
    bool asked = false;
    // The index advances only past rows that stay. When row 0 is removed, the old row 1 moves up
    // to index 0 and is examined next; stepping on would skip it.
    for (int r = 0; r < model->rowCount();) {
        if (model->item(r, 0)->checkState() != Qt::Checked) {
            ++r;
            continue;
        }
        if (!asked) {
            asked = true;
            if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), question,
                                                     LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
                LXGUI::LXMessageBox::Ok)
                return;
        }
        const int before = model->rowCount();
        // This row goes, not an earlier unchecked one under the same key.
        m_deletingOperator = view->indexWidget(model->index(r, operationColumn));
        OnDeleteFile(model->item(r, keyColumn)->data(Qt::UserRole).toString(), false);
        m_deletingOperator = nullptr;
        // An unchanged count means that OnDeleteFile returned early, for instance on an empty key.
        // Without this step the loop would meet the same checked row forever.
        if (model->rowCount() == before)
            ++r;  // not removed: go past it
    }
    if (!asked) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select one item !"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    Renumber(model, 0);
    if (view == recordDownloadingTableView && model->rowCount() > 0)
        StartNextExport();
}

// Backslashes are turned into slashes first, so one search finds the last separator:
// "D:\rec\a.mp4" opens "D:/rec".
void LocalExportProcessDlg::OnOpenFolder(QString filePath)
{
    if (filePath.isEmpty())
        return;
    filePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = filePath.left(filePath.lastIndexOf(QLatin1Char('/')));
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Shows one of the four tables and hides the others. The delete slots read these flags to know
// which list the user means, so the visibility of the tables should change only through here.
void LocalExportProcessDlg::ShowTables(bool inProgress)
{
    const bool records = m_mode == 1;
    recordDownloadingTableView->setVisible(records && inProgress);
    recordDownloadedTableView->setVisible(records && !inProgress);
    pictureExportingTable->setVisible(!records && inProgress);
    pictureExportedTable->setVisible(!records && !inProgress);
}

void LocalExportProcessDlg::OnDownloadingBtnClicked()
{
    // Both buttons are checkable and set by hand. A click on the one already checked would
    // otherwise switch it off and leave neither marked.
    btnDownloading->setChecked(true);
    btnDownloaded->setChecked(false);
    ShowTables(true);
}

void LocalExportProcessDlg::OnDownloadedBtnClicked()
{
    btnDownloading->setChecked(false);
    btnDownloaded->setChecked(true);
    ShowTables(false);
}

// Applies a mode that was set while the dialog was hidden and keeps the list that was chosen last.
void LocalExportProcessDlg::showEvent(QShowEvent*)
{
    ShowTables(btnDownloading->isChecked());
}
