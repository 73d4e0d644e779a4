#pragma once

#include <vector>

#include <QModelIndex>
#include <QString>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridmodel/acsperson.h"

class ACSUserSelectWidget;
class DoorGroupEditHost;
class QGridLayout;
class QLabel;
class QListSortFilterProxyModel;
class SelPersonMuchModel;
class UnSelPersonMuchModel;

// "Person Select": the members of one door group, chosen from a department's card holders or from a
// search. OK stores the member list and downloads the changed persons to the group's controllers; the
// door-group page then shows the group again. One dialog serves one group once.
class DoorGroupUsersSelectDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // The person store and the authority database of the services; owner (the door-group page, also the
    // parent, over which the download's progress shows) shows its group again when the dialog ends.
    DoorGroupUsersSelectDlg(const ACSServices& services, DoorGroupEditHost* owner, QWidget* parent);
    ~DoorGroupUsersSelectDlg() override;

    // Null: a group of id 0 without members. The operation is kept, nothing more.
    void SetDoorGroup(const DoorGroup_t* group, int operation);

    // What a test reads and drives.
    ACSUserSelectWidget* Picker() const { return m_pSelectWidget; }
    SelPersonMuchModel* SelectedModel() const { return m_pSelModel; }
    UnSelPersonMuchModel* UnSelectedModel() const { return m_pUnSelModel; }
    QLabel* GroupNameLabel() const { return lbDoorGroupNameValue; }
    const std::vector<DoorGroupUser_t>& LoadedMembers() const { return m_vecOldUsers; }

public slots:
    void OnBtnCancelClicked();
    void OnBtnSearchClicked(QString& strSearchText);
    void OnDelUserClicked();
    void OnClearClicked();
    void OnOKBtnClicked();
    void OnTableItemDeleteClicked(QModelIndex index, LXGUI::struTreeViewData::LXItemDataRole enumItemRole);
    void OnUnSelectTableItemChanged(const MeridModel::PersonInfo_t* item, bool bSelect);
    void OnDepartChange(QString strName);
    void OnUnSelectCheckAllRows(Qt::CheckState emCheck);

private:
    void SetupUi();
    void InitModels();
    // Shows the members, each person once: later repeats leave the list.
    void ShowMembers(std::vector<DoorGroupUser_t>& members);
    void QueryDepartmentPersons();
    void RefreshCheckAllState();
    void UpdateSelectedCount();
    bool Confirm(const QString& text);

    ACSServices m_services;
    DoorGroupEditHost* m_owner = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lbDoorGroupName = nullptr;
    QLabel* lbDoorGroupNameValue = nullptr;
    ACSUserSelectWidget* m_pSelectWidget = nullptr;
    SelPersonMuchModel* m_pSelModel = nullptr;
    UnSelPersonMuchModel* m_pUnSelModel = nullptr;
    QListSortFilterProxyModel* m_pSelProxy = nullptr;
    QListSortFilterProxyModel* m_pUnSelProxy = nullptr;
    DoorGroup_t m_doorGroup;
    int m_operation = 0;
    std::vector<DoorGroupUser_t> m_vecOldUsers;
    QString m_strSearchText;
    // Set while the dialog fills the candidates itself, so that no tick of theirs counts as a choice.
    bool m_bFilling = false;
    // Cancel leads to a rejection, which reports itself once more.
    bool m_bEnded = false;
};
