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

#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simsite_analyser.h"

namespace {

constexpr const char* kAnalyseGlobal = "VideoAnalyseGlobal";
constexpr const char* kAnalyseModule = "VideoAnalyseModule";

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

// Metres per device unit that the area's staffs of that kind give; 0 when it has none that measure.
double Scale(const QJsonObject& area, int staffKind)
{
    double sum = 0.0;
    int count = 0;
    for (const QJsonValue& value : area.value(QStringLiteral("Staffs")).toArray()) {
        const QJsonArray staff = value.toArray();   // x1, y1, x2, y2, length, kind
        if (staff.size() != 6 || staff.at(5).toInt() != staffKind)
            continue;
        const double units = std::hypot(staff.at(2).toDouble() - staff.at(0).toDouble(),
                                        staff.at(3).toDouble() - staff.at(1).toDouble());
        const double metres = staff.at(4).toDouble();
        if (units > 0.0 && metres > 0.0) {
            sum += metres / units;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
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
    double scale = 0.0;
    for (const QJsonValue& value : table.value(QStringLiteral("CalibrateAreas")).toArray()) {
        const QJsonObject area = value.toObject();
        const double areaScale = Scale(area, staffKind);
        if (areaScale <= 0.0)
            continue;
        // The area the staff stands in; a staff outside every area is measured by the first that can.
        if (AreaPolygon(area.value(QStringLiteral("Points")).toArray()).containsPoint(middle, Qt::OddEvenFill)) {
            scale = areaScale;
            break;
        }
        if (scale <= 0.0)
            scale = areaScale;
    }
    const double length = std::hypot(double(x2 - x1), double(y2 - y1)) * scale;
    // Millimetres are what the device resolves.
    return std::round(length * 1000.0) / 1000.0;
}

} // namespace NetSdkIvs
