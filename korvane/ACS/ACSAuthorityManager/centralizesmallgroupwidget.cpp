/*
 * Shows the members of one group as table rows and reports clicks, deletions and closing as
 * signals, without acting on other groups itself. Membership is held twice: in the model's rows,
 * which GetItems reads, and in m_itemIds, which answers ContainsItem and stops duplicates.
 * AddItem, RemoveItem and ClearItems update both. The delete button removes only the row at first,
 * and the id goes when RemoveItem is called for it. Lookups go by the id stored in column 0,
 * because row numbers change with every removal.
 */
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItem>
#include <QStyle>

#include "View/Common/rowbuttonimages.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxstandarditemmodel.h"

namespace AccessControlUI {

namespace {
// Item roles for the member's id and type, both above Qt::UserRole so they don't collide with Qt's
// own. They are set on the first column only.
constexpr int kRoleId = 1057;
constexpr int kRoleType = 1058;
constexpr int kColumns = 3;
} // namespace

CentralizeSmallGroupWidget::CentralizeSmallGroupWidget(QWidget* parent)
    : QWidget(parent)
    , m_model(new LXGUI::LXStandardItemModel(0, kColumns, this))
{
    m_form.SetupUi(this);
    // Leaves the table 110 pixels: 144 less 4 for the outer margins, 26 for the top bar and 4 for
    // the table's frame, which is inside its limits of 100 to 118.
    setFixedHeight(144);
    LXGUI::LXTableView* table = m_form.tbvSmallGroup;
    table->setModel(m_model);
    table->setHeaderHidden(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    // The widths follow the widget's (resizeEvent), not the contents.
    table->SetColumnResizeToContents(0, false);

    connect(table, &LXGUI::LXTableView::SignalPixmapClicked, this, &CentralizeSmallGroupWidget::OnOperateBtnClicked);
    connect(m_form.btnClose, &QPushButton::clicked, this, &CentralizeSmallGroupWidget::OnTabGroupClose);
    // The table reports a row click after it has handled the release.
    connect(table, &QAbstractItemView::clicked, this, &CentralizeSmallGroupWidget::OnTableClicked);

    // A click anywhere on these parts selects the group. The viewport is listed besides the table
    // because clicks on rows arrive there. The close button is left out, so closing does not count
    // as selecting.
    for (QObject* part : {static_cast<QObject*>(m_form.lblGroupName), static_cast<QObject*>(m_form.wdtLeft),
                          static_cast<QObject*>(m_form.wdtRight), static_cast<QObject*>(table),
                          static_cast<QObject*>(table->viewport())})
        part->installEventFilter(this);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("CentralizeSmallGroupWidget.css"),
                                        QStringLiteral("theme1/ACS"));
}

void CentralizeSmallGroupWidget::ClearItems()
{
    m_model->removeRows(0, m_model->rowCount());
    m_itemIds.clear();
}

void CentralizeSmallGroupWidget::SetGroupName(const QString& name)
{
    m_form.lblGroupName->setText(name);
}

QString CentralizeSmallGroupWidget::GetGroupName() const
{
    return m_form.lblGroupName->text();
}

// AddItem checks ids, not rows, so a reused widget needs ClearItems as well, or a member still
// shown could be added a second time.
void CentralizeSmallGroupWidget::SetGroupId(int id)
{
    m_groupId = id;
    m_itemIds.clear();
}

// The check uses the id list, so a member whose row the delete button has removed is refused until
// RemoveItem has dropped its id.
void CentralizeSmallGroupWidget::AddItem(const SmallGroupItem_t& item)
{
    if (m_itemIds.contains(item.id))
        return;
    auto* number = new QStandardItem;
    // Row numbers start at 1: with two rows present, the new one gets 3.
    number->setData(m_model->rowCount() + 1, Qt::DisplayRole);
    number->setData(QVariant::fromValue<qint64>(item.id), kRoleId);
    number->setData(item.type, kRoleType);
    number->setCheckable(false);
    auto* name = new QStandardItem(item.name);
    name->setToolTip(item.name);
    auto* button = new QStandardItem;
    // OnOperateBtnClicked reacts to this same role, so image and handler have to change together.
    button->setData(QVariant::fromValue(RowButtonImages(QStringLiteral("./Skin/theme1/devmanage/delete.png"))),
                     LXGUI::struTreeViewData::PixmapRole0);
    button->setData(QCoreApplication::translate("QObject", "Delete"), LXGUI::struTreeViewData::PixmapTipRole0);
    m_model->appendRow({number, name, button});
    m_itemIds.append(item.id);
}

// The id is dropped whether or not a row is found. After the delete button has taken the row, the
// loop finds nothing and only the list changes. An unknown id has no effect.
void CentralizeSmallGroupWidget::RemoveItem(int64_t id)
{
    m_itemIds.removeAll(id);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, 0).data(kRoleId).toLongLong() == id) {
            m_model->removeRow(row);
            Renumber();
            return;
        }
    }
}

// Appends to the vector without clearing it, so the caller decides what it holds beforehand.
void CentralizeSmallGroupWidget::GetItems(std::vector<SmallGroupItem_t>& items) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex first = m_model->index(row, 0);
        SmallGroupItem_t item;
        item.id = first.data(kRoleId).toLongLong();
        item.type = first.data(kRoleType).toInt();
        item.name = m_model->index(row, 1).data(Qt::DisplayRole).toString();
        items.push_back(item);
    }
}

void CentralizeSmallGroupWidget::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    for (QWidget* part : {m_form.wdtTable, m_form.wdtLeft, m_form.wdtRight}) {
        part->setProperty("IsSelect", selected);
        // Qt does not re-evaluate style sheet rules when a dynamic property changes. Unpolishing
        // and polishing again makes the IsSelect rules take effect.
        part->style()->unpolish(part);
        part->style()->polish(part);
        part->update();
    }
}

// The flag is kept apart from visibility because isVisible() is also false while a parent is
// hidden.
void CentralizeSmallGroupWidget::SetInUse(bool inUse)
{
    m_inUse = inUse;
    setVisible(inUse);
}

void CentralizeSmallGroupWidget::SetCloseButtonVisible(bool visible)
{
    m_form.btnClose->setVisible(visible);
}

void CentralizeSmallGroupWidget::OnOperateBtnClicked(const QModelIndex& index,
                                                      LXGUI::struTreeViewData::LXItemDataRole role)
{
    if (role != LXGUI::struTreeViewData::PixmapRole0 || index.row() < 0)
        return;
    const int row = index.row();
    // Read before the row is removed, since afterwards this index would point at the next member
    // or at nothing.
    const int64_t id = m_model->index(row, 0).data(kRoleId).toLongLong();
    m_model->removeRow(row);
    // The id stays listed here: the selector unchecks the member in its tree, and the tree's report of
    // that uncheck makes the selector remove it from the selected group.
    emit SignalDeleteSmallGroupItem(id);
    // Closes the gap in the numbers: with row 2 of 3 deleted, the rest read 1, 3 until this turns
    // them into 1, 2.
    Renumber();
}

// Only passes on the group number. The widget neither hides nor empties itself here.
void CentralizeSmallGroupWidget::OnTabGroupClose()
{
    emit SignalCloseSmallGroupWidget(m_groupId);
}

void CentralizeSmallGroupWidget::OnTableClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The click may be in any column, but the id is stored in the first one.
    emit SignalClickSmallGroupItem(m_model->index(index.row(), 0).data(kRoleId).toLongLong());
}

// A filter sees the release before the watched part does, so the group is reported as selected
// before the table reports the row click. The event is then passed on, which keeps normal handling
// working.
bool CentralizeSmallGroupWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit SignalSmallGroupSelected(this);
    return QWidget::eventFilter(watched, event);
}

void CentralizeSmallGroupWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LXGUI::LXTableView* table = m_form.tbvSmallGroup;
    table->setColumnWidth(0, 40);
    // The name column takes what the fixed 40 and 30 leave of the widget's width: at 300 pixels
    // that is 230.
    table->setColumnWidth(1, width() - 70);
    table->setColumnWidth(2, 30);
}

void CentralizeSmallGroupWidget::Renumber()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->setData(m_model->index(row, 0), row + 1, Qt::DisplayRole);
}

} // namespace AccessControlUI
