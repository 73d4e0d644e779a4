#pragma once

#include <QList>
#include <QString>

#include "ClientInitCtrl/loginlockout.h"
#include "lxgui/lxdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class UserPasswordSettingWidget;

// "Password Reset": the built-in administrator's stored security questions are answered, then a new
// password is set on the password page in reset mode. Wrong answers count towards the same lock-out as
// failed logins; while it runs the dialog says so from the start, with the remaining time counting down as
// on the login dialog.
class UserPasswordResettingDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit UserPasswordResettingDlg(QWidget* parent = nullptr);

    static QString GetQuestionText(int id);
    UserPasswordSettingWidget* PasswordPage() const { return m_wgtPwdReset; }

public slots:
    void OnBtnOKClicked();
    void OnResetPassword();

private:
    void SetupUi();
    void LoadQuestions();
    bool CheckAnswers();
    void ShowTip(const QString& text);

    QList<QLabel*> m_questionLabels;
    QList<QString> m_expectedChecks;
    QWidget* m_wgtAnswerCheck = nullptr;
    QLineEdit* m_answers[3] = {};
    QLabel* m_labelTip = nullptr;
    QPushButton* m_btnFinish = nullptr;
    QPushButton* m_btnCancel = nullptr;
    UserPasswordSettingWidget* m_wgtPwdReset = nullptr;
    LockoutCountdown* m_countdown = nullptr;
};
