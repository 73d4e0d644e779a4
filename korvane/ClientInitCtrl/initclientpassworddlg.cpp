#include "ClientInitCtrl/initclientpassworddlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "ClientInitCtrl/userpasswordprotectionwidget.h"
#include "ClientInitCtrl/userpasswordsettingwidget.h"

InitClientPasswordDlg::InitClientPasswordDlg(QWidget* parent)
    : LXGUI::LXDialog(parent, 1)
{
    SetupUi();
    SetTitle(tr("Initialization"));
    setFixedSize(650, 380);
    connect(m_wgtUserPwd, &UserPasswordSettingWidget::SignalNextStep, this, &InitClientPasswordDlg::OnNextStep);
    connect(m_wgtUserPwd, &UserPasswordSettingWidget::SignalCancel, this, &QWidget::close);
    connect(m_wgtPwdProtection, &UserPasswordProtectionWidget::SignalFinishStep, this, &InitClientPasswordDlg::OnFinish);
}

void InitClientPasswordDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    QGridLayout* grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);

    m_wgtTitle = new QWidget(central);
    m_wgtTitle->setObjectName(QStringLiteral("wgtTitle"));
    m_wgtTitle->setFixedHeight(40);
    QHBoxLayout* steps = new QHBoxLayout(m_wgtTitle);
    steps->setObjectName(QStringLiteral("horizontalLayout_2"));
    steps->setSpacing(0);
    steps->setContentsMargins(0, 0, 0, 0);
    auto stepButton = [&](const QString& text, const char* name, bool checked) {
        QPushButton* button = new QPushButton(text, m_wgtTitle);
        button->setObjectName(QLatin1String(name));
        button->setFixedHeight(40);
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(true);
        button->setChecked(checked);
        steps->addWidget(button);
        return button;
    };
    m_btnPwdSetting = stepButton(tr("1.Password Setting"), "btnPwdSetting", true);
    m_btnPwdProtection = stepButton(tr("2.Password Protection"), "btnPwdProtection", false);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(m_btnPwdSetting);
    m_buttonGroup->addButton(m_btnPwdProtection);
    grid->addWidget(m_wgtTitle, 1, 0, 1, 2);

    m_stackedWidget = new QStackedWidget(central);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_pagePwdSetting = new QWidget(m_stackedWidget);
    m_pagePwdSetting->setObjectName(QStringLiteral("pagePwdSetting"));
    QVBoxLayout* first = new QVBoxLayout(m_pagePwdSetting);
    first->setObjectName(QStringLiteral("verticalLayout"));
    first->setSpacing(0);
    first->setContentsMargins(0, 0, 0, 0);
    m_wgtUserPwd = new UserPasswordSettingWidget(m_pagePwdSetting);
    m_wgtUserPwd->setObjectName(QStringLiteral("wgtUserPwd"));
    m_wgtUserPwd->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    first->addWidget(m_wgtUserPwd);
    QWidget* second = new QWidget(m_stackedWidget);
    second->setObjectName(QStringLiteral("pagePwdProtection"));
    QVBoxLayout* secondLayout = new QVBoxLayout(second);
    secondLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    secondLayout->setSpacing(0);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    m_wgtPwdProtection = new UserPasswordProtectionWidget(second);
    m_wgtPwdProtection->setObjectName(QStringLiteral("wgtPwdProtection"));
    m_wgtPwdProtection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    secondLayout->addWidget(m_wgtPwdProtection);
    m_stackedWidget->addWidget(m_pagePwdSetting);
    m_stackedWidget->addWidget(second);
    m_stackedWidget->setCurrentIndex(0);
    grid->addWidget(m_stackedWidget, 2, 0, 1, 2);
}

int InitClientPasswordDlg::CurrentStep() const
{
    return m_stackedWidget->currentIndex();
}

void InitClientPasswordDlg::OnNextStep()
{
    m_stackedWidget->setCurrentIndex(1);
    m_btnPwdProtection->setChecked(true);
    style()->unpolish(m_btnPwdProtection);
    style()->polish(m_btnPwdProtection);
    m_btnPwdProtection->update();
}

void InitClientPasswordDlg::OnFinish()
{
    accept();
}

void InitClientPasswordDlg::ShowProtectionOnly(bool showAdminPassword)
{
    m_pagePwdSetting->hide();
    m_wgtTitle->hide();
    m_stackedWidget->setCurrentIndex(1);
    if (showAdminPassword)
        m_wgtPwdProtection->ShowAdminPassword();
}

bool InitClientPasswordDlg::SavePassword()
{
    return m_wgtUserPwd->SaveAdminPassword();
}

bool InitClientPasswordDlg::SaveSecurityQuestions()
{
    SecurityQuestionsManager* manager = new SecurityQuestionsManager(this);
    QMap<int, QString> answers;
    m_wgtPwdProtection->GetAnswers(answers);
    manager->SetAnswers(answers);
    return manager->SaveToFile();
}

void InitClientPasswordDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    const int half = width() / 2 + 10;
    m_btnPwdSetting->setFixedWidth(half);
    m_btnPwdProtection->setFixedWidth(half);
}
