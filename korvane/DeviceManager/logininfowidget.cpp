#include "DeviceManager/logininfowidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "lxgui/lxlineedit.h"

namespace {
const char kTipStyle[] = "Color:rgb(235, 35, 35)";
} // namespace

LoginInfoWidget::LoginInfoWidget(QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, parent)
{
    m_confirmed = false;
    SetupUi(GetCentralWidget());
    SetTitle(tr("Login Info"));
    setFixedSize(360, 220);
    m_lblUserTipName->hide();
    m_lblUserTipPass->hide();
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &LoginInfoWidget::OnOKClicked);
    connect(m_editUser, &QLineEdit::returnPressed, this, &LoginInfoWidget::OnOKClicked);
    connect(m_editPwd, &QLineEdit::returnPressed, this, &LoginInfoWidget::OnOKClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &LoginInfoWidget::OnCloseClicked);
    m_editUser->setFocus();
}

LoginInfoWidget::~LoginInfoWidget() = default;

void LoginInfoWidget::SetupUi(QWidget* central)
{
    central->setObjectName(QStringLiteral("LoginInfoWidget"));
    central->setMinimumSize(360, 190);
    central->setMaximumSize(360, 220);
    auto* outer = new QGridLayout(central);
    outer->setSpacing(0);
    outer->setContentsMargins(18, 0, 18, 18);
    outer->addItem(new QSpacerItem(20, 36, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    auto* fields = new QGridLayout;
    fields->setSpacing(10);
    outer->addLayout(fields, 1, 0);
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);

    auto makeLabel = [central](const char* name, const QString& text) {
        auto* label = new QLabel(text, central);
        label->setObjectName(QLatin1String(name));
        label->setFixedSize(80, 24);
        return label;
    };
    auto makeTip = [central](const char* name, const QString& text) {
        auto* tip = new QLabel(text, central);
        tip->setObjectName(QLatin1String(name));
        tip->setStyleSheet(QLatin1String(kTipStyle));
        return tip;
    };

    auto* userLabels = new QVBoxLayout;
    userLabels->setSpacing(0);
    userLabels->addWidget(makeLabel("lblUser", tr("User Name:")));
    auto* adjust = new QLabel(central);
    adjust->setObjectName(QStringLiteral("lblUserAdjust"));
    userLabels->addWidget(adjust);
    fields->addLayout(userLabels, 0, 0);

    auto* userColumn = new QVBoxLayout;
    userColumn->setSpacing(0);
    m_editUser = new LXGUI::LXLineEdit(central);
    m_editUser->setObjectName(QStringLiteral("editUser"));
    m_editUser->setFixedSize(220, 24);
    m_lblUserTipName = makeTip("lblUserTipName", tr("User name can not be empty!"));
    userColumn->addWidget(m_editUser);
    userColumn->addWidget(m_lblUserTipName);
    fields->addLayout(userColumn, 0, 1);

    fields->addWidget(makeLabel("lblPwd", tr("Password:")), 1, 0, Qt::AlignTop);

    auto* passwordColumn = new QVBoxLayout;
    passwordColumn->setSpacing(0);
    m_editPwd = new LXGUI::LXLineEdit(central);
    m_editPwd->setObjectName(QStringLiteral("editPwd"));
    m_editPwd->setFixedSize(220, 24);
    m_editPwd->setEchoMode(QLineEdit::Password);
    m_editPwd->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                                   Qt::ImhNoPredictiveText);
    m_lblUserTipPass = makeTip("lblUserTipPass", tr("Password can not be empty!"));
    passwordColumn->addWidget(m_editPwd);
    passwordColumn->addWidget(m_lblUserTipPass);
    fields->addLayout(passwordColumn, 1, 1);
}

void LoginInfoWidget::OnOKClicked()
{
    if (m_editUser->text().isEmpty()) {
        m_lblUserTipName->show();
        return;
    }
    if (m_editPwd->text().isEmpty()) {
        m_lblUserTipPass->show();
        return;
    }
    m_confirmed = true;
    m_userName = m_editUser->text();
    m_password = m_editPwd->text();
    close();
}

void LoginInfoWidget::OnCloseClicked()
{
    close();
}
