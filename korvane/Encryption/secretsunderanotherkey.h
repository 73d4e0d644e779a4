#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Secrets the stores hold sealed under another key than the installation's key in use: what a key file that
// went missing, was overwritten or came from another installation leaves. Nothing here reads them; the start
// keeps what holds them and tells the operator how to read them again.
class SecretsUnderAnotherKey
{
public:
    // How the key in use was come by, for the words of the note.
    enum class KeyOrigin {
        Read,     // taken from the key file as it was found
        Made,     // the key file was missing: a new key was made
        Replaced, // the key file could not be read: it was set aside (and told), a new key was made
    };

    // At start, once the key is loaded and before anything writes a store: when a store of the folder holds a
    // secret sealed under another key, the files that hold them and the key file in use are copied into a
    // folder of their own (one copy per key file in use, so that a later start on the same key keeps the
    // first copy) and the operator is left a note saying what cannot be read, where it is kept, and how to
    // read it again. A copy is named kept only once it is whole; one cut short is removed and told as not
    // made. When the key in use is the one a whole earlier copy's stores are all under (the installation's
    // own key is back), those are put back in place instead, once what was entered meanwhile is copied
    // aside whole with the key file it was entered under, and the operator is told which copy holds what.
    // The folder of the copy; empty when nothing is under another key (or it could not be copied, which the
    // note says).
    static QString CheckAtStart(const QString& configDir, const QByteArray& key, KeyOrigin origin);

    // True when a whole copy aside holds the file of that name (relative to the folder) with these bytes.
    static bool IsKept(const QString& configDir, const QString& name, const QByteArray& bytes);

    // True when a store of the folder holds a secret sealed under a key other than key.
    static bool Found(const QString& configDir, const QByteArray& key);
    // The first store (relative to the folder) found to hold one; empty when none does.
    static QString StoreUnderAnotherKey(const QString& configDir, const QByteArray& key);

    // The files copied aside, relative to the configuration folder (each also with its backup copy).
    static QStringList KeptNames();
    // The name every such folder starts with.
    static QString FolderPrefix();
};
