// What an analysing device does with the options and calibration it keeps: the reset of its internal
// options and the test of a calibration staff.
#include "netsdk/qxnetsdkivssession.h"

#include <cmath>
#include <string>
#include <utility>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPolygonF>
#include <QRectF>

#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simptz.h"
#include "sim/simsite_analyser.h"

namespace {

constexpr const char* kAnalyseGlobal = "VideoAnalyseGlobal";
constexpr const char* kAnalyseModule = "VideoAnalyseModule";
constexpr const char* kIntelliTrackScene = "IntelliTrackScene";

// The device's own values of the options that a reset restores.
constexpr int kDefaultJitter = 10;
constexpr int kDefaultSensitivity = 5;
constexpr int kDefaultDetectBalance = 0;

// The "table" of a kept configuration text; false for a text that is not one (kept as it was written).
bool TableOf(const std::string& text, QJsonObject* document, QJsonObject* table)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (!parsed.isObject())
        return false;
    *document = parsed.object();
    const QJsonValue value = document->value(QStringLiteral("params")).toObject().value(QStringLiteral("table"));
    if (!value.isObject())
        return false;
    *table = value.toObject();
    return true;
}

// The text again with the new table, "params" still before "id" as the device answers (QJsonDocument alone
// would sort the keys).
std::string WithTable(const QJsonObject& document, const QJsonObject& table)
{
    QJsonObject params = document.value(QStringLiteral("params")).toObject();
    params.insert(QStringLiteral("table"), table);
    QJsonObject rest = document;
    rest.remove(QStringLiteral("params"));
    const QJsonValue id = rest.take(QStringLiteral("id"));
    QByteArray text = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    text.chop(1);   // the closing brace
    if (text.size() > 1)
        text += ',';
    text += "\"params\":" + QJsonDocument(params).toJson(QJsonDocument::Compact);
    if (!id.isUndefined())
        text += ",\"id\":" + QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    text += '}';
    return text.toStdString();
}

void ResetGlobal(std::string* text)
{
    QJsonObject document;
    QJsonObject table;
    if (!TableOf(*text, &document, &table))
        return;
    table.insert(QStringLiteral("Jitter"), kDefaultJitter);
    table.insert(QStringLiteral("Dejitter"), 1);
    *text = WithTable(document, table);
}

void ResetModules(std::string* text)
{
    QJsonObject document;
    QJsonObject table;
    if (!TableOf(*text, &document, &table) || !table.value(QStringLiteral("Modules")).isArray())
        return;
    QJsonArray modules;
    for (const QJsonValue& value : table.value(QStringLiteral("Modules")).toArray()) {
        QJsonObject module = value.toObject();
        module.insert(QStringLiteral("Sensitivity"), kDefaultSensitivity);
        module.insert(QStringLiteral("AntiDisturbance"), 1);
        module.insert(QStringLiteral("DetectBalance"), kDefaultDetectBalance);
        modules.append(module);
    }
    table.insert(QStringLiteral("Modules"), modules);
    *text = WithTable(document, table);
}

QPolygonF AreaPolygon(const QJsonArray& points)
{
    QPolygonF polygon;
    for (const QJsonValue& point : points) {
        const QJsonArray xy = point.toArray();
        polygon << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
    }
    return polygon;
}

// Metres per device unit that the area's staffs of that kind give; 0 when it has none that measure. A staff
// drawn in the picture measures along itself; a staff kept with its real length alone (no end points, as a
// traffic camera keeps the two staffs of its calibration area) spans the area: a horizontal staff (kind 1) its
// width, a vertical one (kind 2) its height.
double Scale(const QJsonObject& area, int staffKind, bool drawn)
{
    const QRectF bounds = AreaPolygon(area.value(QStringLiteral("Points")).toArray()).boundingRect();
    const double span = staffKind == 1 ? bounds.width() : bounds.height();
    double sum = 0.0;
    int count = 0;
    for (const QJsonValue& value : area.value(QStringLiteral("Staffs")).toArray()) {
        const QJsonArray staff = value.toArray();   // x1, y1, x2, y2, length, kind
        if (staff.size() != 6 || staff.at(5).toInt() != staffKind)
            continue;
        const double along = std::hypot(staff.at(2).toDouble() - staff.at(0).toDouble(),
                                        staff.at(3).toDouble() - staff.at(1).toDouble());
        const double units = drawn ? along : (along > 0.0 ? 0.0 : span);
        const double metres = staff.at(4).toDouble();
        if (units > 0.0 && metres > 0.0) {
            sum += metres / units;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// The length in metres the area gives a staff of dx by dy units, measured by staffs of that kind; 0 when it
// cannot. Drawn staffs measure along the staff; spanning staffs measure across by the horizontal ones and
// down by the vertical ones (the other kind's scale where the area has only one kind).
double Measure(const QJsonObject& area, int staffKind, double dx, double dy)
{
    const double drawn = Scale(area, staffKind, true);
    if (drawn > 0.0)
        return std::hypot(dx, dy) * drawn;
    if (Scale(area, staffKind, false) <= 0.0)
        return 0.0;
    double across = Scale(area, 1, false);
    double down = Scale(area, 2, false);
    if (across <= 0.0)
        across = down;
    if (down <= 0.0)
        down = across;
    return std::hypot(dx * across, dy * down);
}

// The calibration areas of the scene the channel looks at: scene 1's, or on a dome with scenes on presets
// ("IntelliTrackScene") those of the scene of the preset it last went to.
QJsonArray SceneAreas(const Sim::DeviceRecord& device, int channel, const QJsonObject& global)
{
    int scene = 0;
    const auto scenes = device.analyser.configs.find(kIntelliTrackScene);
    const int preset = Sim::PtzDomes::Instance()->LastPreset(device.serialNumber, channel);
    QJsonObject document;
    QJsonObject table;
    if (preset > 0 && scenes != device.analyser.configs.end() && scenes->second.count(channel)
        && TableOf(scenes->second.at(channel), &document, &table)) {
        const QJsonArray list = table.value(QStringLiteral("Scenes")).toArray();
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).toObject().value(QStringLiteral("Preset")).toInt() == preset) {
                scene = i;
                break;
            }
        }
    }
    if (scene == 0)
        return global.value(QStringLiteral("CalibrateAreas")).toArray();
    const QJsonArray further = global.value(QStringLiteral("CalibrationList")).toArray();
    return scene - 1 < further.size() ? further.at(scene - 1).toObject().value(QStringLiteral("Areas")).toArray()
                                      : QJsonArray();
}

} // namespace

namespace NetSdkIvs {

bool ResetChannelOptions(Sim::DeviceRecord& device, int channel)
{
    Sim::SimAnalyser changed = device.analyser;
    for (const auto& reset : {std::make_pair(kAnalyseGlobal, &ResetGlobal), std::make_pair(kAnalyseModule, &ResetModules)}) {
        const auto kept = changed.configs.find(reset.first);
        if (kept == changed.configs.end())
            continue;
        const auto text = kept->second.find(channel);
        if (text != kept->second.end())
            reset.second(&text->second);
    }
    if (!Sim::KeepAnalyserConfigs(device.serialNumber, changed))
        return NetSdkSession::Fail(kNetSdkErrorBadBlock);
    device.analyser.configs.swap(changed.configs);
    return true;
}

double TestStaffLength(const Sim::DeviceRecord& device, int channel, int x1, int y1, int x2, int y2, int kind)
{
    const auto kept = device.analyser.configs.find(kAnalyseGlobal);
    if (kept == device.analyser.configs.end() || !kept->second.count(channel))
        return 0.0;
    QJsonObject document;
    QJsonObject table;
    if (!TableOf(kept->second.at(channel), &document, &table))
        return 0.0;
    // Test kind 0 measures against the horizontal staffs (staff kind 1), kind 1 against the vertical ones (2).
    const int staffKind = kind == 0 ? 1 : 2;
    const QPointF middle((x1 + x2) / 2.0, (y1 + y2) / 2.0);
    const double dx = double(x2 - x1);
    const double dy = double(y2 - y1);
    double length = 0.0;
    for (const QJsonValue& value : SceneAreas(device, channel, table)) {
        const QJsonObject area = value.toObject();
        const double measured = Measure(area, staffKind, dx, dy);
        if (measured <= 0.0)
            continue;
        // The area the staff stands in; a staff outside every area is measured by the first that can.
        if (AreaPolygon(area.value(QStringLiteral("Points")).toArray()).containsPoint(middle, Qt::OddEvenFill)) {
            length = measured;
            break;
        }
        if (length <= 0.0)
            length = measured;
    }
    // Millimetres are what the device resolves.
    return std::round(length * 1000.0) / 1000.0;
}

} // namespace NetSdkIvs
