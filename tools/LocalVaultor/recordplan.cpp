#include "recordplan.h"

#include <cmath>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include "nvrstore.h"

namespace {
const int kDaySeconds = 24 * 3600;
// An event recording never starts more than this before its event, nor goes on longer after it.
const int kLongestSpanSeconds = 600;
const int kLongestDelaySeconds = 3600;

// Hour, minute and second as seconds of the day; -1 when they name no time of the day.
int Seconds(int h, int m, int sec)
{
    // An hour past the day is refused before it is multiplied: a huge one would wrap round to a time of day.
    if (h < 0 || h > 24 || m < 0 || m > 59 || sec < 0 || sec > 59)
        return -1;
    const int seconds = h * 3600 + m * 60 + sec;
    return seconds <= kDaySeconds ? seconds : -1;
}

// The kind bits of a section's first value. A value no whole number can hold names no kind.
int KindMask(double value)
{
    if (!(std::fabs(value) < 9.0e18))
        return 0;
    return int(qint64(value) & 0x1f);
}

QVector<PlanSection> ReadDay(const QJsonObject& plan, int dayOfWeek)
{
    QVector<PlanSection> sections;
    const QJsonArray days = plan.value(QStringLiteral("days")).toArray();
    const QJsonArray day = days.at(dayOfWeek).toArray();
    for (int i = 0; i < day.size() && i < 6; ++i) {
        const QJsonArray values = day.at(i).toArray();
        if (values.size() != 7)
            continue;
        PlanSection entry;
        entry.mask = KindMask(values.at(0).toDouble());
        entry.begin = Seconds(values.at(1).toInt(-1), values.at(2).toInt(-1), values.at(3).toInt(-1));
        entry.end = Seconds(values.at(4).toInt(-1), values.at(5).toInt(-1), values.at(6).toInt(-1));
        // An unused or unreadable section records nothing.
        if (entry.mask != 0 && entry.begin >= 0 && entry.end > entry.begin)
            sections.append(entry);
    }
    return sections;
}

int Bounded(int value, int highest)
{
    return qBound(0, value, highest);
}
} // namespace

int ChannelSetup::MaskAt(int secondOfDay) const
{
    int mask = 0;
    for (const PlanSection& section : sections) {
        if (secondOfDay >= section.begin && secondOfDay < section.end)
            mask |= section.mask;
    }
    return mask;
}

bool ChannelSetup::operator==(const ChannelSetup& other) const
{
    if (sections.size() != other.sections.size())
        return false;
    for (int i = 0; i < sections.size(); ++i) {
        if (sections[i].mask != other.sections[i].mask || sections[i].begin != other.sections[i].begin
            || sections[i].end != other.sections[i].end)
            return false;
    }
    return bound == other.bound && address == other.address && port == other.port && user == other.user
           && password == other.password && cameraChannel == other.cameraChannel
           && spanSeconds == other.spanSeconds && delaySeconds == other.delaySeconds;
}

ChannelSetup ReadChannelSetup(const NvrStore& store, int channel, const QDate& day)
{
    ChannelSetup setup;
    const QJsonObject binding = store.Binding(channel);
    setup.address = binding.value(QStringLiteral("address")).toString();
    setup.port = binding.value(QStringLiteral("port")).toInt(37777);
    setup.user = binding.value(QStringLiteral("user")).toString();
    setup.password = binding.value(QStringLiteral("password")).toString();
    setup.cameraChannel = binding.value(QStringLiteral("channel")).toInt(0);
    setup.bound = !setup.address.isEmpty() && setup.cameraChannel >= 0;
    if (!setup.bound)
        return setup;

    const int dayOfWeek = day.dayOfWeek() % 7;   // Sunday first
    if (store.VersionNumber() >= 0x30000) {
        setup.sections = ReadDay(store.Record(QStringLiteral("DevConfigEx_RecordPlan"), channel), dayOfWeek);
        const QJsonObject control = store.Record(QStringLiteral("DevConfigEx_RecordControl"), channel);
        setup.spanSeconds = Bounded(control.value(QStringLiteral("span")).toInt(), kLongestSpanSeconds);
        int delay = 0;
        const QJsonArray pairs = store.Record(QStringLiteral("DevConfigEx_RecordDelay"), -1)
                                     .value(QStringLiteral("pairs"))
                                     .toArray();
        for (int i = 0; i < pairs.size() && i < 32; ++i) {
            const QJsonArray pair = pairs.at(i).toArray();
            if (pair.size() == 2 && pair.at(0).toInt(-1) == channel)
                delay = pair.at(1).toInt();
        }
        setup.delaySeconds = Bounded(delay, kLongestDelaySeconds);
    } else {
        const QJsonObject plan = store.Record(QStringLiteral("DevConfig_TimeRecordPlan"), channel);
        setup.sections = ReadDay(plan, dayOfWeek);
        setup.spanSeconds = Bounded(plan.value(QStringLiteral("span")).toInt(), kLongestSpanSeconds);
        // The older NVRs know no Smart kind.
        for (PlanSection& section : setup.sections)
            section.mask &= ~ChannelSetup::Smart;
    }
    return setup;
}
