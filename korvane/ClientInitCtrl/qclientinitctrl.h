#pragma once

#include <QString>

#include "ClientInitCtrl/iclientinitctrlcomponent.h"
#include "View/Common/qdlgskin.h"
#include "nexa/ardentclientinit.h"

class QCheckBox;
class QInputBox;
class QLabel;
class QLoginConfig;
class QPushButton;
class QWidget;

namespace Nexa {
class IClientLogSearchComponent;
}

// The login dialog: the first window the operator sees. A login checks the typed password against the
// local user store, then has the client-initialisation component log the user in; its status reports
// arrive on the component's thread and are handled here on the GUI thread. Remembered logins, auto login,
// the lock-out after five failed logins and the "Forgot Password?" link of the built-in administrator.
class QClientInitCtrl : public QDlgSkin, public Nexa::IClientInitListener, public IClientInitCtrlComponent
{
    Q_OBJECT
public:
    explicit QClientInitCtrl(QWidget* parent = nullptr);
    ~QClientInitCtrl() override;

    int SetClientInitComponent(Nexa::IClientInitComponent* component) override;
    int SetContext(void* observer) override;
    int ExecLogin() override;
    int SaveLoginConfig() override;
    int SetSkinPath(const char* folder) override;
    bool IsNeedInitPassword() override;
    bool GetInitPasswordFlag() override;

    int OnInitStatus(void* user, int status, const char* text) override;

    virtual int Reserved1() { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    virtual int SetClientLogComponent(Nexa::IClientLogSearchComponent* component);

    QString SkinPath() const { return m_skinPath; }
    bool IsLockedOut() const { return m_lockTimer != 0; }

signals:
    void sgnInitStatus(int status, QString text);

public slots:
    void OnBtnLogin();
    void OnBtnQuit();
    void OnDealInitStatus(int status, QString text);
    void OnAutoLoginClicked(int state);
    void OnMemorizePwdClicked(int state);
    void OnBtnClearNameClicked();
    void OnBtnClearpswClicked();
    void OnUsernameChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupUi();
    void InitUi();
    void ApplySkin();
    void WriteLoginLog(const QString& userName, bool failed);
    void ShowTip(const QString& text);
    void HideTip();
    void UpdateForgotLink(const QString& userName);
    void UpdateLockTip();
    void Rename(QLabel* label, const char* name);

    Nexa::IClientInitComponent* m_component = nullptr;
    IClientInitCtrlObserver* m_context = nullptr;
    Nexa::IClientLogSearchComponent* m_logComponent = nullptr;
    bool m_loginSucceeded = false;
    QLoginConfig* m_loginConfig = nullptr;
    QString m_skinPath;
    int m_autoLoginTimer = 0;
    int m_lockTimer = 0;
    bool m_questionsMissing = false;
    bool m_initPasswordFlag = false;

    QWidget* m_wgtTip = nullptr;
    QLabel* m_lblTipsFailed = nullptr;
    QLabel* m_lblUserName = nullptr;
    QInputBox* m_leUserName = nullptr;
    QPushButton* m_btnClearName = nullptr;
    QLabel* m_labelPwd = nullptr;
    QInputBox* m_leUserPwd = nullptr;
    QPushButton* m_btnClearPSW = nullptr;
    QCheckBox* m_cbMemorizePwd = nullptr;
    QLabel* m_labelRememberPwd = nullptr;
    QCheckBox* m_cbAutoLogin = nullptr;
    QLabel* m_labelAutoLogin = nullptr;
    QPushButton* m_btnLogin = nullptr;
    QLabel* m_labelForgotPwd = nullptr;
    QPushButton* m_btnClose = nullptr;
};
