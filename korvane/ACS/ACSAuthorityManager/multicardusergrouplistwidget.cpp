#include "ACS/ACSAuthorityManager/multicardusergrouplistwidget.h"

#include <algorithm>

#include <QCoreApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergrouplistwidgetform.h"
#include "ACS/ACSAuthorityManager/personpickitems.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxsearchedit.h"

namespace {
// The authority database's object kind of multi-card user groups.
constexpr int kObjectUserGroup = 9;
constexpr int kCheckWidth = 40;
constexpr int kNameWidth = 100;
constexpr int kOperationWidth = 100;
constexpr int kPersonMinimumSection = 60;

QIcon ButtonIcon(const char* strip)
{
    const QPixmap image(QString::fromLatin1(strip));
    return image.isNull() ? QIcon() : QIcon(image.copy(0, 0, 18, 18));
}

QStandardItem* TextItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setToolTip(text);
    return item;
}
} // namespace

MultiCardUserGroupListWidget::MultiCardUserGroupListWidget(const ACSServices& services, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_pUi(new MultiCardUserGroupListWidgetForm)
{
    auto* form = new QWidget(GetCentralWidget());
    m_pUi->SetupUi(form);
    AddCentralWidget(form);
    InitTableViews();
    SetColumnWidths();
    InitButtons();
    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &MultiCardUserGroupListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &MultiCardUserGroupListWidget::OnBnClickedBtnDel);
    connect(m_pUi->m_pSearchListBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &MultiCardUserGroupListWidget::OnBtnSearchClicked);
    connect(m_pUi->m_pMultiCardUserGroupTablelist, &QAbstractItemView::clicked, this,
            &MultiCardUserGroupListWidget::MultiCardUserGroupIndexChange);
    SetTitle(tr("UserGroup Manager"));
    resize(731, 536);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("MultiCardUserGroupListWidget.css"),
                                        QStringLiteral("/theme1/ACS/"));

    m_strSearchText.clear();
    if (m_services.rightManager)
        m_services.rightManager->GetMultiCardUserGroups(m_vecUserGroups);
    ShowMultiCardUserGroup();
    m_iCurRow = m_vecUserGroups.empty() ? -1 : 0;
    SetMultiCardUserGroupData(m_iCurRow, Nexa::OperatorNone);
}

MultiCardUserGroupListWidget::~MultiCardUserGroupListWidget()
{
    m_pUi->m_pMultiCardUserGroupTablelist->setModel(nullptr);
    m_pUi->tbvUsers->setModel(nullptr);
    delete m_pProxy;
    delete m_pModel;
    delete m_pUserModel;
}

void MultiCardUserGroupListWidget::InitTableViews()
{
    LXGUI::LXTableView* groups = m_pUi->m_pMultiCardUserGroupTablelist;
    m_pModel = new AcsStandardItemModel(0, ColColumns, nullptr);
    m_pModel->SetupListTable(groups, {QStringLiteral(" "), tr("GroupName"), tr("SumCount"), tr("Operation")},
                             kCheckWidth);
    // Never sorted nor filtered: a table row is a model row.
    m_pProxy = new QListSortFilterProxyModel(nullptr);
    m_pProxy->setSourceModel(m_pModel);
    groups->setModel(m_pProxy);
    TickRowsWithHeaderBox(groups, m_pModel);

    LXGUI::LXTableView* persons = m_pUi->tbvUsers;
    m_pUserModel = new AcsStandardItemModel(0, PersonColumns, nullptr);
    m_pUserModel->setHorizontalHeaderLabels({tr("Number"), tr("Name"), tr("Department")});
    persons->setModel(m_pUserModel);
    QHeaderView* header = persons->header();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumSectionSize(kPersonMinimumSection);
    header->setStretchLastSection(true);
    header->setLineWidth(0);
    persons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    persons->setSelectionBehavior(QAbstractItemView::SelectRows);
    persons->setSelectionMode(QAbstractItemView::SingleSelection);
    persons->setFocusPolicy(Qt::NoFocus);
    persons->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    persons->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    persons->setAlternatingRowColors(true);
}

void MultiCardUserGroupListWidget::InitButtons()
{
    m_pUi->m_btnAdd->setIcon(ButtonIcon("./Skin/theme1/devmanage/add.png"));
    m_pUi->m_btnDel->setIcon(ButtonIcon("./Skin/theme1/devmanage/delete.png"));
    m_pUi->m_btnAdd->setToolTip(QCoreApplication::translate("QObject", "Add"));
    m_pUi->m_btnDel->setToolTip(QCoreApplication::translate("QObject", "Delete"));
}

void MultiCardUserGroupListWidget::SetColumnWidths()
{
    LXGUI::LXTableView* view = m_pUi->m_pMultiCardUserGroupTablelist;
    view->setColumnWidth(ColCheck, kCheckWidth);
    view->setColumnWidth(ColName, kNameWidth);
    view->setColumnWidth(ColOperation, kOperationWidth);
}

LXGUI::LXTableView* MultiCardUserGroupListWidget::Table() const
{
    return m_pUi->m_pMultiCardUserGroupTablelist;
}

LXGUI::LXTableView* MultiCardUserGroupListWidget::PersonTable() const
{
    return m_pUi->tbvUsers;
}

LXGUI::LXSearchEdit* MultiCardUserGroupListWidget::SearchBox() const
{
    return m_pUi->m_pSearchListBar;
}

QPushButton* MultiCardUserGroupListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

QPushButton* MultiCardUserGroupListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

QWidget* MultiCardUserGroupListWidget::OperationCell(int row) const
{
    return m_pUi->m_pMultiCardUserGroupTablelist->indexWidget(m_pProxy->index(row, ColOperation));
}

void MultiCardUserGroupListWidget::ShowMultiCardUserGroup()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // The rows come back unticked, and so does the header's box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    LXGUI::LXTableView* view = m_pUi->m_pMultiCardUserGroupTablelist;
    for (const Nexa::AcsMultiCardOpenDoorUserGroup_t& group : m_vecUserGroups) {
        const int row = m_pModel->rowCount();
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        check->setData(QString::number(group.KeyID), Qt::UserRole);
        m_pModel->appendRow({check, new QStandardItem(group.UserGroupName),
                             new QStandardItem(QString::number(group.nUserCount)), new QStandardItem});
        auto* operations = CreateEditDeleteOperateWidget(this, &MultiCardUserGroupListWidget::OnTableItemBtnClicked);
        view->setIndexWidget(m_pProxy->index(row, ColOperation), operations);
    }
}

uint32_t MultiCardUserGroupListWidget::KeyIdAtRow(int row) const
{
    return m_pModel->index(row, ColCheck).data(Qt::UserRole).toString().toUInt();
}

int MultiCardUserGroupListWidget::RowOfCellChild(const QWidget* child) const
{
    return ::RowOfCellChild(m_pUi->m_pMultiCardUserGroupTablelist, child);
}

bool MultiCardUserGroupListWidget::FindUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t& group, uint32_t keyId) const
{
    return CopyCached(m_vecUserGroups, keyId, group);
}

void MultiCardUserGroupListWidget::SelectGroupRow(int row)
{
    QItemSelectionModel* selection = m_pUi->m_pMultiCardUserGroupTablelist->selectionModel();
    if (!selection)
        return;
    selection->clearSelection();
    const QItemSelection whole(m_pProxy->index(row, 0), m_pProxy->index(row, ColColumns - 1));
    selection->select(whole, QItemSelectionModel::Select);
}

void MultiCardUserGroupListWidget::SetMultiCardUserGroupData(int iRow, Nexa::OperatorRight_e emOperator)
{
    m_iCurRow = iRow;
    m_pUserModel->removeRows(0, m_pUserModel->rowCount());
    if (iRow < 0)
        return;
    SelectGroupRow(iRow);
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    if (!FindUserGroup(group, KeyIdAtRow(iRow)))
        return;
    m_emOperator = emOperator;
    if (emOperator == Nexa::OperatorModify) {
        OpenUserGroupEditor(&group, Nexa::OperatorModify);
        return;
    }
    DisplaySelDoorGourpUserInfoToList(&group);
    if (QItemSelectionModel* selection = m_pUi->m_pMultiCardUserGroupTablelist->selectionModel())
        selection->setCurrentIndex(m_pProxy->index(iRow, ColCheck), QItemSelectionModel::NoUpdate);
}

void MultiCardUserGroupListWidget::MultiCardUserGroupIndexChange(const QModelIndex& index)
{
    SetMultiCardUserGroupData(index.row(), Nexa::OperatorNone);
}

void MultiCardUserGroupListWidget::DisplaySelDoorGourpUserInfoToList(
    Nexa::AcsMultiCardOpenDoorUserGroup_t* pCurMultiCardUserGroup)
{
    Nexa::AcsMultiCardUserGroupUserVector users;
    if (pCurMultiCardUserGroup && m_services.rightManager)
        m_services.rightManager->QueryMultiCardGroupUsers(pCurMultiCardUserGroup->KeyID, users);
    m_pUserModel->removeRows(0, m_pUserModel->rowCount());
    for (const Nexa::AcsMultiCardUserGroupUser_t& user : users) {
        QStandardItem* number = TextItem(user.strOwnerID);
        number->setData(QVariant::fromValue<qulonglong>(user.UserCodeID), Qt::UserRole);
        const QString department = ShownDepartment(user.strDepartment);
        m_pUserModel->appendRow({number, TextItem(user.strOwnerName), TextItem(department)});
    }
}

void MultiCardUserGroupListWidget::OnBtnSearchClicked(QString& strSearchText)
{
    m_strSearchText = strSearchText.trimmed();
    if (m_services.rightManager)
        m_services.rightManager->QueryMultiCardUserGroups(2000, 1, m_strSearchText, m_vecUserGroups);
    ShowMultiCardUserGroup();
    m_iCurRow = m_vecUserGroups.empty() ? -1 : 0;
    SetMultiCardUserGroupData(m_iCurRow, Nexa::OperatorNone);
}

void MultiCardUserGroupListWidget::OnBnClickedBtnAdd()
{
    m_emOperator = Nexa::OperatorAdd;
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    if (RightManagerAnalyse* rights = m_services.rightManager) {
        group.KeyID = rights->GetNewKeyID(kObjectUserGroup);
        group.UserGroupName = rights->MakeDefaultName(kObjectUserGroup, tr("MultiCardUserGroup"), QStringLiteral("0"));
    }
    group.OpenType = 1;
    OpenUserGroupEditor(&group, Nexa::OperatorAdd);
}

void MultiCardUserGroupListWidget::OpenUserGroupEditor(Nexa::AcsMultiCardOpenDoorUserGroup_t* group,
                                                       Nexa::OperatorRight_e mode)
{
    auto* editor = new MultiCardUserGroupEditWidget(m_services, this, this);
    editor->SetUserGroupData(group, mode);
    editor->exec();
    delete editor;
}

int MultiCardUserGroupListWidget::SaveMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t* group,
                                                         Nexa::OperatorRight_e mode)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    int result = -1;
    if (group && rights && mode == Nexa::OperatorAdd) {
        result = rights->AddMultiCardUserGroup(*group);
        if (result == 0) {
            m_emOperator = Nexa::OperatorNone;
            m_vecUserGroups.push_back(*group);
            ShowMultiCardUserGroup();
            m_iCurRow = int(m_vecUserGroups.size()) - 1;
            SetMultiCardUserGroupData(m_iCurRow, Nexa::OperatorNone);
        }
    } else if (group && rights && mode == Nexa::OperatorModify) {
        // The rules that use the group go out again, the progress shown over the page that opened us.
        result = rights->SaveMultiCardUserGroup(*group, parentWidget() ? parentWidget() : this);
        if (result == 0) {
            m_emOperator = Nexa::OperatorNone;
            for (Nexa::AcsMultiCardOpenDoorUserGroup_t& cached : m_vecUserGroups) {
                if (cached.KeyID == group->KeyID)
                    cached = *group;
            }
            ShowMultiCardUserGroup();
            SetMultiCardUserGroupData(m_iCurRow, Nexa::OperatorNone);
        }
    }
    if (result != 0)
        Notice(tr("MultiCardUserGroup save failure!"));
    return result;
}

void MultiCardUserGroupListWidget::OnUserGroupEditCancelled()
{
    if (m_emOperator == Nexa::OperatorModify)
        SetMultiCardUserGroupData(m_iCurRow, Nexa::OperatorNone);
}

void MultiCardUserGroupListWidget::OnTableItemBtnClicked()
{
    const CellButtonClick click = ClickedCellButton(sender(), Table());
    const int row = click.row;
    if (row < 0)
        return;
    switch (click.type) {
    case ACSTableOperateItemWidget::BtnEdit:
        SetMultiCardUserGroupData(row, Nexa::OperatorModify);
        break;
    case ACSTableOperateItemWidget::BtnDelete: {
        Nexa::AcsMultiCardOpenDoorUserGroup_t group;
        if (!FindUserGroup(group, KeyIdAtRow(row)))
            return;
        if (m_services.rightManager && m_services.rightManager->IsMultiCardUserGroupUsed(group.KeyID)) {
            Notice(tr("UserGroup is used, can't be delete!"));
            return;
        }
        if (!Confirm(tr("Are you sure to delete this MultiCardUserGroup?")))
            return;
        DeleteUserGroupAt(row);
        ShowAfterDelete();
        break;
    }
    default:
        break;
    }
}

void MultiCardUserGroupListWidget::OnBnClickedBtnDel()
{
    if (m_pModel->CheckedRows(ColCheck).isEmpty()) {
        Notice(tr("Be true select one MultiCardUserGroup"));
        return;
    }
    if (!Confirm(QCoreApplication::translate("QObject", "Are you sure to delete the selected MultiCardUserGroup?")))
        return;
    for (int row = m_pModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* check = m_pModel->item(row, ColCheck);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        // The first refusal ends the walk: the checked rows above it stay.
        if (!DeleteUserGroupAt(row))
            break;
    }
    ShowAfterDelete();
}

bool MultiCardUserGroupListWidget::DeleteUserGroupAt(int row)
{
    const uint32_t keyId = KeyIdAtRow(row);
    const auto cached = std::find_if(m_vecUserGroups.begin(), m_vecUserGroups.end(),
                                     [keyId](const Nexa::AcsMultiCardOpenDoorUserGroup_t& group) {
                                         return group.KeyID == keyId;
                                     });
    if (cached == m_vecUserGroups.end())
        return true;
    const int result = m_services.rightManager ? m_services.rightManager->DeleteMultiCardUserGroup(keyId) : -1;
    if (result == -2) {
        Notice(tr("The usergroup in use,cannot delete!"));
        return false;
    }
    if (result != 0) {
        Notice(tr("Failed to delete!"));
        return false;
    }
    m_vecUserGroups.erase(cached);
    return true;
}

void MultiCardUserGroupListWidget::ShowAfterDelete()
{
    ShowMultiCardUserGroup();
    m_iCurRow = int(m_vecUserGroups.size()) - 1;
    SetMultiCardUserGroupData(m_iCurRow, Nexa::OperatorNone);
}

void MultiCardUserGroupListWidget::OnBtnCancelClicked()
{
    LXGUI::LXDialog::OnCloseBtmClicked();
}

void MultiCardUserGroupListWidget::OnCloseBtmClicked()
{
    OnBtnCancelClicked();
}

void MultiCardUserGroupListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool MultiCardUserGroupListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
