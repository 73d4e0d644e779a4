#pragma once

#include <cstdint>

#include <QWidget>

class QLabel;
class QPushButton;
class QRoleRightEditor;
class QTreeWidget;
class QTreeWidgetItem;
class QUserRightEditor;

namespace LXGUI {
class LXSearchEdit;
}

// The content of the user-management page: every role with its users beneath on the left (add role, add
// user, delete, search, a hover edit button and a context menu), and the role or user editor of the current
// item on the right. Only an operator in the built-in administrator role can use the left column.
class QUserRoleWnd : public QWidget
{
    Q_OBJECT
public:
    explicit QUserRoleWnd(QWidget* parent = nullptr);
    ~QUserRoleWnd() override;

    // Rebuilds the tree and makes the record current (-1: none).
    void RefreshTree(int roleId, int userId);
    void ShowAllItems(bool show);

    // The form's controls, by the names the form gives them.
    struct Form
    {
        QWidget* wndLeft = nullptr;
        QPushButton* btnAddRole = nullptr;
        QPushButton* btnAddUser = nullptr;
        QPushButton* btnDel = nullptr;
        LXGUI::LXSearchEdit* edtSearch = nullptr;
        QTreeWidget* treeUserRole = nullptr;
        QLabel* lblSubTitle = nullptr;
        QWidget* wndRight = nullptr;
        QRoleRightEditor* wndRole = nullptr;
        QUserRightEditor* wndUser = nullptr;
        QPushButton* btnEdit = nullptr;
    };
    const Form& GetForm() const { return m_form; }

    // Item data of the tree: kind (1 role, 0 user) and identifier.
    static constexpr int KindRole = Qt::UserRole + 1;
    static constexpr int IdRole = Qt::UserRole + 2;

public slots:
    void OnAddUser();
    void OnAddRole();
    void OnEdit();
    void OnDelUserRole();
    void OnSearch(QString& text);
    void OnTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnEditing();
    void OnEditFinished(int32_t roleId, int32_t userId);
    void OnAddCanceled();
    void OnEditBtnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupUi();
    void InitUI();
    void Refuse(const QString& text);
    bool Confirm(const QString& text);
    QString DisplayName(const QString& name) const;

    Form m_form;
    bool m_addCanceled = false;
};
