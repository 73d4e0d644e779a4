#pragma once

#include <cstdint>

#include <QMap>
#include <QString>
#include <QWidget>

#include "UserMgrCtrl/RightEditor/righteditorform.h"
#include "UserMgrCtrl/userrolevudeve.h"

class MenuRightChecks;
class RemarkLengthKeeper;
class QLabel;

// The role panel of the user and role window: shows one role (name, remark, menu rights) and adds or edits
// roles with their menu rights and channel rights. Saving a role also narrows the rights of its users to it.
class QRoleRightEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QRoleRightEditor(QWidget* parent = nullptr);
    ~QRoleRightEditor() override;

    void SelectRole(int roleId);
    void ShowRoleInfo();
    void BeginAdd();
    void BeginEdit();

    int CurrentRoleId() const { return m_roleId; }
    bool IsEditing() const;

    // The form's controls, by the names the form gives them.
    struct Form : RightEditorForm
    {
        QWidget* wndRoleInfo = nullptr;
        QLabel* lblName = nullptr;
        QLabel* lblRemark = nullptr;
        QWidget* wndRoleInfoEdit = nullptr;
    };
    const Form& GetForm() const { return m_form; }

    struct RoleRights
    {
        RoleRightInfo info;
        QMap<QString, int> channels;
    };

signals:
    void SignalEditStarted();
    void SignalEditFinished(int32_t roleId, int32_t userId);
    void SignalAddCanceled();

public slots:
    void OnSave();
    void OnCancel();

private:
    void SetupUi();
    bool CreateRole();
    bool LoadEditData();
    bool IsRightAllowed(int bit) const;
    bool IsAdminRole() const;
    bool CheckInput();
    void SaveToMember();
    // 0 saved; else the code of the step the store refused (UserRoleVudeve::StoreRefused: not written).
    int SaveRole();
    bool RestoreProvisionalRole();
    void EndEdit();
    void SetEditMode(bool edit);
    void LockFields();
    void UnlockFields();
    void Prompt(const QString& text);

    Form m_form;
    int32_t m_roleId = -1;
    RoleRights m_role;
    bool m_adding = false;
    MenuRightChecks* m_menuRights = nullptr;
    RemarkLengthKeeper* m_remark = nullptr;
    int32_t m_previousRoleId = -1;
};
