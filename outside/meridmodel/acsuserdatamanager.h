#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QSet>
#include <QString>
#include <QVariant>

namespace Koina {
struct SqliteStoreRule;
}

#include "meridmodel/acsperson.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/attuserrightdatamodule.h"
#include "meridmodel/iuserdatachangelistener.h"

struct sqlite3;
struct sqlite3_stmt;

namespace MeridModel {

class KeyAllocator;
class PersonRowWriter;

// One person of the store as the lookups give it.
struct ACSPersonInfo_t
{
    qint64 code = 0;       // the person number (OWNER_CODE)
    QString personId;      // the person's own ID text
    QString name;
    QString cardNo;
    int cardType = 0;      // 4: blacklisted
    qint64 departmentId = 0;
    int sex = 0;           // 0 man, otherwise woman
    QString identityCard;
    QString photoFile;     // the picture text as stored: a file name, or a prefix, "?" and the file name
};

// The access-control person store: persons, cards, departments, fingerprints and faces in the SQLite
// database "ACSManagerDbFile.db" of the configuration folder, whose connection it also lends to the
// authority database.
class ACSUserDataManager : public QObject
{
    Q_OBJECT
public:
    static QString DatabaseFileName() { return QStringLiteral("ACSManagerDbFile.db"); }
    // What makes a database this store, and that the store keeps a last good copy of it.
    static Koina::SqliteStoreRule StoreRule();

    explicit ACSUserDataManager(QObject* parent = nullptr);
    ~ACSUserDataManager() override;

    // Opens (creating when missing) the database and its tables. A damaged file is set aside and put back
    // from the store's last good copy, taken after every open and at a clean close (Koina::CheckSqliteStore,
    // KeepSqliteStoreCopy). 0; -1 when it cannot be opened (held by another program, no access).
    int InitDatabase();
    // The open connection, or null before InitDatabase succeeded. Owned by the store.
    sqlite3* GetSqliteHandle() const { return m_db; }
    // Whether the persons can be read now, waiting at most waitMs for a lock another program holds on the
    // file (the connection's own wait is put back afterwards): a page asks before it reads, so that a store
    // held elsewhere neither holds up the GUI for each of its reads nor reads as empty. False also without
    // a database.
    bool CanReadNow(int waitMs) const;
    QString DatabasePath() const { return m_path; }

    // Loads the person numbers and card numbers in use. The number of persons; -1 without a database.
    int InitPersonIDAndCardNoFromDB();
    // Loads the departments. Their number; -1 without a database.
    int InitDepFromDepTable();
    bool HasPersonID(const QString& personId) const { return m_personIds.contains(personId); }
    bool HasCardNo(const QString& cardNo) const { return m_cardNos.contains(cardNo); }
    QHash<qint64, QString> GetDepartments() const { return m_departments; }

    void SetLanguage(const QString& languageCode) { m_language = languageCode; }
    QString GetLanguage() const { return m_language; }

    ATTUserRightDataModule* GetAttendanceRightDataModule() { return &m_attendance; }

    // The person who holds the card: number and name. False (both untouched) when no person holds it.
    bool GetPersonByID(const QString& cardNo, qint64& personCode, QString& personName) const;
    // The person of that number. False when there is none.
    bool GetPersonByID(qint64 personCode, ACSPersonInfo_t& person) const;
    // The number of the person with that ID text; 0 when there is none.
    qint64 GetPersonCode(const QString& personId) const;
    // The ID text of the person with that number; empty when there is none.
    QString GetPersonID(qint64 personCode) const;
    // Every department below that one (not itself), nearest first; empty for an unknown one.
    void GetChildDepIDByDepID(qint64 departmentId, std::vector<unsigned long>& children) const;
    // The ID texts of every stored person, in the order of their numbers.
    QStringList GetAllPersonID() const;

    // True when a card-issuer type is stored; otherwise the defaults (type 0, empty text, number 0).
    bool GetCardIssuerType(int& type, QString& text, int& number) const;
    // Stores the card-issuer type. True when written.
    bool SetCardIssuerType(int type, const QString& text, int number);

    // Card numbers as the operator sees them (hexadecimal, upper case, at least eight digits) and as they
    // are stored and compared.
    QString GetShowCardNumber(const QString& cardNo) const;
    QString GetActualCardNumber(const QString& shownCardNo) const;

    // Departments by identifier, read afresh from the database.
    QMap<qint64, _DepartmentnodeInfo> GetMapDepartmentInfo() const;
    // The identifier a new department gets: one that no store names (KeyKind::DepartmentId), at or above
    // those given before.
    qint64 GetNewDepID() const;
    // Moves the department counter past an identifier given (AddDepartmentInfoToDepDB does so itself).
    void UpdateMaxDepID(qint64 id);
    // Writes the department under its parent's path. 0; -1 when not written.
    int AddDepartmentInfoToDepDB(qint64 id, const _DepartmentnodeInfo& department);
    // Takes a written department into the loaded list.
    void AddDepartmentInfo(const _DepartmentnodeInfo& department);

    // Whether a person of that ID text exists, and its number.
    bool bCheckPersonIDIsExist(const QString& personId, qint64& personCode) const;
    // Replaces card, validity, department, photo and fingerprints of an existing person. 0; -1 on failure.
    int UpdatePersonInfoToDBFormCardInfo(qint64 personCode, const _PERSON& person);
    // Adds the persons in one transaction: all or none. 0; -1 on failure (an empty batch succeeds).
    int AddPersonInfoToDB(const QVector<_PERSON>& persons);
    // The same rows for a caller that writes a long list beside this store's thread, so that the commit's
    // wait for the disk stalls neither: each person under its own code, and nextPersonCode as the person
    // code counter (SetTableAutoIncrementID), in one immediate transaction on a connection of its own to
    // the store's file, with the store's busy wait; SQLite's file locks keep it apart from the store's own
    // connection. Nothing is written when some store names one of the codes by then. It reads only the file's path: any thread may call it while the store is used on its own,
    // one group at a time. 0 when everything was written, -1 when nothing was. Once it returned 0, the
    // caller tells the store on its own thread (NotePersonsAdded).
    int AddPersonInfoToDBAside(const QVector<_PERSON>& persons, qint64 nextPersonCode) const;
    // The persons' IDs and cards as stored, for the checks that follow: what AddPersonInfoToDB notes.
    void NotePersonsAdded(const QVector<_PERSON>& persons);
    // The stored fingerprint slots of a person.
    std::array<PersonFingerprint, 3> GetFingerprints(qint64 personCode) const;
    // Department and validity of a stored person; false when there is none.
    bool GetPersonCardDetails(qint64 personCode, _PERSON& person) const;

    // The department of that identifier (an empty path when there is none), and its path as one text.
    _DepartmentnodeInfo GetDepartmentByDepID(qint64 departmentId) const;
    QString ChangeDepStuToString(const _DepartmentnodeInfo& department) const;

    // Face data of a person: whether there is any, and writing it anew or over the stored one. True when
    // written; an update of a person without face data writes nothing.
    bool IsPersonHasFaceData(qint64 personCode) const;
    bool InsertFaceDataToDB(qint64 personCode, const QString& faceData);
    bool UpdateFaceDataToDB(qint64 personCode, const QString& faceData);
    QString GetFaceData(qint64 personCode) const;

    // Door reader records, by door channel identifier (kept 64-bit: channel identifiers are never narrowed).
    // InitDoorReaderInfo creates their table; each answers true when the statement succeeded, and
    // GetDoorReaderByDoorID true only when a record of the door is stored (the record is untouched
    // otherwise).
    bool InitDoorReaderInfo();
    bool AddDoorReader(qint64 doorId, const _AcsReaderInfo& reader);
    bool RemoveDoorReader(qint64 doorId);
    bool GetDoorReaderByDoorID(qint64 doorId, _AcsReaderInfo& reader) const;
    bool GetAllDoorReaderInfo(QMap<qint64, _AcsReaderInfo>& readers) const;

    // --- authority download ---
    // Takes into the store what a finished person download did on the controllers: the deleted person's
    // door-group memberships go (3), the card is lost (4), frozen (6) or normal again (7), keeping the other
    // state bit; other types change nothing. Once stored, every registered listener except the one that
    // reports (it already knows) is told. True when stored (or nothing was to change) and every listener
    // told answered true.
    bool RightDataDownPersonChange(qint64 personCode, RightUserOperatorType_e type,
                                   IUserDataChangeListener* reporter = nullptr);
    bool RightDataDownPersonChange(const std::vector<unsigned long>& personCodes, RightUserOperatorType_e type,
                                   IUserDataChangeListener* reporter = nullptr);
    // A listener is held (not owned) until it is taken off; adding one twice keeps one entry. False for a
    // null listener, or when taking off one that was not added.
    bool AddUserChangeListener(IUserDataChangeListener* listener);
    bool DelUserChangeListener(IUserDataChangeListener* listener);

    void SendSignalDepPersonChange(qint64 departmentId) { emit SignalDepPersonChange(ulong(departmentId)); }

    // --- persons ---
    // The stored person of that code, whole. False, and the record left default, when there is none.
    bool GetPersonByID(qint64 personCode, _PERSON& person) const;
    int GetAllPersonCount() const;
    // Stores a new person (its code, or the next free code when 0) with its fingerprints. 0 = stored; -1 also
    // when the code is one GetTableAutoIncrementID offered and some store has come to name it since.
    int AddPersonInfoToDB(const _PERSON& person);
    // Stores the record over the person of the old code; the code itself may change. 0 = stored.
    int UpdatePersonInfoToDB(qint64 oldPersonCode, const _PERSON& person);
    // Stores department and validity of the person. 0 = stored.
    int UpdateDepTime(const _PERSON& person);
    // Removes the persons with their fingerprints and face data. 0 = removed (also none of them stored).
    int DeletePersonInfoInDB(const QList<qint64>& personCodes);
    // The person ID offered to a new person: one above the highest stored, 1 in an empty store.
    qint64 GetMaxPersonIDFromDB() const;
    // The code the next new person of the table gets (table type 0, the persons): one that no store names
    // (KeyKind::PersonCode), at or above the counter; 0 when none can be given. Setting the counter only
    // moves it on.
    qint64 GetTableAutoIncrementID(int tableType) const;
    bool SetTableAutoIncrementID(int tableType, qint64 value);
    // The person codes of a run of new persons (a whole import), each one nothing names, none given before in
    // the run and none another run has offered and not stored; used on this store's thread. What the run
    // offered and no row took is given back when it ends.
    std::unique_ptr<KeyAllocator> PersonCodeRun() const;
    // What a store held in memory still names of a person code: a code it names is never given to a new
    // person. Empty: none.
    void SetCodeNamedElsewhere(std::function<bool(qint64 code)> named);
    // Called before the person codes named in the other stores are read, so that an owner that writes its
    // store behind (the controllers' rights) writes out what it holds first. Empty: none.
    void SetBeforeCodesRead(std::function<void()> write);

    // The most persons of all kinds the store takes.
    static int MaxPersonCount() { return 20000; }
    // The person holding that certificate number (the first by code); the record's code 0 when none does.
    bool GetPersonByCertificateNumber(const QString& certificateNo, _PERSON& person) const;
    // The name and the department's name of the person of that person ID (a visitor's interviewee). False,
    // both emptied, when there is none.
    bool GetIntervieweeInfo(const QString& intervieweeId, QString& name, QString& department) const;

    // --- current result ---
    // Replaces the current result by the persons the condition matches, in the sort order, and loads the
    // block (1000 persons) given. Kind 3: the department (and those below it); 5: person ID, name or card
    // number within the department; 7: also certificate number, and with a valid-until in the condition
    // only persons whose validity ends by then. Empty texts match everything. Kind 7 with the condition's
    // searchFlag is the visitor query instead: persons of card type 2 whose name starts with the condition's
    // name, or whose phone or certificate number is the condition's (each only when given), with a visit
    // time from visitTime to visitRangeEnd (each only when valid), within the department; the condition's
    // person ID and card number narrow it further when given. The size of the result.
    int QueryPersonInfoFromDB(const _PERSON& condition, QUERYPERSONDB_TYPE_e type, int block);
    // The same query without touching the current result: page (from 0) of 1000 of its persons in the sort
    // order into the list. The number of persons the condition matches.
    int QueryPersonInfoFromDBEx(const _PERSON& condition, QUERYPERSONDB_TYPE_e type, int page,
                                std::vector<_PERSON>& persons) const;
    // Replaces the list by the card holders a picker offers, by person number, each with its department's
    // name. Kind 1 (door groups): the persons of the department named by its path text (and those below it;
    // every department for an empty text, none for a path that names no department) found as the persons
    // page finds them (TextSearchTerm): number in any part of the person number and, with no card given,
    // of the card number as shown; name in any part of the name; card in any part of the card number as
    // shown or whole as stored; in any case. Empty texts match everything. Kind 4 (anti-passback rules) and kind 3 (multi-card user groups) offer the
    // same persons; the device, the reserved number and the owner key narrow nothing for them. Kind 2
    // (first-card rules) offers those of them whose door group opens the door of that index (reserved) on
    // that device; the owner key narrows nothing. Kind 5 (the person a visitor comes to see) offers every
    // person who is not a visitor (card type 2), with or without a card; nothing else narrows it.
    // The number of persons given; -1 (none given) for another kind or when the store cannot be read.
    int QueryPersonInfoFromDB(const QString& number, const QString& name, const QString& cardNo,
                              const QString& department, qint64 deviceId, int reserved, unsigned ownerKey, int kind,
                              std::vector<_PERSON>& persons) const;
    // Page (from 0) of 1000 persons of the whole store, in the sort order. The number of persons given.
    int QueryPersonInfoFromDB(int page, std::vector<_PERSON>& persons) const;
    // Page (from 1) of the current result, at most pageSize persons. The number of persons given.
    int GetPersonInfo(int pageSize, int page, ulong departmentId, std::vector<_PERSON>& persons);
    int GetPersonCount() const { return m_resultCount; }
    // The codes of every person of the current result, on all its pages. False when no result is open.
    bool GetResultPersonCodes(QSet<qint64>& codes) const;
    // Appends the person to the current result in memory (the result's last page).
    void AddPerson(const _PERSON& person);
    // Replaces the copy of the person of that code in the loaded block.
    void UpdatePerson(qint64 personCode, const _PERSON& person);
    void clearPersonVector();
    void SetSortTypeByColumn(SORT_BY_COLUMN_e sortType) { m_sortType = sortType; }
    SORT_BY_COLUMN_e GetSortType() const { return m_sortType; }
    // The index of card numbers by person code that the checks read besides the database.
    void AddPersonID(qint64 personCode, const QString& cardNo);
    void UpdatePersonIDCardNO(qint64 oldPersonCode, qint64 newPersonCode, const QString& cardNo);
    void DeletePersonID(const QList<qint64>& personCodes);

    // --- checks ---
    using CheckResult = PersonStoreCheck;
    CheckResult CheckPersonId(const QString& personId) const;
    // Whether a person other than the one left out (0: none) holds the card (stored form).
    CheckResult CheckCard(qint64 leaveOutPersonCode, const QString& cardNo) const;
    CheckResult CheckOpenDoorPassword(const QString& openDoorPassword) const;
    // Taken when no further person may get an open-door password (500 hold one).
    CheckResult CheckOpenDoorPasswordCount() const;
    // The same checks as yes or no: a check that could not run answers true (taken, at the limit), so
    // that no caller stores a person on a value nobody could check.
    bool bCheckPersonIDIsExist(const QString& personId) const;
    bool bCheckCardIsExist(qint64 leaveOutPersonCode, const QString& cardNo) const;
    bool CheckOpenDoowPwdIsExist(const QString& openDoorPassword) const;
    bool CheckOpenDoorPwdIsMaxCount() const;
    static int MaxOpenDoorPasswords() { return 500; }
    // True while the department or one below it has persons.
    bool CheckPersonIsExist(qint64 departmentId) const;
    // True when a department of that path exists; its identifier is then written into the record.
    bool CheckDepIsExist(_DepartmentnodeInfo& department) const;

    // --- cards ---
    // 1: card numbers are shown in decimal; otherwise hexadecimal (the default). The mode is kept in the
    // database and read again when it opens.
    int GetCardShowType() const { return m_cardShowType; }
    void SetCardShowType(int type);

    // --- issuing cards ---
    // The persons without a card whose person ID or name holds the key in any part, in any case (every one
    // without a card for an empty key), by person ID. False when the store cannot be read.
    bool GetNoCardPersonByKeyValue(const QString& key, QMap<QString, _PERSON>& persons) const;
    // Writes the card number (stored form) into the person's row. 0; -1 when not written or no such person.
    int UpdateCardToDB(qint64 personCode, const QString& cardNo);
    // Gives the person's copy in the current result the card number.
    void UpdatePersonCardNo(qint64 personCode, const QString& cardNo);
    // The length limit of a typed card number: 16 for hexadecimal, 10 for decimal.
    int GetCardShowMaxLenth() const { return m_cardShowType == 1 ? 10 : 16; }
    // The visitor terminal's connection; an empty address means none is configured. The password is kept
    // scrambled under the installation's key (MeridLogic::PasswordScrambler), never in the clear, and reads
    // back only under the key it was written with. True when written.
    void GetAchConnectInfo(int& port, QString& address, QString& user, QString& password) const;
    bool SetAchConnectInfo(int port, const QString& address, const QString& user, const QString& password);

    // --- departments ---
    bool GetDepartmentByDepID(qint64 departmentId, _DepartmentnodeInfo& department) const;
    void GetMapDepartmentInfo(QMap<qint64, _DepartmentnodeInfo>& departments) const;
    // The children of the department named by the ancestors (level 1: the top-level departments), in the
    // order of their identifiers. False when the store cannot be read.
    bool GetChildItemNameListOneLevel(int level, const QString& level1, const QString& level2, const QString& level3,
                                      const QString& level4, QStringList& names, QList<qint64>& ids,
                                      bool recursive) const;
    // The persons of the department and those below it.
    int GetPersonDepSzie(qint64 departmentId) const;
    // GetPersonDepSzie of every department at once, by its identifier, from one read of each table.
    QHash<qint64, int> GetPersonDepSizes() const;
    // The department's path ("\" between levels), and a path back into a record (id 0, at most five levels).
    _DepartmentnodeInfo ChangeStringToDepStu(const QString& path) const;
    static int MaxDepartmentLevels() { return 5; }
    // Renames the department. 0 = stored; -1 for an unknown department or an empty name.
    int ModifyDepartmentName(qint64 departmentId, const QString& name);
    // Removes the department. 0 = removed; -1 while it has persons or departments below it, or is unknown.
    int DeleteDepartment(qint64 departmentId);
    // The departments directly below (0: the top-level ones).
    QList<qint64> GetChildDepartmentIDs(qint64 parentId) const;

    // --- face ---
    QString GetFaceDataFromDB(qint64 personCode) const { return GetFaceData(personCode); }

    // --- refresh ---
    void SendSignalRefreshPerson(QObject* sender) { emit SignalRefreshPerson(sender); }

signals:
    void SignalRefreshPerson(QObject* sender);
    void SignalDepPersonChange(ulong departmentId);
    void SignalInsertDep(ulong departmentId);
    void SignalModifyDep(ulong departmentId);
    void SignalRemoveDep(ulong departmentId);

private:
    bool Exec(const char* sql);
    bool StoreRightChange(qint64 personCode, RightUserOperatorType_e type);
    // Commits the open transaction when asked and able to, else rolls it back. True when committed.
    bool EndTransaction(bool commit);
    bool EnsurePersonColumns();
    bool WritePersonRow(sqlite3_stmt* statement, const _PERSON& person);
    bool WriteFingerprints(qint64 personCode, const _PERSON& person);
    // Inserts the person under its code, or under the run's next one when it has none. A code given before
    // is refused while some store names it.
    bool InsertFullPerson(const _PERSON& person, KeyAllocator& codes, qint64& code);
    // The new persons' rows are committed: their codes are offered no more.
    void NoteCodesStored(const QVector<qint64>& codes);
    // False when a person's code that the allocator offered is named by some store by now (or that cannot
    // be told). A code the caller brings of itself (a person put back as it was) is the caller's.
    bool CodesFree(const QVector<_PERSON>& persons, KeyAllocator& codes) const;
    QString StoreFolder() const;
    QList<qint64> DepartmentSubtree(qint64 departmentId) const;
    // The departments below each parent identifier (0: the top level), by the table's parent links.
    QMultiHash<qint64, qint64> DepartmentChildren() const;
    // The WHERE clause (empty: none) of a query's condition over ACM_owner "o", its values in order.
    // inSortOrder: the department is tested on each row of the sort order's index rather than looked up
    // in its own, for a result that is most of the store.
    QString ConditionWhere(const _PERSON& condition, QUERYPERSONDB_TYPE_e type, QList<QVariant>& values,
                           bool inSortOrder = false) const;
    // The condition over "o" of a text the operator typed: the persons whose person ID, name, card number
    // (as shown, or whole as stored) or, withCertificate, certificate number hold the condition's text of
    // that field in any part, in any case; the values are appended in order. Empty when no text is given.
    // The persons page and every picker search through it.
    QString TextSearchTerm(const _PERSON& texts, bool withCertificate, QList<QVariant>& values) const;
    bool LoadBlock(int block);
    void LoadHeldPersons(size_t first, size_t end);
    bool ConfigValue(const char* key, qint64& number, QString& text) const;
    void LoadCardShowType();
    bool SetConfigValue(const char* key, qint64 number, const QString& text);
    static bool WriteConfigValue(sqlite3* db, const char* key, qint64 number, const QString& text);

    // The new-person statements of the store's connection; let go before it closes.
    PersonRowWriter& RowWriter();
    std::unique_ptr<PersonRowWriter> m_rowWriter;

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_language;
    QSet<QString> m_personIds;
    QSet<QString> m_cardNos;
    QHash<qint64, QString> m_departments;
    ATTUserRightDataModule m_attendance;

    // The current result: the query that made it, its size and the one block of it held in memory.
    QString m_resultWhere;
    QList<QVariant> m_resultValues;
    QString m_resultOrder;
    bool m_resultOpen = false;
    int m_resultCount = 0;
    int m_blockIndex = -1;
    // The block holds every code of its part of the result; a person's record is read when a page first
    // shows it, so a first page costs its own rows only.
    struct HeldPerson
    {
        qint64 code = 0;
        bool loaded = false;
        _PERSON person;
    };
    std::vector<HeldPerson> m_block;
    SORT_BY_COLUMN_e m_sortType = SortByPersonIdAsc;

    QHash<qint64, QString> m_cardByCode;
    QHash<QString, qint64> m_codeByCard;
    int m_cardShowType = 0;
    // Whether the substring index of the searched columns is there (PersonSearch::EnsureIndex).
    bool m_searchIndexed = false;
    std::vector<IUserDataChangeListener*> m_listeners;
    std::function<bool(qint64 code)> m_codeNamedElsewhere;
    std::function<void()> m_beforeCodesRead;
    // The person codes offered to new persons and not stored yet.
    mutable QSet<qint64> m_offeredCodes;
};

} // namespace MeridModel
