#pragma once

#include <QString>

#include "ClientInitCtrl/iclientinitctrlcomponent.h"
#include "lxgui/lxdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: user name, password and the login button. The password is checked against the local
// user store; the client-initialisation component must have started before a login can go on.
class QClientInitCtrl : public LXGUI::LXDialog, public IClientInitCtrlComponent
{
    Q_OBJECT
public:
    explicit QClientInitCtrl(QWidget* parent = nullptr);

    int SetClientInitComponent(Nexa::IClientInitComponent* component) override;
    int SetSkinPath(const char* folder) override;
    int ExecLogin() override;
    int SaveLoginConfig() override;
    bool IsNeedInitPassword() override;
    bool GetInitPasswordFlag() override;

    QLineEdit* UserNameEdit() const { return m_userName; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* LoginButton() const { return m_login; }
    QString SkinPath() const { return m_skinPath; }

public slots:
    void OnBtnLogin();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupUi();
    void ApplySkin();

    Nexa::IClientInitComponent* m_component = nullptr;
    QString m_skinPath;
    bool m_loginSucceeded = false;
    bool m_securityQuestionsMissing = false;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_login = nullptr;
};
