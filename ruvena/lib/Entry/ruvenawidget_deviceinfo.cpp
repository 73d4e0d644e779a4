#include "ruvenawidget.h"

#include <cstring>

#include "netsdk/ivsdevicestate.h"

// The device-information task: runs on a pool thread and writes only the scenario type and the two
// records, which the GUI thread reads after the watcher's finished().

namespace {
constexpr int kCapsWaitMs = 1000;

struct ModelType
{
    const char* model;
    IvsConfigType type;
};

// The analyser models the library knows. The speed-dome model is known too, but has no scenario here.
const ModelType kAnalyserModels[] = {
    {"IVA-T7016", IvsCfgTrafficEvent},
    {"IVA-T7032", IvsCfgTrafficEvent},
    {"IVA-P5008", IvsCfgPeopleCounter},
    {"IVA-MT8004", IvsCfgMasterSlaveTrafficEvent},
    {"IVA-M8004", IvsCfgMasterSlave},
    {"IVA-MS7208", IvsCfgMultiSceneTrafficEvent},
    {"IVA-L6008", IvsCfgPlate},
    {"IVA-F3008", IvsCfgFace},
};
} // namespace

bool RuvenaWidget::LoadIvsDeviceInfo(bool loadType)
{
    m_loadFailure = LoadFailure::None;
    m_loadedModel.clear();
    if (loadType && !LoadIvsDeviceConfigType())
        return false;
    return LoadIvsDeviceCapabilitySet();
}

bool RuvenaWidget::LoadIvsDeviceConfigType()
{
    IvsDeviceTypeInfo info;
    if (!m_deviceSdk->QueryDeviceState(m_login, kIvsDevStateDeviceType, &info, int(sizeof info), kCapsWaitMs)) {
        m_loadFailure = LoadFailure::TypeUnread;
        return false;
    }
    // The model may fill its field: never read past it.
    const QByteArray model(info.szModel, int(strnlen(info.szModel, sizeof info.szModel)));
    for (const ModelType& row : kAnalyserModels) {
        if (model == row.model) {
            m_configType = row.type;
            return true;
        }
    }
    m_loadFailure = LoadFailure::UnknownModel;
    m_loadedModel = model;
    return false;
}

bool RuvenaWidget::LoadIvsDeviceCapabilitySet()
{
    if (m_configType == IvsCfgSmartIPC || m_configType == IvsCfgSpeedDome || m_configType == IvsCfgIPC)
        return true;
    int error = 0;
    if (m_deviceSdk->GetAnalyseChannels(m_login, m_analyseChannels, int(sizeof *m_analyseChannels), &error,
                                        kCapsWaitMs)
        < 1) {
        m_loadFailure = LoadFailure::NoAnalysisChannels;
        return false;
    }
    if (m_configType == IvsCfgPlate
        && m_deviceSdk->QuerySystemInfo(m_login, "intelli.getCaps.AnalyseMode", -1, m_analyseMode,
                                        int(sizeof *m_analyseMode), &error, kCapsWaitMs)
            < 1)
        *m_analyseMode = 0;
    return true;
}

QString RuvenaWidget::LoadFailureText() const
{
    switch (m_loadFailure) {
    case LoadFailure::TypeUnread:
        return tr("The device did not report its type.");
    case LoadFailure::UnknownModel:
        return tr("The device model \"%1\" has no rule editor.").arg(QString::fromUtf8(m_loadedModel));
    case LoadFailure::NoAnalysisChannels:
        return tr("The device reports no analysis channels: there are no rules to configure.");
    case LoadFailure::None:
        break;
    }
    return QString();
}
