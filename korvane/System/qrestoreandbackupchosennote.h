#pragma once

#include <QString>

// What an exit import leaves in the configuration folder from the moment it first finishes the import chosen
// before it, or else from the moment its own list is written, until it told its outcome: the file the operator
// chose and how far it got. Written whole after each stage, so that a start after a crash or a power cut can
// tell which import the staged list is of, and whether the one chosen last was imported.
class QRestoreAndBackupChosenNote
{
public:
    enum class Step {
        FinishingEarlier, // the staged list, if any, is of the import chosen before
        EarlierFinished,  // that one is whole; a staged list is of the import chosen last
        ChosenListed,     // the list of the import chosen last is written: it is whole once no list is left
        ListedAlone,      // the same, of an import that found none chosen before it
    };
    enum class State {
        None,       // there is no note
        Read,       // Chosen() and GetStep() say what it holds
        Unreadable, // Damage() says why (for the operator); it tells nothing of any import
    };

    explicit QRestoreAndBackupChosenNote(const QString& configDir);

    static QString FileName();
    // The largest note read; a larger one is refused before anything of it is read.
    static constexpr qint64 kMaxBytes = 64 * 1024;
    QString Path() const;

    // false when it could not be written whole (what was there stays).
    bool Write(const QString& chosen, Step step);
    State Read();
    QString Chosen() const { return m_chosen; }
    Step GetStep() const { return m_step; }
    QString Damage() const { return m_damage; }
    // Moves a note that cannot be read (a folder in its place too) aside under a dated name; that path
    // (native separators), or empty when it stays.
    QString SetAside();
    void Remove();

private:
    State Unreadable(const QString& why);

    QString m_configDir;
    QString m_chosen;
    Step m_step = Step::FinishingEarlier;
    QString m_damage;
};
