#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class PlanThumbnailItem;
class QHBoxLayout;
class QScrollArea;

// The strip of saved plans of the wall the page shows: the built-in "Empty" entry (no plan) followed by one
// item per plan, left to right. It forwards the operator's picks, deletes and renames to the page and
// changes its items only when the page tells it to, after the wall confirmed the change. Plans are known by
// name only; lookups compare the name each item stores, exactly.
class PlanThumbnailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanThumbnailWidget(QWidget* parent = nullptr);

    void ClearPlanItems();
    void AppendPlanItem(const QString& name);
    void RemovePlanItem(const QString& name);
    bool HasPlanItem(const QString& name) const;
    void SelectPlanItem(const QString& name);
    void SelectEmptyIfNone();
    void RenamePlanItem(const QString& oldName, const QString& newName, bool edit);
    // Index 0 is the Empty entry, index n the n-th plan.
    QString PlanNameAt(int index) const;
    void SelectPlanAt(int index);
    bool IsPlanSelectedAt(int index) const;

    int PlanItemCount() const { return m_lstItems.size(); }
    PlanThumbnailItem* ItemAt(int index) const;

signals:
    void SignalSelectPlan(QString strPlanName);
    void SignalDeletePlan(QString strPlanName);
    void SignalRenamePlan(QString strOldName, QString strNewName);

private slots:
    void OnSelectPlan(const QString& name);

private:
    void SetupUi();
    void TakeItem(int index);

    QScrollArea* m_scrollAreaPlan = nullptr;
    QWidget* m_wgtPlanBtns = nullptr;
    QHBoxLayout* m_layoutPlanThumbnail = nullptr;
    PlanThumbnailItem* m_wgtEmptyPlan = nullptr;
    // In display order; element 0 is always the Empty entry. The items are children of m_wgtPlanBtns.
    QList<PlanThumbnailItem*> m_lstItems;
};
