#pragma once

#include <QString>

// One secret of the settings file: plain in memory, scrambled under this installation's key in the file.
// A stored text this run cannot read (scrambled under another installation's key, as when an import stopped
// before its key was in place, or in an old scheme it has no decoder for) is still the secret for a run
// that has the right key; the value the load took in its place (a default, or empty) is only this run's.
// So until the operator gives the secret a new value (or enters the one taken), every save writes the
// stored text back as it was, and a save of other settings never loses it.
class StoredSecret
{
public:
    // Reads a secret stored in the scrambled form: its plain value, or the fallback when it is absent or
    // cannot be read here.
    QString Read(const QString& stored, const QString& fallback);
    // For a secret read in another way: the stored text, the value taken, and whether it came from that text.
    void Loaded(const QString& stored, const QString& taken, bool read);

    // The operator gave the value in memory, even one equal to the value the load took: the stored text
    // it could not read goes at the next save, so that a secret can be cleared or set to its default.
    void Entered() { m_unread = false; }
    // True while the stored text stands for the value in memory.
    bool Keeps(const QString& plain) const { return m_unread && plain == m_taken; }
    // The text to store for the value in memory. A new value lets the unread text go for good.
    QString ToStore(const QString& plain);

private:
    QString m_stored;
    QString m_taken;
    bool m_unread = false;
};
