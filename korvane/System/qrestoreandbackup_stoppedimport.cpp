// What a start finds of an import an earlier run was stopped in, and what it makes of it: finished, dropped,
// or kept and told.
#include "System/qrestoreandbackup.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup_shared.h"
#include "System/qrestoreandbackupchosennote.h"
#include "System/qrestoreandbackupstage.h"
#include "facetta/damagedstores.h"
#include "wkl/dprintlog.h"

using namespace RestoreAndBackupShared;

namespace {

// The import of the version before the staged one replaced the files in place one by one, each database it
// replaced kept beside it as "<name>.dbtmp", and the person pictures it replaced in a folder
// "RestoreFileDir-*", until the end. Stopped half-way, it left those, its pending copy and the settings it
// saved first (no older than that copy): part of the backup may be in place.
struct EarlierVersionStop
{
    QString safetyCopy;          // native separators, empty when none is of that import
    QStringList databases;       // the databases kept as they were (native separators)
    QStringList pictureFolders;  // the folders of person pictures kept as they were (native separators)
    bool Found() const { return !safetyCopy.isEmpty() || !databases.isEmpty(); }
};

EarlierVersionStop FindEarlierVersionStop(bool pending, const QDateTime& prepared)
{
    EarlierVersionStop stop;
    const QFileInfo safetyCopy(ConfigPath(QLatin1String(kSafetyCopy)));
    if (pending && safetyCopy.exists() && safetyCopy.lastModified() >= prepared)
        stop.safetyCopy = QDir::toNativeSeparators(safetyCopy.absoluteFilePath());
    const QStringList databases = QRestoreAndBackup::GetDbFileList() + QRestoreAndBackup::GetFaceDbFileList()
                                  + QRestoreAndBackup::GetTargetDbFileList();
    for (const QString& name : databases) {
        const QString aside = ConfigPath(name + QStringLiteral(".dbtmp"));
        if (QFileInfo(aside).isFile())
            stop.databases.append(QDir::toNativeSeparators(aside));
    }
    if (!stop.Found())
        return stop;
    const QFileInfoList folders = QDir(ConfigDir()).entryInfoList({QStringLiteral("RestoreFileDir-*")},
                                                                 QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : folders) {
        if (!info.isSymLink() && !QDir(info.absoluteFilePath()).isEmpty())
            stop.pictureFolders.append(QDir::toNativeSeparators(info.absoluteFilePath()));
    }
    return stop;
}

void TellImportOfAnEarlierVersionStopped(const EarlierVersionStop& stop)
{
    WKL_ERROR("start-up: an import of an earlier version was stopped while it ran; what it saved before is kept");
    QString text = ImportTr("The backup chosen with \"Restore\" may be imported only in part: the client was stopped "
                            "while it imported it.");
    if (!stop.safetyCopy.isEmpty())
        text += ImportTr(" The settings as they were before are kept in %1; to go back to them, choose that file "
                         "with \"Restore\".")
                    .arg(stop.safetyCopy);
    if (!stop.databases.isEmpty())
        text += ImportTr(" The databases it replaced are kept as they were before in: %1; to go back to one, put it "
                         "in place of the database of its name while the client is stopped.")
                    .arg(stop.databases.join(QStringLiteral(", ")));
    if (!stop.pictureFolders.isEmpty())
        text += ImportTr(" The person pictures it replaced may be kept as they were before in: %1; to go back to one, "
                         "put it in the folder PersonPic while the client is stopped.")
                    .arg(stop.pictureFolders.join(QStringLiteral(", ")));
    Facetta::DamagedStores::Note(text);
}

// The private folders an import unpacks into and keeps pictures in, which a run that was stopped left;
// those named in keep are the only copies of what an earlier version replaced.
void RemoveWorkingFolders(const QStringList& keep)
{
    QDir folder(ConfigDir());
    const QFileInfoList working = folder.entryInfoList({QStringLiteral("RestoreFileDir-*")},
                                                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : working) {
        if (info.isSymLink() || keep.contains(QDir::toNativeSeparators(info.absoluteFilePath())))
            continue;
        RemoveEntriesBelow(QFile::encodeName(info.absoluteFilePath()));
        folder.rmdir(info.fileName());
    }
}

// What a damaged list did put in place before, for the operator.
QString PlacedText(const QRestoreAndBackupStage& stage)
{
    if (!stage.PlacedBefore().isEmpty() && stage.MayBePlacedInPart())
        return ImportTr("The runs that were stopped had put these of its files in place: %1; others of them may have "
                        "been put in place too.")
            .arg(stage.PlacedBefore().join(QStringLiteral(", ")));
    if (!stage.PlacedBefore().isEmpty())
        return ImportTr("The run that was stopped had put these of its files in place: %1; the rest was not put in "
                        "place.")
            .arg(stage.PlacedBefore().join(QStringLiteral(", ")));
    if (stage.MayBePlacedInPart())
        return ImportTr("Some of its files may have been put in place by the run that was stopped; the rest was not.");
    return ImportTr("Nothing of it was put in place and the settings are as they were.");
}

// The import chosen last, stopped while it first finished the one before, was not imported (for the operator).
QString ChosenLastNotImportedText(const QRestoreAndBackupChosenNote& note)
{
    const QString chosen = QDir::toNativeSeparators(note.Chosen());
    return ImportTr(" The backup chosen last, %1, was not imported: the client was stopped while it first finished "
                    "the one chosen before it. Nothing of it was changed; to import it, choose the file with "
                    "\"Restore\" again.")
        .arg(chosen);
}

} // namespace

void QRestoreAndBackup::FinishOrDropStoppedImport()
{
    const QString configDir = ConfigDir();
    QRestoreAndBackupStage stage(configDir);
    const QFileInfo stageInfo(stage.Folder());
    const bool stageThere = stageInfo.exists() || stageInfo.isSymLink();
    const bool stageInTheWay = stageThere && (!stageInfo.isDir() || stageInfo.isSymLink());
    const QFileInfo settingsCopy(PendingFileName(PendingKind::Settings));
    const QFileInfo archiveCopy(PendingFileName(PendingKind::Archive));
    const bool settings = settingsCopy.exists();
    const bool archive = archiveCopy.exists();
    const QDateTime prepared = std::max(settings ? settingsCopy.lastModified() : QDateTime(),
                                        archive ? archiveCopy.lastModified() : QDateTime());
    // The version before made no such folder: only where there is none can what is left be its.
    const EarlierVersionStop earlier = stageThere ? EarlierVersionStop() : FindEarlierVersionStop(settings || archive, prepared);
    RemoveWorkingFolders(earlier.pictureFolders);
    // An exit import stopped while it first finished the import chosen before it: the list, if any, is of the
    // earlier import until the note says that one is whole.
    QRestoreAndBackupChosenNote chosenNote(configDir);
    const QRestoreAndBackupChosenNote::State noteState = chosenNote.Read();
    using Step = QRestoreAndBackupChosenNote::Step;
    const bool noted = noteState == QRestoreAndBackupChosenNote::State::Read;
    // An import was chosen before the last one, and finished (or being finished) first.
    const bool chosenLast = noted && chosenNote.GetStep() != Step::ListedAlone;
    const bool listOfTheOneBefore = chosenLast && chosenNote.GetStep() == Step::FinishingEarlier;
    // Its list written, the import chosen last is whole once no list is left.
    const bool chosenLastListed = noted && (chosenNote.GetStep() == Step::ChosenListed || chosenNote.GetStep() == Step::ListedAlone);
    const QString chosenLastText = chosenLast && !chosenLastListed && (listOfTheOneBefore || !stage.IsCommitted())
        ? ChosenLastNotImportedText(chosenNote)
        : QString();
    if (noteState == QRestoreAndBackupChosenNote::State::Unreadable) {
        // It names no import that can be trusted: what is in place is told from the stage alone, and the note
        // goes aside, so that it is told once.
        WKL_ERROR("start-up: the note of an exit import cannot be read; it is set aside");
        const QString aside = chosenNote.SetAside();
        Facetta::DamagedStores::Note(
            ImportTr("The note an import leaves of how far it got, %1, cannot be read (%2): which backup chosen "
                     "with \"Restore\" was imported last cannot be told from it. %3 "
                     "Look at the settings in place, and choose the backup you want with \"Restore\" again if they "
                     "are not its.")
                .arg(QDir::toNativeSeparators(chosenNote.Path()), chosenNote.Damage(),
                     aside.isEmpty() ? ImportTr("It could not be moved aside.")
                                     : ImportTr("It is kept as %1.").arg(aside)));
    }

    const QString safetyName = stageInTheWay ? QString() : stage.SafetyCopy();
    const QString markDamage = stage.Damage();
    const QString kept = safetyName.isEmpty() ? QString() : ConfigPath(safetyName);
    QString keptText;
    if (QFileInfo::exists(kept)) {
        keptText = ImportTr(" The settings as they were before the import are kept in %1; to go back to them, choose "
                            "that file with \"Restore\".")
                       .arg(QDir::toNativeSeparators(kept));
    } else if (!markDamage.isEmpty() && !SafetyCopies().isEmpty()) {
        // The mark no longer says which copy is this import's.
        keptText = ImportTr(" The settings saved before imports are kept in: %1; to go back to them, choose one of "
                            "them with \"Restore\".")
                       .arg(SafetyCopies().join(QStringLiteral(", ")));
    }
    // A list or mark that cannot be trusted puts nothing (more) in place and removes nothing: the folder is
    // kept whole beside, for the operator.
    auto tellDamaged = [&](const QString& why) {
        WKL_ERROR("start-up: the list of a stopped import is damaged; nothing more of it was put in place");
        const QString aside = stage.SetAside();
        Facetta::DamagedStores::Note(
            ImportTr("The backup chosen with \"Restore\" was not imported: what the import left to put its files "
                     "in place is damaged (%1). %2 The import's folder is kept as %3.")
                .arg(why, PlacedText(stage), QDir::toNativeSeparators(aside.isEmpty() ? stage.Folder() : aside))
            + keptText + chosenLastText);
        RemoveLeftImportFiles();
        chosenNote.Remove();
    };
    if (stage.IsCommitted()) {
        QStringList unplaced;
        if (!markDamage.isEmpty()) {
            tellDamaged(markDamage);
        } else if (stage.Apply(QStringList(), &unplaced, [] { AtStep("put in place"); })) {
            WKL_ERROR("start-up: an import stopped while it put its files in place was finished");
            RemoveLeftImportFiles();
            PCValue::Instance().Unload();
            const QString removed = RemovedText(RemoveWhatEarlierImportsKept());
            const QString imported = listOfTheOneBefore
                ? ImportTr("The backup chosen with \"Restore\" before the last one was imported in full: the client "
                           "was stopped while it put that backup's files in place, and this start put the rest in "
                           "place.")
                : ImportTr("The backup chosen with \"Restore\" was imported in full: the client was stopped while it "
                           "put the imported files in place, and this start put the rest in place. The settings, "
                           "passwords and databases are those of the backup.")
                      + (chosenLast ? ImportTr(" The backup chosen before it had been imported in full first.")
                                    : QString());
            Facetta::DamagedStores::Note(imported + keptText + chosenLastText
                                         + (removed.isEmpty() ? QString() : QLatin1Char(' ') + removed));
            chosenNote.Remove();
        } else if (!stage.Damage().isEmpty()) {
            tellDamaged(stage.Damage());
        } else {
            // The note stays with the list: each start tells of the import chosen last until this one is done.
            WKL_ERROR("start-up: an import stopped while it put its files in place could not be finished");
            Facetta::DamagedStores::Note(
                ImportTr("The backup chosen with \"Restore\" is imported only in part: the client was stopped while "
                         "it put the imported files in place, and %1. The next start tries again.")
                    .arg(UnfinishedText(unplaced, stage.ListNotRemoved()))
                + keptText + chosenLastText);
        }
        return;
    }
    const bool begun = stage.IsBegun();
    if (begun && !markDamage.isEmpty()) {
        tellDamaged(markDamage);
        return;
    }
    // Stopped before its list: nothing was put in place, and the safety copy it wrote is the settings as
    // they still are. A folder with neither mark is what a finished import could not remove.
    if (!kept.isEmpty() && !QFile::remove(kept) && QFileInfo::exists(kept))
        WKL_ERROR("start-up: the safety copy %s of a dropped import could not be removed", QFile::encodeName(kept).constData());
    if (!stage.Discard())
        WKL_ERROR("start-up: the folder %s of a dropped import could not be removed", QFile::encodeName(stage.Folder()).constData());

    RemoveLeftImportFiles();
    if (chosenLastListed && !begun) {
        // Stopped once the import chosen last was put in place whole, before it told its outcome.
        WKL_ERROR("start-up: an exit import was stopped after it put its files in place; it is whole");
        const QString removed = RemovedText(RemoveWhatEarlierImportsKept());
        const QString imported = chosenLast
            ? ImportTr("The backup chosen with \"Restore\" before the last one was imported in full, and then the "
                       "one chosen last, %1: the client was stopped as it ended that import. The settings, passwords "
                       "and databases are those of the backup chosen last.")
            : ImportTr("The backup chosen with \"Restore\", %1, was imported in full: the client was stopped as it "
                       "ended the import. The settings, passwords and databases are those of the backup.");
        Facetta::DamagedStores::Note(imported.arg(QDir::toNativeSeparators(chosenNote.Chosen()))
                                     + (removed.isEmpty() ? QString() : QLatin1Char(' ') + removed));
        chosenNote.Remove();
        return;
    }
    if (chosenLast) {
        // Whatever was begun of the import chosen last went above; the one before it is whole.
        WKL_ERROR("start-up: an import was stopped after it finished the one chosen before it; it is not imported");
        Facetta::DamagedStores::Note(ImportTr("The backup chosen with \"Restore\" before the last one was imported "
                                              "in full.")
                                     + chosenLastText);
        chosenNote.Remove();
        return;
    }
    if (earlier.Found()) {
        TellImportOfAnEarlierVersionStopped(earlier);
        return;
    }
    if (!settings && !archive && !begun)
        return;
    if (begun) {
        WKL_ERROR("start-up: an import was stopped before it changed anything; its files are removed");
        Facetta::DamagedStores::Note(
            ImportTr("The backup chosen with \"Restore\" was not imported: the client was stopped while it "
                     "prepared the import, before it changed anything. Nothing was changed; to import it, "
                     "choose the file with \"Restore\" again."));
        return;
    }
    WKL_ERROR("start-up: an import prepared by an earlier run was never applied; its copy is removed");
    const QString notApplied = archive
        ? ImportTr("The backup of settings and databases chosen with \"Restore\" was not imported: the client "
                   "was stopped before it could import it. Nothing was changed; to import it, choose the file "
                   "with \"Restore\" again.")
        : ImportTr("The settings file chosen with \"Restore\" was not imported: the client was stopped "
                   "before it could import it. Nothing was changed; to import it, choose the file with "
                   "\"Restore\" again.");
    Facetta::DamagedStores::Note(stageInTheWay ? notApplied + QLatin1Char(' ') + stage.BeginFailure() + QLatin1Char('.')
                                               : notApplied);
}
