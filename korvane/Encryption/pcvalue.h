#pragma once

#include <QByteArray>
#include <QString>

#include "Encryption/secretsunderanotherkey.h"

// The installation's key: the Base64 text of the 20 random bytes kept in code.dat (owner-only).
// Every locally stored secret is scrambled with the key as its tag (EncVudeveAPI::FastEnc).
// Used on the GUI thread only; loaded at start-up before any other thread needs it.
class PCValue
{
public:
    static PCValue& Instance();

    // Loads the key early in start-up, so that nothing later pays for it or races for it, and looks whether
    // the stores hold secrets sealed under another key (the key file gone, replaced or another
    // installation's): those are kept and the operator is told.
    static void Preload();
    // The built-in key: the Base64 text of the built-in key text. Installations of earlier versions ran on
    // it, and settings files without a key of their own were written under it.
    static QByteArray DefaultValue();
    // The built-in key text itself (28 capital letters, ending in "=").
    static QByteArray DefaultKeyText();
    // Whether a sealed text's tag is an installation's key: the Base64 text of a key file's bytes, or the
    // built-in key.
    static bool IsKeyText(const QByteArray& tag);

    // A fresh random key, different from avoid and from the built-in key, without taking it (the built-in
    // key when the system has no random source).
    static QByteArray MakeKey(const QByteArray& avoid);

    QByteArray Value();
    // Gives this installation a fresh random key, different from the one replaced, and saves it at once.
    void Renew(const QByteArray& replacedKey);
    // Puts a previous key back (after a key handover that failed) and saves it.
    void Restore(const QByteArray& key);
    // Forgets the loaded key so that the next use reads code.dat again (another configuration folder).
    void Unload();

private:
    PCValue() = default;
    void Load();
    bool Save();
    void TakeNewRandomKey(const QByteArray& avoid);
    // A key file that cannot be read as a key: set aside, a new key made, and the operator told what is lost.
    void ReplaceDamaged(const QString& path);

    QByteArray m_key;
    bool m_loaded = false;
    SecretsUnderAnotherKey::KeyOrigin m_origin = SecretsUnderAnotherKey::KeyOrigin::Read;
};

// Every reader of the key goes through this; it never fails.
QByteArray GetPCValue();
