#pragma once

#include <cstdint>
#include <vector>

#include <QModelIndex>
#include <QScopedPointer>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridmodel/acsperson.h"

class AcsExceptionalPromptWidget;
class QListSortFilterProxyModel;
class QResizeEvent;
class QStandardItemModel;
class UserAuthorityEditDoorGroupDlg;
struct UserAuthorityManagerDlgForm;
namespace AccessControlUI {
class DepTreeWidget;
}
namespace LXGUI {
class LXSearchEdit;
class LXTableView;
}
namespace MeridComponent {
class TalTableView;
}

// "Person Right": person by person, the door groups each holds and with which time zone. The persons of
// the chosen department (or of a search) are shown a page at a time; a row's Modify opens the door-group
// editor, whose answer is stored for that person and downloaded to the controllers at once.
class UserAuthorityManagerDlg : public QWidget
{
    Q_OBJECT
public:
    enum PersonColumn { ColCheck = 0, ColNumber, ColName, ColCard, ColDepartment, ColOperation, PersonColumns };
    enum AuthorityColumn { ColDoorGroup = 0, ColTimeZone, AuthorityColumns };

    // Uses the authority database and the person store of the services; null ones leave out what needs them.
    explicit UserAuthorityManagerDlg(const ACSServices& services, QWidget* parent = nullptr);
    ~UserAuthorityManagerDlg() override;

    // On each showing: the department tree without its menu, its current department, and the badge of
    // failed person downloads.
    void InitDepartmentTree();
    // The persons of the current department, page 1, and the first one's door groups.
    void RefreshPersonList();

    // What a test reads and drives.
    QStandardItemModel* PersonModel() const { return m_pPersonModel; }
    QStandardItemModel* AuthorityModel() const { return m_pAuthorityModel; }
    MeridComponent::TalTableView* PersonTable() const;
    LXGUI::LXTableView* PersonView() const;
    LXGUI::LXTableView* AuthorityView() const;
    AccessControlUI::DepTreeWidget* DepartmentTree() const;
    LXGUI::LXSearchEdit* SearchBar() const;
    AcsExceptionalPromptWidget* FailureBadge() const;
    UserAuthorityEditDoorGroupDlg* Editor() const { return m_pEditDlg; }
    // The operation cell of a shown row, null when the row has none.
    QWidget* OperationCell(int row) const;
    uint32_t CurrentPersonId() const { return m_currentPersonId; }
    uint32_t CurrentDepartmentId() const { return m_currentDepartmentId; }

public slots:
    void OnTableViewSelect(const QModelIndex& index);
    void OnBtnClickListEdit();
    void OnSelectAllRows(int column, bool on);
    void OnClickDepTreeItem(ulong departmentId);
    void OnPerPage(int count);
    void OnPage(int page);
    void OnClickPersonListSeartchBtn(QString& text);
    void OnRefreshPersonByExceptionDown();
    void OnAddOrDeleteDoorGroupUser(const std::vector<Nexa::AcsDoorGroupTimeZone_t>& doorGroups);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTables();
    void SetColumnWidths();
    void FillPersonTable(const std::vector<MeridModel::_PERSON>& persons);
    void LoadPageDoorGroups(const std::vector<MeridModel::_PERSON>& persons);
    void FillAuthorityTable(const std::vector<Nexa::AcsDoorGroupTimeZone_t>& doorGroups);
    // The door groups the person holds, as the authority database's cache has them.
    std::vector<Nexa::AcsDoorGroupTimeZone_t> HeldDoorGroups(uint32_t personId) const;
    void ShowDoorGroupsOf(uint32_t personId);
    uint32_t GetCurrentPersonId() const;
    void UpdateTotalPages();
    void ClearOperationCells();
    std::vector<MeridModel::_PERSON> FetchPage(int page) const;

    ACSServices m_services;
    QScopedPointer<UserAuthorityManagerDlgForm> ui;
    UserAuthorityEditDoorGroupDlg* m_pEditDlg = nullptr;
    QStandardItemModel* m_pPersonModel = nullptr;
    QListSortFilterProxyModel* m_pPersonProxy = nullptr;
    QStandardItemModel* m_pAuthorityModel = nullptr;
    QListSortFilterProxyModel* m_pAuthorityProxy = nullptr;
    // The person whose door groups the authority table shows, and the one the editor was loaded for: an
    // answer of the editor belongs to the latter, even when another row became current meanwhile.
    uint32_t m_currentPersonId = 0;
    uint32_t m_editPersonId = 0;
    uint32_t m_currentDepartmentId = 0;
};
