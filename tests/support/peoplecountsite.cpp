/*
 * Builds a simulated recorder with eight channels, six of them counting people, and connects it
 * both to the device logic and to an SDK entity. Start runs first: it fixes the recorder's clock
 * and keeps that moment, which Sums later hands to the simulator's own calculation to get the
 * expected figures. Stop undoes the steps of Start in reverse.
 */
#include "support/peoplecountsite.h"

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simpeoplecount.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/sdkdevice.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Mall NVR" serial="PC-NVR-1" address="10.7.1.5" port="37777" typeCode="3"
          peopleCount="0,1,2,3,4,5">
    <User name="admin" password="pw"/>
    <VideoChannels count="8" prefix="Gate"/>
  </Device>
</SimSite>
)";
const char kAddress[] = "10.7.1.5";
} // namespace

QDateTime PeopleCount::At(int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
}

const char PeopleCountSite::kSerial[] = "PC-NVR-1";

bool PeopleCountSite::Start(const QDateTime& deviceNow)
{
    if (!StartLogic(kSite, {{"Mall NVR", kAddress}}, false))
        return false;
    // Comes after StartLogic, which is given the site that declares this serial.
    if (!Sim::Site::Instance()->SetClock(kSerial, deviceNow.toMSecsSinceEpoch()))
        return false;
    m_deviceNow = deviceNow;
    OrbSdk::ORBSDKFactory::SetConfigPath(Env().ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    if (!m_entity)
        return false;
    AddSdkDevice(m_entity, Id(0), kSerial, kAddress, 8);
    return RegisterPersonCountCallback(m_entity) == 0;
}

void PeopleCountSite::Stop()
{
    // The callback goes before the entity it was registered on is released. The null check covers
    // a Start that ended before the entity was created.
    UnregisterPersonCountCallback();
    if (m_entity) {
        m_entity->Release();
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
        m_entity = nullptr;
    }
    StopLogic();
}

QString PeopleCountSite::Channel(int number) const
{
    // Channel 2 of a recorder whose identifier is 7 gives 7$1$0$2.
    return QStringLiteral("%1$1$0$%2").arg(Id(0)).arg(number);
}

QStringList PeopleCountSite::Channels(int count) const
{
    QStringList channels;
    for (int i = 0; i < count; ++i)
        channels << Channel(i);
    return channels;
}

std::vector<Sim::PeopleCountBucket> PeopleCountSite::Sums(const QDateTime& start, const QDateTime& end,
                                                          int granularity, int stayTime, int count) const
{
    std::vector<Sim::PeopleCountBucket> sums;
    for (int channel = 0; channel < count; ++channel) {
        const std::vector<Sim::PeopleCountBucket> one =
            Sim::PeopleCountSums(kSerial, channel, m_deviceNow.toSecsSinceEpoch(), start.toSecsSinceEpoch(),
                                 end.toSecsSinceEpoch(), granularity, stayTime);
        if (sums.empty()) {
            sums = one;
            continue;
        }
        // Buckets are added by position: enter counts of 3, 5 and then 2, 1 become 5, 6. The size
        // check ignores buckets beyond the shorter list.
        for (size_t i = 0; i < one.size() && i < sums.size(); ++i) {
            sums[i].enter += one[i].enter;
            sums[i].exit += one[i].exit;
            sums[i].stayOver += one[i].stayOver;
        }
    }
    return sums;
}
