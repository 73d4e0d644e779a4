// The IoT report page: construction, destruction, layout hooks and the layout record.
#include "FormView/IOTReport/iotreport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItemModel>

#include "AlarmCtrl/qalarmeventplayer.h"
#include "FormView/IOTReport/iotreportform.h"
#include "System/qsystem.h"
#include "facetta/lximppushbutton.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "wkl/dprintlog.h"

namespace {
// Widths by column, in the order of the headers in InitTable. resizeEvent reads eight entries and
// the model has eight columns, so a new column means changing all of these together.
const int kColumnWidths[] = {180, 110, 80, 160, 110, 100, 110, 100};
const int kWaitSeconds = 10;
} // namespace

IOTReport::IOTReport(MeridLogic::IDeviceManager* devices, OrbSdk::IORBSDKEntity* sdk, QWidget* parent)
    : QWidget(parent), m_pForm(new IOTReportForm), m_pDevices(devices)
{
    // Init works on the widgets of m_pForm, so the user interface has to be set up before it.
    SetupUi();
    Init();
    // Without an SDK, or with a module of another type, there is no query interface; its users
    // here test for null.
    if (sdk != nullptr)
        m_pDevExtension = dynamic_cast<OrbSdk::IORBSDKDataQuery*>(sdk->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY));
    if (m_pDevExtension != nullptr)
        m_pDevExtension->RegisterCallback(&IOTReport::OnSdkMessage, this);
    // Qt can only queue a signal, as it does for one emitted on another thread, when the argument
    // types are registered. The names are spelled with their namespaces to match such signatures.
    qRegisterMetaType<std::vector<OrbSdk::OrbSensorData_t>>("std::vector<OrbSdk::OrbSensorData_t>");
    qRegisterMetaType<std::vector<OrbSdk::OrbSensorInfo_t>>("std::vector<OrbSdk::OrbSensorInfo_t>");
    connect(this, &IOTReport::SignalQueryFinish, this, &IOTReport::OnQueryFinish);
    connect(this, &IOTReport::SignalUpdateSensorDeviceList, this, &IOTReport::OnUpdateSensorDeviceList);
    connect(this, &IOTReport::SignalSensorDataBegin, this, &IOTReport::OnSensorDataBegin);
    connect(this, &IOTReport::SignalUpdateSensorDataList, this, &IOTReport::OnUpdateSensorDataList);
}

// The SDK side is shut down first, while the widgets and models a callback might touch still
// exist; only then are they deleted.
IOTReport::~IOTReport()
{
    if (m_pDevExtension != nullptr) {
        CancelRunningQuery();
        m_pDevExtension->CancelSensorQuery(m_nDeviceId);
        // Returns after a callback into this page has ended; none comes afterwards.
        m_pDevExtension->UnregisterCallback(&IOTReport::OnSdkMessage, this);
    }
    // Deleting a child by hand is allowed: it takes itself off the page's child list, so the base
    // class does not delete it again.
    delete m_pWaiting;
    m_pWaiting = nullptr;
    // The control goes before the model it shows.
    delete m_pGroupTreeCtrl;
    m_pGroupTreeCtrl = nullptr;
    delete m_pGroupTreeModel;
    m_pGroupTreeModel = nullptr;
    // This model was created without a parent, so it is freed here. Its proxy is a child of the
    // page and goes later, in the base class destructor.
    delete m_pDataModel;
    m_pDataModel = nullptr;
    delete m_pForm;
}

void IOTReport::Init()
{
    IOTReportForm* ui = m_pForm;
    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->SetTimeout(kWaitSeconds);
    m_pWaiting->SetEscapeEnabled(false);

    const QDate today = QDate::currentDate();
    // From midnight 30 days ago to the last second of today, so that today's data falls within the
    // range.
    ui->dateTime->SetSelDate(QDateTime(today.addDays(-30), QTime(0, 0, 0)), QDateTime(today, QTime(23, 59, 59)));
    ui->dateTime->ClearRecord();
    ui->dateTime->SetRestrcitDateRange(30);

    connect(ui->btnQuery, &QPushButton::clicked, this, &IOTReport::OnQuery);
    connect(ui->btnExport, &QPushButton::clicked, this, &IOTReport::OnExport);

    ui->cmbAccessPoint->clear();
    ui->cmbDisplayType->addItem(tr("List"));
    ui->cmbDisplayType->addItem(tr("Graphics"));
    ui->cmbDisplayType->setCurrentIndex(0);
    // The first item added already changes the current index, and the slot is not connected until
    // afterwards. The list layout is therefore applied by this one direct call.
    OnDisplayTypeChanged(0);
    connect(ui->cmbDisplayType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IOTReport::OnDisplayTypeChanged);
    connect(ui->cmbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &IOTReport::OnTypeChanged);

    // The status code travels as item data, with -1 for no filter. Because "All" comes first,
    // status 0 is at index 1 and status 4 at index 5: read the data, not the index.
    ui->cmbSensorStatus->addItem(tr("All"), -1);
    for (int status = 0; status <= 4; ++status)
        ui->cmbSensorStatus->addItem(StatusText(status), status);
    ui->cmbSensorStatus->setCurrentIndex(0);

    InitDeviceTree();
    InitChart();
    // The list is the display chosen at the start, so the chart stays out of sight until the
    // operator asks for it.
    ui->lineChart->hide();

    // The path is relative to the working directory. If the picture cannot be loaded, the label is
    // left as it is; otherwise the picture is stretched to the label's present size without
    // keeping its proportions.
    const QPixmap picture(QStringLiteral("./Skin/theme1/FormView/default_people.png"));
    if (!picture.isNull())
        ui->lblPic->setPixmap(picture.scaled(ui->lblPic->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));

    // InitTable needs both the model and the proxy, so it comes last.
    m_pDataModel = new QStandardItemModel(0, 8, nullptr);
    m_pDataProxy = new QListSortFilterProxyModel(this);
    m_pDataProxy->setSourceModel(m_pDataModel);
    InitTable();
}

// Puts the proxy into the paged table, while the headers are written to the source model behind
// it. Without an inner view it logs and returns early, leaving the table without model, headers
// and paging signals.
void IOTReport::InitTable()
{
    MeridComponent::TalTableView* paged = m_pForm->ptvDataTablelist;
    LXGUI::LXTableView* view = paged->GetQtableview();
    if (view == nullptr) {
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "IOTReport::Init", "", 6, "%s", "TableView is null");
        return;
    }
    paged->SetModel(m_pDataProxy);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column takes up the width left over, so its entry in kColumnWidths does not fix its
    // final size.
    view->header()->setStretchLastSection(true);
    view->header()->setMinimumSectionSize(50);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const QStringList headers{tr("Time"),   tr("Access point"),    tr("Type"),
                              tr("Detect Position Name"), tr("Current Value"), tr("Status"),
                              tr("Preview Channel"), tr("PlayBack")};
    for (int column = 0; column < headers.size(); ++column) {
        m_pDataModel->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
        // The alignment is stored as a plain int, the form in which item views read this role.
        m_pDataModel->setHeaderData(column, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    connect(paged, &MeridComponent::TalTableView::SignalOnPerPage, this, &IOTReport::OnPerPage);
    connect(paged, &MeridComponent::TalTableView::SignalOnPage, this, &IOTReport::OnPage);
}

// The null tests keep a model or control that already exists. The control is a child of the page
// and is put in no layout here; resizeEvent gives it its place.
void IOTReport::InitDeviceTree()
{
    if (m_pGroupTreeModel == nullptr)
        m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_pDevices, 1, this);
    if (m_pGroupTreeCtrl == nullptr)
        m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->SetDeviceManager(m_pDevices);
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);
    m_pGroupTreeCtrl->EnableCheckBox(false);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->AddDeviceWhiteList(17);
    m_pGroupTreeCtrl->AddDeviceWhiteList(2);
    m_pGroupTreeCtrl->HideNodeChannel(true);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &IOTReport::OnGroupTreeClick);
    m_pGroupTreeCtrl->show();
}

void IOTReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The form's wgtDevTreeCtrl only marks the area: the real tree is laid over the same rectangle
    // whenever the page changes size.
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->setGeometry(m_pForm->wgtDevTreeCtrl->geometry());
    // Every resize applies the fixed widths again, replacing any set since the last one.
    for (int column = 0; column < 8; ++column)
        m_pForm->ptvDataTablelist->SetColumnWidth(column, kColumnWidths[column]);
}

void IOTReport::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // QRect's bottom() is top + height - 1: a date field at top 20 with height 30 ends at 49, and
    // the line is drawn at 59. right() below works the same way.
    const int y = m_pForm->dateTime->geometry().bottom() + 10;
    const int left = m_pForm->wgtDevTreeCtrl->geometry().right() + 10;
    // A dark line with a lighter one directly beneath it looks like a groove between the query
    // fields and the result.
    painter.setPen(QColor(26, 29, 32));
    painter.drawLine(left, y, width() - 10, y);
    painter.setPen(QColor(77, 82, 89));
    painter.drawLine(left, y + 1, width() - 10, y + 1);
    painter.setPen(QColor(58, 62, 67));
    // Drawn 5 pixels outside the tree's area on each side, because child widgets paint over their
    // parent and would cover a frame at the edge itself.
    painter.drawRect(m_pForm->wgtDevTreeCtrl->geometry().adjusted(-5, -5, 5, 5));
}

void IOTReport::customEvent(QEvent* event)
{
    // Other custom events give no request and end here, as do requests while the configured
    // initial page is not 4.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // isHidden() tells whether the page itself is hidden, not whether it can be seen: inside a
    // hidden parent, a page that was not hidden itself still answers true.
    QRecoverSubWndBase::AnswerRequest(request, IOT_MODULE, !isHidden());
}
