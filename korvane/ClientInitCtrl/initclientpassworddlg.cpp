#include "ClientInitCtrl/initclientpassworddlg.h"

#include <cstring>

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "lxgui/lxmessagebox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

InitClientPasswordDlg::InitClientPasswordDlg(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    SetupUi();
    connect(m_next, &QPushButton::clicked, this, &InitClientPasswordDlg::OnBtnNext);
    connect(m_finish, &QPushButton::clicked, this, &InitClientPasswordDlg::OnBtnFinish);
}

void InitClientPasswordDlg::SetupUi()
{
    SetTitle(tr("Initialize Password"));
    m_pages = new QStackedWidget(this);

    QWidget* passwordPage = new QWidget(m_pages);
    m_password = new QLineEdit(passwordPage);
    m_password->setObjectName(QStringLiteral("lePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm = new QLineEdit(passwordPage);
    m_confirm->setObjectName(QStringLiteral("leConfirm"));
    m_confirm->setEchoMode(QLineEdit::Password);
    m_next = new QPushButton(tr("Next"), passwordPage);
    m_next->setObjectName(QStringLiteral("btnNext"));
    QFormLayout* passwordForm = new QFormLayout(passwordPage);
    passwordForm->addRow(tr("Password:"), m_password);
    passwordForm->addRow(tr("Confirm Password:"), m_confirm);
    passwordForm->addRow(m_next);

    QWidget* questionsPage = new QWidget(m_pages);
    QVBoxLayout* questionsLayout = new QVBoxLayout(questionsPage);
    m_extraSection = new QWidget(questionsPage);
    m_currentPassword = new QLineEdit(m_extraSection);
    m_currentPassword->setObjectName(QStringLiteral("leCurrentPassword"));
    m_currentPassword->setEchoMode(QLineEdit::Password);
    QFormLayout* extraForm = new QFormLayout(m_extraSection);
    extraForm->setContentsMargins(0, 0, 0, 0);
    extraForm->addRow(tr("Admin Password:"), m_currentPassword);
    m_extraSection->hide();
    questionsLayout->addWidget(m_extraSection);
    QFormLayout* questionsForm = new QFormLayout();
    for (int i = 0; i < 3; ++i) {
        m_questions[i] = new QComboBox(questionsPage);
        m_questions[i]->setObjectName(QStringLiteral("cbQuestion%1").arg(i + 1));
        for (int id : SecurityQuestionsManager::QuestionIds(i + 1))
            m_questions[i]->addItem(SecurityQuestionsManager::QuestionText(id), id);
        m_answers[i] = new QLineEdit(questionsPage);
        m_answers[i]->setObjectName(QStringLiteral("leAnswer%1").arg(i + 1));
        questionsForm->addRow(tr("Question %1:").arg(i + 1), m_questions[i]);
        questionsForm->addRow(tr("Answer:"), m_answers[i]);
    }
    questionsLayout->addLayout(questionsForm);
    m_finish = new QPushButton(tr("Finish"), questionsPage);
    m_finish->setObjectName(QStringLiteral("btnFinish"));
    questionsLayout->addWidget(m_finish);

    m_pages->addWidget(passwordPage);
    m_pages->addWidget(questionsPage);
    AddCentralWidget(m_pages);
    resize(520, 360);
}

int InitClientPasswordDlg::CurrentPage() const
{
    return m_pages->currentIndex();
}

void InitClientPasswordDlg::ShowTip(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Ok);
}

void InitClientPasswordDlg::OnBtnNext()
{
    if (m_password->text().isEmpty()) {
        ShowTip(tr("Password cannot be empty!"));
        return;
    }
    if (m_password->text() != m_confirm->text()) {
        ShowTip(tr("The two passwords do not match!"));
        return;
    }
    m_pages->setCurrentIndex(1);
}

void InitClientPasswordDlg::OnBtnFinish()
{
    for (QLineEdit* answer : m_answers) {
        if (answer->text().isEmpty()) {
            ShowTip(tr("The answer cannot be empty!"));
            return;
        }
    }
    if (m_questionsOnly && m_extraSection->isVisibleTo(this)) {
        const QSharedPointer<IUserPwdEncryption> scheme = UserPwdEncFactory::CreateEncryption(QString());
        if (scheme->IsAccess(QStringLiteral("admin"), m_currentPassword->text().toUtf8()) != 0) {
            ShowTip(tr("Password error!"));
            return;
        }
    }
    accept();
}

void InitClientPasswordDlg::ShowQuestionsOnly(bool extra)
{
    m_questionsOnly = true;
    m_pages->widget(0)->hide();
    m_pages->setCurrentIndex(1);
    m_extraSection->setVisible(extra);
}

bool InitClientPasswordDlg::SaveAdminPassword()
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (!users)
        return false;
    const int id = users->GetUserIdByName("admin");
    OrbSdk::UserInfo info;
    if (users->GetUserInfo(id, &info) != 0)
        return false;
    QByteArray stored;
    const QSharedPointer<IUserPwdEncryption> scheme = UserPwdEncFactory::CreateEncryption(QString());
    if (scheme->Encrypt(m_password->text().toUtf8(), stored) != 0 || stored.size() >= int(sizeof(info.pwd)))
        return false;
    std::memset(info.pwd, 0, sizeof(info.pwd));
    std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
    if (users->ModifyUser(id, &info) != 0)
        return false;
    UpdateUserCheckSum(id);
    return true;
}

bool InitClientPasswordDlg::SaveSecurityQuestions()
{
    QMap<int, QString> answers;
    for (int i = 0; i < 3; ++i)
        answers.insert(m_questions[i]->currentData().toInt(), m_answers[i]->text());
    SecurityQuestionsManager manager(this);
    manager.SetAnswers(answers);
    return manager.SaveToFile();
}
