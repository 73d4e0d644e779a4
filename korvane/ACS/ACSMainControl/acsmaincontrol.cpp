#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <mutex>

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

#include "ACS/ACSMainControl/acseventintake.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "ACS/ACSMainControl/eventlistitemdelegate.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Split/customsplit.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

ACSMainControl::ACSMainControl(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    if (!m_services.eventIntake) {
        m_ownIntake.reset(new ACSEventIntake(m_services));
        m_services.eventIntake = m_ownIntake.get();
    }
    m_intake = m_services.eventIntake;
    SetupForm();
}

void ACSMainControl::Init()
{
    if (m_bInit)
        return;
    m_bInit = true;
    InitUI();
    InitLocalRecord();
    InitButtons();
    InitDoorConnections();
    InitEventListConnections();
    InitIntakeConnections();
    InitMenuConnections();
    InitTreeConnections();
    InitVideoConnections();
    if (m_services.accessControl)
        m_bAccessObserver = m_services.accessControl->AddObserver(this) == 0;
    if (m_services.deviceManager)
        m_bDeviceObserver = m_services.deviceManager->AddObserver(this) == 0;
}

void ACSMainControl::InitUI()
{
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSMainControl.css"), QStringLiteral("/theme1/ACS/"));
    InitTrees();
    InitVideoArea();
    m_stackedWidget->setCurrentIndex(0);
    // Registered once the form and the window records exist, so a stream callback arriving at once finds
    // every member it reaches.
    if (m_services.realStream)
        m_bStreamListener = m_services.realStream->AddListener(this, this) == 0;
    if (m_services.recordAccess)
        m_bRecordListener = m_services.recordAccess->AddListener(this, this) == 0;

    // One door group over the whole view.
    m_doorView->AddDoorGroup(LXGUI::StructScaleRect{0, 0, 1, 1, true}, QStringLiteral("1"), QVariant());
    m_doorView->UpdateDoorGroup(1, LXGUI::StructScaleRect{0, 0, 1, 1, true}, QVariant());

    qRegisterMetaType<int64_t>("int64_t");
    InitEventTable();

    qRegisterMetaType<DoorType_e>("DoorType_e");
    connect(this, &ACSMainControl::SignalSetDoorStateResult, this, &ACSMainControl::OnSetDoorStateResult,
            Qt::QueuedConnection);
    qRegisterMetaType<EventListInfo_t>("EventListInfo_t");

    const QSystem* system = QSystem::GetInstance();
    QList<int> counts;
    for (int i = 0; i < 3; ++i) {
        m_likeSplits[i] = CustomSplit::GetWindowCount(system->m_SystemConfig.LikeSplite[i]);
        counts << m_likeSplits[i];
    }
    m_wgtSplitBar->ShowSplit(counts);
    m_wgtSplitBar->hide();

    m_pSplitPopup = new CustomSplit(this);
    m_pSplitPopup->setWindowFlags(Qt::Popup);
    m_pSplitPopup->hide();
    m_pSplitPopup->setGeometry(QRect(m_wgtSplitBar->pos() + QPoint(60, 0), QSize(200, 260)));

    m_pSliceBar = new QSliceBar(m_realPlayCtrl);
    m_realPlayCtrl->SetPageBar(m_pSliceBar);
    m_pVideoOpenManager = new VideoOpenManager(this);
}

void ACSMainControl::InitVideoArea()
{
    m_realPlayCtrl->SetIvsDrawComponent(m_services.ivsDraw);
    m_realPlayCtrl->SetSdkEntity(m_services.sdkEntity);
    m_realPlayCtrl->SetRenderComponent(m_services.render);
    m_realPlayCtrl->SetRealStreamComponent(m_services.realStream);
    m_realPlayCtrl->SetTalkStreamComponent(m_services.talkStream);
    m_realPlayCtrl->SetQueryComponent(m_services.query);
    m_bPlayListener = m_realPlayCtrl->SetPlayCtrlListener(this) == 0;
    m_realPlayCtrl->SetWndToolBarEnable(false);
    m_realPlayCtrl->SetSplitNum(4);
    m_realPlayCtrl->SetOwner(this);
}

void ACSMainControl::InitEventTable()
{
    const QStringList headers = {tr("Time"), tr("Event"), tr("Event detail"), tr("Operation")};
    m_pEventModel = new QStandardItemModel(0, headers.size());
    for (int column = 0; column < headers.size(); ++column)
        m_pEventModel->setHeaderData(column, Qt::Horizontal, headers.at(column));
    m_tableEventInfoList->setModel(m_pEventModel);
    m_tableEventInfoList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {150, 160, 160, 80};
    for (int column = 0; column < 4; ++column)
        m_tableEventInfoList->setColumnWidth(column, widths[column]);
    m_tableEventInfoList->setIconSize(QSize(24, 30));
    m_tableEventInfoList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableEventInfoList->setAlternatingRowColors(true);
    // A view never owns its delegate: parented to the table, it goes with it.
    m_tableEventInfoList->setItemDelegate(new EventListItemDelegate(m_tableEventInfoList));
}

void ACSMainControl::InitLocalRecord()
{
    m_pPicAccessCtrl = m_services.picAccessCtrl;
    m_pRecordAccess = m_services.recordAccess;
}

void ACSMainControl::InitButtons()
{
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(m_btnList, 0);
    m_buttonGroup->addButton(m_btnWindow, 1);
    m_btnList->setCheckable(true);
    m_btnWindow->setCheckable(true);
    m_btnList->setText(QStringLiteral("   ") + tr("List"));
    m_btnWindow->setText(QStringLiteral("   ") + tr("View"));
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &ACSMainControl::OnShowListOrWindow);
    OnShowListOrWindow(0);

    m_checkBoxAll->setChecked(true);

    auto strip = [](PixmapButtonEx* button, const QString& file, int side) {
        const QPixmap image(file);
        button->SetPixmaps(image.copy(0, 0, side, side), image.copy(side, 0, side, side),
                           image.copy(2 * side, 0, side, side), image.copy(3 * side, 0, side, side), QPixmap());
    };
    m_btnLockInfo->setToolTip(tr("Lock"));
    strip(m_btnLockInfo, QStringLiteral("./Skin/theme1/ACS/unlock.png"), 18);
    m_btnTreeChange->SetPixmapFiles(QStringLiteral("./Skin/theme1/ACS/ChangeTree_normal.png"),
                                    QStringLiteral("./Skin/theme1/ACS/ChangeTree_hover.png"),
                                    QStringLiteral("./Skin/theme1/ACS/ChangeTree_down.png"),
                                    QStringLiteral("./Skin/theme1/ACS/ChangeTree_disable.png"), QString());
    m_btnTreeChange->hide();
    m_btnDelete->setToolTip(tr("Clear"));
    strip(m_btnShow, QStringLiteral("./Skin/theme1/ACS/arrow_rightClick.png"), 8);
    m_btnShow->setToolTip(tr("Hide"));
}

void ACSMainControl::OnShowListOrWindow(int index)
{
    if (index == 0) {
        m_btnList->setChecked(true);
        m_wgtSplitBar->hide();
    } else if (index == 1) {
        m_btnWindow->setChecked(true);
        m_wgtSplitBar->show();
    }
    m_stackedWidget->setCurrentIndex(index);
    // The page bar is a window of its own: it goes and comes with the video page.
    OnRefreshSliceBtn();
}

void ACSMainControl::OnSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType)
{
    m_doorView->SetDoorState(iNo, iUniqueID, bScroll, eType);
}

WndRecordInfo_t ACSMainControl::GetWndRecord(int wnd) const
{
    if (wnd < 0 || wnd >= kWindowCount)
        return WndRecordInfo_t();
    std::lock_guard<wkl::DMutex> lock(m_wndRecordMutex);
    return m_wndRecords[wnd];
}

void ACSMainControl::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(58, 62, 67, 255));
    painter.drawRect(m_wgtDevTreeCtrl->geometry().adjusted(-1, 0, 1, 0));
    painter.drawRect(m_widgetTreeChange->geometry().adjusted(-1, -1, 1, 0));
    painter.drawRect(m_widgetText->geometry().adjusted(-1, 0, 0, 0));
    painter.drawRect(m_widgetBtn->geometry().adjusted(-1, 0, 1, -1));
    const QRect stack = m_stackedWidget->geometry();
    const QPoint corner(stack.right() + 2, stack.bottom() + 1);
    painter.drawLine(QPoint(stack.left(), stack.bottom() + 1), corner);
    painter.drawLine(corner, corner + QPoint(0, 262));
    const QRect info = m_infoWidget->geometry().translated(m_wgtEventList->pos());
    painter.drawLine(info.topLeft(), QPoint(info.right() + 1, info.top()));
    painter.drawLine(info.bottomLeft(), QPoint(info.right() + 1, info.bottom()));
}

void ACSMainControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_bInit)
        return;
    const int w = m_wgtEventList->width() - 270;
    const int p = m_infoWidget->width();
    m_tableEventInfoList->setColumnWidth(1, (w - p) / 2);
    m_tableEventInfoList->setColumnWidth(2, (w - p) / 2);
    QRect table = m_tableEventInfoList->geometry();
    table.setLeft(table.left() - 1);
    m_tableEventInfoList->setGeometry(table);
}

ACSMainControl::~ACSMainControl()
{
    if (m_services.rightManager)
        m_services.rightManager->StopDownload();
    for (int wnd = 0; wnd < kWindowCount; ++wnd)
        StopWndRecord(wnd);
    // Observers first: then the intake's events, and the console's own intake (which the observer reads)
    // with them.
    LeaveLogicModules();
    if (m_intake)
        disconnect(m_intake, nullptr, this, nullptr);
    m_ownIntake.reset();
    ReleaseMenuConnections();
    // A tree going away with a name still being edited finishes the edit: that must not reach this part
    // of the console, which is gone by then.
    for (QObject* tree : {static_cast<QObject*>(m_pGroupTree), static_cast<QObject*>(m_pRegionTree)}) {
        if (tree)
            disconnect(tree, nullptr, this, nullptr);
    }
    m_realPlayCtrl->CloseAllVideo();
    if (m_bStreamListener)
        m_services.realStream->RemoveListener(this, this);
    if (m_bRecordListener)
        m_services.recordAccess->RemoveListener(this);
    m_realPlayCtrl->DetachComponent();
    if (m_bPlayListener)
        m_realPlayCtrl->RemovePlayCtrlListener(this);
    // Borrowed from the application: it must outlive this page.
    // A snapshot lends it to the video area as a dialog, a window of its own, which isAncestorOf does not
    // look through.
    for (QObject* up = m_pPicAccessCtrl ? m_pPicAccessCtrl->parent() : nullptr; up; up = up->parent()) {
        if (up == this) {
            m_pPicAccessCtrl->setParent(nullptr);
            break;
        }
    }

    delete m_pAlarmPlayer;
    m_pAlarmPlayer = nullptr;
    m_tableEventInfoList->setModel(nullptr);
    delete m_pEventModel;
    m_pEventModel = nullptr;
    delete m_pSplitPopup;
    m_pSplitPopup = nullptr;
    delete m_pSliceBar;
    m_pSliceBar = nullptr;
    delete m_pVideoOpenManager;
    m_pVideoOpenManager = nullptr;
}
