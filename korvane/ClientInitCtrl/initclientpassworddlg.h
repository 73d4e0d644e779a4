#pragma once

#include "lxgui/lxdialog.h"

class QButtonGroup;
class QPushButton;
class QStackedWidget;
class QWidget;
class UserPasswordProtectionWidget;
class UserPasswordSettingWidget;

// The "Initialization" wizard of the built-in administrator: step 1 sets the password, step 2 the three
// security questions. It stores nothing while open; after an accepted run the caller asks it to store
// the password and the answers. After a login it may run with step 2 alone.
class InitClientPasswordDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit InitClientPasswordDlg(QWidget* parent = nullptr);

    // Step 2 alone; with showAdminPassword it also asks for the current administrator password.
    void ShowProtectionOnly(bool showAdminPassword);
    void ShowQuestionsOnly(bool showAdminPassword) { ShowProtectionOnly(showAdminPassword); }
    // Stores the step-1 password of the built-in administrator; true when stored.
    bool SavePassword();
    bool SaveAdminPassword() { return SavePassword(); }
    // Stores the step-2 answers in ClientConfig.xml; true when the file was written.
    bool SaveSecurityQuestions();

    UserPasswordSettingWidget* PasswordPage() const { return m_wgtUserPwd; }
    UserPasswordProtectionWidget* ProtectionPage() const { return m_wgtPwdProtection; }
    int CurrentStep() const;

public slots:
    void OnNextStep();
    void OnFinish();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();

    QWidget* m_wgtTitle = nullptr;
    QPushButton* m_btnPwdSetting = nullptr;
    QPushButton* m_btnPwdProtection = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QWidget* m_pagePwdSetting = nullptr;
    UserPasswordSettingWidget* m_wgtUserPwd = nullptr;
    UserPasswordProtectionWidget* m_wgtPwdProtection = nullptr;
};
