#include "ACS/ACSMainControl/devicedetailedinfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QLabel>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {
struct RowSpec
{
    const char* captionName;
    const char* caption;
    const char* valueName;
};

const RowSpec kRows[] = {
    {"label", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Device Title:"), "labelTitle"},
    {"label_2", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Device IP:"), "labelIP"},
    {"label_3", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Device Type:"), "labelType"},
    {"label_4", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Device Model:"), "labelModel"},
    {"label_5", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Device Channel:"), "labelChannel"},
    {"label_6", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Device State:"), "labelState"},
    {"label_7", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Serial Number:"), "labelSerialNum"},
    {"label_8", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Version Number:"), "labelVersionNum"},
    {"label_9", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Record Number:"), "labelRecordNum"},
    {"label_10", QT_TRANSLATE_NOOP("DeviceDetailedInfo", "Alarm Record Number:"), "labelAlarmRecordNum"},
};
enum Row { Title, Ip, Type, Model, Channel, State, Serial, Version, Records, AlarmRecords, RowCount };

// The flag the console's detail dialog is built with.
const int kDialogFlag = 1;
} // namespace

struct DeviceDetailedInfo::Form
{
    QLabel* captions[RowCount] = {};
    QLabel* values[RowCount] = {};

    void Setup(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("DeviceDetailedInfo"));
        form->resize(428, 340);
        form->setWindowTitle(QStringLiteral("Form"));
        auto* outer = new QHBoxLayout(form);
        outer->setObjectName(QStringLiteral("horizontalLayout"));
        auto* grid = new QGridLayout();
        grid->setObjectName(QStringLiteral("gridLayout"));
        grid->setSpacing(0);
        grid->setContentsMargins(20, 30, 20, 20);
        outer->addLayout(grid);
        for (int row = 0; row < RowCount; ++row) {
            auto* caption = new QLabel(form);
            caption->setObjectName(QLatin1String(kRows[row].captionName));
            caption->setFixedSize(150, 20);
            caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            caption->setText(DeviceDetailedInfo::tr(kRows[row].caption));
            auto* value = new QLabel(form);
            value->setObjectName(QLatin1String(kRows[row].valueName));
            value->setMinimumSize(220, 20);
            value->setMaximumSize(250, 20);
            value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
            grid->addWidget(caption, row, 0);
            grid->addWidget(value, row, 1);
            captions[row] = caption;
            values[row] = value;
        }
    }
};

DeviceDetailedInfo::DeviceDetailedInfo(QWidget* parent) : LXGUI::LXDialog(parent, kDialogFlag), m_pUi(new Form)
{
    m_pUi->Setup(GetCentralWidget());
    SetTitle(tr("Device Detailed Infomation"));
    resize(450, 340);
    for (Row row : {Serial, Records, AlarmRecords}) {
        m_pUi->captions[row]->hide();
        m_pUi->values[row]->hide();
    }
}

DeviceDetailedInfo::~DeviceDetailedInfo()
{
    delete m_pUi;
}

void DeviceDetailedInfo::SetDeviceInfo(const DeviceDetailedInfo_t& info)
{
    m_pUi->values[Title]->setText(info.title);
    m_pUi->values[Ip]->setText(info.ip);
    m_pUi->values[Type]->setText(info.deviceType);
    m_pUi->values[Model]->setText(info.model);
    m_pUi->values[State]->setText(info.state);
    m_pUi->values[Serial]->setText(info.serialNumber);
    m_pUi->values[Version]->setText(info.version);
    m_pUi->values[Channel]->setText(QString::number(info.channelCount));
    m_pUi->values[Records]->setText(QString::number(info.recordCount));
    m_pUi->values[AlarmRecords]->setText(QString::number(info.alarmRecordCount));
}

bool DeviceDetailedInfo::ReadDeviceInfo(MeridLogic::IDeviceManager* devices, int64_t deviceId,
                                        DeviceDetailedInfo_t& info)
{
    if (!devices)
        return false;
    MeridLogic::TabDevice_t device;
    if (devices->GetDeviceInfo(deviceId, device) != 0)
        return false;
    DeviceDetailedInfo_t read;
    read.title = QString::fromStdString(device.m_name);
    read.ip = QString::fromStdString(device.m_address);
    read.deviceType = QCoreApplication::translate("ACSMainControl", "Access Controller");
    read.state = QCoreApplication::translate("ACSMainControl", "Offline");
    if (MeridLogic::IDevice* object = devices->GetDevice(deviceId)) {
        read.channelCount = object->GetChannelCount(6);
        read.model = QString::fromStdString(object->GetDeviceTypeName());
        read.serialNumber = QString::fromStdString(object->GetSerialNumber());
        // The version and build parts, one blank between; the device library reports the firmware as
        // one text, so the build part stays empty.
        read.version = QString::fromStdString(object->GetAttribute9()) + QLatin1Char(' ');
        if (object->IsOnline())
            read.state = QCoreApplication::translate("ACSMainControl", "Online");
        object->Release();
    }
    // Record counts are not read from the controller; their rows stay hidden.
    info = read;
    return true;
}
