/*
 * Shows the user groups of one rule as rows of a table. SetMultiCardInfo copies the caller's rule
 * into m_rule, then ShowMultiCardGroups has the authority database work on that copy and writes a
 * row for each group found there. Group i belongs to slot i of the rule's ValidCount and OpenType,
 * so the order of the groups carries meaning. The form has to be set up before the table model,
 * which is attached to the form's view.
 */
#include "ACS/ACSAuthorityManager/multicarddetailwidget.h"

#include <algorithm>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/multicarddetailwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"

namespace {
constexpr int kMinimumSection = 60;
enum OpenType { kPassword = 2, kFingerPrint = 3, kFace = 5 };
} // namespace

MultiCardDetailWidget::MultiCardDetailWidget(RightManagerAnalyse* rights, QWidget* parent)
    : QWidget(parent), m_rights(rights), m_pUi(new MultiCardDetailWidgetForm)
{
    m_pUi->SetupUi(this);
    InitTable();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("MultiCardDetailWidget.css"),
                                        QStringLiteral("/theme1/ACS/"));
}

MultiCardDetailWidget::~MultiCardDetailWidget()
{
    // The view is a child widget, destroyed by the QWidget base only after this body has run, so
    // it lets go of the model before the model is deleted.
    m_pUi->tbvUsers->setModel(nullptr);
    delete m_pModel;
    // This frees only the struct of pointers; the widgets belong to their Qt parents.
    delete m_pUi;
}

LXGUI::LXTableView* MultiCardDetailWidget::Table() const
{
    return m_pUi->tbvUsers;
}

QString MultiCardDetailWidget::OpenTypeText(int openType)
{
    switch (openType) {
    case kPassword:
        return tr("Password");
    case kFingerPrint:
        return tr("FingerPrint");
    case kFace:
        return tr("Face");
    default:
        return tr("Swipe Card");
    }
}

void MultiCardDetailWidget::InitTable()
{
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    m_pModel->SetupListTable(m_pUi->tbvUsers,
                             {tr("Name"), tr("UserCount"), tr("MaxValidUserCount"), tr("OpenType")},
                             kMinimumSection);
    // No check box in this view's header: its first column is the group's name.
    m_pModel->setHeaderData(ColName, Qt::Horizontal, QVariant(), Qt::CheckStateRole);
}

void MultiCardDetailWidget::SetMultiCardInfo(const Nexa::AcsMultiCard_t* rule, int mode)
{
    Q_UNUSED(mode);
    m_pModel->removeRows(0, m_pModel->rowCount());
    if (rule) {
        m_rule = *rule;
        ShowMultiCardGroups();
    } else {
        m_rule.KeyID.clear();
        m_rule.strDeviceName.clear();
        m_rule.DeviceID = 0;
        m_rule.DoorID = 0;
        m_rule.DoorUniqueID = 0;
        m_rule.OperatorType = 1;
        m_rule.vecUserGroups.clear();
    }
    update();
}

void MultiCardDetailWidget::ShowMultiCardGroups()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // The query gets m_rule itself, so the rows below show the groups it left there. Without a
    // database the copied groups are dropped and no row appears.
    if (m_rights)
        m_rights->GetMultiCardGroupsOfRule(m_rule, false);
    else
        m_rule.vecUserGroups.clear();
    // The row number also indexes ValidCount and OpenType, so groups beyond kGroupSlots get no
    // row.
    const int shown = std::min<int>(int(m_rule.vecUserGroups.size()), Nexa::AcsMultiCard_t::kGroupSlots);
    for (int row = 0; row < shown; ++row) {
        const Nexa::AcsMultiCardOpenDoorUserGroup_t& group = m_rule.vecUserGroups[size_t(row)];
        m_pModel->insertRow(row);
        m_pModel->setData(m_pModel->index(row, ColName), group.UserGroupName, Qt::EditRole);
        m_pModel->setData(m_pModel->index(row, ColUserCount), QString::number(group.nUserCount), Qt::EditRole);
        // A group that has shrunk cannot supply the stored count: with 3 persons and a stored
        // count of 5 the cell shows 3.
        m_pModel->setData(m_pModel->index(row, ColValidCount), std::min(group.nUserCount, m_rule.ValidCount[row]),
                          Qt::EditRole);
        m_pModel->setData(m_pModel->index(row, ColOpenType), OpenTypeText(m_rule.OpenType[row]), Qt::EditRole);
    }
}
