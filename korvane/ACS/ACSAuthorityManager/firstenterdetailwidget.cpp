#include "ACS/ACSAuthorityManager/firstenterdetailwidget.h"

#include <vector>

#include <QLabel>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/firstenterdetailwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kMinimumSection = 60;
} // namespace

FirstEnterDetailWidget::FirstEnterDetailWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new FirstEnterDetailWidgetForm)
{
    m_pUi->SetupUi(this);
    InitTable();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("FirstEnterDetailWidget.css"), QStringLiteral("/theme1/ACS/"));
}

FirstEnterDetailWidget::~FirstEnterDetailWidget()
{
    m_pUi->tbvUsers->setModel(nullptr);
    delete m_pModel;
    delete m_pUi;
}

LXGUI::LXTableView* FirstEnterDetailWidget::Table() const
{
    return m_pUi->tbvUsers;
}

QLabel* FirstEnterDetailWidget::Title() const
{
    return m_pUi->lbUsersInfo;
}

void FirstEnterDetailWidget::InitTable()
{
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    m_pModel->SetupListTable(m_pUi->tbvUsers, {tr("Number"), tr("Name"), tr("CardNo"), tr("DeptName")},
                             kMinimumSection);
    const Nexa::AcsFirstEnterCard_t none;
    SetFirstEnterInfo(&none, Nexa::OperatorNone);
}

void FirstEnterDetailWidget::SetFirstEnterInfo(const Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper)
{
    m_emOper = emOper;
    m_pModel->removeRows(0, m_pModel->rowCount());
    if (stuInfo) {
        m_rule.KeyID = stuInfo->KeyID;
        m_rule.TimeZoneID = stuInfo->TimeZoneID;
        m_rule.DeviceID = stuInfo->DeviceID;
        m_rule.strTimeZoneName = stuInfo->strTimeZoneName;
        m_rule.strDoorName = stuInfo->strDoorName;
        m_rule.DoorUniqueID = stuInfo->DoorUniqueID;
        m_rule.DoorID = stuInfo->DoorID;
        m_rule.Status = stuInfo->Status;
        m_rule.Enable = stuInfo->Enable;
        ShowFirstEnterUsers(m_rule.KeyID);
    } else {
        m_rule.KeyID = 0;
        m_rule.DeviceID = 0;
        m_rule.DoorID = 0;
        m_rule.DoorUniqueID = 0;
        m_rule.TimeZoneID = 0;
        m_rule.strDoorName.clear();
        m_rule.strTimeZoneName.clear();
    }
    update();
}

void FirstEnterDetailWidget::ShowFirstEnterUsers(uint32_t iKeyID)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    std::vector<Nexa::AcsFirstEnterCardUser_t> users;
    if (m_services.rightManager)
        m_services.rightManager->QueryFirstEnterUsers(iKeyID, users);
    for (const Nexa::AcsFirstEnterCardUser_t& user : users) {
        auto* number = new QStandardItem(user.strOwnerID);
        number->setData(QString::number(user.UserID), Qt::UserRole);
        const QString card = m_services.personStore ? m_services.personStore->GetShowCardNumber(user.strCardNumber)
                                                    : user.strCardNumber;
        m_pModel->appendRow({number, new QStandardItem(user.strOwnerName), new QStandardItem(card),
                             new QStandardItem(user.strDepartment)});
    }
}
