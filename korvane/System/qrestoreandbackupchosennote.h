#pragma once

#include <QString>

// What an exit import leaves in the configuration folder while it first finishes the import chosen before
// it: the file the operator chose and how far it got. Written whole before each step, so that a start after
// a crash or a power cut can tell which import the staged list is of, and that the one chosen last was
// not imported.
class QRestoreAndBackupChosenNote
{
public:
    enum class Step {
        FinishingEarlier, // the staged list, if any, is of the import chosen before
        EarlierFinished,  // that one is whole; a staged list is of the import chosen last
    };

    explicit QRestoreAndBackupChosenNote(const QString& configDir);

    static QString FileName();
    QString Path() const;

    // false when it could not be written whole (what was there stays).
    bool Write(const QString& chosen, Step step);
    // false when there is no note. A note that cannot be read is taken as the earlier list unfinished, its
    // chosen file unknown (empty).
    bool Read();
    QString Chosen() const { return m_chosen; }
    Step GetStep() const { return m_step; }
    void Remove();

private:
    QString m_configDir;
    QString m_chosen;
    Step m_step = Step::FinishingEarlier;
};
