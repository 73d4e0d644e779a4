#include "ACS/ACSAuthorityManager/userauthoritymanagerdlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlgform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"

UserAuthorityManagerDlg::UserAuthorityManagerDlg(const ACSServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , ui(new UserAuthorityManagerDlgForm)
{
    ui->SetupUi(this);
    ui->m_pSearchListBar->SetPlaceholderText(tr("Num/Name/Card"));
    ui->btnException->SetRightManager(m_services.rightManager);
    InitTables();
    connect(ui->m_pAcsDepTreeWidget, &AccessControlUI::DepTreeWidget::sgnClickDepItem, this,
            &UserAuthorityManagerDlg::OnClickDepTreeItem);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("UserAuthorityManagerDlg.css"),
                                        QStringLiteral("/theme1/ACS/"));
}

UserAuthorityManagerDlg::~UserAuthorityManagerDlg()
{
    ClearOperationCells();
}

MeridComponent::TalTableView* UserAuthorityManagerDlg::PersonTable() const
{
    return ui->m_pPersonTablelist;
}

LXGUI::LXTableView* UserAuthorityManagerDlg::PersonView() const
{
    return ui->m_pPersonTablelist->GetQtableview();
}

LXGUI::LXTableView* UserAuthorityManagerDlg::AuthorityView() const
{
    return ui->tableDoorlist;
}

AccessControlUI::DepTreeWidget* UserAuthorityManagerDlg::DepartmentTree() const
{
    return ui->m_pAcsDepTreeWidget;
}

LXGUI::LXSearchEdit* UserAuthorityManagerDlg::SearchBar() const
{
    return ui->m_pSearchListBar;
}

AcsExceptionalPromptWidget* UserAuthorityManagerDlg::FailureBadge() const
{
    return ui->btnException;
}

QWidget* UserAuthorityManagerDlg::OperationCell(int row) const
{
    return PersonView()->indexWidget(m_pPersonProxy->index(row, ColOperation));
}

void UserAuthorityManagerDlg::InitTables()
{
    m_pPersonModel = new QStandardItemModel(0, PersonColumns, this);
    const QString personHeaders[PersonColumns] = {QStringLiteral("  "), tr("Num"),        tr("Name"),
                                                  tr("Card No."),       tr("Department"), tr("Operation")};
    for (int column = 0; column < PersonColumns; ++column) {
        m_pPersonModel->setHeaderData(column, Qt::Horizontal, personHeaders[column], Qt::EditRole);
        m_pPersonModel->setHeaderData(column, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    }
    m_pPersonModel->setHeaderData(ColCheck, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    m_pPersonProxy = new QListSortFilterProxyModel(this);
    m_pPersonProxy->setSourceModel(m_pPersonModel);
    ui->m_pPersonTablelist->SetModel(m_pPersonProxy);
    PersonView()->setAlternatingRowColors(true);

    connect(PersonView(), &QAbstractItemView::clicked, this, &UserAuthorityManagerDlg::OnTableViewSelect);
    connect(ui->m_pPersonTablelist, &MeridComponent::TalTableView::SignalOnPerPage, this,
            &UserAuthorityManagerDlg::OnPerPage);
    connect(ui->m_pPersonTablelist, &MeridComponent::TalTableView::SignalOnPage, this, &UserAuthorityManagerDlg::OnPage);
    connect(ui->m_pSearchListBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &UserAuthorityManagerDlg::OnClickPersonListSeartchBtn);

    m_pAuthorityModel = new QStandardItemModel(0, AuthorityColumns, this);
    m_pAuthorityModel->setHeaderData(ColDoorGroup, Qt::Horizontal, tr("Door"), Qt::EditRole);
    m_pAuthorityModel->setHeaderData(ColTimeZone, Qt::Horizontal, tr("Authority Range"), Qt::EditRole);
    m_pAuthorityProxy = new QListSortFilterProxyModel(this);
    m_pAuthorityProxy->setSourceModel(m_pAuthorityModel);
    ui->tableDoorlist->setModel(m_pAuthorityProxy);
    ui->tableDoorlist->header()->setStretchLastSection(true);
    SetColumnWidths();

    if (m_services.rightManager)
        connect(m_services.rightManager, &RightManagerAnalyse::SignalRefreshPerson, this,
                &UserAuthorityManagerDlg::OnRefreshPersonByExceptionDown);
}

void UserAuthorityManagerDlg::SetColumnWidths()
{
    static const int kPersonWidths[PersonColumns] = {40, 150, 120, 130, 150, 95};
    for (int column = 0; column < PersonColumns; ++column)
        ui->m_pPersonTablelist->SetColumnWidth(column, kPersonWidths[column]);
    ui->tableDoorlist->setColumnWidth(ColDoorGroup, 160);
    ui->tableDoorlist->setColumnWidth(ColTimeZone, 158);
}

void UserAuthorityManagerDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetColumnWidths();
}

void UserAuthorityManagerDlg::InitDepartmentTree()
{
    AccessControlUI::DepTreeWidget* tree = ui->m_pAcsDepTreeWidget;
    tree->SetMenuEnabled(false);
    tree->LoadDepartments(m_services.personStore, 0);
    m_currentDepartmentId = static_cast<uint32_t>(tree->GetSelectedDepID());
    tree->SelectRoot();
    ui->btnException->SetObjectType(2);
}

void UserAuthorityManagerDlg::RefreshPersonList()
{
    if (m_services.personStore) {
        MeridModel::_PERSON query;
        query.departmentId = m_currentDepartmentId;
        m_services.personStore->QueryPersonInfoFromDB(query, MeridModel::QueryPersonByDepartment, 0);
    }
    const std::vector<MeridModel::_PERSON> persons = FetchPage(1);
    FillPersonTable(persons);
    UpdateTotalPages();
    ui->m_pPersonTablelist->SetCurPage(1);
    LoadPageDoorGroups(persons);

    m_pAuthorityModel->removeRows(0, m_pAuthorityModel->rowCount());
    m_currentPersonId = 0;
    if (!persons.empty()) {
        m_currentPersonId = static_cast<uint32_t>(persons.front().personCode);
        if (m_currentPersonId != 0)
            FillAuthorityTable(HeldDoorGroups(m_currentPersonId));
    }
}

std::vector<MeridModel::_PERSON> UserAuthorityManagerDlg::FetchPage(int page) const
{
    std::vector<MeridModel::_PERSON> persons;
    if (m_services.personStore)
        m_services.personStore->GetPersonInfo(ui->m_pPersonTablelist->GetNumOfOnePage(), page,
                                              m_currentDepartmentId, persons);
    return persons;
}

void UserAuthorityManagerDlg::UpdateTotalPages()
{
    const int total = m_services.personStore ? m_services.personStore->GetPersonCount() : 0;
    const int perPage = ui->m_pPersonTablelist->GetNumOfOnePage();
    int pages = 0;
    if (perPage > 0)
        pages = total / perPage + (total % perPage != 0 ? 1 : 0);
    ui->m_pPersonTablelist->SetTotalPage(pages);
}

uint32_t UserAuthorityManagerDlg::GetCurrentPersonId() const
{
    const QModelIndex current = PersonView()->currentIndex();
    if (!current.isValid())
        return 0;
    return static_cast<uint32_t>(m_pPersonProxy->index(current.row(), ColNumber).data(Qt::UserRole).toULongLong());
}

std::vector<Nexa::AcsDoorGroupTimeZone_t> UserAuthorityManagerDlg::HeldDoorGroups(uint32_t personId) const
{
    std::vector<Nexa::AcsDoorGroupTimeZone_t> groups;
    if (m_services.rightManager)
        m_services.rightManager->GetUserDoorGroups(personId, groups, false);
    return groups;
}

void UserAuthorityManagerDlg::ShowDoorGroupsOf(uint32_t personId)
{
    m_pAuthorityModel->removeRows(0, m_pAuthorityModel->rowCount());
    if (personId != 0)
        FillAuthorityTable(HeldDoorGroups(personId));
}

void UserAuthorityManagerDlg::OnTableViewSelect(const QModelIndex& /*index*/)
{
    const uint32_t id = GetCurrentPersonId();
    if (id != m_currentPersonId)
        ShowDoorGroupsOf(id);
    m_currentPersonId = id;
}

void UserAuthorityManagerDlg::OnBtnClickListEdit()
{
    auto* button = qobject_cast<QWidget*>(sender());
    QWidget* cell = button ? button->parentWidget() : nullptr;
    if (cell) {
        const QModelIndex at = PersonView()->indexAt(cell->geometry().center());
        if (at.isValid())
            PersonView()->setCurrentIndex(at);
    }
    m_currentPersonId = GetCurrentPersonId();
    if (m_currentPersonId == 0)
        return;
    if (!m_pEditDlg) {
        m_pEditDlg = new UserAuthorityEditDoorGroupDlg(m_services.rightManager, this);
        connect(m_pEditDlg, &UserAuthorityEditDoorGroupDlg::SignalAddOrDeleteDoorGroupUser, this,
                &UserAuthorityManagerDlg::OnAddOrDeleteDoorGroupUser);
    }
    ShowDoorGroupsOf(m_currentPersonId);
    m_editPersonId = m_currentPersonId;
    m_pEditDlg->LoadDoorGroups(m_editPersonId);
    m_pEditDlg->show();
}

void UserAuthorityManagerDlg::OnAddOrDeleteDoorGroupUser(const std::vector<Nexa::AcsDoorGroupTimeZone_t>& doorGroups)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    // The editor answers for the person it was loaded with; the current row may have moved since.
    const uint32_t personId = m_editPersonId;
    if (!rights || personId == 0)
        return;
    // A choice that could not be stored is not lost with the editor: it opens again with the ticks, and
    // nothing is downloaded.
    if (!rights->SaveUserDoorGroups(personId, doorGroups)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("DoorGroup save failure!"),
                                             LXGUI::LXMessageBox::Yes);
        if (m_pEditDlg)
            m_pEditDlg->KeepChoiceOpen();
        return;
    }
    if (!rights->RightDataDownPerson(this, personId, MeridModel::RightUserDoorGroupChanged))
        return;
    rights->LoadUserDoorGroups(personId);
    // The download waited with the event loop running: show whoever is current now.
    if (m_currentPersonId == personId)
        FillAuthorityTable(HeldDoorGroups(personId));
}

void UserAuthorityManagerDlg::OnClickPersonListSeartchBtn(QString& text)
{
    if (text.isEmpty()) {
        RefreshPersonList();
        return;
    }
    text = text.trimmed();
    if (m_services.personStore) {
        MeridModel::_PERSON query;
        query.departmentId = m_currentDepartmentId;
        query.cardNo = text;
        query.name = text;
        query.personId = text;
        m_services.personStore->QueryPersonInfoFromDB(query, MeridModel::QueryPersonByIdNameCard, 0);
    }
    OnPage(1);
    UpdateTotalPages();
    ui->m_pPersonTablelist->SetCurPage(1);
}

void UserAuthorityManagerDlg::OnClickDepTreeItem(ulong departmentId)
{
    m_currentDepartmentId = static_cast<uint32_t>(departmentId);
    RefreshPersonList();
}

void UserAuthorityManagerDlg::OnPerPage(int /*count*/)
{
    const std::vector<MeridModel::_PERSON> persons = FetchPage(1);
    FillPersonTable(persons);
    UpdateTotalPages();
    ui->m_pPersonTablelist->SetCurPage(1);
    LoadPageDoorGroups(persons);
}

void UserAuthorityManagerDlg::OnPage(int page)
{
    const std::vector<MeridModel::_PERSON> persons = FetchPage(page);
    FillPersonTable(persons);
    LoadPageDoorGroups(persons);
}

void UserAuthorityManagerDlg::OnSelectAllRows(int /*column*/, bool on)
{
    for (int row = 0; row < m_pPersonModel->rowCount(); ++row) {
        if (QStandardItem* check = m_pPersonModel->item(row, ColCheck))
            check->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void UserAuthorityManagerDlg::OnRefreshPersonByExceptionDown()
{
    ui->m_pAcsDepTreeWidget->LoadDepartments(m_services.personStore, 0);
    RefreshPersonList();
}
