// Which persons' authority has to go where: door-group memberships joined with the person's card,
// fingerprints, face data and the group's time zone, selected per person, group, device or rule, become
// the pending items of the coming download.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <sqlite3.h>

#include <cstring>

#include <QByteArray>
#include <QHash>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "View/Common/vudevefunc.h"

namespace {

// The membership columns every pending-item select reads, in the order the row reader takes them.
const char kMembershipSelect[] =
    "SELECT A.KeyID, A.UserID, A.DoorGroupID, A.OperatorType, B.IDENTITY_CARD, A.SyncDeviceOK, B.OWNER_ID, "
    "B.OWNER_Name, B.CARD_NUMBER, B.CARD_STATE, B.CARD_TYPE, B.USE_NUMBER, B.START_DATE, B.END_DATE, "
    "B.PASSSWORD, B.Handicapped, A.FirstEnter, F.FingerPrint1Property, F.FingerPrint2Property, "
    "F.FingerPrint3Property, B.OPENDOORPWD, B.OWNER_PIC, C.TimeZoneID, FD.FaceData "
    "FROM ACS_DOOR_GROUP_USER A "
    "LEFT JOIN ACM_owner B ON A.UserID = B.OWNER_CODE "
    "LEFT JOIN Finger_table F ON F.OWNER_CODE = B.OWNER_CODE "
    "LEFT JOIN ACS_DOOR_GROUP C ON A.DoorGroupID = C.DoorGroupID "
    "LEFT JOIN ACS_OWNER_FACEDATA FD ON A.UserID = FD.UserCode "
    "WHERE ";

enum Column {
    kKeyID,
    kUserID,
    kDoorGroupID,
    kOperatorType,
    kIdentityCard,
    kSyncDeviceOK,
    kOwnerID,
    kOwnerName,
    kCardNumber,
    kCardState,
    kCardType,
    kUseNumber,
    kStartDate,
    kEndDate,
    kPassword,
    kHandicapped,
    kFirstEnter,
    kFingerPrint1,
    kFingerPrint2,
    kFingerPrint3,
    kOpenDoorPwd,
    kOwnerPic,
    kTimeZoneID,
    kFaceData,
};

// A select's text with its values in parameter order. An id list of any length is one parameter: a
// JSON array of integers read back by json_each, so no list is ever cut or glued into the text.
class BoundSelect
{
public:
    BoundSelect& operator<<(const char* text)
    {
        m_text += text;
        return *this;
    }
    BoundSelect& Value(long long value)
    {
        m_text += '?';
        m_values.push_back({value, QByteArray(), false});
        return *this;
    }
    // "column = ?" for one id, a membership test over all of them otherwise.
    template <typename Id>
    BoundSelect& In(const char* column, const std::vector<Id>& ids)
    {
        m_text += column;
        if (ids.size() == 1) {
            m_text += " = ";
            return Value(static_cast<long long>(ids.front()));
        }
        m_text += " IN (SELECT value FROM json_each(?))";
        m_values.push_back({0, QByteArray::fromStdString(ACSSQLite3Statement::IdArrayText(ids)), true});
        return *this;
    }
    ACSSQLite3Statement Prepare(ACSSQLite3DB& db) const
    {
        ACSSQLite3Statement statement = db.Prepare(m_text.constData());
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (m_values[i].isText)
                statement.BindText(index, m_values[i].text.constData());
            else
                statement.BindInt64(index, m_values[i].number);
        }
        return statement;
    }

private:
    struct BoundValue
    {
        long long number;
        QByteArray text;
        bool isText;
    };
    QByteArray m_text;
    std::vector<BoundValue> m_values;
};

BoundSelect MembershipSelect()
{
    BoundSelect select;
    select << kMembershipSelect;
    return select;
}

// "the membership's door group has a door on one of the devices", the devices following in the text.
// Conditions are uncorrelated IN sets, each worked out once per statement: a group of thousands of
// members costs what it returns, without an index on the store's tables.
const char kGroupHasDoorOn[] = "A.DoorGroupID IN (SELECT D.DoorGroupID FROM ACS_DOOR_GROUP_DOOR D WHERE ";

// A long select reads tens of thousands of rows and every call for a column value takes the connection's
// lock: each column is read with as few calls as its kind needs (a text's or blob's pointer is null for
// NULL).

// Integer columns: the decimal value, 0 for text that is no number; ids wider than 32 bits keep their low
// 32 bits.
int32_t IntColumn(const ACSSQLite3Query& row, int column, int32_t nullValue)
{
    const int type = row.ColumnValueType(column);
    if (type == SQLITE_NULL)
        return nullValue;
    long long value = 0;
    if (type == SQLITE_INTEGER) {
        value = row.Int64Value(column);
    } else {
        bool ok = false;
        value = QByteArray(row.TextAt(column, "")).trimmed().toLongLong(&ok);
        if (!ok)
            value = 0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

QString Utf8Column(const ACSSQLite3Query& row, int column)
{
    return QString::fromUtf8(row.ColumnText(column));
}

// Byte for byte: fingerprint and face data are encoded texts.
QString Latin1Column(const ACSSQLite3Query& row, int column)
{
    int length = 0;
    const unsigned char* bytes = row.BlobAt(column, length);
    return bytes ? QString::fromLatin1(reinterpret_cast<const char*>(bytes), length) : QString();
}

// The digits of text[from, from + count), or -1 when one of them is no digit.
int DigitsAt(const char* text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The store writes its dates as "yyyy-MM-dd hh:mm:ss": such a text is read digit by digit, a download
// reading thousands of them. Anything else, and a local time the clock change moves, goes through the
// general parser, which gives the same for the common form.
QDateTime DateOfText(const char* text)
{
    if (std::strlen(text) == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':'
        && text[16] == ':') {
        const QDate date(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2));
        const QTime time(DigitsAt(text, 11, 2), DigitsAt(text, 14, 2), DigitsAt(text, 17, 2));
        if (date.isValid() && time.isValid()) {
            const QDateTime read(date, time);
            if (read.isValid() && read.date() == date && read.time() == time)
                return read;
        }
    }
    return QDateTime::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// What a long select reads row after row (most persons share a few validity dates and scrambled passwords,
// and a local time takes the time zone's rules to make) is made once per select, for its first 256 texts.
template <typename Text, typename Made>
class MadeOnce
{
public:
    template <typename Make>
    Made Take(const Text& text, Make make)
    {
        auto found = m_made.constFind(text);
        if (found != m_made.constEnd())
            return found.value();
        const Made made = make(text);
        if (m_made.size() < kKept)
            m_made.insert(text, made);
        return made;
    }

private:
    static constexpr int kKept = 256;
    QHash<Text, Made> m_made;
};

using ReadDates = MadeOnce<QByteArray, QDateTime>;
using UnscrambledTexts = MadeOnce<QString, QString>;

QDateTime DateColumn(const ACSSQLite3Query& row, int column, ReadDates& dates)
{
    const char* stored = row.ColumnText(column);
    if (stored == nullptr)
        return QDateTime();
    return dates.Take(QByteArray(stored), [](const QByteArray& text) { return DateOfText(text.constData()); });
}

QString PasswordOf(const char* stored, UnscrambledTexts& passwords)
{
    return passwords.Take(QString::fromUtf8(stored), [](const QString& text) { return UnscrambleText(text); });
}

// The person's picture in the configuration folder's "PersonPic"; a stored text of "name?file" names the
// file after the "?". A text that leads out of that folder gives no picture: the downloader would open it.
QString PicturePath(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('?'));
    return ACSPersonPicFile(parts.size() >= 2 && !parts.at(1).isEmpty() ? parts.at(1) : stored);
}

// The person's part of an item: the columns of its person row, fingerprints and face data.
void ReadPersonColumns(const ACSSQLite3Query& row, UnscrambledTexts& passwords, ReadDates& dates,
                       UserRightItem_t& item)
{
    item.strIdentityCard = Latin1Column(row, kIdentityCard);
    item.strOwnerID = Utf8Column(row, kOwnerID);
    item.strOwnerName = Utf8Column(row, kOwnerName);
    item.strCardNumber = Utf8Column(row, kCardNumber);
    item.CardState = IntColumn(row, kCardState, item.CardState);
    item.CardType = IntColumn(row, kCardType, item.CardType);
    item.UseNumber = IntColumn(row, kUseNumber, item.UseNumber);
    item.StartDate = DateColumn(row, kStartDate, dates);
    item.EndDate = DateColumn(row, kEndDate, dates);
    if (const char* password = row.ColumnText(kPassword))
        item.strPassword = PasswordOf(password, passwords);
    const char* handicapped = row.ColumnText(kHandicapped);
    item.Handicapped = handicapped != nullptr && std::strcmp(handicapped, "1") == 0 ? 1 : 0;
    item.strFingerPrint1 = Latin1Column(row, kFingerPrint1);
    item.strFingerPrint2 = Latin1Column(row, kFingerPrint2);
    item.strFingerPrint3 = Latin1Column(row, kFingerPrint3);
    if (const char* password = row.ColumnText(kOpenDoorPwd))
        item.strOpenDoorPwd = PasswordOf(password, passwords);
    // The store writes file names in UTF-8, the file system's own encoding here.
    item.strPicPath = PicturePath(Utf8Column(row, kOwnerPic));
    item.strFaceData = Latin1Column(row, kFaceData);
}

void CopyPersonColumns(const UserRightItem_t& from, UserRightItem_t& item)
{
    item.strIdentityCard = from.strIdentityCard;
    item.strOwnerID = from.strOwnerID;
    item.strOwnerName = from.strOwnerName;
    item.strCardNumber = from.strCardNumber;
    item.CardState = from.CardState;
    item.CardType = from.CardType;
    item.UseNumber = from.UseNumber;
    item.StartDate = from.StartDate;
    item.EndDate = from.EndDate;
    item.strPassword = from.strPassword;
    item.Handicapped = from.Handicapped;
    item.strFingerPrint1 = from.strFingerPrint1;
    item.strFingerPrint2 = from.strFingerPrint2;
    item.strFingerPrint3 = from.strFingerPrint3;
    item.strOpenDoorPwd = from.strOpenDoorPwd;
    item.strPicPath = from.strPicPath;
    item.strFaceData = from.strFaceData;
}
} // namespace

bool RightManagerAnalyse::LoadUserRightItems(ACSSQLite3Statement& select, MeridModel::RightUserOperatorType_e mode)
{
    m_vecUserRightItems.clear();
    UnscrambledTexts passwords;
    ReadDates dates;
    // A person in several of the selected memberships comes back once for each with the same person
    // columns: they are read for the first and shared by the others (the texts are shared, not copied).
    // Keyed by the whole stored code; a code stored as anything but an integer is read each time.
    QHash<long long, size_t> firstItemOf;
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next()) {
        UserRightItem_t item;
        item.KeyID = IntColumn(row, kKeyID, item.KeyID);
        const bool codeIsInteger = row.ColumnValueType(kUserID) == SQLITE_INTEGER;
        const long long code = codeIsInteger ? row.Int64Value(kUserID) : 0;
        item.UserID = IntColumn(row, kUserID, item.UserID);
        item.DoorGroupID = IntColumn(row, kDoorGroupID, item.DoorGroupID);
        item.OperatorType = IntColumn(row, kOperatorType, item.OperatorType);
        item.SyncDeviceOK = IntColumn(row, kSyncDeviceOK, item.SyncDeviceOK);
        item.FirstEnter = IntColumn(row, kFirstEnter, item.FirstEnter);
        item.TimeZoneID = IntColumn(row, kTimeZoneID, item.TimeZoneID);
        const auto first = codeIsInteger ? firstItemOf.constFind(code) : firstItemOf.constEnd();
        if (first != firstItemOf.constEnd()) {
            CopyPersonColumns(m_vecUserRightItems[first.value()], item);
        } else {
            ReadPersonColumns(row, passwords, dates, item);
            if (codeIsInteger)
                firstItemOf.insert(code, m_vecUserRightItems.size());
        }

        switch (mode) {
        case MeridModel::RightUserDeleted:
            item.OperatorType = 3;
            break;
        case MeridModel::RightUserCardLost:
            item.CardState = 2;
            break;
        case MeridModel::RightUserCardFrozen:
            item.CardState = 1;
            break;
        case MeridModel::RightUserCardUnfrozen:
            item.CardState = 0;
            break;
        default:
            item.CardState &= 1;
            break;
        }
        m_vecUserRightItems.push_back(std::move(item));
    }
    return true;
}

bool RightManagerAnalyse::QueryUserRights(uint32_t personId, MeridModel::RightUserOperatorType_e mode)
{
    return QueryUsersRights(std::vector<uint32_t>{personId}, mode);
}

bool RightManagerAnalyse::QueryUsersRights(const std::vector<uint32_t>& personIds,
                                           MeridModel::RightUserOperatorType_e mode)
{
    if (personIds.empty())
        return true;
    BoundSelect select = MembershipSelect();
    select.In("A.UserID", personIds);
    ACSSQLite3Statement statement = select.Prepare(m_db);
    return LoadUserRightItems(statement, mode);
}

bool RightManagerAnalyse::QueryDoorGroupRights(uint32_t doorGroupId, bool pendingOnly)
{
    return QueryDoorGroupsRights(std::vector<uint32_t>{doorGroupId}, pendingOnly);
}

bool RightManagerAnalyse::QueryDoorGroupsRights(const std::vector<uint32_t>& doorGroupIds, bool pendingOnly)
{
    m_vecUserRightItems.clear();
    if (doorGroupIds.empty())
        return true;
    const char* pending = pendingOnly ? " AND IFNULL(U.OperatorType, 0) <> 0" : "";
    // Pending only narrows the persons, never their groups: a card is written whole from the items it gets,
    // so leaving out the person's other groups on the device would take their doors off the card.
    BoundSelect select = MembershipSelect();
    select << "A.UserID IN (SELECT U.UserID FROM ACS_DOOR_GROUP_USER U WHERE ";
    select.In("U.DoorGroupID", doorGroupIds) << pending << ") AND " << kGroupHasDoorOn << "D.DeviceID IN "
        << "(SELECT GD.DeviceID FROM ACS_DOOR_GROUP_DOOR GD WHERE ";
    select.In("GD.DoorGroupID", doorGroupIds) << "))";
    ACSSQLite3Statement statement = select.Prepare(m_db);
    return LoadUserRightItems(statement, MeridModel::RightUserChanged);
}

bool RightManagerAnalyse::QueryDeviceRights(int64_t deviceId)
{
    BoundSelect select = MembershipSelect();
    select << "C.DoorGroupID IN (SELECT D.DoorGroupID FROM ACS_DOOR_GROUP_DOOR D WHERE D.DeviceID = ";
    select.Value(deviceId) << " AND IFNULL(D.OperatorType, 0) <> 3) AND IFNULL(A.OperatorType, 0) <> 3 "
                              "AND IFNULL(C.OperatorType, 0) <> 3";
    ACSSQLite3Statement statement = select.Prepare(m_db);
    return LoadUserRightItems(statement, MeridModel::RightUserChanged);
}

bool RightManagerAnalyse::QueryDevicesUsersRights(const std::vector<int64_t>& deviceIds,
                                                  const std::vector<uint32_t>& personIds)
{
    m_vecUserRightItems.clear();
    if (deviceIds.empty() || personIds.empty())
        return true;
    BoundSelect select = MembershipSelect();
    select << kGroupHasDoorOn;
    select.In("D.DeviceID", deviceIds) << ") AND (";
    select.In("A.UserID", personIds) << " OR IFNULL(A.OperatorType, 0) <> 0)";
    ACSSQLite3Statement statement = select.Prepare(m_db);
    return LoadUserRightItems(statement, MeridModel::RightUserChanged);
}

bool RightManagerAnalyse::QueryUsersDoorGroupRights(const std::vector<uint32_t>& personIds, uint32_t doorGroupId)
{
    m_vecUserRightItems.clear();
    if (personIds.empty() || doorGroupId == 0)
        return true;
    BoundSelect select = MembershipSelect();
    select.In("A.UserID", personIds) << " AND " << kGroupHasDoorOn
                                     << "D.DeviceID IN (SELECT GD.DeviceID FROM ACS_DOOR_GROUP_DOOR GD "
                                        "WHERE GD.DoorGroupID = ";
    select.Value(doorGroupId) << "))";
    ACSSQLite3Statement statement = select.Prepare(m_db);
    return LoadUserRightItems(statement, MeridModel::RightUserChanged);
}

bool RightManagerAnalyse::QueryPersonsOnDevices(const char* personsOf, uint32_t id,
                                                const std::vector<int64_t>& deviceIds)
{
    m_vecUserRightItems.clear();
    if (deviceIds.empty() || id == 0)
        return true;
    BoundSelect select = MembershipSelect();
    select << "A.UserID IN (" << personsOf;
    select.Value(id) << ") AND " << kGroupHasDoorOn;
    select.In("D.DeviceID", deviceIds) << ")";
    ACSSQLite3Statement statement = select.Prepare(m_db);
    return LoadUserRightItems(statement, MeridModel::RightUserChanged);
}

bool RightManagerAnalyse::QueryDoorGroupDevicesRights(const std::vector<int64_t>& deviceIds, uint32_t doorGroupId)
{
    return QueryPersonsOnDevices(
        "SELECT U.UserID FROM ACS_DOOR_GROUP_USER U WHERE IFNULL(U.OperatorType, 0) <> 0 AND U.DoorGroupID = ",
        doorGroupId, deviceIds);
}

bool RightManagerAnalyse::QueryFirstEnterDevicesRights(const std::vector<int64_t>& deviceIds, uint32_t firstEnterId)
{
    return QueryPersonsOnDevices("SELECT FU.UserID FROM ACS_FIRSTENTER_USER FU WHERE FU.FirstEnterCardID = ",
                                 firstEnterId, deviceIds);
}

bool RightManagerAnalyse::QueryAntiPassBackDevicesRights(const std::vector<int64_t>& deviceIds,
                                                         uint32_t antiPassBackId)
{
    return QueryPersonsOnDevices("SELECT AU.UserID FROM ACS_ANTIPASS_USER AU WHERE AU.AntiPassID = ",
                                 antiPassBackId, deviceIds);
}
