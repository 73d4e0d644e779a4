// The two settings files and the installation's key file, found damaged at a start of the client: a file far
// larger or of far more keys than the client writes, one cut in a line, one with a value longer than its
// field, a key file of zeros. The start tells the operator, the last good copy is in force and stays as it
// was; a healthy file, also one of an earlier version or written by hand, loads and renews its copy. A hand
// edit costs no more than itself: keys taken out come back alone, a line of no ini form goes alone, and a
// last line saved without its line break stays the operator's.
// Each row starts a client: the damaged files run apart from the rest, so that neither run grows long.
// ctest-part: damagedFileIsToldAndItsGoodCopyKept
#include <QtTest>

#include <climits>
#include <functional>
#include <utility>

#include <QDialog>
#include <QSet>
#include <QTranslator>

#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "ctalapplication.h"
#include "facetta/cinifile.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/acsstorestarts.h"
#include "support/damagecases.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using TestFiles::ReadAll;
using TestFiles::WriteAll;

namespace {
// A file's bytes from the content the last run left.
using Edit = std::function<QByteArray(const QByteArray& good)>;
// Settings a run changes before it saves every section.
using Change = std::function<void(QSystem*)>;

const QString kSystem = QStringLiteral("SystemConfig.ini");
const QString kSettings = QStringLiteral("Settings.ini");

Edit Appended(const QByteArray& lines)
{
    return [lines](const QByteArray& good) { return good + lines; };
}

Edit Replaced(const QByteArray& from, const QByteArray& to)
{
    return [from, to](const QByteArray& good) { return QByteArray(good).replace(from, to); };
}

// Cut right behind the marker: the line the marker starts is not ended.
Edit CutBehind(const QByteArray& marker)
{
    return [marker](const QByteArray& good) { return good.left(good.indexOf(marker) + marker.size()); };
}

Edit Without(const QByteArrayList& keys)
{
    return [keys](const QByteArray& good) {
        QByteArrayList lines = good.split('\n');
        for (const QByteArray& key : keys) {
            for (int i = lines.size() - 1; i >= 0; --i) {
                if (lines.at(i).startsWith(key + '='))
                    lines.removeAt(i);
            }
        }
        return lines.join('\n');
    };
}

// The file's last line replaced by another, saved without a final line break.
Edit LastLineSavedUnended(const QByteArray& from, const QByteArray& to)
{
    return [from, to](const QByteArray& good) {
        return good.endsWith('\n' + from + '\n') ? good.left(good.size() - from.size() - 1) + to : good;
    };
}

Edit Prepended(const QByteArray& lines)
{
    return [lines](const QByteArray& good) { return lines + good; };
}

// One edit after the other.
Edit Then(const Edit& first, const Edit& second)
{
    return [first, second](const QByteArray& good) { return second(first(good)); };
}

Edit Constant(const QByteArray& bytes)
{
    return [bytes](const QByteArray&) { return bytes; };
}

// A section of that many keys, each a few bytes.
QByteArray ManyKeys(int count)
{
    QByteArray keys = "[Extra]\n";
    for (int i = 0; i < count; ++i)
        keys += 'k' + QByteArray::number(i, 36) + "=1\n";
    return keys;
}

// The longest path the platform takes, in bytes (PATH_MAX counts the terminating zero).
QByteArray PathOf(int bytes)
{
    return "/srv/" + QByteArray(bytes - 5, 'r');
}

// What the last run saved: every section of SystemConfig.ini and the language list of Settings.ini.
void SaveARun(int logDays, const Change& change = {})
{
    QSystem* s = QSystem::ReloadForTest();
    s->m_SystemConfig.LogHoldTime = logDays;
    s->m_SystemConfig.RecordPath = QStringLiteral("/srv/records");
    s->m_SystemConfig.SMTPServer = QStringLiteral("mail.site.example");
    s->m_SystemConfig.SMTPRecieverList = QStringList{QStringLiteral("ops@site.example")};
    if (change)
        change(s);
    QVERIFY(s->SaveNormalConfig() && s->SaveFileConfig() && s->SaveAlarmConfig() && s->SaveLikeSplits());
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageCount"), 2);
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageName1"), QStringLiteral("English"));
    s->m_SettingsIni->WriteValueNoSync(QStringLiteral("Language"), QStringLiteral("LanguageName2"), QStringLiteral("Deutsch"));
    QVERIFY(s->m_SettingsIni->Sync());
    QSystem::DestroyInstance();
}

// The client of one row, started up to its first dialog and stopped when the row ends, whatever its outcome: a
// check that fails returns from the row at once, and a client left running takes the next row down with it.
class StartedClient
{
public:
    StartedClient() { AcsStoreStarts::StartUntilFirstDialog(m_app); }
    ~StartedClient() { Stop(); }
    StartedClient(const StartedClient&) = delete;
    StartedClient& operator=(const StartedClient&) = delete;
    void Stop()
    {
        if (std::exchange(m_running, false))
            AcsStoreStarts::Stop(m_app);
    }

private:
    QTalClientApp m_app;
    bool m_running = true;
};

// The keys of an ini file's bytes, each as "section/key".
QSet<QByteArray> KeysOf(const QByteArray& bytes)
{
    QSet<QByteArray> keys;
    QByteArray section;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith('['))
            section = line;
        else if (line.contains('='))
            keys.insert(section + '/' + line.left(line.indexOf('=')));
    }
    return keys;
}

// Marks every text of one translation context, as a language of the client would replace it.
class MarkingTranslator : public QTranslator
{
public:
    MarkingTranslator(QByteArray context, QString mark) : m_context(std::move(context)), m_mark(std::move(mark)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (m_context != context || !sourceText || !*sourceText)
            return QString();
        return m_mark + QString::fromUtf8(sourceText);
    }

private:
    QByteArray m_context;
    QString m_mark;
};

// The line of the file that starts with the text, counted from 1; 0 when there is none.
int LineNumberOf(const QByteArray& bytes, const QByteArray& start)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(start))
            return i + 1;
    }
    return 0;
}

// The texts of the boxes shown that name the file.
QStringList BoxesNaming(KorvaneTestEnv& env, const QString& path)
{
    return env.Boxes().ShownTexts().filter(path);
}
} // namespace

// What a run must have in force of a file's settings.
using InForce = std::function<bool(const QSystem&)>;

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(InForce)

class TestSettingsFilesAtStart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void damagedFileIsToldAndItsGoodCopyKept_data();
    void damagedFileIsToldAndItsGoodCopyKept();
    void healthyFileLoadsAndRenewsItsCopy_data();
    void healthyFileLoadsAndRenewsItsCopy();
    void keyFileOfZerosIsToldAtStart();
    void keysTakenOutByHandComeBackAlone_data();
    void keysTakenOutByHandComeBackAlone();
    void lastLineSavedWithoutItsLineBreakIsAnEdit_data();
    void lastLineSavedWithoutItsLineBreakIsAnEdit();
    void strayLineCostsItselfAlone_data();
    void strayLineCostsItselfAlone();
    void brokenSectionHeadCostsItsSection_data();
    void brokenSectionHeadCostsItsSection();
    void fileSavedWithCarriageReturnsOnlyReadsAsItIs();
    void startBoxIsInTheLanguageLoadedAfterTheFilesAreRead_data();
    void startBoxIsInTheLanguageLoadedAfterTheFilesAreRead();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestSettingsFilesAtStart::init()
{
    m_env.reset(new KorvaneTestEnv);
    PCValue::Instance().Unload();
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
}

void TestSettingsFilesAtStart::cleanup()
{
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    LXGUI::LXModalHook::SetDialogAnswerer({});
    PCValue::Instance().Unload();
    m_env.reset();
}

void TestSettingsFilesAtStart::damagedFileIsToldAndItsGoodCopyKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Edit>("damage");
    const QByteArray padding = QByteArray(64 * 1024 * 1024, 'x');
    for (const QString& name : {kSystem, kSettings}) {
        const QByteArray tag = name.toUtf8();
        QTest::newRow(tag + ": padded to 64 MB") << name << Appended("[Padding]\nFill=" + padding + "\n");
        QTest::newRow(tag + ": 300,000 keys more") << name << Appended(ManyKeys(300000));
        // Within the size of a file of the longest paths, but far more keys than any the client writes.
        QTest::newRow(tag + ": 5,000 keys more in 40 KB") << name << Appended(ManyKeys(5000));
    }
    QTest::newRow("system: cut in a number") << kSystem << CutBehind("LogHoldTime=4");
    QTest::newRow("system: cut in a path") << kSystem << CutBehind("RecordPath=/srv/rec");
    QTest::newRow("system: cut behind a key's name") << kSystem << CutBehind("SMTPServer=");
    QTest::newRow("system: a path of 8 MB") << kSystem
                                            << Replaced("RecordPath=/srv/records", "RecordPath=" + PathOf(8 << 20));
    QTest::newRow("system: a path past the platform's longest")
        << kSystem << Replaced("RecordPath=/srv/records", "RecordPath=" + PathOf(PATH_MAX));
    QTest::newRow("system: a sound past the platform's longest")
        << kSystem << Replaced("GlobalSoundPath=./", "GlobalSoundPath=." + PathOf(PATH_MAX) + "/");
    QTest::newRow("system: a mail server past its field")
        << kSystem << Replaced("SMTPServer=mail.site.example", "SMTPServer=" + QByteArray(52, 'm') + ".site.example");
    QTest::newRow("system: a mail receiver past its field")
        << kSystem << Replaced("ops@site.example", "ops@site.example," + QByteArray(53, 'r') + "@site.example");
    QTest::newRow("settings: a help file past the platform's longest")
        << kSettings << Replaced("LanguageCount=2", "LanguageCount=2\nHelpFile1=" + PathOf(PATH_MAX));
}

void TestSettingsFilesAtStart::damagedFileIsToldAndItsGoodCopyKept()
{
    QFETCH(QString, name);
    QFETCH(Edit, damage);
    SaveARun(45);
    QTalClientApp().BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    const QByteArray good = ReadAll(path);
    QCOMPARE(ReadAll(Facetta::VudeveFun::BackupPathOf(path)), good);
    const QByteArray damaged = damage(good);
    QVERIFY(damaged != good);
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    StartedClient app;
    // Told once, in the start's box: where the damaged file was kept, and that the good copy came back.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString wrong = DamageCases::NoteMismatch(m_env->Boxes().LastText(), path, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.left(2000)));
    QVERIFY(TestFiles::KeptAside(path) == QList<QByteArray>{damaged});
    // The last good state is in force.
    const QSystem* s = QSystem::GetInstance();
    QCOMPARE(s->m_SystemConfig.LogHoldTime, 45);
    QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
    QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
    QCOMPARE(s->m_SystemConfig.SMTPRecieverList, QStringList{QStringLiteral("ops@site.example")});
    QCOMPARE(s->m_SettingsInfo.LanguageNames, (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")}));
    QVERIFY(ReadAll(Facetta::VudeveFun::BackupPathOf(path)) == good);
    app.Stop();
    // The exit copies what the run left of the good state, and the next start has nothing to tell.
    const QByteArray left = ReadAll(path);
    QVERIFY(left.size() < 64 * 1024);
    QVERIFY(ReadAll(Facetta::VudeveFun::BackupPathOf(path)) == left);
    m_env->Boxes().Clear();
    StartedClient again;
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, 45);
    again.Stop();
}

void TestSettingsFilesAtStart::healthyFileLoadsAndRenewsItsCopy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Change>("change");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("logDays");
    // The last good copy beside the file: "older" the copy of an older state as this client saved it, "older,
    // same edit" that state as the same hand or program wrote it, "none" no copy yet (a first start, a file
    // written by hand before the client ever ran).
    QTest::addColumn<QString>("copy");
    const Edit asSaved = [](const QByteArray& good) { return good; };
    const QString older = QStringLiteral("older");
    const QString none = QStringLiteral("none");
    QTest::newRow("system: as saved") << kSystem << Change() << asSaved << 45 << older;
    QTest::newRow("system: the longest values its pages take") << kSystem << Change([](QSystem* s) {
        SystemConfigInfo_t& c = s->m_SystemConfig;
        c.RecordPath = QString::fromLatin1(PathOf(PATH_MAX - 1));
        c.GlobalSoundPath = QString::fromLatin1(PathOf(PATH_MAX - 1));
        c.SMTPServer = QString(64, QLatin1Char('m'));
        c.SMTPUser = QString(64, QChar(0x00FC));
        c.SMTPSender = QString(64, QLatin1Char('s'));
        c.SMTPPassword = QString(32, QChar(0x20AC)); // 96 bytes of UTF-8
        c.SMTPRecieverList.clear();
        for (int i = 0; i < 5; ++i)
            c.SMTPRecieverList << QString(64, QLatin1Char('a' + i));
    }) << asSaved << 45 << older;
    QTest::newRow("system: of an earlier version, without the keys added since")
        << kSystem << Change()
        << Without({"Encryption", "BackupArchivePassword", "LocalNvrLoginUser", "LocalNvrLoginPassword"}) << 45
        << QStringLiteral("older, same edit");
    QTest::newRow("system: with a key of a later version")
        << kSystem << Change() << Replaced("VideoDecodeType=0", "VideoDecodeType=0\nLaterSetting=3") << 45 << older;
    QTest::newRow("system: what the first start and a failed login write")
        << kSystem << Change()
        << Constant("[FileConfig]\nModifyPathTip=0\n\n[NormalConfig]\nLoginFailedNum=1\nLoginFailedTime=0\n") << 30
        << none;
    QTest::newRow("system: a few keys written by hand")
        << kSystem << Change() << Constant("[NormalConfig]\nLogHoldTime=60\nStartVAULTOR=0\n") << 60 << none;
    // The ini writer puts a key of the unnamed section above the first section.
    QTest::newRow("settings: a key above its first section, as the client writes it")
        << kSettings << Change([](QSystem* s) { s->m_SettingsIni->WriteValue(QString(), QStringLiteral("Site"), 7); })
        << asSaved << 45 << older;
    QTest::newRow("system: a key above its first section, in its copy too")
        << kSystem << Change() << Prepended("Site=7\n") << 45 << QStringLiteral("older, same edit");
    // Its name read as section and key would be a key neither copy holds.
    QTest::newRow("system: a key with \"/\" above its first section, in its copy too")
        << kSystem << Change() << Prepended("Vendor/Tag=1\n") << 45 << QStringLiteral("older, same edit");
    QTest::newRow("settings: a key with \"/\" above its first section, in its copy too")
        << kSettings << Change([](QSystem* s) {
               s->m_SettingsIni->WriteValue(QStringLiteral("SpecialSetting"), QStringLiteral("MaxDeviceCount"), 64);
           }) << Prepended("Vendor/Tag=1\n") << 45 << QStringLiteral("older, same edit");
    QTest::newRow("settings: as installed")
        << kSettings << Change()
        << Constant(ReadAll(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/BackupCfgFiles/Settings.ini"))) << 45
        << none;
}

void TestSettingsFilesAtStart::healthyFileLoadsAndRenewsItsCopy()
{
    QFETCH(QString, name);
    QFETCH(Change, change);
    QFETCH(Edit, edit);
    QFETCH(int, logDays);
    QFETCH(QString, copy);
    // A copy of an older state, then the run that left the file.
    SaveARun(30);
    QTalClientApp().BackupConfigFiles();
    SaveARun(45, change);
    const QString path = GetConfigFilePath(name);
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    const QByteArray healthy = edit(ReadAll(path));
    QVERIFY(!healthy.isEmpty());
    WriteAll(path, healthy);
    if (copy == QLatin1String("none"))
        QVERIFY(QFile::remove(backup));
    else if (copy == QLatin1String("older, same edit"))
        WriteAll(backup, edit(ReadAll(backup)));
    QVERIFY(ReadAll(backup) != healthy);
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    StartedClient app;
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QVERIFY(TestFiles::KeptAside(path).isEmpty());
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, logDays);
    app.Stop();
    // What the run left (the cancelled start saves the login's flag) is the new backup copy.
    const QByteArray left = ReadAll(path);
    const QSet<QByteArray> keys = KeysOf(healthy);
    QVERIFY(KeysOf(left).contains(keys));
    QVERIFY(ReadAll(Facetta::VudeveFun::BackupPathOf(path)) == left);
}

void TestSettingsFilesAtStart::keyFileOfZerosIsToldAtStart()
{
    const QString path = GetConfigFilePath(QStringLiteral("code.dat"));
    const QByteArray zeros(20, '\0');
    WriteAll(path, zeros);
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    // As the program's entry does, before the application object starts.
    PCValue::Preload();
    StartedClient app;
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString told = m_env->Boxes().LastText();
    QVERIFY2(told.contains(QStringLiteral("installation key file %1 could not be read. It was kept as %1.damaged-").arg(path))
                 && told.contains(QStringLiteral("can no longer be read")),
             qPrintable(told));
    QVERIFY(TestFiles::KeptAside(path) == QList<QByteArray>{zeros});
    const QByteArray key = GetPCValue();
    QVERIFY(key != zeros.toBase64() && key != PCValue::DefaultValue());
    QCOMPARE(ReadAll(path).toBase64(), key);
    app.Stop();

    // The new key is the installation's from now on: the next start finds it and says nothing of it.
    PCValue::Instance().Unload();
    m_env->Boxes().Clear();
    PCValue::Preload();
    StartedClient again;
    QCOMPARE(GetPCValue(), key);
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    again.Stop();
}

void TestSettingsFilesAtStart::keysTakenOutByHandComeBackAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("broughtBack");
    QTest::addColumn<int>("logDays");
    QTest::addColumn<QStringList>("languages");
    const QStringList both{QStringLiteral("English"), QStringLiteral("Deutsch")};
    QTest::newRow("system: the mail server taken out, the log days changed")
        << kSystem << Then(Without({"SMTPServer"}), Replaced("LogHoldTime=45", "LogHoldTime=60"))
        << QStringList{QStringLiteral("AlarmConfig/SMTPServer")} << 60 << both;
    QTest::newRow("system: two keys of two sections taken out")
        << kSystem << Then(Without({"SMTPServer", "RecordPath"}), Replaced("LogHoldTime=45", "LogHoldTime=60"))
        << QStringList{QStringLiteral("FileConfig/RecordPath"), QStringLiteral("AlarmConfig/SMTPServer")} << 60
        << both;
    // The last line, which the copy holds as it is, stays the file's own, and is not named.
    QTest::newRow("system: a key taken out, the last line left without its line break")
        << kSystem << Then(Without({"SMTPServer"}), [](const QByteArray& good) { return good.trimmed(); })
        << QStringList{QStringLiteral("AlarmConfig/SMTPServer")} << 45 << both;
    QTest::newRow("settings: the second language taken out, the first renamed")
        << kSettings << Then(Without({"LanguageName2"}), Replaced("LanguageName1=English", "LanguageName1=British"))
        << QStringList{QStringLiteral("Language/LanguageName2")} << 45
        << QStringList{QStringLiteral("British"), QStringLiteral("Deutsch")};
}

// A hand edit that takes a line out of a file held against its last good copy: the keys taken out come
// back from that copy, and every value the file still holds stays, the one changed in the same edit too.
void TestSettingsFilesAtStart::keysTakenOutByHandComeBackAlone()
{
    QFETCH(QString, name);
    QFETCH(Edit, edit);
    QFETCH(QStringList, broughtBack);
    QFETCH(int, logDays);
    QFETCH(QStringList, languages);
    SaveARun(45);
    QTalClientApp().BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    const QByteArray good = ReadAll(path);
    const QByteArray edited = edit(good);
    QVERIFY(edited != good);
    WriteAll(path, edited);
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    StartedClient app;
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString told = m_env->Boxes().LastText();
    const QString wrong = DamageCases::NoteMismatch(told, path, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The keys that came back are named, and only they.
    QVERIFY2(told.contains(QStringLiteral("backup copy: %1.").arg(broughtBack.join(QStringLiteral(", ")))), qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("LogHoldTime")) && !told.contains(QStringLiteral("LanguageName1")),
             qPrintable(told));
    QVERIFY(TestFiles::KeptAside(path) == QList<QByteArray>{edited});
    const QSystem* s = QSystem::GetInstance();
    QCOMPARE(s->m_SystemConfig.LogHoldTime, logDays);
    QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
    QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
    QCOMPARE(s->m_SettingsInfo.LanguageNames, languages);
    app.Stop();

    // Mended, the file is whole: the next start has nothing to tell and reads the same.
    QVERIFY(ReadAll(Facetta::VudeveFun::BackupPathOf(path)) == ReadAll(path));
    m_env->Boxes().Clear();
    StartedClient again;
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, logDays);
    QCOMPARE(QSystem::GetInstance()->m_SettingsInfo.LanguageNames, languages);
    again.Stop();
}

void TestSettingsFilesAtStart::lastLineSavedWithoutItsLineBreakIsAnEdit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("line"); // the line the edit left last
    QTest::addColumn<InForce>("inForce");
    QTest::newRow("system: the last value changed")
        << kSystem << LastLineSavedUnended("LikeSplite3=5", "LikeSplite3=9") << QByteArray("LikeSplite3=9")
        << InForce([](const QSystem& s) { return s.m_SystemConfig.LikeSplite[2] == 9; });
    QTest::newRow("system: a key appended")
        << kSystem << LastLineSavedUnended("LikeSplite3=5", "LikeSplite3=5\nLaterSetting=3")
        << QByteArray("LaterSetting=3") << InForce([](const QSystem& s) { return s.m_SystemConfig.LikeSplite[2] == 5; });
    QTest::newRow("settings: the last value changed")
        << kSettings << LastLineSavedUnended("LanguageName2=Deutsch", "LanguageName2=Dansk")
        << QByteArray("LanguageName2=Dansk") << InForce([](const QSystem& s) {
               return s.m_SettingsInfo.LanguageNames == QStringList{QStringLiteral("English"), QStringLiteral("Dansk")};
           });
}

// An editor that saves without a final line break leaves a whole last line: the operator's edit, read as it
// stands, never taken for a cut (a cut in the copy's line, "6" of "64", still is one).
void TestSettingsFilesAtStart::lastLineSavedWithoutItsLineBreakIsAnEdit()
{
    QFETCH(QString, name);
    QFETCH(Edit, edit);
    QFETCH(QByteArray, line);
    QFETCH(InForce, inForce);
    SaveARun(45);
    QTalClientApp().BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    const QByteArray edited = edit(ReadAll(path));
    QVERIFY2(edited.endsWith('\n' + line), edited.right(200).constData());
    WriteAll(path, edited);
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    StartedClient app;
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QVERIFY(TestFiles::KeptAside(path).isEmpty());
    QVERIFY(inForce(*QSystem::GetInstance()));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, 45);
    app.Stop();
    // The edit is the file's from now on, and its copy's.
    const QByteArray left = ReadAll(path);
    QVERIFY2(left.contains('\n' + line + '\n'), left.right(200).constData());
    QVERIFY(ReadAll(Facetta::VudeveFun::BackupPathOf(path)) == left);
}

void TestSettingsFilesAtStart::strayLineCostsItselfAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line"); // the whole line that becomes the stray one
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<QString>("shown"); // how the box names it
    QTest::addColumn<bool>("inCopy");   // the copy holds the same stray line
    QTest::addColumn<QString>("broughtBack");
    QTest::newRow("system: a tab in a key's name, in its copy too")
        << kSystem << QByteArray("IsAutoReg=0") << QByteArray("IsAuto\tReg=0") << QStringLiteral("IsAuto\\tReg")
        << true << QString();
    QTest::newRow("settings: an escape in a key's name, in its copy too")
        << kSettings << QByteArray("CurrentLanguage=1") << QByteArray("Current\x1bLanguage=1")
        << QStringLiteral("Current\\x1bLanguage") << true << QString();
    QTest::newRow("system: a line of text, in its copy too")
        << kSystem << QByteArray("IsAutoReg=0") << QByteArray("IsAutoReg=0\nchecked by the installer")
        << QStringLiteral("checked by the installer") << true << QString();
    QTest::newRow("system: a tab in a key's name, its copy whole")
        << kSystem << QByteArray("IsAutoReg=0") << QByteArray("IsAuto\tReg=0") << QStringLiteral("IsAuto\\tReg")
        << false << QStringLiteral("NormalConfig/IsAutoReg");
}

// A line of no ini form in a settings file, even in its copy too: that line is left out and named, and every
// other setting stays in force, rather than all of them going to their defaults.
void TestSettingsFilesAtStart::strayLineCostsItselfAlone()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, stray);
    QFETCH(QString, shown);
    QFETCH(bool, inCopy);
    QFETCH(QString, broughtBack);
    SaveARun(45);
    QTalClientApp().BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    const QByteArray good = ReadAll(path);
    const QByteArray edited = QByteArray(good).replace('\n' + line + '\n', '\n' + stray + '\n');
    QVERIFY(edited != good);
    WriteAll(path, edited);
    if (inCopy)
        WriteAll(backup, edited);
    const QByteArray strayLine = stray.mid(stray.lastIndexOf('\n') + 1);
    const int number = edited.left(edited.indexOf('\n' + strayLine + '\n') + 1).count('\n') + 1;
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    StartedClient app;
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString told = m_env->Boxes().LastText();
    QVERIFY2(told.contains(QStringLiteral("%1 held lines that are no settings: line %2 (\"%3\"). It was kept as %1.damaged-")
                               .arg(path)
                               .arg(number)
                               .arg(shown)),
             qPrintable(told));
    QVERIFY2(broughtBack.isEmpty() ? !told.contains(QStringLiteral("restored"))
                                   : told.contains(QStringLiteral("restored from the backup copy: %1.").arg(broughtBack)),
             qPrintable(told));
    QVERIFY(TestFiles::KeptAside(path) == QList<QByteArray>{edited});
    const QSystem* s = QSystem::GetInstance();
    QCOMPARE(s->m_SystemConfig.LogHoldTime, 45);
    QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
    QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
    QCOMPARE(s->m_SettingsInfo.LanguageNames, (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")}));
    app.Stop();

    // The exit's copy is the file without the line; the next start has nothing to tell.
    const QByteArray left = ReadAll(path);
    QVERIFY(!left.contains(strayLine));
    QVERIFY(ReadAll(backup) == left);
    m_env->Boxes().Clear();
    StartedClient again;
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, 45);
}

void TestSettingsFilesAtStart::brokenSectionHeadCostsItsSection_data()
{
    QTest::addColumn<bool>("inCopy"); // the copy holds the same broken head
    QTest::newRow("in both copies") << true;
    QTest::newRow("its copy whole") << false;
}

// A section head whose "]" a hand took away: that section's lines go (read under the section above they would
// be its keys), and with a whole copy only its keys come back from it; every other section stays as it was.
void TestSettingsFilesAtStart::brokenSectionHeadCostsItsSection()
{
    QFETCH(bool, inCopy);
    SaveARun(45);
    QTalClientApp().BackupConfigFiles();
    const QString path = GetConfigFilePath(kSystem);
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    const QByteArray good = ReadAll(path);
    QVERIFY(good.contains("\n[FileConfig]\n"));
    QByteArray edited = QByteArray(good).replace("\n[FileConfig]\n", "\n[FileConfig\n");
    edited.replace("LogHoldTime=45", "LogHoldTime=60");
    WriteAll(path, edited);
    if (inCopy)
        WriteAll(backup, edited);
    const int head = LineNumberOf(edited, "[FileConfig");
    QVERIFY(head > 0);
    const QByteArray firstKey = edited.split('\n').at(head).split('=').first();
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    StartedClient app;
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString told = m_env->Boxes().LastText();
    QVERIFY2(told.contains(QStringLiteral("%1 held lines that are no settings: line %2 (\"[FileConfig\"), line %3 "
                                          "(\"%4\")")
                               .arg(path)
                               .arg(head)
                               .arg(head + 1)
                               .arg(QString::fromUtf8(firstKey))),
             qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("LogHoldTime")), qPrintable(told));
    QVERIFY(TestFiles::KeptAside(path) == QList<QByteArray>{edited});
    const QSystem* s = QSystem::GetInstance();
    // The other sections as the file held them, the hand's change of the log days too.
    QCOMPARE(s->m_SystemConfig.LogHoldTime, 60);
    QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
    QCOMPARE(s->m_SystemConfig.SMTPRecieverList, QStringList{QStringLiteral("ops@site.example")});
    QCOMPARE(s->m_SettingsInfo.LanguageNames, (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")}));
    // The section's own keys: back from a whole copy, else their defaults.
    if (inCopy)
        QVERIFY(s->m_SystemConfig.RecordPath != QStringLiteral("/srv/records"));
    else
        QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
    app.Stop();

    const QByteArray left = ReadAll(path);
    QVERIFY(!left.contains("[FileConfig\n"));
    QVERIFY(ReadAll(backup) == left);
    m_env->Boxes().Clear();
    StartedClient again;
    QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, 60);
}

// An editor of another system saves the lines ended by carriage returns alone: the file is read as it stands,
// the hand's change too, and nothing is told.
void TestSettingsFilesAtStart::fileSavedWithCarriageReturnsOnlyReadsAsItIs()
{
    // With its last good copy beside it, and with none to fall back on.
    const std::pair<QString, bool> cases[] = {{kSystem, true}, {kSettings, true}, {kSystem, false}, {kSettings, false}};
    for (const auto& one : cases) {
        const QString& name = one.first;
        const bool withCopy = one.second;
        SaveARun(45);
        QTalClientApp().BackupConfigFiles();
        const QString path = GetConfigFilePath(name);
        const QString backup = Facetta::VudeveFun::BackupPathOf(path);
        QByteArray edited = ReadAll(path);
        edited.replace("LogHoldTime=45", "LogHoldTime=60").replace("LanguageName2=Deutsch", "LanguageName2=Dansk");
        edited.replace('\n', '\r');
        WriteAll(path, edited);
        if (!withCopy)
            QVERIFY(QFile::remove(backup));
        Facetta::DamagedStores::TakeNotes();
        m_env->Boxes().Clear();

        StartedClient app;
        QVERIFY2(BoxesNaming(*m_env, path).isEmpty(), qPrintable(m_env->Boxes().LastText()));
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
        const QSystem* s = QSystem::GetInstance();
        QCOMPARE(s->m_SystemConfig.RecordPath, QStringLiteral("/srv/records"));
        QCOMPARE(s->m_SystemConfig.SMTPServer, QStringLiteral("mail.site.example"));
        if (name == kSystem)
            QCOMPARE(s->m_SystemConfig.LogHoldTime, 60);
        else
            QCOMPARE(s->m_SettingsInfo.LanguageNames, (QStringList{QStringLiteral("English"), QStringLiteral("Dansk")}));
        app.Stop();
        // The exit's copy holds the file as it was read, its lines ended as the client ends them.
        QVERIFY(Facetta::VudeveFun::IsUsable(backup, path));
        QVERIFY(ReadAll(backup).contains(name == kSystem ? "\nLogHoldTime=60\n" : "\nLanguageName2=Dansk"));
        QSystem::DestroyInstance();
    }
}

void TestSettingsFilesAtStart::startBoxIsInTheLanguageLoadedAfterTheFilesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("context"); // where the store's texts are translated
    QTest::newRow("settings file cut in a number") << kSystem << QByteArray("VudeveFun");
    QTest::newRow("key file of zeros") << QStringLiteral("code.dat") << QByteArray("PCValue");
}

// The program's entry reads the settings files and the key before it loads the translations the settings
// name: what it found is told in the start's box in the operator's language all the same.
void TestSettingsFilesAtStart::startBoxIsInTheLanguageLoadedAfterTheFilesAreRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, context);
    SaveARun(45);
    QTalClientApp().BackupConfigFiles();
    const QString path = GetConfigFilePath(name);
    if (name == kSystem)
        WriteAll(path, CutBehind("LogHoldTime=4")(ReadAll(path)));
    else
        WriteAll(path, QByteArray(20, '\0'));
    Facetta::DamagedStores::TakeNotes();
    m_env->Boxes().Clear();

    // As the entry does: the key and the settings read, then the language loaded, then the start.
    PCValue::Instance().Unload();
    PCValue::Preload();
    QSystem::ReloadForTest();
    const QString mark = QStringLiteral("[translated] ");
    MarkingTranslator language(context, mark);
    QVERIFY(QCoreApplication::installTranslator(&language));
    StartedClient app;
    QCoreApplication::removeTranslator(&language);
    const QStringList told = BoxesNaming(*m_env, path);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(mark), qPrintable(told.first()));
}

int main(int argc, char* argv[])
{
    CTalApplication app(argc, argv);
    TestSettingsFilesAtStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settingsfilesatstart.moc"
