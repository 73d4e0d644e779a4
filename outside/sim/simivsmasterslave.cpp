// The master-slave tracker of a paired analyser and the intelligent tracking of a speed dome: what the site
// file says of them and what the device keeps of its calibrations.
#include "sim/simivsmasterslave.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include "sim/simdevicestate.h"

namespace Sim {

namespace {

// ReadKept and KeepCalibrations must name the same section, or saved calibrations would not be
// found again.
const char kCalibrationSection[] = "MasterSlaveCalibration";
constexpr int kMaxTrackerEntries = 64;

// Collects the children of that name; the second argument names the attribute that differs between
// cameras and domes. A missing attribute becomes an empty string, and the number of entries is
// left for ReadTracking to check.
std::vector<SimTrackerEntry> ReadEntries(const pugi::xml_node& node, const char* name, const char* second)
{
    std::vector<SimTrackerEntry> entries;
    for (const pugi::xml_node item : node.children(name))
        entries.push_back({item.attribute("type").as_string(), item.attribute(second).as_string()});
    return entries;
}

// A missing attribute reads as 0. The values are narrowed to 16 bits, so the text must hold
// numbers within that range.
SimCalibratePoint ReadPoint(const pugi::xml_node& node)
{
    SimCalibratePoint point;
    point.masterX = int16_t(node.attribute("x").as_int());
    point.masterY = int16_t(node.attribute("y").as_int());
    point.slaveX = int16_t(node.attribute("azimuth").as_int());
    point.slaveY = int16_t(node.attribute("elevation").as_int());
    return point;
}

// The parent is passed by value, but a pugixml node is only a handle, so the child lands in the
// caller's document. The attribute names must match those in ReadPoint.
void WritePoint(pugi::xml_node parent, const char* name, int channel, const SimCalibratePoint& point)
{
    pugi::xml_node node = parent.append_child(name);
    node.append_attribute("channel") = channel;
    node.append_attribute("x") = point.masterX;
    node.append_attribute("y") = point.masterY;
    node.append_attribute("azimuth") = point.slaveX;
    node.append_attribute("elevation") = point.slaveY;
}

// Adds the stored calibrations to what the analyser and tracker already hold. When nothing is
// stored or the text does not parse, both stay as they were.
void ReadKept(const std::string& serialNumber, SimAnalyser* analyser, SimMasterSlaveTracker* tracker)
{
    std::string xml;
    if (!DeviceStateStore::Instance()->Read(serialNumber, kCalibrationSection, &xml))
        return;
    pugi::xml_document document;
    // The stored text is a row of sibling elements, so it gets a root to hang them on; an empty
    // text then parses as well.
    if (!document.load_string(("<s>" + xml + "</s>").c_str()))
        return;
    const pugi::xml_node root = document.child("s");
    for (const pugi::xml_node node : root.children()) {
        // An element without a channel reads as -1 and is skipped, so it creates no entry in the
        // maps.
        const int channel = node.attribute("channel").as_int(-1);
        if (channel < 0)
            continue;
        const std::string name = node.name();
        // Points beyond the limit are dropped, and points already present count towards it. For a
        // zoom the last element of a channel wins.
        if (name == "Point" && analyser->calibratePoints[channel].size() < size_t(kMaxCalibratePoints))
            analyser->calibratePoints[channel].push_back(ReadPoint(node));
        else if (name == "Calibrated" && tracker->calibrated[channel].size() < size_t(kMaxCalibratePoints))
            tracker->calibrated[channel].push_back(ReadPoint(node));
        else if (name == "MaxZoom")
            tracker->maxZoom[channel] = node.attribute("zoom").as_int(1);
    }
}

// Azimuths (tenths of a degree) the nearest way round from the reference.
double Unwrapped(double azimuth, double reference)
{
    // With reference 10, an azimuth of 3590 becomes -10. A fit over 10 and 3590 would otherwise
    // pass through 1800, on the opposite side. A difference of exactly 1800 is left alone.
    double a = azimuth;
    while (a - reference > 1800.0)
        a -= 3600.0;
    while (reference - a > 1800.0)
        a += 3600.0;
    return a;
}

} // namespace

// Fills tracking from the site file first and from the stored calibrations last. It fails only on
// too many tracker entries; error is then set, tracking is partly filled and the analyser is
// untouched. An absent Analyser node is no failure, as pugixml's null nodes yield the defaults.
bool ReadTracking(const pugi::xml_node& deviceNode, const std::string& serialNumber, SimAnalyser* analyser,
                  SimTracking* tracking, std::string* error)
{
    *tracking = SimTracking();
    const pugi::xml_node node = deviceNode.child("Analyser");
    const pugi::xml_node masterSlave = node.child("MasterSlave");
    if (masterSlave) {
        SimMasterSlaveTracker& tracker = tracking->masterSlave;
        tracker.present = true;
        const QStringList modes = QString::fromUtf8(masterSlave.attribute("trackModes").as_string("1,0,1,0,1,1"))
                                      .split(QLatin1Char(','));
        // Surplus flags are ignored and flags left out keep their initial value. Any other number
        // than 0 counts as 1 and text that is no number as 0, so "1, 0,2" gives 1, 0, 1.
        for (int i = 0; i < int(tracker.trackModes.size()) && i < modes.size(); ++i)
            tracker.trackModes[size_t(i)] = modes.at(i).trimmed().toInt() ? 1 : 0;
        tracker.pollTime = masterSlave.attribute("pollTime").as_double(10.0);
        tracker.selectTime = masterSlave.attribute("selectTime").as_double(5.0);
        tracker.zoomType = masterSlave.attribute("zoomType").as_int(1);
        tracker.cameras = ReadEntries(masterSlave, "Camera", "scene");
        tracker.domes = ReadEntries(masterSlave, "Dome", "second");
        if (tracker.cameras.size() > size_t(kMaxTrackerEntries) || tracker.domes.size() > size_t(kMaxTrackerEntries)) {
            *error = "master-slave tracker " + serialNumber + " with more than 64 camera or dome types";
            return false;
        }
    }
    tracking->intelliTrack.enable = node.child("IntelliTrack").attribute("enable").as_bool(false);
    // This has to follow the reset at the top, which would otherwise wipe the calibrations just
    // read into the tracker.
    ReadKept(serialNumber, analyser, &tracking->masterSlave);
    return true;
}

// Writes out the complete set of points and zooms, not just a change, so both arguments must hold
// everything that is to be kept. The result is that of the store's write.
bool KeepCalibrations(const std::string& serialNumber, const SimAnalyser& analyser, const SimTracking& tracking)
{
    pugi::xml_document document;
    for (const auto& channel : analyser.calibratePoints) {
        for (const SimCalibratePoint& point : channel.second)
            WritePoint(document, "Point", channel.first, point);
    }
    for (const auto& channel : tracking.masterSlave.calibrated) {
        for (const SimCalibratePoint& point : channel.second)
            WritePoint(document, "Calibrated", channel.first, point);
    }
    for (const auto& zoom : tracking.masterSlave.maxZoom) {
        pugi::xml_node node = document.append_child("MaxZoom");
        node.append_attribute("channel") = zoom.first;
        node.append_attribute("zoom") = zoom.second;
    }
    std::ostringstream text;
    // Printing node by node keeps an XML declaration out of the text, which ReadKept later puts
    // inside an element of its own.
    for (const pugi::xml_node node : document.children())
        node.print(text, "", pugi::format_raw);
    return DeviceStateStore::Instance()->Write(serialNumber, kCalibrationSection, text.str());
}

// Estimates where the slave must point for a master position by fitting one plane each through the
// azimuths and elevations of the calibration points. Without points or an output pointer it
// returns false and writes nothing.
bool TrackLocation(const std::vector<SimCalibratePoint>& points, int x, int y, int* azimuth, int* elevation)
{
    if (points.empty() || !azimuth || !elevation)
        return false;
    // All azimuths are unwrapped around the first point's, so that points on both sides of north
    // form one continuous slope.
    const double reference = points.front().slaveX;
    // Normal equations of value = a x + b y + c, for the azimuth and the elevation at once.
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, n = 0;
    // Right-hand sides of the equations: the sums of azimuth (a) and elevation (e) times x, times
    // y and times 1.
    double ax = 0, ay = 0, a1 = 0, ex = 0, ey = 0, e1 = 0;
    for (const SimCalibratePoint& p : points) {
        const double px = p.masterX;
        const double py = p.masterY;
        const double pa = Unwrapped(p.slaveX, reference);
        const double pe = p.slaveY;
        sxx += px * px; sxy += px * py; syy += py * py; sx += px; sy += py; n += 1;
        ax += pa * px; ay += pa * py; a1 += pa;
        ex += pe * px; ey += pe * py; e1 += pe;
    }
    // The determinant is zero when all master points lie on one line. Rounding rarely leaves an
    // exact zero, so the test below uses a limit that grows with the size of the sums.
    const double det = sxx * (syy * n - sy * sy) - sxy * (sxy * n - sy * sx) + sx * (sxy * sy - syy * sx);
    double a = 0;
    double e = 0;
    // Points on a line (or fewer than three) fix no plane: the nearest one answers.
    if (points.size() < 3 || std::fabs(det) < 1e-6 * (1.0 + sxx * syy * n)) {
        const SimCalibratePoint* nearest = &points.front();
        // Below zero means no point has been measured yet; on equal distances the earlier point
        // stays.
        double best = -1;
        for (const SimCalibratePoint& p : points) {
            const double d = double(p.masterX - x) * (p.masterX - x) + double(p.masterY - y) * (p.masterY - y);
            if (best < 0 || d < best) {
                best = d;
                nearest = &p;
            }
        }
        a = nearest->slaveX;
        e = nearest->slaveY;
    } else {
        // Cramer's rule on the symmetric 3 x 3 system.
        auto solve = [&](double rx, double ry, double r1) {
            // Each numerator has one column replaced by the right-hand side. Azimuths 100, 200 and
            // 100 at (0,0), (100,0) and (0,100) give a = 1, b = 0, c = 100, so (50,50) yields 150.
            const double da = rx * (syy * n - sy * sy) - sxy * (ry * n - sy * r1) + sx * (ry * sy - syy * r1);
            const double db = sxx * (ry * n - r1 * sy) - rx * (sxy * n - sy * sx) + sx * (sxy * r1 - ry * sx);
            const double dc = sxx * (syy * r1 - ry * sy) - sxy * (sxy * r1 - ry * sx) + rx * (sxy * sy - syy * sx);
            return (da * x + db * y + dc) / det;
        };
        a = solve(ax, ay, a1);
        e = solve(ex, ey, e1);
    }
    // The fit may leave the circle, so -10 becomes 3590 and 3600 becomes 0. Elevation does not go
    // round and is clamped to 0..900 instead.
    int wrapped = int(std::lround(a)) % 3600;
    if (wrapped < 0)
        wrapped += 3600;
    *azimuth = wrapped;
    *elevation = int(std::lround(std::min(900.0, std::max(0.0, e))));
    return true;
}

} // namespace Sim
