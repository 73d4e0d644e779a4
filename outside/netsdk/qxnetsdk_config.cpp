// Configurations of an access controller: the records, their texts, and what the controller keeps of them.
#include "netsdk/qxnetsdk.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "netsdk/qxnetsdkivssession.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;

namespace {

constexpr const char* kDoorConfig = "AccessControl";
constexpr const char* kInterlockConfig = "AccessControlGeneral";
constexpr const char* kDoorGroupConfig = "OpenDoorGroup";
constexpr const char* kScheduleConfig = "AccessTimeSchedule";
constexpr int kScheduleChannels = 256;

enum class Config { None, Door, Interlock, DoorGroup, Schedule };

Config ConfigOf(const char* name, uint32_t* recordSize)
{
    struct Known
    {
        const char* name;
        Config config;
        uint32_t size;
    };
    static const Known known[] = {
        {kDoorConfig, Config::Door, sizeof(DoorCfg_t)},
        {kInterlockConfig, Config::Interlock, sizeof(DoorLockCfg_t)},
        {kDoorGroupConfig, Config::DoorGroup, sizeof(OpenDoorGroupCfg_t)},
        {kScheduleConfig, Config::Schedule, sizeof(TimeScheduleCfg_t)},
    };
    for (const Known& k : known) {
        if (name && std::strcmp(name, k.name) == 0) {
            if (recordSize)
                *recordSize = k.size;
            return k.config;
        }
    }
    return Config::None;
}

QJsonArray SectionText(const AcsTimeSection_t& section)
{
    return QJsonArray{section.nEnable, section.nStartHour, section.nStartMinute, section.nStartSecond,
                      section.nEndHour, section.nEndMinute, section.nEndSecond};
}

bool ReadSection(const QJsonValue& value, AcsTimeSection_t* section)
{
    const QJsonArray parts = value.toArray();
    if (parts.size() != 7)
        return false;
    int32_t* fields[] = {&section->nEnable, &section->nStartHour, &section->nStartMinute, &section->nStartSecond,
                         &section->nEndHour, &section->nEndMinute, &section->nEndSecond};
    for (int i = 0; i < 7; ++i)
        *fields[i] = parts.at(i).toInt();
    return true;
}

QJsonObject DoorText(const DoorCfg_t& door)
{
    QJsonObject text;
    text.insert(QStringLiteral("OpenMethod"), door.nOpenMethod);
    text.insert(QStringLiteral("FirstEnterEnable"), door.nFirstEnterEnable);
    text.insert(QStringLiteral("FirstEnterStatus"), door.nFirstEnterStatus);
    text.insert(QStringLiteral("FirstEnterSchedule"), door.nFirstEnterSchedule);
    text.insert(QStringLiteral("RemoteCheckAlways"), door.nRemoteCheckAlways);
    text.insert(QStringLiteral("RemoteCheckBySchedule"), door.nRemoteCheckBySchedule);
    text.insert(QStringLiteral("RemoteCheckSchedule"), door.nRemoteCheckSchedule);
    text.insert(QStringLiteral("RemoteCheckScheduleSet"), door.nRemoteCheckScheduleSet);
    return text;
}

bool ReadDoor(const QJsonObject& text, DoorCfg_t* door)
{
    if (!text.contains(QStringLiteral("OpenMethod")))
        return false;
    door->nOpenMethod = text.value(QStringLiteral("OpenMethod")).toInt();
    door->nFirstEnterEnable = text.value(QStringLiteral("FirstEnterEnable")).toInt();
    door->nFirstEnterStatus = text.value(QStringLiteral("FirstEnterStatus")).toInt();
    door->nFirstEnterSchedule = text.value(QStringLiteral("FirstEnterSchedule")).toInt();
    door->nRemoteCheckAlways = text.value(QStringLiteral("RemoteCheckAlways")).toInt();
    door->nRemoteCheckBySchedule = text.value(QStringLiteral("RemoteCheckBySchedule")).toInt();
    door->nRemoteCheckSchedule = text.value(QStringLiteral("RemoteCheckSchedule")).toInt();
    door->nRemoteCheckScheduleSet = text.value(QStringLiteral("RemoteCheckScheduleSet")).toInt();
    return true;
}

QJsonObject InterlockText(const DoorLockCfg_t& lock)
{
    QJsonArray groups;
    for (int g = 0; g < std::clamp(lock.nGroupCount, 0, 15); ++g) {
        QJsonArray doors;
        for (int d = 0; d < std::clamp(lock.groups[g].nDoorCount, 0, 4); ++d)
            doors.append(lock.groups[g].doors[d]);
        groups.append(doors);
    }
    QJsonObject text;
    text.insert(QStringLiteral("Present"), lock.bLockPresent);
    text.insert(QStringLiteral("Enable"), lock.nEnable);
    text.insert(QStringLiteral("Groups"), groups);
    return text;
}

bool ReadInterlock(const QJsonObject& text, DoorLockCfg_t* lock)
{
    const QJsonArray groups = text.value(QStringLiteral("Groups")).toArray();
    if (!text.contains(QStringLiteral("Enable")) || groups.size() > 15)
        return false;
    lock->bLockPresent = static_cast<uint8_t>(text.value(QStringLiteral("Present")).toInt());
    lock->nEnable = text.value(QStringLiteral("Enable")).toInt();
    lock->nGroupCount = groups.size();
    for (int g = 0; g < groups.size(); ++g) {
        const QJsonArray doors = groups.at(g).toArray();
        if (doors.size() > 4)
            return false;
        lock->groups[g].nDoorCount = doors.size();
        for (int d = 0; d < doors.size(); ++d)
            lock->groups[g].doors[d] = doors.at(d).toInt();
    }
    return true;
}

QJsonObject DoorGroupText(const OpenDoorGroupCfg_t& config)
{
    QJsonArray groups;
    for (int g = 0; g < std::clamp(config.nGroupCount, 0, 4); ++g) {
        const OpenDoorGroup_t& group = config.groups[g];
        QJsonArray members;
        for (int m = 0; m < std::clamp(group.nMemberCount, 0, 64); ++m) {
            QJsonObject member;
            member.insert(QStringLiteral("Identity"),
                          QString::fromLatin1(NetSdkSession::FieldText(group.members[m].szIdentity).c_str()));
            member.insert(QStringLiteral("OpenType"), group.members[m].nOpenType);
            members.append(member);
        }
        QJsonObject item;
        item.insert(QStringLiteral("Required"), group.nRequired);
        item.insert(QStringLiteral("Members"), members);
        groups.append(item);
    }
    QJsonObject text;
    text.insert(QStringLiteral("Groups"), groups);
    return text;
}

bool ReadDoorGroup(const QJsonObject& text, OpenDoorGroupCfg_t* config)
{
    if (!text.contains(QStringLiteral("Groups")))
        return false;
    const QJsonArray groups = text.value(QStringLiteral("Groups")).toArray();
    if (groups.size() > 4)
        return false;
    config->nGroupCount = groups.size();
    for (int g = 0; g < groups.size(); ++g) {
        const QJsonObject item = groups.at(g).toObject();
        const QJsonArray members = item.value(QStringLiteral("Members")).toArray();
        if (members.size() > 64)
            return false;
        OpenDoorGroup_t& group = config->groups[g];
        group.nRequired = item.value(QStringLiteral("Required")).toInt();
        group.nMemberCount = members.size();
        for (int m = 0; m < members.size(); ++m) {
            const QJsonObject member = members.at(m).toObject();
            NetSdkSession::PutField(group.members[m].szIdentity,
                                    member.value(QStringLiteral("Identity")).toString().toLatin1().toStdString());
            group.members[m].nOpenType = member.value(QStringLiteral("OpenType")).toInt();
        }
    }
    return true;
}

QJsonObject ScheduleText(const TimeScheduleCfg_t& schedule)
{
    QJsonArray days;
    for (const auto& day : schedule.days) {
        QJsonArray sections;
        for (const AcsTimeSection_t& section : day)
            sections.append(SectionText(section));
        days.append(sections);
    }
    QJsonObject text;
    text.insert(QStringLiteral("Days"), days);
    if (schedule.nNamePresent)
        text.insert(QStringLiteral("Name"),
                    QString::fromLocal8Bit(NetSdkSession::FieldText(schedule.szName).c_str()));
    return text;
}

bool ReadSchedule(const QJsonObject& text, TimeScheduleCfg_t* schedule)
{
    const QJsonArray days = text.value(QStringLiteral("Days")).toArray();
    if (days.size() != 7)
        return false;
    for (int d = 0; d < 7; ++d) {
        const QJsonArray sections = days.at(d).toArray();
        if (sections.size() != 4)
            return false;
        for (int k = 0; k < 4; ++k) {
            if (!ReadSection(sections.at(k), &schedule->days[d][k]))
                return false;
        }
    }
    if (text.contains(QStringLiteral("Name"))) {
        schedule->nNamePresent = 1;
        NetSdkSession::PutField(schedule->szName, text.value(QStringLiteral("Name")).toString().toLocal8Bit().toStdString());
    }
    return true;
}

QByteArray Packed(Config config, const void* record)
{
    QJsonObject text;
    switch (config) {
    case Config::Door: text = DoorText(*static_cast<const DoorCfg_t*>(record)); break;
    case Config::Interlock: text = InterlockText(*static_cast<const DoorLockCfg_t*>(record)); break;
    case Config::DoorGroup: text = DoorGroupText(*static_cast<const OpenDoorGroupCfg_t*>(record)); break;
    case Config::Schedule: text = ScheduleText(*static_cast<const TimeScheduleCfg_t*>(record)); break;
    case Config::None: return QByteArray();
    }
    return QJsonDocument(text).toJson(QJsonDocument::Compact);
}

// Parses into a fresh record; false leaves the caller's untouched.
bool Parse(Config config, const char* text, void* record)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    switch (config) {
    case Config::Door: {
        auto parsed = std::make_unique<DoorCfg_t>();
        if (!ReadDoor(object, parsed.get()))
            return false;
        std::memcpy(record, parsed.get(), sizeof(DoorCfg_t));
        return true;
    }
    case Config::Interlock: {
        auto parsed = std::make_unique<DoorLockCfg_t>();
        if (!ReadInterlock(object, parsed.get()))
            return false;
        std::memcpy(record, parsed.get(), sizeof(DoorLockCfg_t));
        return true;
    }
    case Config::DoorGroup: {
        auto parsed = std::make_unique<OpenDoorGroupCfg_t>();
        if (!ReadDoorGroup(object, parsed.get()))
            return false;
        std::memcpy(record, parsed.get(), sizeof(OpenDoorGroupCfg_t));
        return true;
    }
    case Config::Schedule: {
        auto parsed = std::make_unique<TimeScheduleCfg_t>();
        if (!ReadSchedule(object, parsed.get()))
            return false;
        std::memcpy(record, parsed.get(), sizeof(TimeScheduleCfg_t));
        return true;
    }
    case Config::None: return false;
    }
    return false;
}

bool ChannelFits(Config config, int channel, const Sim::DeviceRecord& device)
{
    switch (config) {
    case Config::Door:
    case Config::DoorGroup: return channel >= 0 && channel < static_cast<int>(device.doors.size());
    case Config::Interlock: return channel == -1;
    case Config::Schedule: return channel >= 0 && channel < kScheduleChannels;
    case Config::None: return false;
    }
    return false;
}

// What a controller answers for a configuration never written: a door opened by card with first-card
// off, nothing else set.
QByteArray DefaultText(Config config)
{
    switch (config) {
    case Config::Door: {
        auto door = std::make_unique<DoorCfg_t>();
        door->nOpenMethod = 8;
        door->nFirstEnterStatus = 2;
        return Packed(config, door.get());
    }
    case Config::Interlock: return Packed(config, std::make_unique<DoorLockCfg_t>().get());
    case Config::DoorGroup: return Packed(config, std::make_unique<OpenDoorGroupCfg_t>().get());
    case Config::Schedule: return Packed(config, std::make_unique<TimeScheduleCfg_t>().get());
    case Config::None: break;
    }
    return QByteArray();
}

void SetError(int* error, uint32_t code)
{
    NetSdkSession::SetLastError(code);
    if (error)
        *error = static_cast<int>(code);
}

} // namespace

int NetSdk_GetNewDevConfig(int64_t loginHandle, const char* name, int channel, char* buffer, int bufferSize,
                           int* error, int)
{
    if (NetSdkIvs::IsConfigName(name))
        return NetSdkIvs::GetConfig(loginHandle, name, channel, buffer, bufferSize, error);
    if (error)
        *error = 0;
    const Config config = ConfigOf(name, nullptr);
    if (config == Config::None || !buffer || bufferSize <= 0) {
        SetError(error, kNetSdkErrorBadBlock);
        return 0;
    }
    QByteArray text;
    const bool done = NetSdkSession::OnController(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!ChannelFits(config, channel, device))
            return Fail(kNetSdkErrorBadBlock);
        const auto& kept = device.authority.configs[name];
        const auto it = kept.find(channel);
        text = it == kept.end() ? DefaultText(config) : QByteArray::fromStdString(it->second);
        return true;
    });
    if (!done || text.size() >= bufferSize) {
        SetError(error, done ? kNetSdkErrorBadBlock : NetSdk_GetLastError());
        return 0;
    }
    std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()) + 1);
    return 1;
}

int NetSdk_SetNewDevConfig(int64_t loginHandle, const char* name, int channel, const char* text, int textSize,
                           int* error, int* restart, int)
{
    if (restart)
        *restart = 0;
    if (NetSdkIvs::IsConfigName(name))
        return NetSdkIvs::SetConfig(loginHandle, name, channel, text, textSize, error);
    if (error)
        *error = 0;
    uint32_t recordSize = 0;
    const Config config = ConfigOf(name, &recordSize);
    if (config == Config::None || !text || textSize <= 0 || strnlen(text, size_t(textSize)) >= size_t(textSize)) {
        SetError(error, kNetSdkErrorBadBlock);
        return 0;
    }
    std::vector<char> check(recordSize);
    if (!Parse(config, text, check.data())) {
        SetError(error, kNetSdkErrorBadConfig);
        return 0;
    }
    const bool done = NetSdkSession::OnController(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!ChannelFits(config, channel, device))
            return Fail(kNetSdkErrorBadBlock);
        device.authority.configs[name][channel] = text;
        return true;
    });
    if (!done)
        SetError(error, NetSdk_GetLastError());
    return done ? 1 : 0;
}

namespace NetSdkSession {

int ParseAcsConfig(const char* name, const char* text, void* record, uint32_t recordSize, int* parsedSize)
{
    if (!name || !text || !record)
        return 0;
    uint32_t size = 0;
    const Config config = ConfigOf(name, &size);
    if (config == Config::None || recordSize < size || !Parse(config, text, record))
        return 0;
    if (parsedSize)
        *parsedSize = static_cast<int>(size);
    return 1;
}

int PacketAcsConfig(const char* name, const void* record, uint32_t recordSize, char* buffer, uint32_t bufferSize)
{
    uint32_t size = 0;
    const Config config = ConfigOf(name, &size);
    if (config == Config::None || !record || !buffer || recordSize != size)
        return 0;
    const QByteArray text = Packed(config, record);
    if (text.isEmpty() || static_cast<uint32_t>(text.size()) >= bufferSize)
        return 0;
    std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()) + 1);
    return 1;
}

} // namespace NetSdkSession

int NetSdk_SetDevConfigByType(int64_t loginHandle, int configType, int channel, void* record, int recordSize,
                              int, int, void*)
{
    const bool holidayGroup = configType == kNetSdkConfigHolidayGroup;
    const int expected = holidayGroup ? static_cast<int>(sizeof(HolidayGroupCfg_t))
                                      : static_cast<int>(sizeof(SpecialDayScheduleCfg_t));
    if ((!holidayGroup && configType != kNetSdkConfigSpecialDaySchedule) || !record || recordSize != expected
        || *static_cast<const int32_t*>(record) != expected || channel < 0) {
        NetSdkSession::SetLastError(kNetSdkErrorBadBlock);
        return 0;
    }
    const auto* bytes = static_cast<const char*>(record);
    return NetSdkSession::OnController(loginHandle, [&](Sim::DeviceRecord& device) {
        auto& kept = holidayGroup ? device.authority.holidayGroups : device.authority.specialDays;
        kept[channel].assign(bytes, bytes + recordSize);
        return true;
    }) ? 1 : 0;
}
