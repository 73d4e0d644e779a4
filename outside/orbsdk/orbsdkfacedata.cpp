// The data-query module's face data: what an access controller of the site keeps for a person.
#include "orbsdk/orbsdkdataquery.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdkfacedatamsg.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
// A controller takes a moment to find the person and send the template.
const int kFaceDataDelayMs = 15;
} // namespace

int CORBSDKDataQuery::QueryFaceData(int64_t deviceId, const std::string& personId)
{
    Sim::DeviceRecord device;
    if (personId.empty() || !SiteDevice(deviceId, &device))
        return -1;
    auto message = std::make_shared<ORBSDKFaceDataMsg>();
    message->nMsgType = ORBSDK_MSG_FACE_DATA;
    message->nOwnerDeviceID = deviceId;
    message->strPersonID = personId;
    std::vector<char> data;
    const bool found = device.online && Sim::Site::Instance()->FaceData(device.serialNumber, personId, &data);
    message->nResult = found ? 0 : ORBSDK_FACE_DATA_FAILED;
    if (found)
        message->SetFaceData(std::move(data));
    Hub().Post(message, kFaceDataDelayMs);
    return 0;
}

} // namespace OrbSdk
