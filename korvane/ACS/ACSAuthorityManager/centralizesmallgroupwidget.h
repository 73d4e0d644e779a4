#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QWidget>

#include "ACS/ACSAuthorityManager/centralizesmallgroupwidgetform.h"
#include "ACS/ACSAuthorityManager/smallgrouprecords.h"
#include "lxgui/lxtreeviewdata.h"

class QModelIndex;
namespace LXGUI {
class LXStandardItemModel;
}

namespace AccessControlUI {

// One small group of the centralized group selector: its name and close button over a table of its
// members (row number, name, delete button). It holds the group number and the member ids and tells the
// selector by signal what the operator did; the selector keeps the controller tree in step.
class CentralizeSmallGroupWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CentralizeSmallGroupWidget(QWidget* parent = nullptr);

    void ClearItems();
    void SetGroupName(const QString& name);
    QString GetGroupName() const;
    // Also forgets the member ids; the rows stay.
    void SetGroupId(int id);
    int GetGroupId() const { return m_groupId; }
    // A member whose id the group already holds is not added again.
    void AddItem(const SmallGroupItem_t& item);
    void RemoveItem(int64_t id);
    void GetItems(std::vector<SmallGroupItem_t>& items) const;
    QList<int64_t> GetItemIds() const { return m_itemIds; }
    bool ContainsItem(int64_t id) const { return m_itemIds.contains(id); }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    // The widget is shown exactly while it is in use.
    void SetInUse(bool inUse);
    bool IsInUse() const { return m_inUse; }
    void SetCloseButtonVisible(bool visible);

    const CentralizeSmallGroupWidgetForm& Form() const { return m_form; }
    LXGUI::LXStandardItemModel* Model() const { return m_model; }

signals:
    void SignalCloseSmallGroupWidget(int groupId);
    void SignalClickSmallGroupItem(int64_t id);
    void SignalDeleteSmallGroupItem(int64_t id);
    void SignalSmallGroupSelected(QWidget* group);

public slots:
    void OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role);
    void OnTabGroupClose();
    void OnTableClicked(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Renumber();

    CentralizeSmallGroupWidgetForm m_form;
    LXGUI::LXStandardItemModel* m_model = nullptr;  // child of the widget
    int m_groupId = 0;
    QList<int64_t> m_itemIds;
    bool m_inUse = false;
    bool m_selected = false;
};

} // namespace AccessControlUI
