#include "ClientInitCtrl/qclientinitctrl.h"

#include <cstring>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpacerItem>
#include <QStyle>
#include <QTimerEvent>

#include "ClientInitCtrl/loginlockout.h"
#include "ClientInitCtrl/qinputbox.h"
#include "ClientInitCtrl/qloginconfig.h"
#include "ClientInitCtrl/userpasswordresettingdlg.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/Common/vudevefunc.h"
#include "facetta/cinifile.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "nexa/logralogsearch.h"
#include "qtalclientapp.h"

namespace {
// The texts the client-initialisation component reports, named here for the translation catalogue.
const char* const kStatusTexts[] = {
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login null"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login OK"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - Unknow"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "ReLogin"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - Net Close"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - Invalid Username"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - Invalid Password"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - User Locked"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - User Exist"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Login Fail - Timeout"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Init DeviceInfo OK"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Init DeviceInfo Fail - Unknow"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Get Fav XML OK"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Get Fav XML Fail - Unknow"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Init AlarmCtrl OK"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Init AlarmCtrl Fail - Unknow"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Init PrePoint OK"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Init PrePoint Fail - Unknow"),
    QT_TRANSLATE_NOOP("QClientInitCtrl", "Client Init OK"),
};

// A log record's text field takes at most 63 bytes of UTF-8, cut at a whole character.
template <size_t N>
void CopyUtf8(char (&field)[N], const QString& text)
{
    static_assert(N >= 64, "a log text field holds 63 bytes and its end");
    std::memset(field, 0, N);
    UserRoleVudeve::CopyToBuffer(text, field, 64);
}

QSpacerItem* FixedV(int h)
{
    return new QSpacerItem(20, h, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSpacerItem* FixedH(int w)
{
    return new QSpacerItem(w, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QFont PointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}
} // namespace

QClientInitCtrl::QClientInitCtrl(QWidget* parent)
    : QDlgSkin(parent),
      m_loginConfig(new QLoginConfig(nullptr)),
      m_skinPath(QDir::currentPath() + QStringLiteral("/Skin/theme1/login"))
{
    SetupUi();
    connect(m_btnLogin, &QPushButton::clicked, this, &QClientInitCtrl::OnBtnLogin);
    connect(this, &QClientInitCtrl::sgnInitStatus, this, &QClientInitCtrl::OnDealInitStatus, Qt::QueuedConnection);
    connect(m_cbAutoLogin, &QCheckBox::stateChanged, this, &QClientInitCtrl::OnAutoLoginClicked);
    connect(m_cbMemorizePwd, &QCheckBox::stateChanged, this, &QClientInitCtrl::OnMemorizePwdClicked);
    connect(m_btnClearName, &QPushButton::clicked, this, &QClientInitCtrl::OnBtnClearNameClicked);
    connect(m_btnClearPSW, &QPushButton::clicked, this, &QClientInitCtrl::OnBtnClearpswClicked);
    connect(m_leUserName, &QLineEdit::textEdited, this, &QClientInitCtrl::OnUsernameChanged);
    (void)kStatusTexts;
    m_leUserName->setFocus();
    SetClientLogComponent(TalClientApp().m_pClientLogSearchComponent);
}

QClientInitCtrl::~QClientInitCtrl()
{
    if (m_component)
        m_component->RemoveListener(this);
    delete m_loginConfig;
}

void QClientInitCtrl::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QClientInitCtrl"));
    resize(517, 450);
    setBaseSize(670, 440);
    setFont(PointFont(11));
    setWindowTitle(QStringLiteral("Korvane2.02.0"));

    QGridLayout* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    grid->addItem(FixedV(96), 0, 1);

    m_wgtTip = new QWidget(this);
    m_wgtTip->setObjectName(QStringLiteral("wgtTip"));
    QHBoxLayout* tipLayout = new QHBoxLayout(m_wgtTip);
    tipLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    tipLayout->setSpacing(0);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    m_lblTipsFailed = new QLabel(m_wgtTip);
    m_lblTipsFailed->setObjectName(QStringLiteral("lblTipsFailed"));
    m_lblTipsFailed->setFixedSize(240, 30);
    m_lblTipsFailed->setFont(PointFont(9));
    m_lblTipsFailed->setStyleSheet(QString());
    m_lblTipsFailed->setAlignment(Qt::AlignCenter);
    m_lblTipsFailed->setWordWrap(true);
    tipLayout->addWidget(m_lblTipsFailed);
    grid->addWidget(m_wgtTip, 1, 1, Qt::AlignHCenter);
    grid->addItem(new QSpacerItem(20, 30, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 2);

    grid->addItem(FixedV(12), 2, 1);

    auto makeField = [&](const char* frameName, const char* layoutName, const char* labelName, QLabel*& label,
                         const char* editName, QInputBox*& edit, const char* clearName, QPushButton*& clear) {
        QFrame* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(frameName));
        frame->setFixedSize(260, 40);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        QHBoxLayout* row = new QHBoxLayout(frame);
        row->setObjectName(QLatin1String(layoutName));
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        row->addItem(FixedH(5));
        label = new QLabel(frame);
        label->setObjectName(QLatin1String(labelName));
        label->setFixedSize(20, 20);
        label->setFont(PointFont(9));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
        edit = new QInputBox(frame);
        edit->setObjectName(QLatin1String(editName));
        edit->setFixedHeight(40);
        edit->setFont(PointFont(9));
        row->addWidget(edit);
        clear = new QPushButton(frame);
        clear->setObjectName(QLatin1String(clearName));
        clear->setFixedSize(20, 20);
        clear->setFocusPolicy(Qt::NoFocus);
        row->addWidget(clear);
        row->addItem(FixedH(5));
        return frame;
    };
    grid->addWidget(makeField("framUsername", "horizontalLayout_2", "lblUserName", m_lblUserName, "leUserName",
                              m_leUserName, "btnClearName", m_btnClearName),
                    3, 1, Qt::AlignHCenter);
    grid->addItem(FixedV(12), 4, 1);
    grid->addItem(new QSpacerItem(118, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 2);
    grid->addWidget(makeField("framPwd", "horizontalLayout", "labelPwd", m_labelPwd, "leUserPwd", m_leUserPwd,
                              "btnClearPSW", m_btnClearPSW),
                    5, 1, Qt::AlignHCenter);
    grid->addItem(new QSpacerItem(120, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 5, 0);
    grid->addItem(FixedV(8), 6, 1);

    QWidget* checks = new QWidget(this);
    checks->setObjectName(QStringLiteral("widget"));
    checks->setMaximumWidth(260);
    QHBoxLayout* checkRow = new QHBoxLayout(checks);
    checkRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    checkRow->setSpacing(0);
    checkRow->setContentsMargins(0, 0, 0, 0);
    m_cbMemorizePwd = new LXGUI::LXCheckBox(checks);
    m_cbMemorizePwd->setObjectName(QStringLiteral("cbMemorizePwd"));
    m_cbMemorizePwd->setFixedSize(20, 20);
    m_cbMemorizePwd->setFocusPolicy(Qt::NoFocus);
    checkRow->addWidget(m_cbMemorizePwd);
    checkRow->addItem(new QSpacerItem(5, 2, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_labelRememberPwd = new QLabel(tr("Remember Pwd"), checks);
    m_labelRememberPwd->setObjectName(QStringLiteral("labelRememberPwd"));
    checkRow->addWidget(m_labelRememberPwd);
    checkRow->addItem(new QSpacerItem(82, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cbAutoLogin = new LXGUI::LXCheckBox(checks);
    m_cbAutoLogin->setObjectName(QStringLiteral("cbAutoLogin"));
    m_cbAutoLogin->setFixedSize(20, 20);
    m_cbAutoLogin->setFocusPolicy(Qt::NoFocus);
    checkRow->addWidget(m_cbAutoLogin);
    checkRow->addItem(new QSpacerItem(5, 2, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_labelAutoLogin = new QLabel(tr("Auto Login"), checks);
    m_labelAutoLogin->setObjectName(QStringLiteral("labelAutoLogin"));
    checkRow->addWidget(m_labelAutoLogin);
    checks->setFixedWidth(260);
    grid->addWidget(checks, 7, 1, Qt::AlignHCenter);

    grid->addItem(FixedV(38), 8, 1);
    m_btnLogin = new LXGUI::LXPushButton(tr("Login"), this);
    m_btnLogin->setObjectName(QStringLiteral("btnLogin"));
    m_btnLogin->setMinimumWidth(110);
    m_btnLogin->setFixedSize(260, 40);
    m_btnLogin->setFont(PointFont(9));
    m_btnLogin->setAutoDefault(false);
    grid->addWidget(m_btnLogin, 9, 1, Qt::AlignHCenter);
    grid->addItem(FixedV(50), 10, 1);

    m_labelForgotPwd = new QLabel(tr("Forgot Password?"), this);
    m_labelForgotPwd->setObjectName(QStringLiteral("labelForgotPwd"));
    m_labelForgotPwd->setAlignment(Qt::AlignCenter);
    m_labelForgotPwd->setFont(PointFont(9));
    m_labelForgotPwd->setCursor(Qt::PointingHandCursor);
    grid->addWidget(m_labelForgotPwd, 11, 1);
    grid->addItem(new QSpacerItem(20, 18, QSizePolicy::Fixed, QSizePolicy::Fixed), 11, 2);
    grid->addItem(new QSpacerItem(20, 80, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 1);
}

int QClientInitCtrl::SetClientLogComponent(Nexa::IClientLogSearchComponent* component)
{
    m_logComponent = component;
    return 0;
}

int QClientInitCtrl::SetClientInitComponent(Nexa::IClientInitComponent* component)
{
    if (!component)
        return -1;
    if (m_component && m_component != component)
        m_component->RemoveListener(this);
    m_component = component;
    m_component->AddListener(this);
    return 0;
}

int QClientInitCtrl::SetContext(void* observer)
{
    m_context = static_cast<IClientInitCtrlObserver*>(observer);
    return 0;
}

int QClientInitCtrl::SetSkinPath(const char* folder)
{
    m_skinPath = QString::fromUtf8(folder ? folder : "");
    InitUi();
    ApplySkin();
    return 0;
}

void QClientInitCtrl::InitUi()
{
    for (QObject* watched : {static_cast<QObject*>(m_labelRememberPwd), static_cast<QObject*>(m_labelAutoLogin),
                             static_cast<QObject*>(m_labelForgotPwd), static_cast<QObject*>(m_leUserName),
                             static_cast<QObject*>(m_leUserPwd)})
        watched->installEventFilter(this);
    m_leUserPwd->setEchoMode(QLineEdit::Password);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::Dialog);
    SetDragMoveWidget(this, true);

    m_btnClearName->hide();
    m_btnClearPSW->hide();
    HideTip();

    QSystem* system = QSystem::GetInstance();
    const bool read = m_loginConfig->Read();
    m_leUserName->setText(m_loginConfig->UserName);
    if (m_loginConfig->RememberPassword) {
        m_cbMemorizePwd->setChecked(true);
        m_leUserPwd->setText(m_loginConfig->Password);
    } else {
        m_cbMemorizePwd->setChecked(false);
    }
    if (!read) {
        system->m_SystemConfig.IsAutoLoginTal = false;
        system->SaveNormalConfig();
        system->SaveFileConfig();
    }
    m_loginConfig->AutoLogin = system->m_SystemConfig.IsAutoLoginTal;
    m_cbAutoLogin->setChecked(m_loginConfig->AutoLogin && m_loginConfig->RememberPassword);

    if (LoginLockout::SecondsLeft(LoginLockout::NowMs()) > 0 && m_lockTimer == 0)
        m_lockTimer = startTimer(1000);
}

void QClientInitCtrl::ApplySkin()
{
    SetSkin("png", m_skinPath + QStringLiteral("/bg.png"), QStringLiteral("760,480"), QString());
    if (!m_btnClose) {
        m_btnClose = new QPushButton(this);
        m_btnClose->setObjectName(QStringLiteral("btnclose"));
        m_btnClose->setFocusPolicy(Qt::NoFocus);
        m_btnClose->setToolTip(tr("Close"));
        connect(m_btnClose, &QPushButton::clicked, this, &QClientInitCtrl::OnBtnQuit);
    }
    m_btnClose->setGeometry(width() - 33, 18, 12, 12);
    m_btnClose->raise();
}

int QClientInitCtrl::ExecLogin()
{
    QFile questions(Facetta::VudeveFun::GetHasBackupConfigFileName(GetConfigFilePath(QStringLiteral("ClientConfig.xml"))));
    if (!questions.open(QIODevice::ReadOnly)) {
        m_questionsMissing = true;
        m_initPasswordFlag = m_loginConfig->RememberPassword;
    } else {
        m_questionsMissing = false;
        m_initPasswordFlag = false;
    }
    questions.close();
    UpdateForgotLink(m_leUserName->text());
    if (m_autoLoginTimer == 0)
        m_autoLoginTimer = startTimer(500);
    ExecDialogOnScreen(this, -1);
    return m_loginSucceeded ? 1 : 0;
}

void QClientInitCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_autoLoginTimer) {
        killTimer(m_autoLoginTimer);
        m_autoLoginTimer = 0;
        if (m_loginConfig->AutoLogin && m_cbMemorizePwd->isChecked())
            OnBtnLogin();
        return;
    }
    if (event->timerId() == m_lockTimer) {
        UpdateLockTip();
        return;
    }
    QDlgSkin::timerEvent(event);
}

void QClientInitCtrl::UpdateLockTip()
{
    const int left = LoginLockout::SecondsLeft(LoginLockout::NowMs());
    if (left <= 0) {
        if (m_lockTimer)
            killTimer(m_lockTimer);
        m_lockTimer = 0;
        HideTip();
        return;
    }
    ShowTip(tr("Please try again after %1 second.").arg(left));
}

void QClientInitCtrl::OnBtnLogin()
{
    if (m_lockTimer != 0)
        return;
    // A lock-out may also have started in the password reset.
    if (LoginLockout::SecondsLeft(LoginLockout::NowMs()) > 0) {
        m_lockTimer = startTimer(1000);
        UpdateLockTip();
        return;
    }
    const QString userName = m_leUserName->text();
    const QString password = m_leUserPwd->text();

    const bool refused = UserPwdEncFactory::CheckPassword(userName, password.toUtf8()) != 0;
    if (refused) {
        emit sgnInitStatus(0, tr("Login Fail - Invalid Password"));
        if (LoginLockout::RecordFailure(LoginLockout::NowMs()) && m_lockTimer == 0) {
            m_lockTimer = startTimer(1000);
            UpdateLockTip();
        }
    } else if (!m_component
               || m_component->Login("orvessa", 9000, userName.toUtf8().constData(), "") != 0) {
        m_btnClearName->show();
        m_btnClearPSW->show();
        ShowTip(tr("Login failed,error call Login func."));
        return;
    }

    TalClientApp().m_UserName = userName;
    WriteLoginLog(userName, refused);
    if (m_lockTimer == 0)
        HideTip();
    m_btnLogin->setEnabled(false);
}

void QClientInitCtrl::WriteLoginLog(const QString& userName, bool failed)
{
    if (!m_logComponent)
        return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    m_logComponent->SetLogKeepTime(now - qint64(QSystem::GetInstance()->m_SystemConfig.LogHoldTime) * 86400);
    Nexa::ClientLogInfo info;
    CopyUtf8(info.szUserName, userName);
    info.nTime = now;
    info.nLogClass = 1;
    CopyUtf8(info.szLogClass, tr("System Log"));
    info.nLogType = 1;
    // A refused password is recorded as what it is, not as a login.
    CopyUtf8(info.szLogType, failed ? tr("Login Failed") : tr("User Login"));
    if (failed)
        CopyUtf8(info.szDetail, tr("Login Fail - Invalid Password"));
    m_logComponent->WriteLog(&info);
}

int QClientInitCtrl::OnInitStatus(void* /*user*/, int status, const char* text)
{
    emit sgnInitStatus(status, QCoreApplication::translate("QClientInitCtrl", text ? text : ""));
    return 0;
}

void QClientInitCtrl::OnDealInitStatus(int status, QString text)
{
    if (status >= 75) {
        HideTip();
        m_loginSucceeded = true;
        if (m_context)
            m_context->OnClientInitNotify(m_context, 0);
        LoginLockout::Reset();
        SaveLoginConfig();
        return;
    }
    if (status == 0) {
        m_btnClearName->show();
        m_btnClearPSW->show();
        if (m_lockTimer == 0)
            ShowTip(text);
    } else {
        if (m_lockTimer == 0)
            HideTip();
        m_btnClearName->hide();
        m_btnClearPSW->hide();
    }
    m_loginSucceeded = false;
    if (m_context)
        m_context->OnClientInitNotify(m_context, 3);
    m_btnLogin->setEnabled(true);
}

int QClientInitCtrl::SaveLoginConfig()
{
    m_loginConfig->RememberPassword = m_cbMemorizePwd->isChecked();
    m_loginConfig->AutoLogin = m_cbAutoLogin->isChecked();
    if (m_loginSucceeded) {
        m_loginConfig->UserName = m_leUserName->text();
        m_loginConfig->Password = m_loginConfig->RememberPassword ? m_leUserPwd->text() : QString();
    } else {
        m_loginConfig->Password.clear();
        m_loginConfig->RememberPassword = false;
        m_loginConfig->AutoLogin = false;
    }
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.IsAutoLoginTal = m_loginConfig->AutoLogin;
    if (system->m_SystemIni) {
        const QString section = QStringLiteral("NormalConfig");
        system->m_SystemIni->WriteValueNoSync(section, QStringLiteral("IsAutoLoginTal"), m_loginConfig->AutoLogin ? 1 : 0);
        system->m_SystemIni->WriteValueNoSync(section, QStringLiteral("LoginFailedNum"), system->m_SystemConfig.LoginFailedNum);
        system->m_SystemIni->WriteValue(section, QStringLiteral("LoginFailedTime"),
                                        qlonglong(system->m_SystemConfig.LoginFailedTime));
    }
    m_loginConfig->Write();
    close();
    return 0;
}

bool QClientInitCtrl::IsNeedInitPassword()
{
    return m_questionsMissing && m_leUserName->text() == UserRoleVudeve::AdminUserName();
}

bool QClientInitCtrl::GetInitPasswordFlag()
{
    return m_initPasswordFlag;
}

void QClientInitCtrl::OnAutoLoginClicked(int state)
{
    if (state == Qt::Checked)
        m_cbMemorizePwd->setChecked(true);
}

void QClientInitCtrl::OnMemorizePwdClicked(int state)
{
    if (state == Qt::Unchecked)
        m_cbAutoLogin->setChecked(false);
}

void QClientInitCtrl::OnBtnClearNameClicked()
{
    m_leUserName->clear();
    m_btnClearName->hide();
}

void QClientInitCtrl::OnBtnClearpswClicked()
{
    m_leUserPwd->clear();
    m_btnClearPSW->hide();
}

void QClientInitCtrl::OnUsernameChanged(const QString& text)
{
    UpdateForgotLink(text);
}

void QClientInitCtrl::UpdateForgotLink(const QString& userName)
{
    m_labelForgotPwd->setVisible(userName == UserRoleVudeve::AdminUserName() && !m_questionsMissing);
}

void QClientInitCtrl::OnBtnQuit()
{
    close();
}

void QClientInitCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnBtnLogin();
    event->accept();
}

void QClientInitCtrl::ShowTip(const QString& text)
{
    m_lblTipsFailed->setText(text);
    m_wgtTip->show();
}

void QClientInitCtrl::HideTip()
{
    m_lblTipsFailed->clear();
    m_wgtTip->hide();
}

void QClientInitCtrl::Rename(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    style()->unpolish(label);
    style()->polish(label);
    label->update();
}

bool QClientInitCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        if (watched == m_labelRememberPwd)
            m_cbMemorizePwd->click();
        else if (watched == m_labelAutoLogin)
            m_cbAutoLogin->click();
        else if (watched == m_labelForgotPwd) {
            UserPasswordResettingDlg reset(nullptr);
            if (LXGUI::LXModalHook::ExecDialog(&reset) == QDialog::Accepted)
                m_leUserPwd->clear();
        }
    }
    const bool enter = type == QEvent::Enter || type == QEvent::FocusIn;
    const bool leave = type == QEvent::Leave || type == QEvent::FocusOut;
    if (enter || leave) {
        if (watched == m_leUserName)
            Rename(m_lblUserName, enter ? "lblUserNameHover" : "lblUserName");
        else if (watched == m_leUserPwd)
            Rename(m_labelPwd, enter ? "labelPwdHover" : "labelPwd");
    }
    return QDlgSkin::eventFilter(watched, event);
}
