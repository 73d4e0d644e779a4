#pragma once

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <QSet>
#include <QString>

#include "meridmodel/acsperson.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/attuserrightdatamodule.h"

struct sqlite3;
struct sqlite3_stmt;

namespace MeridModel {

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

    explicit ACSUserDataManager(QObject* parent = nullptr);
    ~ACSUserDataManager() override;

    // Opens (creating when missing) the database and its tables. 0; -1 when it cannot be opened.
    int InitDatabase();
    // The open connection, or null before InitDatabase succeeded. Owned by the store.
    sqlite3* GetSqliteHandle() const { return m_db; }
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
    // The identifier a new department gets: one above the highest in use.
    qint64 GetNewDepID() const;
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
    // state bit; other types change nothing. True when stored (or nothing was to change).
    bool RightDataDownPersonChange(qint64 personCode, RightUserOperatorType_e type);

    void SendSignalDepPersonChange(qint64 departmentId) { emit SignalDepPersonChange(departmentId); }
    void SendSignalAddDep(qint64 departmentId) { emit SignalAddDep(departmentId); }

signals:
    void SignalDepPersonChange(qint64 departmentId);
    void SignalAddDep(qint64 departmentId);

private:
    bool Exec(const char* sql);
    bool WritePersonRow(sqlite3_stmt* statement, const _PERSON& person);
    bool WriteFingerprints(qint64 personCode, const _PERSON& person);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_language;
    QSet<QString> m_personIds;
    QSet<QString> m_cardNos;
    QHash<qint64, QString> m_departments;
    qint64 m_maxDepId = 0;
    ATTUserRightDataModule m_attendance;
};

} // namespace MeridModel
