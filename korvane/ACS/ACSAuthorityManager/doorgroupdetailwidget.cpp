#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"

#include <vector>

#include <QHeaderView>
#include <QLabel>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidgetform.h"
#include "ACS/ACSAuthorityManager/groupdetailusermodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

void SetupDetailTable(LXGUI::LXTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setAlternatingRowColors(true);
    QHeaderView* header = view->header();
    header->setMinimumSectionSize(60);
    header->setStretchLastSection(true);
    header->setLineWidth(0);
}

} // namespace

DoorGroupDetailWidget::DoorGroupDetailWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new DoorGroupDetailWidgetForm)
{
    m_pUi->SetupUi(this);
    InitTables();
    for (QLabel* title : {m_pUi->lbDoorsInfo, m_pUi->lbUsersInfo})
        setProperty(title->objectName().toLatin1().constData(), title->text());
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("DoorGroupDetailWidget.css"),
                                        QStringLiteral("/theme1/ACS/"));
}

DoorGroupDetailWidget::~DoorGroupDetailWidget()
{
    m_pUi->tbvDoors->setModel(nullptr);
    m_pUi->tbvUsers->setModel(nullptr);
    delete m_doorModel;
    delete m_userModel;
    delete m_pUi;
}

QLabel* DoorGroupDetailWidget::NameLabel() const
{
    return m_pUi->lineDoorGroupName;
}

QLabel* DoorGroupDetailWidget::TimeZoneLabel() const
{
    return m_pUi->lineDoorTimeZoneName;
}

QLabel* DoorGroupDetailWidget::DoorsTitle() const
{
    return m_pUi->lbDoorsInfo;
}

QLabel* DoorGroupDetailWidget::UsersTitle() const
{
    return m_pUi->lbUsersInfo;
}

LXGUI::LXTableView* DoorGroupDetailWidget::DoorTable() const
{
    return m_pUi->tbvDoors;
}

LXGUI::LXTableView* DoorGroupDetailWidget::UserTable() const
{
    return m_pUi->tbvUsers;
}

void DoorGroupDetailWidget::InitTables()
{
    m_doorModel = new AcsStandardItemModel(0, 1, nullptr);
    m_doorModel->setHeaderData(0, Qt::Horizontal, tr("Name"), Qt::EditRole);
    m_doorModel->setHeaderData(0, Qt::Horizontal, kCentred, Qt::TextAlignmentRole);
    SetupDetailTable(m_pUi->tbvDoors, m_doorModel);
    m_pUi->tbvDoors->header()->hide();

    m_userModel = new GroupDetailUserModel(nullptr);
    m_userModel->setHeaderData(GroupDetailUserModel::ColName, Qt::Horizontal, tr("UserName"), Qt::EditRole);
    m_userModel->setHeaderData(GroupDetailUserModel::ColDepartment, Qt::Horizontal, tr("DeptName"), Qt::EditRole);
    SetupDetailTable(m_pUi->tbvUsers, m_userModel);
}

void DoorGroupDetailWidget::ShowCount(QLabel* title, int count)
{
    const QString base = property(title->objectName().toLatin1().constData()).toString();
    title->setText(QStringLiteral("%1(%2)").arg(base).arg(count));
}

void DoorGroupDetailWidget::SetDoorGroupInfo(const DoorGroup_t* group, int emOper)
{
    m_operation = emOper;
    m_doorModel->removeRows(0, m_doorModel->rowCount());
    m_userModel->ClearUsers();
    ShowCount(m_pUi->lbDoorsInfo, 0);
    ShowCount(m_pUi->lbUsersInfo, 0);
    if (group) {
        m_group.DoorGroupID = group->DoorGroupID;
        m_group.DoorGroupName = group->DoorGroupName;
        m_group.TimeZoneID = group->TimeZoneID;
        m_group.DoorGroupType = group->DoorGroupType;
        m_group.OperatorType = group->OperatorType;
        ShowGroupMembers(static_cast<int>(m_group.DoorGroupID));
    } else {
        m_group = DoorGroup_t();
    }
    if (m_group.DoorGroupID != 0) {
        m_group.TimeZoneName =
            m_services.rightManager ? m_services.rightManager->GetTimeZoneName(m_group.TimeZoneID) : QString();
        m_pUi->lineDoorGroupName->setText(m_group.DoorGroupName);
        m_pUi->lineDoorTimeZoneName->setText(m_group.TimeZoneName);
    } else {
        m_pUi->lineDoorGroupName->setText(QString());
        m_pUi->lineDoorTimeZoneName->setText(QString());
    }
    update();
}

void DoorGroupDetailWidget::ShowGroupMembers(int doorGroupId)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    m_doorModel->removeRows(0, m_doorModel->rowCount());
    std::vector<DoorGroupDoor_t> doors;
    if (rights)
        rights->QueryDoorGroupDoors(static_cast<uint32_t>(doorGroupId), doors);
    for (const DoorGroupDoor_t& door : doors) {
        const std::string name = GetDoorShowName(door);
        if (name.empty())
            continue;
        const int row = m_doorModel->rowCount();
        m_doorModel->insertRow(row);
        auto* item = new QStandardItem;
        item->setData(QString::fromStdString(name), Qt::EditRole);
        m_doorModel->setItem(row, 0, item);
    }
    ShowCount(m_pUi->lbDoorsInfo, m_doorModel->rowCount());

    m_userModel->ClearUsers();
    std::vector<DoorGroupUser_t> users;
    if (rights)
        rights->QueryDoorGroupUsers(static_cast<uint32_t>(doorGroupId), users);
    m_userModel->AddUsers(users);
    ShowCount(m_pUi->lbUsersInfo, m_userModel->rowCount());
}

std::string DoorGroupDetailWidget::GetDoorShowName(const DoorGroupDoor_t& door) const
{
    if (!m_services.deviceManager || !m_services.rightManager)
        return std::string();
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager->GetDeviceInfo(door.DeviceID, device) != 0)
        return std::string();
    int64_t channelId = 0;
    const std::string doorName = m_services.rightManager->GetDoorChannelName(door.DeviceID, door.DoorID, channelId);
    if (doorName.empty())
        return std::string();
    return device.m_name + "-" + doorName;
}
