#pragma once

#include <array>

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace MeridModel {

// One fingerprint slot of a person: the template as text (empty: no fingerprint here) and the name the
// operator gave it.
struct PersonFingerprint
{
    QString data;
    QString name;
    bool operator==(const PersonFingerprint& other) const { return data == other.data && name == other.name; }
    bool operator!=(const PersonFingerprint& other) const { return !(*this == other); }
};

// A person of the access-control store, whole. Pages copy it by value, fill what they own and hand it back:
// a field a page does not touch passes through unchanged. The person code is the store's key (0: no person,
// a new one or a miss); the person ID is the decimal text the operator types and sees.
struct _PERSON
{
    int otherInt1 = 0;
    qint64 personCode = 0;
    QString personId;
    QString name;
    int sex = 0;                 // 0 male, 1 female
    QString phone;
    QString email;
    int certificateType = 0;     // 0 identity card, 1 officer, 2 student, 3 driving licence, 4 passport
    QString certificateNo;
    QString nation;
    QString nativePlace;
    QString otherText1;
    QDate birthday = QDate(1985, 3, 15);
    QString organization;
    int marriage = 0;            // 0 single, 1 married
    QString academicTitle;
    int otherInt2 = 0;
    int education = 0;           // 0 doctor ... 7 unknown
    QString technologyLevel;
    int otherInt3 = 0;
    QDateTime performanceTime;   // start of employment
    QDateTime resigningTime;     // end of employment
    QDateTime validFrom;
    QDateTime validTo;
    QString mailingAddress;      // also the address an identity card gives
    int personTitle = 0;         // 0 Mr, 1 Ms, 2 Miss, 3 Mrs, 4 Dr., 5 Prof
    QString photoFile;           // file name in PersonPic below the configuration folder; empty: none
    qint64 departmentId = 0;
    // The department's own name as stored; filled only by the lists that pickers show, never written.
    QString departmentName;
    QString cardNo;              // stored form, upper case; empty: no card
    int cardType = 0;            // 0 normal, 1 VIP, 2 visitor, 3 patrol, 4 blacklist, 5 intimidate, 6 mother
    int cardState = 0;           // bit 0 frozen, bit 1 reported lost
    QString cardPassword;
    QString openDoorPassword;
    int useCount = 200;          // uses of a visitor card
    QString remark;
    std::array<PersonFingerprint, 3> fingerprints;  // slots 1 to 3
    bool otherFlag1 = false;
    QString otherText2;
    QString faceData;            // as the device delivered it (Latin-1 text); empty: none
    bool faceDataChanged = false;
    bool otherFlag2 = false;
    bool handicapped = false;
    // A visitor's visit: when it began and the person ID of the person visited (empty: none).
    QDateTime visitTime;
    QString interviewee;
    // Only in the condition of a visitor query (kind 7 with searchFlag): visits from visitTime up to
    // visitRangeEnd (an invalid one leaves that side open). Never stored.
    QDateTime visitRangeEnd;
    bool searchFlag = false;

    // The number of slots holding a fingerprint.
    int FingerprintCount() const
    {
        int count = 0;
        for (const PersonFingerprint& finger : fingerprints)
            count += finger.data.isEmpty() ? 0 : 1;
        return count;
    }
};

// The record the person pickers hand on is the whole person.
using PersonInfo_t = _PERSON;

// A department: the names along its path, the top-level ancestor first down to its own (at most five), and
// its level, 1 (top) to 5. Id 0: no department.
struct _DepartmentnodeInfo
{
    qint64 id = 0;
    QStringList levelNames;
    int level = 1;

    QString Name() const { return levelNames.value(level - 1); }
};
using Department_NodeInfo_t = _DepartmentnodeInfo;

// What one person download to the devices means.
enum RightUserOperatorType_e {
    RightUserChanged = 2,
    RightUserDeleted = 3,
    RightUserCardLost = 4,
    RightUserIdChanged = 5,
    RightUserCardFrozen = 6,
    RightUserCardUnfrozen = 7,
    RightUserDoorGroupChanged = 8,
};

// The kind of a person query of the persons page.
enum QUERYPERSONDB_TYPE_e {
    QueryPersonByDepartment = 3,
    QueryPersonByIdNameCard = 5,
    // With searchFlag set in the condition, the visitor query: visitors only (card type 2), one text in name,
    // phone and certificate number, and the visit range.
    QueryPersonByIdNameCardCertificate = 7,
};

// The sort order of later person queries: ascending, descending in pairs.
enum SORT_BY_COLUMN_e {
    SortByPersonIdAsc = 1,
    SortByPersonIdDesc = 2,
    SortByCardNoAsc = 3,
    SortByCardNoDesc = 4,
    SortByCardTypeAsc = 5,
    SortByCardTypeDesc = 6,
    SortByDepartmentAsc = 7,
    SortByDepartmentDesc = 8,
    SortByVisitTimeAsc = 11,
    SortByVisitTimeDesc = 12,    // the visitor lists: the latest visit first
};

// What a check of the person store before a save found. Failed: the store could not be read just then
// (another program holds it, or it is damaged), so nobody knows whether the value is free.
enum class PersonStoreCheck { Free, Taken, Failed };

} // namespace MeridModel

Q_DECLARE_METATYPE(MeridModel::_DepartmentnodeInfo)
