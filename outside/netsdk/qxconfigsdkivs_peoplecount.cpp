// Text of the camera angle and of the modules' size filters.
#include "netsdk/qxconfigsdkivs_peoplecount.h"

#include <QJsonArray>

#include "netsdk/ivspeoplecountfields.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

namespace {

bool ReadPair(const QJsonObject& in, const char* key, float* first, float* second)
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

// A list of exactly n small numbers within 0..max.
template <typename T>
bool ReadSmall(const QJsonObject& in, const char* key, T* fields, int n, int max)
{
    const QJsonValue value = in.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() != n)
        return false;
    for (int i = 0; i < n; ++i) {
        const int v = list.at(i).toInt(-1);
        if (v < 0 || v > max)
            return false;
        fields[i] = static_cast<T>(v);
    }
    return true;
}

bool ReadFilter(const QJsonObject& in, IvsSizeFilter* f)
{
    int32_t center[2] = {f->center.nX, f->center.nY};
    if (!PutText(in, "ObjectType", f->szObjectType) || !ReadInt(in, "SizeFilter", &f->bSizeFilter)
        || !ReadInts(in, "Center", center, 2) || !ReadFloat(in, "Scale", &f->fScale)
        || !ReadPair(in, "MinSize", &f->fMinWidth, &f->fMinHeight)
        || !ReadPair(in, "MaxSize", &f->fMaxWidth, &f->fMaxHeight)
        || !ReadSmall(in, "Switches", f->wSwitches, 2, 65535) || !ReadSmall(in, "SwitchBytes", f->bySwitches, 4, 255))
        return false;
    f->center = IvsPoint{center[0], center[1]};
    return true;
}

QJsonObject FilterJson(const IvsSizeFilter& f)
{
    QJsonObject out;
    out.insert(QStringLiteral("ObjectType"), FieldText(f.szObjectType));
    out.insert(QStringLiteral("SizeFilter"), f.bSizeFilter);
    out.insert(QStringLiteral("Center"), QJsonArray{f.center.nX, f.center.nY});
    out.insert(QStringLiteral("Scale"), double(f.fScale));
    out.insert(QStringLiteral("MinSize"), QJsonArray{double(f.fMinWidth), double(f.fMinHeight)});
    out.insert(QStringLiteral("MaxSize"), QJsonArray{double(f.fMaxWidth), double(f.fMaxHeight)});
    out.insert(QStringLiteral("Switches"), QJsonArray{f.wSwitches[0], f.wSwitches[1]});
    out.insert(QStringLiteral("SwitchBytes"),
               QJsonArray{f.bySwitches[0], f.bySwitches[1], f.bySwitches[2], f.bySwitches[3]});
    return out;
}

} // namespace

bool ReadCameraAngle(const QJsonObject& table, IvsAnalyseGlobal* global)
{
    double angle = IvsCameraAngle(*global);
    if (!ReadDouble(table, "CameraAngle", &angle))
        return false;
    IvsSetCameraAngle(global, angle);
    return true;
}

void WriteCameraAngle(const IvsAnalyseGlobal& global, QJsonObject* table)
{
    table->insert(QStringLiteral("CameraAngle"), IvsCameraAngle(global));
}

bool ReadSizeFilters(const QJsonObject& module, IvsAnalyseModuleEntry* entry)
{
    const QJsonValue value = module.value(QStringLiteral("SizeFilters"));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > kIvsMaxSizeFilters)
        return false;
    IvsSizeFilterList filters = IvsSizeFilters(*entry);
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isObject() || !ReadFilter(list.at(i).toObject(), &filters.entries[i]))
            return false;
    filters.nCount = list.size();
    IvsSetSizeFilters(entry, filters);
    return true;
}

bool WriteSizeFilters(const IvsAnalyseModuleEntry& entry, QJsonObject* module)
{
    const IvsSizeFilterList filters = IvsSizeFilters(entry);
    if (!CountFits(filters.nCount, kIvsMaxSizeFilters))
        return false;
    QJsonArray list;
    for (int i = 0; i < filters.nCount; ++i)
        list.append(FilterJson(filters.entries[i]));
    module->insert(QStringLiteral("SizeFilters"), list);
    return true;
}

} // namespace CfgSdkIvs
