#pragma once

#include <QCoreApplication>
#include <QString>

// The local user store conf.xml as a file, looked after while the platform SDK does not hold it: judged
// whole before the SDK reads it at start-up, put back from its backup copy when it is damaged, and copied
// to the backup copy only when it judges valid. A damaged store is never taken for a store without users:
// that would let whoever sits at the console choose a new administrator password, and every other user
// would be lost. Also the translation context "UserStoreFile".
class UserStoreFile
{
    Q_DECLARE_TR_FUNCTIONS(UserStoreFile)
public:
    enum Verdict { Missing, Valid, Damaged };
    // What start-up found: no store and no backup copy (a fresh installation); a valid store; a store put
    // back from its backup copy; or a store that is damaged without a valid copy (the start is refused).
    enum Outcome { Fresh, Usable, Restored, Refused };

    // On the configuration folder's conf.xml, or on the given file.
    explicit UserStoreFile(const QString& path = QString());

    QString Path() const { return m_path; }
    QString BackupPath() const;

    // Valid when the file reads as XML to its end with the root "UserInfo" at version "1.0" or "2.0",
    // every number in it is a decimal that fits, every user has a name, no two users share an id or a name,
    // no right is given on a channel without a name or with a space in it, the built-in administrator is
    // among the users, and (at "2.0") every user's check value matches the user's record.
    // `why` gets the reason for the log.
    static Verdict Judge(const QString& path, QString* why = nullptr);

    // Start-up, before the platform SDK reads the store. A valid store refreshes the backup copy. A damaged
    // or missing store is put back from a valid backup copy; a damaged one is first kept aside beside it
    // under a dated name. Without a valid copy a damaged store is left exactly as it is.
    Outcome Prepare();
    // Copies the store whole to its backup copy when it judges valid; false (the copy untouched) otherwise.
    bool Backup() const;
    // What the operator is told when Prepare refused, naming the files.
    QString RefusalText() const;
    // Where Prepare kept the damaged store aside; empty when it did not.
    QString KeptAsidePath() const { return m_keptAside; }

private:
    bool RestoreFromBackup(bool keepDamagedAside);

    QString m_path;
    QString m_keptAside;
};
