// Faces an access controller keeps by person ID, and its face capability.
#include "netsdk/qxnetsdk.h"

#include <algorithm>

#include "netsdk/qxnetsdksession.h"
#include "sim/simkeptpersons.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;
using NetSdkSession::FieldText;

namespace {

constexpr int kLargestPhoto = 153600;

// A controller of the face classes, or one that keeps faces of its persons already.
bool TakesFaces(const Sim::DeviceRecord& device)
{
    return device.accessClass == "facePhoto" || device.accessClass == "faceData"
           || std::any_of(device.cards.begin(), device.cards.end(), [](const Sim::SimCard& card) { return card.face; });
}

bool TakesPhotos(const Sim::DeviceRecord& device)
{
    return device.accessClass == "facePhoto" || device.accessClass == "faceData";
}

// The person's cards show what the controller now keeps of the face.
void MarkCards(Sim::DeviceRecord& device, const std::string& personId, const Sim::SimFace* face)
{
    device.cards.UpdatePerson(personId, [face](Sim::SimCard& card) {
        card.face = face && !face->features.empty();
        card.photo = face && !face->photos.empty();
    });
}

// An injected error for the person's next face write, used up by this call.
bool InjectedFaceError(Sim::DeviceRecord& device, const std::string& personId)
{
    auto& errors = device.authority.faults.faceErrors;
    const auto it = errors.find(personId);
    if (it == errors.end() || it->second.empty())
        return false;
    const uint32_t error = it->second.front();
    it->second.erase(it->second.begin());
    if (it->second.empty())
        errors.erase(it);
    NetSdkSession::SetLastError(error);
    return true;
}

bool ReadFace(const FaceInfo_t& info, Sim::SimFace* face)
{
    face->name = FieldText(info.szName);
    for (int i = 0; i < kFaceFeatureBlocks; ++i) {
        const int length = info.featureLengths[i];
        if (length < 0 || length > kFaceFeatureBlockSize)
            return Fail(kNetSdkErrorFaceTooLarge);
        if (length > 0)
            face->features.emplace_back(info.features[i], info.features[i] + length);
    }
    if (info.nPhotoCount < 0 || info.nPhotoCount > kFacePhotos)
        return Fail(kNetSdkErrorBadBlock);
    for (int i = 0; i < info.nPhotoCount; ++i) {
        const int length = info.photoLengths[i];
        if (length <= 0 || !info.photos[i])
            return Fail(kNetSdkErrorBadBlock);
        if (length >= kLargestPhoto)
            return Fail(kNetSdkErrorFaceTooLarge);
        if (Sim::Site::Instance()->KeepsFacePhotoBytes())
            face->photos.emplace_back(info.photos[i], info.photos[i] + length);
        else
            face->photos.emplace_back();
    }
    if (face->features.empty() && face->photos.empty())
        return Fail(kNetSdkErrorFaceNotFound);
    return true;
}

bool WriteFace(Sim::DeviceRecord& device, const NetSdkFaceBlock& block, bool add)
{
    if (block.nSize != static_cast<int32_t>(sizeof(NetSdkFaceBlock)))
        return Fail(kNetSdkErrorBadBlock);
    const std::string personId = FieldText(block.szUserID);
    if (personId.empty())
        return Fail(kNetSdkErrorBadBlock);
    if (InjectedFaceError(device, personId))
        return false;
    if (add && device.authority.faces.count(personId))
        return Fail(kNetSdkErrorFaceExists);
    if (!device.authority.faces.count(personId) && device.authority.faces.size() >= Sim::kControllerMostFaces)
        return Fail(kNetSdkErrorFaceStoreFull);
    Sim::SimFace face;
    if (!ReadFace(block.stuFace, &face))
        return false;
    // An update of a face the controller lacks keeps it as new.
    Sim::SimFace& kept = device.authority.faces[personId];
    kept = std::move(face);
    MarkCards(device, personId, &kept);
    return true;
}

bool RemoveFace(Sim::DeviceRecord& device, const NetSdkFaceRemoveBlock& block)
{
    if (block.nSize != static_cast<int32_t>(sizeof(NetSdkFaceRemoveBlock)))
        return Fail(kNetSdkErrorBadBlock);
    const std::string personId = FieldText(block.szUserID);
    if (device.authority.faces.erase(personId) == 0)
        return Fail(kNetSdkErrorNoRecord);
    MarkCards(device, personId, nullptr);
    return true;
}

} // namespace

int NetSdk_OperateFaceInfo(int64_t loginHandle, int operation, void* in, void* out, int)
{
    if (!in || !out || static_cast<const NetSdkSizeBlock*>(out)->nSize != static_cast<int32_t>(sizeof(NetSdkSizeBlock))) {
        NetSdkSession::SetLastError(kNetSdkErrorBadBlock);
        return 0;
    }
    return NetSdkSession::OnController(loginHandle, [operation, in](Sim::DeviceRecord& device) {
        if (!TakesFaces(device))
            return Fail(kNetSdkErrorBadBlock);
        switch (operation) {
        case kNetSdkFaceAdd:
        case kNetSdkFaceUpdate:
            return WriteFace(device, *static_cast<const NetSdkFaceBlock*>(in), operation == kNetSdkFaceAdd);
        case kNetSdkFaceRemove:
            return RemoveFace(device, *static_cast<const NetSdkFaceRemoveBlock*>(in));
        case kNetSdkFaceClear:
            if (static_cast<const NetSdkSizeBlock*>(in)->nSize != static_cast<int32_t>(sizeof(NetSdkSizeBlock)))
                return Fail(kNetSdkErrorBadBlock);
            device.authority.faces.clear();
            for (Sim::SimCard& card : device.cards)
                card.face = card.photo = false;
            return true;
        default:
            return Fail(kNetSdkErrorBadBlock);
        }
    }) ? 1 : 0;
}

int NetSdk_GetDevCaps(int64_t loginHandle, int capsType, void* in, void* out, int)
{
    if (capsType != kNetSdkDevCapsFace || !in || !out
        || static_cast<const NetSdkSizeBlock*>(in)->nSize != static_cast<int32_t>(sizeof(NetSdkSizeBlock))
        || static_cast<const FaceCaps_t*>(out)->nSize != static_cast<int32_t>(sizeof(FaceCaps_t))) {
        NetSdkSession::SetLastError(kNetSdkErrorBadBlock);
        return 0;
    }
    auto* caps = static_cast<FaceCaps_t*>(out);
    return NetSdkSession::OnController(loginHandle, [caps](Sim::DeviceRecord& device) {
        caps->nPhotoSupport = TakesPhotos(device) ? 1 : 0;
        return true;
    }) ? 1 : 0;
}
