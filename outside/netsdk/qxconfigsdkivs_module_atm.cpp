// Text of a module's cash-machine parts: the special regions and the module switches.
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/qxconfigsdkivs_module_atm.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

bool SpecialRegionsJson(const IvsAnalyseModuleEntry& m, QJsonObject* out)
{
    if (!CountFits(m.nSpecialRegionCount, kIvsMaxSpecialRegions))
        return false;
    QJsonArray regions;
    for (int i = 0; i < m.nSpecialRegionCount; ++i) {
        const IvsSpecialRegion& r = m.specialRegions[i];
        if (!CountFits(r.region.nPointCount, kIvsMaxShapePoints))
            return false;
        QJsonObject one;
        one.insert(QStringLiteral("Points"), PointsJson(r.region.points, r.region.nPointCount));
        one.insert(QStringLiteral("TypeCount"), r.nTypeCount);
        one.insert(QStringLiteral("Type"), r.nType);
        regions.append(one);
    }
    QJsonArray switches;
    for (uint8_t s : m.byModuleSwitches)
        switches.append(s);
    out->insert(QStringLiteral("SpecialRegions"), regions);
    out->insert(QStringLiteral("ModuleSwitches"), switches);
    return true;
}

bool ReadSpecialRegions(const QJsonObject& in, IvsAnalyseModuleEntry* m)
{
    const QJsonValue value = in.value(QStringLiteral("SpecialRegions"));
    if (!value.isUndefined()) {
        const QJsonArray list = value.toArray();
        if (!value.isArray() || list.size() > kIvsMaxSpecialRegions)
            return false;
        for (int i = 0; i < list.size(); ++i) {
            if (!list.at(i).isObject())
                return false;
            const QJsonObject one = list.at(i).toObject();
            IvsSpecialRegion& r = m->specialRegions[i];
            if (!ReadPoints(one, "Points", r.region.points, kIvsMaxShapePoints, &r.region.nPointCount)
                || !ReadInt(one, "TypeCount", &r.nTypeCount) || !ReadInt(one, "Type", &r.nType))
                return false;
        }
        m->nSpecialRegionCount = list.size();
    }
    const QJsonValue switches = in.value(QStringLiteral("ModuleSwitches"));
    if (!switches.isUndefined()) {
        const QJsonArray list = switches.toArray();
        if (!switches.isArray() || list.size() != kIvsModuleSwitches)
            return false;
        for (int i = 0; i < kIvsModuleSwitches; ++i) {
            const int b = list.at(i).toInt(-1);
            if (b < 0 || b > 255)
                return false;
            m->byModuleSwitches[i] = static_cast<uint8_t>(b);
        }
    }
    return true;
}

} // namespace CfgSdkIvs
