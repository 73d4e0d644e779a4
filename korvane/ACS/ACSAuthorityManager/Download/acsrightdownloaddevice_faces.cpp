#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include <QFile>
#include <QStringList>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "View/Common/vudevefunc.h"

namespace {

constexpr int kCapsWaitMs = 3000;
constexpr int kFaceWaitMs = 6000;
constexpr int kFaceRemoveWaitMs = 3000;
constexpr qint64 kMinPhotoBytes = 512;
constexpr qint64 kPhotoRoom = 153600;

// The result code of a failed face upload from the device's error.
int FaceFailureCode(uint32_t error, bool hadFaceData)
{
    switch (error) {
    case kNetSdkErrorFaceNotFound: return 8;
    case kNetSdkErrorFaceQuality: return 9;
    case kNetSdkErrorFaceStoreFull: return 10;
    case kNetSdkErrorFaceExists: return 11;
    case kNetSdkErrorFaceTooLarge: return 12;
    default: return hadFaceData ? 4 : 5;
    }
}

// Decodes the "@"-separated Base64 pieces into the feature blocks; pieces beyond the blocks' room are left
// out (logged), as are bytes beyond a block's size. Returns whether any block was filled.
bool FillFaceData(const QString& faceData, FaceInfo_t& face, const char* userId)
{
    int block = 0;
    int dropped = 0;
    for (const QString& piece : faceData.split(QLatin1Char('@'), Qt::SkipEmptyParts)) {
        if (block >= kFaceFeatureBlocks) {
            ++dropped;
            continue;
        }
        const QByteArray bytes = QByteArray::fromBase64(piece.toLatin1());
        const int length = std::min(bytes.size(), kFaceFeatureBlockSize);
        memcpy(face.features[block], bytes.constData(), static_cast<size_t>(length));
        face.featureLengths[block] = length;
        ++block;
    }
    if (dropped > 0)
        DOWNLOAD_DEVICE_LOG(4, "AddFacePictureInfo", "%s face data: %d blocks beyond %d left out", userId, dropped,
                            kFaceFeatureBlocks);
    return block > 0;
}

// The block as new again after an upload: what the upload filled is put back; nothing else was written.
void BlankFaceBlock(NetSdkFaceBlock& block)
{
    static const NetSdkFaceBlock blank;
    FaceInfo_t& face = block.stuFace;
    for (int i = 0; i < kFaceFeatureBlocks; ++i) {
        const int length = std::min(face.featureLengths[i], kFaceFeatureBlockSize);
        if (length > 0)
            memset(face.features[i], 0, static_cast<size_t>(length));
    }
    auto* bytes = reinterpret_cast<char*>(&block);
    const auto* blankBytes = reinterpret_cast<const char*>(&blank);
    const size_t features = offsetof(NetSdkFaceBlock, stuFace) + offsetof(FaceInfo_t, features);
    const size_t lengths = offsetof(NetSdkFaceBlock, stuFace) + offsetof(FaceInfo_t, featureLengths);
    memcpy(bytes, blankBytes, features);
    memcpy(bytes + lengths, blankBytes + lengths, sizeof(NetSdkFaceBlock) - lengths);
}

} // namespace

int ACSRightDownloadDevice::AddFacePictureInfo(const CardDownInfo_t* entry, int* resultCode, int mode)
{
    // Without a picture or face data there is nothing to send, and the device need not be asked.
    if (!entry || (entry->strPicPath.isEmpty() && entry->strFaceData.isEmpty()))
        return 1;
    const int64_t handle = LoginHandle();
    if (!m_faceBlock)
        m_faceBlock = std::make_unique<NetSdkFaceBlock>();
    NetSdkFaceBlock* block = m_faceBlock.get();
    struct Blanker
    {
        NetSdkFaceBlock& block;
        ~Blanker() { BlankFaceBlock(block); }
    } blanker{*block};
    FaceInfo_t& face = block->stuFace;
    QStringToAnsiBuffer(entry->strOwnerName, face.szName, sizeof(face.szName));

    // A controller's face capability does not change while it is served: it is asked once per device
    // download, not for every person, and asked again only after it did not answer.
    if (m_facePhotoSupport < 0) {
        NetSdkSizeBlock capsIn;
        FaceCaps_t caps;
        if (NetSdk_GetDevCaps(handle, kNetSdkDevCapsFace, &capsIn, &caps, kCapsWaitMs))
            m_facePhotoSupport = caps.nPhotoSupport != 0 ? 1 : 0;
        else
            DOWNLOAD_DEVICE_LOG(6, "AddFacePictureInfo", "GetDevCaps Failed, netsdk error code[%u]",
                                NetSdk_GetLastError());
    }
    const bool photoSupport = m_facePhotoSupport == 1;

    QByteArray photo;
    // Only pictures kept in the persons' picture folder are read: the path comes from the person store.
    if (photoSupport && !entry->strPicPath.isEmpty() && ReadFacePhoto(entry->strPicPath, &photo)
        && photo.size() > kMinPhotoBytes && photo.size() < kPhotoRoom) {
        face.nPhotoCount = 1;
        face.photoLengths[0] = photo.size();
        // The SDK only reads the photo; the bytes stay shared with the other streams sending it.
        face.photos[0] = const_cast<char*>(photo.constData());
    }
    const char* userId = entry->Card().szUserID;
    const bool hasFaceData = !entry->strFaceData.isEmpty() && FillFaceData(entry->strFaceData, face, userId);
    if (face.nPhotoCount == 0 && !hasFaceData)
        return 1;

    CopyLatin1Field(block->szUserID, sizeof(block->szUserID), QString::fromLatin1(userId));
    NetSdkSizeBlock out;
    bool sent = false;
    if (mode == 1) {
        sent = NetSdk_OperateFaceInfo(handle, kNetSdkFaceUpdate, block, &out, kFaceWaitMs) != 0;
    } else {
        sent = NetSdk_OperateFaceInfo(handle, kNetSdkFaceAdd, block, &out, kFaceWaitMs) != 0;
        if (!sent) {
            const uint32_t error = NetSdk_GetLastError();
            if (error == kNetSdkErrorFaceExists) {
                sent = NetSdk_OperateFaceInfo(handle, kNetSdkFaceUpdate, block, &out, kFaceWaitMs) != 0;
            } else if (error != kNetSdkErrorFaceNotFound && error != kNetSdkErrorFaceQuality &&
                       error != kNetSdkErrorFaceTooLarge) {
                RemoveFacePictureInfo(userId);
                sent = NetSdk_OperateFaceInfo(handle, kNetSdkFaceAdd, block, &out, kFaceWaitMs) != 0;
            }
        }
    }
    if (!sent) {
        const uint32_t error = NetSdk_GetLastError();
        DOWNLOAD_DEVICE_LOG(6, "AddFacePictureInfo", "%s Update facephoto failed, netsdk error code[%u]", userId,
                            error & 0x7fffffffu);
        if (resultCode)
            *resultCode = FaceFailureCode(error, hasFaceData);
        return 2;
    }
    DOWNLOAD_DEVICE_LOG(2, "AddFacePictureInfo", "%s Update facephoto OK", userId);
    return 1;
}

bool ACSRightDownloadDevice::ReadFacePhoto(const QString& path, QByteArray* photo)
{
    const auto inside = [](const QString& file) { return IsInsideACSPersonPicFolder(file); };
    ACSRightDownload* coordinator = m_worker ? m_worker->Coordinator() : nullptr;
    if (coordinator)
        return coordinator->FacePhotos().Photo(path, kPhotoRoom, inside, photo);
    if (!inside(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() < kPhotoRoom)
        *photo = file.readAll();
    return true;
}

int ACSRightDownloadDevice::RemoveFacePictureInfo(const char* userId)
{
    if (!userId)
        return 1;
    NetSdkFaceRemoveBlock in;
    CopyLatin1Field(in.szUserID, sizeof(in.szUserID), QString::fromLatin1(userId));
    NetSdkSizeBlock out;
    if (!NetSdk_OperateFaceInfo(LoginHandle(), kNetSdkFaceRemove, &in, &out, kFaceRemoveWaitMs))
        DOWNLOAD_DEVICE_LOG(2, "RemoveFacePictureInfo", "Remove facephoto Failed, UserID = %s\n", userId);
    return 1;
}

void ACSRightDownloadDevice::ClearFacePictureInfo()
{
    NetSdkSizeBlock in;
    NetSdkSizeBlock out;
    const auto deviceId = static_cast<unsigned long long>(m_lDeviceID);
    if (NetSdk_OperateFaceInfo(LoginHandle(), kNetSdkFaceClear, &in, &out, kFaceRemoveWaitMs))
        DOWNLOAD_DEVICE_LOG(2, "ClearFacePictureInfo", "clear facephoto OK, deviceid = %llu\n", deviceId);
    else
        DOWNLOAD_DEVICE_LOG(6, "ClearFacePictureInfo", "clear facephoto Failed, deviceid = %llu\n", deviceId);
}
