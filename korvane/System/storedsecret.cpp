/*
 * Read decodes a stored secret and Loaded records what came of it, from which ToStore chooses
 * between the old text and a newly scrambled one.
 */
#include "System/storedsecret.h"

#include "Encryption/thispcsecret.h"

QString StoredSecret::Read(const QString& stored, const QString& fallback)
{
    QString plain;
    const bool read = UnscrambleForThisPc(stored, plain) && !plain.isEmpty();
    const QString taken = read ? plain : fallback;
    // An absent secret is no failure: there is no text to keep.
    Loaded(stored, taken, read || stored.isEmpty());
    return taken;
}

void StoredSecret::Loaded(const QString& stored, const QString& taken, bool read)
{
    m_stored = stored;
    m_taken = taken;
    m_unread = !read && !stored.isEmpty();
}

QString StoredSecret::ToStore(const QString& plain)
{
    if (Keeps(plain))
        return m_stored;
    m_unread = false;
    return ScrambledForThisPc(plain);
}
