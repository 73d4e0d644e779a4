#pragma once

#include <QModelIndex>
#include <QWidget>

#include "meridmodel/acsperson.h"

class QStandardItem;
class QTimer;
class QVBoxLayout;

namespace LXGUI {
class LXSearchEdit;
class LXTreeView;
} // namespace LXGUI
namespace Facetta {
class VoAddGroup;
}
namespace MeridModel {
class ACSUserDataManager;
class DepTreeModel;
class DepTreeProxyModel;
} // namespace MeridModel

namespace AccessControlUI {

class DepListItemDelegate;

// The departments of the person store as a tree with a search bar: on the persons page with person counts
// and menus to add, rename and delete departments; elsewhere a department picker with menus off.
class DepTreeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DepTreeWidget(QWidget* parent = nullptr);
    ~DepTreeWidget() override;

    // Binds the store (not owned) and rebuilds the tree; type 0 labels with counts, any other plain names.
    void LoadDepartments(MeridModel::ACSUserDataManager* store, int treeType);
    void SelectRoot();
    // The current department (or the first top-level one when none is current); 0 when there is none.
    ulong GetSelectedDepID();
    // The store's path text of the current department; empty when there is none.
    QString GetSelectedDepText();
    void UpdateDepPersonCount(ulong uDepID);
    void SetMenuEnabled(bool enabled) { m_menuEnabled = enabled; }
    void SetSearchVisible(bool visible) { m_searchVisible = visible; }
    // Rebuilds the tree from the bound store.
    void ReloadTree();

    LXGUI::LXTreeView* TreeView() const { return treeDepartment; }
    LXGUI::LXSearchEdit* SearchBar() const { return m_pSearchTreeBar; }
    MeridModel::DepTreeModel* TreeModel() const { return m_pTreeModel; }
    MeridModel::DepTreeProxyModel* ProxyModel() const { return m_pProxyModel; }
    Facetta::VoAddGroup* AddNameDialog() const { return m_pAddDialog; }
    int PersonTotal() const { return m_personTotal; }

signals:
    void sgnClickDepItem(ulong uDepID);
    void sgnUpdateDep(MeridModel::Department_NodeInfo_t oldDepartment, MeridModel::Department_NodeInfo_t newDepartment);
    void SignalUpdatePersonSize(ulong iPersonSize);

public slots:
    void OnClicked(QModelIndex iIndex, int iMouseButton);
    void OnClickDepartmentTreeSeartchBtn(QString& strKeyword);
    void OnClickClearTreeSeartchBtn();
    void OnAddDepartment(QStandardItem* pClickItem);
    void OnNewDepartment(qlonglong iParentID, QString strName);
    void OnSaveAndNewDepartment(qlonglong iUniqueID, QString strName);
    void OnEditingFinished(QModelIndex iIndex, QString strNewText, QString strOldText);
    void OnAddDep(ulong uDepID);
    void OnInsertReloadDue();
    void OnModifyDep(ulong uDepID);
    void OnRemoveDep(ulong uDepID);
    void OnDepPersonChange(ulong uDepID);
    void AddTextNotification(QString strMsg);

private:
    void SetupUi();
    void ConnectStore();
    void DisconnectStore();
    QStandardItem* ItemOf(const QModelIndex& proxyIndex) const;
    // The label of a department item: its name, with the store's count in tree type 0.
    void RelabelFromName(QStandardItem* item, const QString& name);
    QString NameOf(const QStandardItem* item) const;
    bool TopLevelNameTaken(const QString& name) const;
    bool SiblingNameTaken(const QStandardItem* parent, const QString& name, const QStandardItem* self) const;
    void ShowItemMenu(QStandardItem* item, const QModelIndex& index);
    void DeleteDepartment(QStandardItem* item);
    void AddUnder(qlonglong parentId, const QString& name);
    // The view's root department, when it has one, as the chosen department.
    void SendRootDepartment();

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wgtBk = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    LXGUI::LXSearchEdit* m_pSearchTreeBar = nullptr;
    LXGUI::LXTreeView* treeDepartment = nullptr;
    MeridModel::DepTreeModel* m_pTreeModel = nullptr;
    MeridModel::DepTreeProxyModel* m_pProxyModel = nullptr;
    MeridModel::ACSUserDataManager* m_pUserManager = nullptr;
    Facetta::VoAddGroup* m_pAddDialog = nullptr;
    DepListItemDelegate* m_pDelegate = nullptr;
    MeridModel::Department_NodeInfo_t m_curDepartment;
    bool m_addAtTopLevel = false;
    bool m_menuEnabled = true;
    bool m_searchVisible = true;
    bool m_ignoreNext = false;
    // Departments the store adds in a burst (an import brings thousands in one go) reload the tree at once
    // for the first and then at most once per kInsertReloadMs while they keep coming, not once each.
    static constexpr int kInsertReloadMs = 250;
    QTimer* m_insertReload = nullptr;
    bool m_insertsPending = false;
    int m_treeType = 0;
    int m_personTotal = 0;
};

} // namespace AccessControlUI
