#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "meridmodel/attuserrightdatamodule.h"

struct sqlite3;

namespace MeridModel {

// One person of the store as the lookups give it.
struct ACSPersonInfo_t
{
    qint64 code = 0;       // the person number (OWNER_CODE)
    QString personId;      // the person's own ID text
    QString name;
    QString cardNo;
    int cardType = 0;      // 4: blacklisted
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

    // True when a card-issuer type is stored; otherwise the defaults (type 0, empty text, number 0).
    bool GetCardIssuerType(int& type, QString& text, int& number) const;
    // Stores the card-issuer type. True when written.
    bool SetCardIssuerType(int type, const QString& text, int number);

private:
    bool Exec(const char* sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_language;
    QSet<QString> m_personIds;
    QSet<QString> m_cardNos;
    QHash<qint64, QString> m_departments;
    ATTUserRightDataModule m_attendance;
};

} // namespace MeridModel
