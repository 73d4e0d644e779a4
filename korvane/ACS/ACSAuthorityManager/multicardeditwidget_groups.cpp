// The chosen user groups of the multi-card editor: checking a candidate in, the row buttons that move and
// remove a group, the picker's delete and clear, and the cell widgets every chosen row carries.
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acsimagebuttonex.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/multicardeditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"

namespace {
// One choice of the open-type box. The context is stored with the text because the entries are
// translated under different contexts, and translate() must look up the one the text was marked
// with.
struct OpenTypeText
{
    // The number kept in the rule's OpenType.
    int value;
    const char* context;
    const char* text;
};
// The order is that of the box, and the first entry doubles as the default for new groups and
// unreadable cells. Position and value differ: the entry at index 3 has the value 5, so code must
// go by the value.
const OpenTypeText kOpenTypes[] = {
    {1, "QObject", QT_TRANSLATE_NOOP("QObject", "Swipe Card")},
    {2, "MultiCardEditWidget", QT_TRANSLATE_NOOP("MultiCardEditWidget", "Password")},
    {3, "MultiCardEditWidget", QT_TRANSLATE_NOOP("MultiCardEditWidget", "FingerPrint")},
    {5, "MultiCardEditWidget", QT_TRANSLATE_NOOP("MultiCardEditWidget", "Face")},
};

// Stores the key in the same role as the candidates do, so that RowKey works on both models.
QStandardItem* CheckItem(uint32_t keyId)
{
    auto* check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    check->setData(QVariant::fromValue<qulonglong>(keyId), Qt::UserRole);
    return check;
}

QStandardItem* TextItem(const QString& text)
{
    auto* item = new QStandardItem;
    item->setData(text, Qt::EditRole);
    return item;
}
} // namespace

// The upper bound for one group alone: 3 persons give 3, and 12 give 5. It does not look at the
// counts of the other groups.
int MultiCardEditWidget::GetMaxValidCount(int persons)
{
    return persons <= kMaxRuleValidCount ? persons : kMaxRuleValidCount;
}

uint32_t MultiCardEditWidget::RowKey(const QStandardItemModel* model, int row)
{
    const QStandardItem* check = model->item(row, 0);
    // A row without a check item yields key 0.
    return check ? uint32_t(check->data(Qt::UserRole).toULongLong()) : 0;
}

int MultiCardEditWidget::RowPersons(const QStandardItemModel* model, int row, int column)
{
    const QStandardItem* count = model->item(row, column);
    // The count is stored as text, so it is parsed back here; text that is no number counts as 0.
    return count ? count->data(Qt::EditRole).toString().toInt() : 0;
}

QModelIndex MultiCardEditWidget::SelectedViewIndex(int row, int column) const
{
    // Cell widgets are attached to the view, which shows the proxy, so the model's row has to be
    // mapped first.
    return m_selectedProxy->mapFromSource(m_selectedModel->index(row, column));
}

QWidget* MultiCardEditWidget::SelectedCell(int row, int column) const
{
    return m_form->wdtSelectUser->GetSelectedIndexWidget(SelectedViewIndex(row, column));
}

// The open type lives only in the row's combo box; the model's cell for it stays empty. It
// therefore has to be read while the row still has its widgets.
int MultiCardEditWidget::RowOpenType(int row) const
{
    auto* combo = qobject_cast<LXGUI::LXComboBox*>(SelectedCell(row, SelOpenType));
    return combo ? combo->currentData(Qt::UserRole).toInt() : kOpenTypes[0].value;
}

// Finds the row by where the cell lies in the view: the centre of the widget's parent gives a view
// index, which is mapped to the model. No row number is stored in the buttons, as it would go
// stale once rows move or are removed.
int MultiCardEditWidget::SelectedRowOf(const QWidget* widget) const
{
    const QWidget* cell = widget ? widget->parentWidget() : nullptr;
    if (!cell)
        return -1;
    const QModelIndex index = m_form->wdtSelectUser->SelectedIndexAt(cell->geometry().center());
    return index.isValid() ? m_selectedProxy->mapToSource(index).row() : -1;
}

LXGUI::LXComboBox* MultiCardEditWidget::CreateOpenTypeComboBox(int openType)
{
    auto* combo = new LXGUI::LXComboBox(m_form->wdtSelectUser);
    // The value goes in as the entry's user data, which is what findData below and RowOpenType
    // look at.
    for (const OpenTypeText& type : kOpenTypes)
        combo->addItem(QCoreApplication::translate(type.context, type.text), type.value);
    // A stored value that names no open type shows, and is saved, as the first one.
    const int index = combo->findData(openType, Qt::UserRole);
    combo->setCurrentIndex(index < 0 ? 0 : index);
    return combo;
}

QWidget* MultiCardEditWidget::CreateOperateWidget()
{
    auto* cell = new ACSTableOperateItemWidget(this);
    for (int type : {ACSTableOperateItemWidget::BtnUp, ACSTableOperateItemWidget::BtnDown,
                     ACSTableOperateItemWidget::BtnDelete}) {
        cell->AddOperateButton(type);
        // The buttons of all rows share one slot, which tells them apart by sender and object
        // name.
        connect(cell->GetOperateButton(type), &QPushButton::clicked, this, &MultiCardEditWidget::OnTableItemBtnClicked);
    }
    return cell;
}

void MultiCardEditWidget::AppendSelectedRow(uint32_t keyId, const QString& name, int persons, int validCount,
                                            int openType)
{
    auto* valid = new QStandardItem;
    // The cell holds the count as a number with its bounds beside it, and OnSelectedUsersClicked
    // copies all three into the spin box. A group of 20 persons gets the bounds 1 and 5.
    valid->setData(validCount, Qt::EditRole);
    valid->setData(1, kMinValidRole);
    valid->setData(GetMaxValidCount(persons), kMaxValidRole);
    m_selectedModel->appendRow({CheckItem(keyId), TextItem(name), TextItem(QString::number(persons)), valid,
                                new QStandardItem, new QStandardItem});
    // The row must be in the model first, as there is no index to attach the widgets to before
    // that.
    PlaceRowWidgets(m_selectedModel->rowCount() - 1, openType);
}

void MultiCardEditWidget::PlaceRowWidgets(int row, int openType)
{
    ACSUserSelectWidget* picker = m_form->wdtSelectUser;
    picker->SetSelectedIndexWidget(SelectedViewIndex(row, SelOpenType), CreateOpenTypeComboBox(openType));
    picker->SetSelectedIndexWidget(SelectedViewIndex(row, SelOperation), CreateOperateWidget());
}

// Empties the rows, the selected ids and the total together. The candidates' ticks are not
// refreshed here; the handlers that clear on the user's request call UpdateUnSelectHeader
// afterwards.
void MultiCardEditWidget::RemoveAllSelected()
{
    m_selectedModel->removeRows(0, m_selectedModel->rowCount());
    m_candidateModel->ClearSelectedIds();
    m_personTotal = 0;
}

void MultiCardEditWidget::UpdateUnSelectHeader()
{
    if (m_candidateModel->rowCount() == 0)
        return;
    // Reading a tick below can change it, and such a change must not be taken for the user adding
    // a group.
    disconnect(m_candidateModel, &QStandardItemModel::itemChanged, this,
               &MultiCardEditWidget::OnUnSelectTableItemChanged);
    // A tick follows the chosen set when it is read: read now, a group just removed is free to be checked
    // again at once, not only after the next paint.
    for (int row = 0; row < m_candidateModel->rowCount(); ++row)
        m_candidateModel->index(row, CandCheck).data(Qt::CheckStateRole);
    // This only switches the header box on; AddUserGroupToList switches it off once no candidate
    // is left to choose.
    if (m_candidateModel->HasUnselectedRow())
        m_form->wdtSelectUser->SetUnSelectedHeaderClickable(true);
    connect(m_candidateModel, &QStandardItemModel::itemChanged, this, &MultiCardEditWidget::OnUnSelectTableItemChanged);
}

void MultiCardEditWidget::OnUnSelectTableItemChanged(QStandardItem* item)
{
    // The signal comes for any change of any item. Only a tick that is now set counts, so taking a
    // tick back after a refusal ends here.
    if (!item || item->column() != CandCheck || item->checkState() != Qt::Checked)
        return;
    AddUserGroupToList(item);
}

// Moves a ticked candidate into the rule if the limits and the door allow it. The cheap checks on
// group and person counts come first, and the database is asked only when they pass.
void MultiCardEditWidget::AddUserGroupToList(QStandardItem* check)
{
    if (!check->isEnabled() || check->checkState() != Qt::Checked)
        return;
    const int row = check->row();
    const uint32_t keyId = RowKey(m_candidateModel, row);
    const QStandardItem* nameItem = m_candidateModel->item(row, CandName);
    const QString name = nameItem ? nameItem->data(Qt::EditRole).toString() : QString();
    const int persons = RowPersons(m_candidateModel, row, CandUserCount);
    // An item can report other changes while it is still ticked; a group already chosen is not
    // added a second time.
    if (m_candidateModel->IsSelected(int(keyId)))
        return;

    QString refusal;
    QString missing;
    if (m_selectedModel->rowCount() >= kMaxGroups) {
        refusal = tr("The count of usergroup cannot be more than 4!");
    } else if (persons + m_personTotal > kMaxRulePersons) {
        // The limit itself is allowed: with 150 persons chosen, a group of 50 makes 200 and
        // passes, while one of 60 makes 210 and is refused.
        refusal = tr("The count of all group user cannot be more than 200!");
    } else if (m_services.rightManager
               && m_services.rightManager->QueryMultiCardUserNames(keyId, m_currentDoor, missing) != 0) {
        // Any result but 0 refuses the group, and the text the query left in missing is shown
        // under the message.
        refusal = tr("has no right persons:") + QStringLiteral("\r\n") + missing;
    }
    if (!refusal.isEmpty()) {
        // The tick goes before the notice, so that the box does not stand checked behind it.
        check->setCheckState(Qt::Unchecked);
        Notice(refusal);
        return;
    }

    // The selected ids, the rows and the total are updated together; later checks of duplicates
    // and limits rely on all three.
    m_candidateModel->AddSelectedId(int(keyId));
    AppendSelectedRow(keyId, name, persons, 1, kOpenTypes[0].value);
    m_personTotal += persons;
    if (!m_candidateModel->HasUnselectedRow())
        m_form->wdtSelectUser->SetUnSelectedHeaderClickable(false);
}

void MultiCardEditWidget::OnTableItemBtnClicked()
{
    StopEditing();
    // Without a sending button, as when the slot is called directly, the cast gives null and
    // nothing happens.
    auto* button = qobject_cast<PixmapButtonEx*>(sender());
    if (!button)
        return;
    const int row = SelectedRowOf(button);
    if (row < 0)
        return;
    switch (ACSTableOperateItemWidget::GetButtonType(button->objectName())) {
    case ACSTableOperateItemWidget::BtnDelete: {
        if (!Ask(tr("Are you sure to delete the usergroup?")))
            return;
        // Key and person count are read before the row goes, since they are needed to free the
        // candidate and lower the total.
        const uint32_t keyId = RowKey(m_selectedModel, row);
        const int persons = RowPersons(m_selectedModel, row, SelUserCount);
        m_selectedModel->removeRow(row);
        m_candidateModel->RemoveSelectedId(int(keyId));
        m_personTotal -= persons;
        // Comes after the id has left the set, because the ticks are refreshed from that set.
        UpdateUnSelectHeader();
        break;
    }
    case ACSTableOperateItemWidget::BtnUp:
        if (row == 0)
            button->setEnabled(false);
        else
            SwapSelectedRows(row, row - 1);
        break;
    case ACSTableOperateItemWidget::BtnDown:
        if (row == m_selectedModel->rowCount() - 1)
            button->setEnabled(false);
        else
            SwapSelectedRows(row, row + 1);
        break;
    default:
        break;
    }
}

// Exchanges two chosen groups, and with them their place in the opening order. The items
// themselves move, so key, tick, valid count and bounds travel along, while the selected ids and
// the total stay valid.
void MultiCardEditWidget::SwapSelectedRows(int a, int b)
{
    StopEditing();
    const int rows = m_selectedModel->rowCount();
    if (rows < 2 || a < 0 || b < 0 || a >= rows || b >= rows || a == b)
        return;
    // Both open types are read before the rows are taken out, because the combo boxes that hold
    // them go with the rows.
    const int openTypeA = RowOpenType(a);
    const int openTypeB = RowOpenType(b);
    const int low = qMin(a, b);
    const int high = qMax(a, b);
    // The view drops the cell widgets of rows taken out; both rows get fresh ones where they land.
    const QList<QStandardItem*> highItems = m_selectedModel->takeRow(high);
    // The higher row leaves first, so the lower number still fits, and on the way back the lower
    // one is filled first. With rows A B C D, swapping 1 and 2 leaves A D; C goes in at 1 and B at
    // 2, giving A C B D.
    const QList<QStandardItem*> lowItems = m_selectedModel->takeRow(low);
    m_selectedModel->insertRow(low, highItems);
    m_selectedModel->insertRow(high, lowItems);
    // The lower place now holds the items of the other row, so it takes that row's open type.
    PlaceRowWidgets(low, low == a ? openTypeB : openTypeA);
    PlaceRowWidgets(high, high == a ? openTypeB : openTypeA);
}

void MultiCardEditWidget::OnDelUserClicked()
{
    StopEditing();
    // The ticks are counted first, so that the notice or the question comes before anything is
    // changed.
    int checked = 0;
    for (int row = 0; row < m_selectedModel->rowCount(); ++row) {
        const QStandardItem* check = m_selectedModel->item(row, SelCheck);
        if (check && check->checkState() == Qt::Checked)
            ++checked;
    }
    if (checked == 0) {
        Notice(tr("Be true select one MultiCardUserGroup"));
        return;
    }
    if (!Ask(tr("Are you sure to delete selected usergroups?")))
        return;
    // Runs from the bottom up, since removing a row shifts only the rows below it. With rows 1 and
    // 3 ticked, removing 3 leaves row 1 in place.
    for (int row = m_selectedModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* check = m_selectedModel->item(row, SelCheck);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        // The id and the person count are taken from the row while it still exists.
        m_candidateModel->RemoveSelectedId(int(RowKey(m_selectedModel, row)));
        m_personTotal -= RowPersons(m_selectedModel, row, SelUserCount);
        m_selectedModel->removeRow(row);
    }
    UpdateUnSelectHeader();
}

void MultiCardEditWidget::OnClearClicked()
{
    StopEditing();
    if (!Ask(tr("Are you sure to clear usergroup?")))
        return;
    RemoveAllSelected();
    // With the set now empty, the refresh frees the listed candidates to be ticked again.
    UpdateUnSelectHeader();
}
