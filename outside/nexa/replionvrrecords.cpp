/*
 * Asks the local NVR program over its socket for a channel's record files and turns the JSON
 * answer into a list filtered by time and type and sorted by begin. Holds picks out the devices
 * whose files can be asked for this way, and Files does the asking. No answer is kept between
 * calls, so each call of Files asks the program anew.
 */
#include "nexa/replionvrrecords.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include "orbsdk/localnvrlink.h"
#include "orbsdk/orbsdkdefine.h"
#include "sim/simtypes.h"

namespace Nexa {

bool LocalNvrRecords::Holds(const Sim::DeviceRecord& device)
{
    return device.kind == Sim::DeviceKind::SoftwareNvr && OrbSdk::LocalNvrLink::IsLocalNvr(device.address, device.port);
}

bool LocalNvrRecords::Files(const std::string& user, const std::string& password, int channel, int recordType,
                            int64_t fromSecs, int64_t toSecs, std::vector<File>* out)
{
    out->clear();
    QJsonObject fields;
    const OrbSdk::LocalNvrLink::Request request =
        OrbSdk::LocalNvrLink::For(user, password, QStringLiteral("RecordFiles"), channel);
    // The list was cleared first, so a failed exchange leaves it empty rather than with files of
    // an earlier call.
    if (OrbSdk::LocalNvrLink::Exchange(request, &fields) != 0)
        return false;
    // The program's kinds: R regular, A and MA alarm, M motion detection, S intelligent.
    static const QMap<QString, int> types{{QStringLiteral("R"), OrbSdk::ORBSDK_RECORD_TYPE_GENERAL},
                                          {QStringLiteral("A"), OrbSdk::ORBSDK_RECORD_TYPE_ALARM},
                                          {QStringLiteral("M"), OrbSdk::ORBSDK_RECORD_TYPE_MOTION},
                                          {QStringLiteral("MA"), OrbSdk::ORBSDK_RECORD_TYPE_ALARM},
                                          {QStringLiteral("S"), OrbSdk::ORBSDK_RECORD_TYPE_INTELLIGENT}};
    for (const QJsonValue& value : fields.value(QStringLiteral("files")).toArray()) {
        const QJsonObject entry = value.toObject();
        File file;
        // JSON numbers arrive as doubles, which hold whole milliseconds exactly up to 2^53; a
        // missing field reads as 0.
        file.beginMs = int64_t(entry.value(QStringLiteral("begin")).toDouble());
        file.endMs = int64_t(entry.value(QStringLiteral("end")).toDouble());
        file.type = types.value(entry.value(QStringLiteral("kind")).toString(), -1);
        file.path = entry.value(QStringLiteral("path")).toString();
        // endMs is inclusive, so its second counts whole: a file ending at 9999 ms is dropped for
        // fromSecs 10 but kept for fromSecs 9. A kind absent from the table has type -1 and is
        // dropped too.
        file.sizeBytes = int64_t(entry.value(QStringLiteral("size")).toDouble());
        // A file touches [fromSecs, toSecs) when any of its seconds does.
        if (file.type < 0 || file.path.isEmpty() || file.endMs < file.beginMs || file.endMs / 1000 + 1 <= fromSecs
            || file.beginMs / 1000 >= toSecs)
            continue;
        if (recordType != OrbSdk::ORBSDK_RECORD_TYPE_ALL && recordType != file.type)
            continue;
        out->push_back(file);
    }
    std::stable_sort(out->begin(), out->end(),
                     [](const File& a, const File& b) { return a.beginMs < b.beginMs; });
    return true;
}

} // namespace Nexa
