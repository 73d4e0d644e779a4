#pragma once

#include <QString>

#include "lxgui/lxcustomdialog.h"

class QLabel;

namespace LXGUI {
class LXLineEdit;
}

// Asks for the user name and password with which devices are logged in to. The texts are held in memory
// only, as typed; OK closes the prompt, so callers read IsConfirmed rather than the result of exec.
class LoginInfoWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit LoginInfoWidget(QWidget* parent = nullptr);
    ~LoginInfoWidget() override;

    bool IsConfirmed() const { return m_confirmed; }
    QString GetUserName() const { return m_userName; }
    QString GetPassword() const { return m_password; }

    LXGUI::LXLineEdit* UserEdit() const { return m_editUser; }
    LXGUI::LXLineEdit* PasswordEdit() const { return m_editPwd; }
    QLabel* UserTip() const { return m_lblUserTipName; }
    QLabel* PasswordTip() const { return m_lblUserTipPass; }

public slots:
    void OnOKClicked();
    void OnCloseClicked();

private:
    void SetupUi(QWidget* central);

    bool m_confirmed = false;
    QString m_userName;
    QString m_password;

    LXGUI::LXLineEdit* m_editUser = nullptr;
    LXGUI::LXLineEdit* m_editPwd = nullptr;
    QLabel* m_lblUserTipName = nullptr;
    QLabel* m_lblUserTipPass = nullptr;
};
