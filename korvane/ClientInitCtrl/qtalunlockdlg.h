#pragma once

#include "ClientInitCtrl/loginlockout.h"
#include "lxgui/lxcustomdialog.h"

class QLabel;
class QLineEdit;

// Ends a screen lock: accepts only the password of the user who is logged in. The title bar runs it with
// exec and shows the client again only after an accepted run. It has no close button and refuses every
// other way of ending (window close, reject), so the client is never left hidden with no way back.
// Refused passwords count toward the login's lock-out; while it runs no password is tried and the
// remaining time counts down, as on the login dialog.
class QTalUnlockDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit QTalUnlockDlg(QWidget* parent = nullptr);

    QLineEdit* PasswordEdit() const { return m_txtInput; }
    QLabel* NotifyLabel() const { return m_lblNotify; }

public slots:
    void OnBtnClicked();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetupUi();
    void ShowNotify(const QString& text);

    QLabel* m_lblInput = nullptr;
    QLineEdit* m_txtInput = nullptr;
    QLabel* m_lblNotify = nullptr;
    LockoutCountdown* m_countdown = nullptr;
};
