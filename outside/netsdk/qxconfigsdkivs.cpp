// Which analysis record each name takes, and the text around it.
#include "netsdk/qxconfigsdkivs.h"

#include <cstring>

#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsanalysesource.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivstrafficflow.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"
#include "netsdk/qxnetsdk.h"

namespace CfgSdkIvs {

namespace {

enum class Kind {
    AnalyseCaps, EventHandlerCaps, AlarmCaps, MasterSlaveCaps, AnalyseMode, AnalyseChannels,
    Global, Module, Rule, Calibrate, TrafficFlow, IntelliTrack, MasterSlaveGlobal, RemoteDevice, Source,
};

struct Known
{
    const char* name;
    Kind kind;
    uint32_t size;   // 0: checked by kind
};

const Known kKnown[] = {
    {"devVideoAnalyse.getCaps", Kind::AnalyseCaps, 0},
    {"capsManager.get&EventManagerEventHandler", Kind::EventHandlerCaps, sizeof(IvsEventHandlerCaps)},
    {"eventManager.getCaps", Kind::AlarmCaps, sizeof(AlarmMessageCaps)},
    {"capsManager.get&MasterSlaveTracker", Kind::MasterSlaveCaps, sizeof(IvsMasterSlaveCaps)},
    {"intelli.getCaps.AnalyseMode", Kind::AnalyseMode, sizeof(IvsAnalyseMode)},
    {"devVideoAnalyse.factory.getCollect", Kind::AnalyseChannels, sizeof(IvsAnalyseChannels)},
    {"intelli.getVideoAnalyseDeviceChannels", Kind::AnalyseChannels, sizeof(IvsAnalyseChannels)},
    {"VideoAnalyseGlobal", Kind::Global, sizeof(IvsAnalyseGlobal)},
    {"VideoAnalyseModule", Kind::Module, sizeof(IvsAnalyseModule)},
    {"VideoAnalyseRule", Kind::Rule, sizeof(IvsAnalyseRule)},
    {"VideoAnalyseCalibrate", Kind::Calibrate, sizeof(IvsAnalyseCalibrate)},
    {"TrafficFlowStat", Kind::TrafficFlow, sizeof(IvsTrafficFlowStat)},
    {"IntelliTrackScene", Kind::IntelliTrack, sizeof(IvsIntelliTrackScene)},
    {"MasterSlaveTrackerGlobal", Kind::MasterSlaveGlobal, sizeof(IvsMasterSlaveGlobal)},
    {"RemoteDevice", Kind::RemoteDevice, 0},
    {"VideoAnalyseSource", Kind::Source, sizeof(IvsAnalyseSource)},
};

const Known* Find(const char* name)
{
    if (!name)
        return nullptr;
    for (const Known& known : kKnown)
        if (std::strcmp(known.name, name) == 0)
            return &known;
    return nullptr;
}

bool IsQuery(Kind kind)
{
    return kind <= Kind::AnalyseChannels;
}

bool SizeFits(const Known& known, uint32_t size)
{
    switch (known.kind) {
    case Kind::AnalyseCaps: return size == sizeof(IvsAnalyseCaps) || size == kCfgSdkVideoAnalyseCapsSize;
    case Kind::RemoteDevice:
        return size % sizeof(IvsRemoteDevice) == 0 && size <= kIvsMaxRemoteDevices * sizeof(IvsRemoteDevice);
    default: return size == known.size;
    }
}

bool ReadRecord(const Known& known, const QJsonObject& inner, void* record, uint32_t size)
{
    switch (known.kind) {
    case Kind::AnalyseCaps:
        return size == sizeof(IvsAnalyseCaps) ? ReadAnalyseCaps(inner, record) : ReadLaunchCaps(inner, record);
    case Kind::EventHandlerCaps: return ReadEventHandlerCaps(inner, record, kIvsEventHandlerShortWords);
    case Kind::AlarmCaps: return ReadEventHandlerCaps(inner, record, kIvsEventHandlerFullWords);
    case Kind::MasterSlaveCaps: return ReadMasterSlaveCaps(inner, record);
    case Kind::AnalyseMode: return ReadSingleInt(inner, "AnalyseMode", record);
    case Kind::AnalyseChannels: return ReadSingleInt(inner, "Channels", record);
    case Kind::Global: return ReadAnalyseGlobal(inner, record);
    case Kind::Module: return ReadAnalyseModule(inner, record);
    case Kind::Rule: return ReadAnalyseRule(inner, record);
    case Kind::Calibrate: return ReadAnalyseCalibrate(inner, record);
    case Kind::TrafficFlow: return ReadTrafficFlow(inner, record);
    case Kind::IntelliTrack: return ReadIntelliTrack(inner, record);
    case Kind::MasterSlaveGlobal: return ReadMasterSlaveGlobal(inner, record);
    case Kind::RemoteDevice:
        return ReadRemoteDevices(inner, record, static_cast<int>(size / sizeof(IvsRemoteDevice)));
    case Kind::Source: return ReadAnalyseSource(inner, record);
    }
    return false;
}

bool WriteRecord(const Known& known, const void* record, uint32_t size, QJsonObject* inner)
{
    switch (known.kind) {
    case Kind::AnalyseCaps:
        return size == sizeof(IvsAnalyseCaps) ? WriteAnalyseCaps(record, inner) : WriteLaunchCaps(record, inner);
    case Kind::EventHandlerCaps: return WriteEventHandlerCaps(record, kIvsEventHandlerShortWords, inner);
    case Kind::AlarmCaps: return WriteEventHandlerCaps(record, kIvsEventHandlerFullWords, inner);
    case Kind::MasterSlaveCaps: return WriteMasterSlaveCaps(record, inner);
    case Kind::AnalyseMode: return WriteSingleInt(record, "AnalyseMode", inner);
    case Kind::AnalyseChannels: return WriteSingleInt(record, "Channels", inner);
    case Kind::Global: return WriteAnalyseGlobal(record, inner);
    case Kind::Module: return WriteAnalyseModule(record, inner);
    case Kind::Rule: return WriteAnalyseRule(record, inner);
    case Kind::Calibrate: return WriteAnalyseCalibrate(record, inner);
    case Kind::TrafficFlow: return WriteTrafficFlow(record, inner);
    case Kind::IntelliTrack: return WriteIntelliTrack(record, inner);
    case Kind::MasterSlaveGlobal: return WriteMasterSlaveGlobal(record, inner);
    case Kind::RemoteDevice:
        return WriteRemoteDevices(record, static_cast<int>(size / sizeof(IvsRemoteDevice)), inner);
    case Kind::Source: return WriteAnalyseSource(record, inner);
    }
    return false;
}

} // namespace

bool Knows(const char* name)
{
    return Find(name) != nullptr;
}

int Parse(const char* name, const char* text, void* record, uint32_t recordSize, int* parsedSize)
{
    const Known* known = Find(name);
    if (!known || !text || !SizeFits(*known, recordSize) || (!record && recordSize > 0))
        return 0;
    QJsonObject inner;
    if (!Unwrap(text, IsQuery(known->kind) ? "caps" : "table", &inner) || !ReadRecord(*known, inner, record, recordSize))
        return 0;
    if (parsedSize)
        *parsedSize = static_cast<int>(recordSize);
    return 1;
}

int Packet(const char* name, const void* record, uint32_t recordSize, char* buffer, uint32_t bufferSize)
{
    const Known* known = Find(name);
    if (!known || !buffer || !SizeFits(*known, recordSize) || (!record && recordSize > 0))
        return 0;
    QJsonObject inner;
    if (!WriteRecord(*known, record, recordSize, &inner))
        return 0;
    return CopyOut(Wrap(IsQuery(known->kind) ? "caps" : "table", inner), buffer, bufferSize) ? 1 : 0;
}

} // namespace CfgSdkIvs
