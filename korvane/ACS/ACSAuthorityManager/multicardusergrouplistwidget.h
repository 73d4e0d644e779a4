#pragma once

#include <cstdint>
#include <vector>

#include <QModelIndex>
#include <QScopedPointer>
#include <QString>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/multicardusergroupedithost.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxdialog.h"

class AcsStandardItemModel;
class QListSortFilterProxyModel;
class QPushButton;
struct MultiCardUserGroupListWidgetForm;
namespace LXGUI {
class LXSearchEdit;
class LXTableView;
}

// The "UserGroup Manager" window of the multi-card page: the user groups with their person counts,
// searched by name, the chosen group's persons beside them. Groups are added and modified in the
// user-group editor and deleted while no rule uses them. The window talks to no controller itself: when a
// modified group is used by rules, the authority database downloads those rules again, with its progress
// window over this window's parent (the multi-card page).
//
// The multi-card page creates it with itself as parent, runs it with exec() and deletes it afterwards.
class MultiCardUserGroupListWidget : public LXGUI::LXDialog, public MultiCardUserGroupEditHost
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColName, ColCount, ColOperation, ColColumns };
    enum PersonColumn { PersonNumber = 0, PersonName, PersonDepartment, PersonColumns };

    // Uses the services' authority database (and its person store through it); the editor takes the same
    // services.
    explicit MultiCardUserGroupListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~MultiCardUserGroupListWidget() override;

    int SaveMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t* group, Nexa::OperatorRight_e mode) override;
    void OnUserGroupEditCancelled() override;

    // What a test reads and drives.
    const std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& Groups() const { return m_vecUserGroups; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    AcsStandardItemModel* PersonModel() const { return m_pUserModel; }
    LXGUI::LXTableView* Table() const;
    LXGUI::LXTableView* PersonTable() const;
    LXGUI::LXSearchEdit* SearchBox() const;
    QPushButton* AddButton() const;
    QPushButton* DeleteButton() const;
    QWidget* OperationCell(int row) const;
    int CurrentRow() const { return m_iCurRow; }
    int Operation() const { return m_emOperator; }
    QString SearchText() const { return m_strSearchText; }

public slots:
    void SetMultiCardUserGroupData(int iRow, Nexa::OperatorRight_e emOperator = Nexa::OperatorNone);
    void MultiCardUserGroupIndexChange(const QModelIndex& index);
    void ShowMultiCardUserGroup();
    void DisplaySelDoorGourpUserInfoToList(Nexa::AcsMultiCardOpenDoorUserGroup_t* pCurMultiCardUserGroup);
    void OnTableItemBtnClicked();
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnDel();
    void OnBtnSearchClicked(QString& strSearchText);
    void OnBtnCancelClicked();
    void OnCloseBtmClicked() override;

private:
    void InitTableViews();
    void InitButtons();
    void SetColumnWidths();
    void SelectGroupRow(int row);
    bool FindUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t& group, uint32_t keyId) const;
    void OpenUserGroupEditor(Nexa::AcsMultiCardOpenDoorUserGroup_t* group, Nexa::OperatorRight_e mode);
    bool DeleteUserGroupAt(int row);
    // After a deletion: the list shown again, its last row current.
    void ShowAfterDelete();
    uint32_t KeyIdAtRow(int row) const;
    int RowOfCellChild(const QWidget* child) const;
    void Notice(const QString& text);
    bool Confirm(const QString& text);

    ACSServices m_services;
    QScopedPointer<MultiCardUserGroupListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxy = nullptr;
    AcsStandardItemModel* m_pUserModel = nullptr;
    std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t> m_vecUserGroups;
    int m_iCurRow = -1;
    int m_emOperator = Nexa::OperatorNone;
    QString m_strSearchText;
};
