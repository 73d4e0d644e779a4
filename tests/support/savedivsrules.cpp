/*
 * Packs the rules one after another into a single buffer, each as a header followed by its record,
 * lets the configuration SDK turn that into text and sends the text to the device's channel. The
 * descriptor names the buffer only by its id, so the buffer has to live until the packing call is
 * done. An empty rule list is still packed and sent, with a count and length of 0.
 */
#include "support/savedivsrules.h"

#include <algorithm>
#include <cstring>

#include "netsdk/ivsanalyserule.h"
#include "netsdk/qxconfigsdk.h"
#include "netsdk/qxnetsdk.h"

bool SaveIvsRules(const std::string& address, const std::string& user, const std::string& password, int channel,
                  const std::vector<SavedIvsRule>& rules)
{
    uint32_t total = 0;
    // Two rules with records of 1000 and 2000 bytes need 3000 bytes plus two headers; the filling
    // loop below must advance by the same sums.
    for (const SavedIvsRule& rule : rules)
        total += uint32_t(sizeof(IvsRuleHeader) + rule.size);
    IvsOwnedBuffer buffer(total);
    uint32_t at = 0;
    for (const SavedIvsRule& rule : rules) {
        IvsRuleHeader header;
        header.nRuleType = rule.type;
        header.nRecordSize = int32_t(rule.size);
        std::memcpy(buffer.Data() + at, &header, sizeof header);
        // The record is written in place through its base type, so rule.size must cover at least
        // an IvsShapeRuleBase.
        auto* record = reinterpret_cast<IvsShapeRuleBase*>(buffer.Data() + at + sizeof header);
        std::strncpy(record->head.szName, rule.name, sizeof record->head.szName - 1);
        record->head.bEnable = rule.enabled ? 1 : 0;
        record->shape.nPointCount = int32_t(rule.points.size());
        std::copy(rule.points.begin(), rule.points.end(), record->shape.points);
        // At most 16 object types are taken: of 20 given, the last four are dropped without a
        // word.
        record->head.nObjectTypeCount = int32_t(std::min<size_t>(rule.objectTypes.size(), 16));
        for (int t = 0; t < record->head.nObjectTypeCount; ++t)
            std::strncpy(record->head.szObjectTypes[t], rule.objectTypes[size_t(t)].c_str(),
                         sizeof record->head.szObjectTypes[t] - 1);
        record->nParam = rule.direction;
        // A day is the index into the week's sections, 0 to 6. Only its first section is switched
        // on, and days not listed are left untouched.
        for (int day : rule.armedDays) {
            IvsTimeSection& section = record->timeSections[day][0];
            section.nEnable = 1;
            section.nEndHour = 23;
            section.nEndMinute = 59;
            section.nEndSecond = 59;
        }
        // The actions lie beyond the base record, so they are written only for type 3 with a
        // record large enough to hold them; otherwise rule.actions is ignored.
        if (rule.type == 3 && rule.size >= sizeof(IvsCrossRegionDetectionRule)) {
            auto* region = reinterpret_cast<IvsCrossRegionDetectionRule*>(record);
            region->nActionCount = int32_t(std::min<size_t>(rule.actions.size(), sizeof region->actions));
            std::copy_n(rule.actions.begin(), region->nActionCount, region->actions);
        }
        at += uint32_t(sizeof header + rule.size);
    }
    IvsAnalyseRule descriptor;
    descriptor.nRuleCount = int32_t(rules.size());
    descriptor.buffer = buffer.Id();
    descriptor.nBufferLength = int32_t(total);
    std::vector<char> text(kCfgSdkConfigTextSize, 0);
    const int64_t login = NetSdk_Login(address.c_str(), 37777, user.c_str(), password.c_str(), nullptr);
    int error = 0;
    int restart = 0;
    // The order matters: without a login nothing is packed, and when packing fails nothing is
    // sent.
    const bool saved = login > 0
                       && CfgSdk_PacketData("VideoAnalyseRule", &descriptor, sizeof descriptor, text.data(),
                                            uint32_t(text.size()))
                       && NetSdk_SetNewDevConfig(login, "VideoAnalyseRule", channel, text.data(), int(text.size()),
                                                 &error, &restart, 7000);
    NetSdk_Logout(login);
    return saved;
}
