#pragma once

#include <QMetaType>

// The scenario a host asks the entry widget to edit; the numbers are what hosts pass.
enum IvsConfigType
{
    IvsCfgAuto = 0,   // taken from the analyser's model
    IvsCfgGeneral = 1,
    IvsCfgFace = 2,
    IvsCfgIntelliTrackSD = 4,
    IvsCfgMasterSlave = 7,
    IvsCfgPlate = 8,
    IvsCfgPlatePic = 9,
    IvsCfgTrafficEvent = 10,
    IvsCfgMultiSceneTrafficEvent = 11,
    IvsCfgMasterSlaveTrafficEvent = 12,
    IvsCfgPeopleCounter = 13,
    IvsCfgIntelliTrackTrafficEvent = 14,
    IvsCfgSmartIPC = 15,
    IvsCfgFaceDetection = 16,
    IvsCfgFaceRecognition = 17,
    IvsCfgATM = 18,
    IvsCfgSpeedDome = 19,
    IvsCfgIPC = 20,
};

// What an editor or an outside dialog reports to the host; passed on unchanged.
enum IvsSettingResult
{
    IvsResultApplyOk = 0,
    IvsResultApplyFailed = 1,
    IvsResultSaveOk = 2,
    IvsResultSaveFailed = 3,
    IvsResultBack = 4,
    IvsResultRuleFailed = 5,
};

Q_DECLARE_METATYPE(IvsConfigType)
Q_DECLARE_METATYPE(IvsSettingResult)
