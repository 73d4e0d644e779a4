#include "VideoTalk/videotalkintercomwidget.h"

#include <QButtonGroup>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QToolButton>

#include "VideoTalk/videotalkaddresslistview.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/videotalkrecords.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "ui_videotalkintercomwidget.h"

namespace {

constexpr int kDoorStationType = 10;
constexpr int kNodeKindGroup = 1;
constexpr int kNodeKindDevice = 2;
constexpr int kRightButton = 2;

} // namespace

VideoTalkIntercomWidget::VideoTalkIntercomWidget(const VideoTalkIntercomServices& services, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::VideoTalkIntercomWidget), m_services(services)
{
    m_pUi->setupUi(this);
    m_pCallDialog = m_services.callDialog;

    InitStyle();
    InitAddressBar();
    InitGroupTree();
    InitAddressList();
    InitDialPlate();
    InitRecordList();

    OnViewAndListChanged(0);
    OnRecordListChanged(0);

    connect(this, &VideoTalkIntercomWidget::SignalUpdateRegisterStatus, this,
            &VideoTalkIntercomWidget::OnUpdateRegisterStatus);
    connect(this, &VideoTalkIntercomWidget::SignalUpdateContacts, this, &VideoTalkIntercomWidget::OnUpdateContacts);
    connect(this, &VideoTalkIntercomWidget::SignalModifyGroup, this, &VideoTalkIntercomWidget::OnModifyGroup);
    connect(this, &VideoTalkIntercomWidget::SignalAddDevice, this, &VideoTalkIntercomWidget::OnAddDevice);
    connect(this, &VideoTalkIntercomWidget::SignalDelDevice, this, &VideoTalkIntercomWidget::OnDelDevice);
    connect(this, &VideoTalkIntercomWidget::SignalDeviceOffline, this, &VideoTalkIntercomWidget::OnDeviceOffline);
    if (m_pCallDialog != nullptr) {
        connect(m_pCallDialog, &VideoTalkCommunicateDialog::SignalInsertRecordList, this,
                &VideoTalkIntercomWidget::OnInsertRecordList);
        connect(m_pCallDialog, &VideoTalkCommunicateDialog::SignalUpdateRecordList, this,
                &VideoTalkIntercomWidget::OnUpdateRecordList);
    }

    SelectTreeDevice(m_iCurrentDevice);
    // Last, so that no event reaches a page that is not complete.
    if (m_services.deviceManager != nullptr)
        m_services.deviceManager->AddObserver(this);
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->AddObserver(this);
}

VideoTalkIntercomWidget::~VideoTalkIntercomWidget()
{
    // First, so that no event arrives while the page goes.
    if (m_services.deviceManager != nullptr)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->RemoveObserver(this);
    delete m_pUi;
}

void VideoTalkIntercomWidget::InitStyle()
{
    QString style;
    ReadFileToString(QDir::currentPath() + "/Skin/theme1/VideoTalk/VideoTalkIntercom.css", style);
    setStyleSheet(style);
}

void VideoTalkIntercomWidget::InitAddressBar()
{
    m_pUi->wgtSearchBar->SetPlaceholderText(tr("Input Search Context"));
    connect(m_pUi->wgtSearchBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &VideoTalkIntercomWidget::OnAddressSearch);
    m_pViewGroup = new QButtonGroup(this);
    m_pViewGroup->setExclusive(true);
    m_pUi->btnView->setCheckable(true);
    m_pUi->btnList->setCheckable(true);
    m_pViewGroup->addButton(m_pUi->btnView, 0);
    m_pViewGroup->addButton(m_pUi->btnList, 1);
    connect(m_pViewGroup, &QButtonGroup::idClicked, this,
            &VideoTalkIntercomWidget::OnViewAndListChanged);
}

void VideoTalkIntercomWidget::InitGroupTree()
{
    if (m_pGroupTree == nullptr)
        m_pGroupTree = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTree->setObjectName("groupTreeCtrl");
    m_pGroupTree->SetDeviceManager(m_services.deviceManager);
    m_pGroupTree->SetModel(m_services.groupTreeModel);
    m_pGroupTree->SetSortType(2);
    m_pGroupTree->SetTopDevice(kDoorStationType);
    m_pGroupTree->HideNodeChannel(true);
    m_pGroupTree->HideNodeEmap(true);
    m_pGroupTree->AddDeviceWhiteList(kDoorStationType);
    m_pGroupTree->show();
    connect(m_pGroupTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this,
            &VideoTalkIntercomWidget::OnGroupTreeClick);
    connect(m_pGroupTree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this,
            &VideoTalkIntercomWidget::OnGroupTreeSearchChanged);

    m_pBtnTreeHide = new QToolButton(this);
    m_pBtnTreeHide->setObjectName("btnTreeHide");
    m_pBtnTreeHide->show();
    m_pBtnTreeShow = new QToolButton(this);
    m_pBtnTreeShow->setObjectName("btnTreeShow");
    m_pBtnTreeShow->hide();
    connect(m_pBtnTreeHide, &QToolButton::clicked, this, &VideoTalkIntercomWidget::OnBtnTreeHide);
    connect(m_pBtnTreeShow, &QToolButton::clicked, this, &VideoTalkIntercomWidget::OnBtnTreeShow);
}

void VideoTalkIntercomWidget::InitAddressList()
{
    m_pUi->lblStatus->setObjectName("lblUnRegister");

    VideoTalkCardServices cardServices;
    cardServices.videoTalk = m_services.videoTalk;
    cardServices.notify = m_services.notify;
    m_pCardView = new VideoTalkAddressListView(cardServices, this);
    m_pCardView->setObjectName("addressListView");
    m_pCardView->setFrameShape(QFrame::NoFrame);
    m_pUi->stackedWidget->insertWidget(0, m_pCardView);
    connect(m_pCardView, &VideoTalkAddressListView::SignalMousePress, this,
            &VideoTalkIntercomWidget::OnCallingCardPress);
    connect(m_pCardView, &VideoTalkAddressListView::SignalCall, this, &VideoTalkIntercomWidget::OnCallingCardCall);
    connect(m_pCardView, &VideoTalkAddressListView::SignalModifyRemark, this,
            &VideoTalkIntercomWidget::OnCallingCardModify);

    m_pAddressModel = new QStandardItemModel(0, 5, this);
    m_pAddressModel->setHorizontalHeaderLabels({tr("Room"), tr("Type"), tr("Name"), tr("Phone"), tr("Operation")});
    m_pAddressTable = new LXGUI::LXTableView(this);
    m_pAddressTable->setObjectName("tbvAddressList");
    m_pAddressTable->setModel(m_pAddressModel);
    m_pUi->stackedWidget->insertWidget(1, m_pAddressTable);
    connect(m_pAddressTable, &QAbstractItemView::clicked, this, &VideoTalkIntercomWidget::OnAddressListClicked);
    connect(m_pAddressTable, &LXGUI::LXTableView::SignalPixmapClicked, this,
            &VideoTalkIntercomWidget::OnAddressListOperation);

    if (m_services.deviceManager != nullptr) {
        std::vector<int64_t> devices;
        m_services.deviceManager->GetAllDevices(devices);
        for (int64_t id : devices) {
            if (m_services.deviceManager->GetDeviceType(id) == kDoorStationType)
                LoadContacts(id);
        }
    }
    m_iCurrentDevice = FindFirstDoorStation();
    RefreshDisplays(m_iCurrentDevice);
    m_pUi->stackedWidget->setCurrentIndex(0);
}

int VideoTalkIntercomWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_result != 0)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventGroupModified:
        emit SignalModifyGroup(static_cast<const MeridLogic::GroupRegionEvent*>(event)->m_nodeId);
        break;
    case MeridLogic::EventDeviceAdded:
        emit SignalAddDevice(static_cast<const MeridLogic::DeviceAddedEvent*>(event)->m_deviceId);
        break;
    case MeridLogic::EventDeviceDeleted:
        emit SignalDelDevice(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
        break;
    default:
        break;
    }
    return 0;
}

int VideoTalkIntercomWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventGroupModified:
        // The device manager tells of a renamed group as news, not as the answer to a request.
        if (event->m_result == 0)
            emit SignalModifyGroup(static_cast<const MeridLogic::GroupRegionEvent*>(event)->m_nodeId);
        break;
    case MeridLogic::EventDeviceOnlineStateChanged: {
        // Both ways: a station that logs in again makes its rooms reachable again.
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalDeviceOffline(state->m_deviceId);
        break;
    }
    case MeridLogic::EventContactsChanged:
        emit SignalUpdateContacts(static_cast<const MeridLogic::VideoTalkDeviceEvent*>(event)->m_deviceId);
        break;
    case MeridLogic::EventUserRegistered:
    case MeridLogic::EventUserUnregistered:
        emit SignalUpdateRegisterStatus(
            QString::fromStdString(static_cast<const MeridLogic::VideoTalkCallEvent*>(event)->m_number),
            event->m_eventId == MeridLogic::EventUserRegistered);
        break;
    default:
        break;
    }
    return 0;
}

void VideoTalkIntercomWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect r = m_pUi->stackedWidget->geometry();
    if (m_pGroupTree != nullptr)
        m_pGroupTree->setGeometry(m_pUi->wgtGroupTreeCtrl->geometry());
    const QRect toggle(r.x(), r.y() + (r.height() - 94) / 2, 13, 94);
    if (m_pBtnTreeHide != nullptr) {
        m_pBtnTreeHide->setGeometry(toggle);
        m_pBtnTreeHide->raise();
    }
    if (m_pBtnTreeShow != nullptr) {
        m_pBtnTreeShow->setGeometry(toggle);
        m_pBtnTreeShow->raise();
    }
    if (m_pCardView != nullptr)
        m_pCardView->setGeometry(0, 0, r.width(), r.height());
    if (m_pAddressTable != nullptr) {
        m_pAddressTable->setGeometry(0, 0, r.width(), r.height());
        m_pAddressTable->setColumnWidth(0, 100);
        m_pAddressTable->setColumnWidth(1, 100);
        m_pAddressTable->setColumnWidth(2, (r.width() - 320) / 2);
        m_pAddressTable->setColumnWidth(3, (r.width() - 320) / 2);
    }
    if (m_pBtnClearFilter != nullptr)
        m_pBtnClearFilter->setGeometry(m_pUi->wgtRightPanel->width() - 38, m_pUi->edtSearch->height() / 2 - 12, 33,
                                       24);
    if (m_pBtnRedDot != nullptr)
        m_pBtnRedDot->setGeometry(m_pUi->btnMissedRecords->width() - 10, 10, 6, 6);
}

bool VideoTalkIntercomWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->edtSearch) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            if (m_pUi->edtSearch->text() == m_strDialHint)
                m_pUi->edtSearch->clear();
            break;
        case QEvent::FocusOut:
            if (m_pUi->edtSearch->text().isEmpty())
                m_pUi->edtSearch->setText(m_strDialHint);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VideoTalkIntercomWidget::OnViewAndListChanged(int index)
{
    if (index == 0)
        m_pUi->btnView->setChecked(true);
    else if (index == 1)
        m_pUi->btnList->setChecked(true);
    m_pUi->stackedWidget->setCurrentIndex(index);
}

// --- group tree ---------------------------------------------------------------------------------------

bool VideoTalkIntercomWidget::IsDoorStation(int64_t iDeviceId) const
{
    return m_services.deviceManager != nullptr &&
           m_services.deviceManager->GetDeviceType(iDeviceId) == kDoorStationType;
}

void VideoTalkIntercomWidget::OnGroupTreeClick(QModelIndex index, int button)
{
    QStandardItem* item = m_pGroupTree->GetItem(index);
    if (item == nullptr) {
        if (button == kRightButton)
            ShowTreeMenu();
        return;
    }
    const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    if (kind != kNodeKindDevice || !IsDoorStation(id))
        return;
    SelectDoorStation(id);
    if (button == kRightButton && m_services.deviceManager->IsDeviceOnline(id))
        ShowDoorStationMenu(id);
}

void VideoTalkIntercomWidget::ShowTreeMenu()
{
    auto* menu = new LXGUI::LXMenu(nullptr);
    QAction* action = menu->addAction(m_bTreeExpanded ? tr("Contract Tree") : tr("Expand Tree"));
    if (menu->exec(QCursor::pos()) == action) {
        m_bTreeExpanded = !m_bTreeExpanded;
        ExpandTree(m_bTreeExpanded);
    }
    delete menu;
}

void VideoTalkIntercomWidget::ShowDoorStationMenu(int64_t iDeviceId)
{
    auto* menu = new LXGUI::LXMenu(nullptr);
    QAction* action = menu->addAction(tr("Shout"));
    const bool chosen = menu->exec(QCursor::pos()) == action;
    delete menu;
    if (chosen)
        ShoutDoorStation(iDeviceId);
}

void VideoTalkIntercomWidget::ExpandTree(bool bExpand)
{
    if (m_services.deviceManager == nullptr || m_services.groupTreeModel == nullptr)
        return;
    std::vector<MeridLogic::OrganizationNode> nodes;
    m_services.deviceManager->GetOrganizationTree(nodes);
    for (const MeridLogic::OrganizationNode& node : nodes) {
        if (node.m_parentId != -1)
            continue;
        QStandardItem* item = m_services.groupTreeModel->GetItem(kNodeKindGroup, node.m_id);
        if (item == nullptr)
            continue;
        if (bExpand)
            m_pGroupTree->ExpandAllItem(item);
        else
            m_pGroupTree->CollapseAllItem(item);
    }
}

void VideoTalkIntercomWidget::OnGroupTreeSearchChanged()
{
    QStandardItem* item = m_pGroupTree->GetSelectedItem();
    if (item == nullptr || item->data(MeridModel::TreeRoleNodeKind).toInt() != kNodeKindDevice)
        return;
    const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    if (IsDoorStation(id))
        SelectDoorStation(id);
}

void VideoTalkIntercomWidget::SelectTreeDevice(int64_t iDeviceId)
{
    QStandardItem* item = nullptr;
    if (iDeviceId != -1 && m_services.groupTreeModel != nullptr)
        item = m_services.groupTreeModel->GetItem(kNodeKindDevice, iDeviceId);
    if (item != nullptr)
        m_pGroupTree->SelectItem(item);
    else
        m_pGroupTree->setCurrentIndex(QModelIndex());
}

void VideoTalkIntercomWidget::OnCallingCardPress(QString /*strNumber*/)
{
    SelectTreeDevice(m_iCurrentDevice);
}

void VideoTalkIntercomWidget::OnBtnTreeHide()
{
    m_pUi->wgtGroupTreeCtrl->hide();
    m_pGroupTree->hide();
    m_pBtnTreeHide->hide();
    m_pBtnTreeShow->show();
    // The layout moves the stacked area left once the placeholder is gone.
    layout()->activate();
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

void VideoTalkIntercomWidget::OnBtnTreeShow()
{
    m_pUi->wgtGroupTreeCtrl->show();
    m_pGroupTree->show();
    m_pBtnTreeHide->show();
    m_pBtnTreeShow->hide();
    layout()->activate();
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

int64_t VideoTalkIntercomWidget::FindFirstDoorStation() const
{
    if (m_services.deviceManager == nullptr)
        return -1;
    std::vector<int64_t> devices;
    m_services.deviceManager->GetAllDevices(devices);
    for (int64_t id : devices) {
        if (m_services.deviceManager->GetDeviceType(id) == kDoorStationType)
            return id;
    }
    return -1;
}

void VideoTalkIntercomWidget::Notify(const QString& strText)
{
    if (m_services.notify)
        m_services.notify(QObject::tr("Prompt"), strText, 1);
}
