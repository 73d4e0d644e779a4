#include "VideoTalk/videotalkrecordquerypage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "View/Common/cexcelhtmlwriter.h"
#include "VideoTalk/videotalkqueryselecttree.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/exportfailuretext.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {
// The message boxes' one-button notice.
constexpr int kNoticeButtons = 0x4000;
// A text notification: the text alone.
constexpr int kNoticeText = 1;
constexpr double kExportRowHeight = 20.0;
// Days the calendar lets the operator reach back.
constexpr int kCalendarRestriction = 30;
const char kHeaderCellPrefix[] =
    "  <td rowspan=1 class=xl32  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kRecordCellPrefix[] =
    "  <td rowspan=1 class=xl41  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
} // namespace

VideoTalkRecordQueryPage::VideoTalkRecordQueryPage(const VideoTalkRecordQueryServices& services, Setup setup)
    : m_services(services), m_setup(std::move(setup)), m_sortSection(m_setup.sortSection)
{
    QWidget* page = m_setup.page;

    // The combo lists nothing: its line edit is the display of the device chosen in the picker.
    m_setup.cmbDevice->setEditable(true);
    QLineEdit* edit = m_setup.cmbDevice->lineEdit();
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setReadOnly(true);
    edit->installEventFilter(page);
    edit->setStyleSheet(QStringLiteral("QLineEdit {background:transparent;border:none;} QLineEdit:focus "
                                       "{border:none;} QLineEdit:enabled {border:none;}"));
    QObject::connect(m_setup.cmbDevice, &Facetta::VoComboBox::SignalMousePress, page,
                     [this] { OnCmbDeviceSelect(); });

    m_selectTree = new VideoTalkQuerySelectTree(m_services.deviceManager, m_services.groupTreeModel, page);
    m_selectTree->setWindowFlags(Qt::Popup);
    m_selectTree->hide();
    QObject::connect(m_selectTree, &VideoTalkQuerySelectTree::SignalDeviceSelected, page,
                     [this](int64_t id) { OnDeviceSelected(id); });

    m_model = new QStandardItemModel(0, m_setup.headers.size(), page);
    m_proxyModel = new QSortFilterProxyModel(page);
    m_proxyModel->setSourceModel(m_model);
    m_tableView = new MeridComponent::TalTableView(page);
    m_tableView->SetModel(m_proxyModel);
    QHeaderView* header = InnerView()->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_sortSection, Qt::SortOrder(m_sortOrder));

    for (int column = 0; column < m_setup.headers.size(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, m_setup.headers.at(column), Qt::EditRole);
    for (int column = 0; column < m_setup.widths.size(); ++column) {
        if (m_setup.widths.at(column) > 0)
            m_tableView->SetColumnWidth(column, m_setup.widths.at(column));
    }

    const QDate today = QDate::currentDate();
    m_setup.dtTime->SetSelDate(QDateTime(today, QTime(0, 0, 0)), QDateTime(today, QTime(23, 59, 59)));
    m_setup.dtTime->SetRestrcitDateRange(kCalendarRestriction);
}

VideoTalkRecordQueryPage::~VideoTalkRecordQueryPage() = default;

void VideoTalkRecordQueryPage::Attach(MeridLogic::IMeridLogicObserver* observer)
{
    if (m_services.videoTalk)
        m_services.videoTalk->AddObserver(observer);
}

void VideoTalkRecordQueryPage::Detach(MeridLogic::IMeridLogicObserver* observer)
{
    if (m_setup.stopQuery)
        m_setup.stopQuery(DeviceId());
    if (m_services.videoTalk)
        m_services.videoTalk->RemoveObserver(observer);
}

bool VideoTalkRecordQueryPage::EventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_setup.cmbDevice->lineEdit())
        OnCmbDeviceSelect();
    return false;
}

void VideoTalkRecordQueryPage::OnCmbDeviceSelect()
{
    Facetta::VoComboBox* combo = m_setup.cmbDevice;
    m_selectTree->move(combo->mapToGlobal(QPoint(0, 0)) + QPoint(0, combo->height()));
    m_selectTree->show();
}

void VideoTalkRecordQueryPage::OnDeviceSelected(int64_t deviceId)
{
    m_deviceId.store(deviceId);
    m_selectTree->hide();
    QString name;
    if (DeviceName(deviceId, name))
        m_setup.cmbDevice->lineEdit()->setText(name);
}

bool VideoTalkRecordQueryPage::DeviceName(int64_t deviceId, QString& name) const
{
    MeridLogic::LogicDeviceInfo info;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return false;
    name = QString::fromStdString(info.m_name);
    return true;
}

bool VideoTalkRecordQueryPage::BeginQuery(int64_t& beginMs, int64_t& endMs)
{
    if (m_setup.clearRecords)
        m_setup.clearRecords();
    ClearRows();
    if (DeviceId() == -1) {
        ShowBox("Please select a device!");
        return false;
    }
    QDateTime begin;
    QDateTime end;
    m_setup.dtTime->DateTimeRange(begin, end);
    if (!(begin < end)) {
        ShowBox("The begin time is more than end time!");
        return false;
    }
    m_setup.btnQuery->setEnabled(false);
    m_queriedDeviceId.store(DeviceId());
    beginMs = begin.toMSecsSinceEpoch();
    endMs = end.toMSecsSinceEpoch();
    return true;
}

void VideoTalkRecordQueryPage::EndQuery()
{
    m_setup.btnQuery->setEnabled(true);
}

void VideoTalkRecordQueryPage::OnStartQuery(int64_t deviceId, bool ok)
{
    if (!ok)
        EndQuery();
    QString name;
    if (!m_services.notify || !DeviceName(deviceId, name))
        return;
    const char* outcome = ok ? "Query successful, please wait..." : "Query failed!";
    m_services.notify(QObject::tr("Prompt"), name + QCoreApplication::translate(m_setup.context, outcome),
                      kNoticeText);
}

void VideoTalkRecordQueryPage::OnStopQuery(int64_t deviceId)
{
    if (m_setup.stopQuery)
        m_setup.stopQuery(deviceId);
    EndQuery();
}

void VideoTalkRecordQueryPage::ShowArrivals()
{
    OnPerPage(PerPage());
}

int VideoTalkRecordQueryPage::PerPage() const
{
    // The table never offers less than one row a page; guard the divisions all the same.
    return qMax(1, m_tableView->GetNumOfOnePage());
}

void VideoTalkRecordQueryPage::UpdateTotalPage(int count)
{
    const int perPage = PerPage();
    m_tableView->SetTotalPage((count + perPage - 1) / perPage);
}

void VideoTalkRecordQueryPage::OnPerPage(int)
{
    UpdateTotalPage(m_setup.recordCount());
    m_tableView->SetCurPage(1);
    OnPage(1);
}

void VideoTalkRecordQueryPage::OnPage(int page)
{
    ClearRows();
    m_currentPage = page;
    const int perPage = PerPage();
    int index = m_setup.recordCount() - (page - 1) * perPage - 1;
    for (int added = 0; index >= 0 && added < perPage; ++added, --index)
        AddRow(m_setup.recordCells(index));
    OnTableViewHeaderClicked(InnerView()->header()->sortIndicatorSection());
}

void VideoTalkRecordQueryPage::OnTableViewHeaderClicked(int section)
{
    QHeaderView* header = InnerView()->header();
    header->setSortIndicatorShown(true);
    if (section == 0) {
        // Serial numbers only count the rows as shown: the page is never sorted by them.
        header->setSortIndicator(m_sortSection, Qt::SortOrder(m_sortOrder));
        return;
    }
    const Qt::SortOrder order = header->sortIndicatorOrder();
    InnerView()->sortByColumn(section, order);
    header->setSortIndicator(section, order);
    m_sortSection = section;
    m_sortOrder = int(order);

    const int first = (m_currentPage - 1) * PerPage() + 1;
    for (int row = 0; row < m_proxyModel->rowCount(); ++row)
        m_proxyModel->setData(m_proxyModel->index(row, 0), QString::number(row + first), Qt::DisplayRole);
}

void VideoTalkRecordQueryPage::ClearRows()
{
    m_model->removeRows(0, m_model->rowCount());
}

void VideoTalkRecordQueryPage::AddRow(const QStringList& cells)
{
    QList<QStandardItem*> row;
    auto* serial = new QStandardItem;
    serial->setData(m_model->rowCount() + 1, Qt::EditRole);
    row << serial;
    for (const QString& cell : cells) {
        auto* item = new QStandardItem;
        item->setData(cell, Qt::EditRole);
        row << item;
    }
    m_model->appendRow(row);
}

void VideoTalkRecordQueryPage::Export()
{
    const int count = m_setup.recordCount();
    if (count == 0)
        return;
    const QString proposed =
        m_setup.exportPrefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    const QString path = AskSaveFilePath(nullptr, QObject::tr("Save as..."), proposed, QStringLiteral("Excel(*.xls)"));
    if (path.isEmpty())
        return;
    CExcelHtmlWriter writer;
    if (writer.Open(path) != 0) {
        ShowWriteFailure(path);
        return;
    }
    writer.BeginRow(kExportRowHeight);
    for (int section = 0; section < InnerView()->header()->count(); ++section)
        writer.WriteTextCell(QString::fromLatin1(kHeaderCellPrefix),
                             m_model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
    writer.EndRow();
    const QString recordPrefix = QString::fromLatin1(kRecordCellPrefix);
    for (int index = 0; index < count; ++index) {
        writer.BeginRow(kExportRowHeight);
        writer.WriteTextCell(recordPrefix, QString::number(index + 1));
        for (const QString& cell : m_setup.recordCells(index))
            writer.WriteTextCell(recordPrefix, cell);
        writer.EndRow();
    }
    // The file under the chosen name is replaced only by a whole, written export; a failed one leaves the
    // earlier file and says so.
    if (writer.Close() == 0)
        ShowBox("It's successful to operation.");
    else
        ShowWriteFailure(path);
}

// Says why the file could not be written (a missing or read-only folder, a folder in the file's place)
// after the page's own words.
void VideoTalkRecordQueryPage::ShowWriteFailure(const QString& path) const
{
    LXGUI::LXMessageBox::ShowInformation(
        m_setup.page, QObject::tr("Prompt"),
        ExportFailureText::Text(QCoreApplication::translate(m_setup.context, "Failure to open, be sure to close file."),
                                path),
        kNoticeButtons);
}

void VideoTalkRecordQueryPage::Resize()
{
    m_tableView->setGeometry(m_setup.wgtTableView->geometry());
}

QString VideoTalkRecordQueryPage::FormatRecordTime(int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

LXGUI::LXTableView* VideoTalkRecordQueryPage::InnerView() const
{
    return m_tableView->GetQtableview();
}

QHeaderView* VideoTalkRecordQueryPage::Header() const
{
    return InnerView()->header();
}

bool VideoTalkRecordQueryPage::ReadAnswer(const MeridLogic::LogicEvent* event, int answerCode, int64_t& deviceId,
                                          bool& ok)
{
    if (!event || event->m_eventId != answerCode)
        return false;
    // The three record kinds' answers carry the device at the same place.
    deviceId = static_cast<const MeridLogic::VideoTalkAlarmRecordsEvent*>(event)->m_deviceId;
    ok = event->m_result == 0;
    return true;
}

void VideoTalkRecordQueryPage::ShowBox(const char* text) const
{
    LXGUI::LXMessageBox::ShowInformation(m_setup.page, QObject::tr("Prompt"),
                                         QCoreApplication::translate(m_setup.context, text), kNoticeButtons);
}
