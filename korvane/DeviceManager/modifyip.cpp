#include "DeviceManager/modifyip.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QSpacerItem>

#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

enum FieldCheck { FieldOk, FieldEmpty, FieldInvalid, FieldZero };

// The steps every one of the three fields goes through; parts receives the four values.
FieldCheck CheckField(const QString& text, quint32 parts[4])
{
    const QStringList pieces = text.split(QLatin1Char('.'));
    if (QString(text).remove(QLatin1Char('.')).isEmpty())
        return FieldEmpty;
    if (pieces.size() != 4)
        return FieldInvalid;
    bool allZero = true;
    bool invalid = false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = pieces[i].toUInt(&ok);
        if (pieces[i].isEmpty() || !ok || value > 255)
            invalid = true;
        parts[i] = value;
        if (!pieces[i].isEmpty() && value != 0)
            allZero = false;
    }
    if (allZero && !invalid)
        return FieldZero;
    return invalid ? FieldInvalid : FieldOk;
}

// A subnet mask is a run of ones followed by zeros.
bool IsContiguousMask(const quint32 parts[4])
{
    const quint32 mask = (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    const quint32 inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;
}

Facetta::LXLineEditEx* AddressField(QWidget* parent, const char* name)
{
    auto* edit = new Facetta::LXLineEditEx(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(200, 24);
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9\\.]{,16}")), edit));
    return edit;
}

QLabel* AddressLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(80, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ModifyIP::ModifyIP(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
{
    SetupUi();
    m_ui.label->setStyleSheet(QStringLiteral("background:rgb(54,92,150)"));
    connect(m_ui.editStartIp, &QLineEdit::returnPressed, this, &ModifyIP::OnSaveClicked);
    connect(m_ui.editSubMask, &QLineEdit::returnPressed, this, &ModifyIP::OnSaveClicked);
    connect(m_ui.editGateWay, &QLineEdit::returnPressed, this, &ModifyIP::OnSaveClicked);
    m_ui.editStartIp->setFocus();
}

ModifyIP::~ModifyIP() = default;

void ModifyIP::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("ModifyIP"));
    auto* outer = new QGridLayout(central);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 10);
    m_ui.label = new QLabel(central);
    m_ui.label->setObjectName(QStringLiteral("label"));
    m_ui.label->setFixedHeight(24);
    m_ui.label->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_ui.label, 0, 0, 1, 3);
    outer->addItem(new QSpacerItem(20, 18, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 1);
    outer->addItem(new QSpacerItem(40, 40, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    auto* inner = new QGridLayout;
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->setSpacing(10);
    m_ui.lblIP = AddressLabel(central, "lblIP", tr("Start Ip:"));
    m_ui.lblSubMask = AddressLabel(central, "lblSubMask", tr("SubMask:"));
    m_ui.lblGateway = AddressLabel(central, "lblGateway", tr("Gateway:"));
    m_ui.editStartIp = AddressField(central, "editStartIp");
    m_ui.editSubMask = AddressField(central, "editSubMask");
    m_ui.editGateWay = AddressField(central, "editGateWay");
    inner->addWidget(m_ui.lblIP, 0, 0);
    inner->addWidget(m_ui.editStartIp, 0, 1);
    inner->addWidget(m_ui.lblSubMask, 1, 0);
    inner->addWidget(m_ui.editSubMask, 1, 1);
    inner->addWidget(m_ui.lblGateway, 2, 0);
    inner->addWidget(m_ui.editGateWay, 2, 1);
    outer->addLayout(inner, 2, 1);
    outer->addItem(new QSpacerItem(40, 40, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    setTabOrder(m_ui.editStartIp, m_ui.editSubMask);
    setTabOrder(m_ui.editSubMask, m_ui.editGateWay);
}

void ModifyIP::SetDevices(QList<SearchDevInfo_t>* devices)
{
    m_devices = devices;
    if (!devices) {
        close();
        return;
    }
    if (devices->size() == 1)
        InitSingleMode();
    else
        InitMultiMode();
    SetSelectedCount(devices->size());
}

void ModifyIP::InitSingleMode()
{
    SetTitle(tr("Modify Device IP"));
    setFixedSize(380, 220);
    m_ui.label->hide();
    m_ui.lblIP->setText(tr("New IP"));
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &ModifyIP::OnSaveClicked, Qt::UniqueConnection);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &ModifyIP::OnCloseClicked,
            Qt::UniqueConnection);
}

void ModifyIP::InitMultiMode()
{
    SetTitle(tr("Modify multiple device IP"));
    setFixedSize(380, 220);
    m_ui.label->show();
    m_ui.lblIP->setText(tr("Start IP"));
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &ModifyIP::OnSaveClicked, Qt::UniqueConnection);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &ModifyIP::OnCloseClicked,
            Qt::UniqueConnection);
}

void ModifyIP::SetSelectedCount(int count)
{
    if (count == 1)
        m_ui.label->setText(tr("1 Device has been selected."));
    else
        m_ui.label->setText(QString::number(count) + tr(" devices have been selected."));
}

void ModifyIP::Refuse(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text);
}

bool ModifyIP::CheckInput()
{
    struct Field
    {
        QString text;
        const char* empty;
        const char* invalid;
        const char* zero;
        quint32 parts[4];
    };
    Field fields[3] = {
        {m_ui.editStartIp->text(), QT_TR_NOOP("IP name can not be empty!"), QT_TR_NOOP("Invalid IP address!"),
         QT_TR_NOOP("IP cannot be 0!"), {0, 0, 0, 0}},
        {m_ui.editSubMask->text(), QT_TR_NOOP("Subnet mask can not be empty!"),
         QT_TR_NOOP("Invalid subnet mask address!"), QT_TR_NOOP("Subnet mask address cannot be 0!"), {0, 0, 0, 0}},
        {m_ui.editGateWay->text(), QT_TR_NOOP("Gateway can not be empty!"), QT_TR_NOOP("Invalid gateway address!"),
         QT_TR_NOOP("Gateway cannot be 0!"), {0, 0, 0, 0}},
    };
    for (int f = 0; f < 3; ++f) {
        Field& field = fields[f];
        switch (CheckField(field.text, field.parts)) {
        case FieldEmpty:
            Refuse(tr(field.empty));
            return false;
        case FieldInvalid:
            Refuse(tr(field.invalid));
            return false;
        case FieldZero:
            Refuse(tr(field.zero));
            return false;
        case FieldOk:
            break;
        }
        // A mask with a hole in it describes no subnet; a device would refuse it or misroute.
        if (f == 1 && !IsContiguousMask(field.parts)) {
            Refuse(tr(field.invalid));
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const quint32 a = fields[0].parts[i];
        const quint32 m = fields[1].parts[i];
        const quint32 g = fields[2].parts[i];
        if (m != 0 && g != (a & m)) {
            Refuse(tr("Invalid address!"));
            return false;
        }
    }
    // Consecutive addresses for several devices must all stay within the fourth part's range.
    const int count = m_devices ? m_devices->size() : 1;
    if (static_cast<int>(fields[0].parts[3]) + count - 1 > 255) {
        Refuse(tr("Not enough addresses from the start IP for %1 devices!").arg(count));
        return false;
    }
    return true;
}

void ModifyIP::OnSaveClicked()
{
    if (CheckInput())
        accept();
}

void ModifyIP::OnCloseClicked()
{
    close();
}

void ModifyIP::ApplyModify()
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (!m_devices || !manager)
        return;
    const QStringList parts = m_ui.editStartIp->text().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return;
    int n = parts[3].toInt();
    for (const SearchDevInfo_t& device : *m_devices) {
        if (n > 255)
            break;  // never an address beyond the subnet's range
        DevNetInfo_t config;
        config.m_kind = device.m_kind;
        config.m_ip = QStringLiteral("%1.%2.%3.%4").arg(parts[0], parts[1], parts[2], QString::number(n)).toStdString();
        config.m_subnetMask = m_ui.editSubMask->text().toStdString();
        config.m_gateway = m_ui.editGateWay->text().toStdString();
        config.m_mac = device.m_mac;
        manager->ModifyDeviceIP(device.m_ip, device.port, device.userName.toStdString(),
                                device.password.toStdString(), config);
        ++n;
    }
}
