#include "FormView/IOTReport/qformhotimage.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItem>

#include "FormView/FlowStatistics/reportpageparts.h"
#include "FormView/IOTReport/cheatmaprender.h"
#include "FormView/IOTReport/inttostdstring.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "View/Common/devicenodemenu.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxcalendarex.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "ui_qformhotimage.h"

namespace {
const int kWaitSeconds = 10;
// The free range's calendar offers no day after today.
const int kCalendarRestriction = 3;
const int kIntelligentModule = 6;
const char kLegendPicture[] = "./Skin/theme1/FormView/heat_map_bar.png";
const char kDefaultPicture[] = "./Skin/theme1/FormView/default_hot.png";
const QColor kWindowColour(58, 62, 67);
const char kDateFormat[] = "yyyy.MM.dd";

qint64 NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}
} // namespace

QFormHotImage::QFormHotImage(const HotImageServices& services, QWidget* parent)
    : QWidget(parent), ui(new Ui::QFormHotImage), m_services(services)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QFormHotImage"));
    ui->setupUi(this);
    resize(1073, 851);
    setWindowTitle(QStringLiteral("Form"));
    Init();
    InitPictureArea();

    if (m_services.sdk != nullptr)
        m_pIntelligent = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(m_services.sdk->GetModule(kIntelligentModule));
    if (m_pIntelligent != nullptr)
        m_pIntelligent->RegisterCallback(&QFormHotImage::HeatMapDataCallback, this);

    connect(this, &QFormHotImage::SignalQueryFinish, this, &QFormHotImage::OnQueryFinish);
    connect(this, &QFormHotImage::SignalQueryHeatMap, this, &QFormHotImage::OnQueryHeatMap);
    connect(this, &QFormHotImage::SignalShowBackgroundPic, this, &QFormHotImage::OnShowBackgroundPic);
    connect(this, &QFormHotImage::SignalHeatMapGrid, this, &QFormHotImage::OnHeatMapGrid);

    // Without a folder for the scene pictures the page hears no logic-module events: queries then never
    // get a picture and end by the waiting dialog's time-out.
    const QString folder = GetConfigFilePath(QStringLiteral("Capture"));
    if (m_services.devConfig != nullptr && (QDir(folder).exists() || QDir().mkpath(folder))) {
        m_services.devConfig->SetSnapshotFolder(folder.toUtf8().toStdString());
        m_observing = m_services.devConfig->AddObserver(this) == 0;
    }
}

QFormHotImage::~QFormHotImage()
{
    ui->pRealPlayCtrl->CloseAllVideo();
    ui->pRealPlayCtrl->DetachComponent();
    // The callbacks go first: neither thread may reach the page while its members are being taken down.
    if (m_pIntelligent != nullptr)
        m_pIntelligent->UnregisterCallback(&QFormHotImage::HeatMapDataCallback, this);
    if (m_services.devConfig != nullptr)
        m_services.devConfig->RemoveObserver(this);
    delete m_pHeatMapRender;
    m_pHeatMapRender = nullptr;
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    delete m_pGroupTreeModel;
    m_pGroupTreeModel = nullptr;
}

void QFormHotImage::Init()
{
    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->SetTimeout(kWaitSeconds);
    m_pWaitingWidget->SetEscapeEnabled(false);

    ui->cmbDateTime->addItems({tr("Day"), tr("Week"), tr("Optional")});
    SetUpPeriodEdit(ui->cmbDateTime, this, true);
    FillHourCombos(ui->cmbTimeFrom, ui->cmbTimeTo, 999);
    SelectCurrentHour();
    connect(ui->cmbDateTime, QOverload<int>::of(&QComboBox::activated), this, &QFormHotImage::OnDateTimeFromToChanged);

    m_pCalendar = NewPopupCalendar(this);
    m_pCalendar->SetRestrcitDateRange(kCalendarRestriction);
    connect(m_pCalendar, &LXGUI::LXCalendarEx::SgnDateTimeChanged, this, &QFormHotImage::OnCalendarDateChanged);
    connect(m_pCalendar, &LXGUI::LXCalendarEx::SgnCalendarHide, this, &QFormHotImage::OnCloseDate);

    connect(ui->btnQuery, &QPushButton::clicked, this, &QFormHotImage::OnQuery);
    connect(ui->btnExport, &QPushButton::clicked, this, &QFormHotImage::OnExport);
    InitGroupTree();
    OnDateTimeFromToChanged(0);

    const QString legend = QString::fromLatin1(kLegendPicture);
    ui->btnPic->SetPixmapFiles(legend, legend, legend, QString(), QString());
    ui->btnPic->resize(250, 25);
    m_pHeatMapRender = new CHeatMapRender(CHeatMapRender::ReportMode);
    ShowDefaultPic(QString::fromLatin1(kDefaultPicture));
}

void QFormHotImage::InitGroupTree()
{
    if (m_pGroupTreeModel == nullptr)
        m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_services.devices, 1, this);
    if (m_pGroupTreeCtrl == nullptr)
        m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->SetDeviceManager(m_services.devices);
    m_pGroupTreeCtrl->SetModel(static_cast<MeridModel::GroupTreeModel*>(m_pGroupTreeModel));
    m_pGroupTreeCtrl->EnableCheckBox(false);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->AddDeviceWhiteList(1);
    m_pGroupTreeCtrl->AddDeviceWhiteList(3);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &QFormHotImage::OnGroupTreeClick);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalDblClicked, this,
            &QFormHotImage::OnGroupTreeDBClicked);
    m_pGroupTreeCtrl->show();
}

void QFormHotImage::InitPictureArea()
{
    // The video area is only a picture surface here: window 0 shows the heat picture, no stream is opened.
    QRealPlayCtrl* area = ui->pRealPlayCtrl;
    area->SetRealStreamComponent(m_services.realStream);
    area->SetRenderComponent(m_services.render);
    area->SetTalkStreamComponent(m_services.talkStream);
    area->SetIvsDrawComponent(m_services.ivsDraw);
    area->SetSdkEntity(m_services.sdk);
    area->SetPlayBtnsEnabled(false);
    area->SetSplitNum(1);
    area->SetWndScaleType(0, 1, 0, 0);
    area->SetCloseBtnOnly(false);
    area->SetSelectedWnd(0);
    area->installEventFilter(this);
    CentrePlaceholder();
    if (QVideoPlayDlg* windows = area->GetVideoPlayDlg()) {
        windows->SetWndFrameColor(0, kWindowColour);
        windows->SetWndBackgroundColor(0, kWindowColour);
    }
}

QString QFormHotImage::HotImagePath()
{
    return QSystem::ProgramDir() + QStringLiteral("/HotImage.bmp");
}

void QFormHotImage::Notify(const QString& title, const QString& text)
{
    if (m_services.notify)
        m_services.notify(title, text, 1);
}

// --- picture-access and logic listeners ---------------------------------------------------------------

int QFormHotImage::OnCaptureResult(int, const Nexa::PicCaptureResult_t* result)
{
    if (result == nullptr || result->pData == nullptr || result->nSize < 10)
        return 0;
    QImage picture;
    if (picture.loadFromData(reinterpret_cast<const uchar*>(result->pData), result->nSize, "JPEG"))
        m_imgBackground = picture;
    m_imgBackground = m_imgBackground.convertToFormat(QImage::Format_RGB32)
                          .scaled(ui->pRealPlayCtrl->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return 0;
}

int QFormHotImage::OnMultiCaptureResult(int, int, const std::vector<Nexa::PicCaptureInfo_t>&)
{
    return 0;
}

int QFormHotImage::OnPictureNotify(int, int)
{
    return 0;
}

int QFormHotImage::ResponseEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

// --- device tree --------------------------------------------------------------------------------------

void QFormHotImage::OnGroupTreeClick(QModelIndex iIndex, int iMouseButton)
{
    if (iMouseButton == 2) {
        ShowDeviceMenu(iIndex);
        return;
    }
    m_llSelectedId = 0;
    const QStandardItem* item = m_pGroupTreeCtrl->GetItem(iIndex);
    if (iMouseButton != 1 || item == nullptr)
        return;
    const int deviceType = item->data(MeridModel::TreeRoleDeviceType).toInt();
    if (NodeKind(item) == 2 && deviceType == 1) {
        m_bDeviceSelected = true;
        m_llSelectedId = NodeId(item);
    } else if (NodeKind(item) == 3 && deviceType == 3
               && item->data(MeridModel::TreeRoleChannelType).toInt() == MeridLogic::ChannelVideo) {
        // A recorder's alarm inputs and outputs are channel nodes too; only its video channels have a scene.
        m_bDeviceSelected = false;
        m_llSelectedId = NodeId(item);
    }
}

void QFormHotImage::OnGroupTreeDBClicked(QModelIndex iIndex)
{
    // A double click only clears the selection: the single clicks it is made of select anew.
    m_llSelectedId = 0;
    Q_UNUSED(iIndex);
}

void QFormHotImage::ShowDeviceMenu(const QModelIndex& index)
{
    ExecDeviceNodeMenu(m_services.devices, m_pGroupTreeCtrl->GetItem(index), nullptr);
}

qint64 QFormHotImage::SelectedDeviceId() const
{
    if (m_bDeviceSelected || m_services.devices == nullptr)
        return m_llSelectedId;
    MeridLogic::ChannelRecord record;
    if (m_services.devices->GetChannel(m_llSelectedId, record) == 0)
        return record.m_deviceId;
    return m_llSelectedId;
}

// --- time range ---------------------------------------------------------------------------------------

void QFormHotImage::OnDateTimeFromToChanged(int index)
{
    m_pCalendar->hide();
    const QDate today = QDate::currentDate();
    if (index == 1) {
        SetDateRange(today.addDays(-6), today);
    } else if (index == 2) {
        ShowBelow(m_pCalendar, ui->cmbDateTime);
    } else {
        SetDateRange(today, today);
    }
}

void QFormHotImage::SetDateRange(QDate begin, QDate end)
{
    if (begin > end) {
        Notify(QString(), tr("Begin date can not exceed end date."));
        end = begin;
    }
    ui->cmbDateTime->setProperty("dateBegin", begin);
    ui->cmbDateTime->setProperty("dateEnd", end);
    const QString format = QString::fromLatin1(kDateFormat);
    ui->cmbDateTime->lineEdit()->setText(begin == end ? begin.toString(format)
                                                      : begin.toString(format) + QStringLiteral(" - ")
                                                            + end.toString(format));
    if (begin.daysTo(end) <= 0) {
        ui->cmbTimeFrom->setEnabled(true);
        ui->cmbTimeTo->setEnabled(true);
        if (begin == QDate::currentDate())
            SelectCurrentHour();
    } else {
        ui->cmbTimeFrom->setEnabled(false);
        ui->cmbTimeTo->setEnabled(false);
        ui->cmbTimeFrom->setCurrentIndex(0);
        ui->cmbTimeTo->setCurrentIndex(ui->cmbTimeTo->count() - 1);
    }
}

void QFormHotImage::SelectCurrentHour()
{
    const QTime now = QTime::currentTime();
    for (int i = 0; i < ui->cmbTimeTo->count(); ++i) {
        if (ui->cmbTimeTo->itemData(i).toTime() > now) {
            ui->cmbTimeTo->setCurrentIndex(i);
            return;
        }
    }
}

void QFormHotImage::OnCalendarDateChanged()
{
    QDateTime begin;
    QDateTime end;
    m_pCalendar->DateTimeRange(begin, end);
    SetDateRange(begin.date(), end.date());
}

void QFormHotImage::OnCloseDate()
{
    m_pCalendar->hide();
}

void QFormHotImage::OnSetSelectDate(QString& strDate)
{
    ui->cmbDateTime->lineEdit()->setText(strDate);
    m_pCalendar->hide();
}

bool QFormHotImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->cmbDateTime->lineEdit() && event->type() == QEvent::MouseButtonRelease)
        ui->cmbDateTime->showPopup();
    // The video area keeps a layout of its own: the placeholder picture is centred over it by hand.
    if (watched == ui->pRealPlayCtrl && event->type() == QEvent::Resize)
        CentrePlaceholder();
    return QWidget::eventFilter(watched, event);
}

void QFormHotImage::CentrePlaceholder()
{
    const QSize area = ui->pRealPlayCtrl->size();
    ui->Pic->move((area.width() - ui->Pic->width()) / 2, (area.height() - ui->Pic->height()) / 2);
    ui->Pic->raise();
}

// --- layout and painting ------------------------------------------------------------------------------

void QFormHotImage::customEvent(QEvent* event)
{
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (request == nullptr || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    QRecoverSubWndBase::AnswerRequest(request, HOT_IMAGE_MODULE, !isHidden());
}

void QFormHotImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->setGeometry(ui->wgtDevTreeCtrl->geometry());
}

void QFormHotImage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect tree = ui->wgtDevTreeCtrl->geometry();
    const int y = ui->cmbDateTime->geometry().bottom() + 10;
    const int left = tree.right() + 10;
    const int right = width() - 10;
    painter.setPen(QPen(QColor(26, 29, 32), 1));
    painter.drawLine(left, y, right, y);
    painter.setPen(QPen(QColor(77, 82, 89), 1));
    painter.drawLine(left, y + 1, right, y + 1);
    painter.setPen(QPen(QColor(58, 62, 67), 1));
    painter.drawRect(tree.adjusted(-5, -5, 5, 5));
}
