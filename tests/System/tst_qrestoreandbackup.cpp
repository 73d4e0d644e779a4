/*
 * Exercises backing up a client's settings and databases and importing them again, with imports
 * broken at many points. A test fills a fresh configuration folder, exports or builds a backup,
 * hands it to PrepareImport() and runs ImportSystemSetting(). It then compares the folder with
 * what it held before. Imports that die half-way run in a child process that ends itself at a
 * named step; the parent damages what was left and calls FinishOrDropStoppedImport(), as the next
 * start would. Hooks in QRestoreAndBackupDeps and the key held by PCValue are process-wide, so
 * init() and cleanup() reset them around each row.
 */
#include <QtTest>

#include <functional>

#include <QCryptographicHash>
#include <QUrl>

#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "System/qrestoreandbackup.h"
#include "System/qrestoreandbackupstage.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/Encryptions/userrecord.h"
#include "UserMgrCtrl/checkpcvalue.h"
#include "facetta/cinifile.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "support/filesizelimit.h"
#include "support/fulldiskchild.h"
#include "support/korvanetestenv.h"
#include "support/settingsblock.h"
#include "support/sqlitenumber.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

namespace {

using TestFiles::WriteAll;

// A file that cannot be read comes back as the text "<missing>", so a comparison tells an absent
// file from an empty one. TestFiles::ReadAll() is called directly where bytes are collected and
// not compared against an expected text.
QByteArray ReadAll(const QString& path)
{
    return TestFiles::ReadAll(path, "<missing>");
}

// A settings file from name/content pairs, with the version block first.
QByteArray SettingsFile(const QList<QPair<QByteArray, QByteArray>>& files, const QByteArray& version = "2.00.1")
{
    // An empty version writes no version block at all, which is the older layout; it does not
    // write an empty block. A version such as "1.0" writes a block the import does not know. Names
    // and contents then alternate, each in a block of its own, and the same name may appear more
    // than once.
    QByteArray out = version.isEmpty() ? QByteArray() : SettingsBlock(version);
    for (const auto& file : files)
        out += SettingsBlock(file.first) + SettingsBlock(file.second);
    return out;
}

// The bitwise CRC-32 that zip members carry. The crafted archives need the right value, since the
// archiver checks it on unpacking and a wrong one would make a row fail for a reason it is not
// about.
quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        // The cast to unsigned char matters for bytes from 0x80 up: a signed char would be widened
        // with ones and disturb the upper 24 bits too. In the inner loop, 0 minus the lowest bit
        // gives a mask of all ones or all zeros, so the polynomial is mixed in just when that bit
        // was set.
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A plain (stored, unencrypted) zip whose member names are taken as they are, "../" included.
QByteArray CraftedZip(const QList<QPair<QByteArray, QByteArray>>& members)
{
    // Two buffers grow side by side: one with each member's header and content, the other with the
    // directory that must follow the last member. Both are little-endian, as zip demands, while
    // QDataStream would write big-endian by default. Contents are stored uncompressed, so the
    // packed and the unpacked size are the same number.
    QByteArray zip;
    QByteArray central;
    QDataStream out(&zip, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    QDataStream dir(&central, QIODevice::WriteOnly);
    dir.setByteOrder(QDataStream::LittleEndian);
    for (const auto& member : members) {
        // Taken before the member's header is written, because the directory has to point at that
        // header. With "p1.jpg" holding "imported picture" first, header, name and content take 30
        // + 6 + 16 bytes, so the second member's offset is 52.
        const quint32 offset = static_cast<quint32>(zip.size());
        const quint32 crc = Crc32(member.second);
        const quint32 size = static_cast<quint32>(member.second.size());
        const quint16 nameLength = static_cast<quint16>(member.first.size());
        out << quint32(0x04034b50) << quint16(20) << quint16(0) << quint16(0) << quint16(0) << quint16(0x21)
            << crc << size << size << nameLength << quint16(0);
        // Raw writes are needed here: streaming a QByteArray with the << operator would put a
        // four-byte length in front of it and break the layout.
        out.writeRawData(member.first.constData(), member.first.size());
        out.writeRawData(member.second.constData(), member.second.size());
        dir << quint32(0x02014b50) << quint16(20) << quint16(20) << quint16(0) << quint16(0) << quint16(0)
            << quint16(0x21) << crc << size << size << nameLength << quint16(0) << quint16(0) << quint16(0)
            << quint16(0) << quint32(0) << offset;
        dir.writeRawData(member.first.constData(), member.first.size());
    }
    // The directory's offset is the size before the directory is appended; taken one line later it
    // would point behind it. The member count goes into 16 bits, plenty for the handful the tests
    // pack.
    const quint32 centralOffset = static_cast<quint32>(zip.size());
    out.writeRawData(central.constData(), central.size());
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(members.size())
        << quint16(members.size()) << quint32(central.size()) << centralOffset << quint16(0);
    return zip;
}

// Seals a text under a given key, the way passwords, answers and check values stand in the stores.
// Sealing under a key that no installation in the test uses gives a secret of "another
// installation".
QByteArray Scrambled(const QByteArray& plain, const QByteArray& key)
{
    QByteArray text;
    EncVudeveAPI::FastEnc(plain, key, text);
    return text;
}

// No key goes in: the scrambled text tells which key it was sealed under, and that key comes back
// in tag. The tests compare tag with the installation's own key to prove that a secret was
// resealed and not merely still readable. The pointer must not be null, since it is dereferenced.
QByteArray Unscrambled(const QString& text, QByteArray* tag)
{
    QByteArray data;
    EncVudeveAPI::FastUnEnc(text.toUtf8(), data, *tag);
    return data;
}

// The table a store of that file name is known by (what its owner checks), else a table of no store's.
QByteArray OwnTableOf(const QString& path)
{
    // Matched on the file name alone, so a store may lie in any folder. The table names have to be
    // spelled exactly as here: a store with another table counts as another program's. Gather.db
    // has no entry and gets the table "t".
    static const QMap<QString, QByteArray> tables{{"AccessControl.db", "access_record"},
                                                  {"ACSManagerDbFile.db", "ACM_owner"},
                                                  {"ACSRightDeviceDbFile.db", "ACS_DEVICE_PERSION"},
                                                  {"VideoTalk.db", "vt_person"}};
    return tables.value(QFileInfo(path).fileName(), "t");
}

// A small SQLite store holding one marker row in the table of its kind; its bytes.
QByteArray WriteStore(const QString& path, const QByteArray& marker, const QByteArray& table = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An older file is removed first, as SQLite would otherwise open it and CREATE TABLE could
    // fail on a table that exists. The folder is made beforehand because SQLite creates the file
    // but not the folders above it.
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const QByteArray name = table.isEmpty() ? OwnTableOf(path) : table;
    // Name and marker go into the SQL text as they are, so neither may contain a quote. The
    // database is closed before its bytes are read back, so that what is returned is the finished
    // file.
    SqliteExec(db, "CREATE TABLE " + name + "(v TEXT); INSERT INTO " + name + " VALUES('" + marker + "');");
    sqlite3_close(db);
    return TestFiles::ReadAll(path);
}

// The bytes of such a store of that file name, made beside the configuration folder.
QByteArray StoreBytes(const QString& scratch, const QString& store, const QByteArray& marker)
{
    // The marker names the folder too, so two stores of the same file name but with different
    // markers do not overwrite each other in one scratch folder.
    return WriteStore(scratch + "/" + marker + "/" + store, marker);
}

// A user store whose administrator's check value matches, scrambled under key.
QByteArray UserStore(const QByteArray& key)
{
    // The check value is computed from the record after its password has been set, and password
    // and check value are sealed under the same key. Built under the installation's key, the store
    // passes CheckUserStorePCValue(); built under a foreign one, it is a sound store that belongs
    // elsewhere.
    UserRecord admin;
    admin.id = 1;
    admin.name = QStringLiteral("admin");
    admin.pwd = QString::fromUtf8(Scrambled(EncVudeveAPI::GetMd5("Admin123"), key));
    return "<UserInfo version=\"2.0\"><CurMaxId value=\"1\"/><Users><User id=\"1\" name=\"admin\" pwd=\""
        + admin.pwd.toUtf8() + "\" type=\"0\" roleId=\"0\" desc=\"\" right=\"0\" Check=\""
        + Scrambled(CalcUserCheckSum(admin), key) + "\"/></Users></UserInfo>";
}

// Every file below the folder and its content.
QMap<QString, QByteArray> ContentOf(const QString& root)
{
    // Paths are kept relative to the root, so two snapshots of the same folder compare directly.
    // Hidden files are included, which matters for .list, .import and .placed in the stage folder.
    // Empty folders leave no trace in the result; where a test cares about them, it lists the
    // folder itself.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), TestFiles::ReadAll(path));
    }
    return files;
}

// Every file below the folder, relative to it.
QStringList TreeOf(const QString& root)
{
    // QDirIterator promises no order, hence the sort; without it two equal folders could compare
    // as different.
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}


// Runs the import of the chosen file in a child that ends itself at the count-th step of that name.
ChildOutcome ImportStoppedAt(const QString& chosen, const char* stopAt, int count = 1)
{
    // The limit is set to infinity because the helper is used here just for its child process: the
    // child can die without taking the test with it. Reaching the step gives DidNotFinish. If the
    // step is not reached often enough, the lambda returns true and the outcome is a different
    // one, so a renamed step shows up as a failure.
    return RunWithFileSizeLimit(RLIM_INFINITY, [&chosen, stopAt, count] {
        int seen = 0;
        // _exit() ends the child at once, without destructors or exit handlers, much as a kill or
        // a power cut would. The counter advances on a matching step only: with count 2 and "put
        // in place", the first file placed makes it 1 and the second ends the process.
        QRestoreAndBackupDeps::Instance().AtImportStep = [stopAt, count, &seen](const char* step) {
            if (qstrcmp(step, stopAt) == 0 && ++seen == count)
                ::_exit(42);
        };
        QRestoreAndBackup::PrepareImport(chosen);
        QRestoreAndBackup::ImportSystemSetting();
        return true;
    });
}

// The most memory the process has held at once so far.
qint64 PeakResidentBytes()
{
    // Linux reports ru_maxrss in KiB, hence the factor 1024. The value is a high-water mark that
    // does not fall when memory is given back, so the tests take it before and after a call and
    // judge the difference. If the system call fails, the result is 0.
    struct rusage usage;
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? qint64(usage.ru_maxrss) * 1024 : 0;
}
// Reading a file of 1.6 GB would hold at least that much at once.
constexpr qint64 kFarLessThanAHugeFile = qint64(400) << 20;

// The lines of a list between its head and its end.
QList<QByteArray> ListLines(const QByteArray& list)
{
    // A list has a head line, the entries, an end line and a final line break, which split() turns
    // into one more, empty piece. Two entries thus give five pieces, of which mid(1, 2) keeps the
    // middle ones. A file that could not be read arrives as one piece and gives no lines.
    QList<QByteArray> lines = list.split('\n');
    return lines.size() < 3 ? QList<QByteArray>() : lines.mid(1, lines.size() - 3);
}

// A list of today's form with those lines, its end matching them.
QByteArray Resealed(const QList<QByteArray>& lines)
{
    // Builds a list whose end is right for its lines: the number of entries and the SHA-256 of all
    // text before the end line. A row that uses it gets past the check of the list's form, so the
    // refusal has to come from what the entries ask for.
    QByteArray list = "korvane-import-list\t2\n";
    for (const QByteArray& line : lines)
        list += line + '\n';
    return list + "end\t" + QByteArray::number(lines.size()) + '\t'
           + QCryptographicHash::hash(list, QCryptographicHash::Sha256).toHex() + '\n';
}

// The same lines as the version before wrote them: no head, no end, no sizes or digests.
QByteArray EarlierForm(const QList<QByteArray>& lines)
{
    // Keeps the first three tab-separated fields. A put entry loses its size and digest and
    // retains the action, the staged path and the target; a remove entry has two fields and stays
    // as it is.
    QByteArray list;
    for (const QByteArray& line : lines)
        list += line.split('\t').mid(0, 3).join('\t') + '\n';
    return list;
}

// The change gets the entries without head and end and returns the complete new file, so it must
// go through Resealed() or EarlierForm(). Returning bare entries with their sizes would be neither
// form.
void RewriteList(const QString& stage, const std::function<QByteArray(const QList<QByteArray>&)>& change)
{
    const QString list = stage + "/.list";
    WriteAll(list, change(ListLines(ReadAll(list))));
}

QList<QByteArray> Without(QList<QByteArray> lines, const QByteArray& target)
{
    // Runs from the back so that removing an entry does not shift those still to be looked at.
    // Field 2 is the target of a put entry; a remove entry has no such field, value(2) is then
    // empty, and it is left alone. The parameter is a copy, so the caller's list does not change.
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).split('\t').value(2) == target)
            lines.removeAt(i);
    }
    return lines;
}

// Each way a stopped import's list can come to be untrustworthy, and what the start must say of it.
struct ListDamage
{
    // The name becomes the row's name, and stopAt is the import step at which the child process
    // ends. make() then runs in the parent, after that child is gone and before the start that
    // reads the stage, so it works on exactly what a stopped import leaves on the disk.
    const char* name;
    const char* stopAt;
    const char* told; // empty: the list is sound and the import is finished
    std::function<void(const QString& stage)> make;
};

// Kept static because the data function and the test each look a row up by its index. Both must
// see the same list in the same order.
const QList<ListDamage>& ListDamages()
{
    static const QList<ListDamage> damages{
        {"cut at a line end", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // The cut falls right before the end line, so the remaining entries are whole and
             // well formed. Nothing but the absent end shows that the list is not complete.
             const QByteArray list = ReadAll(stage + "/.list");
             WriteAll(stage + "/.list", list.left(list.lastIndexOf("end\t")));
         }},
        {"a line taken out", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // Here the end line stays, with the count and digest of the full list. The loop steps
             // back after a removal, or it would skip the entry that moved up into the gap.
             QList<QByteArray> lines = ReadAll(stage + "/.list").split('\n');
             for (int i = 0; i < lines.size(); ++i) {
                 if (lines.at(i).split('\t').value(2) == "role.xml")
                     lines.removeAt(i--);
             }
             WriteAll(stage + "/.list", lines.join('\n'));
         }},
        {"removes what it puts", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // Count and digest are made anew and fit. The refusal must therefore come from
             // reading the entries together: one file may not be both put and removed.
             RewriteList(stage, [](QList<QByteArray> lines) {
                 lines << "remove\tSystemConfig.ini.bak";
                 return Resealed(lines);
             });
         }},
        {"removes the key, which an import never removes", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             RewriteList(stage, [](QList<QByteArray> lines) {
                 lines.prepend("remove\tcode.dat");
                 return Resealed(lines);
             });
         }},
        {"puts a file an import never writes", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // The staged file exists, and the entry names its right size, 3, and its right
             // digest. That leaves the target as the one thing wrong with the entry: a copy of the
             // key that an import does not write.
             WriteAll(stage + "/in/code.dat.bak", "key");
             RewriteList(stage, [](QList<QByteArray> lines) {
                 lines << "put\tin%2Fcode.dat.bak\tcode.dat.bak\t3\t" + QCryptographicHash::hash("key", QCryptographicHash::Sha256).toHex();
                 return Resealed(lines);
             });
         }},
        {"a staged file changed after the first was put in place", "put in place", "had put these of its files in place",
         [](const QString& stage) { WriteAll(stage + "/in/role.xml", "<changed/>"); }},
        {"the mark of the begun import garbled", "committed", "Nothing of it was put in place",
         [](const QString& stage) { WriteAll(stage + "/.import", "garbage"); }},
        {"earlier form, whole", "committed", "",
         [](const QString& stage) { RewriteList(stage, [](const QList<QByteArray>& lines) { return EarlierForm(lines); }); }},
        {"earlier form, cut before its key", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // The earlier form has no end to check, so a shortened list looks well formed. What
             // gives it away is that the staged settings hold a password under a key that the list
             // no longer brings along.
             RewriteList(stage, [](const QList<QByteArray>& lines) { return EarlierForm(Without(lines, "code.dat")); });
         }},
        {"earlier form, the key without its settings", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // The other half of the pair: the key would be put in place while the settings stayed
             // as they were, and their password would then be sealed under a key that is gone.
             RewriteList(stage, [](const QList<QByteArray>& lines) { return EarlierForm(Without(lines, "SystemConfig.ini")); });
         }},
        // A file that seals secrets, staged from another installation: under neither key.
        {"earlier form, the answers of another installation", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // The key of twenty 'x' differs from both keys in the test, the installation's own
             // ('o') and the backup's ('f'). An answer sealed under it could be verified by
             // neither, so the file must not go in, although its entry is well formed.
             WriteAll(stage + "/in/ClientConfig.xml", "<ClientConfig><Node id=\"0\" check=\""
                                                          + Scrambled("answer", QByteArray(20, 'x').toBase64()) + "\"/></ClientConfig>");
             RewriteList(stage, [](QList<QByteArray> lines) {
                 return EarlierForm(lines << "put\tin%2FClientConfig.xml\tClientConfig.xml");
             });
         }},
        {"earlier form, the user store of another installation", "committed", "Nothing of it was put in place",
         [](const QString& stage) {
             // The store itself is in order: its check value fits its administrator under the 'x'
             // key. It is refused for belonging to a third installation, not for being damaged.
             WriteAll(stage + "/in/conf.xml", UserStore(QByteArray(20, 'x').toBase64()));
             RewriteList(stage, [](QList<QByteArray> lines) { return EarlierForm(lines << "put\tin%2Fconf.xml\tconf.xml"); });
         }},
        {"earlier form, the last good copy of the settings of another installation", "committed",
         "Nothing of it was put in place",
         [](const QString& stage) {
             // The entries stay complete and only the staged copy's content changes. The .bak file
             // is what the settings are restored from after damage, so a password under a foreign
             // key there would come to light much later; the start has to look into it as well.
             WriteAll(stage + "/in/SystemConfig.ini.bak",
                      "[NormalConfig]\nLogHoldTime=45\n[AlarmConfig]\nSMTPPassword=" + Scrambled("x", QByteArray(20, 'x').toBase64()) + "\n");
             RewriteList(stage, [](const QList<QByteArray>& lines) { return EarlierForm(lines); });
         }},
        {"earlier form, a staged file missing", "committed", "may have been put in place",
         [](const QString& stage) {
             // The list is rewritten before the staged file is removed. Without sizes, digests or
             // an end, the start cannot tell a lost file from one already moved into place, so the
             // message may speak of what "may" be in place and must not claim that nothing is.
             RewriteList(stage, [](const QList<QByteArray>& lines) { return EarlierForm(lines); });
             QFile::remove(stage + "/in/SystemConfig.ini");
         }},
    };
    return damages;
}

} // namespace

// Each row has its own m_env, a temporary installation whose configuration folder is m_config. The
// two key members are filled by the handover hook that init() installs, and
// settingsFileRoundTripHandsKeyOver() reads them afterwards; a test that installs its own hook
// leaves them empty. Messages come from two places: ImportFailureText() for an import run at the
// exit, and the notes of DamagedStores for what a start finishes or drops.
class TestQRestoreAndBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingPendingChangesNothing();
    void settingsFileLayout();
    void settingsExportOnAFullDiskKeepsTheOldFile();
    void exportCutShortByAFullDiskKeepsTheOldFile();
    void safetyCopyCutShortStopsTheImportAndLeavesNoCopy();
    void importedSettingsTakeTheirBackupCopiesAlong();
    void anOlderLayoutIsHandedOverFromTheBuiltInKey();
    void settingsFileRoundTripHandsKeyOver();
    void failedSettingsImportRestoresSafetyCopy_data();
    void failedSettingsImportRestoresSafetyCopy();
    void answersThatCannotBeResealedFailTheImport();
    void importedSecretsComeBackReadableFromTheBackupCopy();
    void aDiskThatFillsDuringTheImportChangesNothing();
    void aSettingsFileCutInsideItsLoopLeavesEveryFileWithItsCopy();
    void aSafetyCopyKeptForTheOperatorIsKeptUntilImportedAgain();
    void workingFoldersOfAStoppedImportGoAtStart();
    void aNameWithLineBreaksPutsOnlyItsOwnFileInPlace();
    void anImportStoppedAgainWhileTheStartFinishesItIsFinishedLater();
    void aFileThatCannotBeRemovedKeepsTheImportUnfinished();
    void aListOfTheEarlierFormIsStillFinished();
    void aListThatCannotBeTrustedPutsNothingMoreInPlace_data();
    void aListThatCannotBeTrustedPutsNothingMoreInPlace();
    void aListDamagedAfterSomeOfItWasPutIsToldByWhatIsInPlace_data();
    void aListDamagedAfterSomeOfItWasPutIsToldByWhatIsInPlace();
    void aDamagedListTellsOnceAndNotAsAnImportOfTheEarlierVersion();
    void anImportChosenAgainFinishesTheOneBeforeOrWaits();
    void anExitImportStoppedWhileItFinishesTheOneBeforeIsTold_data();
    void anExitImportStoppedWhileItFinishesTheOneBeforeIsTold();
    void aChosenNoteThatCannotBeReadNamesNoBackupAndIsToldOnce_data();
    void aChosenNoteThatCannotBeReadNamesNoBackupAndIsToldOnce();
    void aHugeRecordOfWhatWasPlacedIsNotRead();
    void aStagedListIsNeverBegunOver();
    void whatDamagedImportsKeptIsToldWhenItGoes();
    void anImportOfTheEarlierVersionStoppedHalfWayIsTold();
    void aFileInPlaceOfTheStageFolderIsNamedInEveryRefusal();
    void aFullDiskAtTheImportsCheckSaysTheDiskIsFull();
    void archiveRoundTrip();
    void unreadableArchiveFailsAndChangesNothing_data();
    void unreadableArchiveFailsAndChangesNothing();
    void craftedArchiveWritesOnlyListedFiles();
    void memberNamesOutsideTheNameEncodingLeaveNoWorkingFolder();
    void archiveWithADamagedMemberChangesNothing_data();
    void archiveWithADamagedMemberChangesNothing();
    void databaseMembersAreJudgedByTheStoreTheyReplace_data();
    void databaseMembersAreJudgedByTheStoreTheyReplace();
    void archiveFailingMidwayPutsEverythingBack();
    void passwordStaysOffCommandLinesAndLogs();
    void backgroundExportReports();

private:
    void InstallHandoverHooks();

    std::unique_ptr<KorvaneTestEnv> m_env;
    QString m_config;
    QByteArray m_handedOldKey;
    QByteArray m_handedNewKey;
};

// A skip in initTestCase() skips the whole class, including the tests that work on plain settings
// files and would not start the archiver.
void TestQRestoreAndBackup::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty())
        QSKIP("the archiver 7z is not installed");
}

void TestQRestoreAndBackup::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_config = m_env->ConfigDir();
    // PCValue keeps the key in memory for the whole process. Without the unload, a row would go on
    // with the key of the previous row's folder, which no longer exists.
    PCValue::Instance().Unload();
    m_handedOldKey.clear();
    m_handedNewKey.clear();
    InstallHandoverHooks();
}

void TestQRestoreAndBackup::cleanup()
{
    // Back to the default hooks before anything else. Several tests install lambdas that hold
    // references to their own local variables, and a hook left behind would reach into a finished
    // test.
    QRestoreAndBackupDeps::Instance() = QRestoreAndBackupDeps();
    QRestoreAndBackup::SetArchiverProgram(QString());
    PCValue::Instance().Unload();
    m_env.reset();
}

void TestQRestoreAndBackup::InstallHandoverHooks()
{
    QRestoreAndBackupDeps& deps = QRestoreAndBackupDeps::Instance();
    deps.ImportLogicData = [this](const QByteArray&, const QByteArray& oldKey, const QByteArray&,
                                  const QByteArray& newKey) {
        // Stands in for the handover of the logic data: it notes the old and the new key and
        // reports success with 0. Tests that need the handover to fail replace the hook with one
        // that returns -1, which makes the whole import fail.
        m_handedOldKey = oldKey;
        m_handedNewKey = newKey;
        return 0;
    };
}

void TestQRestoreAndBackup::nothingPendingChangesNothing()
{
    // Copies of either kind left by an earlier run hold a whole backup, its key and its secrets: the first
    // check drops them.
    WriteAll(m_config + "/SystemCfgAndDb.taldata.tmp", "old");
    WriteAll(m_config + "/SystemCfg.merid.tmp", "old");
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nlocal=1\n");
    // QtTest runs the slots in the order of their declaration, so this is the first check for a
    // pending import in the process, the one that drops leftovers. Importing with nothing pending
    // is a success and returns 0.
    QVERIFY(!QRestoreAndBackup::IsImportPending());
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QVERIFY(!QFile::exists(m_config + "/SystemCfgAndDb.taldata.tmp"));
    QVERIFY(!QFile::exists(m_config + "/SystemCfg.merid.tmp"));
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nlocal=1\n"));

    // A second preparation in a run replaces the first, of either kind.
    const QString merid = m_env->ProgramDir() + "/site.merid";
    const QString archive = m_env->ProgramDir() + "/site.taldata";
    WriteAll(merid, SettingsFile({}));
    WriteAll(archive, "an archive");
    // Preparing copies the chosen file into the configuration folder under a name that depends on
    // its kind, without looking into it: the text "an archive" is accepted. Whether the content is
    // any good is found out by the import.
    QVERIFY(QRestoreAndBackup::PrepareImport(merid));
    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    QVERIFY(!QFile::exists(m_config + "/SystemCfg.merid.tmp"));
    QCOMPARE(ReadAll(m_config + "/SystemCfgAndDb.taldata.tmp"), QByteArray("an archive"));
    // A file that cannot be copied fails the preparation and also cancels the one made before.
    // Otherwise an operator whose last choice failed would get the earlier choice imported.
    QVERIFY(!QRestoreAndBackup::PrepareImport(m_env->ProgramDir() + "/no such file.merid"));
    QVERIFY(!QRestoreAndBackup::IsImportPending());
    QCOMPARE(QDir(m_config).entryList({"SystemCfg*"}, QDir::Files), QStringList());
}

void TestQRestoreAndBackup::settingsFileLayout()
{
    const QString out = m_env->ProgramDir() + "/out.merid";
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(out), 0);
    // One block is an eight-byte little-endian length followed by that many bytes: 6, then
    // "2.00.1", 14 bytes together. The size is given explicitly because the literal contains zero
    // bytes. With no settings there, the export still succeeds and holds the version alone.
    QCOMPARE(ReadAll(out), QByteArray("\x06\0\0\0\0\0\0\0" "2.00.1", 14));

    WriteAll(m_config + "/role.xml", "abc");
    WriteAll(m_config + "/../Vaultor/Config/sub/deep.cfg", "nvr");
    // In Emap the pattern applies to names directly in the folder: the picture floor.png is taken,
    // while a picture in the subfolder tiles is not. A folder whose own name matches, old.png, is
    // taken with its content. In the NVR's folder subfolders are followed, but hidden ones such as
    // .cache are left out.
    WriteAll(m_config + "/Emap/floor.png", "png");
    WriteAll(m_config + "/Emap/tiles/t.png", "not a map picture");
    WriteAll(m_config + "/Emap/old.png/inner.bin", "matching folder");
    WriteAll(m_config + "/../Vaultor/Config/.cache/x", "hidden folder");
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(out), 0);
    // The order is part of what is checked: the listed file comes first, then the map folder, then
    // the NVR's folder. The bytes are compared as a whole, so an extra or misplaced block fails
    // the row.
    const QByteArray expected = SettingsBlock("2.00.1")
        + SettingsBlock("role.xml") + SettingsBlock("abc")
        + SettingsBlock("Emap/floor.png") + SettingsBlock("png")
        + SettingsBlock("Emap/old.png/inner.bin") + SettingsBlock("matching folder")
        + SettingsBlock("../Vaultor/Config/sub/deep.cfg") + SettingsBlock("nvr");
    QCOMPARE(ReadAll(out), expected);

    // The export does not create folders for its target; a path into a folder that is not there
    // gives -1.
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(m_config + "/no/such/folder/x.merid"), -1);
}

void TestQRestoreAndBackup::settingsExportOnAFullDiskKeepsTheOldFile()
{
    const QString out = m_env->ProgramDir() + "/out.merid";
    WriteAll(out, "earlier export");
    WriteAll(m_config + "/role.xml", QByteArray(3000, 'r'));
    {
        // The limit holds for the size of a file, so a write that would pass 1024 bytes fails, as
        // on a full disk. It applies to this process and ends with the block. The role file of
        // 3000 bytes alone is past it, so the export cannot be finished, and the earlier file must
        // remain.
        const FileSizeLimit full(1024);
        QVERIFY(full.IsSet());
        QCOMPARE(QRestoreAndBackup::ExportSystemSetting(out), -1);
    }
    QCOMPARE(ReadAll(out), QByteArray("earlier export"));
}

namespace {
// More than the file engine buffers: the member goes to the disk in one write, which a full disk cuts short
// without an error. The settings list ends with it, so no later write shows the disk is full.
const QByteArray kLastMemberPastTheBuffer = QByteArray(40 * 1024, 'm');
// Everything before the last member fits into these 8 KiB, and the 40 KiB of the last one do not.
// The shortfall thus appears in the final write and nowhere earlier.
const rlim_t kRoomBeforeTheLastMember = 8 * 1024;
} // namespace

void TestQRestoreAndBackup::exportCutShortByAFullDiskKeepsTheOldFile()
{
    // The two constants above are built on this order. If another file came last in the list, a
    // later write would reveal the full disk and the test would no longer cover the silent short
    // write.
    QCOMPARE(QRestoreAndBackup::GetSystemSettingFileList().last(), QStringLiteral("ModuleConfig.ini"));
    WriteAll(m_config + "/role.xml", "<Roles/>");
    WriteAll(m_config + "/ModuleConfig.ini", kLastMemberPastTheBuffer);
    const QString folder = m_env->ProgramDir() + "/exports";
    const QString settings = folder + "/site.merid";
    const QString archive = folder + "/site.taldata";
    WriteAll(settings, "earlier settings export");
    WriteAll(archive, "earlier archive");

    // Both kinds of export run in one child under the same limit. Because of the &&, the archive
    // export is tried only after the settings export has returned -1, and a wrong result of either
    // makes the outcome differ from Succeeded.
    const ChildOutcome outcome = RunWithFileSizeLimit(kRoomBeforeTheLastMember, [&] {
        return QRestoreAndBackup::ExportSystemSetting(settings) == -1
               && QRestoreAndBackup::ExportSystemSettingAndDb(archive, QStringLiteral("pw")) == -1;
    });
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Succeeded));
    QCOMPARE(ReadAll(settings), QByteArray("earlier settings export"));
    QCOMPARE(ReadAll(archive), QByteArray("earlier archive"));
    // Neither a cut file nor a working folder beside them.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"site.merid", "site.taldata"}));

    // With room, the same export is whole.
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(settings), 0);
    QVERIFY(ReadAll(settings).endsWith(SettingsBlock("ModuleConfig.ini") + SettingsBlock(kLastMemberPastTheBuffer)));
}

void TestQRestoreAndBackup::safetyCopyCutShortStopsTheImportAndLeavesNoCopy()
{
    const QByteArray settings = "[NormalConfig]\nlocal=1\n";
    WriteAll(m_config + "/SystemConfig.ini", settings);
    WriteAll(m_config + "/SystemConfig.ini.bak", settings);
    WriteAll(m_config + "/role.xml", "<local/>");
    WriteAll(m_config + "/ModuleConfig.ini", kLastMemberPastTheBuffer);
    // What the first reads of the key and the settings write, before the import.
    GetPCValue();
    // Reading the key and the archive password for the first time writes to the configuration
    // folder. Doing both before the snapshot keeps those writes out of the comparison at the end.
    QRestoreAndBackup::ArchivePassword();
    const QMap<QString, QByteArray> before = ContentOf(m_config);
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nimported=1\n"}, {"role.xml", "<imported/>"}}));

    // The disk fills while the current settings are saved first: nothing may be changed, and the copy of
    // the backup (its key, its scrambled secrets) must not stay behind.
    const ChildOutcome outcome = RunWithFileSizeLimit(kRoomBeforeTheLastMember, [&] {
        // Texts and pending state are asked for inside the child, since they live in the memory of
        // the process that ran the import. The parent can compare nothing but the files. The
        // chosen backup is small, so PrepareImport() succeeds under the limit and the failure
        // comes from the 40 KiB module file in the saved copy.
        return QRestoreAndBackup::PrepareImport(chosen) && QRestoreAndBackup::ImportSystemSetting() == -1
               && QRestoreAndBackup::ImportFailureText().contains("could not be saved first")
               && !QRestoreAndBackup::IsImportPending();
    });
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Succeeded));
    QCOMPARE(ContentOf(m_config), before);
}

// A settings file is compared with its .bak copy when it is read, and one with fewer keys than its
// copy looks cut short. An import that replaced just the file would thus be undone at the next
// start: the local copy holds LogHoldTime, InitialPage and RecordPath, the imported file
// LogHoldTime alone. The import therefore has to bring the copy into line too.
void TestQRestoreAndBackup::importedSettingsTakeTheirBackupCopiesAlong()
{
    // This installation's settings and their last good copies hold more keys than the imported ones (an
    // earlier version's), which must not be taken for files cut short at the next start.
    const QByteArray local = "[NormalConfig]\nLogHoldTime=45\nInitialPage=4\n[FileConfig]\nRecordPath=/srv\n";
    const QByteArray localLanguages = "[Language]\nLanguageCount=1\n[ServerSetting]\nP2PServer1=p2p.example\n";
    WriteAll(m_config + "/SystemConfig.ini", local);
    WriteAll(m_config + "/SystemConfig.ini.bak", local);
    WriteAll(m_config + "/Settings.ini", localLanguages);
    WriteAll(m_config + "/Settings.ini.bak", localLanguages);
    const QByteArray imported = "[NormalConfig]\nLogHoldTime=60\n";
    const QByteArray importedLanguages = "[ServerSetting]\nP2PServer1=p2p.imported.example\n";
    const QString chosen = m_env->ProgramDir() + "/older.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", imported}, {"Settings.ini", importedLanguages}}));

    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    // TakeNotes() hands out the notes and empties the store, so calling it here drops what the
    // import may have said. The check at the end then sees just what the two lookups below add.
    Facetta::DamagedStores::TakeNotes();
    for (const QString& name : {QStringLiteral("SystemConfig.ini"), QStringLiteral("Settings.ini")}) {
        const QString path = m_config + "/" + name;
        // The lookup returns the path it was given when it accepts the file as it stands. Another
        // path, a note or a *.damaged-* file would mean that the imported file was judged against
        // an outdated copy.
        QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
        QCOMPARE(ReadAll(path + ".bak"), ReadAll(path));
    }
    QCOMPARE(ReadAll(m_config + "/Settings.ini"), importedLanguages);
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
    QCOMPARE(QDir(m_config).entryList({"*.damaged-*"}, QDir::Files), QStringList());
}

// A settings file of the older layout comes from a version that sealed everything under the built-in key:
// after its import every secret is under this installation's key, and the next start finds none under another.
void TestQRestoreAndBackup::anOlderLayoutIsHandedOverFromTheBuiltInKey()
{
    const QByteArray older = "[NormalConfig]\nEncryption=2.00.1\nDefaultDevPassWord=" + Scrambled("devpw", PCValue::DefaultValue())
                             + "\n[AlarmConfig]\nSMTPPassword=" + Scrambled("mailpw", PCValue::DefaultValue()) + "\n";
    const QString chosen = m_env->ProgramDir() + "/older.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", older}}, QByteArray()));
    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);

    // The key is dropped from memory and read again, so the passwords are checked against the key
    // on the disk, as the next start would see it. The returned tag has to equal that key; getting
    // the plain text back would not be enough, since the text can be opened under the built-in key
    // as well.
    PCValue::Instance().Unload();
    const QByteArray key = GetPCValue();
    Facetta::CIniFile ini(m_config + "/SystemConfig.ini");
    QByteArray tag;
    QCOMPARE(Unscrambled(ini.ReadValue("AlarmConfig", "SMTPPassword").toString(), &tag), QByteArray("mailpw"));
    QCOMPARE(tag, key);
    QCOMPARE(Unscrambled(ini.ReadValue("NormalConfig", "DefaultDevPassWord").toString(), &tag), QByteArray("devpw"));
    QCOMPARE(tag, key);
    // An empty answer means that no store in the folder holds a secret under another key. This is
    // the check over the whole folder, beside the two passwords looked at singly.
    QCOMPARE(SecretsUnderAnotherKey::StoreUnderAnotherKey(m_config, key), QString());
}

// The full way there and back: export under one key, change the installation, import, and find the
// settings, users and answers again under a new key. The import creates SystemConfig.ini anew,
// since the test removed it. In the map folder it also takes away map2.xml, which came after the
// export, and the remembered logins are removed with their copy.
void TestQRestoreAndBackup::settingsFileRoundTripHandsKeyOver()
{
    const QByteArray exportKey = GetPCValue();
    {
        Facetta::CIniFile ini(m_config + "/SystemConfig.ini");
        ini.WriteValue("NormalConfig", "Encryption", "2.00.1");
        ini.WriteValue("NormalConfig", "DefaultDevPassWord", QString::fromUtf8(Scrambled("devpw", exportKey)));
        ini.WriteValue("AlarmConfig", "SMTPPassword", QString::fromUtf8(Scrambled("mailpw", exportKey)));
    }
    const QByteArray userStore = UserStore(exportKey);
    WriteAll(m_config + "/conf.xml", userStore);
    // A check of the test's own input: the store must be valid under the export key, or the same
    // check under the new key at the end would say nothing about the handover.
    QCOMPARE(CheckUserStorePCValue(exportKey), 0);
    SecurityQuestionsManager questions;
    questions.SetAnswers({{0, "blue"}, {10, "paris"}});
    QVERIFY(questions.SaveToFile());
    WriteAll(m_config + "/Emap/map1.xml", "<map/>");
    WriteAll(m_config + "/../Vaultor/Config/nvr.cfg", "nvr");
    const QString merid = m_env->ProgramDir() + "/site.merid";
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(merid), 0);

    // Changes after the export; the wildcard folders end up holding exactly what the file holds.
    QFile::remove(m_config + "/SystemConfig.ini");
    WriteAll(m_config + "/Emap/map2.xml", "<later/>");
    WriteAll(m_config + "/../Vaultor/Config/nvr.cfg", "changed");
    WriteAll(m_config + "/loginconfig.ini", "remembered");
    WriteAll(m_config + "/loginconfig.ini.bak", "remembered");

    QVERIFY(QRestoreAndBackup::PrepareImport(merid));
    QVERIFY(QRestoreAndBackup::IsImportPending());
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QVERIFY(!QRestoreAndBackup::IsImportPending());

    QCOMPARE(ReadAll(m_config + "/Emap/map1.xml"), QByteArray("<map/>"));
    QVERIFY(!QFile::exists(m_config + "/Emap/map2.xml"));
    QCOMPARE(ReadAll(m_config + "/../Vaultor/Config/nvr.cfg"), QByteArray("nvr"));
    for (const char* gone : {"loginconfig.ini", "loginconfig.ini.bak", "SystemCfg.merid.tmp", "SystemCfg.merid.backup"})
        QVERIFY2(!QFile::exists(m_config + "/" + gone), gone);

    // A fresh key of its own; the secrets moved under it.
    const QByteArray newKey = GetPCValue();
    QVERIFY(newKey != exportKey);
    // code.dat holds the key as raw bytes, while GetPCValue() returns it in Base64, hence the
    // conversion. This is why tests that write code.dat themselves scramble their secrets with
    // key.toBase64().
    QCOMPARE(ReadAll(m_config + "/code.dat").toBase64(), newKey);
    // The hook must have received the key the backup was made under and the one now in force.
    // Swapped or equal keys would leave the logic data unreadable although the import reports
    // success.
    QCOMPARE(m_handedOldKey, exportKey);
    QCOMPARE(m_handedNewKey, newKey);
    Facetta::CIniFile ini(m_config + "/SystemConfig.ini");
    QByteArray tag;
    QCOMPARE(Unscrambled(ini.ReadValue("NormalConfig", "DefaultDevPassWord").toString(), &tag), QByteArray("devpw"));
    QCOMPARE(tag, newKey);
    QCOMPARE(Unscrambled(ini.ReadValue("AlarmConfig", "SMTPPassword").toString(), &tag), QByteArray("mailpw"));
    QCOMPARE(tag, newKey);
    QCOMPARE(CheckUserStorePCValue(newKey), 0);
    SecurityQuestionsManager reread;
    QVERIFY(reread.LoadFromFile());
    // The stored answers are kept in a form that can be checked but not compared as plain text, so
    // the test asks IsAnswerRight(). Id 10 is the second of the two questions answered before the
    // export.
    QMap<int, QString> answers;
    reread.GetStoredAnswers(answers);
    QVERIFY(SecurityQuestionsManager::IsAnswerRight(answers.value(10), "paris"));
}

void TestQRestoreAndBackup::failedSettingsImportRestoresSafetyCopy_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("handoverFails");
    QTest::addColumn<QString>("told");

    const QList<QPair<QByteArray, QByteArray>> files{{"SystemConfig.ini", "[NormalConfig]\nimported=1\n"},
                                                     {"role.xml", "<imported/>"}};
    // Appends one more file to the two good ones. For SystemConfig.ini the name then stands in the
    // backup twice, a sound one first and the bad one after it, and the row expects the bad one to
    // be found.
    auto with = [&files](const QByteArray& name, const QByteArray& content) {
        return SettingsFile(files + QList<QPair<QByteArray, QByteArray>>{{name, content}});
    };
    QTest::newRow("unknown version") << SettingsFile(files, "1.0") << false << "unknown version";
    // Three bytes less cut into the content of role.xml: its block still announces 11 bytes and 8
    // are left. The version and the first file are whole, so the damage is not visible until the
    // last block is read.
    QTest::newRow("cut inside a block") << SettingsFile(files).chopped(3) << false << "cut short";
    QTest::newRow("damaged user store") << with("conf.xml", "<NotAUserStore/>") << false << "conf.xml";
    QTest::newRow("settings value of another type")
        << with("SystemConfig.ini", "[NormalConfig]\nLogHoldTime=thirty\n") << false << "SystemConfig.ini";
    QTest::newRow("settings value out of range")
        << with("SystemConfig.ini", "[NormalConfig]\nVideoDecodeType=7\n") << false << "SystemConfig.ini";
    QTest::newRow("language count out of range")
        << with("Settings.ini", "[ServerSetting]\n[Language]\nLanguageCount=-3\n") << false << "Settings.ini";
    QTest::newRow("garbage alarm schemes") << with("AlarmScheme.db", TestFiles::Garbage()) << false << "AlarmScheme.db";
    // The folder is gone when the data function returns. That is fine because WriteStore() returns
    // the file's bytes and the row keeps those, not the path.
    QTemporaryDir scratch;
    QTest::newRow("another program's alarm schemes")
        << with("AlarmScheme.db", WriteStore(scratch.path() + "/AlarmScheme.db", "theirs", "schemes")) << false
        << "AlarmScheme.db";
    QTest::newRow("key handover fails") << SettingsFile(files) << true << "Nothing was changed";
}

// Two local files are watched: SystemConfig.ini, which the backup would replace, and a map file,
// which an import that got further would remove because the backup does not have it. Both must be
// unchanged after the failure, and no copy may be pending, so the next exit does not try the same
// bad file again.
void TestQRestoreAndBackup::failedSettingsImportRestoresSafetyCopy()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, handoverFails);
    QFETCH(QString, told);
    if (handoverFails)
        QRestoreAndBackupDeps::Instance().ImportLogicData = [](const QByteArray&, const QByteArray&,
                                                               const QByteArray&, const QByteArray&) { return -1; };

    // Noted before the import and compared after an unload, so the second value comes from the
    // disk. An import that failed after making a new key would otherwise leave local secrets that
    // nothing can open.
    const QByteArray key = GetPCValue();
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nlocal=1\n");
    WriteAll(m_config + "/Emap/local.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/bad.merid";
    WriteAll(chosen, file);

    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nlocal=1\n"));
    QCOMPARE(ReadAll(m_config + "/Emap/local.xml"), QByteArray("<local/>"));
    QVERIFY2(QRestoreAndBackup::ImportFailureText().contains(told), qPrintable(QRestoreAndBackup::ImportFailureText()));
    // The safety copy's secrets are under the previous key, so that key stays.
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), key);
    QVERIFY(!QRestoreAndBackup::IsImportPending());
}

void TestQRestoreAndBackup::answersThatCannotBeResealedFailTheImport()
{
    // Every question answered makes a file too long to be written again once the disk is full; the local
    // file with one answer still fits.
    const qint64 limitBytes = 1024;
    const QByteArray key = GetPCValue();
    QMap<int, QString> many;
    // Answers every question of the three groups. The resulting file is larger than the limit of
    // 1024 bytes, which the check below makes sure of, while the local file with a single answer
    // is smaller; only the imported one can fail to be rewritten.
    for (int group = 1; group <= 3; ++group) {
        for (int id : SecurityQuestionsManager::QuestionIds(group))
            many.insert(id, QStringLiteral("answer %1").arg(id));
    }
    SecurityQuestionsManager exported;
    exported.SetAnswers(many);
    QVERIFY(exported.SaveToFile());
    QVERIFY(QFileInfo(m_config + "/ClientConfig.xml").size() > limitBytes);
    const QString merid = m_env->ProgramDir() + "/site.merid";
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(merid), 0);

    SecurityQuestionsManager local;
    local.SetAnswers({{0, "blue"}});
    QVERIFY(local.SaveToFile());
    const QByteArray localAnswers = ReadAll(m_config + "/ClientConfig.xml");
    QVERIFY(localAnswers.size() < limitBytes);

    // The disk fills while the imported secrets move under the new key, just before the answers do.
    std::unique_ptr<FileSizeLimit> full;
    QRestoreAndBackupDeps::Instance().ImportLogicData = [&full, limitBytes](const QByteArray&, const QByteArray&,
                                                                            const QByteArray&, const QByteArray&) {
        // The hook runs in the middle of the key handover, after the imported files were staged
        // and before the answers are sealed anew. Setting the limit earlier would make a different
        // step fail. The hook itself reports success, so the failure must come from writing the
        // answers.
        full.reset(new FileSizeLimit(rlim_t(limitBytes)));
        return 0;
    };
    QVERIFY(QRestoreAndBackup::PrepareImport(merid));
    const int result = QRestoreAndBackup::ImportSystemSetting();
    // The flag is read and the limit lifted before the first check. A check that fails leaves the
    // function, and the tests' own reading and writing afterwards should not run into the limit.
    const bool filled = full && full->IsSet();
    full.reset();
    QVERIFY(filled);

    // Answers left under the old key would never verify again: the import fails and changes nothing.
    QCOMPARE(result, -1);
    QVERIFY2(QRestoreAndBackup::ImportFailureText().contains("Nothing was changed"),
             qPrintable(QRestoreAndBackup::ImportFailureText()));
    QCOMPARE(ReadAll(m_config + "/ClientConfig.xml"), localAnswers);
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), key);
    SecurityQuestionsManager reread;
    QVERIFY(reread.LoadFromFile());
    QMap<int, QString> answers;
    reread.GetStoredAnswers(answers);
    // One answer, and not the many from the backup, shows that the local file is back as a whole
    // and was not mixed with the imported one.
    QCOMPARE(answers.size(), 1);
    QVERIFY(SecurityQuestionsManager::IsAnswerRight(answers.value(0), "blue"));
}

// The passwords are written by the client's own settings object, so each is sealed exactly as in
// use. The test then damages the imported file on purpose and lets the client restore it from its
// .bak copy. That copy must have gone through the key handover too, or the four passwords would be
// lost the first time it is needed.
void TestQRestoreAndBackup::importedSecretsComeBackReadableFromTheBackupCopy()
{
    // The installation the backup was made on saves its passwords, each scrambled under its key.
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
    const QByteArray exportKey = GetPCValue();
    QSystem* s = QSystem::ReloadForTest();
    s->m_SystemConfig.LogHoldTime = 45;
    s->m_SystemConfig.DefaultDevPassWord = QStringLiteral("devpw");
    s->m_SystemConfig.BackupArchivePassword = QStringLiteral("archivepw");
    s->m_SystemConfig.LocalNvrLoginPassword = QStringLiteral("nvrpw");
    s->m_SystemConfig.SMTPPassword = QStringLiteral("mailpw");
    QVERIFY(s->SaveNormalConfig() && s->SaveFileConfig() && s->SaveAlarmConfig());
    // The settings object is let go before the export, so that the export and the import work on
    // the files alone. ReloadForTest() further down builds a new one from what is on the disk by
    // then.
    QSystem::DestroyInstance();
    const QString merid = m_env->ProgramDir() + "/site.merid";
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(merid), 0);

    // This installation's own settings and their last good copy, as its last exit left them.
    const QString system = m_config + "/SystemConfig.ini";
    const QByteArray local = "[NormalConfig]\nLogHoldTime=30\n";
    WriteAll(system, local);
    WriteAll(Facetta::VudeveFun::BackupPathOf(system), local);
    QVERIFY(QRestoreAndBackup::PrepareImport(merid));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QVERIFY(GetPCValue() != exportKey);

    // The client then stops without its clean exit, and the file is found damaged at the next start: the
    // copy it is restored from holds every password readable under this installation's key.
    WriteAll(system, TestFiles::Garbage());
    Facetta::DamagedStores::TakeNotes();
    s = QSystem::ReloadForTest();
    QVERIFY(Facetta::DamagedStores::TakeNotes().join(' ').contains("restored from the backup copy"));
    // 45 came with the backup, while this installation had 30 in both its file and its copy. The
    // number therefore proves that the restored copy is the imported one and not the local one
    // from before.
    QCOMPARE(s->m_SystemConfig.LogHoldTime, 45);
    QCOMPARE(s->m_SystemConfig.DefaultDevPassWord, QStringLiteral("devpw"));
    QCOMPARE(s->m_SystemConfig.BackupArchivePassword, QStringLiteral("archivepw"));
    QCOMPARE(s->m_SystemConfig.LocalNvrLoginPassword, QStringLiteral("nvrpw"));
    QCOMPARE(s->m_SystemConfig.SMTPPassword, QStringLiteral("mailpw"));
    QSystem::DestroyInstance();
    // The program folder is set for the whole process and would otherwise keep pointing at this
    // row's folder after cleanup() has removed it.
    QSystem::SetProgramDirForTest(QString());
}

void TestQRestoreAndBackup::aDiskThatFillsDuringTheImportChangesNothing()
{
    const qint64 limitBytes = 1024;
    const QByteArray local = "[NormalConfig]\nlocal=1\n";
    const QString system = m_config + "/SystemConfig.ini";
    WriteAll(system, local);
    WriteAll(m_config + "/role.xml", "<local/>");
    // The imported role file fits, its settings do not.
    QByteArray imported = "[NormalConfig]\n";
    // Adds lines of about thirty bytes until the text passes 3072 bytes, three times the limit.
    // The role file stays far below the limit, so one imported file can be written and the other
    // cannot.
    for (int i = 0; imported.size() < 3 * limitBytes; ++i)
        imported += "Imported" + QByteArray::number(i) + "=" + QByteArray(20, 'v') + "\n";
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}, {"SystemConfig.ini", imported}}));

    // The disk fills once the settings as they were are saved.
    std::unique_ptr<FileSizeLimit> full;
    QRestoreAndBackupDeps::Instance().AtImportStep = [&full, limitBytes](const char* step) {
        // The limit comes into force after the old settings have been saved. Set before the
        // import, it could stop that saving instead, which
        // safetyCopyCutShortStopsTheImportAndLeavesNoCopy() covers.
        if (qstrcmp(step, "safety copy") == 0)
            full.reset(new FileSizeLimit(rlim_t(limitBytes)));
    };
    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    const int result = QRestoreAndBackup::ImportSystemSetting();
    const bool filled = full && full->IsSet();
    full.reset();
    QVERIFY(filled);
    QCOMPARE(result, -1);
    // The role file would have fitted, yet it is unchanged as well. Files are gathered in a stage
    // folder first and go into place when all of them are there, so one that does not fit holds
    // back the others.
    QCOMPARE(ReadAll(system), local);
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
    const QString told = QRestoreAndBackup::ImportFailureText();
    QVERIFY2(told.contains(QDir::toNativeSeparators(system)) && told.contains("Nothing was changed"), qPrintable(told));
    // Nothing of the import is left behind to be finished or to be imported again.
    for (const char* gone : {"RestoreStage", "SystemCfg.merid.backup", "SystemCfg.merid.tmp"})
        QVERIFY2(!QFileInfo::exists(m_config + "/" + gone), gone);
    QVERIFY(!QRestoreAndBackup::IsImportPending());
}

void TestQRestoreAndBackup::aSettingsFileCutInsideItsLoopLeavesEveryFileWithItsCopy()
{
    // The settings and their last good copy, as an exit left them; the file read back is cut off after
    // its first file, inside the next block.
    const QByteArray local = "[NormalConfig]\nLogHoldTime=30\n";
    const QString system = m_config + "/SystemConfig.ini";
    WriteAll(system, local);
    WriteAll(system + ".bak", local);
    QByteArray cut = SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n"}, {"role.xml", "<imported/>"}});
    // The last block announces the 11 bytes of "<imported/>" and 7 remain. SystemConfig.ini before
    // it is whole, which makes it tempting to replace it before the cut is noticed.
    cut.chop(4);
    const QString path = m_env->ProgramDir() + "/cut.merid";
    WriteAll(path, cut);

    // This calls the import of a settings file directly, without PrepareImport() and without a
    // pending copy. The rule that nothing changes on a cut file has to hold on this way in too.
    QCOMPARE(QRestoreAndBackup::ImportSystemSettingByFile(path, false), -1);
    // No file without its copy: the copy never judges a file it does not hold.
    QCOMPARE(ReadAll(system), local);
    QCOMPARE(ReadAll(system + ".bak"), ReadAll(system));
    QVERIFY(!QFileInfo::exists(m_config + "/role.xml"));
}

void TestQRestoreAndBackup::aSafetyCopyKeptForTheOperatorIsKeptUntilImportedAgain()
{
    // An earlier import kept the settings as they were before it, for the operator to import again.
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nLogHoldTime=20\n");
    const QString kept = m_config + "/SystemCfg.merid.backup";
    // The kept file is an ordinary settings export under the name the import uses for the settings
    // it saves first. That is why it can be chosen for an import like any backup.
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(kept), 0);
    const QByteArray keptBytes = ReadAll(kept);
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nLogHoldTime=30\n");

    // Another import runs to its end first: the kept copy stays as it was, and this import's own goes.
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n"}}));
    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QCOMPARE(ReadAll(kept), keptBytes);
    // The usual name was taken, so the import had to save the old settings under another one, and
    // it removed that copy after its success. Reusing the name would have destroyed the operator's
    // way back.
    QCOMPARE(QDir(m_config).entryList({"*.merid.backup"}, QDir::Files), QStringList{"SystemCfg.merid.backup"});

    // Imported again, it has done its work.
    QVERIFY(QRestoreAndBackup::PrepareImport(kept));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nLogHoldTime=20\n"));
    // ImportFailureText() has something to say after a success too. Here it tells the operator
    // that the kept settings are in place again and that their file is gone.
    QVERIFY2(QRestoreAndBackup::ImportFailureText().contains(QDir::toNativeSeparators(kept) + " are in place again, and that file is removed"),
             qPrintable(QRestoreAndBackup::ImportFailureText()));
    QCOMPARE(QDir(m_config).entryList({"*.merid.backup"}, QDir::Files), QStringList());
}

void TestQRestoreAndBackup::workingFoldersOfAStoppedImportGoAtStart()
{
    // What a killed import unpacked into, empty or not; a folder of the operator's own of a like name stays.
    QVERIFY(QDir().mkpath(m_config + "/RestoreFileDir-a1B2c3"));
    // One folder is empty and the other has a file in a subfolder, so the removal has to work
    // through the whole tree. The third folder's name starts the same way but lacks the dash and
    // the six characters behind it, and must be left alone.
    WriteAll(m_config + "/RestoreFileDir-x9Y8z7/inner/AccessControl.db", "unpacked");
    QVERIFY(QDir().mkpath(m_config + "/RestoreFileDirectory"));
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QCOMPARE(QDir(m_config).entryList({"RestoreFileDir*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"RestoreFileDirectory"});
    // Nothing was imported or lost: nothing to tell.
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
}

void TestQRestoreAndBackup::aNameWithLineBreaksPutsOnlyItsOwnFileInPlace()
{
    // Any name below the local NVR's folder is the NVR's; one that reads like further lines of the list of
    // files an import puts in place stays one file.
    WriteAll(m_config + "/role.xml", "<local/>");
    // Written unescaped into the import's list, this one name would read as three entries: the
    // start of a name, the removal of role.xml, and a put onto the key. Names are percent-encoded
    // in the list, so tabs and line breaks in them cannot end a field or an entry.
    const QByteArray name = "../Vaultor/Config/x\nremove\trole.xml\nput\tin/role.xml\tcode.dat";
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    // An empty version suppresses the version block and the block is then put in front by hand;
    // the result is the same as with the default version.
    WriteAll(chosen, SettingsFile({{name, "nvr"}}, QByteArray()).prepend(SettingsBlock("2.00.1")));
    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
    QCOMPARE(ReadAll(QDir::cleanPath(m_config + "/" + QString::fromUtf8(name))), QByteArray("nvr"));
}

void TestQRestoreAndBackup::anImportStoppedAgainWhileTheStartFinishesItIsFinishedLater()
{
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nLogHoldTime=30\n");
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n"}, {"role.xml", "<imported/>"}}));
    // Each run ends itself at the first file it puts in place: the import after its exit, then the start
    // that finishes it.
    auto stopAtFirstPut = [](const std::function<void()>& run) {
        // Like ImportStoppedAt(), but with the work to run passed in, since the second round runs
        // the start and not the import. Both report the same step name when a file has been put in
        // place, so one hook serves for both.
        return RunWithFileSizeLimit(RLIM_INFINITY, [&run] {
            QRestoreAndBackupDeps::Instance().AtImportStep = [](const char* step) {
                if (qstrcmp(step, "put in place") == 0)
                    ::_exit(42);
            };
            run();
            return true;
        });
    };
    QCOMPARE(stopAtFirstPut([&chosen] {
                 QRestoreAndBackup::PrepareImport(chosen);
                 QRestoreAndBackup::ImportSystemSetting();
             }),
             ChildOutcome::DidNotFinish);
    // The first child died at the first file it placed and this one dies at the first file it
    // places itself. The stage folder and its list must survive both, so that the start in the
    // test's own process can still put in the rest.
    QCOMPARE(stopAtFirstPut([] { QRestoreAndBackup::FinishOrDropStoppedImport(); }), ChildOutcome::DidNotFinish);
    // Half in place: the next start puts the rest.
    QVERIFY(QFileInfo::exists(m_config + "/RestoreStage"));
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nLogHoldTime=45\n"));
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<imported/>"));
    QVERIFY(Facetta::DamagedStores::TakeNotes().join(' ').contains("was imported in full"));
    QVERIFY(!QFileInfo::exists(m_config + "/RestoreStage"));
}

void TestQRestoreAndBackup::aFileThatCannotBeRemovedKeepsTheImportUnfinished()
{
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}}));
    // Stopped once its list is written; the remembered logins it removes are then a folder that stays.
    QCOMPARE(RunWithFileSizeLimit(RLIM_INFINITY,
                                  [&chosen] {
                                      QRestoreAndBackupDeps::Instance().AtImportStep = [](const char* step) {
                                          if (qstrcmp(step, "committed") == 0)
                                              ::_exit(42);
                                      };
                                      QRestoreAndBackup::PrepareImport(chosen);
                                      QRestoreAndBackup::ImportSystemSetting();
                                      return true;
                                  }),
             ChildOutcome::DidNotFinish);
    const QString logins = m_config + "/loginconfig.ini";
    // Writing a file below the path makes loginconfig.ini a folder. The import's list asks for a
    // file of that name to be removed, which now fails, while role.xml can be put in place without
    // trouble.
    WriteAll(logins + "/inside.txt", "x");
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    const QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains("imported only in part") && told.contains(QDir::toNativeSeparators(logins)), qPrintable(told));
    // The list has to stay while an entry is open, as it is what lets a later start carry on.
    // Dropping it after the first try would leave the remembered logins of the old installation
    // for good.
    QVERIFY(QFileInfo::exists(m_config + "/RestoreStage/.list"));

    // Once it can go, the next start finishes the import.
    QVERIFY(QDir(logins).removeRecursively());
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QVERIFY(Facetta::DamagedStores::TakeNotes().join(' ').contains("was imported in full"));
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<imported/>"));
}

void TestQRestoreAndBackup::aListOfTheEarlierFormIsStillFinished()
{
    // The list as the version before wrote it, with no check of its own, every staged file there.
    WriteAll(m_config + "/role.xml", "<local/>");
    WriteAll(m_config + "/TaskScheme.xml", "<local-tasks/>");
    WriteAll(m_config + "/loginconfig.ini", "remembered");
    const QString stage = m_config + "/RestoreStage";
    // The stage is laid out by hand: the mark of a begun import, the staged files below in/, and
    // the list. Its entries have no head, end, size or digest, and the slash in the staged paths
    // stands as %2F.
    WriteAll(stage + "/.import", "safety\t\n");
    WriteAll(stage + "/in/role.xml", "<imported/>");
    WriteAll(stage + "/in/TaskScheme.xml", "<imported-tasks/>");
    WriteAll(stage + "/.list", "remove\tloginconfig.ini\nput\tin%2FTaskScheme.xml\tTaskScheme.xml\nput\tin%2Frole.xml\trole.xml\n");
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QVERIFY(Facetta::DamagedStores::TakeNotes().join(' ').contains("was imported in full"));
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<imported/>"));
    QCOMPARE(ReadAll(m_config + "/TaskScheme.xml"), QByteArray("<imported-tasks/>"));
    // The remove entry was carried out as well, and the stage folder is gone afterwards; together
    // with the note this is what "in full" means for an import finished by a start.
    QVERIFY(!QFileInfo::exists(m_config + "/loginconfig.ini"));
    QVERIFY(!QFileInfo::exists(stage));
}

void TestQRestoreAndBackup::aListThatCannotBeTrustedPutsNothingMoreInPlace_data()
{
    // The row carries an index and not the damage itself, since ListDamage holds a function and is
    // not a type QtTest columns know. The names come from the same list.
    QTest::addColumn<int>("index");
    for (int i = 0; i < ListDamages().size(); ++i)
        QTest::newRow(ListDamages().at(i).name) << i;
}

// The child stops at the row's step, the row's damage is done, and a start has to decide. A sound
// list of the earlier form is finished. Otherwise the stage is set aside as
// RestoreStage-damaged-1, the note names that folder and the saved settings, and nothing further
// is put in place. What is already there stays as the child left it.
void TestQRestoreAndBackup::aListThatCannotBeTrustedPutsNothingMoreInPlace()
{
    QFETCH(int, index);
    const ListDamage& damage = ListDamages().at(index);
    // This installation's key and mail password, and a backup of another one's under its own key.
    const QByteArray ownKey(20, 'o');
    // Two keys of twenty equal bytes, 'o' for this installation and 'f' for the backup, make it
    // easy to see whose key is in code.dat. The rows with a foreign staged file use a third one.
    const QByteArray foreignKey(20, 'f');
    WriteAll(m_config + "/code.dat", ownKey);
    const QByteArray ownSettings = "[NormalConfig]\nLogHoldTime=30\n[AlarmConfig]\nSMTPPassword=" + Scrambled("own-mail", ownKey.toBase64()) + "\n";
    WriteAll(m_config + "/SystemConfig.ini", ownSettings);
    WriteAll(m_config + "/SystemConfig.ini.bak", ownSettings);
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n[AlarmConfig]\nSMTPPassword=" + Scrambled("new-mail", foreignKey.toBase64()) + "\n"},
                                   {"role.xml", "<imported/>"},
                                   {"code.dat", foreignKey}}));
    QCOMPARE(ImportStoppedAt(chosen, damage.stopAt), ChildOutcome::DidNotFinish);
    const QString stage = m_config + "/RestoreStage";
    // Read between the child's end and the damage. In the row that stops after the first file
    // placed, the settings may already be the imported ones, so the comparison below uses this
    // state and not the original settings.
    const QByteArray settingsThen = ReadAll(m_config + "/SystemConfig.ini");
    damage.make(stage);

    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    const QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY(!QFileInfo::exists(stage));
    if (qstrlen(damage.told) == 0) {
        QVERIFY2(told.contains("was imported in full"), qPrintable(told));
        QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<imported/>"));
        QByteArray tag;
        Facetta::CIniFile ini(m_config + "/SystemConfig.ini");
        QCOMPARE(Unscrambled(ini.ReadValue("AlarmConfig", "SMTPPassword", QString()).toString(), &tag), QByteArray("new-mail"));
        // The key in code.dat is neither expected to be the own nor the foreign one. What counts
        // is that the mail password is sealed under whichever key is there now, so that the client
        // can open it.
        QCOMPARE(tag, ReadAll(m_config + "/code.dat").toBase64());
        return;
    }
    const QString aside = QDir::toNativeSeparators(stage + "-damaged-1");
    QVERIFY2(told.contains("was not imported") && told.contains("damaged") && told.contains(aside)
                 && told.contains(damage.told) && told.contains(QDir::toNativeSeparators(m_config + "/SystemCfg.merid.backup")),
             qPrintable(told));
    QVERIFY(QFileInfo(stage + "-damaged-1").isDir());
    // Nothing more of it is in place: the key and the mail password are as the run that stopped left them.
    QCOMPARE(ReadAll(m_config + "/code.dat"), ownKey);
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), settingsThen);
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
    // Just one row stops after a file has gone in; its note must name that file. In the other rows
    // nothing had been placed, so the settings must still be the installation's own.
    if (qstrcmp(damage.stopAt, "put in place") == 0)
        QVERIFY2(told.contains(QDir::toNativeSeparators(m_config + "/SystemConfig.ini")), qPrintable(told));
    else
        QCOMPARE(settingsThen, ownSettings);
}

// The rows differ in which witness survives. While the .placed record is readable, the note can
// say which files are in place, even if the list, a staged file or the mark is damaged. When the
// record is damaged too, or the run was stopped in the middle of putting files, the note may go no
// further than "may have been put in place".
void TestQRestoreAndBackup::aListDamagedAfterSomeOfItWasPutIsToldByWhatIsInPlace_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("stoppedWhilePutting"); // else the list failed part-way and was rewritten
    QTest::addColumn<QString>("told");
    QTest::newRow("rewritten, then garbled") << "list" << false << "had put these of its files in place";
    QTest::newRow("rewritten, then its staged file changed") << "staged" << false << "had put these of its files in place";
    QTest::newRow("rewritten, then the mark garbled") << "mark" << false << "had put these of its files in place";
    QTest::newRow("rewritten, then the list and the record garbled") << "record" << false << "may have been put in place";
    QTest::newRow("stopped while putting, then garbled") << "list" << true << "may have been put in place";
}

void TestQRestoreAndBackup::aListDamagedAfterSomeOfItWasPutIsToldByWhatIsInPlace()
{
    QFETCH(QString, damage);
    QFETCH(bool, stoppedWhilePutting);
    QFETCH(QString, told);
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nLogHoldTime=30\n");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n"},
                                   {"role.xml", "<imported/>"},
                                   {"code.dat", QByteArray(20, 'f')}}));
    const QString roles = m_config + "/role.xml";
    if (stoppedWhilePutting) {
        // A count of 2 lets the first file go in and ends the child right after the second.
        // Settings, roles and key make at least three files to place, so the import is cut off in
        // the middle.
        QCOMPARE(ImportStoppedAt(chosen, "put in place", 2), ChildOutcome::DidNotFinish);
    } else {
        // The roles' place is taken by a folder: all but that file are put in place.
        WriteAll(roles + "/inside.txt", "x");
        QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
        QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
        QVERIFY2(QRestoreAndBackup::ImportFailureText().contains("imported only in part"),
                 qPrintable(QRestoreAndBackup::ImportFailureText()));
        // With the folder out of the way nothing but the damage keeps role.xml from being placed.
        // Were the folder left, the check at the end that role.xml does not exist could not tell
        // the two reasons apart.
        QVERIFY(QDir(roles).removeRecursively());
    }
    QVERIFY(ReadAll(m_config + "/SystemConfig.ini").contains("LogHoldTime=45"));
    const QString stage = m_config + "/RestoreStage";
    if (damage == "list" || damage == "record")
        WriteAll(stage + "/.list", "garbage");
    if (damage == "record")
        WriteAll(stage + "/.placed", "garbage");
    if (damage == "staged")
        WriteAll(stage + "/in/role.xml", "<changed/>");
    if (damage == "mark")
        WriteAll(stage + "/.import", "garbage");

    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    const QString note = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(note.contains("was not imported") && note.contains(told) && !note.contains("Nothing of it was put in place"),
             qPrintable(note));
    // Names are demanded only where the record was written completely and left readable. There
    // both files that went in must be listed, the settings and the key, because together they are
    // what the operator may have to undo.
    if (!stoppedWhilePutting && damage != "record") {
        QVERIFY2(note.contains(QDir::toNativeSeparators(m_config + "/SystemConfig.ini"))
                     && note.contains(QDir::toNativeSeparators(m_config + "/code.dat")),
                 qPrintable(note));
    }
    // Nothing more of it is put in place.
    if (!stoppedWhilePutting)
        QVERIFY(!QFileInfo::exists(roles));
}

void TestQRestoreAndBackup::aDamagedListTellsOnceAndNotAsAnImportOfTheEarlierVersion()
{
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}}));
    // Found damaged in the run that writes it.
    QRestoreAndBackupDeps::Instance().AtImportStep = [this](const char* step) {
        // The hook spoils the list at the moment it has been written, so the same run reads it
        // back damaged before placing a file. The import must check the list it wrote itself, not
        // just one found at a start.
        if (qstrcmp(step, "committed") == 0)
            WriteAll(m_config + "/RestoreStage/.list", "garbage");
    };
    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QRestoreAndBackupDeps::Instance().AtImportStep = nullptr;
    QVERIFY2(QRestoreAndBackup::ImportFailureText().contains("damaged"), qPrintable(QRestoreAndBackup::ImportFailureText()));
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    // The import has already told of the damage in its own text, so the next start adds nothing.
    // The saved settings left in the folder must not be mistaken for an import that the version
    // before had left half-way.
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
    QVERIFY(QFileInfo::exists(m_config + "/SystemCfg.merid.backup"));

    // A file in the place of the import's folder, beside a pending copy and a safety copy: nothing of that
    // import can have been put in place.
    QVERIFY(QDir(m_config + "/RestoreStage-damaged-1").removeRecursively());
    WriteAll(m_config + "/RestoreStage", "not a folder");
    WriteAll(m_config + "/SystemCfg.merid.tmp", "pending");
    QRestoreAndBackup::FinishOrDropStoppedImport();
    const QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains("was not imported") && told.contains("Nothing was changed") && told.contains("is a file")
                 && !told.contains("only in part"),
             qPrintable(told));
}

// An unfinished import comes before a newly chosen one. While the earlier one cannot be completed,
// the new one is refused with the reason and changes nothing. Once the obstacles are gone, one
// more choice completes the earlier import and then carries out its own, in that order.
void TestQRestoreAndBackup::anImportChosenAgainFinishesTheOneBeforeOrWaits()
{
    const QByteArray ownKey(20, 'o');
    WriteAll(m_config + "/code.dat", ownKey);
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n[AlarmConfig]\nSMTPPassword=" + Scrambled("new-mail", QByteArray(20, 'f').toBase64()) + "\n"},
                                   {"code.dat", QByteArray(20, 'f')}}));
    // Stopped after its first file; the key's place is then taken by a folder and the remembered logins it
    // removes are one too, so the start cannot finish it, and tells which files keep it from it.
    QCOMPARE(ImportStoppedAt(chosen, "put in place"), ChildOutcome::DidNotFinish);
    const QString key = m_config + "/code.dat";
    const QString logins = m_config + "/loginconfig.ini";
    // The key file is replaced by a folder with a file in it, and the same is done to the
    // remembered logins. One blocks a put entry and the other a remove entry, so the note has to
    // list them under two different headings.
    QVERIFY(QFile::remove(key));
    WriteAll(key + "/inside.txt", "x");
    WriteAll(logins + "/inside.txt", "x");
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains("imported only in part")
                 && told.contains("could not be put in place: " + QDir::toNativeSeparators(key) + ";")
                 && told.contains("could not be removed: " + QDir::toNativeSeparators(logins)),
             qPrintable(told));
    // The staged key is the only copy of the key that the first import's secrets depend on. It is
    // noted here to make sure that the refused second import does not throw it away.
    const QByteArray stagedKey = ReadAll(m_config + "/RestoreStage/in/code.dat");
    QCOMPARE(stagedKey.size(), 20);

    // Chosen again in that run: the import before waits in full, and this one is refused with the reason.
    const QString other = m_env->ProgramDir() + "/other.merid";
    WriteAll(other, SettingsFile({{"role.xml", "<other/>"}}));
    QVERIFY(QRestoreAndBackup::PrepareImport(other));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    told = QRestoreAndBackup::ImportFailureText();
    // (Where the key was read in this run, its folder was set aside and a key made in its place, so the
    // staged key could be put in place.)
    QVERIFY2(told.contains("not finished") && told.contains(QDir::toNativeSeparators(logins)), qPrintable(told));
    QVERIFY(ReadAll(m_config + "/RestoreStage/in/code.dat") == stagedKey || ReadAll(key) == stagedKey);
    QVERIFY(QFileInfo::exists(m_config + "/RestoreStage/.list"));
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));

    // Once it can be finished, choosing again finishes it first, then imports the new one.
    QVERIFY(!QFileInfo(key).isDir() || QDir(key).removeRecursively());
    QVERIFY(QDir(logins).removeRecursively());
    QVERIFY(QRestoreAndBackup::PrepareImport(other));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    told = QRestoreAndBackup::ImportFailureText();
    QVERIFY2(told.contains("chosen before this one was imported in full"), qPrintable(told));
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<other/>"));
    QByteArray tag;
    Facetta::CIniFile ini(m_config + "/SystemConfig.ini");
    // The mail password came with the first import, and the second backup brings nothing but
    // role.xml. Reading it here proves that the first import really was completed, with its
    // password under the key now in code.dat, before the second ran.
    QCOMPARE(Unscrambled(ini.ReadValue("AlarmConfig", "SMTPPassword", QString()).toString(), &tag), QByteArray("new-mail"));
    QCOMPARE(tag, ReadAll(m_config + "/code.dat").toBase64());
    QVERIFY(!QFileInfo::exists(m_config + "/RestoreStage"));
}

// The rows follow the steps in the order in which the second import reaches them. Up to "begun"
// its own list does not exist yet, so the start drops it and says so. From "committed" on its list
// is written, and the start either completes it or finds it complete.
void TestQRestoreAndBackup::anExitImportStoppedWhileItFinishesTheOneBeforeIsTold_data()
{
    QTest::addColumn<QByteArray>("stopAt");
    QTest::addColumn<bool>("chosenLastInPlace");
    QTest::newRow("its copy set aside") << QByteArray("chosen set aside") << false;
    QTest::newRow("while the one before is put in place") << QByteArray("put in place") << false;
    QTest::newRow("the one before just finished") << QByteArray("chosen before finished") << false;
    QTest::newRow("its own folder begun") << QByteArray("begun") << false;
    QTest::newRow("its own list written") << QByteArray("committed") << true;
    QTest::newRow("its own files put in place whole, its note left") << QByteArray("applied") << true;
}

// Two imports meet here: the earlier one is staged but not placed, and the later one is stopped at
// the row's step while it runs at its exit. The earlier one must end up in place in every row,
// which the hold time of 45 shows, since no other file brings that value. The rows differ in the
// later one's role.xml.
void TestQRestoreAndBackup::anExitImportStoppedWhileItFinishesTheOneBeforeIsTold()
{
    QFETCH(QByteArray, stopAt);
    QFETCH(bool, chosenLastInPlace);
    WriteAll(m_config + "/role.xml", "<local/>");
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nLogHoldTime=30\n");
    // The import chosen before is staged, its list written, nothing of it in place yet.
    const QString before = m_env->ProgramDir() + "/before.merid";
    WriteAll(before, SettingsFile({{"role.xml", "<before/>"}, {"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n"}}));
    QCOMPARE(ImportStoppedAt(before, "committed"), ChildOutcome::DidNotFinish);
    Facetta::DamagedStores::TakeNotes();

    // The one chosen last is stopped at the step, at its exit.
    const QString last = m_env->ProgramDir() + "/last one.merid";
    WriteAll(last, SettingsFile({{"role.xml", "<last/>"}}));
    // The child first carries on with the earlier import and then starts on its own, so a step
    // such as "put in place" is reported for the earlier import's files first.
    QCOMPARE(ImportStoppedAt(last, stopAt.constData()), ChildOutcome::DidNotFinish);
    QRestoreAndBackup::FinishOrDropStoppedImport();
    const QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY(ReadAll(m_config + "/SystemConfig.ini").contains("LogHoldTime=45"));
    if (chosenLastInPlace) {
        QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<last/>"));
        QVERIFY2(told.contains("was imported in full")
                     && (told.contains("chosen before it had been imported in full first")
                         || told.contains("and then the one chosen last, " + QDir::toNativeSeparators(last) + ":"))
                     && !told.contains("not imported") && !told.contains("Nothing of it was changed"),
                 qPrintable(told));
    } else {
        QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<before/>"));
        QVERIFY2(told.contains("before the last one was imported in full")
                     && told.contains("The backup chosen last, " + QDir::toNativeSeparators(last) + ", was not imported")
                     && !told.contains("The backup chosen with \"Restore\" was imported in full"),
                 qPrintable(told));
    }
    // The filter catches the stage folder, folders set aside, unpacking folders and the note about
    // the last choice alike; none may remain once the start has dealt with both imports.
    QCOMPARE(QDir(m_config).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter("Restore"),
             QStringList());
    // Told once: the next start has nothing to say.
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
}

void TestQRestoreAndBackup::aChosenNoteThatCannotBeReadNamesNoBackupAndIsToldOnce_data()
{
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<qint64>("sparseBytes"); // the note made that large without writing it
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("importBefore"); // an import's list waits, of the one chosen before or not
    const QByteArray chosen = QUrl::toPercentEncoding(QStringLiteral("/media/usb/gone.merid"));
    // A note in full has a head line, the chosen path in percent-encoding and a line on how far
    // the run had come. The rows start from this text and spoil one thing in it. The path contains
    // "gone.merid", which the test forbids in the message: a note that cannot be read must not be
    // quoted.
    const QByteArray whole = "korvane-import-chosen\t1\n" + chosen + "\nthe one before finished\n";
    // Each of the seven spoiled notes is tried twice, beside the list of an earlier import and
    // with no import at all, which makes 14 rows. The damage to the note must not keep a waiting
    // import from being finished.
    for (const bool importBefore : {false, true}) {
        const char* with = importBefore ? ", beside a list" : ", nothing imported";
        QTest::newRow(QByteArray("empty").append(with)) << QByteArray() << qint64(0) << false << importBefore;
        QTest::newRow(QByteArray("cut short").append(with)) << whole.left(whole.size() - 5) << qint64(0) << false << importBefore;
        QTest::newRow(QByteArray("random").append(with))
            << QByteArray::fromHex("8e01ff3c0a7f0a00c3280a") << qint64(0) << false << importBefore;
        // The bytes behind %FF%FE are not valid UTF-8. The form of the note is right, but the
        // decoded name cannot be the one that was written.
        QTest::newRow(QByteArray("its name not encoded as written").append(with))
            << QByteArray("korvane-import-chosen\t1\n%FF%FE/gone\nthe one before finished\n") << qint64(0) << false
            << importBefore;
        QTest::newRow(QByteArray("another installation's").append(with))
            << "korvane-import-chosen\t2\nfor\t%2Fhome%2Fother%2F.config%2FKorvane\tother-host\n" + chosen
                   + "\nthe one before finished\n"
            << qint64(0) << false << importBefore;
        // The text at the front is a valid note, and the rest is a tail of zeros that takes up
        // next to no room on the disk. The size alone has to be reason enough to refuse it.
        QTest::newRow(QByteArray("1.6 GB").append(with)) << whole << qint64(1600) * 1000 * 1000 << false << importBefore;
        QTest::newRow(QByteArray("a folder").append(with)) << QByteArray() << qint64(0) << true << importBefore;
    }
}

void TestQRestoreAndBackup::aChosenNoteThatCannotBeReadNamesNoBackupAndIsToldOnce()
{
    QFETCH(QByteArray, note);
    QFETCH(qint64, sparseBytes);
    QFETCH(bool, folder);
    QFETCH(bool, importBefore);
    WriteAll(m_config + "/role.xml", "<local/>");
    if (importBefore) {
        const QString before = m_env->ProgramDir() + "/before.merid";
        WriteAll(before, SettingsFile({{"role.xml", "<before/>"}}));
        QCOMPARE(ImportStoppedAt(before, "committed"), ChildOutcome::DidNotFinish);
    }
    // In place of the note the stopped import left, or of none.
    const QString path = m_config + "/RestoreChosenLast.note";
    // With an earlier import, the stopped child may have left a note of its own under this path.
    // It is removed so that the row's note, or its folder, can take the place.
    QFile::remove(path);
    if (folder) {
        WriteAll(path + "/inside.txt", "x");
    } else {
        WriteAll(path, note);
        if (sparseBytes > 0) {
            QFile file(path);
            // Growing a file by resize() writes no data, so the row needs neither the time nor the
            // space for 1.6 GB.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(sparseBytes));
        }
    }
    Facetta::DamagedStores::TakeNotes();
    const qint64 peakBefore = PeakResidentBytes();
    // The peak is taken on both sides of this call. Reading the note whole would raise it by some
    // 1.6 billion bytes, while the allowance is 400 MiB, about a quarter of that.
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QVERIFY2(PeakResidentBytes() - peakBefore < kFarLessThanAHugeFile, "the note was read into memory");
    const QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains("The note an import leaves") && told.contains(QDir::toNativeSeparators(path) + ", cannot be read (")
                 && !told.contains("gone.merid") && !told.contains("chosen last,") && !told.contains("before the last one")
                 && !told.contains("Nothing of it was changed"),
             qPrintable(told));
    if (importBefore) {
        QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<before/>"));
        QVERIFY2(told.contains("was imported in full"), qPrintable(told));
    } else {
        QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
    }
    // Set aside whole, and told once.
    QVERIFY(!QFileInfo::exists(path));
    const QStringList aside = QDir(m_config).entryList({"RestoreChosenLast.note.damaged-*"},
                                                       QDir::Files | QDir::Dirs | QDir::Hidden);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(told.contains(QDir::toNativeSeparators(m_config + "/" + aside.first())), qPrintable(told));
    QCOMPARE(QFileInfo(m_config + "/" + aside.first()).isDir(), folder);
    // The content is compared for the small notes. The huge one is left out, since reading it here
    // would cost the very memory the test guards, and a folder has no bytes to compare.
    if (!folder && sparseBytes == 0)
        QCOMPARE(ReadAll(m_config + "/" + aside.first()), note);
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
}

void TestQRestoreAndBackup::aHugeRecordOfWhatWasPlacedIsNotRead()
{
    // Stopped after its first file, its list then damaged: the record of what was placed is what tells, and
    // one of 1.6 GB (made without writing it) is refused as damaged, not read into memory.
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}, {"SystemConfig.ini", "[NormalConfig]\nLogHoldTime=45\n"}}));
    QCOMPARE(ImportStoppedAt(chosen, "put in place"), ChildOutcome::DidNotFinish);
    const QString stage = m_config + "/RestoreStage";
    QVERIFY(QFileInfo::exists(stage + "/.placed"));
    {
        QFile placed(stage + "/.placed");
        // The record of the files placed is blown up to 1.6 GB without writing it. It is refused
        // by its size, and the message can then say no more than that files may have been put in
        // place.
        QVERIFY(placed.open(QIODevice::ReadWrite) && placed.resize(qint64(1600) * 1000 * 1000));
        QFile list(stage + "/.list");
        // One byte behind the end line is enough to make the list damaged. That forces the start
        // to turn to the record for an answer, which is the reading this test is about.
        QVERIFY(list.open(QIODevice::Append) && list.write("x") == 1);
    }
    Facetta::DamagedStores::TakeNotes();
    const qint64 peakBefore = PeakResidentBytes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QVERIFY2(PeakResidentBytes() - peakBefore < kFarLessThanAHugeFile, "the record was read into memory");
    const QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains("was not imported") && told.contains("may have been put in place"), qPrintable(told));
    QVERIFY(!QFileInfo::exists(stage));
    // The record moves aside with its folder, still in its full size. Nothing is copied or
    // shortened, so the operator has the evidence as it was.
    QVERIFY(QFileInfo::exists(stage + "-damaged-1/.placed"));
}

void TestQRestoreAndBackup::aStagedListIsNeverBegunOver()
{
    // A list written, the key among what waits: a new folder begun there would drop what is not yet in place.
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}, {"code.dat", QByteArray(20, 'f')}}));
    QCOMPARE(ImportStoppedAt(chosen, "committed"), ChildOutcome::DidNotFinish);
    const QString folder = m_config + "/RestoreStage";
    // The whole stage is kept as a snapshot, contents included, and compared after each attempt. A
    // new folder begun in its place would lose the staged key, and with it the secrets of the
    // import that waits.
    const QMap<QString, QByteArray> staged = ContentOf(folder);
    QVERIFY(staged.contains(".list") && staged.contains("in/code.dat"));
    QRestoreAndBackupStage stage(m_config);
    // The stage class is used directly here, as the innermost place where a new import starts.
    // Begin() has to refuse while a written list is there and give the reason in BeginFailure().
    QVERIFY(!stage.Begin("SystemCfg-2.merid.backup"));
    QVERIFY2(stage.BeginFailure().contains("not finished yet"), qPrintable(stage.BeginFailure()));
    QVERIFY(ContentOf(folder) == staged);
    // So the settings file road, which does not look first, leaves it whole too.
    const QString other = m_env->ProgramDir() + "/other.merid";
    WriteAll(other, SettingsFile({{"role.xml", "<other/>"}}));
    QCOMPARE(QRestoreAndBackup::ImportSystemSettingByFile(other, false), -1);
    QVERIFY(ContentOf(folder) == staged);
    QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
}

void TestQRestoreAndBackup::whatDamagedImportsKeptIsToldWhenItGoes()
{
    // Two damaged imports kept their folders and safety copies, and named them to the operator.
    const QString first = m_config + "/RestoreStage-damaged-1";
    const QString second = m_config + "/RestoreStage-damaged-2";
    WriteAll(first + "/in/code.dat", "key one");
    WriteAll(second + "/in/code.dat", "key two");
    const QString older = m_config + "/SystemCfg.merid.backup";
    const QString newer = m_config + "/SystemCfg-2.merid.backup";
    WriteAll(older, "settings before the first");
    WriteAll(newer, "settings before the second");
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Gives the first saved copy a time one hour back, so the two can be told apart by age and not
    // just by name. Both are written within moments of each other otherwise.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    // A folder of the operator's own that merely starts with the same letters. It has to survive
    // both removals, which the two folder listings below check by expecting it as the one entry
    // left.
    WriteAll(m_config + "/RestoreStageNotes/kept.txt", "the operator's");

    // An import whole at the exit removes the folders, each told by its path; both ways back stay.
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}}));
    QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QString told = QRestoreAndBackup::ImportFailureText();
    QVERIFY2(told.contains("are removed") && told.contains(QDir::toNativeSeparators(first))
                 && told.contains(QDir::toNativeSeparators(second)),
             qPrintable(told));
    QCOMPARE(QDir(m_config).entryList({"RestoreStage*"}, QDir::AllEntries | QDir::Hidden), QStringList{"RestoreStageNotes"});
    QCOMPARE(ReadAll(older), QByteArray("settings before the first"));
    QCOMPARE(ReadAll(newer), QByteArray("settings before the second"));

    // So does an import the start finishes, whose own safety copy its note names and keeps.
    WriteAll(first + "/in/code.dat", "key three");
    QCOMPARE(ImportStoppedAt(chosen, "committed"), ChildOutcome::DidNotFinish);
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    told = Facetta::DamagedStores::TakeNotes().join(' ');
    // The names SystemCfg.merid.backup and SystemCfg-2.merid.backup are taken, so this import
    // saved the old settings under number 3. An import that a start finishes keeps that copy and
    // names it, while one that ends within its own run removes it.
    const QString own = m_config + "/SystemCfg-3.merid.backup";
    QVERIFY2(told.contains("was imported in full") && told.contains(QDir::toNativeSeparators(own))
                 && told.contains("are removed, now that an import is whole: " + QDir::toNativeSeparators(first)),
             qPrintable(told));
    QCOMPARE(QDir(m_config).entryList({"RestoreStage*"}, QDir::AllEntries | QDir::Hidden), QStringList{"RestoreStageNotes"});
    // Sorted by name, the numbered copies come before the plain one, as '-' sorts ahead of '.'.
    // Three entries show that neither older copy was overwritten or removed.
    QCOMPARE(QDir(m_config).entryList({"*.merid.backup"}, QDir::Files, QDir::Name),
             QStringList({"SystemCfg-2.merid.backup", "SystemCfg-3.merid.backup", "SystemCfg.merid.backup"}));
}

void TestQRestoreAndBackup::anImportOfTheEarlierVersionStoppedHalfWayIsTold()
{
    // The version before replaced the files in place one by one: stopped half-way, it left its pending
    // copy, the settings it saved first and each database it had replaced so far beside its new one.
    const QString pending = m_config + "/SystemCfgAndDb.taldata.tmp";
    // Just the presence of the pending copy matters here; its content is not an archive, and the
    // start must not try to import it. The time set on it below makes the saved settings and the
    // database written afterwards look newer, which marks an import that had already begun.
    WriteAll(pending, "archive");
    QFile copy(pending);
    QVERIFY(copy.open(QIODevice::ReadWrite));
    // A minute before the file system's own time of it: the files written next get the file system's time,
    // which need not agree with the process's clock.
    QVERIFY(copy.setFileTime(QFileInfo(pending).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    copy.close();
    const QString safety = m_config + "/SystemCfg.merid.backup";
    WriteAll(safety, "settings as they were");
    const QString aside = m_config + "/AccessControl.db.dbtmp";
    WriteAll(aside, "database as it was");
    // The person pictures it replaced, set aside in a folder of the name an import now unpacks into.
    const QString pictures = m_config + "/RestoreFileDir-Ab12Cd";
    // This folder bears the name of a working folder, the kind that
    // workingFoldersOfAStoppedImportGoAtStart() expects to be removed. Beside the traces of an
    // import by the version before it holds the only old pictures, so it has to be kept and named.
    WriteAll(pictures + "/1001.jpg", "picture as it was");
    Facetta::DamagedStores::TakeNotes();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QString told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains("may be imported only in part") && told.contains(QDir::toNativeSeparators(safety))
                 && told.contains(QDir::toNativeSeparators(aside)) && told.contains(QDir::toNativeSeparators(pictures))
                 && !told.contains("was not imported"),
             qPrintable(told));
    QCOMPARE(ReadAll(safety), QByteArray("settings as they were"));
    QCOMPARE(ReadAll(aside), QByteArray("database as it was"));
    QCOMPARE(ReadAll(pictures + "/1001.jpg"), QByteArray("picture as it was"));
    // The pending copy goes, so this import is not started a second time over half-replaced files.
    // The saved settings, the database and the pictures stay, because they are what the operator
    // can go back to.
    QVERIFY(!QFileInfo::exists(pending));

    // With its pending copy gone, the databases it kept are still told.
    QRestoreAndBackup::FinishOrDropStoppedImport();
    told = Facetta::DamagedStores::TakeNotes().join(' ');
    QVERIFY2(told.contains(QDir::toNativeSeparators(aside)) && told.contains(QDir::toNativeSeparators(pictures)), qPrintable(told));
    QCOMPARE(ReadAll(aside), QByteArray("database as it was"));
}

void TestQRestoreAndBackup::aFileInPlaceOfTheStageFolderIsNamedInEveryRefusal()
{
    const QString stage = m_config + "/RestoreStage";
    WriteAll(stage, "not a folder");
    WriteAll(m_config + "/role.xml", "<local/>");
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"role.xml", "<imported/>"}}));
    // Done twice, because the first refusal must neither remove the file nor move it aside. The
    // second attempt meets the same state and has to name the path again, with the roles unchanged
    // both times.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY(QRestoreAndBackup::PrepareImport(chosen));
        QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
        const QString told = QRestoreAndBackup::ImportFailureText();
        QVERIFY2(told.contains(QDir::toNativeSeparators(stage)) && told.contains("is a file"), qPrintable(told));
        QCOMPARE(ReadAll(stage), QByteArray("not a folder"));
        QCOMPARE(ReadAll(m_config + "/role.xml"), QByteArray("<local/>"));
    }
}

void TestQRestoreAndBackup::aFullDiskAtTheImportsCheckSaysTheDiskIsFull()
{
    // Makes a settings file of at least 8192 bytes, twice the limit set below. The backup itself
    // is written before the limit applies, so the check runs out of room only when it writes the
    // settings out to look at them.
    QByteArray settings = "[NormalConfig]\n";
    for (int i = 0; settings.size() < 8192; ++i)
        settings += "LogHoldTime" + QByteArray::number(i) + "=30\n";
    const QString chosen = m_env->ProgramDir() + "/site.merid";
    WriteAll(chosen, SettingsFile({{"SystemConfig.ini", settings}}));
    const ChildOutcome outcome = RunWithFileSizeLimit(4096, [&chosen] {
        const QString text = QRestoreAndBackup::CheckImportFile(chosen);
        // The child's text would be lost with the child, so it is printed for whoever has to read
        // a failure. The return value demands the cause, a full disk, and not the general remark
        // that the file could not be checked.
        fprintf(stderr, "%s\n", text.toUtf8().constData());
        return text.contains("is full") && !text.contains("could not be checked:");
    });
    QCOMPARE(outcome, ChildOutcome::Succeeded);
}

void TestQRestoreAndBackup::archiveRoundTrip()
{
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nsite=1\n");
    const QByteArray acs = WriteStore(m_config + "/AccessControl.db", "acs database");
    const QByteArray gather = WriteStore(m_config + "/FaceGather/Gather.db", "gather database");
    WriteAll(m_config + "/PersonPic/p1.jpg", "picture 1");
    const QString folder = m_env->ProgramDir() + "/bk";
    // The archive's own settings member is called site1.merid too, after the archive. If the
    // export prepared it next to its target, it would overwrite this unrelated file; the folder
    // listing below also shows that nothing else was left there.
    WriteAll(folder + "/site1.merid", "an unrelated file beside the archive");

    const QString archive = folder + "/site1.taldata";
    QCOMPARE(QRestoreAndBackup::ExportSystemSettingAndDb(archive), 0);
    QCOMPARE(ReadAll(folder + "/site1.merid"), QByteArray("an unrelated file beside the archive"));
    QCOMPARE(TreeOf(folder), QStringList({"site1.merid", "site1.taldata"}));

    QProcess list;
    list.start("7z", {"l", "-slt", "--", archive});
    // Closing the input gives the archiver an end of file should it ask for a password, so that it
    // cannot sit waiting. The names can be listed without the password; the line "Encrypted = +"
    // shows that the contents are encrypted.
    list.closeWriteChannel();
    QVERIFY(list.waitForFinished(KorvaneTest::WaitMs(30000)));
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    for (const char* member : {"AccessControl.db", "Gather.db", "PersonPic.zip", "site1.merid"})
        QVERIFY2(listing.contains(QStringLiteral("Path = ") + member), member);
    QVERIFY(listing.contains("Encrypted = +"));

    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nsite=2\n");
    WriteAll(m_config + "/AccessControl.db", "changed");
    QFile::remove(m_config + "/FaceGather/Gather.db");
    WriteAll(m_config + "/PersonPic/p1.jpg", "changed picture");
    WriteAll(m_config + "/PersonPic/p2.jpg", "picture 2");

    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nsite=1\n"));
    QCOMPARE(ReadAll(m_config + "/AccessControl.db"), acs);
    QCOMPARE(ReadAll(m_config + "/FaceGather/Gather.db"), gather);
    QCOMPARE(ReadAll(m_config + "/PersonPic/p1.jpg"), QByteArray("picture 1"));
    // A picture added after the export stays: person pictures are replaced one by one, and the
    // folder is not cleared. That differs from the map folder, which ends up holding exactly what
    // the backup has.
    QCOMPARE(ReadAll(m_config + "/PersonPic/p2.jpg"), QByteArray("picture 2"));
    QVERIFY(!QFile::exists(m_config + "/AccessControl.db.dbtmp"));
    QVERIFY(!QFile::exists(m_config + "/SystemCfgAndDb.taldata.tmp"));
    // No working folder is left behind.
    for (const QString& name : QDir(m_config).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QVERIFY2(!name.startsWith("RestoreFileDir"), qPrintable(name));
}

void TestQRestoreAndBackup::unreadableArchiveFailsAndChangesNothing_data()
{
    QTest::addColumn<QString>("problem");
    QTest::newRow("other password") << "password";
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("not an archive") << "garbage";
}

void TestQRestoreAndBackup::unreadableArchiveFailsAndChangesNothing()
{
    QFETCH(QString, problem);
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nsite=1\n");
    WriteAll(m_config + "/AccessControl.db", "acs database");
    const QString archive = m_env->ProgramDir() + "/site.taldata";
    // In the password row the archive is made under a password other than the setting's. The
    // import tries the setting's own and must fail just as it does on damage. The other rows use
    // the right password, so only the damage can stop them.
    QCOMPARE(QRestoreAndBackup::ExportSystemSettingAndDb(archive, problem == "password" ? "not-the-setting"
                                                                                     : QRestoreAndBackup::ArchivePassword()),
             0);
    if (problem == "damaged") {
        QByteArray bytes = ReadAll(archive);
        // Flips bits in every seventh byte but spares 40 bytes at either end. The file still
        // begins and ends like an archive, and the damage is found on reading it. The exclusive or
        // with a value other than zero changes each byte it touches.
        for (int i = 40; i < bytes.size() - 40; i += 7)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
        WriteAll(archive, bytes);
    } else if (problem == "garbage") {
        WriteAll(archive, "this is no archive at all");
    }

    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nsite=2\n");
    WriteAll(m_config + "/AccessControl.db", "current");
    WriteAll(m_config + "/Emap/map.xml", "<current/>");
    // Asking for the key before the listing makes sure that code.dat is among the files listed.
    // Written later, it would appear as a file the failed import had added.
    const QByteArray key = GetPCValue();
    const QStringList before = TreeOf(m_config);

    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nsite=2\n"));
    QCOMPARE(ReadAll(m_config + "/AccessControl.db"), QByteArray("current"));
    QCOMPARE(ReadAll(m_config + "/Emap/map.xml"), QByteArray("<current/>"));
    QStringList after = TreeOf(m_config);
    QCOMPARE(after, before);
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), key);
}

void TestQRestoreAndBackup::craftedArchiveWritesOnlyListedFiles()
{
    // One settings file with several names that lead elsewhere: upwards, upwards from inside an
    // allowed folder, to an absolute path, or to a file that is not on the list. The one in
    // capitals matches a listed file and is to be written under the listed spelling. The key is
    // listed but serves to read the backup's secrets and is not adopted.
    const QByteArray merid = SettingsFile({
        {"SYSTEMCONFIG.INI", "[NormalConfig]\nfrom=archive\n"},
        {"../outside.txt", "escaped"},
        {"Emap/../../escaped.xml", "escaped"},
        {"Emap/evil.sh", "not a map"},
        {"/tmp/absolute.txt", "absolute"},
        {"../Vaultor/Config/../../../nvr-escape.cfg", "escaped"},
        {"unlisted.ini", "not listed"},
        {"code.dat", QByteArray(20, 'k')},
    });
    const QByteArray talk = StoreBytes(m_env->ProgramDir(), "VideoTalk.db", "talk database");
    // The archive's members are tested in the same way: paths that lead out, a script, a settings
    // name that belongs inside the settings file, and a known database in a subfolder. Of the
    // seven just VideoTalk.db and the settings file may have an effect, and the import still
    // succeeds.
    const QByteArray zip = CraftedZip({
        {"../escape.txt", "escaped"},
        {"../../escape2.txt", "escaped"},
        {"evil.sh", "unlisted"},
        {"SystemConfig.ini", "a listed settings name, but not a member a backup holds"},
        {"sub/AccessControl.db", "nested"},
        {"VideoTalk.db", talk},
        {"site.merid", merid},
    });
    const QString archive = m_env->ProgramDir() + "/work/crafted.taldata";
    WriteAll(archive, zip);
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nlocal=1\n");

    const QString outer = QFileInfo(m_config + "/..").absoluteFilePath();
    const QStringList outerBefore = QDir(outer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList programBefore = TreeOf(m_env->ProgramDir());

    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), 0);

    QCOMPARE(ReadAll(m_config + "/SystemConfig.ini"), QByteArray("[NormalConfig]\nfrom=archive\n"));
    QCOMPARE(ReadAll(m_config + "/VideoTalk.db"), talk);
    QVERIFY(!QFile::exists(m_config + "/SYSTEMCONFIG.INI"));
    QVERIFY(!QFile::exists(m_config + "/AccessControl.db"));
    // The archive's key never becomes this installation's.
    QVERIFY(ReadAll(m_config + "/code.dat") != QByteArray(20, 'k'));
    // The complete listing is compared, so a file written under a name nobody thought of fails the
    // test too. The folder above and the program folder are compared with their state before for
    // the same reason.
    QCOMPARE(TreeOf(m_config), QStringList({"SystemConfig.ini", "VideoTalk.db", "code.dat"}));
    QCOMPARE(QDir(outer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outerBefore);
    QCOMPARE(TreeOf(m_env->ProgramDir()), programBefore);
    // The machine may have a file of that name for reasons of its own, so its mere existence is
    // not held against the import; only the content from the backup is.
    QVERIFY(!QFile::exists("/tmp/absolute.txt") || ReadAll("/tmp/absolute.txt") != "absolute");
}

void TestQRestoreAndBackup::memberNamesOutsideTheNameEncodingLeaveNoWorkingFolder()
{
    // An archive from elsewhere (a tar archive, which the archiver reads under any name) whose folder and
    // file names are bytes that are no UTF-8; one folder lets no one in.
    const QByteArray scratch = QFile::encodeName(m_env->ProgramDir() + "/odd");
    const QByteArray folder = scratch + "/Sys\x88tem";
    // The names contain bytes that Qt's conversion of file names would not reproduce, so the files
    // are made with plain system calls. Names are passed as bytes throughout, and removed the same
    // way further down.
    QVERIFY(::mkdir(scratch.constData(), 0700) == 0 && ::mkdir(folder.constData(), 0700) == 0);
    for (const QByteArray& name : {folder + "/Task\xffScheme.xml", scratch + "/\xfe.merid"}) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0 && ::write(fd, "x", 1) == 1 && ::close(fd) == 0);
    }
    // A folder with no permissions cannot be listed or emptied by its owner until they are
    // changed. Unpacked from the archive it keeps them, and the removal of the working folder has
    // to cope with that.
    QVERIFY(::mkdir((folder + "/Locked").constData(), 0) == 0);
    const QString archive = m_env->ProgramDir() + "/odd.taldata";
    QProcess tar;
    tar.start("tar", {"cf", archive, "-C", QFile::decodeName(scratch), "."});
    QVERIFY(tar.waitForFinished(KorvaneTest::WaitMs(30000)) && tar.exitCode() == 0);
    // Gone by the same names: the test's own folders are removed by names in the encoding.
    ::unlink((folder + "/Task\xffScheme.xml").constData());
    ::unlink((scratch + "/\xfe.merid").constData());
    ::rmdir((folder + "/Locked").constData());
    ::rmdir(folder.constData());
    QVERIFY(::rmdir(scratch.constData()) == 0);
    const QStringList before = TreeOf(m_config);

    QRestoreAndBackup::CheckImportFile(archive);
    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    // Neither result is checked. Whether such an archive is refused or imported without effect is
    // left open; what counts is that no working folder remains and the configuration holds the
    // same files.
    QRestoreAndBackup::ImportSystemSetting();
    QCOMPARE(QDir(m_config).entryList({"RestoreFileDir*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    QCOMPARE(TreeOf(m_config), before);
}

void TestQRestoreAndBackup::archiveWithADamagedMemberChangesNothing_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QByteArray>("content");
    QTemporaryDir scratch; // the rows are made before a test's own folders
    const QByteArray persons = StoreBytes(scratch.path(), "ACSManagerDbFile.db", "imported persons");
    QTest::newRow("garbage person store") << QByteArray("ACSManagerDbFile.db") << TestFiles::Garbage();
    // Half of a real store still starts with a valid SQLite header, so a look at the first bytes
    // would accept it. Finding the damage takes a check of the database as a whole.
    QTest::newRow("person store cut in half") << QByteArray("ACSManagerDbFile.db") << persons.left(persons.size() / 2);
    QTest::newRow("garbage intercom store") << QByteArray("VideoTalk.db") << TestFiles::Garbage();
    QTest::newRow("another program's access records")
        << QByteArray("AccessControl.db") << WriteStore(scratch.path() + "/a/AccessControl.db", "other", "notes");
    // No bytes at all is not the same as damage: SQLite opens such a file as a new, empty
    // database. For the person store that would mean importing the loss of all persons, so it is
    // refused.
    QTest::newRow("emptied person store") << QByteArray("ACSManagerDbFile.db") << QByteArray();
    QTest::newRow("settings value out of range")
        << QByteArray("site.merid") << SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nDefaultStreamType=9\n"}});
    QTest::newRow("settings file cut") << QByteArray("site.merid")
                                       << SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nsite=3\n"}}).chopped(2);
}

// A backup whose settings, pictures and good stores all came through, but one member of which is damaged.
void TestQRestoreAndBackup::archiveWithADamagedMemberChangesNothing()
{
    QFETCH(QByteArray, member);
    QFETCH(QByteArray, content);
    QList<QPair<QByteArray, QByteArray>> members{
        {"AccessControl.db", StoreBytes(m_env->ProgramDir(), "AccessControl.db", "imported records")},
        {"ACSManagerDbFile.db", StoreBytes(m_env->ProgramDir(), "ACSManagerDbFile.db", "imported persons")},
        {"site.merid", SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nsite=3\n"}})},
    };
    bool replaced = false;
    for (auto& pair : members) {
        if (pair.first == member) {
            pair.second = content;
            replaced = true;
        }
    }
    // Members that are in the default list have their content exchanged, so the archive does not
    // hold them twice. VideoTalk.db is not among the three and is added at the end. In either case
    // exactly one member is bad.
    if (!replaced)
        members.append({member, content});
    const QString archive = m_env->ProgramDir() + "/work/damaged.taldata";
    WriteAll(archive, CraftedZip(members));

    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nlocal=1\n");
    WriteStore(m_config + "/ACSManagerDbFile.db", "local persons");
    WriteStore(m_config + "/AccessControl.db", "local records");
    WriteAll(m_config + "/Emap/map.xml", "<local/>");
    GetPCValue();
    // As in the test of the cut safety copy, the first reads of the key and the archive password
    // may write files, so they come before the snapshot.
    QRestoreAndBackup::ArchivePassword();
    const QMap<QString, QByteArray> before = ContentOf(m_config);

    Facetta::DamagedStores::TakeNotes();
    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QCOMPARE(ContentOf(m_config), before);
    // The archive's member is not one of the operator's stores: no note tells of a store set aside.
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
    const QString told = QRestoreAndBackup::ImportFailureText();
    // The settings member's name depends on the archive's, so the message speaks of the "settings
    // file" instead of naming it. A database is named by its file name.
    const QString named = member.endsWith(".merid") ? QStringLiteral("settings file") : QString::fromUtf8(member);
    QVERIFY2(told.contains(named) && told.contains("Nothing was changed"), qPrintable(told));
    QVERIFY(!QRestoreAndBackup::IsImportPending());
}

namespace {
// A whole database without a single table.
QByteArray NoTables(const QString& scratch)
{
    const QString path = scratch + "/no-tables.db";
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // Opening a database and closing it again would leave a file of no bytes. Setting user_version
    // forces SQLite to write its first page, which gives a valid database that has no tables, a
    // case apart from an emptied file.
    SqliteExec(db, "PRAGMA user_version = 7");
    sqlite3_close(db);
    return TestFiles::ReadAll(path);
}
} // namespace

void TestQRestoreAndBackup::databaseMembersAreJudgedByTheStoreTheyReplace_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("wrong"); // empty: taken
    QTemporaryDir scratch;
    // The table names the folder as well, so several stores with the same file name can be made in
    // one scratch folder, each for its own row.
    auto store = [&scratch](const QString& name, const QByteArray& table) {
        return WriteStore(scratch.path() + "/" + table + "/" + name, "row", table);
    };
    const QString foreign = QStringLiteral("belongs to another program");
    const QString empty = QStringLiteral("is empty");
    const QString damaged = QStringLiteral("is damaged");
    QTest::newRow("access records") << "AccessControl.db" << store("AccessControl.db", "access_record") << QString();
    // One known table is enough: a store with just person_link, or an intercom store with just
    // server_setting, is still the client's own. A database that has tables but none of the known
    // ones is taken for another program's, as with "notes" here.
    QTest::newRow("access records: person links only") << "AccessControl.db" << store("AccessControl.db", "person_link") << QString();
    QTest::newRow("access records: another program's") << "AccessControl.db" << store("AccessControl.db", "notes") << foreign;
    // Whether emptiness is acceptable depends on the store. Access records and the intercom may
    // come without tables, while persons and controllers are refused as empty.
    QTest::newRow("access records: emptied") << "AccessControl.db" << QByteArray() << QString();
    QTest::newRow("intercom: server address only") << "VideoTalk.db" << store("VideoTalk.db", "server_setting") << QString();
    QTest::newRow("intercom: another program's") << "VideoTalk.db" << store("VideoTalk.db", "vt_people") << foreign;
    QTest::newRow("intercom: no tables") << "VideoTalk.db" << NoTables(scratch.path()) << QString();
    QTest::newRow("persons") << "ACSManagerDbFile.db" << store("ACSManagerDbFile.db", "ACM_owner") << QString();
    QTest::newRow("persons: another program's") << "ACSManagerDbFile.db" << store("ACSManagerDbFile.db", "owner") << foreign;
    QTest::newRow("persons: emptied") << "ACSManagerDbFile.db" << QByteArray() << empty;
    QTest::newRow("persons: no tables") << "ACSManagerDbFile.db" << NoTables(scratch.path()) << empty;
    QTest::newRow("controllers: another program's") << "ACSRightDeviceDbFile.db" << store("ACSRightDeviceDbFile.db", "t") << foreign;
    QTest::newRow("controllers: emptied") << "ACSRightDeviceDbFile.db" << QByteArray() << empty;
    // The first 2048 bytes keep the header with the database's announced size, but the pages
    // behind it are cut off. It must be called damaged, not foreign or empty.
    QTest::newRow("controllers: cut in half") << "ACSRightDeviceDbFile.db"
                                               << store("ACSRightDeviceDbFile.db", "ACS_DEVICE_PERSION").left(2048) << damaged;
    QTest::newRow("alarm schemes: another program's") << "AlarmScheme.db" << store("AlarmScheme.db", "schemes") << foreign;
    QTest::newRow("alarm schemes") << "AlarmScheme.db" << store("AlarmScheme.db", "AlarmUniqueID") << QString();
    QTest::newRow("face gather: any database") << "Gather.db" << store("Gather.db", "anything") << QString();
}

// Each database a backup brings is judged as the store it replaces judges itself at every start.
void TestQRestoreAndBackup::databaseMembersAreJudgedByTheStoreTheyReplace()
{
    QFETCH(QString, member);
    QFETCH(QByteArray, content);
    QFETCH(QString, wrong);
    const QString path = m_env->ProgramDir() + "/unpacked/" + member;
    // The member lies in a folder of its own, as after unpacking. The last check compares its
    // bytes afterwards: judging a member must not repair it, convert it or set it aside.
    WriteAll(path, content);
    const QString told = QRestoreAndBackup::CheckDatabaseMember(path, member);
    if (wrong.isEmpty()) {
        QVERIFY2(told.isEmpty(), qPrintable(told));
    } else {
        QVERIFY2(told.contains(member) && told.contains(wrong), qPrintable(told));
    }
    // The member is only looked at.
    QCOMPARE(ReadAll(path), content);
}

void TestQRestoreAndBackup::archiveFailingMidwayPutsEverythingBack()
{
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nlocal=1\n");
    WriteStore(m_config + "/ACSManagerDbFile.db", "local persons");
    WriteAll(m_config + "/PersonPic/p1.jpg", "local picture");
    WriteAll(m_config + "/Emap/map.xml", "<local/>");
    const QByteArray key = GetPCValue();
    QRestoreAndBackup::ArchivePassword();
    QMap<QString, QByteArray> before = ContentOf(m_config);
    // The key file is left out of both snapshots and compared through GetPCValue() at the end,
    // after an unload, so the value read from the disk decides.
    before.remove("code.dat"); // the key is compared below
    const QString zip = m_env->ProgramDir() + "/work/PersonPic.zip";
    WriteAll(zip, CraftedZip({{"p1.jpg", "imported picture"}, {"p2.jpg", "new picture"}}));
    const QString archive = m_env->ProgramDir() + "/work/site.taldata";
    WriteAll(archive, CraftedZip({
                          {"ACSManagerDbFile.db", StoreBytes(m_env->ProgramDir(), "ACSManagerDbFile.db", "imported persons")},
                          {"VideoTalk.db", StoreBytes(m_env->ProgramDir(), "VideoTalk.db", "imported residents")},
                          {"PersonPic.zip", ReadAll(zip)},
                          {"site.merid", SettingsFile({{"SystemConfig.ini", "[NormalConfig]\nsite=3\n"},
                                                       {"Emap/other.xml", "<imported/>"}})},
                      }));
    // The last step, the key handover of the settings, fails after the stores and pictures were replaced.
    QRestoreAndBackupDeps::Instance().ImportLogicData = [](const QByteArray&, const QByteArray&, const QByteArray&,
                                                           const QByteArray&) { return -1; };

    QVERIFY(QRestoreAndBackup::PrepareImport(archive));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QMap<QString, QByteArray> after = ContentOf(m_config);
    after.remove("code.dat");
    // The names are compared before the contents, so that a failure first shows which file is
    // extra or absent and does not bury it in a difference of two whole maps.
    QCOMPARE(after.keys(), before.keys());
    QCOMPARE(after, before);
    QVERIFY2(QRestoreAndBackup::ImportFailureText().contains("Nothing was changed"),
             qPrintable(QRestoreAndBackup::ImportFailureText()));
    PCValue::Instance().Unload();
    QCOMPARE(GetPCValue(), key);
}

void TestQRestoreAndBackup::passwordStaysOffCommandLinesAndLogs()
{
    // The process id makes the password unique to this run, so a hit in the log or on a command
    // line cannot come from anything else.
    const QString password = QStringLiteral("Pw-%1-only-on-stdin").arg(QCoreApplication::applicationPid());
    // The archiver as started, seen from inside: its own command line, then the real archiver.
    const QString seen = m_env->ProgramDir() + "/cmdlines.txt";
    const QString wrapper = m_env->ProgramDir() + "/7z-wrapper.sh";
    // The script writes down its own command line from /proc, where the arguments are separated by
    // zero bytes that tr turns into spaces, and adds a line break. Then exec replaces it with the
    // real 7z, with the same arguments and the same standard input, so the password still arrives.
    // This needs a system with /proc.
    WriteAll(wrapper, QStringLiteral("#!/bin/sh\ntr '\\0' ' ' < /proc/$$/cmdline >> '%1'\necho >> '%1'\nexec 7z \"$@\"\n")
                          .arg(seen)
                          .toUtf8());
    // Without the right to execute, the script could not be started as the archiver, and the
    // export would fail before a command line was recorded.
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QRestoreAndBackup::SetArchiverProgram(wrapper);
    const QString log = m_env->ProgramDir() + "/print.log";
    wkl::DPrintLog::instance()->SetFile(QFile::encodeName(log).constData());

    WriteAll(m_config + "/AccessControl.db", "acs database");
    WriteAll(m_config + "/PersonPic/p.jpg", "picture");
    const QString archive = m_env->ProgramDir() + "/pw.taldata";
    QCOMPARE(QRestoreAndBackup::ExportSystemSettingAndDb(archive, password), 0);
    QStringList files;
    const QString out = m_env->ProgramDir() + "/out";
    // Unpacks directly, without an import, to show that the given password opens the archive. The
    // same call with the setting's password fails below; without that, an archive made with no
    // password or the wrong one would go unnoticed.
    QVERIFY(QRestoreAndBackup::UnCompressBackUpFile(archive, out, password, files));
    QCOMPARE(ReadAll(out + "/AccessControl.db"), QByteArray("acs database"));
    // The password was really used: the setting's value does not open it.
    QVERIFY(!QRestoreAndBackup::UnCompressBackUpFile(archive, out + "2", QRestoreAndBackup::ArchivePassword(), files));
    wkl::DPrintLog::instance()->SetFile(nullptr);

    const QByteArray cmdlines = ReadAll(seen);
    // At least five lines prove that the wrapper was really in use. With an empty record the two
    // searches for the password below would pass without having looked at anything.
    QVERIFY(cmdlines.count('\n') >= 5); // database, pictures (twice), settings file, two unpackings
    QVERIFY(!cmdlines.contains(password.toUtf8()));
    QVERIFY(!ReadAll(log).contains(password.toUtf8()));
    // A bare "-p" tells 7z to ask for the password, which then comes through standard input.
    // Anything attached to it would be the password itself, visible to every user who lists the
    // processes.
    for (const QString& argument : QRestoreAndBackup::CompressArguments("a.taldata", "f")
             + QRestoreAndBackup::ExtractArguments("a.taldata", "o"))
        QVERIFY(!argument.startsWith("-p") || argument == "-p");
}

void TestQRestoreAndBackup::backgroundExportReports()
{
    WriteAll(m_config + "/SystemConfig.ini", "[NormalConfig]\nsite=1\n");
    QRestoreAndBackupExport exporter;
    QSignalSpy finished(&exporter, &QRestoreAndBackupExport::Finished);
    QVERIFY(exporter.Start(m_env->ProgramDir() + "/bg.taldata"));
    // One export at a time: a second start is refused while the first is running. This holds
    // without waiting, because the end of the first is reported through the event loop, which does
    // not run between the two calls.
    QVERIFY(!exporter.Start(m_env->ProgramDir() + "/second.taldata"));
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY(QFile::exists(m_env->ProgramDir() + "/bg.taldata"));

    // Start() says yes although the target folder does not exist, as the export itself finds that
    // out. The failure arrives as -1 in the signal, so a caller has to wait for Finished and
    // cannot rely on Start() alone. It also shows that the object can be used again after an
    // export.
    QVERIFY(exporter.Start(m_env->ProgramDir() + "/missing-folder/x/bg.taldata"));
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.last().first().toInt(), -1);
}

// Runs with a QCoreApplication, so no display is needed. The application object is still required:
// the process id and the event loop behind QSignalSpy::wait() are used above.
QTEST_GUILESS_MAIN(TestQRestoreAndBackup)
#include "tst_qrestoreandbackup.moc"
