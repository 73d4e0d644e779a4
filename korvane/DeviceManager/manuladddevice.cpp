#include "DeviceManager/manuladddevice.h"

#include <vector>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegExpValidator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "DeviceManager/cdevicenummanager.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "wkl/dnetutil.h"
#include "wkl/dprintlog.h"

namespace {

enum RegisterMode { RegisterByAddress = 0, RegisterBySerial = 1, RegisterByDdns = 2 };

constexpr int kNameBytes = 32;

QWidget* FieldRow(QWidget* parent, QLabel*& label, const char* labelName, const QString& text, QWidget* field)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    label = new QLabel(text, row);
    label->setObjectName(QLatin1String(labelName));
    label->setFixedSize(135, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setParent(row);
    field->setFixedSize(220, 24);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addStretch();
    return row;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

} // namespace

ManulAddDevice::ManulAddDevice(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, LXGUI::LXDialog::CloseButton)
{
    SetButtonText(Ok, tr("Add"));
    SetButtonText(Cancel, tr("Cancel"));
    SetButtonText(Other, tr("Continuousadd"));
    SetupUi();
    setFixedSize(450, 400);
    InitControls();
}

ManulAddDevice::~ManulAddDevice() = default;

void ManulAddDevice::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("ManulAddDevice"));
    auto* layout = new QVBoxLayout(central);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_ui.editDevName = new Facetta::LXLineEditEx;
    m_ui.editDevName->setObjectName(QStringLiteral("editDevName"));
    m_ui.cmbRegister = new LXGUI::LXComboBox;
    m_ui.cmbRegister->setObjectName(QStringLiteral("cmbRegister"));
    m_ui.editTxtIP = new Facetta::LXLineEditEx;
    m_ui.editTxtIP->setObjectName(QStringLiteral("editTxtIP"));
    m_ui.editDevPort = new Facetta::LXLineEditEx;
    m_ui.editDevPort->setObjectName(QStringLiteral("editDevPort"));
    m_ui.cmbGroupName = new LXGUI::LXComboBox;
    m_ui.cmbGroupName->setObjectName(QStringLiteral("cmbGroupName"));
    m_ui.editUserName = new Facetta::LXLineEditEx;
    m_ui.editUserName->setObjectName(QStringLiteral("editUserName"));
    m_ui.editPassWord = new LXGUI::LXLineEdit;
    m_ui.editPassWord->setObjectName(QStringLiteral("editPassWord"));
    m_ui.editPassWord->setEchoMode(QLineEdit::Password);

    layout->addWidget(FieldRow(central, m_ui.lblTitle, "lblTitle", tr("Device Name:"), m_ui.editDevName));
    layout->addWidget(FieldRow(central, m_ui.lblRegister, "lblRegister", tr("Register Mode:"), m_ui.cmbRegister));
    layout->addWidget(FieldRow(central, m_ui.labIPaddress, "labIPaddress", tr("IP/Domain Name:"), m_ui.editTxtIP));
    m_ui.wgtPort = FieldRow(central, m_ui.lblPort, "lblPort", tr("Port:"), m_ui.editDevPort);
    m_ui.wgtPort->setObjectName(QStringLiteral("wgtPort"));
    layout->addWidget(m_ui.wgtPort);
    layout->addWidget(FieldRow(central, m_ui.lblGroup, "lblGroup", tr("Group Name:"), m_ui.cmbGroupName));
    layout->addWidget(FieldRow(central, m_ui.lblUser, "lblUser", tr("User Name:"), m_ui.editUserName));
    layout->addWidget(FieldRow(central, m_ui.lblPsw, "lblPsw", tr("Password:"), m_ui.editPassWord));
    layout->addStretch();
}

void ManulAddDevice::InitControls()
{
    // Every character from U+0020 to U+9FA5 but " # $ * / : < >.
    m_ui.editDevName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[\\x{20}-\\x{21}\\x{25}-\\x{29}\\x{2B}-\\x{2E}\\x{30}-\\x{39}"
                                          "\\x{3B}\\x{3D}\\x{3F}-\\x{9FA5}]*$")),
        m_ui.editDevName));
    m_ui.editDevPort->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{0,5}")), m_ui.editDevPort));
    m_ui.editDevPort->setMaxLength(5);
    m_ui.editUserName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[0-9a-zA-Z_\\-+]*$")), m_ui.editUserName));
    m_ui.editUserName->setMaxLength(32);
    m_ui.editPassWord->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[\\x20-\\x7e]*$")), m_ui.editPassWord));
    m_ui.editPassWord->setMaxLength(32);
    m_ui.editPassWord->installEventFilter(this);

    m_ui.cmbRegister->addItem(tr("IP/Domain"));
    m_ui.cmbRegister->addItem(tr("SN (For Device with P2P Function)"));
    m_ui.cmbRegister->addItem(tr("icDDNS"));
    m_ui.cmbRegister->setCurrentIndex(RegisterByAddress);

    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &ManulAddDevice::OnBtnAddClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOtherButtonClicked, this, &ManulAddDevice::OnBtnContinuousAddClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);
    connect(m_ui.cmbRegister, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ManulAddDevice::OnCmbRegisterChanged);
    connect(m_ui.editDevName, &QLineEdit::textChanged, this, &ManulAddDevice::OnEditChanged);
    connect(m_ui.editTxtIP, &QLineEdit::textChanged, this, &ManulAddDevice::OnEditIPChanged);
    connect(m_ui.editDevPort, &QLineEdit::textChanged, this, &ManulAddDevice::OnEditPortChanged);
    connect(m_ui.editUserName, &QLineEdit::textChanged, this, &ManulAddDevice::OnEditUserChanged);
    connect(m_ui.editTxtIP, &QLineEdit::returnPressed, this, &ManulAddDevice::OnBtnAddClicked);
    connect(m_ui.editUserName, &QLineEdit::returnPressed, this, &ManulAddDevice::OnBtnAddClicked);
    connect(m_ui.editPassWord, &QLineEdit::returnPressed, this, &ManulAddDevice::OnBtnAddClicked);
}

void ManulAddDevice::SetMode(qint64 deviceId, int mode)
{
    m_deviceId = deviceId;
    if (mode == 0)
        InitAddMode();
    else if (mode == 1)
        InitModifyMode();
}

void ManulAddDevice::InitAddMode()
{
    SetTitle(tr("Manual Add"));
    SetButtonText(Ok, tr("Add"));
    SetButtonVisible(Other, true);
    m_ui.cmbRegister->setEnabled(true);
    m_ui.editTxtIP->setEnabled(true);
    m_ui.editTxtIP->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[a-zA-Z0-9._:\\-]*$")), m_ui.editTxtIP));
    m_ui.editTxtIP->setMaxLength(259);
    ResetAddFields();
}

void ManulAddDevice::ResetAddFields()
{
    m_ui.editTxtIP->clear();
    m_ui.editDevName->clear();
    m_ui.editPassWord->clear();
    m_ui.editUserName->clear();
    m_ui.editDevPort->setText(QStringLiteral("37777"));
    const SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    if (config.AutoFillUserAndKey) {
        m_ui.editUserName->setText(config.DefaultDevUserName);
        m_ui.editPassWord->setText(config.DefaultDevPassWord);
    }
    FillGroups();
    m_ui.cmbGroupName->setCurrentIndex(0);
    FocusEdit(m_ui.editDevName);
}

void ManulAddDevice::FillGroups()
{
    m_ui.cmbGroupName->clear();
    MeridLogic::IDeviceManager* manager = Devices();
    if (!manager)
        return;
    std::vector<MeridLogic::OrganizationNode> nodes;
    manager->GetOrganizationTree(nodes);
    for (const MeridLogic::OrganizationNode& node : nodes) {
        if (node.m_id != -1)
            m_ui.cmbGroupName->addItem(QString::fromStdString(node.m_name), QVariant::fromValue<qint64>(node.m_id));
    }
}

void ManulAddDevice::InitModifyMode()
{
    SetTitle(tr("Modify Device"));
    SetButtonText(Ok, tr("Save"));
    SetButtonVisible(Other, false);
    m_ui.cmbRegister->setEnabled(false);
    m_ui.editTxtIP->setEnabled(true);

    MeridLogic::LogicDeviceInfo info;
    MeridLogic::IDeviceManager* manager = Devices();
    if (manager && manager->GetDeviceInfo(m_deviceId, info) == 0) {
        m_storedLoginType = info.m_connectKind;
        m_ui.editDevName->setText(QString::fromStdString(info.m_name));
        m_ui.editUserName->setText(QString::fromStdString(info.m_userName));
        m_ui.editPassWord->setText(QString::fromStdString(info.m_password));
        const QString address = QString::fromStdString(info.m_address);
        switch (info.m_connectKind) {
        case MeridLogic::ConnectByAddress:
        case MeridLogic::ConnectByDdns:
            m_ui.editDevPort->setText(QString::number(info.m_port));
            if (address.contains(QLatin1String("127.0.0.1"))) {
                m_ui.editTxtIP->setText(tr("Local"));
                m_ui.editTxtIP->setEnabled(false);
            } else {
                m_ui.editTxtIP->setText(address);
            }
            m_ui.cmbRegister->setCurrentIndex(info.m_connectKind == MeridLogic::ConnectByDdns ? RegisterByDdns
                                                                                             : RegisterByAddress);
            break;
        case MeridLogic::ConnectByCloudSerial:
            m_ui.editTxtIP->setText(address);
            m_ui.cmbRegister->setCurrentIndex(RegisterBySerial);
            break;
        default:
            m_ui.cmbRegister->setCurrentIndex(RegisterByAddress);
            break;
        }
        FillGroups();
        const int group = m_ui.cmbGroupName->findData(QVariant::fromValue<qint64>(info.m_groupId));
        m_ui.cmbGroupName->setCurrentIndex(group >= 0 ? group : 0);
        m_ui.cmbGroupName->setEnabled(false);
    }
    FocusEdit(m_ui.editDevName);
}

void ManulAddDevice::OnCmbRegisterChanged(int index)
{
    switch (index) {
    case RegisterBySerial:
        m_ui.labIPaddress->setText(tr("SN:"));
        if (m_ui.editDevPort->IsErrorState())
            m_ui.editDevPort->showErrorHint(false);
        if (m_ui.editTxtIP->IsErrorState())
            m_ui.editTxtIP->showErrorHint(false);
        m_ui.wgtPort->hide();
        break;
    case RegisterByDdns:
        m_ui.labIPaddress->setText(tr("IP/Domain Name:"));
        m_ui.wgtPort->show();
        OnEditIPChanged(m_ui.editTxtIP->text());
        break;
    default:
        m_ui.labIPaddress->setText(tr("IP/Domain Name:"));
        m_ui.wgtPort->show();
        break;
    }
}

void ManulAddDevice::OnEditChanged(const QString& text)
{
    const QString cut = TruncateByUtf8Bytes(text, kNameBytes);
    if (cut != text) {
        const int cursor = m_ui.editDevName->cursorPosition();
        const QSignalBlocker blocker(m_ui.editDevName);
        m_ui.editDevName->setText(cut);
        m_ui.editDevName->setCursorPosition(qMin(cursor, cut.size()));
    }
    if (!text.isEmpty() && m_ui.editDevName->IsErrorState())
        m_ui.editDevName->showErrorHint(false, QString());
}

void ManulAddDevice::OnEditIPChanged(const QString& text)
{
    if (!text.isEmpty() && m_ui.editTxtIP->IsErrorState())
        m_ui.editTxtIP->showErrorHint(false, QString());
}

void ManulAddDevice::OnEditPortChanged(const QString& text)
{
    if (!text.isEmpty() && m_ui.editDevPort->IsErrorState())
        m_ui.editDevPort->showErrorHint(false, QString());
}

void ManulAddDevice::OnEditUserChanged(const QString& text)
{
    if (!text.isEmpty() && m_ui.editUserName->IsErrorState())
        m_ui.editUserName->showErrorHint(false, QString());
}

bool ManulAddDevice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.editPassWord && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return true;
    return LXGUI::LXCustomDialog::eventFilter(watched, event);
}

void ManulAddDevice::FocusEdit(QLineEdit* edit)
{
    edit->setReadOnly(false);
    edit->selectAll();
    edit->setFocus();
}

void ManulAddDevice::ShowFieldError(Facetta::LXLineEditEx* edit, const QString& text)
{
    FocusEdit(edit);
    edit->setErrorState(true);
    edit->showErrorHint(true, text);
}

void ManulAddDevice::OnBtnAddClicked()
{
    if (AddOrModifyDevice())
        accept();
}

void ManulAddDevice::OnBtnContinuousAddClicked()
{
    if (AddOrModifyDevice())
        ResetAddFields();
}

bool ManulAddDevice::CheckAddLimits()
{
    MeridLogic::IDeviceManager* manager = Devices();
    std::vector<int64_t> ids;
    if (!manager || manager->GetAllDevices(ids) != 0)
        return true;
    const QSystem* system = QSystem::GetInstance();
    CDeviceNumManager::UpdateDevNum(manager);
    const QString refusal =
        CDeviceNumManager::AddLimitMessage(static_cast<int>(ids.size()), system->m_SettingsInfo.MaxDeviceCount,
                                           system->m_SettingsInfo.LanguageCode != QLatin1String("zh_cn"));
    if (refusal.isEmpty())
        return true;
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), refusal);
    return false;
}

QString ManulAddDevice::AddressText() const
{
    const QString address = m_ui.editTxtIP->text();
    return address == tr("Local") ? QStringLiteral("127.0.0.1") : address;
}

bool ManulAddDevice::CheckInput()
{
    const int mode = m_ui.cmbRegister->currentIndex();
    if (IsBlankString(m_ui.editDevName->text())) {
        ShowFieldError(m_ui.editDevName, tr("Device name is empty!"));
        return false;
    }
    if (IsBlankString(m_ui.editTxtIP->text())) {
        const QString text = mode == RegisterBySerial ? tr("SN can not be empty!")
            : mode == RegisterByDdns                  ? tr("icDDNS can not be empty!")
                                                      : tr("IP/Domain Name can not be empty!");
        ShowFieldError(m_ui.editTxtIP, text);
        return false;
    }
    if (mode != RegisterBySerial) {
        char host[260];
        QStringToAnsiBuffer(AddressText(), host, sizeof(host));
        char resolved[46];
        if (wkl::DNetUtil::ResolveAddr(host, resolved, sizeof(resolved)) != 0) {
            ShowFieldError(m_ui.editTxtIP, mode == RegisterByDdns ? tr("Invalid icDDNS name!")
                                                                  : tr("Invalid IP/Domain name!"));
            return false;
        }
        if (IsBlankString(m_ui.editDevPort->text())) {
            ShowFieldError(m_ui.editDevPort, tr("Device's port can not be empty!"));
            return false;
        }
        if (m_ui.editDevPort->text().toUInt() > 65535) {
            ShowFieldError(m_ui.editDevPort, tr("Port can not be more than") + QLatin1Char(' ')
                                                 + QString::number(65535) + tr("!"));
            return false;
        }
    }
    if (IsBlankString(m_ui.editUserName->text())) {
        ShowFieldError(m_ui.editUserName, tr("User name can not be empty!"));
        return false;
    }
    return true;
}

int ManulAddDevice::CheckDuplicate(const QString& name, const QString& address, quint32 port, int loginType) const
{
    MeridLogic::IDeviceManager* manager = Devices();
    if (!manager)
        return 0;
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    manager->GetDeviceMap(devices);
    const std::string nameBytes = name.toStdString();
    const std::string addressBytes = address.toStdString();
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (device.m_id == m_deviceId)
            continue;
        if (device.m_name == nameBytes)
            return 1;
        if (device.m_address == addressBytes
            && ((loginType == MeridLogic::ConnectByAddress && device.m_port == static_cast<int>(port))
                || loginType == MeridLogic::ConnectByCloudSerial))
            return 2;
    }
    return 0;
}

int ManulAddDevice::LoginTypeToSend() const
{
    // A modified device keeps the login type it was added with (an icDDNS device stays 51).
    if (m_deviceId != -1 && m_storedLoginType >= 0)
        return m_storedLoginType;
    return m_ui.cmbRegister->currentIndex() == RegisterBySerial ? MeridLogic::ConnectByCloudSerial
                                                                : MeridLogic::ConnectByAddress;
}

bool ManulAddDevice::AddOrModifyDevice()
{
    const bool adding = m_deviceId == -1;
    if (adding && !CheckAddLimits())
        return false;
    if (!CheckInput())
        return false;

    const qint64 groupId = m_ui.cmbGroupName->currentData().toLongLong();
    const QString name = m_ui.editDevName->text();
    const QString address = AddressText();
    const quint32 port = m_ui.editDevPort->text().toUInt();
    const QString userName = m_ui.editUserName->text();
    const QString password = m_ui.editPassWord->text();
    const int loginType = LoginTypeToSend();

    // The duplicate test compares the way the table of login types says (19 by serial, 0 by address).
    const int compareType = loginType == MeridLogic::ConnectByCloudSerial ? loginType : MeridLogic::ConnectByAddress;
    switch (CheckDuplicate(name, address, port, compareType)) {
    case 1:
        ShowFieldError(m_ui.editDevName, tr("Device Title has in list!"));
        return false;
    case 2:
        ShowFieldError(m_ui.editTxtIP, tr("IP has in list!"));
        return false;
    default:
        break;
    }

    MeridLogic::IDeviceManager* manager = Devices();
    if (!manager)
        return false;
    const std::string addressBytes = address.toStdString();
    if (adding) {
        manager->AddDevice(groupId, name.toStdString(), addressBytes, port, userName.toStdString(),
                           password.toStdString(), 1, loginType);
        WKL_INFO("%s AddDevice IP[%s] Port[%d]", "ManulAddDevice::AddOrModifyDevice", addressBytes.c_str(),
                 static_cast<int>(port));
    } else {
        manager->ModifyDevice(m_deviceId, name.toStdString(), addressBytes, port, userName.toStdString(),
                              password.toStdString(), 1, loginType);
        WKL_INFO("%s Modify Device IP[%s] Port[%d]", "ManulAddDevice::AddOrModifyDevice", addressBytes.c_str(),
                 static_cast<int>(port));
    }
    return true;
}
