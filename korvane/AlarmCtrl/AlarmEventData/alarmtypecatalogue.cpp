/*
 * Sorts alarm type codes into kinds and turns an alarm's source text into names for display.
 * IsAlarmEventType, IsChannelAlarmType and IsDeviceAlarmType are built on the list functions, so a
 * code added to a list changes their answers too. The two source functions split the text at "$",
 * ask the device manager for names and hand back the device and channel pointers they got with
 * Release.
 */
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"

#include <QCoreApplication>
#include <QSet>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "System/qsystem.h"
#include "View/Common/alarmtypename.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// Free functions have no tr of their own, so texts are looked up under this fixed context; a new
// text has to stand under the same context in the translation files.
QString Tr(const char* text)
{
    return QCoreApplication::translate("AlarmTypeCatalogue", text);
}

// The list comes by value and is extended with both ends included: 147 to 160 adds 14 codes.
QList<int> AscendingFrom(QList<int> list, int first, int last)
{
    for (int code = first; code <= last; ++code)
        list.append(code);
    return list;
}

bool IsChineseLanguage()
{
    QSystem* system = QSystem::GetInstance();
    // Without a QSystem instance the answer is false, which selects the shorter IVS list.
    return system && system->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}

MeridLogic::IDeviceManager* DeviceManager()
{
    return TalClientApp().m_pDeviceManager;
}

} // namespace

// The lists are built once (thread-safe static initialisation) and copied to every caller.
QList<int> GetVideoAlarmTypes()
{
    static const QList<int> list{1, 4, 3, 19, 20, 8, 25, 26, 29, 30};
    return list;
}

QList<int> GetChannelVideoAlarmTypes()
{
    static const QList<int> list{1, 4, 3, 19, 20, 8, 25, 26, 29, 30};
    return list;
}

QList<int> GetBasicVideoAlarmTypes()
{
    static const QList<int> list{1, 4, 3, 19, 20, 8};
    return list;
}

QList<int> GetIvsAlarmTypes()
{
    static const QList<int> chinese{302, 303, 319, 305, 577, 326, 307, 311, 309, 578, 579, 1001, 1002, 306,
                                    314, 675, 826, 886, 856, 316, 310, 304, 892, 893, 894, 833, 1003, 1004};
    // The same order without 307, 311, 309 and 578. Both lists stay in memory and only the choice
    // between them is made at each call.
    static const QList<int> other{302, 303, 319, 305, 577, 326, 579, 1001, 1002, 306, 314, 675,
                                  826, 886, 856, 316, 310, 304, 892, 893, 894, 833, 1003, 1004};
    return IsChineseLanguage() ? chinese : other;
}

QList<int> GetDeviceAlarmTypes()
{
    static const QList<int> list{10, 6, 5, 12, 24, 27, 28};
    return list;
}

QList<int> GetDeviceAlarmTypesWithVoltage()
{
    // The device list without 28, so that 27 can stand for both voltage alarms; GetAlarmTypeText
    // has the matching wording.
    static const QList<int> list{10, 6, 5, 12, 24, 27};
    return list;
}

QList<int> GetDeviceAlarmTypesNoVoltage()
{
    // Leaves out both 27 and 28.
    static const QList<int> list{10, 6, 5, 12, 24};
    return list;
}

QList<int> GetAlarmHostAlarmTypes()
{
    static const QList<int> list{40, 41, 42, 43, 44, 45, 46, 47, 51, 50, 48, 22, 52, 53};
    return list;
}

QList<int> GetExternalAlarmTypes()
{
    static const QList<int> list{2};
    return list;
}

QList<int> GetThermalAlarmTypes()
{
    static const QList<int> list{31, 32, 33, 34, 35, 36, 37, 38, 903};
    return list;
}

QList<int> GetACSAlarmTypes()
{
    static const QList<int> list{22, 102, 101, 104, 120};
    return list;
}

QList<int> GetACSAbnormalEventTypes()
{
    static const QList<int> list{121, 122, 124, 125, 132, 133, 134, 129, 126, 161, 162, 166, 167, 168};
    return list;
}

QList<int> GetACSNormalEventTypes()
{
    static const QList<int> list = AscendingFrom({106, 109, 110, 117, 114, 108, 111, 142, 143}, 147, 160);
    return list;
}

bool IsAlarmEventType(int type)
{
    static const QSet<int> handled = [] {
        QSet<int> set;
        for (const QList<int>& list : {GetVideoAlarmTypes(), GetIvsAlarmTypes(), GetDeviceAlarmTypes(),
                                       GetAlarmHostAlarmTypes(), GetExternalAlarmTypes(), GetThermalAlarmTypes()})
            for (int code : list)
                set.insert(code);
        set.insert(2);
        set.insert(28);
        return set;
    }();
    return handled.contains(type);
}

bool IsACSEventType(int type)
{
    // Codes 2 and 22 also pass IsAlarmEventType, so the two tests do not exclude each other; 23
    // and 101 to 198 pass only this one.
    return type == 2 || type == 22 || type == 23 || (type >= 101 && type <= 198);
}

bool IsChannelAlarmType(int type)
{
    // The lists are asked at each call, so the IVS part follows the current language, unlike the
    // set in IsAlarmEventType.
    return GetVideoAlarmTypes().contains(type) || GetIvsAlarmTypes().contains(type) ||
           GetThermalAlarmTypes().contains(type);
}

bool IsExternalAlarmType(int type)
{
    return type == 2;
}

bool IsDeviceAlarmType(int type)
{
    return GetDeviceAlarmTypes().contains(type);
}

bool AlarmEvent_t::IsAlarmEvent() const
{
    return IsAlarmEventType(key.AlarmType);
}

bool AlarmEvent_t::IsACSEvent() const
{
    return IsACSEventType(key.AlarmType);
}

QString GetAlarmTypeText(int type, bool mergeVoltage)
{
    if (mergeVoltage && type == 27)
        return Tr("Voltage Alarm");
    return GetAlarmTypeName(type);
}

QString GetAlarmSourceName(const QString& source, unsigned channelKind, int mode, const QString& separator,
                           int* status)
{
    // Set first, so that each early return below reports unknown unless it writes another value.
    if (status)
        *status = -1;
    MeridLogic::IDeviceManager* devices = DeviceManager();
    if (!devices)
        return QString();
    QString result = Tr("Unknown Device");
    const QStringList fields = source.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return result;
    // The first field is the id and the fourth the channel index: "12$1$0$3" is device 12, channel
    // 3.
    const qint64 id = fields.at(0).toLongLong();
    const int index = fields.at(3).toInt();
    // In this mode the id names an e-map, so the branch has to come before the device lookup.
    if (mode == -2) {
        MeridLogic::EmapInfo_t map;
        if (devices->GetEmapInfo(id, map) != 0)
            return Tr("Unknown Emap");
        if (status)
            *status = 0;
        return QString::fromStdString(map.m_name);
    }
    MeridLogic::IDevice* device = devices->GetDevice(id);
    if (!device)
        return result;
    if (!devices->IsDeviceOnline(id)) {
        // The device pointer has to be given back on this early way out as well as at the end.
        device->Release();
        if (status)
            *status = -2;
        return Tr("Device Offline");
    }
    const QString deviceName = QString::fromStdString(device->GetName());
    MeridLogic::IChannel* channel = device->GetChannel(int(channelKind), index);
    // When the device has no such channel, the text stays "Unknown Device" with status -1,
    // although the device itself was found.
    if (channel) {
        const QString channelName = QString::fromStdString(channel->GetName());
        channel->Release();
        if (channelName.isEmpty() || mode == 0)
            result = deviceName;
        else
            result = deviceName + separator + channelName;
        if (status)
            *status = 0;
    }
    device->Release();
    return result;
}

QStringList GetAlarmSourceLocation(const QString& source, int alarmType)
{
    // There are three entries on every path, so a caller may index them. A failed lookup leaves
    // its own slot empty, and what was found before it is kept.
    QStringList location{QString(), QString(), QString()};
    MeridLogic::IDeviceManager* devices = DeviceManager();
    const QStringList fields = source.split(QLatin1Char('$'));
    if (fields.size() != 4 || !devices)
        return location;
    const qint64 deviceId = fields.at(0).toLongLong();
    const qint64 number = fields.at(3).toLongLong();
    MeridLogic::TabDevice_t info;
    if (devices->GetDeviceInfo(deviceId, info) != 0)
        return location;
    location[1] = QString::fromStdString(info.m_name);
    MeridLogic::GroupInfo_t group;
    // A missing group does not end the search; only its slot stays empty.
    if (devices->GetGroupInfo(info.m_groupId, group) == 0)
        location[0] = QString::fromStdString(group.m_name);
    const int deviceType = devices->GetDeviceType(deviceId);
    // Here the name comes from the device's own video channel 0, and the channel record below is
    // not asked for.
    if (deviceType == 1 && fields.at(1).toLongLong() != 3 && number == 0) {
        if (MeridLogic::IDevice* device = devices->GetDevice(deviceId)) {
            if (MeridLogic::IChannel* channel = device->GetChannel(MeridLogic::ChannelVideo, 0)) {
                location[2] = QString::fromStdString(channel->GetName());
                channel->Release();
            }
            device->Release();
        }
        return location;
    }
    MeridLogic::ChannelRecord channel;
    if (devices->GetChannel(number, channel) != 0)
        return location;
    // m_number counts from 0 and is shown from 1: number 4 reads DefenceArea5, or SubsystemArea5
    // for alarm type 51, before translation.
    if (deviceType == 15)
        location[2] = (alarmType == 51 ? Tr("SubsystemArea") : Tr("DefenceArea")) + QString::number(channel.m_number + 1);
    else
        location[2] = QString::fromStdString(channel.m_name);
    return location;
}

bool IsAlarmSchemeDefault(const AlarmScheme_t* scheme)
{
    // A null scheme and one that is switched on both count as not default.
    if (!scheme || scheme->bOpen)
        return false;
    // A freshly built scheme is the yardstick, so a changed default in AlarmScheme_t changes this
    // test with it. Only the members compared below count; a new member that matters needs its own
    // check here.
    const AlarmScheme_t fresh;
    if (scheme->stBaseInfo.bOpenSound != fresh.stBaseInfo.bOpenSound ||
        scheme->stBaseInfo.bEmapTwinkle != fresh.stBaseInfo.bEmapTwinkle)
        return false;
    if (!scheme->stLinkVideoInfo.mapLinkVideo.isEmpty() || !scheme->lstLinkAlarmOut.isEmpty())
        return false;
    for (int day = 0; day < AlarmScheme_t::DayCount; ++day) {
        if (!(scheme->lstDefenceTime[day] == fresh.lstDefenceTime[day]))
            return false;
    }
    return scheme->lstLinkDoor.isEmpty();
}
