#pragma once

#include <QString>
#include <string>

#include "RealPlayCtrl/fishmodeinfo.h"

// The live-play engine's three fisheye mode stores (install types 0, 1, 2) and their mode files in the
// current folder (the program folder): "FishInitWallInfo.xml", "FishInitTopInfo.xml" and
// "FishInitTerraInfo.xml". The engine owns one and uses it on the GUI thread only.
class FishModeStores
{
public:
    // "./<file>" for install types 0 to 2, empty for any other.
    static QString ModeFilePath(int installType);

    // Writes the whole store of the install type to its file. True when a file was written, whether or
    // not the disk accepted it; false, and nothing touched, for an install type outside 0 to 2.
    bool WriteFisheyeModeInfo(int installType) const;
    // Reads the file of the install type into its store: every camera the file holds whole replaces the
    // store's entry for it; cameras the file does not mention keep theirs. True only when the whole file
    // was read; a damaged camera is left out (the store keeps what it had for it) and gives false.
    bool ReadFisheyeModeInfo(int installType);

    // Null for an install type outside 0 to 2.
    FishModeStore* Store(int installType);
    const FishModeStore* Store(int installType) const;
    bool IsEmpty() const;

    // The stored record, or an all-zero one when there is none.
    FishModeInfo Find(int installType, const std::string& cameraId, int displayMode) const;
    // Nothing is stored for an install type outside 0 to 2.
    void Put(int installType, const std::string& cameraId, int displayMode, const FishModeInfo& info);

private:
    FishModeStore m_stores[kFishInstallTypeCount];
};
