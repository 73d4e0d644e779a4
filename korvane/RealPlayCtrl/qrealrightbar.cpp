/*
 * Builds and lays out the live-view side panel: a device tree, the saved views and the PTZ area
 * share one column under three tab buttons. The constructor creates the parts hidden or at
 * provisional positions. ShowTab and resizeEvent then place them by hand, since no Qt layout is
 * used, from the bar's size, m_currentTab and m_ptzAreaHeight. Device logic events arrive through
 * ResponseEvent and NotifyEvent, which pass the work on as signals or queued calls so that widgets
 * are changed on the GUI thread. The destructor undoes the observer and view-store registrations
 * before the base class is torn down.
 */
#include "RealPlayCtrl/qrealrightbar.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qsavetaskdlg.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "View/Common/pixmapbuttonex.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

// These values index m_tabBtns and the caption table in SetupForm, so the three must stay in the
// same order. The first two also serve as values of m_currentTab, where -1 stands for hidden tabs.
constexpr int kTreeTab = 0;
constexpr int kViewTab = 1;
constexpr int kPtzTab = 2;

} // namespace

QRealRightBar::QRealRightBar(QWidget* parent) : QFrame(parent)
{
    // Must be read before SetupForm, which takes the first tab's caption and the initially visible
    // tree from it. A setting of 0 selects the group tree, any other value the region tree.
    m_groupTreeMode = QSystem::GetInstance()->m_SystemConfig.DeviceTreeTypeInUse == 0;

    CreateViewList();
    CreatePtzPad();

    m_openPtzBtn = new PixmapButtonEx(tr("Open PTZ"), this);
    m_openPtzBtn->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);
    m_openPtzBtn->resize(125, 25);
    m_openPtzBtn->hide();
    connect(m_openPtzBtn, &QPushButton::clicked, this, &QRealRightBar::OnSwapFocusPTZ);

    m_fishLinkSwitch = new PixmapButtonEx(this);
    // True matches the initial value of m_fishLinkMode, so picture and mode agree from the start.
    SetFishLinkSwitchPictures(true);
    m_fishLinkSwitch->setGeometry(79, 10, 40, 16);
    m_fishLinkSwitch->hide();
    connect(m_fishLinkSwitch, &QPushButton::clicked, this, &QRealRightBar::OnSwapFishLinkMode);
    m_linkLabel = new QLabel(tr("Link"), this);
    m_linkLabel->move(23, 12);
    m_linkLabel->setMaximumWidth(55);
    m_linkLabel->hide();
    m_fishLabel = new QLabel(tr("Fish"), this);
    m_fishLabel->move(131, 12);
    m_fishLabel->setMaximumWidth(55);
    m_fishLabel->hide();

    SetupForm();
    LoadShowChannelModes();

    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->AddObserver(this);
    // The queued type is given explicitly because ResponseEvent may emit on a logic thread; the
    // slots then run in the bar's own thread.
    connect(this, &QRealRightBar::SignalInsertEmap, this, &QRealRightBar::onInsertEmap, Qt::QueuedConnection);
    connect(this, &QRealRightBar::SignalDelEmap, this, &QRealRightBar::onDelEmap, Qt::QueuedConnection);
    connect(this, &QRealRightBar::SignalModifyEmap, this, &QRealRightBar::onModifyEmap, Qt::QueuedConnection);
    connect(this, &QRealRightBar::SignalStreamChanged, this, &QRealRightBar::OnStopRocker);
    // With the default connection type Qt compares threads at each emit: the slot runs at once on
    // the GUI thread and is queued when NotifyEvent emits from another one.
    connect(this, &QRealRightBar::SignalDealAlarmhostTree, this, &QRealRightBar::OnDealAlarmhostTree);
}

QRealRightBar::~QRealRightBar()
{
    ReleaseLinkWindows();
    // The loop variable is a reference to the pointer, so the array entry itself becomes null. A
    // deleted child also leaves its parent's child list, so QWidget does not delete it a second
    // time.
    for (QPushButton*& button : m_tabBtns) {
        delete button;
        button = nullptr;
    }
    // No logic event reaches the bar once this returns.
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->RemoveObserver(this);
    delete m_groupTree;
    m_groupTree = nullptr;
    delete m_regionTree;
    m_regionTree = nullptr;
    delete m_videoOpenManager;
    m_videoOpenManager = nullptr;
    ReleaseViewList();
}

void QRealRightBar::SetupForm()
{
    // QT_TR_NOOP merely marks the texts for translation; the tr call in the loop looks them up at
    // run time.
    const char* const texts[3] = {QT_TR_NOOP("  Device"), QT_TR_NOOP("  View"), QT_TR_NOOP("  PTZ")};
    for (int i = 0; i < 3; ++i) {
        m_tabBtns[i] = new QPushButton(tr(texts[i]), this);
        m_tabBtns[i]->setObjectName(QStringLiteral("TabCondition"));
        m_tabBtns[i]->setCheckable(true);
        // A click on a tab leaves the keyboard focus where it was.
        m_tabBtns[i]->setFocusPolicy(Qt::NoFocus);
        m_tabBtns[i]->setGeometry(0, 0, TabWidth, TabHeight);
        connect(m_tabBtns[i], &QPushButton::clicked, this, &QRealRightBar::OnBtnConditionClicked);
    }
    // Replaces the generic device caption from the table with the name of the tree in use.
    m_tabBtns[kTreeTab]->setText(m_groupTreeMode ? tr("Group Tree") : tr("Region Tree"));
    m_tabBtns[kTreeTab]->setChecked(true);

    QTalClientApp& app = TalClientApp();
    // Right kind 0: an operator sees only the channels he may watch live.
    m_groupTree = new GroupTreeWithChannelRight(this, 0);
    m_groupTree->SetDeviceManager(app.m_pDeviceManager);
    // Without a model the tree is still created, so the rest of the bar can use the pointer.
    if (app.m_pGroupTreeModel != nullptr)
        m_groupTree->SetModel(app.m_pGroupTreeModel);
    m_groupTree->SetDragDropMode(3);
    m_groupTree->HideNodeEmap(false);
    HideAlarmControllers();
    for (int type : {10, 15, 12, 16})
        m_groupTree->AddDeviceBlackList(type);
    m_groupTree->setMinimumWidth(191);
    connect(m_groupTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QRealRightBar::OnGroupTreeClick);
    connect(m_groupTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this,
            &QRealRightBar::OnGroupTreeDblClick);

    m_regionTree = new RegionTreeWithChannelRight(this, 0);
    m_regionTree->SetDeviceManager(app.m_pDeviceManager);
    if (app.m_pRegionTreeModel != nullptr)
        m_regionTree->SetModel(app.m_pRegionTreeModel);
    m_regionTree->SetDragDropMode(3);
    // The group tree's four types plus 7. A type to be kept out of both trees has to be added to
    // both lists.
    for (int type : {7, 10, 12, 16, 15})
        m_regionTree->AddDeviceBlackList(type);
    m_regionTree->setMinimumWidth(191);
    connect(m_regionTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QRealRightBar::OnRegionTreeClick);
    connect(m_regionTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this,
            &QRealRightBar::OnRegionTreeDblClick);

    // Exactly one of the two trees starts visible; OnSwitchTreeMode exchanges them later.
    m_groupTree->setVisible(m_groupTreeMode);
    m_regionTree->setVisible(!m_groupTreeMode);

    m_videoOpenManager = new VideoOpenManager(this);
}

QRealMonitorDlg* QRealRightBar::Page() const
{
    // Gives null when there is no parent or the direct parent is another kind of widget. Putting a
    // container between page and bar would therefore cut off PlayCtrl and the save-view dialog.
    return qobject_cast<QRealMonitorDlg*>(parentWidget());
}

QRealPlayCtrl* QRealRightBar::PlayCtrl() const
{
    QRealMonitorDlg* page = Page();
    return page != nullptr ? page->GetPlayCtrl() : nullptr;
}

QWidget* QRealRightBar::CurrentTree() const
{
    // The casts give both branches one type, as the two tree classes are unrelated to the
    // conditional operator.
    return m_groupTreeMode ? static_cast<QWidget*>(m_groupTree) : static_cast<QWidget*>(m_regionTree);
}

void QRealRightBar::SetTabsHidden(bool hidden)
{
    // Showing the tabs again returns to the tree tab, whichever was open before. The value is also
    // what sends resizeEvent into its layout for the PTZ area alone.
    m_currentTab = hidden ? -1 : kTreeTab;
    for (QPushButton* button : m_tabBtns)
        button->setVisible(!hidden);
    SetPadEmbedded(hidden);
}

void QRealRightBar::SetFishLinkLayout(bool on)
{
    m_fishLinkLayout = on;
}

void QRealRightBar::SetLinkSwitchTexts(const QString& linkText, const QString& fishText)
{
    m_linkLabel->setText(linkText);
    // No layout resizes the labels, so each is fitted to its new text here, up to the maximum
    // width of 55 set in the constructor.
    m_linkLabel->adjustSize();
    m_fishLabel->setText(fishText);
    m_fishLabel->adjustSize();
}

QString QRealRightBar::GetLinkSwitchText(int label) const
{
    // 0 asks for the link label; any other number gives the fish label.
    return label == 0 ? m_linkLabel->text() : m_fishLabel->text();
}

void QRealRightBar::ShowTab(int index)
{
    const int bottom = geometry().bottom();
    const int height = this->height();
    const QRect tab0 = m_tabBtns[kTreeTab]->geometry();
    QPushButton* viewTab = m_tabBtns[kViewTab];
    QPushButton* ptzTab = m_tabBtns[kPtzTab];
    m_tabBtns[kTreeTab]->move(0, 0);

    // The tabs and lists read the area's height when they are laid out: toggling the pad below changes it,
    // and a height taken before would let the tree run over the pad.
    auto layTreeTab = [&](int treeWidth) {
        // Example for a bar at the top of its page, 800 high, with an area of 285: bottom is 799,
        // so the view tab goes to 434. The tree starts at 39 and is 385 high, ending at 423, just
        // above that tab.
        const int area = m_ptzAreaHeight;
        viewTab->move(0, bottom - area - 80);
        QWidget* shown = CurrentTree();
        QWidget* other = m_groupTreeMode ? static_cast<QWidget*>(m_regionTree) : static_cast<QWidget*>(m_groupTree);
        shown->setGeometry(0, tab0.bottom(), treeWidth, height - area - 130);
        shown->show();
        other->hide();
        PlaceViewList(QRect(), false);
    };
    auto layViewTab = [&] {
        const int area = m_ptzAreaHeight;
        // The view tab moves up under the tree tab and the list takes the space below. With the
        // same 800 and 285, the tab is at 41 to 80 and the list at 98 to 457, clear of the PTZ tab
        // at 475.
        viewTab->move(0, tab0.bottom() + 2);
        m_groupTree->hide();
        m_regionTree->hide();
        PlaceViewList(QRect(3, viewTab->geometry().bottom() + 18, 183, height - area - 155), true);
    };
    // A closed pad puts the 40-pixel tab on the bottom edge; an open one puts it directly above
    // the pad. With bottom 799 and an area of 285 the tab covers 475 to 514 and the pad begins at
    // 515.
    auto placePtzTab = [&] { ptzTab->move(0, m_ptzPadShown ? bottom - m_ptzAreaHeight - 39 : bottom - 39); };

    switch (index) {
    case kTreeTab:
        layTreeTab(194);
        placePtzTab();
        break;
    case kViewTab:
        layViewTab();
        placePtzTab();
        break;
    case kPtzTab:
        // This tab is a toggle: each call with kPtzTab flips the pad, so it must not be used
        // merely to refresh the layout.
        if (m_ptzPadShown) {
            HidePtzPad();
            HideFocusArea();
            ptzTab->move(0, bottom - 39);
        } else {
            ShowPtzPad();
            UpdatePTZArea();
            ptzTab->move(0, bottom - m_ptzAreaHeight - 39);
            PlacePtzPad(QRect(7, rect().bottom() - m_ptzAreaHeight + 1, TabWidth, m_ptzAreaHeight - 10));
        }
        // m_currentTab still names the list that was open before the PTZ click. That list is laid
        // out again with the new area height; with hidden tabs neither branch applies.
        if (m_currentTab == kViewTab)
            layViewTab();
        else if (m_currentTab == kTreeTab)
            layTreeTab(192);
        break;
    // Reached with -1 when the tabs are hidden: both trees and the view list disappear.
    default:
        viewTab->move(0, tab0.bottom() + 1);
        ptzTab->move(0, bottom - m_ptzAreaHeight);
        m_groupTree->hide();
        m_regionTree->hide();
        PlaceViewList(QRect(), false);
        break;
    }
}

void QRealRightBar::OnBtnConditionClicked()
{
    int index = -1;
    for (int i = 0; i < 3; ++i) {
        // sender() is valid only while a signal is being delivered. Called directly, the slot
        // finds no button and returns without a change.
        if (sender() == m_tabBtns[i])
            index = i;
    }
    if (index < 0)
        return;
    // The PTZ tab is not recorded, because the pad opens beside a list instead of replacing it.
    // ShowTab relies on this to know which list to lay out again.
    if (index == kTreeTab || index == kViewTab)
        m_currentTab = index;
    ShowTab(index);
    // A checkable button toggles itself on each click, so a second click on the same tab would
    // leave it unchecked. setChecked does not emit clicked, so this loop cannot re-enter the slot.
    for (int i = 0; i < 3; ++i)
        m_tabBtns[i]->setChecked(i == index);
}

void QRealRightBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // m_currentTab holds -1 or a list tab here. Were it kPtzTab, each resize would open or close
    // the pad.
    ShowTab(m_currentTab);
    const QRect area = rect();
    if (m_currentTab == -1) {
        m_ptzAreaHeight = PtzAreaAdvanced;
        // The fish-link layout starts the pad at 44 instead of 14 to leave room for the switch and
        // its labels at the top, which end near 26.
        if (m_fishLinkLayout) {
            m_ptzPadShown = true;
            PlacePtzPad(QRect(7, area.top() + 44, TabWidth, m_ptzAreaHeight - 10));
            SetPtzPadVisible(true);
            m_fishLinkSwitch->show();
            m_linkLabel->show();
            m_fishLabel->show();
        } else {
            PlacePtzPad(QRect(7, area.top() + 14, TabWidth, m_ptzAreaHeight - 10));
        }
        const QRect focus(7, geometry().top() + 24, width() - 10, m_ptzAreaHeight - 15);
        PlaceFocusPanel(focus);
        // Clear of the Link/Fish switch above and of the focus panel, which the button leads away from.
        m_openPtzBtn->move(40, focus.bottom() + 8);
        // Leaves before the bottom-aligned placement below, which would override the positions
        // just set.
        return;
    }
    // The same rectangle as in ShowTab's PTZ case; change both together, or the pad will jump
    // between a toggle and a resize.
    PlacePtzPad(QRect(7, area.bottom() - m_ptzAreaHeight + 1, TabWidth, m_ptzAreaHeight - 10));
    PlaceFocusPanel(QRect(7, geometry().bottom() - m_ptzAreaHeight, width() - 10, m_ptzAreaHeight - 10));
    m_openPtzBtn->move(40, height() - 185);
}

void QRealRightBar::OnSwitchTreeMode()
{
    m_groupTreeMode = !m_groupTreeMode;
    // The tree of the new mode takes the other's place; on the view tab both stay hidden.
    QWidget* shown = CurrentTree();
    QWidget* other = m_groupTreeMode ? static_cast<QWidget*>(m_regionTree) : static_cast<QWidget*>(m_groupTree);
    // ShowTab lays out just the tree in use, so the hidden one may hold outdated bounds and takes
    // over those of its counterpart.
    shown->setGeometry(other->geometry());
    shown->setVisible(m_currentTab == kTreeTab);
    other->hide();
    m_tabBtns[kTreeTab]->setText(QStringLiteral("  ") + (m_groupTreeMode ? tr("Group Tree") : tr("Region Tree")));
}

void QRealRightBar::GetVisibleTreeItems(QStandardItem* node, bool groupTree, std::vector<QStandardItem*>& items)
{
    // Cleared first, so a tree that does not exist yields an empty result and not the caller's old
    // items.
    items.clear();
    if (groupTree && m_groupTree != nullptr)
        m_groupTree->GetVisibleItem(node, items);
    else if (!groupTree && m_regionTree != nullptr)
        m_regionTree->GetVisibleItem(node, items);
}

int QRealRightBar::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventEmapAdded: {
        const auto* map = static_cast<const MeridLogic::EmapEvent*>(event);
        // The ids are passed by value, so the queued slot does not depend on the event object
        // still existing.
        emit SignalInsertEmap(map->m_mapId, event->m_requestId);
        break;
    }
    case MeridLogic::EventEmapDeleted:
        emit SignalDelEmap(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId);
        break;
    case MeridLogic::EventEmapChanged:
        emit SignalModifyEmap(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId);
        break;
    default:
        break;
    }
    return 0;
}

int QRealRightBar::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    if (event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        // Going offline changes nothing here; only a device coming online resets its shown-channel
        // mode.
        if (state->m_online) {
            // The shown-channel modes are only touched on the GUI thread.
            const int64_t deviceId = state->m_deviceId;
            // The lambda runs after this function has returned, hence the copied id instead of the
            // event pointer. With the bar as context object, Qt drops the call if the bar is
            // destroyed first.
            QMetaObject::invokeMethod(this, [this, deviceId] { ResetShowChannelMode(deviceId); },
                                      Qt::QueuedConnection);
        }
    } else if (event->m_eventId == MeridLogic::EventDeviceInfoChanged) {
        const auto* info = static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event);
        MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
        // The event carries just the device id, so the type is looked up. Changes to devices of
        // other types leave the tree alone.
        if (devices != nullptr && devices->GetDeviceType(info->m_deviceId) == 15)
            emit SignalDealAlarmhostTree();
    }
    return 0;
}

void QRealRightBar::OnAddViewItemAction()
{
    if (Page() != nullptr)
        ShowSaveViewDialog();
}

void QRealRightBar::OnStopRocker()
{
    ResetPtzMouseControl();
}

void QRealRightBar::OnDealAlarmhostTree()
{
    // Repeats the hiding step of SetupForm, now that a type 15 device has reported changed
    // information.
    HideAlarmControllers();
}

// --- The view tab ---

void QRealRightBar::CreateViewList()
{
    m_viewList = ViewDataManager::GetInstance()->CreateViewListCtrl(this, 0);
    // The bar works without a view list: placing and releasing it both check for null.
    if (m_viewList == nullptr)
        return;
    m_viewList->hide();
    connect(m_viewList, &QViewListCtrl::sgnPlayBack, this, &QRealRightBar::OnPlayBackByView);
    connect(m_viewList, &QViewListCtrl::itemDoubleClicked, this, &QRealRightBar::OnViewItemDBClick);
}

void QRealRightBar::ReleaseViewList()
{
    // The store edits every open tree in place; a tree it still listed after the bar is gone would dangle.
    if (m_viewList != nullptr)
        ViewDataManager::GetInstance()->RemoveViewListCtrl(m_viewList);
    // Once the pointer is null, a repeated call does nothing.
    m_viewList = nullptr;
}

void QRealRightBar::PlaceViewList(const QRect& rect, bool shown)
{
    if (m_viewList == nullptr)
        return;
    // The rectangle counts only when the list is shown. Callers that hide it pass an empty QRect,
    // which must not overwrite the list's last bounds.
    if (shown)
        m_viewList->setGeometry(rect);
    m_viewList->setVisible(shown);
}

void QRealRightBar::ShowSaveViewDialog()
{
    QSaveTaskDlg dialog(PlayCtrl(), m_viewList, this);
    // Modal: exec runs its own event loop and returns when the dialog closes, so events and queued
    // slots of the bar can still run meanwhile.
    dialog.exec();
}
