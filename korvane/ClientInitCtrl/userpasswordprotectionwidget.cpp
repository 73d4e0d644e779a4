#include "ClientInitCtrl/userpasswordprotectionwidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "ClientInitCtrl/passwordentry.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

UserPasswordProtectionWidget::UserPasswordProtectionWidget(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    m_labelPwd->setText(UserRoleVudeve::AdminUserName() + QLatin1Char(' ') + tr("Password"));
    InitQuestions();
    m_labelTip->hide();
    for (QLabel* tip : m_answerTips)
        tip->hide();
    m_labelPwd->hide();
    m_edtAdminPwd->hide();
    m_edtAdminPwd->setMaxLength(32);
    connect(m_edtAdminPwd, &QLineEdit::textChanged, this, &UserPasswordProtectionWidget::OnPasswordChanged);
    connect(m_btnFinish, &QPushButton::clicked, this, &UserPasswordProtectionWidget::OnBtnFinishClicked);
}

void UserPasswordProtectionWidget::SetupUi()
{
    setObjectName(QStringLiteral("UserPasswordProtectionWidget"));
    QGridLayout* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(18, 18, 18, 18);

    QWidget* tip = PasswordEntry::CreateTipRow(this, tr("Please config security questions!"), false);
    grid->addWidget(tip, 0, 1, 1, 2);

    auto label = [&](const QString& text, const char* name) {
        QLabel* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumSize(80, 20);
        l->setMaximumSize(120, 20);
        return l;
    };
    auto sized = [](QWidget* w) {
        w->setMinimumSize(300, 24);
        w->setMaximumSize(360, 24);
    };
    auto tipLabel = [&](const char* name) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumSize(390, 20);
        l->setMaximumSize(500, 20);
        return l;
    };

    m_labelPwd = label(QString(), "labelPwd");
    grid->addWidget(m_labelPwd, 1, 1);
    m_edtAdminPwd = new LXGUI::LXLineEdit(this);
    m_edtAdminPwd->setObjectName(QStringLiteral("edtAdminPwd"));
    m_edtAdminPwd->setEchoMode(QLineEdit::Password);
    sized(m_edtAdminPwd);
    grid->addWidget(m_edtAdminPwd, 1, 2);
    m_labelTip = tipLabel("labelTip");
    grid->addWidget(m_labelTip, 2, 1, 1, 2);

    const char* questionLabels[3] = {"label_2", "label_7", "label_4"};
    const char* answerLabels[3] = {"label_3", "label_5", "label_6"};
    const char* boxes[3] = {"cmbQuestionOne", "cmbQuestionTwo", "cmbQuestionThree"};
    const char* edits[3] = {"edtAnswerOne", "edtAnswerTwo", "edtAnswerThree"};
    const char* tips[3] = {"labelTipOne", "labelTipTwo", "labelTipThree"};
    for (int i = 0; i < 3; ++i) {
        const int row = 3 + i * 3;
        grid->addWidget(label(tr("Question %1").arg(i + 1), questionLabels[i]), row, 1);
        m_questions[i] = new LXGUI::LXComboBox(this);
        m_questions[i]->setObjectName(QLatin1String(boxes[i]));
        sized(m_questions[i]);
        grid->addWidget(m_questions[i], row, 2);
        grid->addWidget(label(tr("Answer"), answerLabels[i]), row + 1, 1);
        m_answers[i] = new LXGUI::LXLineEdit(this);
        m_answers[i]->setObjectName(QLatin1String(edits[i]));
        sized(m_answers[i]);
        grid->addWidget(m_answers[i], row + 1, 2);
        m_answerTips[i] = tipLabel(tips[i]);
        grid->addWidget(m_answerTips[i], row + 2, 1, 1, 2);
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 6, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 6, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 1);
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnFinish = new LXGUI::LXPushButton(tr("Finish"), this);
    m_btnFinish->setObjectName(QStringLiteral("btnFinish"));
    m_btnFinish->setMinimumSize(75, 24);
    m_btnFinish->setMaximumSize(120, 24);
    m_btnFinish->setAutoDefault(false);
    buttons->addWidget(m_btnFinish);
    grid->addLayout(buttons, 13, 1, 1, 3);
}

void UserPasswordProtectionWidget::InitQuestions()
{
    for (int i = 0; i < 3; ++i) {
        for (int id : SecurityQuestionsManager::QuestionIds(i + 1))
            m_questions[i]->addItem(SecurityQuestionsManager::QuestionText(id), id);
        m_questions[i]->setCurrentIndex(0);
    }
}

void UserPasswordProtectionWidget::ShowAdminPassword()
{
    m_labelPwd->show();
    m_edtAdminPwd->show();
}

void UserPasswordProtectionWidget::GetAnswers(QMap<int, QString>& answers) const
{
    for (int i = 0; i < 3; ++i)
        answers.insert(m_questions[i]->currentData().toInt(), m_answers[i]->text());
}

void UserPasswordProtectionWidget::OnBtnFinishClicked()
{
    if (CheckInput())
        emit SignalFinishStep();
}

void UserPasswordProtectionWidget::OnPasswordChanged(const QString& text)
{
    PasswordEntry::DropFilteredLastChar(m_edtAdminPwd, text);
}

bool UserPasswordProtectionWidget::CheckInput()
{
    if (!m_edtAdminPwd->isHidden()) {
        if (UserPwdEncFactory::CheckPassword(UserRoleVudeve::AdminUserName(), m_edtAdminPwd->text().toUtf8()) != 0) {
            m_labelTip->setText(tr("Please check password!"));
            m_labelTip->show();
            return false;
        }
    }
    m_labelTip->hide();
    QString answers[3];
    for (int i = 0; i < 3; ++i) {
        answers[i] = m_answers[i]->text();
        m_answerTips[i]->hide();
    }
    for (int i = 0; i < 3; ++i) {
        // Blanks alone are no answer anyone could be asked to repeat.
        if (answers[i].trimmed().isEmpty()) {
            m_answerTips[i]->setText(tr("Please fill in the answer!"));
            m_answerTips[i]->show();
            return false;
        }
        if (answers[i].toUtf8().size() > 63) {
            m_answerTips[i]->setText(tr("The length of security question answer is more than 63!"));
            m_answerTips[i]->show();
            return false;
        }
    }
    return true;
}
