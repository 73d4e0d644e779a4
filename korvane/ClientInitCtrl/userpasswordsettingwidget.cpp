#include "ClientInitCtrl/userpasswordsettingwidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegExp>

#include "ClientInitCtrl/passwordentry.h"
#include "ClientInitCtrl/qloginconfig.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "facetta/cinifile.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
const QString kGrey = QStringLiteral("background: rgb(34,36,41)");
const QString kWeak = QStringLiteral("background: rgb(237,70,2)");
const QString kMedium = QStringLiteral("background: rgb(244,144,24)");
const QString kStrong = QStringLiteral("background: rgb(96,160,3)");

int CountOf(const QString& text, const QString& pattern)
{
    const QRegExp expression(pattern, Qt::CaseSensitive);
    int count = 0;
    int pos = 0;
    while ((pos = expression.indexIn(text, pos)) != -1) {
        ++count;
        pos += qMax(1, expression.matchedLength());
    }
    return count;
}

const QString kLower = QStringLiteral("[a-z]");
const QString kUpper = QStringLiteral("[A-Z]");
const QString kDigit = QStringLiteral("[0-9]");
const QString kSymbol = QStringLiteral("((?=[\\x20-\\x7e])[^0-9a-zA-Z])");
} // namespace

UserPasswordSettingWidget::UserPasswordSettingWidget(QWidget* parent)
    : QWidget(parent), m_loginConfig(new QLoginConfig(nullptr))
{
    SetupUi();
    m_tip1->hide();
    m_tip2->hide();
    m_edtPassword->setMaxLength(32);
    m_edtConfirm->setMaxLength(32);
    connect(m_edtPassword, &QLineEdit::textChanged, this, &UserPasswordSettingWidget::OnPSWChanged);
    connect(m_edtConfirm, &QLineEdit::textChanged, this, &UserPasswordSettingWidget::OnConfirPSWChanged);
    connect(m_btnNext, &QPushButton::clicked, this, &UserPasswordSettingWidget::OnBtnNextClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &UserPasswordSettingWidget::SignalCancel);
    SetStrengthLevel(0);
}

UserPasswordSettingWidget::~UserPasswordSettingWidget()
{
    delete m_loginConfig;
}

void UserPasswordSettingWidget::SetupUi()
{
    setObjectName(QStringLiteral("UserPasswordSettingWidget"));
    resize(550, 331);
    QGridLayout* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(18, 18, 18, 18);
    int row = 0;
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);

    QWidget* tip = PasswordEntry::CreateTipRow(
        this, tr("Please set an 8+ character password with a combination of letters (abc\u2026) and numbers (123\u2026)"),
        true, &m_labelTitle);
    grid->addWidget(tip, row++, 0, 1, 2);

    auto label = [&](const QString& text, const char* name) {
        QLabel* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setFixedSize(120, 20);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    auto edit = [&](const char* name) {
        QLineEdit* e = new LXGUI::LXLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumSize(300, 24);
        e->setMaximumWidth(360);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    auto tipLabel = [&](const char* name) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setStyleSheet(QString());
        return l;
    };

    grid->addWidget(label(tr("Password"), "label_3"), row, 0);
    m_edtPassword = edit("edtPassword");
    grid->addWidget(m_edtPassword, row++, 1);
    m_tip1 = tipLabel("tip1");
    grid->addWidget(m_tip1, row++, 0, 1, 2);

    QLabel* strength = label(tr("Password-Strength"), "label_5");
    strength->setWordWrap(false);
    grid->addWidget(strength, row, 0);
    QHBoxLayout* bars = new QHBoxLayout();
    bars->setObjectName(QStringLiteral("horizontalLayout_3"));
    bars->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        m_bars[i] = new QLabel(this);
        m_bars[i]->setObjectName(QStringLiteral("label%1").arg(i));
        m_bars[i]->setFixedHeight(10);
        bars->addWidget(m_bars[i], 1);
    }
    QWidget* barHolder = new QWidget(this);
    barHolder->setMaximumWidth(360);
    barHolder->setLayout(bars);
    bars->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(barHolder, row++, 1);

    grid->addWidget(label(tr("Confirm Password"), "label_4"), row, 0);
    m_edtConfirm = edit("edtConfirm");
    m_edtConfirm->setMaximumHeight(200);
    grid->addWidget(m_edtConfirm, row++, 1);
    m_tip2 = tipLabel("tip2");
    grid->addWidget(m_tip2, row++, 0, 1, 2);

    m_cbAutoLogin = new LXGUI::LXCheckBox(tr("Auto Login after Registration"), this);
    m_cbAutoLogin->setObjectName(QStringLiteral("cbAutoLogin"));
    m_cbAutoLogin->setChecked(false);
    m_cbAutoLogin->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_cbAutoLogin, row++, 1);

    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(138, 21, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnNext = new Facetta::LXImpPushButton(tr("NextStep"), this);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    m_btnNext->setMinimumSize(75, 24);
    m_btnNext->setMaximumSize(120, 24);
    m_btnNext->setAutoDefault(false);
    buttons->addWidget(m_btnNext);
    m_btnCancel = new LXGUI::LXPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setMinimumSize(75, 24);
    m_btnCancel->setMaximumSize(120, 24);
    m_btnCancel->setAutoDefault(false);
    buttons->addWidget(m_btnCancel);
    grid->addLayout(buttons, row++, 0, 1, 2);
}

void UserPasswordSettingWidget::SetResetMode()
{
    m_btnNext->setText(tr("OK"));
    m_cbAutoLogin->hide();
    m_btnCancel->hide();
    m_labelTitle->setText(tr("Please reset the password of the account %1.").arg(UserRoleVudeve::AdminUserName()));
}

int UserPasswordSettingWidget::CalcPasswordScore(const QString& password)
{
    if (password.isEmpty())
        return 0;
    const int lower = CountOf(password, kLower);
    const int upper = CountOf(password, kUpper);
    const int digits = CountOf(password, kDigit);
    const int symbols = CountOf(password, kSymbol);
    const int n = password.size();
    int score = 0;
    score += n >= 8 ? 25 : (n >= 5 ? 10 : 5);
    if (lower && upper)
        score += 20;
    else if (lower || upper)
        score += 10;
    score += digits >= 2 ? 20 : (digits == 1 ? 10 : 0);
    score += symbols >= 2 ? 25 : (symbols == 1 ? 10 : 0);
    const bool letters = lower || upper;
    if (lower && upper && digits && symbols)
        score += 5;
    else if (letters && digits && symbols)
        score += 3;
    else if (letters && digits)
        score += 2;
    return score;
}

bool UserPasswordSettingWidget::HasTwoCharTypes(const QString& password)
{
    if (password.isEmpty())
        return false;
    const int kinds = ((CountOf(password, kLower) + CountOf(password, kUpper)) > 0 ? 1 : 0)
        + (CountOf(password, kDigit) > 0 ? 1 : 0) + (CountOf(password, kSymbol) > 0 ? 1 : 0);
    return kinds >= 2;
}

void UserPasswordSettingWidget::SetStrengthLevel(int level)
{
    if (level < 0 || level > 3)
        return;
    const QString colour = level == 1 ? kWeak : (level == 2 ? kMedium : kStrong);
    for (int i = 0; i < 3; ++i)
        m_bars[i]->setStyleSheet(i < level ? colour : kGrey);
}

void UserPasswordSettingWidget::OnPSWChanged(const QString& text)
{
    if (text.isEmpty()) {
        SetStrengthLevel(0);
        return;
    }
    if (PasswordEntry::DropFilteredLastChar(m_edtPassword, text))
        return;
    const int score = CalcPasswordScore(text);
    SetStrengthLevel(score == 0 ? 0 : (score < 50 ? 1 : (score < 70 ? 2 : 3)));
}

void UserPasswordSettingWidget::OnConfirPSWChanged(const QString& text)
{
    PasswordEntry::DropFilteredLastChar(m_edtConfirm, text);
}

void UserPasswordSettingWidget::ShowTip(QLabel* tip, const QString& text)
{
    tip->setText(text);
    tip->show();
}

void UserPasswordSettingWidget::OnBtnNextClicked()
{
    m_tip1->hide();
    m_tip2->hide();
    const QString password = m_edtPassword->text();
    const QString confirm = m_edtConfirm->text();
    if (password.isEmpty())
        return ShowTip(m_tip1, tr("Password should not be empty!"));
    if (password.size() < 8)
        return ShowTip(m_tip1, tr("Password should not be less than 8 letters!"));
    if (confirm.isEmpty())
        return ShowTip(m_tip2, tr("Confirm password should not be empty!"));
    if (confirm != password)
        return ShowTip(m_tip2, tr("Passwords do not match!"));
    if (!HasTwoCharTypes(password))
        return ShowTip(m_tip2, tr("Please enter 2 different types of character/number or symbol!"));
    emit SignalNextStep();
}

void UserPasswordSettingWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnBtnNextClicked();
    event->accept();
}

bool UserPasswordSettingWidget::SaveAdminPassword()
{
    const QString admin = UserRoleVudeve::AdminUserName();
    const QString password = m_edtPassword->text();

    // The remembered login keeps the operator's own choice: the new password is remembered only when it
    // was remembered before, or when the operator chose automatic login (which needs it).
    if (!m_loginConfig->Read())
        m_loginConfig->UserName = admin;
    const bool autoLogin = m_cbAutoLogin->isChecked();
    m_loginConfig->RememberPassword = m_loginConfig->RememberPassword || autoLogin;
    m_loginConfig->Password = m_loginConfig->RememberPassword ? password : QString();
    m_loginConfig->AutoLogin = autoLogin;
    m_loginConfig->Write();

    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.IsAutoLoginTal = autoLogin;
    if (system->m_SystemIni)
        system->m_SystemIni->WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("IsAutoLoginTal"), autoLogin ? 1 : 0);

    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (!users)
        return false;
    const int id = users->GetUserIdByName(admin.toUtf8().constData());
    OrbSdk::UserInfo info;
    if (users->GetUserInfo(id, &info) != 0)
        return false;
    const QString version = QString::fromStdString(users->GetPasswordVersion());
    if (UserRoleVudeve::IsFactoryDefaultPassword(version, IUserPwdEncryption::StoredPassword(info)))
        return false;

    QByteArray renewed;
    if (UserPwdEncFactory::CreateEncryption(version)->Encrypt(password.toUtf8(), renewed) != 0
        || !IUserPwdEncryption::SetStoredPassword(info, renewed))
        return false;
    if (users->ModifyUser(id, &info) != 0)
        return false;
    UpdateUserCheckSum(id);
    // The store keeps the new password in memory until it is saved; a password that never reached the file
    // would be asked for again at the next start.
    if (users->SaveUsers(0) != 0)
        return false;
    UserPwdEncFactory::FixPwd();
    return true;
}
