#include "QLogSearchCtrl/clientlogctrl.h"

#include <vector>

#include <QCoreApplication>

#include "UserMgrCtrl/userrolevudeve.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/logralogsearch.h"
#include "qtalclientapp.h"

namespace {
template <size_t N>
void CopyUtf8(char (&field)[N], const QString& text, int limit)
{
    UserRoleVudeve::CopyToBuffer(text, field, limit);
}

// Channel numbers count within a kind: a door command names a door, every other operation a video channel.
int ChannelKindOf(int type)
{
    return type == kLogOpenDoor || type == kLogCloseDoor ? MeridLogic::ChannelDoor : MeridLogic::ChannelVideo;
}

// The device's name and the name of its channel of that kind and number, when the device manager holds them.
void LookUpNames(int64_t deviceId, int kind, int channel, Nexa::ClientLogInfo& info)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::LogicDeviceInfo device;
    if (devices == nullptr || devices->GetDeviceInfo(deviceId, device) != 0)
        return;
    CopyUtf8(info.szDeviceName, QString::fromStdString(device.m_name), 256);
    std::vector<int64_t> channels;
    devices->GetDeviceChannels(deviceId, channels);
    for (int64_t id : channels) {
        MeridLogic::ChannelRecord record;
        if (devices->GetChannel(id, record) == 0 && record.m_kind == kind && record.m_number == channel) {
            CopyUtf8(info.szChannelName, QString::fromStdString(record.m_name), 256);
            break;
        }
    }
}
} // namespace

ClientLogCtrl* ClientLogCtrl::s_instance = nullptr;

ClientLogCtrl* ClientLogCtrl::GetInstance()
{
    if (!s_instance)
        s_instance = new ClientLogCtrl();
    return s_instance;
}

void ClientLogCtrl::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ClientOperateLog ClientLogCtrl::MakeOperateLog(int type, int64_t deviceId, int channel, const std::string& detail) const
{
    ClientOperateLog entry;
    entry.userName = TalClientApp().m_UserName.toUtf8();
    entry.time = QDateTime::currentDateTime();
    entry.logClass = tr("Operate Log");
    entry.type = type;
    entry.deviceId = deviceId;
    entry.channel = channel;
    entry.detail = detail;
    return entry;
}

void ClientLogCtrl::WriteOperateLog(int type, int64_t deviceId, int channel, const std::string& detail)
{
    Nexa::IClientLogSearchComponent* store = TalClientApp().m_pClientLogSearchComponent;
    if (store == nullptr)
        return;
    const ClientOperateLog entry = MakeOperateLog(type, deviceId, channel, detail);
    Nexa::ClientLogInfo info;
    CopyUtf8(info.szUserName, QString::fromUtf8(entry.userName), 64);
    info.nTime = entry.time.toSecsSinceEpoch();
    info.nLogClass = 2;
    CopyUtf8(info.szLogClass, entry.logClass, 64);
    info.nLogType = type;
    CopyUtf8(info.szLogType, GetLogTypeName(type), 64);
    const QString detailText = QString::fromStdString(detail);
    if (type == 14) {
        // A deleted device keeps the name its caller gave, unless the device manager still knows it.
        CopyUtf8(info.szDeviceName, detailText, 256);
    } else {
        CopyUtf8(info.szDetail, detailText, 256);
    }
    if (type != 11 && type != 12)
        LookUpNames(deviceId, ChannelKindOf(type), channel, info);
    store->WriteLog(&info);
}

QString ClientLogCtrl::GetLogTypeName(int type)
{
    static const char* const kClientTypes[] = {
        QT_TRANSLATE_NOOP("ClientLogCtrl", "User Login"),     QT_TRANSLATE_NOOP("ClientLogCtrl", "User Logout"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Start Play"),     QT_TRANSLATE_NOOP("ClientLogCtrl", "Stop Play"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Start Record"),   QT_TRANSLATE_NOOP("ClientLogCtrl", "Stop Record"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Start Playback"), QT_TRANSLATE_NOOP("ClientLogCtrl", "Stop Playback"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Download Record"), QT_TRANSLATE_NOOP("ClientLogCtrl", "Ptz Control"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Add Group"),      QT_TRANSLATE_NOOP("ClientLogCtrl", "Delete Group"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Add Device"),     QT_TRANSLATE_NOOP("ClientLogCtrl", "Delete Device"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Modify Device"),  QT_TRANSLATE_NOOP("ClientLogCtrl", "Query Form"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Add Role"),       QT_TRANSLATE_NOOP("ClientLogCtrl", "Delete Role"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Add User"),       QT_TRANSLATE_NOOP("ClientLogCtrl", "Delete User"),
    };
    static const char* const kAlarmTypes[] = {
        QT_TRANSLATE_NOOP("QObject", "Video Lost"),         QT_TRANSLATE_NOOP("QObject", "External Alarm"),
        QT_TRANSLATE_NOOP("QObject", "Motion Detect"),      QT_TRANSLATE_NOOP("QObject", "Video Shelter"),
        QT_TRANSLATE_NOOP("QObject", "Audio Detection"),    QT_TRANSLATE_NOOP("QObject", "Mutation Detection"),
        QT_TRANSLATE_NOOP("QObject", "Bad Focus Detection"), "", "",
        QT_TRANSLATE_NOOP("QObject", "Abnormality Alarm"),  QT_TRANSLATE_NOOP("QObject", "IVS Analyse"),
    };
    static const char* const kDoorAndMapTypes[] = {
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Open Door"),  QT_TRANSLATE_NOOP("ClientLogCtrl", "Close Door"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Add Map"),    QT_TRANSLATE_NOOP("ClientLogCtrl", "Modify Map"),
        QT_TRANSLATE_NOOP("ClientLogCtrl", "Delete Map"),
    };
    if (type >= kLogOpenDoor && type <= kLogDeleteMap)
        return QCoreApplication::translate("ClientLogCtrl", kDoorAndMapTypes[type - kLogOpenDoor]);
    if (type >= 1 && type <= 20)
        return QCoreApplication::translate("ClientLogCtrl", kClientTypes[type - 1]);
    if (type >= 21 && type <= 31 && kAlarmTypes[type - 21][0] != '\0')
        return QCoreApplication::translate("QObject", kAlarmTypes[type - 21]);
    return QString();
}
