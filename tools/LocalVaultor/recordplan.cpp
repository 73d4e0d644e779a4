#include "recordplan.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include "nvrstore.h"

namespace {
const int kDaySeconds = 24 * 3600;
// An event recording never starts more than this before its event, nor goes on longer after it.
const int kLongestSpanSeconds = 600;
const int kLongestDelaySeconds = 3600;

// [h, m, s], "hh:mm:ss" or seconds; -1 when unreadable.
int ReadTime(const QJsonValue& value)
{
    int h = 0, m = 0, s = 0;
    if (value.isArray()) {
        const QJsonArray parts = value.toArray();
        if (parts.size() != 3)
            return -1;
        h = parts.at(0).toInt(-1);
        m = parts.at(1).toInt(-1);
        s = parts.at(2).toInt(-1);
    } else if (value.isString()) {
        const QStringList parts = value.toString().split(QLatin1Char(':'));
        if (parts.size() != 3)
            return -1;
        bool ok[3] = {};
        h = parts.at(0).toInt(&ok[0]);
        m = parts.at(1).toInt(&ok[1]);
        s = parts.at(2).toInt(&ok[2]);
        if (!ok[0] || !ok[1] || !ok[2])
            return -1;
    } else if (value.isDouble()) {
        const int seconds = value.toInt(-1);
        return seconds >= 0 && seconds <= kDaySeconds ? seconds : -1;
    } else {
        return -1;
    }
    if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59)
        return -1;
    const int seconds = h * 3600 + m * 60 + s;
    return seconds <= kDaySeconds ? seconds : -1;
}

int ReadMask(const QJsonObject& section)
{
    if (section.contains(QStringLiteral("flags"))) {
        // Regular, Motion, Alarm, MD&Alarm, Smart.
        static const int bits[] = {ChannelSetup::Regular, ChannelSetup::Motion, ChannelSetup::Alarm,
                                   ChannelSetup::MotionAndAlarm, ChannelSetup::Smart};
        const QJsonArray flags = section.value(QStringLiteral("flags")).toArray();
        int mask = 0;
        for (int i = 0; i < flags.size() && i < 5; ++i) {
            if (flags.at(i).toInt() != 0 || flags.at(i).toBool())
                mask |= bits[i];
        }
        return mask;
    }
    return section.value(QStringLiteral("mask")).toInt() & 0x1f;
}

QVector<PlanSection> ReadDay(const QJsonObject& plan, int dayOfWeek)
{
    QVector<PlanSection> sections;
    const QJsonArray days = plan.value(QStringLiteral("sections")).toArray();
    for (const QJsonValue& value : days.at(dayOfWeek).toArray()) {
        const QJsonObject section = value.toObject();
        PlanSection entry;
        entry.mask = ReadMask(section);
        entry.begin = ReadTime(section.value(QStringLiteral("begin")));
        entry.end = ReadTime(section.value(QStringLiteral("end")));
        // An unused or unreadable section records nothing.
        if (entry.mask != 0 && entry.begin >= 0 && entry.end > entry.begin)
            sections.append(entry);
        if (sections.size() == 6)
            break;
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
    setup.bound = !setup.address.isEmpty() && binding.value(QStringLiteral("enabled")).toBool(true)
                  && setup.cameraChannel >= 0;
    if (!setup.bound)
        return setup;

    const int dayOfWeek = day.dayOfWeek() % 7;   // Sunday first
    if (store.VersionNumber() >= 0x30000) {
        setup.sections = ReadDay(store.Record(QStringLiteral("DevConfigEx_RecordPlan"), channel), dayOfWeek);
        const QJsonObject control = store.Record(QStringLiteral("DevConfigEx_RecordControl"), channel);
        setup.spanSeconds = Bounded(control.value(QStringLiteral("span")).toInt(), kLongestSpanSeconds);
        const QJsonObject own = store.Record(QStringLiteral("DevConfigEx_RecordDelay"), channel);
        int delay = own.value(QStringLiteral("delay")).toInt();
        const QJsonObject all = store.Record(QStringLiteral("DevConfigEx_RecordDelay"), -1);
        const QJsonArray channels = all.value(QStringLiteral("channels")).toArray();
        const QJsonArray delays = all.value(QStringLiteral("delays")).toArray();
        for (int i = 0; i < channels.size() && i < delays.size() && i < 32; ++i) {
            if (channels.at(i).toInt(-1) == channel)
                delay = delays.at(i).toInt();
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
