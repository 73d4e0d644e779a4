#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

// The data-query module's answer with a person's face data. Callers read it at fixed offsets: message code
// at 8, result at 20, device at 24, person ID at 32, size at 96, data pointer at 104.
namespace OrbSdk {

enum OrbSdkFaceDataMessage : int {
    ORBSDK_MSG_FACE_DATA = 11071,  // answer of QueryFaceData
};

enum OrbSdkFaceDataResult : int {
    ORBSDK_FACE_DATA_FAILED = 1,
};

class ORBSDKFaceDataMsg : public ORBSDKCBMessage
{
public:
    ORBSDKFaceDataMsg() = default;
    ORBSDKFaceDataMsg(const ORBSDKFaceDataMsg&) = delete;  // pFaceData points into the message
    ORBSDKFaceDataMsg& operator=(const ORBSDKFaceDataMsg&) = delete;

    int64_t DeviceID() const { return nOwnerDeviceID; }
    void SetFaceData(std::vector<char> bytes)
    {
        faceData = std::move(bytes);
        nFaceDataLen = static_cast<int32_t>(faceData.size());
        pFaceData = faceData.empty() ? nullptr : faceData.data();
    }

    std::string strPersonID;          // 32: as the controller knows the person
    std::string strReserved;          // 64
    int32_t nFaceDataLen = 0;         // 96
    const char* pFaceData = nullptr;  // 104
    std::vector<char> faceData;       // what pFaceData points to
};

} // namespace OrbSdk
