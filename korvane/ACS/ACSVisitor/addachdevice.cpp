#include "ACS/ACSVisitor/addachdevice.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>

#include "ACS/ACSVisitor/addachdeviceform.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxlineedit.h"
#include "misc/cardixpersonidreader.h"
#include "wkl/dnetutil.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 300;
constexpr int kDefaultPort = 37777;
constexpr int kMaxPort = 65535;
constexpr int kHostBufferSize = 260;
constexpr int kAddressSize = 46;

void ClearHintOnTyping(Facetta::LXLineEditEx* field, const QString& text)
{
    // The error state stays until the dialog checks again; only the hint goes.
    if (!text.isEmpty() && field->IsErrorState())
        field->showErrorHint(false, QString());
}

} // namespace

AddACHDevice::AddACHDevice(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton),
      m_pUi(std::make_unique<AddACHDeviceForm>())
{
    m_pUi->SetupUi(GetCentralWidget());
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    setFixedSize(kWidth, kHeight);

    SetTitle(tr("ACH Device set"));
    const auto validator = [this](const char* pattern) {
        return new QRegExpValidator(QRegExp(QLatin1String(pattern), Qt::CaseSensitive, QRegExp::RegExp), this);
    };
    m_pUi->editTxtIP->setValidator(validator("^[a-zA-Z0-9._:\\-]*$"));
    m_pUi->editTxtIP->setMaxLength(31);
    m_pUi->editDevPort->setValidator(validator("^[0-9][0-9][0-9][0-9][0-9]"));
    m_pUi->editUserName->setValidator(validator("^[0-9a-zA-Z_\\-+]*$"));
    m_pUi->editUserName->setMaxLength(32);
    m_pUi->editPassWord->setValidator(validator("^[\\x20-\\x7e]*$"));
    m_pUi->editPassWord->setMaxLength(32);
    m_pUi->editPassWord->setEchoMode(QLineEdit::Password);
    m_pUi->editPassWord->setContextMenuPolicy(Qt::NoContextMenu);
    m_pUi->editPassWord->installEventFilter(this);

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &AddACHDevice::OnBtnAddClicked);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);
    connect(m_pUi->editTxtIP, &QLineEdit::textChanged, this, &AddACHDevice::OnEditIPChanged);
    connect(m_pUi->editDevPort, &QLineEdit::textChanged, this, &AddACHDevice::OnEditPortChanged);
    connect(m_pUi->editUserName, &QLineEdit::textChanged, this, &AddACHDevice::OnEditUserChanged);
    connect(m_pUi->editTxtIP, &QLineEdit::returnPressed, this, &AddACHDevice::OnBtnAddClicked);
    connect(m_pUi->editUserName, &QLineEdit::returnPressed, this, &AddACHDevice::OnBtnAddClicked);
    connect(m_pUi->editPassWord, &QLineEdit::returnPressed, this, &AddACHDevice::OnBtnAddClicked);
}

AddACHDevice::~AddACHDevice() = default;

void AddACHDevice::SetConnectInfo(int port, const QString& ip, const QString& user, const QString& password)
{
    m_pUi->editTxtIP->setText(ip);
    m_pUi->editDevPort->setText(QString::number(port >= 1 ? port : kDefaultPort));
    m_pUi->editUserName->setText(user);
    m_pUi->editPassWord->setText(password);
    FocusField(m_pUi->editTxtIP);
    const bool online = Cardix::ACHPersonIDReader::Instance()->IsDeviceConnect();
    SetTitle(QStringLiteral("%1(%2)").arg(tr("ACH Device set"),
                                          online ? tr("ACH Device Online") : tr("ACH Device offline")));
}

void AddACHDevice::GetConnectInfo(int& port, QString& ip, QString& user, QString& password) const
{
    ip = m_pUi->editTxtIP->text().trimmed();
    port = m_pUi->editDevPort->text().trimmed().toInt();
    user = m_pUi->editUserName->text().trimmed();
    password = m_pUi->editPassWord->text();
}

void AddACHDevice::MoveToScreenCenter()
{
    const QRect desktop = QApplication::desktop()->geometry();
    setGeometry((desktop.width() - kWidth) / 2, (desktop.height() - kHeight) / 2, kWidth, kHeight);
}

void AddACHDevice::FocusField(QLineEdit* field)
{
    field->setReadOnly(false);
    field->selectAll();
    field->setFocus();
}

bool AddACHDevice::CheckInput()
{
    const auto fail = [this](Facetta::LXLineEditEx* field, const QString& message) {
        FocusField(field);
        field->setErrorState(true);
        field->showErrorHint(true, message);
        return false;
    };
    const QString ip = m_pUi->editTxtIP->text();
    if (IsBlankString(ip))
        return fail(m_pUi->editTxtIP, tr("IP name can not be empty!"));
    const QString host = ip == tr("Local") ? QStringLiteral("127.0.0.1") : ip;
    char hostText[kHostBufferSize] = {0};
    QStringToAnsiBuffer(host, hostText, sizeof hostText);
    char address[kAddressSize] = {0};
    if (wkl::DNetUtil::ResolveAddr(hostText, address, sizeof address) != 0)
        return fail(m_pUi->editTxtIP, tr("Invalid IP address!"));
    const QString port = m_pUi->editDevPort->text();
    if (IsBlankString(port))
        return fail(m_pUi->editDevPort, tr("Device's port can not be empty!"));
    if (port.trimmed().toInt() > kMaxPort)
        return fail(m_pUi->editDevPort, tr("Port can not be more than") + QLatin1Char(' ') + QString::number(kMaxPort)
                                            + tr("!"));
    if (IsBlankString(m_pUi->editUserName->text()))
        return fail(m_pUi->editUserName, tr("User name can not be empty!"));
    return true;
}

void AddACHDevice::OnBtnAddClicked()
{
    if (CheckInput())
        accept();
}

void AddACHDevice::OnEditIPChanged(const QString& text)
{
    ClearHintOnTyping(m_pUi->editTxtIP, text);
}

void AddACHDevice::OnEditPortChanged(const QString& text)
{
    ClearHintOnTyping(m_pUi->editDevPort, text);
}

void AddACHDevice::OnEditUserChanged(const QString& text)
{
    ClearHintOnTyping(m_pUi->editUserName, text);
}

bool AddACHDevice::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing is pasted into the password: it is typed.
    if (watched == m_pUi->editPassWord && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return true;
    return LXCustomDialog::eventFilter(watched, event);
}
