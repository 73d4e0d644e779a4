/*
 * Damages the client's configuration files between two runs and checks what the next start and
 * exit make of them. The helpers return a Damage, a function from good bytes to damaged ones, so
 * that a data row can name the damage before the good file exists. With a backup, a test saves,
 * lets BackupConfigFiles make the copy, damages the file and expects the good state back; without
 * one it expects the file to be set aside and the settings or store to begin anew. Notes of damage
 * are collected for the whole process, so tests call TakeNotes just before the step under test to
 * drop older ones.
 */
#include <QtTest>

#include <functional>


#include <QDataStream>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "System/qsystem.h"
#include "System/qsystemdeps.h"
#include "View/Common/vudevefunc.h"
#include "View/wndsplitconfig.h"
#include "facetta/cinifile.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/videotalkdbconnection.h"
#include "qtalclientapp.h"
#include "support/damagecases.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "support/filesizelimit.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

// How a file was damaged, from its last good content.
using Damage = std::function<QByteArray(const QByteArray& good)>;

// The unused parameter gives the function the signature of a Damage. Rows still wrap it as
// Damage(Garbage), because the stream operator of a test row takes the type it is given, and a
// bare function would not match the column.
QByteArray Garbage(const QByteArray&)
{
    return TestFiles::Garbage();
}

// Cut a few characters into the line that starts with marker.
Damage CutInto(const char* marker)
{
    // Four characters of the marker stay: cutting into "[FileConfig]" leaves a last line of
    // "[Fil". A marker that is not found gives -1 + 4, the first three bytes, so it has to occur
    // in the file. The lambda keeps only the pointer, so pass a string literal.
    return [marker](const QByteArray& good) { return good.left(good.indexOf(marker) + 4); };
}

// The section that starts with marker taken out whole: what remains reads cleanly, but misses a section
// every saved copy has.
Damage Without(const char* marker)
{
    return [marker](const QByteArray& good) {
        const int from = good.indexOf(marker);
        // The section ends at the next line that begins with a bracket, or at the end of the file.
        // In "[A]\nx=1\n[B]\ny=2\n", taking out "[A]" finds the line feed at 7 and keeps the text
        // from 8 on, "[B]\ny=2\n".
        const int next = good.indexOf("\n[", from + 1);
        return from < 0 ? good : good.left(from) + (next < 0 ? QByteArray() : good.mid(next + 1));
    };
}

Damage Replaced(const QByteArray& from, const QByteArray& to)
{
    // Works on a copy, since replace changes its object, and changes every occurrence. Text that
    // does not occur leaves the file good, so from must match exactly what the client writes.
    return [from, to](const QByteArray& good) { return QByteArray(good).replace(from, to); };
}

// A section of lines added at the end: the file still reads as ini.
Damage Appended(const QByteArray& lines)
{
    return [lines](const QByteArray& good) { return good + "\n" + lines; };
}

// What an ini file holds, each key as "Section/Key=value", whatever the order of its lines.
QStringList EntriesOf(const QString& path)
{
    const Facetta::CIniFile ini(path);
    QStringList entries;
    for (const QString& section : ini.Sections()) {
        for (const QString& key : ini.Keys(section))
            entries.append(section + '/' + key + '=' + ini.ReadValue(section, key).toString());
    }
    entries.sort();
    return entries;
}

// Ignores the good content, for files that are empty or belong to something else.
Damage Constant(const QByteArray& bytes)
{
    return [bytes](const QByteArray&) { return bytes; };
}

// Cut exactly where a line ends: the line that starts with marker and all after it are gone, and what is
// left reads cleanly.
Damage CutAtTheLineOf(const char* marker)
{
    // Searching with the line feed in front matches the marker only at the start of a line, and
    // the + 1 keeps that line feed. "a=1\nLogHoldTime=45\n" cut at "LogHoldTime=" leaves "a=1\n".
    // A marker on the very first line has no line feed before it, so nothing at all would be left.
    return [marker](const QByteArray& good) { return good.left(good.indexOf(QByteArray("\n") + marker) + 1); };
}

// Cut just after text, wherever in a line it ends.
Damage CutAfter(const char* text)
{
    // The cut can leave a value that is still valid: after "MaxDeviceCount=6", a saved 64 reads as
    // 6.
    return [text](const QByteArray& good) { return good.left(good.indexOf(text) + int(qstrlen(text))); };
}

// A document type declared before the root element: entities of its own, or one that points outside.
Damage WithDoctype(const char* root, const QByteArray& declaration)
{
    return [root, declaration](const QByteArray& good) {
        // The declaration goes right before the root element, after any XML declaration, the place
        // where XML allows it. The file therefore stays well formed and has to be refused for the
        // document type itself.
        const int at = good.indexOf(QByteArray("<") + root);
        return good.left(at) + "<!DOCTYPE " + root + " " + declaration + ">" + good.mid(at);
    };
}

// Entities built on each other: b is eight times a and c eight times b, so one use of c would
// expand to 64 copies of a. No element uses them, so the declaration alone must be enough for a
// refusal.
const QByteArray kEntityExpansion = "[<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]";
const QByteArray kExternalEntity = "SYSTEM \"file:///etc/passwd\"";

// levels of elements nested just before the marker (a closing tag).
Damage NestedBefore(const char* marker, int levels)
{
    return [marker, levels](const QByteArray& good) {
        // Each opened element is closed again, so only the depth is wrong: two levels give
        // "<n><n></n></n>" before the marker. Every occurrence of the marker gets the nest, which
        // is why callers pass the closing tag of the root.
        QByteArray nested;
        for (int i = 0; i < levels; ++i)
            nested += "<n>";
        for (int i = 0; i < levels; ++i)
            nested += "</n>";
        return QByteArray(good).replace(marker, nested + marker);
    };
}

// The rows of a plain XML store that is not plain: a document type, or deeper than the store ever nests
// (5000 levels before its closing tag, or its deepest element given one child: from becomes to).
void AddHostileXmlRows(const QString& name, const QByteArray& good, const char* root, const char* closing,
                       const char* from, const char* to)
{
    // The caller must have added the columns name, good and damage in this order. The file name
    // goes into each row name to keep the rows of different stores apart.
    const QByteArray tag = name.toUtf8();
    QTest::newRow(tag + ": entities declared") << name << good << WithDoctype(root, kEntityExpansion);
    QTest::newRow(tag + ": external document type") << name << good << WithDoctype(root, kExternalEntity);
    QTest::newRow(tag + ": nested 5000 deep") << name << good << NestedBefore(closing, 5000);
    QTest::newRow(tag + ": one level deeper than it ever is") << name << good << Replaced(from, to);
}
} // namespace

// Lets a std::function travel through a test column and QFETCH. It has to stand at global scope,
// outside the unnamed namespace, and before the first addColumn that uses it.
Q_DECLARE_METATYPE(Damage)

// The configuration files kept with a backup copy, damaged between two runs of the client: the start
// puts the last good state back before anything reads it, and the exit never copies damage over it.
class TestConfigFileDamage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settingsFiles_data();
    void settingsFiles();
    void settingsFilesWithoutBackup_data();
    void settingsFilesWithoutBackup();
    void settingsFilesCutWhereALineEnds_data();
    void settingsFilesCutWhereALineEnds();
    void settingsFilesWrittenByHandAreReadAsTheyAre();
    void xmlFiles_data();
    void xmlFiles();
    void storesWithoutBackup_data();
    void storesWithoutBackup();
    void masterSlaveStoreReadsTheLastGoodState_data();
    void masterSlaveStoreReadsTheLastGoodState();
    void masterSlaveSaveThatFailsIsReported();
    void secretFilesAreOwnerOnly();

private:
    // Held by pointer so that init can build a new environment for each data row.
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestConfigFileDamage::init()
{
    // The environment comes first, as the program folder given to QSystem below is taken from it.
    m_env.reset(new KorvaneTestEnv);
    // This singleton outlives a test, so values loaded by an earlier one would carry over.
    PCValue::Instance().Unload();
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
}

void TestConfigFileDamage::cleanup()
{
    // Runs after a failed test too, so it undoes whatever state the test left. QSystem goes first,
    // and the environment whose folder it was pointed at goes last.
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    // Assigning a default-made object drops any replacements a test put in.
    QSystemDeps::Instance() = QSystemDeps();
    PCValue::Instance().Unload();
    m_env.reset();
}

void TestConfigFileDamage::settingsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Damage>("damage");
    const QString system = QStringLiteral("SystemConfig.ini");
    const QString settings = QStringLiteral("Settings.ini");
    // The texts searched for in these rows rely on what settingsFiles and
    // settingsFilesWithoutBackup save first, such as 45 log days and a language count of 2. Change
    // the two sides together.
    QTest::newRow("system: truncated in a line") << system << CutInto("[FileConfig]");
    QTest::newRow("system: section lost") << system << Without("[NormalConfig]");
    QTest::newRow("system: empty") << system << Constant(QByteArray());
    QTest::newRow("system: garbage") << system << Damage(Garbage);
    QTest::newRow("system: another file") << system << Constant("[Other]\nKey=1\n");
    QTest::newRow("settings: truncated in a line") << settings << CutInto("[Language]");
    QTest::newRow("settings: section lost") << settings << Without("[ServerSetting]");
    QTest::newRow("settings: empty") << settings << Constant(QByteArray());
    QTest::newRow("settings: garbage") << settings << Damage(Garbage);
    QTest::newRow("settings: another file") << settings << Constant("[Other]\nKey=1\n");
    // 2000000000 still fits in an int, so reading the number succeeds and only a check of its
    // range can refuse it.
    QTest::newRow("settings: huge language count") << settings << Replaced("LanguageCount=2", "LanguageCount=2000000000");
    // Values that read as ini, but of another type or out of the range the client ever writes.
    QTest::newRow("system: log days not a number") << system << Replaced("LogHoldTime=45", "LogHoldTime=forty");
    // 0 and 1000 lie right outside the range 1 to 999, so together with the next row this tests
    // both ends.
    QTest::newRow("system: log days 0") << system << Replaced("LogHoldTime=45", "LogHoldTime=0");
    QTest::newRow("system: log days past 999") << system << Replaced("LogHoldTime=45", "LogHoldTime=1000");
    QTest::newRow("system: decoding out of range") << system << Replaced("VideoDecodeType=0", "VideoDecodeType=3");
    QTest::newRow("system: audio level of another type") << system << Replaced("AudioEnhanceLevel=-1", "AudioEnhanceLevel=1.5");
    QTest::newRow("system: first page not a number") << system << Replaced("InitialPage=0", "InitialPage=live");
    QTest::newRow("system: failed logins below 0") << system << Replaced("LoginFailedNum=0", "LoginFailedNum=-4");
    // Twenty nines do not fit in 64 bits either, so this fails as a number, whereas the -4 in the
    // row before reads well and fails on its range.
    QTest::newRow("system: lock-out time overflows") << system << Replaced("LoginFailedTime=0", "LoginFailedTime=99999999999999999999");
    QTest::newRow("system: mail encryption out of range") << system << Replaced("SMTPEncryptStyle=0", "SMTPEncryptStyle=5");
    QTest::newRow("settings: language count not a number") << settings << Replaced("LanguageCount=2", "LanguageCount=two");
    QTest::newRow("settings: language count below 0") << settings << Replaced("LanguageCount=2", "LanguageCount=-1");
    QTest::newRow("settings: language in force not a number") << settings << Replaced("CurrentLanguage=1", "CurrentLanguage=one");
    QTest::newRow("settings: language in force 0") << settings << Replaced("CurrentLanguage=1", "CurrentLanguage=0");
    // The line feed in the replacement adds a whole new key line, which lands in the same section,
    // right after the count.
    QTest::newRow("settings: language code of odd characters")
        << settings << Replaced("LanguageCount=2", "LanguageCount=2\nLanguageCode1=../../en");
    // The tests do not write this address themselves; the row depends on the client having put it
    // in the file.
    QTest::newRow("settings: cloud address of odd characters")
        << settings << Replaced("NimboServer1=cloud.korvane-cloud.example", "NimboServer1=cloud.example/$(halt) <x>");
    QTest::newRow("settings: peer server of odd characters")
        << settings << Replaced("P2PServer1=p2p.korvane-cloud.example", "P2PServer1=\"p2p example\"");
    // These keys are not written by the tests that use the rows, so there is no value to replace
    // and a section is added instead. 99999999999 is past the 32-bit range.
    QTest::newRow("settings: device count overflows") << settings << Appended("[SpecialSetting]\nMaxDeviceCount=99999999999\n");
    QTest::newRow("settings: device count below 0") << settings << Appended("[SpecialSetting]\nMaxDeviceCount=-5\n");
    QTest::newRow("settings: stream switch of another type") << settings << Appended("[Function]\nAutoSwitch=1.5\n");
    QTest::newRow("settings: flag of another type") << settings << Appended("[DevconfigLog]\nEnableDevconfigLog=maybe\n");
    QTest::newRow("settings: finger reader password not a number")
        << settings << Appended("[SpecialSetting]\nFingerReaderPassword=0xZZ\n");
}

void TestConfigFileDamage::settingsFiles()
{
    QFETCH(QString, name);
    QFETCH(Damage, damage);
    QTalClientApp app;

    // A run that saved settings of every kind, and its exit.
    QSystem* s = QSystem::ReloadForTest();
    // 45 is not the default, as settingsFilesWithoutBackup confirms, so finding it after the
    // damage proves that the saved state came back. The path and the mail server do the same for
    // values stored by the other saves.
    s->m_SystemConfig.LogHoldTime = 45;
    s->m_SystemConfig.RecordPath = QStringLiteral("/srv/records");
    s->m_SystemConfig.SMTPServer = QStringLiteral("mail.site.example");
    QVERIFY(s->SaveNormalConfig() && s->SaveFileConfig() && s->SaveAlarmConfig());
    // The values are only collected here, and the single Sync below writes them together.
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageCount"), 2);
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageName1"), QStringLiteral("English"));
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageName2"), QStringLiteral("Deutsch"));
    QVERIFY(s->m_SettingsIni->Sync());
    // Plays the exit: the settings object is gone before the files are copied, so the backup is
    // taken from files that no live object still holds.
    QSystem::DestroyInstance();
    app.BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    const QByteArray good = ReadAll(path);
    // Without an exact backup before the damage, the checks after it would prove nothing.
    QCOMPARE(ReadAll(backup), good);
    const QStringList goodEntries = EntriesOf(path);

    WriteAll(path, damage(good));

    // Two restarts, each with its exit: the settings of the last good state are all there every time (a
    // file that only lost keys has them back in their sections, not perhaps in the order they were).
    for (int run = 0; run < 2; ++run) {
        // The settings are loaded before RestoreConfigFiles runs and are not loaded again after
        // it, so the load itself must already find the good state.
        s = QSystem::ReloadForTest();
        app.RestoreConfigFiles();
        QCOMPARE(s->m_SystemConfig.LogHoldTime, 45);
        QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
        QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
        QCOMPARE(s->m_SettingsInfo.LanguageNames, (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")}));
        QSystem::DestroyInstance();
        app.BackupConfigFiles();
        // This comes after the exit that followed the damage: a bad file copied over the backup
        // would show here. The second run then starts from the repaired file.
        QCOMPARE(EntriesOf(backup), goodEntries);
    }
}

void TestConfigFileDamage::settingsFilesWithoutBackup_data()
{
    // Sharing the rows puts the same damage through both tests, with and without a backup.
    settingsFiles_data();
}

namespace {
// Lines that all read, only a section short (a file not all written yet, or another file's): with no better
// copy it is read as it is, and nothing is set aside.
bool OnlyASectionShort()
{
    // The decision hangs on the row names: renaming a row that contains one of these texts changes
    // what the test expects of it.
    const QByteArray tag = QTest::currentDataTag();
    return tag.contains("section lost") || tag.contains("another file");
}
} // namespace

void TestConfigFileDamage::settingsFilesWithoutBackup()
{
    QFETCH(QString, name);
    QFETCH(Damage, damage);
    QSystem* s = QSystem::ReloadForTest();
    s->m_SystemConfig.LogHoldTime = 45;
    QVERIFY(s->SaveNormalConfig() && s->SaveFileConfig() && s->SaveAlarmConfig());
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageCount"), 2);
    QVERIFY(s->m_SettingsIni->Sync());
    QSystem::DestroyInstance();
    const QString path = GetConfigFilePath(name);
    // Kept in a variable because the file set aside must later match these bytes exactly.
    const QByteArray damaged = damage(ReadAll(path));
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();

    s = QSystem::ReloadForTest();
    if (OnlyASectionShort()) {
        QVERIFY(ReadAll(path).startsWith(damaged)); // the load may add what it writes at first, nothing goes
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
        QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
        QSystem::DestroyInstance();
        return;
    }
    // The damaged file is kept, the settings start from their defaults, and the operator is told so.
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    // The helper returns an empty text when there is exactly one fitting note, and otherwise says
    // what is wrong. Its second argument is true where a backup put the file back and false where
    // there was none.
    const QString wrong = DamageCases::OneNoteMismatch(path, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The log days are stored in SystemConfig.ini only. When Settings.ini was the damaged file
    // they are still 45, so the check would fail there.
    if (name == QLatin1String("SystemConfig.ini"))
        QVERIFY(s->m_SystemConfig.LogHoldTime != 45);
    // What the client saves from now on goes to a new file; the kept one stays as it was.
    QVERIFY(s->SaveNormalConfig() && s->m_SettingsIni->Sync());
    QSystem::DestroyInstance();
    QTalClientApp app;
    // An exit after the new saves must not set aside anything further: the list below still holds
    // just the one damaged file.
    app.BackupConfigFiles();
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
}

void TestConfigFileDamage::settingsFilesCutWhereALineEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Damage>("damage");
    const QString system = QStringLiteral("SystemConfig.ini");
    const QString settings = QStringLiteral("Settings.ini");
    // What these cuts leave can be read without any error. Only a comparison with the backup shows
    // that keys are missing or that the last line differs.
    QTest::newRow("system: at the line of its log days") << system << CutAtTheLineOf("LogHoldTime=");
    QTest::newRow("system: at the line of its first page") << system << CutAtTheLineOf("InitialPage=");
    QTest::newRow("system: after a section heading") << system << CutAfter("[AlarmConfig]\n");
    QTest::newRow("system: at the line of a section heading") << system << CutAtTheLineOf("[FileConfig]");
    // The test saves 12 for this key, so the cut leaves a 1 that is a valid number in itself. The
    // key counts from 1 and the array from 0, so LikeSplite3 belongs to LikeSplite[2].
    QTest::newRow("system: inside its last number") << system << CutAfter("LikeSplite3=1");
    QTest::newRow("settings: at the line of its second language") << settings << CutAtTheLineOf("LanguageName2=");
    QTest::newRow("settings: after a section heading") << settings << CutAfter("[ServerSetting]\n");
    // Cuts the saved 64 down to a plausible 6, which no check of type or range would notice.
    QTest::newRow("settings: inside a number") << settings << CutAfter("MaxDeviceCount=6");
}

// The client writes both files whole, so what a cut left lacks keys the last good copy holds, or ends in a
// line that copy does not hold: damage, put back from that copy, which stays as it was.
void TestConfigFileDamage::settingsFilesCutWhereALineEnds()
{
    QFETCH(QString, name);
    QFETCH(Damage, damage);
    QTalClientApp app;
    QSystem* s = QSystem::ReloadForTest();
    s->m_SystemConfig.LogHoldTime = 45;
    s->m_SystemConfig.InitialPage = 4;
    s->m_SystemConfig.RecordPath = QStringLiteral("/srv/records");
    s->m_SystemConfig.SMTPServer = QStringLiteral("mail.site.example");
    // Two digits are needed here and for the device count below, so that a cut inside the number
    // leaves another valid number.
    s->m_SystemConfig.LikeSplite[2] = 12;
    QVERIFY(s->SaveNormalConfig() && s->SaveFileConfig() && s->SaveAlarmConfig() && s->SaveLikeSplits());
    // A reference into the QSystem instance, valid only until DestroyInstance below.
    Facetta::CIniFile& languages = *s->m_SettingsIni;
    languages.WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageCount"), 2);
    languages.WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageName1"), QStringLiteral("English"));
    languages.WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageName2"), QStringLiteral("Deutsch"));
    languages.WriteValueNoSync(QStringLiteral("SpecialSetting"), QStringLiteral("MaxDeviceCount"), 64);
    QVERIFY(languages.Sync());
    QSystem::DestroyInstance();
    app.BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    const QByteArray good = ReadAll(path);
    QCOMPARE(ReadAll(backup), good);
    const QByteArray cut = damage(good);
    // Guards the row itself: the damage must be a true cut, shorter than the good file and equal
    // to its beginning. A marker that no longer occurs in the file, for one, could leave something
    // else.
    QVERIFY2(cut.size() < good.size() && good.startsWith(cut), cut.constData());
    WriteAll(path, cut);
    Facetta::DamagedStores::TakeNotes();

    s = QSystem::ReloadForTest();
    app.RestoreConfigFiles();
    QCOMPARE(s->m_SystemConfig.LogHoldTime, 45);
    QCOMPARE(s->m_SystemConfig.InitialPage, 4);
    QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
    QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
    QCOMPARE(s->m_SystemConfig.LikeSplite[2], 12);
    QCOMPARE(s->m_SettingsInfo.LanguageNames, (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")}));
    QCOMPARE(s->m_SettingsInfo.MaxDeviceCount, 64);
    // The cut file is kept as it was found, even though a better copy replaced it, so nothing the
    // operator had is lost.
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{cut});
    const QString wrong = DamageCases::OneNoteMismatch(path, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QSystem::DestroyInstance();
    app.BackupConfigFiles();
    // Whole bytes are compared here, not sorted entries as in settingsFiles, because a cut file is
    // replaced by its backup as it stands, with the order of its lines.
    QCOMPARE(ReadAll(backup), good);
    QCOMPARE(ReadAll(path), good);

    // Put back, the file is its last good copy again: the next start finds nothing wrong.
    s = QSystem::ReloadForTest();
    app.RestoreConfigFiles();
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
    QSystem::DestroyInstance();
}

// Files written by hand, with fewer keys than the client writes and a last line not ended, and no last
// good copy to hold them against: read as they are, also once the exit made that copy.
void TestConfigFileDamage::settingsFilesWrittenByHandAreReadAsTheyAre()
{
    const QString system = GetConfigFilePath(QStringLiteral("SystemConfig.ini"));
    const QString settings = GetConfigFilePath(QStringLiteral("Settings.ini"));
    WriteAll(system, "[NormalConfig]\nLogHoldTime=45\n\n[FileConfig]\nRecordPath=/srv/records\n");
    // The last line ends in "MaxDeviceCount=6" with no line feed, just like the file cut inside a
    // number above. What sets the two apart is that no backup holds a longer line, so a rule that
    // refused every unfinished last line would break this test.
    WriteAll(settings, "[Language]\nLanguageCount=1\nLanguageName1=English\n[ServerSetting]\n"
                       "P2PServer1=p2p.site.example\nNimboServer1=cloud.site.example\n[SpecialSetting]\nMaxDeviceCount=6");
    Facetta::DamagedStores::TakeNotes();
    QTalClientApp app;
    // The first run has no backup to compare with. Its exit makes one from the same bytes, and the
    // second run must find the file in agreement with it.
    for (int run = 0; run < 2; ++run) {
        QSystem* s = QSystem::ReloadForTest();
        app.RestoreConfigFiles();
        QCOMPARE(s->m_SystemConfig.LogHoldTime, 45);
        QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
        QCOMPARE(s->m_SettingsInfo.MaxDeviceCount, 6);
        QCOMPARE(s->m_SettingsInfo.LanguageNames, QStringList{QStringLiteral("English")});
        QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
        QVERIFY(TestFiles::KeptAside(system).isEmpty() && TestFiles::KeptAside(settings).isEmpty());
        QSystem::DestroyInstance();
        app.BackupConfigFiles();
    }
}

void TestConfigFileDamage::xmlFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<Damage>("damage");
    // The good content is the file that comes with the build, so the rows depend on its 12 normal
    // splits and its 8 by 8 grid. If the file is not there, the check for empty content in
    // xmlFiles fails.
    const QByteArray split = ReadAll(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/BackupCfgFiles/WndSplit.xml"));
    const QString wndSplit = QStringLiteral("WndSplit.xml");
    QTest::newRow("split store: truncated") << wndSplit << split << CutInto("<CustomSplit");
    QTest::newRow("split store: empty") << wndSplit << split << Constant(QByteArray());
    QTest::newRow("split store: garbage") << wndSplit << split << Damage(Garbage);
    QTest::newRow("split store: another root") << wndSplit << split << Constant("<?xml version=\"1.0\"?><Users/>");
    // The right root and valid XML, yet a group that every good file has is absent and the other
    // one is empty.
    QTest::newRow("split store: a group lost") << wndSplit << split
                                                << Constant("<WndSplit><NormalSplit count=\"0\"/></WndSplit>");
    QTest::newRow("split store: huge count") << wndSplit << split
                                              << Replaced("<NormalSplit count=\"12\"", "<NormalSplit count=\"2000000000\"");
    // Each number fits in an int but their product, 6400000000, does not fit in 32 bits, so the
    // sides have to be checked before they are multiplied.
    QTest::newRow("split store: huge grid") << wndSplit << split
                                             << Replaced("row=\"8\" col=\"8\"", "row=\"80000\" col=\"80000\"");
    // Turns an element that closes itself into one with a child, one level below the deepest in
    // the store. The file stays well formed.
    AddHostileXmlRows(wndSplit, split, "WndSplit", "</WndSplit>", "x2=\"1\" y2=\"1\" />",
                      "x2=\"1\" y2=\"1\"><x/></Wnd>");
    // The file holds a sealed digest of the answer, not the answer. Both questions share one
    // sealed text, so a single replacement below alters both of them.
    QByteArray sealed;
    EncVudeveAPI::FastEnc(EncVudeveAPI::GetMd5("blue"), "installation key", sealed);
    const QByteArray answer = "<Node id=\"0\" check=\"" + sealed + "\"/>";
    const QByteArray questions = "<?xml version=\"1.0\"?><ClientConfig>" + answer + "<Node id=\"11\" check=\"" + sealed
                                 + "\"/></ClientConfig>";
    const QString clientConfig = QStringLiteral("ClientConfig.xml");
    // A valid file of the client, but of the wrong kind, so the name of the root has to be checked
    // and not just the syntax.
    QTest::newRow("security questions: another root") << clientConfig << questions
                                                       << Constant("<?xml version=\"1.0\"?><WndSplit/>");
    AddHostileXmlRows(clientConfig, questions, "ClientConfig", "</ClientConfig>", "\"/></ClientConfig>",
                      "\"><x/></Node></ClientConfig>");
    // Well-formed, but not what the client writes.
    QTest::newRow("security questions: question id overflows") << clientConfig << questions
                                                                << Replaced("id=\"0\"", "id=\"99999999999\"");
    QTest::newRow("security questions: question id not a number") << clientConfig << questions
                                                                   << Replaced("id=\"0\"", "id=\"zero\"");
    // 9 lies between the two ids that are accepted, 0 and 11, so comparing with a lowest and a
    // highest id would not be enough.
    QTest::newRow("security questions: no such question") << clientConfig << questions << Replaced("id=\"11\"", "id=\"9\"");
    // Both nodes now carry id 0. Each is fine alone, so the reader has to remember which ids it
    // has seen.
    QTest::newRow("security questions: one question answered twice") << clientConfig << questions
                                                                      << Replaced("id=\"11\"", "id=\"0\"");
    // Only the first 30 characters are exchanged, so the text still ends like a sealed one and
    // must fail when it is opened.
    QTest::newRow("security questions: answer not sealed") << clientConfig << questions
                                                            << Replaced(sealed.left(30), "not*sealed*");
    // Sealed with the same key, so it opens without trouble, but what comes out is no digest. The
    // lambda is called on the spot because FastEnc returns its result through a parameter.
    QTest::newRow("security questions: answer sealed from no digest")
        << clientConfig << questions << Replaced(sealed, [] {
               QByteArray other;
               EncVudeveAPI::FastEnc("1234", "installation key", other);
               return other;
           }());
    const QByteArray channelNumbers = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DeviceChannelNumber version=\"1.0\">"
                                      "<Device idUnique=\"5\"><Channel idUnique=\"7\" DefinedNumber=\"12\" No=\"0\"/>"
                                      "</Device></DeviceChannelNumber>";
    // Here the Channel inside a Device is the deepest element, and the last replacement puts a
    // child into it.
    AddHostileXmlRows(QStringLiteral("DefineDeviceChannelNumber.xml"), channelNumbers, "DeviceChannelNumber",
                      "</DeviceChannelNumber>", "No=\"0\"/>", "No=\"0\"><x/></Channel>");
    QTest::newRow("task plans: another root") << QStringLiteral("TaskScheme.xml")
                                               << QByteArray("<?xml version=\"1.0\"?><MonitorPlanScheme><Plan/></MonitorPlanScheme>")
                                               << Constant("<?xml version=\"1.0\"?><ClientConfig/>");
    // The device id is 2 to the power of 32 plus 1 and belongs to the good content, so it must be
    // read with 64 bits. The item id in the row "huge id" has to be refused for its size all the
    // same.
    const QByteArray favorites = "<?xml version=\"1.0\"?><Favorite><Group GroupName=\"Lobby\" GroupID=\"0\">"
                                 "<Channel ITEMID=\"1\" ChannelID=\"12\" DeviceID=\"4294967297\"/></Group></Favorite>";
    QTest::newRow("favourites: cut") << QStringLiteral("Favorite.xml") << favorites << CutInto("<Channel");
    QTest::newRow("favourites: another root") << QStringLiteral("Favorite.xml") << favorites << Constant("<?xml version=\"1.0\"?><Users/>");
    QTest::newRow("favourites: huge id") << QStringLiteral("Favorite.xml") << favorites << Replaced("ITEMID=\"1\"", "ITEMID=\"99999999999\"");
    // This good content has no XML declaration, so a check that insists on one would wrongly
    // refuse it.
    const QByteArray regions = "<SplitInfo version=\"1.13.0\"><CameraInfo id=\"0\" CameraID=\"1$1$0$0\" SplitMode=\"1+3\" "
                               "Status=\"1\" PicWidth=\"1920\" PicHeight=\"1080\" Wnd0_left=\"10\"/></SplitInfo>";
    QTest::newRow("split regions: garbage") << QStringLiteral("SplitInfo.xml") << regions << Damage(Garbage);
    QTest::newRow("split regions: another root") << QStringLiteral("SplitInfo.xml") << regions << Constant("<WndSplit/>");
    QTest::newRow("split regions: huge width") << QStringLiteral("SplitInfo.xml") << regions
                                                << Replaced("PicWidth=\"1920\"", "PicWidth=\"99999999999\"");
    // Plain text with one camera to a line, so there is no syntax to fail on. The cut leaves
    // "9$1$" as the second line, and each line must be checked for its form.
    const QByteArray fisheye = "7$1$0$0,1,3\n9$1$0$2,0,0\n";
    QTest::newRow("fisheye status: cut") << QStringLiteral("FishStatus.txt") << fisheye << CutInto("9$1");
    QTest::newRow("fisheye status: garbage") << QStringLiteral("FishStatus.txt") << fisheye << Damage(Garbage);
    // Gives ",1,300" in the first line: still the right number of fields, but a value out of
    // range.
    QTest::newRow("fisheye status: huge mode") << QStringLiteral("FishStatus.txt") << fisheye << Replaced(",1,3", ",1,300");
    const QByteArray masterSlave = "<?xml version=\"1.0\"?><MasterSlaveList><MasterSlave id=\"7$1$0$0\" role=\"1\">"
                                   "<Slave id=\"9$1$0$0\" preset=\"3\"><PointPair index=\"1\"><Point mx=\"10\"/>"
                                   "</PointPair></Slave></MasterSlave></MasterSlaveList>";
    QTest::newRow("master-slave: cut") << QStringLiteral("MasterSlave.xml") << masterSlave << CutInto("<Slave");
    QTest::newRow("master-slave: another root") << QStringLiteral("MasterSlave.xml") << masterSlave
                                                << Constant("<?xml version=\"1.0\"?><FishLinkList/>");
    QTest::newRow("fisheye links: another root")
        << QStringLiteral("fishlink.xml")
        << QByteArray("<?xml version=\"1.0\"?><FishLinkList><FishLink id=\"12$1$0$0\"><Ball id=\"15$1$0$0\" "
                      "ptzenable=\"1\"/></FishLink></FishLinkList>")
        << Constant("<?xml version=\"1.0\"?><MasterSlaveList/>");
    // A store with no views is just its count: the stream writes four zero bytes, and the cut row
    // keeps two of them.
    QByteArray views;
    {
        QDataStream out(&views, QIODevice::WriteOnly);
        out << quint32(0);
    }
    QTest::newRow("views: cut") << QStringLiteral("ViewItem.dat") << views << Constant(views.left(2));
    // QDataStream reads the high byte first, so this is a count of 2147483647 with no views behind
    // it. The count must be held against the data that follows before anything is reserved for it.
    QTest::newRow("views: huge count") << QStringLiteral("ViewItem.dat") << views << Constant(QByteArray::fromHex("7fffffff"));
}

void TestConfigFileDamage::storesWithoutBackup_data()
{
    xmlFiles_data();
}

void TestConfigFileDamage::storesWithoutBackup()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, good);
    QFETCH(Damage, damage);
    QTalClientApp app;
    const QString path = GetConfigFilePath(name);
    const QByteArray damaged = damage(good);
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();

    // The start keeps the damaged file aside and says so; its owner then starts afresh, and no exit copies
    // the damage anywhere.
    app.RestoreConfigFiles();
    // With no backup nothing is put in the place of the damaged file, and its path stays free for
    // the owner to write anew.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    const QString wrong = DamageCases::OneNoteMismatch(path, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    app.BackupConfigFiles();
    // There is no file at the path now, so the exit has nothing to copy and must not make a backup
    // out of the damage.
    QVERIFY(!QFile::exists(Facetta::VudeveFun::BackupPathOf(path)));
    // A second start finds no file, which is no damage: the list of files set aside does not grow.
    app.RestoreConfigFiles();
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
}

void TestConfigFileDamage::xmlFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, good);
    QFETCH(Damage, damage);
    // Stops a row whose good content could not be read, as an empty file would make the
    // comparisons below meaningless.
    QVERIFY(!good.isEmpty());
    QTalClientApp app;
    const QString path = GetConfigFilePath(name);
    WriteAll(path, good);
    // Also shows that the good content is accepted: if the exit did not copy it, there would be
    // nothing to put back below.
    app.BackupConfigFiles();

    const QByteArray damaged = damage(good);
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();
    app.RestoreConfigFiles();
    QCOMPARE(ReadAll(path), good);
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    const QString wrong = DamageCases::OneNoteMismatch(path, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The exit after the repair must leave the backup equal to the good content.
    app.BackupConfigFiles();
    QCOMPARE(ReadAll(Facetta::VudeveFun::BackupPathOf(path)), good);

    // Equal bytes do not prove that the owner of the file can use them, so two stores are also
    // loaded by the code that reads them in the client. 10 is the mx of the one point in the good
    // content.
    if (name == QLatin1String("MasterSlave.xml")) {
        MasterSlaveInfo_t info;
        QVERIFY(QMasterSlaveConfigManager().GetConfig("7$1$0$0", info));
        QCOMPARE(info.slaveList.front().groups.front().points.front().mx, 10);
    }
    if (name == QLatin1String("WndSplit.xml")) {
        app.LoadWndSplitConfig();
        QCOMPARE(app.m_pWndSplitConfig->nNormalCount, 12);
        // The last of the 12 splits is the 8 by 8 grid, which makes 64. This is the grid that the
        // row "huge grid" changes.
        QCOMPARE(app.m_pWndSplitConfig->normalSplits[11].count, 64);
    }
}

namespace {
// Builds an entry with one slave and one group whose points have mx from 0 to points - 1. The
// number of points sets the size of the saved file, which the test with the file-size limit uses.
MasterSlaveInfo_t MasterSlaveConfig(const char* master, int points)
{
    MasterSlaveInfo_t config;
    config.id = master;
    config.role = 1;
    SlaveInfo_t slave;
    slave.id = "9$1$0$0";
    MasterSlavePointPair_t group;
    group.index = 1;
    for (int i = 0; i < points; ++i) {
        MasterSlavePoint_t point;
        point.mx = i;
        group.points.push_back(point);
    }
    slave.groups.push_back(group);
    config.slaveList.push_back(slave);
    return config;
}

// Asks a new manager object, so that the answer comes from the file and not from what another
// store still has in memory.
bool Stored(const char* master)
{
    MasterSlaveInfo_t info;
    return QMasterSlaveConfigManager().GetConfig(master, info);
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

void TestConfigFileDamage::masterSlaveStoreReadsTheLastGoodState_data()
{
    // These rows hold the finished bytes and not a Damage, as none of them is made from the good
    // file. The test fetches damaged and backup, and each damage is to be seen with and without a
    // backup.
    DamageCases::AddRows({{"emptied", QByteArray()},
                          {"cut", QByteArray("<?xml version=\"1.0\"?>\n<MasterSlaveList>\n    <MasterSlave id=\"7$1")},
                          {"garbage", TestFiles::Garbage()},
                          {"another root", QByteArray("<?xml version=\"1.0\"?><FishLinkList/>")}});
}

// The store reads its file itself, also when no start restored it first: a damaged file is never read in
// part and then rewritten from that part by the next change.
void TestConfigFileDamage::masterSlaveStoreReadsTheLastGoodState()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, backup);
    const QString path = QMasterSlaveConfigManager::FilePath();
    QVERIFY(QMasterSlaveConfigManager().SetConfig(MasterSlaveConfig("7$1$0$0", 4)));
    // Besides the rights of the owner, Qt reports on Unix those of the current user. These are
    // masked out, or the comparison would fail on a file that is owner-only.
    QCOMPARE(QFile(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);
    if (backup)
        QTalClientApp().BackupConfigFiles();
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();

    // Made after the damage was written, so this store meets the damaged file without
    // RestoreConfigFiles having run.
    QMasterSlaveConfigManager store;
    MasterSlaveInfo_t info;
    // The entry is found exactly when there was a backup to take it from.
    QCOMPARE(store.GetConfig("7$1$0$0", info), backup);
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    const QString wrong = DamageCases::OneNoteMismatch(path, backup);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The next change keeps what the last good state held, and the damaged copy stays as it was.
    QVERIFY(store.SetConfig(MasterSlaveConfig("8$1$0$0", 2)));
    QVERIFY(Stored("8$1$0$0"));
    // The save after the damage must not lose restored entries. Without a backup the old entry is
    // gone and only the new one is there.
    QCOMPARE(Stored("7$1$0$0"), backup);
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
}

void TestConfigFileDamage::masterSlaveSaveThatFailsIsReported()
{
    const QString path = QMasterSlaveConfigManager::FilePath();
    QMasterSlaveConfigManager store;
    QVERIFY(store.SetConfig(MasterSlaveConfig("7$1$0$0", 2)));
    // The content that both failing saves below must leave in place.
    const QByteArray before = ReadAll(path);
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    // Earlier messages are dropped so that the count of two below belongs to the two failing saves
    // alone.
    notify->ClearHistory();

    // A file-size limit stands in for a full disk: the new file cannot be written whole.
    bool added = true;
    // Both start as true, the wrong answer, so only a save that really reported failure lets the
    // checks below pass.
    bool removed = true;
    {
        // The limit lasts for this block only. It has to be lifted before the last save of the
        // test, which must succeed.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.IsSet());
        // Even at 15 bytes for each point, 400 points make 6000 bytes, well past the limit of
        // 4096.
        added = store.SetConfig(MasterSlaveConfig("8$1$0$0", 400));
        MasterSlaveInfo_t emptied = MasterSlaveConfig("7$1$0$0", 0);
        // Storing an entry with no slaves removes it. This save is small in itself, but the 400
        // points of the change before it are still held in memory and would be written too, so it
        // also fails.
        emptied.slaveList.clear();
        removed = store.SetConfig(emptied);
    }

    QVERIFY(!added);
    QVERIFY(!removed);
    // The old file is whole, so a failed save neither empties it nor leaves it half written.
    QCOMPARE(ReadAll(path), before);
    const auto shown = notify->History();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().text.contains(QStringLiteral("could not be saved")) && shown.first().text.contains(path),
             qPrintable(shown.first().text));
    // The change holds for the run and reaches the file with the next save that works.
    QVERIFY(store.SetConfig(MasterSlaveConfig("9$1$0$0", 1)));
    // One working save brings everything that was pending: the entry that was too large, the new
    // one, and the removal of the first.
    QVERIFY(Stored("8$1$0$0") && Stored("9$1$0$0") && !Stored("7$1$0$0"));
}

void TestConfigFileDamage::secretFilesAreOwnerOnly()
{
    // As an earlier version left them: readable by every user of the machine.
    const QStringList names{QStringLiteral("MasterSlave.xml"), QStringLiteral("ACSManagerDbFile.db"),
                            QStringLiteral("ACSRightDeviceDbFile.db"), QStringLiteral("AccessControl.db"),
                            QStringLiteral("VideoTalk.db"), QStringLiteral("ACSManagerDbFile.db-wal"),
                            QStringLiteral("MasterSlave.xml.bak")};
    // Read and write for the owner, read for everybody else, as a file gets with common default
    // rights.
    const QFileDevice::Permissions everyone = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& name : names) {
        const QString path = GetConfigFilePath(name);
        // The content does not matter here, as only the rights are looked at, so one letter serves
        // for the databases too.
        WriteAll(path, "x");
        QVERIFY(QFile::setPermissions(path, everyone));
    }
    QTalClientApp().KeepSecretFilesToOwner();
    for (const QString& name : names) {
        // Reads the rights from the disk again. The list includes a write-ahead file and a backup,
        // as these hold the same secrets as the store they belong to.
        const QFileDevice::Permissions rights = QFile(GetConfigFilePath(name)).permissions();
        QVERIFY2(!(rights & (QFileDevice::ReadGroup | QFileDevice::ReadOther)), qPrintable(name));
    }

    // A new intercom store is owner-only from its creation on.
    const QString talk = GetConfigFilePath(QStringLiteral("New/VideoTalk.db"));
    {
        // The block closes the connection before the rights are read.
        MeridLogic::VideoTalkDbConnection db(talk.toStdString(), true, "CREATE TABLE IF NOT EXISTS t (x)", "test");
        QVERIFY(db.Db() != nullptr);
    }
    QCOMPARE(QFile(talk).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);
}

QTEST_MAIN(TestConfigFileDamage)
#include "tst_configfiledamage.moc"
