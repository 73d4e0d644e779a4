#pragma once

#include <cstdint>
#include <vector>

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsantipassbackuser.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/smallgrouprecords.h"
#include "lxgui/lxtreeviewdata.h"

class ACSUserSelectWidget;
class QStackedWidget;
class QStandardItem;
class QVBoxLayout;
class RightManagerAnalyse;
class UnSelPersonModel;
struct ACSServices;
namespace LXGUI {
class LXSortFilterProxyModel;
class LXStandardItemModel;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
}

namespace AccessControlUI {

class CentralizeGroupSelectWidget;

// The two steps of a centralized anti-passback rule inside its editor: the reader groups (step 0) and the
// persons the rule applies to (step 1). It stores nothing: the editor takes the groups and the person
// changes from it when the operator confirms.
class CentralizeAntiPassBackWidget : public QWidget
{
    Q_OBJECT
public:
    enum SelectedColumn { SelCheck = 0, SelNumber, SelName, SelDepartment, SelOperation, SelColumns };
    enum CandidateColumn { CandCheck = 0, CandNumber, CandName, CandDepartment, CandColumns };

    // The tree model, the authority database and the person store of the services; none is owned.
    explicit CentralizeAntiPassBackWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~CentralizeAntiPassBackWidget() override;

    // Shows the rule's routes as reader groups of its controller and the rule's stored persons.
    void LoadRule(MeridLogic::IDeviceManager* devices, const Nexa::AcsAntiPassBack_t* rule);
    // The rule's routes become the non-empty reader groups, in shown order.
    void CollectReaderGroups(Nexa::AcsAntiPassBack_t* rule) const;
    // 0 the reader groups, 1 the persons; other values change nothing.
    void SetCurrentStep(int step);
    int GetCurrentStep() const;
    // The loaded rows with state 0 (still chosen) or 3 (removed), then a row with state 1 for every
    // chosen person the rule did not have.
    void CollectPersons(Nexa::AcsAntiPassBackUserVector& persons);
    int GetSelectedPersonCount() const;
    int GetGroupCount() const;

    // What a test reads and drives.
    CentralizeGroupSelectWidget* GroupSelect() const { return m_groupSelect; }
    ACSUserSelectWidget* UserSelect() const { return m_userSelect; }
    LXGUI::LXStandardItemModel* SelectedModel() const { return m_selectedModel; }
    UnSelPersonModel* CandidateModel() const { return m_candidateModel; }
    QString SearchText() const { return m_searchText; }

private slots:
    void OnBtnSearchClicked(QString& text);
    void OnUnSelectTableItemChanged(QStandardItem* item);
    void OnDepartChange(QString department);
    void OnDelUserClicked();
    void OnClearClicked();
    void OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role);

private:
    void SetupUi();
    void InitPersonViews();
    std::vector<SmallGroup_t> BuildReaderGroups(const Nexa::AcsAntiPassBack_t& rule) const;
    // The reader's name on its door of the controller; false when no channel of the controller is that door.
    bool ReaderName(int reader, QString& name) const;
    void LoadRulePersons();
    void AppendSelectedRow(const Nexa::AcsAntiPassBackUser_t& person);
    void QueryUnselectedPersons();
    void AddCheckedPerson(int row);
    void RemoveSelectedRow(int row);
    void RefreshCheckAllHeader();
    void ConnectCandidateChanges();
    void DisconnectCandidateChanges();

    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rightManager = nullptr;
    MeridModel::ACSUserDataManager* m_personStore = nullptr;

    QVBoxLayout* m_layout = nullptr;
    QStackedWidget* m_stack = nullptr;
    CentralizeGroupSelectWidget* m_groupSelect = nullptr;
    ACSUserSelectWidget* m_userSelect = nullptr;

    // All four are children of the panel.
    LXGUI::LXStandardItemModel* m_selectedModel = nullptr;
    LXGUI::LXSortFilterProxyModel* m_selectedProxy = nullptr;
    UnSelPersonModel* m_candidateModel = nullptr;
    LXGUI::LXSortFilterProxyModel* m_candidateProxy = nullptr;

    MeridLogic::IDeviceManager* m_devices = nullptr;
    int64_t m_deviceId = 0;
    uint32_t m_ruleKey = 0;
    QString m_searchText;
    // The rule's person rows as last read; CollectPersons sets their states.
    Nexa::AcsAntiPassBackUserVector m_loadedRows;
};

} // namespace AccessControlUI
