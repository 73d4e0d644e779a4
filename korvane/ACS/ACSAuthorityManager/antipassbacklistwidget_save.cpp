// Saving a rule the editor confirmed: it goes to the controller first, and only what the controller took
// is stored, shown and cached.
#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevice.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kAddMode = 1;
constexpr int kAntiPassBackKind = 6;
constexpr int kTimeZoneTask = 15;
// The controller needs these pauses between the writes of a local rule.
constexpr unsigned kBetweenRoutesMs = 50;
constexpr unsigned kAfterRoutesMs = 500;
constexpr unsigned kBeforeDoorsMs = 200;
constexpr unsigned kPerDoorMs = 100;
constexpr unsigned kAfterCentralMs = 500;

std::vector<std::string> DecimalTexts(const std::vector<int32_t>& readers)
{
    std::vector<std::string> texts;
    for (const int32_t reader : readers)
        texts.push_back(std::to_string(reader));
    return texts;
}

bool IsAllDay(uint32_t timeZoneId)
{
    return timeZoneId == 0 || timeZoneId == 255;
}
} // namespace

void AntiPassBackListWidget::SendRuleEnable(int64_t deviceId, int32_t door, bool enable)
{
    m_pAnswerWait->Expect(MeridLogic::EventRuleEnableSet, deviceId);
    if (!m_services.accessControl || m_services.accessControl->SetRuleEnable(deviceId, door, enable) != 0)
        m_pAnswerWait->Fail();
}

void AntiPassBackListWidget::SendCentralConfig(const Nexa::AcsAntiPassBack_t& rule, bool enable)
{
    MeridLogic::AcsCentralAntiPassBack_t config;
    if (m_services.rightManager)
        m_services.rightManager->ToAntiPassBackConfig(rule, config);
    config.bEnable = enable;
    m_pAnswerWait->Expect(MeridLogic::EventCentralAntiPassBackSet, rule.DeviceID);
    if (!m_services.accessControl || m_services.accessControl->SetCentralAntiPassBack(rule.DeviceID, config) != 0)
        m_pAnswerWait->Fail();
}

bool AntiPassBackListWidget::StoreSentRule(Nexa::AcsAntiPassBack_t& rule, int mode, bool findRowByKey)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return false;
    if (mode == kAddMode) {
        const uint32_t previousKey = rule.KeyID;
        rule.KeyID = rights->GetNewKeyID(kAntiPassBackKind);
        if (rights->AddAntiPassBack(rule) != 0) {
            rule.KeyID = previousKey;
            return false;
        }
        AddRow(rule);
        m_vecAntiPassBack.push_back(rule);
        return true;
    }
    if (rights->SaveAntiPassBack(rule) != 0)
        return false;
    if (rule.AntiPassBackType == 0)
        BuildRouteText(rule);
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const bool match = findRowByKey ? RowKeyId(row) == rule.KeyID : RowDeviceId(row) == rule.DeviceID;
        if (!match)
            continue;
        m_pModel->setData(m_pModel->index(row, ColName), rule.AntiPassBackName, Qt::EditRole);
        m_pModel->setData(m_pModel->index(row, ColRemark), rule.AntiPassRemark, Qt::EditRole);
        break;
    }
    ReplaceCachedRule(rule);
    return true;
}

void AntiPassBackListWidget::SaveLocalAntiPassBack(Nexa::AcsAntiPassBack_t& rule, int mode)
{
    AcsRuleAnswerWait::Scope operation(*m_pAnswerWait);
    if (!operation.Started())
        return;
    MeridLogic::IDevice* device = TakeDevice(rule.DeviceID);
    if (!device)
        return;
    if (!device->IsOnline()) {
        device->Release();
        Notice(tr("The controller is offline"));
        return;
    }
    const QString deviceName = QString::fromStdString(device->GetName());
    const bool bidirectional = m_services.treeExpand && m_services.treeExpand->IsBidirectionDevice(rule.DeviceID);
    BeginProgress();
    const int doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
    const int64_t deviceId = rule.DeviceID;

    const auto sendRoute = [this, deviceId](int32_t index, const std::vector<std::vector<std::string>>& route) {
        m_pAnswerWait->Expect(MeridLogic::EventOpenDoorRouteSet, deviceId);
        if (!m_services.accessControl || m_services.accessControl->SetOpenDoorRoute(deviceId, index, route) != 0)
            m_pAnswerWait->Fail();
        Pause(kBetweenRoutesMs);
    };
    if (!rule.vecRoutes.empty()) {
        std::vector<std::vector<std::string>> route;
        int32_t index = 0;
        for (size_t pair = 0; 2 * pair + 1 < rule.vecRoutes.size(); ++pair, ++index) {
            route = {DecimalTexts(rule.vecRoutes[2 * pair].vecReaders),
                     DecimalTexts(rule.vecRoutes[2 * pair + 1].vecReaders)};
            sendRoute(index, route);
        }
        Pause(kAfterRoutesMs);
        // The controller's other routes repeat the last one, so none keeps an older route.
        if (doorCount != 1) {
            for (; index < doorCount; ++index)
                sendRoute(index, route);
        }
        const std::array<bool, 32> doors = MarkRouteDoors(rule, bidirectional);
        Pause(kBeforeDoorsMs);
        for (int door = 0; door < doorCount; ++door) {
            Pause(kPerDoorMs);
            SendRuleEnable(deviceId, door, door < 32 && doors[size_t(door)] && rule.Enable != 0);
        }
    } else {
        for (int door = 0; door < doorCount; ++door) {
            Pause(kPerDoorMs);
            SendRuleEnable(deviceId, door, false);
        }
    }
    device->Release();

    if (!m_pAnswerWait->Wait()) {
        EndProgress(deviceName + tr(":Down Failure"));
        return;
    }
    if (!StoreSentRule(rule, mode, false)) {
        EndProgress(deviceName + tr(":Save Failure"));
        return;
    }
    EndProgress(QString());
}

void AntiPassBackListWidget::SaveCentralAntiPassBack(Nexa::AcsAntiPassBack_t& rule,
                                                     Nexa::AcsAntiPassBackUserVector& users, int mode)
{
    AcsRuleAnswerWait::Scope operation(*m_pAnswerWait);
    if (!operation.Started())
        return;
    RightManagerAnalyse* rights = m_services.rightManager;
    MeridLogic::IDevice* device = TakeDevice(rule.DeviceID);
    if (!device || !rights)
        return;
    if (!device->IsOnline()) {
        device->Release();
        Notice(tr("The controller is offline"));
        return;
    }
    bool resetTimeChanged = false;
    bool hadStored = false;
    Nexa::AcsAntiPassBack_t stored;
    if (mode != kAddMode && rights->FindAntiPassBack(stored, rule.KeyID)) {
        hadStored = true;
        resetTimeChanged = stored.ResetTime != rule.ResetTime;
    }
    const QString deviceName = QString::fromStdString(device->GetName());
    BeginProgress();

    // The new time zone's slot reference is taken before the old one is given up, so that the old zone's
    // slot cannot pass to the new zone; the old one goes only once the rule is stored, the new one is
    // given back when the save fails: the slot counts keep matching the stored rules.
    const bool tookZone = !IsAllDay(rule.TimeZoneID) && rights->AddDeviceTimeZoneRef(rule.TimeZoneID, rule.DeviceID) == 0;
    if (!rule.vecRoutes.empty()) {
        SendCentralConfig(rule, rule.Enable != 0);
        Pause(kAfterCentralMs);
    } else {
        MeridLogic::AcsCentralAntiPassBack_t config;
        config.nRuleIndex = uint32_t(rule.DoorIdx);
        config.nTimeZoneIndex = 0;
        config.bEnable = false;
        config.strName = rule.AntiPassBackName.toUtf8().toStdString();
        m_pAnswerWait->Expect(MeridLogic::EventCentralAntiPassBackSet, rule.DeviceID);
        if (!m_services.accessControl || m_services.accessControl->SetCentralAntiPassBack(rule.DeviceID, config) != 0)
            m_pAnswerWait->Fail();
    }
    device->Release();

    const auto giveBack = [&](const QString& failure) {
        if (tookZone)
            rights->ReleaseDeviceTimeZone(rule.TimeZoneID, rule.DeviceID);
        EndProgress(deviceName + failure);
    };
    if (!m_pAnswerWait->Wait()) {
        giveBack(tr(":Down Failure"));
        return;
    }
    if (!StoreSentRule(rule, mode, true)) {
        giveBack(tr(":Save Failure"));
        return;
    }
    if (hadStored && !IsAllDay(stored.TimeZoneID))
        rights->ReleaseDeviceTimeZone(stored.TimeZoneID, stored.DeviceID);

    if (Nexa::AcsTimeZone_t* zone = rights->FindTimeZone(rule.TimeZoneID))
        rights->RightDataDownRule(this, zone, kTimeZoneTask, rule.DeviceID);
    if (!rights->SaveAntiPassBackUsers(rule.KeyID, users, mode != kAddMode && resetTimeChanged)) {
        EndProgress(deviceName + tr(":Save Failure"));
        return;
    }
    rights->RightDataDownAntiPassBack(this, rule, false);
    EndProgress(QString());
}
