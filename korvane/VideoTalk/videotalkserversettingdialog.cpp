#include "VideoTalk/videotalkserversettingdialog.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStringList>

#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "ui_videotalkserversettingdialog.h"

namespace {
const char kUnsetAddress[] = "127.0.0.1";
constexpr int kPromptButton = 0x4000;
constexpr int kNoticeText = 1;
} // namespace

// The services struct is copied, but its pointers stay borrowed: the module must outlive the
// dialog, since OnBtnOk uses it again.
VideoTalkServerSettingDialog::VideoTalkServerSettingDialog(const VideoTalkServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
    , m_pUi(new Ui::VideoTalkServerSettingDialog)
    , m_services(services)
{
    // Has to precede InitAddress, which writes to the edtAddress created here.
    m_pUi->setupUi(GetCentralWidget());
    SetTitle(tr("Server Setting"));
    resize(370, 160);
    InitAddress();
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &VideoTalkServerSettingDialog::OnBtnOk);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);
}

VideoTalkServerSettingDialog::~VideoTalkServerSettingDialog()
{
    delete m_pUi;
}

void VideoTalkServerSettingDialog::InitAddress()
{
    // This only limits typing to digits and points; "999.1" gets through, so OnBtnOk still needs
    // IsValidAddress.
    m_pUi->edtAddress->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9.]+$"), Qt::CaseSensitive), this));
    QString address;
    if (m_services.videoTalk != nullptr)
        address = QString::fromStdString(m_services.videoTalk->GetServerAddress());
    if (address == QLatin1String(kUnsetAddress))
        address = FindLocalAddress();
    // The module gets the address shown even when the operator cancels: a first start thus runs its
    // server on the detected address.
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->SetServerAddress(address.toStdString());
    m_pUi->edtAddress->setText(address);
}

QString VideoTalkServerSettingDialog::FindLocalAddress()
{
    for (const QHostAddress& host : QNetworkInterface::allAddresses()) {
        if (host.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const QString text = host.toString();
        if (text != QLatin1String(kUnsetAddress) && IsValidAddress(text))
            return text;
    }
    return QString::fromLatin1(kUnsetAddress);
}

bool VideoTalkServerSettingDialog::IsValidAddress(const QString& address)
{
    if (address == QLatin1String(kUnsetAddress) || address == QLatin1String("0.0.0.0")
        || address == QLatin1String("255.255.255.255"))
        return false;
    // Empty parts are kept so that stray points count: "10.0.0.1." gives five parts and is
    // refused, where skipping them would leave four and let it pass.
    const QStringList parts = address.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        // A part that is no decimal number at all (or too long for one) is refused too, rather than read
        // as 0.
        bool number = false;
        // Base 10 is fixed, so a leading zero does not mean octal: "010" is 10. "256" parses but
        // fails the range test below.
        const int value = part.toInt(&number, 10);
        if (part.isEmpty() || !number || value < 0 || value > 255)
            return false;
    }
    return true;
}

void VideoTalkServerSettingDialog::OnBtnOk()
{
    const QString address = m_pUi->edtAddress->text();
    // Tested first for the sake of its own message: an empty text splits into one part, so
    // IsValidAddress would refuse it as merely invalid.
    if (address.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Server address is empty!"), kPromptButton);
        return;
    }
    if (!IsValidAddress(address)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Server address is invalid!"), kPromptButton);
        return;
    }
    // 0 from the module means success; the -1 used without a module therefore takes the failure
    // path.
    const int result =
        m_services.videoTalk != nullptr ? m_services.videoTalk->SetServerAddress(address.toStdString()) : -1;
    const QString text = result == 0 ? tr("Set server address successful!") : tr("Set server address failed!");
    if (m_services.notify)
        m_services.notify(QObject::tr("Prompt"), text, kNoticeText);
    // A refused address stays in the field: the operator may try again or cancel, and loses nothing typed.
    if (result == 0)
        accept();
}
