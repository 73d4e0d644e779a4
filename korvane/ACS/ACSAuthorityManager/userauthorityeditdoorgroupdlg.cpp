#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"

#include <QHeaderView>
#include <QMetaType>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxtreeviewdata.h"

namespace {
constexpr int kCheckWidth = 40;
constexpr int kDoorGroupWidth = 160;
} // namespace

UserAuthorityEditDoorGroupDlg::UserAuthorityEditDoorGroupDlg(RightManagerAnalyse* rights, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
    , m_rights(rights)
{
    SetupUi();
    setFixedSize(420, 510);
    InitTable();
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &UserAuthorityEditDoorGroupDlg::OnClickOKBtn);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this,
            &UserAuthorityEditDoorGroupDlg::OnClickCancelBtn);
    SetTitle(tr("Select Time Range"));
    // The visitor pages receive the list through queued connections too.
    qRegisterMetaType<std::vector<Nexa::AcsDoorGroupTimeZone_t>>("std::vector<Nexa::AcsDoorGroupTimeZone_t>");
}

UserAuthorityEditDoorGroupDlg::~UserAuthorityEditDoorGroupDlg() = default;

void UserAuthorityEditDoorGroupDlg::SetupUi()
{
    QWidget* form = GetCentralWidget();
    form->setObjectName(QStringLiteral("UserAuthorityEditDoorGroupDlg"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    const QMargins style = verticalLayout->contentsMargins();
    verticalLayout->setContentsMargins(style.left(), 20, style.right(), 18);
    m_tableDoorGroup = new LXGUI::LXTableView(form);
    m_tableDoorGroup->setObjectName(QStringLiteral("tableDoorGroup"));
    // The library's header draws the select-all box of column 0 from the model's header data.
    const Qt::Alignment headerAlignment = m_tableDoorGroup->header()->defaultAlignment();
    m_pHeader = new LXGUI::LXHeaderView(Qt::Horizontal, m_tableDoorGroup);
    m_tableDoorGroup->setHeader(m_pHeader);
    m_pHeader->setDefaultAlignment(headerAlignment);
    verticalLayout->addWidget(m_tableDoorGroup);
}

void UserAuthorityEditDoorGroupDlg::InitTable()
{
    m_pModel = new QStandardItemModel(0, ColCount, this);
    const QString headers[ColCount] = {QStringLiteral(" "), tr("DoorGroup"), tr("Authority Range")};
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    for (int column = 0; column < ColCount; ++column)
        m_pModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);

    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pModel);
    m_tableDoorGroup->setModel(m_pProxyModel);
    m_tableDoorGroup->header()->setStretchLastSection(true);
    m_tableDoorGroup->setColumnWidth(ColCheck, kCheckWidth);
    m_tableDoorGroup->setColumnWidth(ColDoorGroup, kDoorGroupWidth);
    m_tableDoorGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);

    TickRowsWithHeaderBox(m_tableDoorGroup, m_pModel);
}

void UserAuthorityEditDoorGroupDlg::LoadDoorGroups(uint32_t personId)
{
    std::vector<Nexa::AcsDoorGroupTimeZone_t> groups;
    if (m_rights)
        m_rights->GetUserDoorGroups(personId, groups, true);
    m_pModel->removeRows(0, m_pModel->rowCount());
    for (const Nexa::AcsDoorGroupTimeZone_t& group : groups) {
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(group.bOtherGroup == 0 ? Qt::Checked : Qt::Unchecked);
        auto* name = new QStandardItem(group.DoorGroupName);
        name->setData(group.DoorGroupID, Qt::UserRole);
        auto* zone = new QStandardItem(group.TimeZoneName);
        zone->setData(group.TimeZoneID, Qt::UserRole);
        m_pModel->appendRow({check, name, zone});
    }
}

void UserAuthorityEditDoorGroupDlg::SetCheckedDoorGroups(const QList<uint32_t>& doorGroupIds)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const uint32_t id = m_pModel->item(row, ColDoorGroup)->data(Qt::UserRole).toUInt();
        m_pModel->item(row, ColCheck)->setCheckState(doorGroupIds.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
}

void UserAuthorityEditDoorGroupDlg::OnClickOKBtn()
{
    std::vector<Nexa::AcsDoorGroupTimeZone_t> checked;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->item(row, ColCheck)->checkState() != Qt::Checked)
            continue;
        const QStandardItem* name = m_pModel->item(row, ColDoorGroup);
        const QStandardItem* zone = m_pModel->item(row, ColTimeZone);
        Nexa::AcsDoorGroupTimeZone_t group;
        group.DoorGroupID = name->data(Qt::UserRole).toUInt();
        group.DoorGroupName = name->text();
        group.TimeZoneID = zone->data(Qt::UserRole).toUInt();
        group.TimeZoneName = zone->text();
        group.bOtherGroup = 0;
        checked.push_back(std::move(group));
    }
    m_bKeepOpen = false;
    hide();
    emit SignalAddOrDeleteDoorGroupUser(checked);
    // A receiver may have shown it again meanwhile (a message over it); OK ends hidden unless the choice
    // could not be kept.
    if (m_bKeepOpen)
        show();
    else
        hide();
    m_bKeepOpen = false;
}

void UserAuthorityEditDoorGroupDlg::OnClickCancelBtn()
{
    hide();
}

void UserAuthorityEditDoorGroupDlg::OnCloseBtmClicked()
{
    hide();
}
