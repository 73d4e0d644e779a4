#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class ACSUserSelectWidget;
class MultiCardUserGroupEditHost;
class QListSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class UnSelPersonModel;
struct MultiCardUserGroupEditWidgetForm;
namespace Facetta {
class LXLineEditEx;
}
namespace MeridModel {
struct _PERSON;
}

// The modal add and modify dialog of one multi-card user group: its name and its persons, taken from the
// card holders that a search or a department finds. Save checks the name and the person counts (a group
// holds at most 50 persons, a rule at most 200 over all its groups), closes the dialog and hands the group
// to the host, which stores it; Cancel asks the host to show its current group again. The dialog itself
// writes nothing.
class MultiCardUserGroupEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    enum SelectedColumn { SelCheck = 0, SelNumber, SelName, SelDepartment, SelOperation, SelColumns };
    enum CandidateColumn { CandCheck = 0, CandNumber, CandName, CandDepartment, CandColumns };
    // Longest name, in characters and in bytes of the local 8-bit encoding.
    static constexpr int kNameLength = 20;
    static constexpr int kGroupUserLimit = 50;

    // Uses the services' authority database and person store; the host (usually the user-group window,
    // also the Qt parent) receives the results and may be null.
    MultiCardUserGroupEditWidget(const ACSServices& services, MultiCardUserGroupEditHost* host,
                                 QWidget* parent = nullptr);
    ~MultiCardUserGroupEditWidget() override;

    // Loads the group (an empty one for null) with its stored persons. Mode 0 only shows, 1 adds, 2 edits.
    void SetUserGroupData(const Nexa::AcsMultiCardOpenDoorUserGroup_t* record, Nexa::OperatorRight_e operation);

    // What a test reads and drives.
    const Nexa::AcsMultiCardOpenDoorUserGroup_t& Group() const { return m_group; }
    int Operation() const { return m_operation; }
    QString SearchText() const { return m_strSearchText; }
    Facetta::LXLineEditEx* NameEdit() const;
    ACSUserSelectWidget* UserSelect() const;
    QStandardItemModel* SelectedModel() const { return m_pSelectedModel; }
    UnSelPersonModel* CandidateModel() const { return m_pCandidateModel; }
    // The Delete button of a selected row, null when there is none.
    QWidget* SelectedDeleteCell(int row) const;

public slots:
    void OnMultiCardUserGroupNameTextChanged(const QString& strText);
    void OnBtnSearchClicked(QString& strSearchText);
    void OnDepartChange(QString department);
    void OnUnSelectTableItemChanged(QStandardItem* item);
    void OnDelUserClicked();
    void OnClearClicked();
    void OnTableItemDeleteClicked();
    void DisplaySelGroupUserInfoToList(Nexa::AcsMultiCardUserGroupUserVector& vecGroupUser);
    void OnOKBtnClicked();
    void OnBtnCancelClicked();
    void OnCloseBtmClicked() override;

private:
    void InitDialogButtons();
    void InitPersonModels();
    void SearchUnSelectedPersons();
    void ShowUnSelectedPersons(std::vector<MeridModel::_PERSON>& persons);
    void AddPersonToSelected(QStandardItem* item);
    void AppendSelectedRow(uint32_t personId, const QString& number, const QString& name, const QString& department);
    void RemoveSelectedRow(int row);
    void UpdateUnSelectedHeader();
    void ConnectCandidateChanges();
    void DisconnectCandidateChanges();
    void PromptAtName(const QString& text);
    void Notify(const QString& text);
    void Notice(const QString& text);
    bool Confirm(const QString& text);

    ACSServices m_services;
    MultiCardUserGroupEditHost* m_host = nullptr;
    MultiCardUserGroupEditWidgetForm* m_pUi = nullptr;
    Nexa::AcsMultiCardOpenDoorUserGroup_t m_group;
    Nexa::OperatorRight_e m_operation = Nexa::OperatorNone;
    QString m_strSearchText;
    // Owned by the dialog and deleted with it, after the views let go of them.
    QStandardItemModel* m_pSelectedModel = nullptr;
    QListSortFilterProxyModel* m_pSelectedProxy = nullptr;
    UnSelPersonModel* m_pCandidateModel = nullptr;
    QListSortFilterProxyModel* m_pCandidateProxy = nullptr;
    bool m_cancelling = false;
};
