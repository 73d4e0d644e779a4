#include "ClientInitCtrl/userpasswordresettingdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "ClientInitCtrl/loginlockout.h"
#include "ClientInitCtrl/passwordentry.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "ClientInitCtrl/userpasswordsettingwidget.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

UserPasswordResettingDlg::UserPasswordResettingDlg(QWidget* parent)
    : LXGUI::LXDialog(parent, 1)
{
    SetupUi();
    SetTitle(tr("Password Reset"));
    setFixedSize(560, 380);
    LoadQuestions();
    m_countdown = new LockoutCountdown(
        [this](const QString& text) {
            if (text.isEmpty())
                m_labelTip->hide();
            else
                ShowTip(text);
        },
        this);
    m_countdown->Update();
}

void UserPasswordResettingDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    QVBoxLayout* pages = new QVBoxLayout(central);
    pages->setObjectName(QStringLiteral("verticalLayout"));
    pages->setSpacing(0);
    pages->setContentsMargins(0, 0, 0, 0);

    m_wgtAnswerCheck = new QWidget(central);
    m_wgtAnswerCheck->setObjectName(QStringLiteral("wgtAnswerCheck"));
    QGridLayout* grid = new QGridLayout(m_wgtAnswerCheck);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(18, 18, 18, 18);

    QWidget* tip = PasswordEntry::CreateTipRow(m_wgtAnswerCheck, tr("Please Answer these security questions!"), false);
    grid->addWidget(tip, 0, 0, 1, 2);

    auto label = [&](const QString& text, const char* name, int minW, int maxW) {
        QLabel* l = new QLabel(text, m_wgtAnswerCheck);
        l->setObjectName(QLatin1String(name));
        l->setMinimumSize(minW, 20);
        l->setMaximumSize(maxW, 20);
        return l;
    };
    const char* questionNames[3] = {"label_2", "label_7", "label_4"};
    const char* textNames[3] = {"labelQuestionOne", "labelQuestionTwo", "labelQuestionThree"};
    const char* answerNames[3] = {"label_3", "label_5", "label_6"};
    const char* editNames[3] = {"edtAnswerOne", "edtAnswerTwo", "edtAnswerThree"};
    for (int i = 0; i < 3; ++i) {
        const int row = 1 + i * 2;
        grid->addWidget(label(tr("Question %1").arg(i + 1), questionNames[i], 80, 120), row, 0);
        QLabel* question = label(QString(), textNames[i], 300, 360);
        if (i == 2)
            question->setMaximumHeight(QWIDGETSIZE_MAX);
        question->setWordWrap(i == 2);
        m_questionLabels.append(question);
        grid->addWidget(question, row, 1);
        grid->addWidget(label(tr("Answer"), answerNames[i], 80, 120), row + 1, 0);
        m_answers[i] = new LXGUI::LXLineEdit(m_wgtAnswerCheck);
        m_answers[i]->setObjectName(QLatin1String(editNames[i]));
        m_answers[i]->setMinimumSize(300, 24);
        m_answers[i]->setMaximumSize(360, 24);
        grid->addWidget(m_answers[i], row + 1, 1);
    }
    m_labelTip = label(QString(), "labelTip", 390, 500);
    grid->addWidget(m_labelTip, 7, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnFinish = new LXGUI::LXPushButton(tr("NextStep"), m_wgtAnswerCheck);
    m_btnFinish->setObjectName(QStringLiteral("btnFinish"));
    m_btnCancel = new LXGUI::LXPushButton(tr("Cancel"), m_wgtAnswerCheck);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {m_btnFinish, m_btnCancel}) {
        button->setMinimumSize(75, 24);
        button->setMaximumSize(120, 24);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 9, 0, 1, 2);
    pages->addWidget(m_wgtAnswerCheck);

    m_wgtPwdReset = new UserPasswordSettingWidget(central);
    m_wgtPwdReset->setObjectName(QStringLiteral("wgtPwdReset"));
    pages->addWidget(m_wgtPwdReset);
}

QString UserPasswordResettingDlg::GetQuestionText(int id)
{
    return SecurityQuestionsManager::QuestionText(id);
}

void UserPasswordResettingDlg::LoadQuestions()
{
    m_wgtPwdReset->hide();
    m_labelTip->hide();
    SecurityQuestionsManager* manager = new SecurityQuestionsManager(this);
    QMap<int, QString> stored;
    if (manager->LoadFromFile())
        manager->GetStoredAnswers(stored);
    int i = 0;
    for (auto it = stored.cbegin(); it != stored.cend() && i < m_questionLabels.size(); ++it, ++i) {
        m_questionLabels.at(i)->setText(GetQuestionText(it.key()));
        m_expectedChecks.append(it.value());
    }
    connect(m_btnFinish, &QPushButton::clicked, this, &UserPasswordResettingDlg::OnBtnOKClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_wgtPwdReset, &UserPasswordSettingWidget::SignalNextStep, this, &UserPasswordResettingDlg::OnResetPassword);
}

void UserPasswordResettingDlg::ShowTip(const QString& text)
{
    m_labelTip->setText(text);
    m_labelTip->show();
}

bool UserPasswordResettingDlg::CheckAnswers()
{
    // The answers are a way around the password: they obey the login's lock-out.
    if (m_countdown->Update())
        return false;
    for (QLineEdit* answer : m_answers) {
        if (answer->text().isEmpty()) {
            ShowTip(tr("Please fill in the answer!"));
            return false;
        }
    }
    if (m_expectedChecks.size() != 3)
        return false;
    bool right = true;
    for (int i = 0; i < 3; ++i)
        right = SecurityQuestionsManager::IsAnswerRight(m_expectedChecks.at(i), m_answers[i]->text()) && right;
    if (!right) {
        if (!LoginLockout::RecordFailure(LoginLockout::NowMs()) || !m_countdown->Update())
            ShowTip(tr("The answer you entered is incorrect, please re-enter the answer!"));
        for (QLineEdit* answer : m_answers)
            answer->clear();
        return false;
    }
    LoginLockout::Reset();
    m_labelTip->hide();
    return true;
}

void UserPasswordResettingDlg::OnBtnOKClicked()
{
    if (!CheckAnswers())
        return;
    m_wgtAnswerCheck->hide();
    m_wgtPwdReset->SetResetMode();
    m_wgtPwdReset->show();
}

void UserPasswordResettingDlg::OnResetPassword()
{
    if (m_wgtPwdReset->SaveAdminPassword())
        accept();
    else
        reject();
}
