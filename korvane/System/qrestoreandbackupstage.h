#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

// The files an import puts in place, each made whole in a folder of the configuration folder first and
// moved into place only once every one of them is there. Writing the list of them, in one step, is the
// moment the import counts as made: a run stopped before it has changed nothing, and one stopped after it
// is finished by the next start from what the folder holds. Names are relative to the configuration
// folder, with ".." where the settings lists lead out of it.
class QRestoreAndBackupStage
{
public:
    explicit QRestoreAndBackupStage(const QString& configDir);

    static QString FolderName();
    QString Folder() const;

    // A fresh folder (what an earlier one held goes first), with the name of the safety copy this import
    // writes, so that a run stopped before its list removes that copy and no other. false when it cannot
    // be made, and when the folder holds a list: an import that counts as made is finished, never dropped.
    bool Begin(const QString& safetyCopy);
    // Where the file that is to replace the target is made; its folder exists. Empty when it cannot be made.
    QString Prepare(const QString& target);
    // The folder that stands for the configuration folder inside this one (made when missing); empty when it
    // cannot be made.
    QString ConfigFolderInside() const;
    // The file made for the target, or empty when none was.
    QString PreparedFor(const QString& target) const;
    // Every target a file is made for, in the order they were first prepared.
    QStringList Targets() const;
    // The target goes when the folder is put in place (unless a file is made for it as well).
    void Remove(const QString& target);

    // Writes the list; false (nothing put in place, the folder still to be dropped) when it cannot be written.
    bool Commit();
    // Checks the whole list first: its end and its check, every name one the import puts or removes, no
    // remove of a file it puts, every staged file there (or, gone, its target already holding what it
    // held); a list of the earlier form only with every staged file there and the key and settings it
    // leaves in place matching. A list that fails puts nothing (more) in place: false with Damage() telling
    // why, and the folder kept as it is.
    // Then removes those to go and puts every file of the list in place; a file put in place before (by a
    // run that stopped) is passed over, so this may run again and again. alsoRemove goes after the last
    // file is in place (what could not go is in NotRemoved()). false with the files that could not be put
    // in place in unplaced and those that could not be removed in ListNotRemoved(): the list then holds
    // only those, for the next start to try again. afterEach runs after each file put in place.
    bool Apply(const QStringList& alsoRemove, QStringList* unplaced,
               const std::function<void()>& afterEach = std::function<void()>());
    // Removes the folder and all it holds (nothing was put in place); false when some of it stays.
    bool Discard();
    // Why the list or the mark of a begun import cannot be trusted (for the operator), empty when they can.
    QString Damage() const { return m_damage; }
    // Files of alsoRemove that stayed after the last Apply (native separators).
    QStringList NotRemoved() const { return m_notRemoved; }
    // Files the list removes that stayed after the last Apply (native separators); Apply's unplaced names
    // only the files that could not be put in place.
    QStringList ListNotRemoved() const { return m_listNotRemoved; }
    // The targets (native separators) runs that stopped had put in place before the list or the mark was
    // found damaged: by the list, and by the record runs keep of what they put.
    QStringList PlacedBefore() const { return m_placedBefore; }
    // True when more of its files than those may have been put in place (a list of the earlier form, a run
    // stopped while it put files with its list now unreadable, or a record that cannot be read).
    bool MayBePlacedInPart() const { return m_mayBePlacedInPart; }
    // Moves the folder aside, kept whole, under a free name beside it; that path, or empty when it stays.
    QString SetAside();
    // Why Begin failed, for the operator (names the folder, or the file in its way).
    QString BeginFailure() const;

    // What a stopped run left: a list (the import is to be finished), a folder begun (nothing was put in
    // place), or nothing.
    bool IsCommitted() const;
    bool IsBegun() const;
    bool Exists() const;
    // The safety copy named when the folder was begun (relative), or empty: also when the mark names one
    // that is not a safety copy's name in the configuration folder (Damage() then says so).
    QString SafetyCopy();

private:
    QString Absolute(const QString& target) const;
    QString StagedPathOf(const QString& target) const;
    // false with m_damage set when the list is damaged; unreadable (false, no damage) when it cannot be read.
    bool ReadList();
    bool CheckStagedFiles();
    // A list of the earlier form carries no check of its own: it is trusted only whole and consistent.
    bool CheckEarlierFormList();
    // The record of what runs of Apply put in place (relative targets); putting while a run puts files.
    enum class PlacedRecord { None, Read, Damaged };
    bool WritePlaced(const QStringList& targets, bool putting);
    PlacedRecord ReadPlaced(QStringList* targets, bool* putting) const;
    // Adds what the record tells to PlacedBefore() and MayBePlacedInPart(), once the list or the mark is
    // found damaged; listRead when the list itself was read (its own puts are then known from it).
    void TakeInPlacedRecord(bool listRead);
    void TakeInPlacedRecordOfDamagedMark();

    struct Put
    {
        QString staged; // relative to the folder
        QString target;
        qint64 size = -1;  // of the staged file when the list was written; -1 in a list of the earlier form
        QByteArray digest; // its SHA-256 (hex), empty in a list of the earlier form
    };
    // The list of today's form with these lines, each put with the size and digest of its staged file.
    bool WriteList(const QStringList& removes, const QList<Put>& puts);
    QString m_configDir;
    QList<Put> m_puts;
    QStringList m_removes;
    QString m_damage;
    QStringList m_notRemoved;
    QStringList m_listNotRemoved;
    QStringList m_placedBefore;
    bool m_mayBePlacedInPart = false;
    bool m_earlierForm = false; // the list last read has no head, end or digests
};
