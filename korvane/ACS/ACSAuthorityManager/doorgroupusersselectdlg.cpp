#include "ACS/ACSAuthorityManager/doorgroupusersselectdlg.h"

#include <utility>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupedithost.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"
#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kNotice = 0x4000;
constexpr int kYes = 0x400;
constexpr int kNo = 0x2000;
// A search text of a card number's length is also tried as a card number.
constexpr int kCardNumberLength = 8;

QString ShownDepartment(const QString& stored)
{
    if (stored == QLatin1String("Default Department"))
        return QCoreApplication::translate("QObject", "Default Department");
    return stored;
}
} // namespace

DoorGroupUsersSelectDlg::DoorGroupUsersSelectDlg(const ACSServices& services, DoorGroupEditHost* owner,
                                                 QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_owner(owner)
{
    SetupUi();
    setWindowFlags(windowFlags() | Qt::Dialog);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &DoorGroupUsersSelectDlg::OnBtnCancelClicked);
    connect(this, &QDialog::rejected, this, &DoorGroupUsersSelectDlg::OnBtnCancelClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &DoorGroupUsersSelectDlg::OnOKBtnClicked);
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalUserKeySearch, this, &DoorGroupUsersSelectDlg::OnBtnSearchClicked);
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalDelUserClicked, this, &DoorGroupUsersSelectDlg::OnDelUserClicked);
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalClearUserClicked, this, &DoorGroupUsersSelectDlg::OnClearClicked);
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalSelectedPixmapClicked, this,
            &DoorGroupUsersSelectDlg::OnTableItemDeleteClicked);
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalUnSelectCheckAllRows, this,
            &DoorGroupUsersSelectDlg::OnUnSelectCheckAllRows);
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalDepartChange, this, &DoorGroupUsersSelectDlg::OnDepartChange);
    InitModels();
    connect(m_pSelectWidget, &ACSUserSelectWidget::SignalSelectCheckAllRows, m_pSelModel,
            &SelPersonMuchModel::OnSelectCheckAllRows);
    connect(m_pUnSelModel, &UnSelPersonMuchModel::SignalDataSelectedChanged, this,
            &DoorGroupUsersSelectDlg::OnUnSelectTableItemChanged);
    m_pUnSelModel->ClearSelectedIds();
    SetTitle(tr("Person Select"));
    m_strSearchText.clear();
}

DoorGroupUsersSelectDlg::~DoorGroupUsersSelectDlg()
{
    // The views go with the dialog after this; they must not look into models already gone.
    delete m_pSelProxy;
    delete m_pUnSelProxy;
    delete m_pSelModel;
    delete m_pUnSelModel;
}

void DoorGroupUsersSelectDlg::SetupUi()
{
    QWidget* form = GetCentralWidget();
    form->setObjectName(QStringLiteral("DoorGroupUsersSelectDlg"));
    form->resize(547, 657);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    gridLayout->setContentsMargins(18, 10, 18, 18);
    lbDoorGroupName = new QLabel(form);
    lbDoorGroupName->setObjectName(QStringLiteral("lbDoorGroupName"));
    lbDoorGroupName->setMinimumSize(60, 24);
    lbDoorGroupName->setMaximumWidth(120);
    lbDoorGroupName->setText(tr("DoorGroupName:"));
    gridLayout->addWidget(lbDoorGroupName, 0, 0);
    lbDoorGroupNameValue = new QLabel(form);
    lbDoorGroupNameValue->setObjectName(QStringLiteral("lbDoorGroupNameValue"));
    lbDoorGroupNameValue->setMinimumHeight(22);
    lbDoorGroupNameValue->setMaximumHeight(24);
    gridLayout->addWidget(lbDoorGroupNameValue, 0, 1);
    m_pSelectWidget = new ACSUserSelectWidget(form, m_services.personStore);
    m_pSelectWidget->setObjectName(QStringLiteral("wdtSelectUser"));
    m_pSelectWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pSelectWidget->setMinimumHeight(520);
    gridLayout->addWidget(m_pSelectWidget, 1, 0, 1, 2);
}

void DoorGroupUsersSelectDlg::InitModels()
{
    m_pSelModel = new SelPersonMuchModel;
    const QString chosenHeaders[] = {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department"),
                                     tr("Operation")};
    const int chosenWidths[] = {40, 100, 110, 110, 54};
    for (int column = 0; column < 5; ++column)
        m_pSelModel->setHeaderData(column, Qt::Horizontal, chosenHeaders[column], Qt::EditRole);
    m_pSelModel->setHeaderData(0, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    m_pSelModel->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    m_pSelProxy = new QListSortFilterProxyModel(this);
    m_pSelProxy->setSourceModel(m_pSelModel);

    m_pUnSelModel = new UnSelPersonMuchModel;
    const QString candidateHeaders[] = {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department")};
    const int candidateWidths[] = {40, 100, 155, 155};
    for (int column = 0; column < 4; ++column)
        m_pUnSelModel->setHeaderData(column, Qt::Horizontal, candidateHeaders[column], Qt::EditRole);
    m_pUnSelModel->setHeaderData(0, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    m_pUnSelModel->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    m_pUnSelProxy = new QListSortFilterProxyModel(this);
    m_pUnSelProxy->setSourceModel(m_pUnSelModel);

    m_pSelectWidget->SetSelectedModel(m_pSelProxy);
    m_pSelectWidget->SetUnSelectedModel(m_pUnSelProxy);
    for (int column = 0; column < 5; ++column)
        m_pSelectWidget->SetSelectedColumnWidth(column, chosenWidths[column]);
    for (int column = 0; column < 4; ++column)
        m_pSelectWidget->SetUnSelectedColumnWidth(column, candidateWidths[column]);
}

void DoorGroupUsersSelectDlg::SetDoorGroup(const DoorGroup_t* group, int operation)
{
    m_operation = operation;
    m_pUnSelModel->removeRows(0, m_pUnSelModel->rowCount());
    m_pSelModel->removeRows(0, m_pSelModel->rowCount());
    m_pUnSelModel->ClearSelectedIds();
    m_vecOldUsers.clear();
    if (group) {
        m_doorGroup.DoorGroupID = group->DoorGroupID;
        m_doorGroup.DoorGroupName = group->DoorGroupName;
        m_doorGroup.TimeZoneID = group->TimeZoneID;
        m_doorGroup.TimeZoneName.clear();
        m_doorGroup.DoorGroupType = group->DoorGroupType;
        m_doorGroup.OperatorType = group->OperatorType;
        if (m_services.rightManager)
            m_services.rightManager->QueryDoorGroupUsers(m_doorGroup.DoorGroupID, m_vecOldUsers);
        ShowMembers(m_vecOldUsers);
    } else {
        m_doorGroup = DoorGroup_t();
        m_doorGroup.OperatorType = 1;
    }
    lbDoorGroupNameValue->setText(m_doorGroup.DoorGroupName);
    m_pSelectWidget->ReloadDepartment();
    update();
}

void DoorGroupUsersSelectDlg::ShowMembers(std::vector<DoorGroupUser_t>& members)
{
    m_pSelModel->removeRows(0, m_pSelModel->rowCount());
    m_pUnSelModel->ClearSelectedIds();
    if (members.empty())
        return;
    for (auto member = members.begin(); member != members.end();) {
        const int id = int(member->UserID);
        if (m_pUnSelModel->IsSelected(id)) {
            member = members.erase(member);
        } else {
            m_pUnSelModel->AddSelectedId(id);
            ++member;
        }
    }
    m_pSelModel->AppendRecords(members);
    UpdateSelectedCount();
}

void DoorGroupUsersSelectDlg::QueryDepartmentPersons()
{
    const QString department = m_pSelectWidget->GetDepartment();
    // The list shown goes before the next is read: a department of thousands is held once, not twice.
    m_pUnSelModel->removeRows(0, m_pUnSelModel->rowCount());
    std::vector<MeridModel::_PERSON> persons;
    if (m_services.personStore)
        m_services.personStore->QueryPersonInfoFromDB(
            m_strSearchText, m_strSearchText, m_strSearchText.size() == kCardNumberLength ? m_strSearchText : QString(),
            department, 0, 0, m_doorGroup.DoorGroupID, 1, persons);
    if (!persons.empty()) {
        m_bFilling = true;
        m_pUnSelModel->AppendPersons(std::move(persons));
        m_bFilling = false;
    }
}

void DoorGroupUsersSelectDlg::RefreshCheckAllState()
{
    if (m_pUnSelModel->rowCount() > 0 && m_pUnSelModel->HasUnselectedRow()) {
        m_bFilling = true;
        m_pSelectWidget->SetUnSelectedHeaderClickable(true);
        m_bFilling = false;
    }
    // The candidates' marks follow the chosen set, which the model does not announce.
    m_pSelectWidget->update();
}

void DoorGroupUsersSelectDlg::UpdateSelectedCount()
{
    m_pSelectWidget->SetSelectedCount(m_pSelModel->rowCount());
}

bool DoorGroupUsersSelectDlg::Confirm(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, kYes | kNo) == kYes;
}

void DoorGroupUsersSelectDlg::OnBtnSearchClicked(QString& strSearchText)
{
    m_strSearchText = strSearchText.trimmed();
    QueryDepartmentPersons();
}

void DoorGroupUsersSelectDlg::OnDepartChange(QString /*strName*/)
{
    QueryDepartmentPersons();
    RefreshCheckAllState();
}

void DoorGroupUsersSelectDlg::OnUnSelectTableItemChanged(const MeridModel::PersonInfo_t* item, bool bSelect)
{
    if (!bSelect || !item || m_bFilling)
        return;
    const int id = int(item->personCode);
    if (m_pUnSelModel->IsSelected(id))
        return;
    m_pUnSelModel->AddSelectedId(id);
    DoorGroupUser_t member;
    member.UserID = uint32_t(id);
    member.OwnerID = item->personId;
    member.OwnerName = item->name;
    member.Department = ShownDepartment(item->departmentName);
    m_pSelModel->AppendRecord(member);
    if (!m_pUnSelModel->HasUnselectedRow())
        m_pSelectWidget->SetUnSelectedHeaderClickable(false);
    UpdateSelectedCount();
}

void DoorGroupUsersSelectDlg::OnUnSelectCheckAllRows(Qt::CheckState emCheck)
{
    if (emCheck == Qt::Checked) {
        std::vector<DoorGroupUser_t> chosen;
        m_pUnSelModel->CheckAllRows(Qt::Checked, chosen);
        m_pSelModel->AppendRecords(chosen);
    }
    UpdateSelectedCount();
    m_pSelectWidget->SetUnSelectedHeaderClickable(m_pUnSelModel->HasUnselectedRow());
}

void DoorGroupUsersSelectDlg::OnTableItemDeleteClicked(QModelIndex index,
                                                       LXGUI::struTreeViewData::LXItemDataRole enumItemRole)
{
    if (enumItemRole != LXGUI::struTreeViewData::PixmapRole0 || !index.isValid())
        return;
    if (!Confirm(tr("Are you sure to delete the person?")))
        return;
    const int row = index.model() == m_pSelProxy ? m_pSelProxy->mapToSource(index).row() : index.row();
    const int id = int(m_pSelModel->index(row, 1).data(Qt::UserRole).toString().toUInt());
    m_pUnSelModel->RemoveSelectedId(id);
    m_pSelModel->RemoveCheckedId(id);
    m_pSelModel->removeRows(row, 1);
    RefreshCheckAllState();
    UpdateSelectedCount();
}

void DoorGroupUsersSelectDlg::OnDelUserClicked()
{
    if (m_pSelModel->CheckedCount() == 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Select a person to delete."), kNotice);
        return;
    }
    if (!Confirm(tr("Are you sure to delete selected users?")))
        return;
    QVector<int> ids;
    m_pSelModel->CheckedIds(ids);
    m_pSelModel->RemoveCheckedRows();
    for (int id : ids)
        m_pUnSelModel->RemoveSelectedId(id);
    RefreshCheckAllState();
    UpdateSelectedCount();
}

void DoorGroupUsersSelectDlg::OnClearClicked()
{
    if (!Confirm(tr("Are you sure to clear user?")))
        return;
    m_pSelModel->removeRows(0, m_pSelModel->rowCount());
    m_pSelModel->ClearCheckedIds();
    m_pUnSelModel->ClearSelectedIds();
    RefreshCheckAllState();
    UpdateSelectedCount();
}

void DoorGroupUsersSelectDlg::OnOKBtnClicked()
{
    if (m_bEnded)
        return;
    std::vector<DoorGroupUser_t> members;
    for (int row = 0; row < m_pSelModel->rowCount(); ++row) {
        DoorGroupUser_t member;
        member.DoorGroupID = m_doorGroup.DoorGroupID;
        member.UserID = uint32_t(m_pSelModel->index(row, 1).data(Qt::UserRole).toString().toULongLong());
        member.OwnerName = m_pSelModel->index(row, 2).data().toString();
        member.Department = m_pSelModel->index(row, 3).data().toString();
        members.push_back(member);
    }
    RightManagerAnalyse* rights = m_services.rightManager;
    // A member list that could not be stored is not lost with the dialog: it stays open to try again or
    // to cancel.
    if (rights && !rights->SaveDoorGroupUsers(m_doorGroup.DoorGroupID, members, m_vecOldUsers)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("DoorGroup save failure!"), kNotice);
        return;
    }
    m_bEnded = true;
    accept();
    if (rights)
        rights->RightDataDownDoorGroup(parentWidget(), m_doorGroup, false);
    if (m_owner)
        m_owner->RefreshCurrentDoorGroup();
}

void DoorGroupUsersSelectDlg::OnBtnCancelClicked()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (m_owner)
        m_owner->RefreshCurrentDoorGroup();
    reject();
}
