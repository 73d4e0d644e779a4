/*
 * Keeps a row of plan items in a scroll area and a list in the same order, with the Empty entry
 * first and a stretching spacer last in the layout. Items are added, renamed and removed by the
 * strip's public methods, while item signals are forwarded unchanged to the strip's own signals. A
 * pick also runs OnSelectPlan, which clears the other marks and hides the parent panel. Selecting
 * from code through SelectPlanItem or SelectPlanAt sets marks only and emits nothing.
 */
#include "VideoWall/planthumbnailwidget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "VideoWall/planthumbnailitem.h"

PlanThumbnailWidget::PlanThumbnailWidget(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    m_wgtEmptyPlan->SetPlanName(tr("Empty"), false);
    m_wgtEmptyPlan->HideDeleteButton();
    // Goes in before any plan, which gives it index 0; the loops that start at 1 rely on this.
    m_lstItems.append(m_wgtEmptyPlan);
    // Only picking reaches the page from the Empty entry: it cannot be deleted or renamed.
    connect(m_wgtEmptyPlan, &PlanThumbnailItem::SignalSelectPlan, this, &PlanThumbnailWidget::SignalSelectPlan);
    connect(m_wgtEmptyPlan, &PlanThumbnailItem::SignalSelectPlan, this, &PlanThumbnailWidget::OnSelectPlan);
}

void PlanThumbnailWidget::SetupUi()
{
    setObjectName(QStringLiteral("PlanThumbnailWidget"));
    QVBoxLayout* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_scrollAreaPlan = new QScrollArea(this);
    m_scrollAreaPlan->setObjectName(QStringLiteral("scrollAreaPlan"));
    m_scrollAreaPlan->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_scrollAreaPlan->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollAreaPlan->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the row grow to the width of the scroll area, which gives the spacer at its end room to
    // stretch.
    m_scrollAreaPlan->setWidgetResizable(true);
    outer->addWidget(m_scrollAreaPlan);

    m_wgtPlanBtns = new QWidget();
    m_wgtPlanBtns->setObjectName(QStringLiteral("wgtPlanBtns"));
    m_wgtPlanBtns->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Fixed at 135: the 10 pixel top margin plus an item of 125.
    m_wgtPlanBtns->setMinimumSize(0, 135);
    m_wgtPlanBtns->setMaximumSize(QWIDGETSIZE_MAX, 135);
    QVBoxLayout* inner = new QVBoxLayout(m_wgtPlanBtns);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_layoutPlanThumbnail = new QHBoxLayout();
    m_layoutPlanThumbnail->setObjectName(QStringLiteral("layoutPlanThumbnail"));
    m_layoutPlanThumbnail->setSpacing(18);
    m_layoutPlanThumbnail->setContentsMargins(10, 10, 10, 0);
    m_wgtEmptyPlan = new PlanThumbnailItem(m_wgtPlanBtns);
    m_wgtEmptyPlan->setObjectName(QStringLiteral("wgtEmptyPlan"));
    m_wgtEmptyPlan->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_wgtEmptyPlan->setFixedSize(190, 125);
    m_layoutPlanThumbnail->addWidget(m_wgtEmptyPlan);
    // Always the last entry: it keeps the items at the left.
    m_layoutPlanThumbnail->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(m_layoutPlanThumbnail);
    // The row was created without a parent; from here on the scroll area owns it.
    m_scrollAreaPlan->setWidget(m_wgtPlanBtns);
}

PlanThumbnailItem* PlanThumbnailWidget::ItemAt(int index) const
{
    return index >= 0 && index < m_lstItems.size() ? m_lstItems.at(index) : nullptr;
}

// Does not check the index, so callers must pass a valid one, and never 0, since m_wgtEmptyPlan
// would be left pointing at a deleted item.
void PlanThumbnailWidget::TakeItem(int index)
{
    PlanThumbnailItem* item = m_lstItems.takeAt(index);
    // Cut off first, so nothing the item emits while it is being destroyed reaches the strip.
    disconnect(item, nullptr, this, nullptr);
    // Only takes the item out of the layout; the widget itself is freed by the delete.
    m_layoutPlanThumbnail->removeWidget(item);
    delete item;
}

void PlanThumbnailWidget::ClearPlanItems()
{
    // Later items move up after each removal, so index 1 is always the next one to go.
    while (m_lstItems.size() > 1)
        TakeItem(1);
    m_wgtEmptyPlan->SetSelected(true);
}

void PlanThumbnailWidget::AppendPlanItem(const QString& name)
{
    PlanThumbnailItem* item = new PlanThumbnailItem();
    item->SetPlanName(name, false);
    // Inserts before the spacer: with only Empty and the spacer the count is 2 and the item goes
    // to position 1, the same index it gets in the list. The insert also makes the row widget its
    // parent.
    m_layoutPlanThumbnail->insertWidget(m_layoutPlanThumbnail->count() - 1, item);
    connect(item, &PlanThumbnailItem::SignalSelectPlan, this, &PlanThumbnailWidget::SignalSelectPlan);
    // Connected after the forwarding, and Qt calls slots in connection order, so the page hears of
    // the pick before the panel is hidden.
    connect(item, &PlanThumbnailItem::SignalSelectPlan, this, &PlanThumbnailWidget::OnSelectPlan);
    connect(item, &PlanThumbnailItem::SignalDeletePlan, this, &PlanThumbnailWidget::SignalDeletePlan);
    connect(item, &PlanThumbnailItem::SignalRenamePlan, this, &PlanThumbnailWidget::SignalRenamePlan);
    m_lstItems.append(item);
}

// Removes the first match only and does not move the selection; SelectEmptyIfNone can be called
// afterwards for that.
void PlanThumbnailWidget::RemovePlanItem(const QString& name)
{
    // Never the Empty entry, even when a plan carries the same name.
    for (int i = 1; i < m_lstItems.size(); ++i) {
        if (m_lstItems.at(i)->GetPlanName() == name) {
            TakeItem(i);
            return;
        }
    }
}

bool PlanThumbnailWidget::HasPlanItem(const QString& name) const
{
    for (const PlanThumbnailItem* item : m_lstItems) {
        if (item->GetPlanName() == name)
            return true;
    }
    return false;
}

// A name that no item has clears every mark, unlike SelectPlanAt, which leaves the marks alone for
// a bad index.
void PlanThumbnailWidget::SelectPlanItem(const QString& name)
{
    for (PlanThumbnailItem* item : m_lstItems)
        item->SetSelected(item->GetPlanName() == name);
}

// When no plan is marked, falls back to Empty and tells the page as if it had been picked. The
// signal is the strip's own, so OnSelectPlan does not run and the panel stays as it is.
void PlanThumbnailWidget::SelectEmptyIfNone()
{
    for (int i = 1; i < m_lstItems.size(); ++i) {
        if (m_lstItems.at(i)->IsSelected())
            return;
    }
    m_wgtEmptyPlan->SetSelected(true);
    emit SignalSelectPlan(m_wgtEmptyPlan->GetPlanName());
}

void PlanThumbnailWidget::RenamePlanItem(const QString& oldName, const QString& newName, bool edit)
{
    for (PlanThumbnailItem* item : m_lstItems) {
        if (item->GetPlanName() == oldName) {
            // Stores the new name in the item as well, so later lookups must use that one. An old
            // name that is not found changes nothing.
            item->SetPlanName(newName, edit);
            return;
        }
    }
}

QString PlanThumbnailWidget::PlanNameAt(int index) const
{
    const PlanThumbnailItem* item = ItemAt(index);
    return item ? item->GetPlanName() : QString();
}

void PlanThumbnailWidget::SelectPlanAt(int index)
{
    if (index < 0 || index >= m_lstItems.size())
        return;
    for (int i = 0; i < m_lstItems.size(); ++i)
        m_lstItems.at(i)->SetSelected(i == index);
}

// An index outside the list counts as not selected.
bool PlanThumbnailWidget::IsPlanSelectedAt(int index) const
{
    const PlanThumbnailItem* item = ItemAt(index);
    return item && item->IsSelected();
}

void PlanThumbnailWidget::OnSelectPlan(const QString& name)
{
    // The clicked item has marked itself already; an item of the same name keeps its mark.
    for (PlanThumbnailItem* item : m_lstItems) {
        // Compares names, not items, because the signal carries only the name.
        if (item->GetPlanName() != name)
            item->SetSelected(false);
    }
    // In the page this closes the thumbnail pop-up once a plan is picked.
    if (QWidget* panel = parentWidget())
        panel->hide();
}
