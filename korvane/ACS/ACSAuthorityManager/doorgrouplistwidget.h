#pragma once

#include <vector>

#include <QList>
#include <QModelIndex>
#include <QScopedPointer>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/doorgroupedithost.h"
#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"

class AcsExceptionalPromptWidget;
class AcsStandardItemModel;
class DoorGroupDetailWidget;
class DoorGroupEditWidget;
class QListSortFilterProxyModel;
struct DoorGroupListWidgetForm;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXTableView;
}
namespace MeridComponent {
class TalTableView;
}

// The door-group page of the access-control module: the stored door groups a page at a time, filtered by
// name and time zone, the current group's doors and persons beside them. Groups are added and modified in
// the door-group editor, their persons chosen in the person selection, and every change that reaches the
// controllers is downloaded by the authority database before the page shows the list again.
class DoorGroupListWidget : public QWidget, public DoorGroupEditHost
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColName, ColTimeZone, ColOperation, ColCount };

    // Uses the authority database, the device manager and the tree-expand object of the services.
    explicit DoorGroupListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~DoorGroupListWidget() override;

    int SaveDoorGroup(DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& newDoors,
                      const std::vector<DoorGroupDoor_t>& oldDoors, Nexa::OperatorRight_e mode) override;
    // Shows the current row's group in the detail view again.
    void RefreshCurrentDoorGroup() override;

    // What a test reads and drives.
    const std::vector<DoorGroup_t>& PageGroups() const { return m_vecDoorGroups; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    MeridComponent::TalTableView* PagedTable() const;
    LXGUI::LXTableView* Table() const;
    DoorGroupDetailWidget* Detail() const;
    DoorGroupEditWidget* Editor() const { return m_pEditor; }
    AcsExceptionalPromptWidget* FailureBadge() const;
    LXGUI::LXLineEdit* NameFilterEdit() const;
    LXGUI::LXComboBox* TimeZoneFilterBox() const;
    Facetta::LXImpPushButton* QueryButton() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    QWidget* OperationCell(int row) const;
    int CurrentRow() const { return m_iCurRow; }
    int CurrentPage() const { return m_iCurPage; }
    int Operation() const { return m_iOperatorType; }
    QString NameFilter() const { return m_strNameFilter; }
    uint32_t TimeZoneFilter() const { return m_ulTimeZoneFilter; }

    // The paged table's select-all box of column 0 calls this by name: every row of the page shown is
    // ticked or unticked, ready for Delete.
    Q_INVOKABLE void OnSelectAllRows(int column, bool on);

public slots:
    void OnTableItemBtnClicked();
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnDel();
    void OnBnClickedBtnQuery();
    void ShowDoorGroup();
    void ClearDoorGroup();
    void SetDoorGroupData(int iRow, Nexa::OperatorRight_e emOper = Nexa::OperatorNone);
    void DoorGroupIndexChange(QModelIndex index);
    void OnPerPage(int nCount);
    void OnPage(int iPage);
    void DisplayPageCount();
    void OnTimeZoneChange(qlonglong lTimeZoneID, QString strName);
    void OnTimeZoneRefresh();
    void OnRefreshLastPage();
    void OnRefreshCurPage();
    void OnRefreshDoorGroup();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTable();
    void ResizeColumns();
    void InitTimeZoneBox();
    // Page 1 with the filters in force, shown with its last row current.
    void LoadFirstPage();
    void LoadPage(int page);
    int PageCount() const;
    void OpenEditor(const DoorGroup_t& group, Nexa::OperatorRight_e mode);
    void OpenPersonSelector(const DoorGroup_t& group);
    // Marks the row's group deleted and, with download, takes it off its controllers; true when done.
    bool DeleteDoorGroupAtRow(int row, bool download);
    bool FindPageGroup(uint32_t id, DoorGroup_t& group) const;
    uint32_t HiddenValue(int row, int column) const;
    void Notice(const QString& text);
    bool Confirm(const QString& text);

    ACSServices m_services;
    QScopedPointer<DoorGroupListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxy = nullptr;
    QList<TimeZone_t> m_listTimeZone;
    std::vector<DoorGroup_t> m_vecDoorGroups;
    int m_iCurRow = 0;
    int m_iOperatorType = -1;
    int m_iCurPage = 0;
    QString m_strNameFilter;
    uint32_t m_ulTimeZoneFilter = 0;
    DoorGroupEditWidget* m_pEditor = nullptr;
};
