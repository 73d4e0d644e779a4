#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct sqlite3;
class QTalClientApp;

// Starts of the client over its access-control stores (persons with their authority, and what the
// controllers hold of them), for the tests of damaged and held stores across starts.
namespace AcsStoreStarts {

constexpr int kPersons = 3;
constexpr int kDeviceRows = 2;

bool Exec(sqlite3* db, const char* sql);
int Count(sqlite3* db, const char* sql);

// Another program's connection to a store, holding it locked for as long as it lives.
class Holder
{
public:
    explicit Holder(const QString& path);
    ~Holder();
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool Held() const { return m_held; }
    void Release();

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

// The start of the client up to its first dialog, which is cancelled: every store is read by then and the
// start-up's notes shown. How long it took, in milliseconds.
qint64 StartUntilFirstDialog(QTalClientApp& app);
void Stop(QTalClientApp& app);

int Persons(QTalClientApp& app);
int DeviceRows(QTalClientApp& app);
QString PersonStorePath();
bool AddPerson(QTalClientApp& app, int n);

// The forms of damage a store file is given, and the file in that form ("locked" leaves it whole).
QStringList Forms();
QByteArray Damaged(const QString& form, const QByteArray& good);

// What a run that keeps kPersons persons and kDeviceRows rows of what the controllers hold left in its
// configuration folder at its clean exit: made once, put into the configuration folder of each case.
class GoodStores
{
public:
    // The run, in a configuration folder of its own. Empty when it went as it should, else what went wrong.
    QString Keep();
    // Copies the kept files and folders into configFolder, their permissions kept; the settings that name
    // the run's own folders name those of configFolder. False when one was not copied.
    bool PutInto(const QString& configFolder) const;

private:
    QTemporaryDir m_copy;
    QString m_runRoot;   // the folder that held the run's configuration folder
};

// Declares the columns "file", "form" and "backup" and adds the rows of that store file: each form with a
// good backup copy beside the store and without one (a held store only once: a lock keeps everything as
// it is, so whether a copy lies beside the store changes nothing).
void AddDamagedStoreRows(const char* file);

// One row: from the configuration goodStores kept, the store file is damaged in that form (or held by
// another program), with or without its backup copy, and the client started twice over it. Fails the running test where the client does not do as it should.
void CheckDamagedStoreAtStart(const QString& file, const QString& form, bool backup, const GoodStores& goodStores);

} // namespace AcsStoreStarts
