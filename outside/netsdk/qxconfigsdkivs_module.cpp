// Text of "VideoAnalyseModule": the detection modules of the channel's scenes.
#include <cstring>

#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsfacerecords.h"
#include "netsdk/qxconfigsdkivs_module_atm.h"
#include "netsdk/qxconfigsdkivs_peoplecount.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

namespace {

bool ModuleJson(const IvsAnalyseModuleEntry& m, QJsonObject* out)
{
    if (!CountFits(m.detectRegion.nPointCount, kIvsMaxShapePoints)
        || !CountFits(m.nExcludeRegionCount, kIvsMaxExcludeRegions) || !CountFits(m.nReferSizeCount, kIvsMaxReferSizes))
        return false;
    QJsonArray excludes;
    for (int i = 0; i < m.nExcludeRegionCount; ++i) {
        const IvsPolygon& region = m.excludeRegions[i];
        if (!CountFits(region.nPointCount, kIvsMaxShapePoints))
            return false;
        excludes.append(PointsJson(region.points, region.nPointCount));
    }
    QJsonArray referSizes;
    for (int i = 0; i < m.nReferSizeCount; ++i)
        referSizes.append(QJsonArray{m.referSizes[i].nCenterX, m.referSizes[i].nCenterY, double(m.referSizes[i].fRatio)});
    QJsonArray switches;
    for (uint8_t s : m.byFilterSwitches)
        switches.append(s);
    out->insert(QStringLiteral("ObjectType"), FieldText(m.szObjectType));
    out->insert(QStringLiteral("Sensitivity"), m.bySensitivity);
    out->insert(QStringLiteral("FilterType"), m.byFilterType);
    out->insert(QStringLiteral("FilterMode"), m.byFilterMode);
    out->insert(QStringLiteral("DetectRegion"), PointsJson(m.detectRegion.points, m.detectRegion.nPointCount));
    out->insert(QStringLiteral("FilterFlag"), m.wFilterFlag);
    out->insert(QStringLiteral("FilterSwitches"), switches);
    out->insert(QStringLiteral("BaseSizeCopy"),
                QJsonArray{double(m.baseSizeCopy[0]), double(m.baseSizeCopy[1])});
    out->insert(QStringLiteral("BaseWidth"), double(m.fBaseWidth));
    out->insert(QStringLiteral("BaseHeight"), double(m.fBaseHeight));
    out->insert(QStringLiteral("ExcludeRegions"), excludes);
    out->insert(QStringLiteral("ReferSizes"), referSizes);
    out->insert(QStringLiteral("DetectBalance"), m.nDetectBalance);
    out->insert(QStringLiteral("FilterGap"), BlobText(m.filterGap, sizeof m.filterGap));
    out->insert(QStringLiteral("FilterExtra"), BlobText(m.filterExtra, sizeof m.filterExtra));
    out->insert(QStringLiteral("AntiDisturbance"), m.bAntiDisturbance);
    out->insert(QStringLiteral("DetectBalanceValid"), m.bDetectBalanceValid);
    out->insert(QStringLiteral("AccuracyValid"), m.bAccuracyValid);
    out->insert(QStringLiteral("Accuracy"), m.byAccuracy);
    out->insert(QStringLiteral("FaceSizeFilter"), m.bFaceSizeFilter);
    out->insert(QStringLiteral("FaceSizeCenter"), QJsonArray{m.faceSizeCenter.nX, m.faceSizeCenter.nY});
    out->insert(QStringLiteral("MinFaceSize"), QJsonArray{double(m.fMinFaceWidth), double(m.fMinFaceHeight)});
    out->insert(QStringLiteral("MaxFaceSize"), QJsonArray{double(m.fMaxFaceWidth), double(m.fMaxFaceHeight)});
    out->insert(QStringLiteral("FaceSizeScale"), double(m.fFaceSizeScale));
    out->insert(QStringLiteral("Preset"), m.nPreset);
    out->insert(QStringLiteral("PlateModeValid"), m.bPlateModeValid);
    out->insert(QStringLiteral("PlateMode"), m.nPlateMode);
    out->insert(QStringLiteral("FaceFields"), BlobText(&FaceModuleFields(m), sizeof(IvsFaceModuleFields)));
    return WriteSizeFilters(m, out) && SpecialRegionsJson(m, out);
}

bool ReadBytes(const QJsonObject& in, const char* key, uint8_t* bytes, int n)
{
    const QJsonValue value = in.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() != n)
        return false;
    for (int i = 0; i < n; ++i) {
        const int b = list.at(i).toInt(-1);
        if (b < 0 || b > 255)
            return false;
        bytes[i] = static_cast<uint8_t>(b);
    }
    return true;
}

bool ReadFloatPair(const QJsonObject& in, const char* key, float* first, float* second)
{
    const QJsonValue value = in.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return false;
    *first = static_cast<float>(pair.at(0).toDouble());
    *second = static_cast<float>(pair.at(1).toDouble());
    return true;
}

bool ReadModule(const QJsonObject& in, IvsAnalyseModuleEntry* m)
{
    if (!PutText(in, "ObjectType", m->szObjectType) || !ReadByte(in, "Sensitivity", &m->bySensitivity)
        || !ReadByte(in, "FilterType", &m->byFilterType) || !ReadByte(in, "FilterMode", &m->byFilterMode)
        || !ReadPoints(in, "DetectRegion", m->detectRegion.points, kIvsMaxShapePoints, &m->detectRegion.nPointCount)
        || !ReadShort(in, "FilterFlag", &m->wFilterFlag) || !ReadBytes(in, "FilterSwitches", m->byFilterSwitches, 4)
        || !ReadFloat(in, "BaseWidth", &m->fBaseWidth) || !ReadFloat(in, "BaseHeight", &m->fBaseHeight)
        || !ReadInt(in, "DetectBalance", &m->nDetectBalance)
        || !ReadBlob(in, "FilterGap", m->filterGap, sizeof m->filterGap)
        || !ReadBlob(in, "FilterExtra", m->filterExtra, sizeof m->filterExtra) || !ReadInt(in, "Preset", &m->nPreset)
        || !ReadByte(in, "AntiDisturbance", &m->bAntiDisturbance)
        || !ReadByte(in, "DetectBalanceValid", &m->bDetectBalanceValid)
        || !ReadByte(in, "AccuracyValid", &m->bAccuracyValid) || !ReadByte(in, "Accuracy", &m->byAccuracy)
        || !ReadInt(in, "FaceSizeFilter", &m->bFaceSizeFilter) || !ReadFloat(in, "FaceSizeScale", &m->fFaceSizeScale)
        || !ReadFloatPair(in, "MinFaceSize", &m->fMinFaceWidth, &m->fMinFaceHeight)
        || !ReadFloatPair(in, "MaxFaceSize", &m->fMaxFaceWidth, &m->fMaxFaceHeight)
        || !ReadInt(in, "PlateModeValid", &m->bPlateModeValid) || !ReadInt(in, "PlateMode", &m->nPlateMode)
        || !ReadSizeFilters(in, m))
        return false;
    if (!ReadBlob(in, "FaceFields", &FaceModuleFields(*m), sizeof(IvsFaceModuleFields)))
        return false;
    int32_t center[2] = {m->faceSizeCenter.nX, m->faceSizeCenter.nY};
    if (!ReadInts(in, "FaceSizeCenter", center, 2))
        return false;
    m->faceSizeCenter = IvsPoint{center[0], center[1]};
    const QJsonValue copy = in.value(QStringLiteral("BaseSizeCopy"));
    if (!copy.isUndefined()) {
        const QJsonArray bits = copy.toArray();
        if (bits.size() != 2)
            return false;
        for (int i = 0; i < 2; ++i) {
            const double v = bits.at(i).toDouble(-1);
            if (!(v >= 0 && v <= 4294967295.0))
                return false;
            m->baseSizeCopy[i] = static_cast<uint32_t>(v);
        }
    }
    const QJsonValue excludes = in.value(QStringLiteral("ExcludeRegions"));
    if (!excludes.isUndefined()) {
        const QJsonArray list = excludes.toArray();
        if (!excludes.isArray() || list.size() > kIvsMaxExcludeRegions)
            return false;
        for (int i = 0; i < list.size(); ++i) {
            QJsonObject one;
            one.insert(QStringLiteral("p"), list.at(i));
            IvsPolygon& region = m->excludeRegions[i];
            if (!list.at(i).isArray() || !ReadPoints(one, "p", region.points, kIvsMaxShapePoints, &region.nPointCount))
                return false;
        }
        m->nExcludeRegionCount = list.size();
    }
    const QJsonValue refers = in.value(QStringLiteral("ReferSizes"));
    if (!refers.isUndefined()) {
        const QJsonArray list = refers.toArray();
        if (!refers.isArray() || list.size() > kIvsMaxReferSizes)
            return false;
        for (int i = 0; i < list.size(); ++i) {
            const QJsonArray r = list.at(i).toArray();
            if (r.size() != 3 || !r.at(0).isDouble() || !r.at(1).isDouble() || !r.at(2).isDouble())
                return false;
            m->referSizes[i].nCenterX = r.at(0).toInt();
            m->referSizes[i].nCenterY = r.at(1).toInt();
            m->referSizes[i].fRatio = static_cast<float>(r.at(2).toDouble());
        }
        m->nReferSizeCount = list.size();
    }
    return ReadSpecialRegions(in, m);
}

} // namespace

bool ReadAnalyseModule(const QJsonObject& in, void* record)
{
    auto* config = static_cast<IvsAnalyseModule*>(record);
    const QJsonValue value = in.value(QStringLiteral("Modules"));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > kIvsMaxModules)
        return false;
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isObject() || !ReadModule(list.at(i).toObject(), &config->modules[i]))
            return false;
    config->nModuleCount = list.size();
    return true;
}

bool WriteAnalyseModule(const void* record, QJsonObject* out)
{
    const auto* config = static_cast<const IvsAnalyseModule*>(record);
    if (!CountFits(config->nModuleCount, kIvsMaxModules))
        return false;
    QJsonArray modules;
    for (int i = 0; i < config->nModuleCount; ++i) {
        QJsonObject module;
        if (!ModuleJson(config->modules[i], &module))
            return false;
        modules.append(module);
    }
    out->insert(QStringLiteral("Modules"), modules);
    return true;
}

} // namespace CfgSdkIvs
