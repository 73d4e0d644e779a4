#pragma once

#include <QJsonObject>

struct IvsAnalyseGlobal;
struct IvsAnalyseModuleEntry;

// Texts of the people-counting analyser's own fields (ivspeoplecountfields.h): the global table's camera
// angle and a module's size filters. Readers leave what the text does not name as it was and refuse a
// value of the wrong shape or more filters than a module holds; the module writer refuses a count outside
// the list.
namespace CfgSdkIvs {

bool ReadCameraAngle(const QJsonObject& table, IvsAnalyseGlobal* global);
void WriteCameraAngle(const IvsAnalyseGlobal& global, QJsonObject* table);
bool ReadSizeFilters(const QJsonObject& module, IvsAnalyseModuleEntry* entry);
bool WriteSizeFilters(const IvsAnalyseModuleEntry& entry, QJsonObject* module);

} // namespace CfgSdkIvs
