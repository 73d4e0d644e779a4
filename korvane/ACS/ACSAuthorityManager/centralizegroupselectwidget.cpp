/*
 * Lets the operator divide a controller's doors or readers into small groups by ticking them in a
 * device tree. Group widgets are pooled: one taken out of use stays in the pool and is filled
 * again later, and those in use stand at its front. A tick in the tree goes to the selected group,
 * and selecting a group tells the tree which items are its own and which belong to others. That
 * division comes from m_memberMap, the member ids by group id, which has to change together with
 * the widgets. SetGroupType has to run before SetGroups, because added groups take their name from
 * it.
 */
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/addsmallgroupbutton.h"
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidget.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "wkl/dprintlog.h"

namespace AccessControlUI {

CentralizeGroupSelectWidget::CentralizeGroupSelectWidget(QWidget* parent, MeridModel::ACSTreeModelExpand* treeExpand,
                                                         RightManagerAnalyse* rightManager)
    : QWidget(parent)
{
    m_form.SetupUi(this);
    m_form.DeviceTreeWidget->SetServices(treeExpand, rightManager);
    m_addButton = new AddSmallGroupButton(m_form.wgtAddGroup);
    m_form.horizontalLayout->addWidget(m_addButton);
    connect(m_addButton, &AddSmallGroupButton::SignalAdd, this, &CentralizeGroupSelectWidget::OnAddSmallGroup);
    connect(m_form.DeviceTreeWidget, &CentralizeTreeWidget::SignalCheckItem, this,
            &CentralizeGroupSelectWidget::OnTreeCheckItemChange);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("CentralizeGroupSelectWidget.css"),
                                        QStringLiteral("theme1/ACS"));
}

void CentralizeGroupSelectWidget::SetServices(MeridModel::ACSTreeModelExpand* treeExpand,
                                              RightManagerAnalyse* rightManager)
{
    m_form.DeviceTreeWidget->SetServices(treeExpand, rightManager);
}

// Kind 0 stands for doors, any other value for readers. The text is used for groups added from now
// on; names already given do not change.
void CentralizeGroupSelectWidget::SetGroupType(MeridLogic::IDeviceManager* devices, int64_t deviceId, int groupType)
{
    m_groupType = groupType;
    m_kindText = groupType == 0 ? tr("DoorGroup") : tr("Reader group");
    m_form.DeviceTreeWidget->SetDevice(devices, deviceId, groupType != 0);
}

CentralizeSmallGroupWidget* CentralizeGroupSelectWidget::FirstInUse() const
{
    for (CentralizeSmallGroupWidget* widget : m_pool) {
        if (widget->IsInUse())
            return widget;
    }
    return nullptr;
}

// Ticks in the tree go to this group, so with none selected they have no effect.
CentralizeSmallGroupWidget* CentralizeGroupSelectWidget::SelectedGroup() const
{
    for (CentralizeSmallGroupWidget* widget : m_pool) {
        if (widget->IsInUse() && widget->IsSelected())
            return widget;
    }
    return nullptr;
}

// Replaces whatever the widget held before, as it may come from the pool. Members beyond
// kMaxMembers are not taken over.
void CentralizeGroupSelectWidget::FillGroup(CentralizeSmallGroupWidget* widget, const SmallGroup_t& group)
{
    widget->ClearItems();
    widget->SetGroupName(group.name);
    widget->SetGroupId(group.id);
    const size_t count = std::min(group.items.size(), static_cast<size_t>(kMaxMembers));
    for (size_t i = 0; i < count; ++i) {
        widget->AddItem(group.items[i]);
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "CentralizeGroupSelectWidget::FillGroup", "", 2,
                                        "%s AddItem %s", group.name.toUtf8().constData(),
                                        group.items[i].name.toUtf8().constData());
    }
    // The ids are read back from the widget rather than from the group, so the map holds what is
    // shown, without the members cut off above.
    m_memberMap[group.id] = widget->GetItemIds();
}

// Walks the pool: a group already shown keeps its content, otherwise the first free widget is
// filled, and a new one is built only when none is free. SetGroups and OnRemoveSmallGroup free all
// widgets before refilling, so those in use stay at the front and the position can decide about
// the close button. Positions 0 and 1 get none, which keeps two groups on screen.
void CentralizeGroupSelectWidget::ShowGroup(const SmallGroup_t& group)
{
    for (int position = 0; position < m_pool.size(); ++position) {
        CentralizeSmallGroupWidget* widget = m_pool.at(position);
        if (widget->IsInUse() && widget->GetGroupId() == group.id) {
            widget->SetCloseButtonVisible(position >= 2);
            return;
        }
        if (!widget->IsInUse()) {
            FillGroup(widget, group);
            widget->SetInUse(true);
            widget->SetCloseButtonVisible(position >= 2);
            return;
        }
    }

    auto* widget = new CentralizeSmallGroupWidget(m_form.wdtGroups);
    FillGroup(widget, group);
    m_form.verticalLayout_5->addWidget(widget);
    m_pool.append(widget);
    // The filter and the connections are made once, when the widget is built. Repeating them on
    // reuse would run the slots several times for one signal.
    widget->installEventFilter(this);
    widget->SetInUse(true);
    // The widget is already in the pool here, so a size of 3 means position 2, the same limit as
    // in the loop.
    widget->SetCloseButtonVisible(m_pool.size() >= 3);
    connect(widget, &CentralizeSmallGroupWidget::SignalCloseSmallGroupWidget, this,
            &CentralizeGroupSelectWidget::OnRemoveSmallGroup);
    connect(widget, &CentralizeSmallGroupWidget::SignalClickSmallGroupItem, this,
            &CentralizeGroupSelectWidget::OnClickSmallGroupItem);
    connect(widget, &CentralizeSmallGroupWidget::SignalDeleteSmallGroupItem, this,
            &CentralizeGroupSelectWidget::OnDeleteSmallGroupItem);
    connect(widget, &CentralizeSmallGroupWidget::SignalSmallGroupSelected, this,
            &CentralizeGroupSelectWidget::OnSelectSmallGroup);
    SelectGroup(widget);
}

// Clears the other selections, then hands the tree the group's own ids and those held by the other
// groups. With group 1 holding 11 and group 2 holding 21 and 22, selecting group 2 gives 21 and 22
// as own and 11 as taken. A null widget only clears the selection.
void CentralizeGroupSelectWidget::SelectGroup(CentralizeSmallGroupWidget* widget)
{
    for (CentralizeSmallGroupWidget* other : m_pool) {
        if (other != widget)
            other->SetSelected(false);
    }
    // A group that is already selected does not refresh the tree, so callers that rebuild the
    // groups have to deselect all widgets first.
    if (!widget || !widget->IsInUse() || widget->IsSelected())
        return;
    widget->SetSelected(true);
    const QList<int64_t> own = widget->GetItemIds();
    QList<int64_t> taken;
    for (auto entry = m_memberMap.constBegin(); entry != m_memberMap.constEnd(); ++entry) {
        for (const int64_t id : entry.value()) {
            if (!own.contains(id))
                taken.append(id);
        }
    }
    m_form.DeviceTreeWidget->SetGroupItems(own, taken);
}

// Replaces all groups, shown in order of their ids; a stable sort on a copy keeps equal ids in the
// given order. Groups beyond kMaxGroups are not shown.
void CentralizeGroupSelectWidget::SetGroups(const std::vector<SmallGroup_t>& groups)
{
    m_memberMap.clear();
    m_form.DeviceTreeWidget->SetGroupItems({}, {});
    for (CentralizeSmallGroupWidget* widget : m_pool) {
        widget->ClearItems();
        widget->SetInUse(false);
        widget->SetSelected(false);
    }

    std::vector<SmallGroup_t> sorted = groups;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SmallGroup_t& a, const SmallGroup_t& b) { return a.id < b.id; });
    const int shown = static_cast<int>(std::min(sorted.size(), static_cast<size_t>(kMaxGroups)));
    for (int i = 0; i < shown; ++i)
        ShowGroup(sorted[static_cast<size_t>(i)]);
    // Set before the groups below are added, since OnAddSmallGroup raises the count itself: with
    // one group given it is set to 1 and then becomes 2.
    m_addButton->SetCount(shown);

    // At least two groups are shown, so none given means two empty ones and one given means one
    // more.
    if (shown == 0) {
        OnAddSmallGroup();
        OnAddSmallGroup();
    } else if (shown == 1) {
        OnAddSmallGroup();
    }
    // Building a widget selects it, so the selection is moved back to the first group at the end.
    SelectGroup(FirstInUse());
}

// Despite the name, the selection plays no part: every group in use that has members is returned,
// in pool order. Ids are not closed up, so with group 2 of three empty the result has ids 1 and 3.
void CentralizeGroupSelectWidget::GetSelectedGroups(std::vector<SmallGroup_t>& groups) const
{
    groups.clear();
    for (CentralizeSmallGroupWidget* widget : m_pool) {
        if (!widget->IsInUse())
            continue;
        SmallGroup_t group;
        group.id = widget->GetGroupId();
        group.name = widget->GetGroupName();
        widget->GetItems(group.items);
        if (!group.items.empty())
            groups.push_back(group);
    }
}

int CentralizeGroupSelectWidget::GetGroupCount() const
{
    return static_cast<int>(std::count_if(m_pool.cbegin(), m_pool.cend(),
                                          [](const CentralizeSmallGroupWidget* w) { return w->IsInUse(); }));
}

// The new id is one above the highest in use, not the count plus one, because given ids may have
// gaps: with 1 and 5 in use the next is 6, which cannot clash. At the limit the operator just gets
// a notice.
void CentralizeGroupSelectWidget::OnAddSmallGroup()
{
    if (GetGroupCount() >= kMaxGroups) {
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(
            tr("The small group amount shall not be more than 16!"));
        return;
    }
    int highest = 0;
    for (const CentralizeSmallGroupWidget* widget : m_pool) {
        if (widget->IsInUse())
            highest = std::max(highest, widget->GetGroupId());
    }
    SmallGroup_t group;
    group.id = highest + 1;
    group.name = m_kindText + QString::number(group.id);
    ShowGroup(group);
    m_addButton->IncreaseCount();
}

// Copies out the groups that stay, frees every widget and shows the copies again from the front.
// Ids are closed up on the way: after removing group 2 of three, the former group 3 gets id 2.
void CentralizeGroupSelectWidget::OnRemoveSmallGroup(int groupId)
{
    std::vector<SmallGroup_t> remaining;
    for (CentralizeSmallGroupWidget* widget : m_pool) {
        if (!widget->IsInUse() || widget->GetGroupId() == groupId)
            continue;
        SmallGroup_t group;
        group.id = static_cast<int32_t>(remaining.size()) + 1;
        // Names stay: a renumbered group may keep a name that ends in its old number.
        group.name = widget->GetGroupName();
        widget->GetItems(group.items);
        remaining.push_back(group);
    }
    // The copies must be complete before this loop. Clearing the selection matters as well, or
    // SelectGroup below could return early and leave the tree with the old division.
    for (CentralizeSmallGroupWidget* widget : m_pool) {
        widget->SetGroupId(-1);
        widget->SetInUse(false);
        widget->SetSelected(false);
    }
    // The keys are the old ids. ShowGroup fills the map anew, and the members of the removed group
    // are no longer counted as taken.
    m_memberMap.clear();
    const size_t shown = std::min(remaining.size(), static_cast<size_t>(kMaxGroups));
    for (size_t i = 0; i < shown; ++i)
        ShowGroup(remaining[i]);
    SelectGroup(FirstInUse());
    m_addButton->DecreaseCount();
}

void CentralizeGroupSelectWidget::OnClickSmallGroupItem(int64_t id)
{
    m_form.DeviceTreeWidget->LocateItem(id);
}

// Only the tick is cleared here. The member leaves the group and the map in OnTreeCheckItemChange,
// when the tree reports the change.
void CentralizeGroupSelectWidget::OnDeleteSmallGroupItem(int64_t id)
{
    m_form.DeviceTreeWidget->SetItemChecked(id, false);
}

// Changes the selected group's widget and its entry in m_memberMap together; if one were missed,
// the next SelectGroup would hand the tree a wrong division.
void CentralizeGroupSelectWidget::OnTreeCheckItemChange(const int64_t id, const QString& name, bool checked)
{
    CentralizeSmallGroupWidget* selected = SelectedGroup();
    if (!selected)
        return;
    QList<int64_t>& members = m_memberMap[selected->GetGroupId()];
    if (checked) {
        SmallGroupItem_t item;
        item.id = id;
        item.type = 0;
        item.name = name;
        selected->AddItem(item);
        members.append(id);
    } else {
        selected->RemoveItem(id);
        members.removeAll(id);
    }
}

void CentralizeGroupSelectWidget::OnSelectSmallGroup(QWidget* group)
{
    if (auto* widget = qobject_cast<CentralizeSmallGroupWidget*>(group))
        SelectGroup(widget);
}

// A left click released on a group widget selects that group. The event is passed on to the base
// class instead of being consumed, so the widget still handles the click itself.
bool CentralizeGroupSelectWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* widget = qobject_cast<CentralizeSmallGroupWidget*>(watched); widget && m_pool.contains(widget))
            SelectGroup(widget);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace AccessControlUI
