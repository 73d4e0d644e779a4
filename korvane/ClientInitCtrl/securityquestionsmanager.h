#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The built-in administrator's security questions: the catalogue, and ClientConfig.xml, which keeps for each
// question id the answer's MD5 text sealed with the installation's key (never the answer itself).
class SecurityQuestionsManager : public QObject
{
    Q_OBJECT
public:
    explicit SecurityQuestionsManager(QObject* parent = nullptr);

    // Question ids of group 1 (0-5), 2 (10-15) and 3 (20-25), and their translated texts.
    static QList<int> QuestionIds(int group);
    static QString QuestionText(int id);

    // Replaces the answers to write (question id -> answer as typed).
    void SetAnswers(const QMap<int, QString>& answers);
    // Writes the pending answers, replacing the whole file; false when it cannot be written.
    bool SaveToFile();
    // Merges the file's entries (still sealed) into the stored answers; false when it cannot be read.
    bool LoadFromFile();
    void GetStoredAnswers(QMap<int, QString>& answers) const;
    // True when the typed answer matches the sealed entry under the current key.
    static bool IsAnswerRight(const QString& sealed, const QString& answer);

    // Seals every entry of the file again with the current key (after the key changed). False, writing
    // nothing, when the file cannot be read or an entry does not unseal; false too when the file cannot be
    // written, since answers left under the old key would never verify again.
    static bool ResealAnswers();
    static bool ReplaceNewPCValue() { return ResealAnswers(); }
    // The same for another copy of the file, sealed with the given key.
    static bool ResealAnswers(const QString& path, const QByteArray& key);
    // False when an entry of that copy of the file is sealed with another key than key; true for a file
    // that is missing or holds no sealed entry.
    static bool SealedUnderKey(const QString& path, const QByteArray& key);

    static QString FilePath();

private:
    // Empty paths: the configuration folder's file (read through its backup copy when damaged).
    static QMap<int, QString> ReadEntries(bool* opened, const QString& path = QString());
    static bool WriteEntries(const QMap<int, QString>& sealed, const QString& path = QString());

    QMap<int, QString> m_pending;
    QMap<int, QString> m_stored;
};
