#include "View/SystemConfig/CompUI/qsystemdevicecfg.h"

#include <QGridLayout>
#include <QLabel>

#include "System/qsystem.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {
const int kNoticeButton = 0x4000;

QSpacerItem* Spacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

QSystemDeviceCfg::QSystemDeviceCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    edtKey->setEchoMode(QLineEdit::Password);
    connect(chkAutoFill, &QCheckBox::stateChanged, this, &QSystemDeviceCfg::OnShowUserAndKey);
    RestoreDefault();
    OnShowUserAndKey();
}

void QSystemDeviceCfg::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemDeviceCfg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(479, 145);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    auto check = [this](const char* name, const QString& text) {
        auto* box = new LXGUI::LXCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setText(text);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    chkShowDevChnlNumber = check("chkShowDevChnlNumber", tr("Show Device Channel Number"));
    grid->addWidget(chkShowDevChnlNumber, 0, 0);
    grid->addItem(Spacer(), 0, 1);
    chkAutoLogin = check("chkAutoLogin", tr("Auto Login Device"));
    grid->addWidget(chkAutoLogin, 1, 0);
    grid->addItem(Spacer(), 1, 1);
    chkAutoFill = check("chkAutoFill", tr("Auto Fill User and Key"));
    grid->addWidget(chkAutoFill, 2, 0);
    grid->addItem(Spacer(), 2, 1);

    inputContainer = new QWidget(this);
    inputContainer->setObjectName(QStringLiteral("inputContainer"));
    inputContainer->setMinimumWidth(260);
    auto* inputs = new QGridLayout(inputContainer);
    inputs->setObjectName(QStringLiteral("gridLayout"));
    inputs->setSpacing(10);
    inputs->setContentsMargins(0, 0, 0, 0);
    auto* lblUser = new QLabel(tr("Device Login User:"), inputContainer);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    edtUser = new Facetta::LXLineEditEx(inputContainer);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtUser->setFixedSize(260, 24);
    auto* lblKey = new QLabel(tr("Device Login Key:"), inputContainer);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    edtKey = new LXGUI::LXLineEdit(inputContainer);
    edtKey->setObjectName(QStringLiteral("edtKey"));
    edtKey->setFixedSize(260, 24);
    inputs->addWidget(lblUser, 0, 0);
    inputs->addWidget(edtUser, 0, 1);
    inputs->addItem(Spacer(), 0, 2);
    inputs->addWidget(lblKey, 1, 0);
    inputs->addWidget(edtKey, 1, 1);
    inputs->addItem(Spacer(), 1, 2);
    grid->addWidget(inputContainer, 3, 0, 1, 2);
}

void QSystemDeviceCfg::OnShowUserAndKey()
{
    inputContainer->setVisible(chkAutoFill->isChecked());
}

bool QSystemDeviceCfg::SaveConfig()
{
    SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    c.IsOpenChannelNumberSetting = chkShowDevChnlNumber->isChecked();
    c.AutoLoginDevices = chkAutoLogin->isChecked() ? 1 : 0;
    c.AutoFillUserAndKey = chkAutoFill->isChecked();
    // Kept even while automatic filling is off, so switching it on again finds them.
    c.DefaultDevUserName = edtUser->text();
    c.DefaultDevPassWord = edtKey->text();
    if (edtKey->isModified())
        QSystem::GetInstance()->SecretEntered(QSystem::Secret::DevicePassword);
    return true;
}

void QSystemDeviceCfg::LoadConfig()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    chkShowDevChnlNumber->setChecked(c.IsOpenChannelNumberSetting);
    chkAutoLogin->setChecked(c.AutoLoginDevices != 0);
    chkAutoFill->setChecked(c.AutoFillUserAndKey);
    edtUser->setText(c.DefaultDevUserName);
    edtKey->setText(c.DefaultDevPassWord);
}

void QSystemDeviceCfg::RestoreDefault()
{
    chkShowDevChnlNumber->setChecked(false);
    chkAutoLogin->setChecked(true);
    chkAutoFill->setChecked(false);
    edtUser->clear();
    edtKey->clear();
}

bool QSystemDeviceCfg::IsChanged()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    if (chkShowDevChnlNumber->isChecked() != c.IsOpenChannelNumberSetting)
        return true;
    if (chkAutoLogin->isChecked() != (c.AutoLoginDevices != 0))
        return true;
    if (chkAutoFill->isChecked() != c.AutoFillUserAndKey)
        return true;
    if (!chkAutoFill->isChecked())
        return false;
    if (edtUser->text() != c.DefaultDevUserName)
        return true;
    return edtKey->text() != c.DefaultDevPassWord;
}

bool QSystemDeviceCfg::CheckInput()
{
    if (!chkAutoFill->isChecked())
        return true;
    if (edtUser->text().isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), tr("Device login user can not be empty!"),
                                             kNoticeButton);
        edtUser->setFocus();
        return false;
    }
    return true;
}
