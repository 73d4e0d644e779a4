// The master-slave methods of a paired analyser: calibration points and calibrations are kept per slave
// dome channel; a point selected on a master channel turns its slave (the next channel) toward it.
#include "netsdk/qxnetsdkivssession.h"

#include <algorithm>
#include <cstring>

#include <QJsonArray>
#include <QString>

#include "netsdk/qxnetsdk_ivs.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;

namespace {

// Carries out the master-slave methods on a device record and builds the tracker's capability and
// default tables. addCalibratePoint collects pairs of a master picture point and a dome position,
// calibrate copies them into the calibration in force, and selectPointTrack steers by that copy,
// so later changes to the points count only after the next calibrate. Calibration changes are made
// in the record first, then stored through Keep, and undone when storing fails. Requests and
// replies are raw records whose 16-bit fields are reached by byte offset.
int16_t Short(const void* record, size_t offset)
{
    int16_t value = 0;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// There is no bounds check: the caller must know that the record reaches at least two bytes past
// the offset.
void PutShort(void* record, size_t offset, int16_t value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

// Where the dome of the channel looks now, on the scale of its location query (tenths of a degree, whole
// times); a dome no command reached yet is at rest.
void Location(const Sim::DeviceRecord& device, int channel, int* azimuth, int* elevation, int* zoom)
{
    Sim::PtzPosition now;
    Sim::PtzDomes::Instance()->Position(device.serialNumber, channel, &now);
    Sim::PtzDomes::ToLocation(now, azimuth, elevation, zoom);
}

// Stores the record as it stands now, so a caller changes it first and has to undo its own change
// when this returns false with the error set.
bool Keep(const Sim::DeviceRecord& device)
{
    return Sim::KeepCalibrations(device.serialNumber, device.analyser, device.tracking) || Fail(kNetSdkErrorBadBlock);
}

bool PointTrack(Sim::DeviceRecord& device, int channel, void* request)
{
    const int slave = channel + 1;
    // The selected channel must be a fixed camera and the one after it a dome: with a camera on
    // channel 0, the dome is expected on channel 1.
    if (device.ChannelHasPtz(channel) || !device.ChannelHasPtz(slave))
        return Fail(kNetSdkErrorBadBlock);
    const auto calibrated = device.tracking.masterSlave.calibrated.find(slave);
    // A missing calibration and an empty one are refused alike; points that were added but never
    // calibrated do not help here.
    if (calibrated == device.tracking.masterSlave.calibrated.end() || calibrated->second.empty())
        return Fail(kNetSdkErrorNoRecord);
    const int x = Short(request, 4);
    const int y = Short(request, 6);
    int azimuth = 0;
    int elevation = 0;
    if (!Sim::TrackLocation(calibrated->second, x, y, &azimuth, &elevation))
        return Fail(kNetSdkErrorNoRecord);
    // Noted only once the point could be mapped to a dome position; it is not stored through Keep.
    device.analyser.trackedPoints[channel] = {x, y};
    // The zoom of 1 merely completes the conversion. TurnTo gets 0.0 instead, so the dome turns
    // without changing its zoom.
    const Sim::PtzPosition to = Sim::PtzDomes::FromLocation(azimuth, elevation, 1);
    Sim::PtzDomes::Instance()->TurnTo(device.serialNumber, slave, to.pan, to.tilt, 0.0);
    return true;
}

} // namespace

namespace NetSdkIvs {

// The channel is the master's for selectPointTrack and the slave dome's for the rest. The last
// branch tests no name, so a new method needs its own test before it, or it would be answered with
// the list of points.
bool TrackerMethod(Sim::DeviceRecord& device, int channel, const std::string& method, void* request, void* reply)
{
    if (method == "masterSlaveTracker.selectPointTrack")
        return PointTrack(device, channel, request);
    // Everything else is the calibration of a slave dome.
    if (!device.ChannelHasPtz(channel))
        return Fail(kNetSdkErrorBadBlock);
    // A reference into the record, so the changes below are what Keep stores. The first use of a
    // channel creates an empty list.
    auto& points = device.analyser.calibratePoints[channel];
    Sim::SimMasterSlaveTracker& tracker = device.tracking.masterSlave;
    if (method == "masterSlaveTracker.addCalibratePoint") {
        if (points.size() >= size_t(Sim::kMaxCalibratePoints))
            return Fail(kNetSdkErrorBadBlock);
        // The dome is where the operator steered it: that is the slave's half of the pair.
        int azimuth = 0;
        int elevation = 0;
        int zoom = 0;
        Location(device, channel, &azimuth, &elevation, &zoom);
        Sim::SimCalibratePoint point;
        point.masterX = Short(request, 12);
        point.masterY = Short(request, 14);
        // Tenths of a degree fit into 16 bits, as a full turn is 3600.
        point.slaveX = int16_t(azimuth);
        point.slaveY = int16_t(elevation);
        points.push_back(point);
        // The new point is the last one, so taking it off restores the list exactly.
        if (!Keep(device)) {
            points.pop_back();
            return false;
        }
        // Written only after the point is stored, so a failed call leaves the reply as it was.
        PutShort(reply, 4, point.slaveX);
        PutShort(reply, 6, point.slaveY);
        return true;
    }
    if (method == "masterSlaveTracker.removeCalibratePoint") {
        // The whole list is copied because a removed point could not otherwise be put back in its
        // old place.
        const auto kept = points;
        if (!NetSdkIvs::RemoveCalibratePoint(&points, Short(request, 4), Short(request, 6)))
            return Fail(kNetSdkErrorNoRecord);
        if (!Keep(device)) {
            points = kept;
            return false;
        }
        return true;
    }
    if (method == "masterSlaveTracker.calibrate") {
        // Three pairs at least fix the mapping.
        if (points.size() < 3)
            return Fail(kNetSdkErrorNoRecord);
        // The old calibration is replaced as a whole, not merged, and comes back if storing fails.
        // The collected points stay, so more can be added for a later calibrate.
        const auto before = tracker.calibrated[channel];
        tracker.calibrated[channel] = points;
        if (!Keep(device)) {
            tracker.calibrated[channel] = before;
            return false;
        }
        // Counts only the calibrations that were stored.
        ++device.analyser.calibrations;
        return true;
    }
    if (method == "masterSlaveTracker.markSceneMaxZoom") {
        int azimuth = 0;
        int elevation = 0;
        int zoom = 0;
        Location(device, channel, &azimuth, &elevation, &zoom);
        // The whole map is copied, so undoing also removes an entry that the assignment below has
        // just created.
        const auto before = tracker.maxZoom;
        tracker.maxZoom[channel] = zoom;
        if (!Keep(device)) {
            tracker.maxZoom = before;
            return false;
        }
        return true;
    }
    // "masterSlaveTracker.getCalibratePoints"
    PutCalibratePoints(points, reply);
    return true;
}

} // namespace NetSdkIvs

namespace {

// Cameras and domes share one entry type, but its second field goes out under a different key for
// each, "Scene" or "Second", which the caller names.
QJsonArray Entries(const std::vector<Sim::SimTrackerEntry>& entries, const char* secondKey)
{
    QJsonArray list;
    for (const Sim::SimTrackerEntry& entry : entries)
        list.append(QJsonObject{{QStringLiteral("Type"), QString::fromStdString(entry.type)},
                                {QLatin1String(secondKey), QString::fromStdString(entry.second)}});
    return list;
}

} // namespace

namespace NetSdkIvs {

QJsonObject MasterSlaveCaps(const Sim::DeviceRecord& device)
{
    const Sim::SimMasterSlaveTracker& tracker = device.tracking.masterSlave;
    // Without a tracker of its own the device answers a fixed set of modes with one camera and one
    // dome.
    if (!tracker.present)
        return QJsonObject{{"TrackModes", QJsonArray{1, 0, 1, 0, 1, 1}},
                           {"Cameras", QJsonArray{QJsonObject{{"Type", "CamA"}, {"Scene", "Normal"}}}},
                           {"Domes", QJsonArray{QJsonObject{{"Type", "DomeA"}, {"Second", ""}}}}};
    QJsonArray modes;
    for (const int mode : tracker.trackModes)
        modes.append(mode);
    return QJsonObject{{"TrackModes", modes}, {"Cameras", Entries(tracker.cameras, "Scene")},
                       {"Domes", Entries(tracker.domes, "Second")}};
}

QJsonObject DefaultTrackerTable(const Sim::DeviceRecord& device)
{
    const Sim::SimMasterSlaveTracker& tracker = device.tracking.masterSlave;
    // A negative mode means that none is set: without a tracker the table is then empty, with one
    // it reports mode 0.
    const int mode = device.analyser.trackMode;
    if (!tracker.present)
        return mode >= 0 ? QJsonObject{{"TrackMode", mode}} : QJsonObject();
    const auto first = [](const std::vector<Sim::SimTrackerEntry>& entries) {
        // Takes at most one entry; the minimum keeps the range valid for an empty list, which
        // gives an empty array.
        return std::vector<Sim::SimTrackerEntry>(entries.begin(), entries.begin() + std::min<size_t>(entries.size(), 1));
    };
    return QJsonObject{{"PollTrackTime", tracker.pollTime}, {"SelectPointTrackTime", tracker.selectTime},
                       {"ZoomType", tracker.zoomType}, {"TrackMode", std::max(mode, 0)},
                       {"Cameras", Entries(first(tracker.cameras), "Scene")},
                       {"Domes", Entries(first(tracker.domes), "Second")}, {"TrackZoomLevel", 0}};
}

QJsonObject DefaultIntelliTrackTable(const Sim::DeviceRecord& device)
{
    QJsonObject table{{"Enable", device.tracking.intelliTrack.enable ? 1 : 0}, {"Scenes", QJsonArray()}};
    // An unset category is left out of the table rather than sent as an empty text.
    if (!device.analyser.sceneCategory.empty())
        table.insert(QStringLiteral("Category"), QString::fromStdString(device.analyser.sceneCategory));
    return table;
}

} // namespace NetSdkIvs
