#pragma once

#include <cstdint>

#include <QMap>
#include <QString>
#include <QWidget>

#include "UserMgrCtrl/RightEditor/righteditorform.h"
#include "UserMgrCtrl/userrolevudeve.h"

class BaseLineEdit;
class MenuRightChecks;
class RemarkLengthKeeper;
class QComboBox;
class QLabel;
namespace OrbSdk {
class IORBSDKUserManager;
}

// The user panel of the user and role window: shows one local user (name, role, remark, menu rights) and
// adds or edits users with their password, role, menu rights within the role's and channel rights. The
// stored password is never shown; it is replaced only when the operator touched the password field.
class QUserRightEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QUserRightEditor(QWidget* parent = nullptr);
    ~QUserRightEditor() override;

    void SelectUser(int userId);
    void ShowUserInfo();
    void BeginAdd(int roleId);
    void BeginEdit();

    int CurrentUserId() const { return m_userId; }
    int CurrentRoleId() const { return m_roleId; }
    bool IsEditing() const;

    // The form's controls, by the names the form gives them.
    struct Form : RightEditorForm
    {
        QWidget* wndUserInfo = nullptr;
        QLabel* lblName = nullptr;
        QLabel* lblRole = nullptr;
        QLabel* lblRemark = nullptr;
        QWidget* wndUserInfoEdit = nullptr;
        BaseLineEdit* edtPassWord = nullptr;
        BaseLineEdit* edtConfirm = nullptr;
        QComboBox* comboRole = nullptr;
        QLabel* lblKeyLevel = nullptr;
    };
    const Form& GetForm() const { return m_form; }

    // At least two of the classes lower-case letter, upper-case letter, digit and printable symbol.
    static bool IsPasswordComplex(const QString& password);
    // The segments of the strength bar a password lights: 0 to 3.
    static int StrengthSegments(const QString& password);

signals:
    void SignalEditStarted();
    void SignalEditFinished(int32_t roleId, int32_t userId);
    void SignalAddCanceled();

public slots:
    void OnSave();
    void OnCancel();
    void OnChangeRole();
    void OnKeyEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct UserRights
    {
        UserRightInfo info;
        QMap<QString, int> channels;
    };

    void SetupUi();
    bool CreateUser(int roleId);
    bool LoadEditData();
    bool IsRightAllowed(int bit) const;
    bool IsAdminRoleLoaded() const;
    bool CheckInput();
    bool SaveToMember();
    // 0 saved; else the code of the step the store refused (UserRoleVudeve::StoreRefused: not written).
    int SaveUser();
    // 0 when the user is in the store (added again after a refused first save), else the refusal's code.
    int RestoreUnwrittenUser(OrbSdk::IORBSDKUserManager& users);
    // Tells the operator that a change the store refused (its code) was not saved.
    void PromptNotSaved(int rc);
    void EndEdit();
    void SetEditMode(bool edit);
    void LockFields();
    void UnlockFields();
    void Prompt(const QString& text, QWidget* parent);
    void PaintStrength();

    Form m_form;
    int32_t m_userId = -1;
    int32_t m_roleId = -1;
    int32_t m_previousUserId = -1;
    int32_t m_roleAtEditStart = -1;
    UserRights m_user;
    RoleRightInfo m_role;
    bool m_adding = false;
    MenuRightChecks* m_menuRights = nullptr;
    RemarkLengthKeeper* m_remark = nullptr;
};
