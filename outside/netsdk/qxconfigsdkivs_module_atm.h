#pragma once
// A module's cash-machine parts in the module text (called by the module's own text functions).
#include <QJsonObject>

struct IvsAnalyseModuleEntry;

namespace CfgSdkIvs {

bool SpecialRegionsJson(const IvsAnalyseModuleEntry& module, QJsonObject* out);
bool ReadSpecialRegions(const QJsonObject& in, IvsAnalyseModuleEntry* module);

} // namespace CfgSdkIvs
