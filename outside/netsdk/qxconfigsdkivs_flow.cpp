// Texts of "TrafficFlowStat" (flow rules by lane position) and "VideoAnalyseCalibrate" (plate calibrations).
#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivstrafficflow.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

namespace {

bool FlowJson(const IvsTrafficFlowEntry& e, QJsonObject* out)
{
    out->insert(QStringLiteral("InUse"), e.bInUse);
    out->insert(QStringLiteral("Enable"), e.bEnable);
    out->insert(QStringLiteral("Name"), FieldText(e.szName));
    out->insert(QStringLiteral("Preset"), e.nPreset);
    out->insert(QStringLiteral("FlowParam"), e.nFlowParam);
    out->insert(QStringLiteral("FlowParams"), BlobText(e.flowParams, sizeof e.flowParams));
    out->insert(QStringLiteral("TimeSections"), WeekJson(e.timeSections));
    out->insert(QStringLiteral("EventHandler"), RunsJson(e.eventHandler, sizeof e.eventHandler));
    return true;
}

bool ReadFlow(const QJsonObject& in, IvsTrafficFlowEntry* e)
{
    return ReadByte(in, "InUse", &e->bInUse) && ReadByte(in, "Enable", &e->bEnable) && PutText(in, "Name", e->szName)
        && ReadInt(in, "Preset", &e->nPreset) && ReadInt(in, "FlowParam", &e->nFlowParam)
        && ReadBlob(in, "FlowParams", e->flowParams, sizeof e->flowParams)
        && ReadWeek(in, "TimeSections", &e->timeSections)
        && ReadRuns(in, "EventHandler", e->eventHandler, sizeof e->eventHandler);
}

bool CalibrationJson(const IvsPlateCalibration& c, QJsonObject* out)
{
    if (!CountFits(c.nPointCount, kIvsMaxShapePoints))
        return false;
    out->insert(QStringLiteral("SceneIndex"), c.nSceneIndex);
    out->insert(QStringLiteral("Preset"), c.nPreset);
    out->insert(QStringLiteral("Valid"), c.nValid);
    out->insert(QStringLiteral("ShapeValid"), c.nShapeValid);
    out->insert(QStringLiteral("Points"), PointsJson(c.points, c.nPointCount));
    out->insert(QStringLiteral("DomePosition"), IntsJson(c.domePosition, 3));
    return true;
}

bool ReadCalibration(const QJsonObject& in, IvsPlateCalibration* c)
{
    return ReadInt(in, "SceneIndex", &c->nSceneIndex) && ReadInt(in, "Preset", &c->nPreset)
        && ReadInt(in, "Valid", &c->nValid) && ReadInt(in, "ShapeValid", &c->nShapeValid)
        && ReadPoints(in, "Points", c->points, kIvsMaxShapePoints, &c->nPointCount)
        && ReadInts(in, "DomePosition", c->domePosition, 3);
}

} // namespace

bool ReadTrafficFlow(const QJsonObject& in, void* record)
{
    auto* stat = static_cast<IvsTrafficFlowStat*>(record);
    const QJsonValue value = in.value(QStringLiteral("Inline"));
    if (!value.isUndefined()) {
        const QJsonArray list = value.toArray();
        if (!value.isArray() || list.size() > kIvsInlineFlowEntries)
            return false;
        for (int i = 0; i < list.size(); ++i)
            if (!list.at(i).isObject() || !ReadFlow(list.at(i).toObject(), &stat->entries[i]))
                return false;
        stat->nInlineCount = list.size();
    }
    return ReadList<IvsTrafficFlowEntry>(in, "Overflow", &stat->overflow, ReadFlow);
}

bool WriteTrafficFlow(const void* record, QJsonObject* out)
{
    const auto* stat = static_cast<const IvsTrafficFlowStat*>(record);
    if (!CountFits(stat->nInlineCount, kIvsInlineFlowEntries))
        return false;
    QJsonArray inlineList;
    for (int i = 0; i < stat->nInlineCount; ++i) {
        QJsonObject entry;
        FlowJson(stat->entries[i], &entry);
        inlineList.append(entry);
    }
    // More positions than the device keeps (8 inline and 16 more) are not sent.
    QJsonArray overflow;
    if (!WriteList<IvsTrafficFlowEntry>(stat->overflow, stat->overflow.nCapacity, kIvsOverflowFlowEntries, FlowJson,
                                        &overflow))
        return false;
    out->insert(QStringLiteral("Inline"), inlineList);
    out->insert(QStringLiteral("Overflow"), overflow);
    return true;
}

bool ReadAnalyseCalibrate(const QJsonObject& in, void* record)
{
    return ReadList<IvsPlateCalibration>(in, "Calibrations", static_cast<IvsAnalyseCalibrate*>(record),
                                         ReadCalibration);
}

bool WriteAnalyseCalibrate(const void* record, QJsonObject* out)
{
    const auto* list = static_cast<const IvsAnalyseCalibrate*>(record);
    QJsonArray calibrations;
    if (!WriteList<IvsPlateCalibration>(*list, list->nCapacity, kIvsMaxPlateCalibrations, CalibrationJson,
                                        &calibrations))
        return false;
    out->insert(QStringLiteral("Calibrations"), calibrations);
    return true;
}

} // namespace CfgSdkIvs
