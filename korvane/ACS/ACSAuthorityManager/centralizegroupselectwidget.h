#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QMap>
#include <QWidget>

#include "ACS/ACSAuthorityManager/centralizegroupselectwidgetform.h"
#include "ACS/ACSAuthorityManager/smallgrouprecords.h"

class RightManagerAnalyse;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}

namespace AccessControlUI {

class AddSmallGroupButton;
class CentralizeSmallGroupWidget;

// Divides the doors (group type 0) or readers (type 1) of one centralized controller into up to 16
// numbered small groups: the controller tree on the left puts what the operator checks into the selected
// group and refuses what another group holds. The editors hand the rule's groups in with SetGroups and
// take back the groups that have members with GetSelectedGroups.
class CentralizeGroupSelectWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxGroups = 16;
    static constexpr int kMaxMembers = 16;

    // The services go to the controller tree (sub-controllers, reader names); none is owned.
    explicit CentralizeGroupSelectWidget(QWidget* parent = nullptr,
                                         MeridModel::ACSTreeModelExpand* treeExpand = nullptr,
                                         RightManagerAnalyse* rightManager = nullptr);

    void SetServices(MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* rightManager);
    void SetGroupType(MeridLogic::IDeviceManager* devices, int64_t deviceId, int groupType);
    // Replaces every group; at least two are shown afterwards and the first is selected.
    void SetGroups(const std::vector<SmallGroup_t>& groups);
    // The groups in use that have members, in display order.
    void GetSelectedGroups(std::vector<SmallGroup_t>& groups) const;
    // The groups in use, empty ones included.
    int GetGroupCount() const;

    const CentralizeGroupSelectWidgetForm& Form() const { return m_form; }
    CentralizeTreeWidget* Tree() const { return m_form.DeviceTreeWidget; }
    AddSmallGroupButton* AddButton() const { return m_addButton; }
    // Every group widget made so far, in screen order (those in use first).
    QList<CentralizeSmallGroupWidget*> Pool() const { return m_pool; }
    CentralizeSmallGroupWidget* SelectedGroup() const;

public slots:
    void OnAddSmallGroup();
    void OnRemoveSmallGroup(int groupId);
    void OnClickSmallGroupItem(int64_t id);
    void OnDeleteSmallGroupItem(int64_t id);
    void OnTreeCheckItemChange(const int64_t id, const QString& name, bool checked);
    void OnSelectSmallGroup(QWidget* group);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowGroup(const SmallGroup_t& group);
    void FillGroup(CentralizeSmallGroupWidget* widget, const SmallGroup_t& group);
    void SelectGroup(CentralizeSmallGroupWidget* widget);
    CentralizeSmallGroupWidget* FirstInUse() const;

    CentralizeGroupSelectWidgetForm m_form;
    AddSmallGroupButton* m_addButton = nullptr;  // child of wgtAddGroup
    int m_groupType = 0;
    QString m_kindText;
    QList<CentralizeSmallGroupWidget*> m_pool;   // children of wdtGroups; never shrinks
    QMap<int, QList<int64_t>> m_memberMap;       // group number to member ids, one entry per group in use
};

} // namespace AccessControlUI
