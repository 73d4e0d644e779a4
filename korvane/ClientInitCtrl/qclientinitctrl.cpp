#include "ClientInitCtrl/qclientinitctrl.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/ardentclientinit.h"
#include "qtalclientapp.h"

namespace {
const char* const kBuiltInAdmin = "admin";
}

QClientInitCtrl::QClientInitCtrl(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    SetupUi();
    connect(m_login, &QPushButton::clicked, this, &QClientInitCtrl::OnBtnLogin);
    m_userName->setFocus();
}

void QClientInitCtrl::SetupUi()
{
    setObjectName(QStringLiteral("QClientInitCtrl"));
    SetTitle(tr("Login"));
    QWidget* content = new QWidget(this);
    m_userName = new QLineEdit(content);
    m_userName->setObjectName(QStringLiteral("leUserName"));
    m_password = new QLineEdit(content);
    m_password->setObjectName(QStringLiteral("leUserPwd"));
    m_password->setEchoMode(QLineEdit::Password);
    m_login = new QPushButton(tr("Login"), content);
    m_login->setObjectName(QStringLiteral("btnLogin"));
    m_login->setAutoDefault(false);

    QFormLayout* fields = new QFormLayout();
    fields->addRow(tr("User Name:"), m_userName);
    fields->addRow(tr("Password:"), m_password);
    QVBoxLayout* layout = new QVBoxLayout(content);
    layout->addLayout(fields);
    layout->addWidget(m_login);
    AddCentralWidget(content);
    resize(420, 240);
}

int QClientInitCtrl::SetClientInitComponent(Nexa::IClientInitComponent* component)
{
    if (!component)
        return -1;
    m_component = component;
    return 0;
}

int QClientInitCtrl::SetSkinPath(const char* folder)
{
    m_skinPath = QString::fromUtf8(folder ? folder : "");
    ApplySkin();
    return 0;
}

void QClientInitCtrl::ApplySkin()
{
    const QString background = m_skinPath + QStringLiteral("/bg.png");
    QPixmap pixmap;
    if (m_skinPath.isEmpty() || !pixmap.load(background))
        return;
    QPalette look = palette();
    look.setBrush(QPalette::Window, QBrush(pixmap.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    setPalette(look);
    setAutoFillBackground(true);
}

int QClientInitCtrl::ExecLogin()
{
    // Security questions count as set as soon as their file can be opened.
    QFile questions(Facetta::VudeveFun::GetHasBackupConfigFileName(GetConfigFilePath(QStringLiteral("ClientConfig.xml"))));
    m_securityQuestionsMissing = !questions.open(QIODevice::ReadOnly);
    m_loginSucceeded = false;
    exec();
    return m_loginSucceeded ? 1 : 0;
}

void QClientInitCtrl::OnBtnLogin()
{
    const QString userName = m_userName->text();
    const QByteArray password = m_password->text().toUtf8();
    const QSharedPointer<IUserPwdEncryption> scheme = UserPwdEncFactory::CreateEncryption(QString());
    if (scheme->IsAccess(userName, password) != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Login Fail - Invalid Password"),
                                             LXGUI::LXMessageBox::Ok);
        m_password->clear();
        m_password->setFocus();
        return;
    }
    // The client side of the SDK must run before the client can work for this user.
    if (!m_component || !m_component->IsInitialised()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Login failed,error call Login func."),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }
    TalClientApp().m_UserName = userName;
    m_loginSucceeded = true;
    SaveLoginConfig();
}

int QClientInitCtrl::SaveLoginConfig()
{
    // Remembered logins and the lock-out counters are kept by the login settings store; until then a
    // successful login has nothing more to store.
    if (isVisible())
        accept();
    return 0;
}

bool QClientInitCtrl::IsNeedInitPassword()
{
    return m_securityQuestionsMissing && m_userName->text() == QLatin1String(kBuiltInAdmin);
}

bool QClientInitCtrl::GetInitPasswordFlag()
{
    // The flag follows the remembered login's remember-password choice; nothing is remembered yet.
    return false;
}

void QClientInitCtrl::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the login; Return logs in.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnBtnLogin();
        return;
    }
    event->accept();
}
