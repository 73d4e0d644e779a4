#pragma once

#include <cstdint>

#include <QJsonObject>

// The texts of each analysis record (formats in qxconfigsdk.h): Read* writes the named fields of the
// object into the record, false for a refused text; Write* makes the object of a record, false for a record
// that cannot be packed. Record sizes are checked by the caller.
namespace CfgSdkIvs {

bool ReadAnalyseCaps(const QJsonObject& caps, void* record);
bool WriteAnalyseCaps(const void* record, QJsonObject* caps);
bool ReadLaunchCaps(const QJsonObject& caps, void* record);
bool WriteLaunchCaps(const void* record, QJsonObject* caps);
bool ReadEventHandlerCaps(const QJsonObject& caps, void* record, int words);
bool WriteEventHandlerCaps(const void* record, int words, QJsonObject* caps);
bool ReadMasterSlaveCaps(const QJsonObject& caps, void* record);
bool WriteMasterSlaveCaps(const void* record, QJsonObject* caps);
bool ReadSingleInt(const QJsonObject& caps, const char* key, void* record);
bool WriteSingleInt(const void* record, const char* key, QJsonObject* caps);

bool ReadAnalyseGlobal(const QJsonObject& table, void* record);
bool WriteAnalyseGlobal(const void* record, QJsonObject* table);
bool ReadAnalyseModule(const QJsonObject& table, void* record);
bool WriteAnalyseModule(const void* record, QJsonObject* table);
bool ReadAnalyseRule(const QJsonObject& table, void* record);
bool WriteAnalyseRule(const void* record, QJsonObject* table);
bool ReadTrafficFlow(const QJsonObject& table, void* record);
bool WriteTrafficFlow(const void* record, QJsonObject* table);
bool ReadAnalyseCalibrate(const QJsonObject& table, void* record);
bool WriteAnalyseCalibrate(const void* record, QJsonObject* table);
bool ReadIntelliTrack(const QJsonObject& table, void* record);
bool WriteIntelliTrack(const void* record, QJsonObject* table);
bool ReadMasterSlaveGlobal(const QJsonObject& table, void* record);
bool WriteMasterSlaveGlobal(const void* record, QJsonObject* table);
bool ReadRemoteDevices(const QJsonObject& table, void* record, int count);
bool WriteRemoteDevices(const void* record, int count, QJsonObject* table);
bool ReadAnalyseSource(const QJsonObject& table, void* record);
bool WriteAnalyseSource(const void* record, QJsonObject* table);

} // namespace CfgSdkIvs
