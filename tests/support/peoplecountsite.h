#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

#include "support/logicsite.h"

namespace OrbSdk {
class IORBSDKEntity;
}
namespace Sim {
struct PeopleCountBucket;
}

namespace PeopleCount {
// A moment of 2024, the year the people-counting tests are set in.
QDateTime At(int month, int day, int hour = 0, int minute = 0, int second = 0);
} // namespace PeopleCount

// A recorder whose first six channels count people, known to the device logic (the pages' channel names)
// and to an SDK entity whose person-count callback the report pages' queries use. The recorder's clock
// stands still at a fixed moment, so that its counts are the same on every run and at every hour.
class PeopleCountSite : public LogicSite
{
public:
    static const char kSerial[];
    // Channels 0 to 5 count.
    static const int kCountingChannels = 6;

    // False when a step failed.
    bool Start(const QDateTime& deviceNow);
    void Stop();

    // The identifier of the recorder's channel (from 0), as the pages' channel lists hold it.
    QString Channel(int number) const;
    QStringList Channels(int count = kCountingChannels) const;
    // The SDK entity holding the recorder, for a test that listens to its modules as well.
    OrbSdk::IORBSDKEntity* Entity() const { return m_entity; }

    // What the device sums over the first count channels per bucket of [start, end), as it computes them.
    std::vector<Sim::PeopleCountBucket> Sums(const QDateTime& start, const QDateTime& end, int granularity,
                                             int stayTime, int count = kCountingChannels) const;

private:
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    QDateTime m_deviceNow;
};
