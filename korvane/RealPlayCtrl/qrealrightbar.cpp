#include "RealPlayCtrl/qrealrightbar.h"

#include <QPushButton>
#include <QResizeEvent>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

QRealRightBar::QRealRightBar(QWidget* parent) : QFrame(parent)
{
    m_groupTreeMode = QSystem::GetInstance()->m_SystemConfig.DeviceTreeTypeInUse == 0;
    // The view list, the PTZ pad, the focus panel, "Open PTZ" and the Link/Fish switch are made here once
    // their classes exist.
    SetupForm();
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->AddObserver(this);
    connect(this, &QRealRightBar::SignalInsertEmap, this, &QRealRightBar::onInsertEmap, Qt::QueuedConnection);
    connect(this, &QRealRightBar::SignalDelEmap, this, &QRealRightBar::onDelEmap, Qt::QueuedConnection);
    connect(this, &QRealRightBar::SignalModifyEmap, this, &QRealRightBar::onModifyEmap, Qt::QueuedConnection);
    connect(this, &QRealRightBar::SignalStreamChanged, this, &QRealRightBar::OnStopRocker);
    connect(this, &QRealRightBar::SignalDealAlarmhostTree, this, &QRealRightBar::OnDealAlarmhostTree);
}

QRealRightBar::~QRealRightBar()
{
    for (QPushButton*& button : m_tabBtns) {
        delete button;
        button = nullptr;
    }
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->RemoveObserver(this);
    delete m_videoOpenManager;
    m_videoOpenManager = nullptr;
}

void QRealRightBar::SetupForm()
{
    const char* const texts[3] = {QT_TR_NOOP("  Device"), QT_TR_NOOP("  View"), QT_TR_NOOP("  PTZ")};
    for (int i = 0; i < 3; ++i) {
        m_tabBtns[i] = new QPushButton(tr(texts[i]), this);
        m_tabBtns[i]->setObjectName(QStringLiteral("TabCondition"));
        m_tabBtns[i]->setCheckable(true);
        m_tabBtns[i]->setFocusPolicy(Qt::NoFocus);
        connect(m_tabBtns[i], &QPushButton::clicked, this, &QRealRightBar::OnBtnConditionClicked);
    }
    m_tabBtns[0]->setText(m_groupTreeMode ? tr("Group Tree") : tr("Region Tree"));
    m_tabBtns[0]->setChecked(true);
    // The trees' full set-up (drag and drop, black lists, hidden alarm controllers, visibility) comes with
    // the bar's structure; until then they are made and wired for their menus only.
    QTalClientApp& app = TalClientApp();
    m_groupTree = new GroupTreeWithChannelRight(this, 0);
    m_groupTree->SetDeviceManager(app.m_pDeviceManager);
    if (app.m_pGroupTreeModel != nullptr)
        m_groupTree->SetModel(app.m_pGroupTreeModel);
    connect(m_groupTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QRealRightBar::OnGroupTreeClick);
    m_regionTree = new RegionTreeWithChannelRight(this, 0);
    m_regionTree->SetDeviceManager(app.m_pDeviceManager);
    if (app.m_pRegionTreeModel != nullptr)
        m_regionTree->SetModel(app.m_pRegionTreeModel);
    connect(m_regionTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QRealRightBar::OnRegionTreeClick);
    m_videoOpenManager = new VideoOpenManager(this);
}

QRealMonitorDlg* QRealRightBar::Page() const
{
    return qobject_cast<QRealMonitorDlg*>(parentWidget());
}

QRealPlayCtrl* QRealRightBar::PlayCtrl() const
{
    QRealMonitorDlg* page = Page();
    return page != nullptr ? page->GetPlayCtrl() : nullptr;
}

void QRealRightBar::SetTabsHidden(bool /*hidden*/) {}
void QRealRightBar::SetFishLinkLayout(bool on) { m_fishLinkLayout = on; }
void QRealRightBar::ShowTab(int /*index*/) {}
void QRealRightBar::GetVisibleTreeItems(QStandardItem* /*node*/, bool /*groupTree*/,
                                        std::vector<QStandardItem*>& /*items*/)
{
}
int QRealRightBar::ResponseEvent(const MeridLogic::LogicEvent* /*event*/) { return 0; }
int QRealRightBar::NotifyEvent(const MeridLogic::LogicEvent* /*event*/) { return 0; }
void QRealRightBar::OnBtnConditionClicked() {}
void QRealRightBar::OnAddViewItemAction() {}
void QRealRightBar::OnSwitchTreeMode() {}
void QRealRightBar::OnStopRocker() {}
void QRealRightBar::OnDealAlarmhostTree() {}

void QRealRightBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
}
