// Text of "VideoAnalyseRule": the rules of the descriptor's buffer, each type record as its non-zero runs.
#include <algorithm>
#include <cstring>

#include "netsdk/ivsanalyserule.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

bool ReadAnalyseRule(const QJsonObject& in, void* record)
{
    auto* rule = static_cast<IvsAnalyseRule*>(record);
    const QJsonValue value = in.value(QStringLiteral("Rules"));
    if (value.isUndefined())
        return true;
    const QJsonArray rules = value.toArray();
    if (!value.isArray())
        return false;
    char* buffer = IvsBufferRegistry::Data(rule->buffer);
    const uint64_t length =
        rule->nBufferLength > 0 ? std::min<uint64_t>(uint64_t(rule->nBufferLength), IvsBufferRegistry::Size(rule->buffer)) : 0;
    uint64_t at = 0;
    for (const QJsonValue& item : rules) {
        const QJsonObject entry = item.toObject();
        const double type = entry.value(QStringLiteral("Type")).toDouble(-1);
        const double size = entry.value(QStringLiteral("Size")).toDouble(-1);
        if (!item.isObject() || !(type >= 0 && type <= 2147483647.0) || !(size > 0 && size <= 2147483647.0))
            return false;
        // A rule that does not fit the buffer's length is refused, not cut.
        if (!buffer || at + sizeof(IvsRuleHeader) + uint64_t(size) > length)
            return false;
        IvsRuleHeader header;
        header.nRuleType = static_cast<int32_t>(type);
        header.nRecordSize = static_cast<int32_t>(size);
        std::memcpy(buffer + at, &header, sizeof header);
        if (!ReadRuns(entry, "Data", buffer + at + sizeof header, size_t(size)))
            return false;
        at += sizeof header + uint64_t(size);
    }
    rule->nRuleCount = rules.size();
    return true;
}

bool WriteAnalyseRule(const void* record, QJsonObject* out)
{
    const auto* rule = static_cast<const IvsAnalyseRule*>(record);
    if (rule->nRuleCount < 0 || rule->nBufferLength < 0)
        return false;
    const char* buffer = IvsBufferRegistry::Data(rule->buffer);
    const uint64_t length = uint64_t(rule->nBufferLength);
    if (rule->nRuleCount > 0 && (!buffer || IvsBufferRegistry::Size(rule->buffer) < length))
        return false;
    QJsonArray rules;
    uint64_t at = 0;
    for (int i = 0; i < rule->nRuleCount; ++i) {
        IvsRuleHeader header;
        if (at + sizeof header > length)
            return false;
        std::memcpy(&header, buffer + at, sizeof header);
        // The count must not announce more than the length holds: such a record is not sent.
        if (header.nRecordSize <= 0 || at + sizeof header + uint64_t(header.nRecordSize) > length)
            return false;
        QJsonObject entry;
        entry.insert(QStringLiteral("Type"), header.nRuleType);
        entry.insert(QStringLiteral("Size"), header.nRecordSize);
        entry.insert(QStringLiteral("Data"), RunsJson(buffer + at + sizeof header, size_t(header.nRecordSize)));
        rules.append(entry);
        at += sizeof header + uint64_t(header.nRecordSize);
    }
    out->insert(QStringLiteral("Rules"), rules);
    return true;
}

} // namespace CfgSdkIvs
