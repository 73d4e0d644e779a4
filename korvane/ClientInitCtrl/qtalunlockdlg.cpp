#include "ClientInitCtrl/qtalunlockdlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimerEvent>

#include "ClientInitCtrl/loginlockout.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "lxgui/lxlineedit.h"

QTalUnlockDlg::QTalUnlockDlg(QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok, parent, LXGUI::LXDialog::NoDialogFlag)
{
    SetupUi();
    resize(300, 150);
    SetButtonText(LXGUI::LXCustomDialog::Ok, QCoreApplication::translate("QObject", "OK"));
    SetTitle(tr("Login Unlock"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    m_lblInput->setText(tr("Input Unlock Password:"));
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &QTalUnlockDlg::OnBtnClicked);
    m_lblNotify->clear();
    m_lblNotify->hide();
    m_countdown = new LockoutCountdown(
        [this](const QString& text) {
            if (!text.isEmpty()) {
                ShowNotify(text);
                return;
            }
            m_lblNotify->clear();
            m_lblNotify->hide();
        },
        this);
    m_countdown->Update();
}

void QTalUnlockDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("QTalUnlockDlg"));
    central->resize(308, 137);
    QGridLayout* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(8);
    QMargins margins = grid->contentsMargins();
    margins.setTop(32);
    grid->setContentsMargins(margins);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    m_lblInput = new QLabel(tr("Input"), central);
    m_lblInput->setObjectName(QStringLiteral("m_lblInput"));
    grid->addWidget(m_lblInput, 1, 0);
    m_txtInput = new LXGUI::LXLineEdit(central);
    m_txtInput->setObjectName(QStringLiteral("m_txtInput"));
    m_txtInput->setEchoMode(QLineEdit::Password);
    m_txtInput->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(m_txtInput, 1, 1);
    m_lblNotify = new QLabel(central);
    m_lblNotify->setObjectName(QStringLiteral("m_lblNotify"));
    m_lblNotify->setFixedHeight(20);
    m_lblNotify->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // Under both columns: the lock-out countdown is longer than the password field is wide.
    grid->addWidget(m_lblNotify, 2, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
}

void QTalUnlockDlg::OnBtnClicked()
{
    // Otherwise the lock screen would be a way around the login's lock-out.
    if (m_countdown->Update())
        return;
    // The same encoding as the login, so that a password with non-ASCII characters unlocks too.
    const QByteArray password = m_txtInput->text().toUtf8();
    const QString userName = UserRoleVudeve::GetLoginUserName();
    if (!userName.isEmpty() && UserPwdEncFactory::CheckPassword(userName, password) == 0) {
        LoginLockout::Reset();
        accept();
        return;
    }
    if (password.isEmpty())
        ShowNotify(tr("Please Input Password"));
    else if (!LoginLockout::RecordFailure(LoginLockout::NowMs()) || !m_countdown->Update())
        ShowNotify(tr("Invalid Password"));
}

void QTalUnlockDlg::ShowNotify(const QString& text)
{
    m_lblNotify->setText(text);
    m_lblNotify->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_lblNotify->show();
}

void QTalUnlockDlg::reject()
{
    // Only the right password ends the lock.
}

void QTalUnlockDlg::closeEvent(QCloseEvent* event)
{
    if (result() == QDialog::Accepted)
        LXGUI::LXCustomDialog::closeEvent(event);
    else
        event->ignore();
}

void QTalUnlockDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnBtnClicked();
    event->accept();
}
