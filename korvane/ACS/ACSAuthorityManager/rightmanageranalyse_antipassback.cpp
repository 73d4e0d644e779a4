// Anti-passback rules reach a controller through the access-control logic rather than the device
// download: a centralised controller takes each rule as one record, any other controller takes the rule's
// routes and then the switch of each door.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int32_t kDeletedOperation = 3;
// The controller needs these pauses between the route writes and before each door's switch.
constexpr unsigned kAfterFirstRouteMs = 500;
constexpr unsigned kBetweenRoutesMs = 50;
constexpr unsigned kBeforeDoorsMs = 100;
constexpr unsigned kPerDoorMs = 500;

std::vector<std::string> DecimalTexts(const std::vector<int32_t>& values)
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const int32_t value : values)
        texts.push_back(std::to_string(value));
    return texts;
}

// Two consecutive routes as the two reader sets of one route write; empty sets past the rule's routes.
std::vector<std::vector<std::string>> RoutePair(const Nexa::AcsAntiPassBack_t& rule, size_t first)
{
    std::vector<std::vector<std::string>> sets(2);
    for (size_t i = 0; i < 2 && first + i < rule.vecRoutes.size(); ++i)
        sets[i] = DecimalTexts(rule.vecRoutes[first + i].vecReaders);
    return sets;
}
} // namespace

void RightManagerAnalyse::ToAntiPassBackConfig(const Nexa::AcsAntiPassBack_t& rule,
                                               MeridLogic::AcsCentralAntiPassBack_t& out)
{
    for (const Nexa::AcsAntiPassBackRoute_t& route : rule.vecRoutes) {
        MeridLogic::AcsCentralReaderGroup_t group;
        group.vecReaders = DecimalTexts(route.vecReaders);
        group.nReaderCount = static_cast<int32_t>(group.vecReaders.size());
        out.vecReaderGroups.push_back(std::move(group));
    }
    out.bEnable = rule.Enable != 0 && !out.vecReaderGroups.empty();
    out.nRuleIndex = static_cast<uint32_t>(rule.DoorIdx);
    out.nTimeZoneIndex = GetDeviceTimeZoneSeq(rule.TimeZoneID, rule.DeviceID) - 1;
    out.strName = rule.AntiPassBackName.toLocal8Bit().toStdString();
}

void RightManagerAnalyse::ToMultiDoorConfig(const Nexa::AcsMultiDoorLock_t& interlock, MeridLogic::AbLockConfig& out)
{
    for (const Nexa::AcsMultiDoorQueue_t& queue : interlock.vecDoorQueue) {
        MeridLogic::AbLockDoorGroup group;
        group.vecDoors = queue.vecDoorIndex;
        group.nDoorCount = static_cast<int32_t>(group.vecDoors.size());
        out.vecDoorGroups.push_back(std::move(group));
    }
    // A deleted interlock still goes out, switched off, so that the controller drops it.
    out.bEnable = interlock.Enable != 0 && !out.vecDoorGroups.empty() && interlock.OperatorType != kDeletedOperation;
    out.nLockIndex = interlock.MultiDoorLockIdx;
    out.nTimeZoneIndex = GetDeviceTimeZoneSeq(interlock.TimeZoneID, interlock.DeviceID) - 1;
    out.strName = interlock.MultiDoorLockName.toLocal8Bit().toStdString();
}

void RightManagerAnalyse::GetAntiPassBackDoorFlags(const Nexa::AcsAntiPassBack_t& rule, int doorCount,
                                                   std::array<bool, 32>& flags)
{
    flags.fill(false);
    if (rule.vecRoutes.empty())
        return;
    std::array<bool, 5> occurs{};
    for (const Nexa::AcsAntiPassBackRoute_t& route : rule.vecRoutes)
        for (const int32_t door : route.vecReaders)
            if (door >= 1 && door <= 4)
                occurs[size_t(door)] = true;
    switch (doorCount) {
    case 1:
        flags[0] = true;
        break;
    case 2:
        flags[0] = occurs[1] || occurs[2];
        flags[1] = occurs[3] || occurs[4];
        break;
    case 4:
        for (size_t door = 1; door <= 4; ++door)
            flags[door - 1] = occurs[door];
        break;
    default:
        break;
    }
}

bool RightManagerAnalyse::CanSendRuleTo(int64_t deviceId, int& doorCount)
{
    if (!m_deviceManager || !m_accessControl || !m_deviceManager->IsDeviceOnline(deviceId))
        return false;
    MeridLogic::IDevice* device = m_deviceManager->GetDevice(deviceId);
    if (!device)
        return false;
    doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
    device->Release();
    return true;
}

void RightManagerAnalyse::SwitchAntiPassBackDoors(int64_t deviceId, int doorCount, const std::array<bool, 32>* flags,
                                                  bool enable)
{
    for (int door = 0; door < doorCount && !m_bStop; ++door) {
        ProcessEventsFor(kPerDoorMs);
        if (m_bStop)
            break;
        const bool flagged = flags && door < static_cast<int>(flags->size()) && (*flags)[size_t(door)];
        SendRuleWrite(MeridLogic::EventRuleEnableSet, deviceId,
                      m_accessControl->SetRuleEnable(deviceId, door, flagged && enable));
    }
}

void RightManagerAnalyse::SendRuleWrite(int32_t answerEvent, int64_t deviceId, int sent, int32_t index)
{
    // Expected before the answer can be taken: answers are taken only during the pauses, on this thread.
    m_pRuleAnswers->Expect(answerEvent, deviceId, index);
    if (sent != 0)
        m_pRuleAnswers->Fail();
}

bool RightManagerAnalyse::WaitRuleAnswers()
{
    // The pauses end at once after a stop: waiting on would only hold the operator.
    if (m_bStop)
        return !m_pRuleAnswers->Failed();
    return m_pRuleAnswers->Wait();
}

bool RightManagerAnalyse::DownAntiPassBackToDevice(const Nexa::AcsAntiPassBack_t& rule)
{
    const int64_t deviceId = rule.DeviceID;
    int doorCount = 0;
    if (!CanSendRuleTo(deviceId, doorCount))
        return false;
    const bool inExpandList = m_treeExpand && m_treeExpand->DeviceIsInExpandList(deviceId);
    const bool central = rule.AntiPassBackType == 1 && inExpandList;
    if (!central && (rule.AntiPassBackType != 0 || inExpandList))
        return false;

    // The rule went only when the controller took every write of it: each answer is waited for.
    AcsRuleAnswerWait::Scope operation(*m_pRuleAnswers);
    if (!operation.Started())
        return false;
    if (central) {
        MeridLogic::AcsCentralAntiPassBack_t record;
        ToAntiPassBackConfig(rule, record);
        SendRuleWrite(MeridLogic::EventCentralAntiPassBackSet, deviceId,
                      m_accessControl->SetCentralAntiPassBack(deviceId, record));
    } else {
        WriteAntiPassBackRoutes(rule, doorCount);
    }
    return WaitRuleAnswers();
}

void RightManagerAnalyse::WriteAntiPassBackRoutes(const Nexa::AcsAntiPassBack_t& rule, int doorCount)
{
    const int64_t deviceId = rule.DeviceID;
    if (rule.vecRoutes.empty()) {
        SwitchAntiPassBackDoors(deviceId, doorCount, nullptr, false);
        return;
    }
    const bool pairOne = rule.vecRoutes.size() >= 2;
    if (pairOne)
        SendRuleWrite(MeridLogic::EventOpenDoorRouteSet, deviceId,
                      m_accessControl->SetOpenDoorRoute(deviceId, 0, RoutePair(rule, 0)));
    ProcessEventsFor(kAfterFirstRouteMs);
    // Without a second pair the remaining route slots repeat the first pair (empty with a single route).
    const auto rest = rule.vecRoutes.size() >= 4 ? RoutePair(rule, 2)
                                                 : (pairOne ? RoutePair(rule, 0)
                                                            : std::vector<std::vector<std::string>>(2));
    for (int32_t slot = 1; slot <= 3; ++slot) {
        if (slot > 1)
            ProcessEventsFor(kBetweenRoutesMs);
        SendRuleWrite(MeridLogic::EventOpenDoorRouteSet, deviceId,
                      m_accessControl->SetOpenDoorRoute(deviceId, slot, rest));
    }
    std::array<bool, 32> flags{};
    GetAntiPassBackDoorFlags(rule, doorCount, flags);
    ProcessEventsFor(kBeforeDoorsMs);
    SwitchAntiPassBackDoors(deviceId, doorCount, &flags, rule.Enable != 0);
}
