#include "meridlogic/masterslavetracker.h"

#include <algorithm>
#include <cmath>


#include "sim/simdispatcher.h"
#include "sim/simivs.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kStopDomes = 2;
constexpr int kAimPoint = 7;
constexpr int kAimRect = 8;
constexpr int kAimObject = 9;
constexpr int kStartTracking = 11;
constexpr int kStopTracking = 12;

// The calibration points of one dome, whatever form its record keeps them in.
std::vector<MasterSlavePoint_t> PointsOf(const SlaveInfo_t& slave)
{
    std::vector<MasterSlavePoint_t> points = slave.points;
    for (const MasterSlavePointPair_t& group : slave.groups)
        points.insert(points.end(), group.points.begin(), group.points.end());
    return points;
}

// Where a dome looks for a point of the master picture: the calibration points weighted by the inverse
// square of their distance (a point on a calibration point takes its position). The pan is averaged as a
// direction, so that points either side of north do not average to south. Location scale: tenths of a
// degree and whole zoom times.
bool DomeLocationFor(const std::vector<MasterSlavePoint_t>& points, int x, int y, int* pan, int* tilt, int* zoom)
{
    if (points.empty())
        return false;
    double east = 0.0;
    double north = 0.0;
    double tiltSum = 0.0;
    double zoomSum = 0.0;
    double weights = 0.0;
    for (const MasterSlavePoint_t& point : points) {
        const double dx = double(point.mx) - x;
        const double dy = double(point.my) - y;
        const double d2 = dx * dx + dy * dy;
        if (d2 == 0.0) {
            *pan = point.sx;
            *tilt = point.sy;
            *zoom = point.sz;
            return true;
        }
        const double w = 1.0 / d2;
        const double angle = point.sx / 10.0 * M_PI / 180.0;
        east += w * std::cos(angle);
        north += w * std::sin(angle);
        tiltSum += w * point.sy;
        zoomSum += w * point.sz;
        weights += w;
    }
    double degrees = std::atan2(north, east) * 180.0 / M_PI;
    if (degrees < 0)
        degrees += 360.0;
    *pan = int(std::lround(degrees * 10)) % 3600;
    *tilt = int(std::lround(tiltSum / weights));
    *zoom = int(std::lround(zoomSum / weights));
    return true;
}
} // namespace

MasterSlaveTracker::MasterSlaveTracker(const std::string& masterSerial, int masterChannel,
                                       Sim::Dispatcher* dispatcher)
    : m_masterSerial(masterSerial), m_masterChannel(masterChannel), m_dispatcher(dispatcher)
{
}

void MasterSlaveTracker::Take(int code, const MasterSlaveInfo_t& info, const std::vector<Dome>& domes)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int k = info.slaveIndex;
    const bool forSlave = k >= 0 && k < kMaxSlaves && size_t(k) < info.slaveList.size();
    switch (code) {
    case kStartTracking:
        m_tracking = true;
        m_callback = info.callback;
        m_userData = info.userData;
        break;
    case kStopTracking:
        m_tracking = false;
        m_callback = nullptr;
        m_userData = nullptr;
        // What the camera chose for itself ends with its tracking; the operator's targets stay.
        for (Slave& slave : m_slaves) {
            if (slave.chosen)
                slave = Slave();
        }
        return;
    case kStopDomes:
        m_slaves.fill(Slave());
        for (const Dome& dome : m_domes) {
            if (!dome.serial.empty())
                Sim::PtzDomes::Instance()->Stop(dome.serial, dome.channel);
        }
        return;
    case kAimPoint:
    case kAimRect:
    case kAimObject:
        if (!forSlave)
            return;
        break;
    default:
        return;
    }
    m_record = info;
    m_domes = domes;
    if (code == kAimPoint || code == kAimRect) {
        const int32_t* rect = info.slaveList[size_t(k)].trackRect;
        Slave& slave = m_slaves[size_t(k)];
        slave = Slave();
        slave.target = Target::Point;
        slave.x = code == kAimPoint ? rect[0] : (rect[0] + rect[2]) / 2;
        slave.y = code == kAimPoint ? rect[1] : (rect[1] + rect[3]) / 2;
    } else if (code == kAimObject) {
        Slave& slave = m_slaves[size_t(k)];
        slave = Slave();
        slave.target = Target::Object;
        slave.objectId = info.slaveList[size_t(k)].trackObjectId;
    }
    ScheduleLocked(0);
}

bool MasterSlaveTracker::IsTracking() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_tracking;
}

int MasterSlaveTracker::FollowedObject(int slaveIndex) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (slaveIndex < 0 || slaveIndex >= kMaxSlaves || m_slaves[size_t(slaveIndex)].target != Target::Object)
        return 0;
    return m_slaves[size_t(slaveIndex)].objectId;
}

void MasterSlaveTracker::ScheduleLocked(int delayMs)
{
    if (m_scheduled || m_dispatcher == nullptr)
        return;
    m_scheduled = true;
    const std::weak_ptr<MasterSlaveTracker> weak = shared_from_this();
    m_dispatcher->Post(delayMs, [weak] {
        if (const std::shared_ptr<MasterSlaveTracker> tracker = weak.lock())
            tracker->Step();
    });
}

void MasterSlaveTracker::PickObjectsLocked(int64_t nowMs)
{
    const Sim::IvsScene scene = Sim::SceneAt(m_masterChannel, nowMs);
    if (scene.objects.empty())
        return;
    const size_t slaves = std::min(m_record.slaveList.size(), size_t(kMaxSlaves));
    for (size_t k = 0; k < slaves; ++k) {
        Slave& slave = m_slaves[k];
        if (slave.target != Target::None)
            continue;
        slave.target = Target::Object;
        slave.objectId = scene.objects[k % scene.objects.size()].id;
        slave.chosen = true;
    }
}

void MasterSlaveTracker::Step()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_scheduled = false;
    if (!Sim::Site::Instance()->IsOnline(m_masterSerial))
        return;
    const int64_t now = Sim::SceneNowMs();
    if (m_tracking)
        PickObjectsLocked(now);
    const Sim::IvsScene scene = Sim::SceneAt(m_masterChannel, now);
    bool following = false;
    for (int k = 0; k < kMaxSlaves; ++k) {
        Slave& slave = m_slaves[size_t(k)];
        if (slave.target == Target::Point) {
            TurnLocked(k, slave.x, slave.y);
            slave.target = Target::None;
        } else if (slave.target == Target::Object) {
            const auto it = std::find_if(scene.objects.begin(), scene.objects.end(),
                                         [&slave](const Sim::IvsObject& o) { return o.id == slave.objectId; });
            if (it == scene.objects.end()) {
                // Lost: the camera picks again while it tracks.
                slave = Slave();
                following = m_tracking;
                continue;
            }
            TurnLocked(k, it->box.center().x(), it->box.center().y());
            following = true;
            if (!slave.reported && m_tracking && m_callback != nullptr) {
                slave.reported = true;
                m_callback(m_userData, unsigned(slave.objectId), k, 0);
            }
        }
    }
    if (following || m_tracking)
        ScheduleLocked(kStepMs);
}

void MasterSlaveTracker::TurnLocked(int k, int x, int y) const
{
    if (size_t(k) >= m_domes.size() || m_domes[size_t(k)].serial.empty() || size_t(k) >= m_record.slaveList.size())
        return;
    MasterSlaveInfo_t calibration;
    if (!Sim::Site::Instance()->MasterSlaveCalibration(m_masterSerial, &calibration))
        return;
    // The calibration entry of this dome: the same dome, else the one at its place.
    const SlaveInfo_t& wanted = m_record.slaveList[size_t(k)];
    const SlaveInfo_t* entry = nullptr;
    for (const SlaveInfo_t& slave : calibration.slaveList) {
        if (slave == wanted) {
            entry = &slave;
            break;
        }
    }
    if (entry == nullptr && size_t(k) < calibration.slaveList.size())
        entry = &calibration.slaveList[size_t(k)];
    int pan = 0;
    int tilt = 0;
    int zoom = 0;
    if (entry == nullptr || !DomeLocationFor(PointsOf(*entry), x, y, &pan, &tilt, &zoom))
        return;
    const Sim::PtzPosition to = Sim::PtzDomes::FromLocation(pan, tilt, zoom);
    const Dome& dome = m_domes[size_t(k)];
    Sim::PtzDomes::Instance()->TurnTo(dome.serial, dome.channel, to.pan, to.tilt, to.zoom);
}

} // namespace MeridLogic
