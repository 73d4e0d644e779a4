#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include <QString>

#include "MasterSlave/humanattributesinfo.h"

// One human-trait or face alarm whose pictures lie on disk, as the strips show it. Texts are
// zero-terminated UTF-8, cut to fit their field at a character boundary.
struct HumanTraitPicInfo_t
{
    // Detect-object kinds: what the pictures of the alarm show.
    enum DetectObject {
        ObjectUnhandled = 0,
        ObjectHumanAndFace = 1, // the face strip
        ObjectHuman = 2,
        ObjectFace = 3,
        ObjectFaceEvent = 4,
    };
    // The time of an alarm whose time text did not read.
    static constexpr int64_t kInvalidTime = 4294967295LL;

    HumanTraitPicInfo_t();

    // The folder with every "/" turned into "\", as the record keeps it.
    void SetDir(const QString& dir);
    void SetPicture(const QString& fileName);
    void SetFacePicture(const QString& fileName);
    void SetName(const QString& name);
    // "yyyy-MM-dd hh:mm:ss" in local time; any other text gives kInvalidTime.
    void SetTimeText(const QString& text);

    int32_t iReserved1 = 1;
    int32_t iSeq = 0;
    int32_t iReserved2 = 0;
    int64_t tTime = 0;
    int32_t iReserved3 = 1;
    int32_t iDetectObject = ObjectUnhandled;
    char szDir[256];
    char szPicture[512];
    char szFacePicture[512];
    char szReservedShort[3][32];
    char szReservedLong[2][256];
    char szName[256];
    char szReservedName[256];
    HumanAttributes::HumanAttributesInfo stuAttriInfo;
};

// The records of one strip by picture number, oldest first.
using HumanTraitPicMap = std::map<int, HumanTraitPicInfo_t>;

// The two process-wide picture numbers, face strip and human-trait strip: each is the key of its strip's
// next record. GUI thread only.
class HumanTraitSequence
{
public:
    static int64_t& Face();
    static int64_t& Trait();
    // Both strips number from 0 again.
    static void Reset();
};
