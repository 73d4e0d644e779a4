#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The extra records the alarm module sends with an alarm message (ORBSDKAlarmMsg::pExtra): the rule record
// of an intelligent-video alarm and the event record of an access-control event. Receivers read them by
// the offsets below and never past the length the message gives.
namespace OrbSdk {

// Access-control event record.
struct ORBSDKAccessEventRecord
{
    int32_t nDoor = 0;              // 0: door of the controller, from 0
    int32_t nReader = 0;            // 4: reader of the door, from 0
    int64_t nTime = 0;              // 8: seconds since 1970
    int32_t nReserved0 = 0;         // 16
    uint8_t bByCard = 0;            // 20: the event names a card
    uint8_t reserved1[7] = {};
    int32_t nOpenMethod = 0;        // 28: how the door was opened, 0 to 27
    char szCardNo[32] = {};         // 32: local 8-bit code page
    uint8_t reserved2[64] = {};
    char szReaderNo[8] = {};        // 128: decimal; 2n+1 (entry) or 2n+2 (exit) on a two-way door n, n+1 else
    char szDuressCardNo[12] = {};   // 136: the card of a duress event (104)
    char szOverCountCardNo[12] = {};  // 148: the card of an unlawful card count (168)
    char szUserID[64] = {};         // 160: person code, or the person's name for event code 516
    int32_t nErrorCode = 0;         // 224: 0 the card was accepted
    uint8_t reserved3[28] = {};
};
static_assert(offsetof(ORBSDKAccessEventRecord, bByCard) == 20, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, nOpenMethod) == 28, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, szCardNo) == 32, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, szReaderNo) == 128, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, szDuressCardNo) == 136, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, szOverCountCardNo) == 148, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, szUserID) == 160, "access record layout");
static_assert(offsetof(ORBSDKAccessEventRecord, nErrorCode) == 224, "access record layout");
static_assert(sizeof(ORBSDKAccessEventRecord) == 256, "access record layout");

// The record of a fingerprint capture (event 23 answering a capture request), followed by the template:
// nPacketLength x nPacketCount bytes when the packets are 256 bytes long, else one template of 810 bytes.
struct ORBSDKFingerprintCaptureRecord
{
    int32_t nDoor = 0;              // 0: door of the controller, from 0
    int32_t nReader = 0;            // 4: reader of the door, from 0
    int64_t nTime = 0;              // 8: seconds since 1970
    uint8_t reserved0[48] = {};     // 16: no card text at 32, the capture names no card
    int32_t nPacketLength = 0;      // 64
    int32_t nPacketCount = 0;       // 68
    uint8_t reserved1[8] = {};
    int32_t nSuccess = 0;           // 80: not 0 when the capture succeeded
    int32_t nReserved2 = 0;         // 84
};
static_assert(offsetof(ORBSDKFingerprintCaptureRecord, nPacketLength) == 64, "capture record layout");
static_assert(offsetof(ORBSDKFingerprintCaptureRecord, nPacketCount) == 68, "capture record layout");
static_assert(offsetof(ORBSDKFingerprintCaptureRecord, nSuccess) == 80, "capture record layout");
static_assert(sizeof(ORBSDKFingerprintCaptureRecord) == 88, "capture record layout");

// Open methods of the record (nOpenMethod): the verification codes the controller's own card records give
// the same passage (3 a card, 4 a fingerprint), so that a live event and its drawn record read alike.
enum AccessOpenMethod : int32_t {
    ACCESS_OPEN_CARD = 3,
    ACCESS_OPEN_FINGERPRINT = 4,
};

// Event code of an access-control event whose record carries the person's name at offset 160.
constexpr int64_t kAccessEventByName = 516;

// Intelligent-video rule record. Rule name at 4 (at 8 for type 903), PTS (double) at 136, the time as
// seven 32-bit integers (year, month, day, hour, minute, second, millisecond) at 144, the object at 184
// (200 for type 903; type 833 has none). An object is 692 bytes: box (left, top, right, bottom, 0..8192)
// at 140..152, sub-type text at 360. Face detection (326) records are 880 bytes; byte 879 set means the
// picture shows a face worth keeping.
struct IvsObjectBox
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

constexpr size_t kIvsObjectSize = 692;
constexpr size_t kIvsObjectBoxOffset = 140;
constexpr size_t kIvsObjectSubTypeOffset = 360;
constexpr size_t kIvsPtsOffset = 136;
constexpr size_t kIvsTimeOffset = 144;
constexpr size_t kFaceRecordSize = 880;
constexpr size_t kFaceValidOffset = 879;

inline size_t IvsRuleNameOffset(int alarmType)
{
    return alarmType == 903 ? 8 : 4;
}

// Offset of the object of a type's rule record; 0 when the type has none.
inline size_t IvsObjectOffset(int alarmType)
{
    if (alarmType == 903)
        return 200;
    if (alarmType == 323 || alarmType == 1003 || alarmType == 1004)
        return 184;
    return 0;
}

// What a human-trait (833) or face (323) record also carries: the channel number at 0 and, for 833, where the
// person's and the face's JPEG sit in the message's picture buffer (offset and length), the object kind
// (1 person with a face, 2 person, 3 face) and six attribute codes (upper colour, upper type, lower colour,
// lower type, hat, bag).
constexpr size_t kIvsChannelOffset = 0;
constexpr size_t kHumanPictureOffset = 200;
constexpr size_t kHumanPictureLength = 204;
constexpr size_t kFacePictureOffset = 272;
constexpr size_t kFacePictureLength = 276;
constexpr size_t kHumanObjectOffset = 344;
constexpr size_t kHumanCodesOffset = 348;
constexpr size_t kHumanTraitRecordSize = kHumanCodesOffset + 6 * sizeof(int32_t);

struct HumanTraitPictures
{
    uint32_t humanOffset = 0;
    int32_t humanLength = 0;
    uint32_t faceOffset = 0;
    int32_t faceLength = 0;
};

// Writes the human-trait fields into an 833 record (grown to kHumanTraitRecordSize).
void SetHumanTraitFields(std::vector<char>* record, int objectKind, const int32_t codes[6],
                         const HumanTraitPictures& pictures);

// Builds the rule record a device sends for an alarm of that type.
std::vector<char> BuildIvsRuleRecord(int alarmType, const std::string& ruleName, double pts, const int32_t time[7],
                                     const IvsObjectBox& box, const std::string& subType);

} // namespace OrbSdk
