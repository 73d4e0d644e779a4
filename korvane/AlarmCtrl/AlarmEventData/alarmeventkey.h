#pragma once

#include <QHash>
#include <QString>

// One alarm source of one alarm type. The source is a channel identifier: device id, source kind
// (1 video channel, 3 alarm input), sub-field and number, joined by "$".
struct AlarmEventKey_t
{
    QString strEventSource;
    int AlarmType = -1;

    AlarmEventKey_t() = default;
    AlarmEventKey_t(const QString& source, int type)
        : strEventSource(source)
        , AlarmType(type)
    {
    }

    bool operator==(const AlarmEventKey_t& other) const
    {
        return strEventSource == other.strEventSource && AlarmType == other.AlarmType;
    }
    bool operator!=(const AlarmEventKey_t& other) const { return !(*this == other); }
    bool operator<(const AlarmEventKey_t& other) const
    {
        if (strEventSource < other.strEventSource)
            return true;
        if (other.strEventSource < strEventSource)
            return false;
        return AlarmType < other.AlarmType;
    }
};

inline uint qHash(const AlarmEventKey_t& key, uint seed = 0)
{
    return seed ^ qHash(key.strEventSource + QString::number(key.AlarmType), 0);
}
