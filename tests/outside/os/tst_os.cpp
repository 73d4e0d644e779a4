/*
 * Runs the Windows-style system calls of the Os namespace and its whole-file writes against the
 * real machine, and checks both their results and how they fail. The registry calls answer with
 * error codes, while most of the others return true or false and fill output arguments. The tests
 * share no members: each creates the environment, temporary folder, site or child process it needs
 * and drops it at the end, so they can run in any order. The full-disk test does its failing write
 * in a child process under a file size limit.
 */
#include <QFrame>
#include <QtTest>

#include <QNetworkInterface>
#include <QWidget>

#include "os/osdisk.h"
#include "os/osmemory.h"
#include "os/osmixer.h"
#include "os/osnetwork.h"
#include "os/osownerfile.h"
#include "os/osprocess.h"
#include "os/osrandom.h"
#include "os/osregistry.h"
#include "os/oswindow.h"
#include "os/oswholefile.h"
#include "support/fulldiskchild.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

class TestOs : public QObject
{
    Q_OBJECT
private slots:
    void registryRoundTrip();
    void registryMissingKeysAndValues();
    void registryKeyWrittenWithoutItsMarkerIsThere();
    void processListingFindsChildAndTerminateEndsIt();
    void terminateRefusesNonProcesses();
    void findWindowByTitle();
    void diskSpaceOfMissingFolderCountsAbove();
    void memoryStatusFromMeminfo_data();
    void memoryStatusFromMeminfo();
    void randomBytesDiffer();
    void mixerKeepsVolumeAndMute();
    void addressesEndWithTheSitesClient();
    void wholeWriteOnAFullDiskKeepsTheOldFile_data();
    void wholeWriteOnAFullDiskKeepsTheOldFile();
    void wholeFileDropsWhatIsNotCommitted();
};

void TestOs::registryRoundTrip()
{
    KorvaneTestEnv env;
    const QString uninstall = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vaultor");
    Os::HKEY key = nullptr;
    // Creates the missing keys along the path too. The expected code is cast to long because
    // QCOMPARE wants the same type on both sides.
    QCOMPARE(Os::RegCreateKeyEx(Os::HKEY_LOCAL_MACHINE, uninstall, &key), long(Os::ERROR_SUCCESS));
    // A path outside Latin letters shows that the text survives the encoding of the file.
    QCOMPARE(Os::RegSetValueEx(key, QStringLiteral("Directory"), QStringLiteral("/opt/监控/Vaultor")), long(Os::ERROR_SUCCESS));
    // Larger than 2147483647, so a store that went through a signed 32-bit number would not give
    // it back.
    QCOMPARE(Os::RegSetValueEx(key, QStringLiteral("Version"), quint32(4000000000u)), long(Os::ERROR_SUCCESS));
    // An empty name addresses the key's default value, which is kept apart from the named ones.
    QCOMPARE(Os::RegSetValueEx(key, QString(), QStringLiteral("default")), long(Os::ERROR_SUCCESS));
    Os::RegCloseKey(key);
    QVERIFY(QFile::exists(env.ConfigDir() + QStringLiteral("/registry.ini")));

    // Opened again through another spelling of the path.
    QCOMPARE(Os::RegOpenKeyEx(Os::HKEY_LOCAL_MACHINE, QStringLiteral("software/microsoft/windows/currentversion/uninstall/vaultor"), &key),
             long(Os::ERROR_SUCCESS));
    quint32 type = 0;
    QString text;
    quint32 number = 0;
    QCOMPARE(Os::RegQueryValueEx(key, QStringLiteral("Directory"), &type, &text), long(Os::ERROR_SUCCESS));
    QCOMPARE(type, quint32(Os::REG_SZ));
    QCOMPARE(text, QStringLiteral("/opt/监控/Vaultor"));
    // Each kind of value has its own output argument, and those not needed may be null.
    QCOMPARE(Os::RegQueryValueEx(key, QStringLiteral("Version"), &type, nullptr, &number), long(Os::ERROR_SUCCESS));
    QCOMPARE(type, quint32(Os::REG_DWORD));
    QCOMPARE(number, 4000000000u);
    QCOMPARE(Os::RegQueryValueEx(key, QString(), nullptr, &text), long(Os::ERROR_SUCCESS));
    QCOMPARE(text, QStringLiteral("default"));

    QCOMPARE(Os::RegDeleteValue(key, QStringLiteral("Directory")), long(Os::ERROR_SUCCESS));
    QCOMPARE(Os::RegQueryValueEx(key, QStringLiteral("Directory"), nullptr, &text), long(Os::ERROR_FILE_NOT_FOUND));
    // Deleting again reports the value as missing, so the first delete really removed it.
    QCOMPARE(Os::RegDeleteValue(key, QStringLiteral("Directory")), long(Os::ERROR_FILE_NOT_FOUND));
    Os::RegCloseKey(key);
    // The keys on the way down exist too; a key with sub-keys is not deleted.
    QCOMPARE(Os::RegOpenKeyEx(Os::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft"), &key), long(Os::ERROR_SUCCESS));
    Os::RegCloseKey(key);
    // Refused because of the keys below it. Once the lowest key is deleted in the next line, only
    // that key is gone.
    QCOMPARE(Os::RegDeleteKey(Os::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft")), long(Os::ERROR_INVALID_PARAMETER));
    QCOMPARE(Os::RegDeleteKey(Os::HKEY_LOCAL_MACHINE, uninstall), long(Os::ERROR_SUCCESS));
    QCOMPARE(Os::RegOpenKeyEx(Os::HKEY_LOCAL_MACHINE, uninstall, &key), long(Os::ERROR_FILE_NOT_FOUND));
    // The variable still held the handle closed above, so null here means that the failed open
    // wrote to it.
    QVERIFY(key == nullptr);
}

void TestOs::registryMissingKeysAndValues()
{
    KorvaneTestEnv env;
    // Starts as a non-null value that is no real handle, so the check below proves that a failed
    // open resets it.
    Os::HKEY key = reinterpret_cast<Os::HKEY>(1);
    QCOMPARE(Os::RegOpenKeyEx(Os::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Application\\CurVer"), &key),
             long(Os::ERROR_FILE_NOT_FOUND));
    QVERIFY(key == nullptr);
    // A path that tries to climb out of its root is invalid, not just missing, so one root cannot
    // be reached through another.
    QCOMPARE(Os::RegOpenKeyEx(Os::HKEY_CURRENT_USER, QStringLiteral("..\\HKEY_LOCAL_MACHINE"), &key),
             long(Os::ERROR_INVALID_PARAMETER));
    QCOMPARE(Os::RegQueryValueEx(nullptr, QStringLiteral("x"), nullptr, nullptr), long(Os::ERROR_INVALID_HANDLE));
    // The roots themselves can always be opened.
    QCOMPARE(Os::RegOpenKeyEx(Os::HKEY_CURRENT_USER, QString(), &key), long(Os::ERROR_SUCCESS));
    Os::RegCloseKey(key);
}

// A key an installer or a hand wrote with its values but without the marker the registry writes: read as
// there, its parent too, and a later write leaves every value as the read found it.
void TestOs::registryKeyWrittenWithoutItsMarkerIsThere()
{
    KorvaneTestEnv env;
    // Written straight into the file, past the registry calls. A section is named by the full path
    // with its root, and an entry reads v:name=sz:text.
    TestFiles::WriteAll(Os::RegistryFilePath(), "[HKEY_LOCAL_MACHINE\\Software\\Vendor\\Vaultor]\n"
                                                "v:Directory=sz:/opt/nvr\nv:DisplayName=sz:NVR\n");
    const QString vaultor = QStringLiteral("Software\\Vendor\\Vaultor");
    // Opens, reads and closes on each call, so it sees the stored state and not that of a handle
    // held open. The two texts in angle brackets tell a missing key from a missing value, which
    // lets one comparison cover both.
    const auto value = [](const QString& subKey, const QString& name) {
        Os::HKEY key = nullptr;
        QString text = QStringLiteral("<no key>");
        if (Os::RegOpenKeyEx(Os::HKEY_LOCAL_MACHINE, subKey, &key) != Os::ERROR_SUCCESS)
            return text;
        if (Os::RegQueryValueEx(key, name, nullptr, &text) != Os::ERROR_SUCCESS)
            text = QStringLiteral("<no value>");
        Os::RegCloseKey(key);
        return text;
    };
    QCOMPARE(value(vaultor, QStringLiteral("Directory")), QStringLiteral("/opt/nvr"));
    // The parent has no section of its own, yet it opens: "<no value>" and not "<no key>" is the
    // point here.
    QCOMPARE(value(QStringLiteral("Software\\Vendor"), QStringLiteral("Directory")), QStringLiteral("<no value>"));
    QCOMPARE(Os::RegDeleteKey(Os::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Vendor")),
             long(Os::ERROR_INVALID_PARAMETER));

    Os::HKEY key = nullptr;
    // Creating a key that is already there opens it and keeps its values, as DisplayName shows
    // after the write to Directory.
    QCOMPARE(Os::RegCreateKeyEx(Os::HKEY_LOCAL_MACHINE, vaultor, &key), long(Os::ERROR_SUCCESS));
    QCOMPARE(Os::RegSetValueEx(key, QStringLiteral("Directory"), QStringLiteral("/srv/nvr")), long(Os::ERROR_SUCCESS));
    Os::RegCloseKey(key);
    QCOMPARE(value(vaultor, QStringLiteral("Directory")), QStringLiteral("/srv/nvr"));
    QCOMPARE(value(vaultor, QStringLiteral("DisplayName")), QStringLiteral("NVR"));
    // The keys the create made on the way down stay when the key below them goes.
    QCOMPARE(Os::RegDeleteKey(Os::HKEY_LOCAL_MACHINE, vaultor), long(Os::ERROR_SUCCESS));
    QCOMPARE(value(vaultor, QStringLiteral("DisplayName")), QStringLiteral("<no key>"));
    QCOMPARE(value(QStringLiteral("Software\\Vendor"), QStringLiteral("Directory")), QStringLiteral("<no value>"));
}

void TestOs::processListingFindsChildAndTerminateEndsIt()
{
    QProcess child;
    // Thirty seconds is far longer than the test needs, so the child is still running when the
    // list is taken and ends only because it is terminated.
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(child.waitForStarted(KorvaneTest::WaitMs(10000)));
    // Kept now, because QProcess gives 0 once the child has finished.
    const qint64 pid = child.processId();

    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    bool found = false;
    // First fills the entry and Next overwrites it, so whatever is needed from a process must be
    // read within its turn of the loop.
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == pid) {
            found = true;
            // The name comes without a folder, although the program was found through the search
            // path.
            QCOMPARE(entry.szExeFile, QStringLiteral("sleep"));
            QCOMPARE(entry.th32ParentProcessID, qint64(QCoreApplication::applicationPid()));
        }
    }
    QVERIFY(found);

    Os::ProcessHandle handle = Os::OpenProcess(pid);
    QVERIFY(handle);
    QVERIFY(Os::TerminateProcess(handle, 0));
    Os::CloseHandle(handle);
    // Waiting also collects the ended child. Until then its process id would still exist, and the
    // checks below could find it.
    QVERIFY(child.waitForFinished(KorvaneTest::WaitMs(5000)));
    // CrashExit means that a signal ended the child and that it did not exit by itself.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(!Os::IsProcessAlive(pid));
    QVERIFY(!Os::OpenProcess(pid));
}

void TestOs::terminateRefusesNonProcesses()
{
    // 0 and -1 would signal whole process groups: never.
    QVERIFY(!Os::TerminateProcess(Os::ProcessHandle{0}));
    QVERIFY(!Os::TerminateProcess(Os::ProcessHandle{-1}));
    // Opening refuses these numbers as well, so a handle for them cannot come from here.
    QVERIFY(!Os::OpenProcess(0));
    QVERIFY(!Os::OpenProcess(-1));
    QVERIFY(Os::IsProcessAlive(QCoreApplication::applicationPid()));
}

void TestOs::findWindowByTitle()
{
    QWidget shown;
    shown.setWindowTitle(QStringLiteral("Korvane"));
    shown.show();
    // Never shown. The search has to pass over it although its title matches.
    QWidget hidden;
    hidden.setWindowTitle(QStringLiteral("Hidden"));
    // An empty class name matches any class, just as an empty title does further down.
    QCOMPARE(Os::FindWindowW(QString(), QStringLiteral("Korvane")), &shown);
    QCOMPARE(Os::FindWindowW(QStringLiteral("QWidget"), QStringLiteral("Korvane")), &shown);
    QVERIFY(!Os::FindWindowW(QStringLiteral("QDialog"), QStringLiteral("Korvane")));
    QVERIFY(!Os::FindWindowW(QString(), QStringLiteral("Hidden")));
    // The title is that of the Windows taskbar, which code written for Windows may look for. Here
    // nothing is found.
    QVERIFY(!Os::FindWindowW(QString(), QStringLiteral("Shell_TrayWnd")));
    // No title: any title, the class alone decides.
    QCOMPARE(Os::FindWindowW(QStringLiteral("QWidget"), QString()), &shown);
    QVERIFY(!Os::FindWindowW(QStringLiteral("QDialog"), QString()));

    // Added after its parent was shown and not shown itself, so it is hidden. The search among
    // children finds it all the same, unlike the search for top-level windows. The parent owns it
    // and deletes it.
    auto* area = new QFrame(&shown);
    area->setGeometry(10, 5, 30, 20);
    QCOMPARE(Os::FindWindowExW(&shown, QStringLiteral("QFrame")), area);
    QVERIFY(!Os::FindWindowExW(&shown, QStringLiteral("QLabel")));
    // Without a parent nothing is found. On Windows a null parent would mean the desktop.
    QVERIFY(!Os::FindWindowExW(nullptr, QStringLiteral("QFrame")));
    QRect rect;
    QVERIFY(!Os::GetWindowRect(nullptr, &rect));
    QVERIFY(Os::GetWindowRect(&shown, &rect));
    // Only the size is compared, since the position depends on the window system.
    QCOMPARE(rect.size(), shown.size());
}

void TestOs::diskSpaceOfMissingFolderCountsAbove()
{
    QTemporaryDir dir;
    quint64 avail = 0, total = 0, free = 0;
    QVERIFY(Os::GetDiskFreeSpaceEx(dir.path(), &avail, &total, &free));
    // The space available to the user can be smaller than the free space, because a file system
    // may hold back blocks for root.
    QVERIFY(total > 0 && free <= total && avail <= free);
    const QStorageInfo info(dir.path());
    // Other programs write to the same disk between the two readings, so 64 MiB of difference is
    // allowed.
    QVERIFY(qAbs(qint64(avail) - info.bytesAvailable()) < 64LL * 1024 * 1024);
    quint64 availBelow = 0;
    // Neither folder exists, so the nearest existing one above them is measured. Outputs that are
    // not wanted may be null.
    QVERIFY(Os::GetDiskFreeSpaceEx(dir.path() + QStringLiteral("/Record/2024"), &availBelow, nullptr, nullptr));
    QVERIFY(qAbs(qint64(availBelow) - qint64(avail)) < 64LL * 1024 * 1024);
    // An empty path has no folder above it to fall back on.
    QVERIFY(!Os::GetDiskFreeSpaceEx(QString(), &avail, nullptr, nullptr));
}

void TestOs::memoryStatusFromMeminfo_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("load");
    QTest::addColumn<quint64>("totalKib");
    // Load is the used share: (16000000 - 4000000) / 16000000 = 75 percent. MemFree is ignored
    // when MemAvailable is there; with it the result would be 93.
    QTest::newRow("current kernel")
        << QByteArray("MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    4000000 kB\n")
        << true << 75 << quint64(16000000);
    // Without MemAvailable the sum 100 + 50 + 250 = 400 counts as available, which leaves 600 of
    // 1000 in use.
    QTest::newRow("old kernel: free plus cache")
        << QByteArray("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n") << true << 60
        << quint64(1000);
    QTest::newRow("all in use") << QByteArray("MemTotal: 8 kB\nMemAvailable: 0 kB\n") << true << 100 << quint64(8);
    QTest::newRow("no total") << QByteArray("MemAvailable: 10 kB\n") << false << 0 << quint64(0);
    // Refused, because the used amount would be negative and would wrap around in an unsigned
    // number.
    QTest::newRow("more available than total") << QByteArray("MemTotal: 10 kB\nMemAvailable: 20 kB\n") << false
                                               << 0 << quint64(0);
    QTest::newRow("garbage") << QByteArray("\x01\xff MemTotal: lots\n") << false << 0 << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << 0 << quint64(0);
}

void TestOs::memoryStatusFromMeminfo()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, load);
    QFETCH(quint64, totalKib);
    Os::MEMORYSTATUSEX status;
    QCOMPARE(Os::ParseMemInfo(text, &status), ok);
    // Compared for the failing rows too: a refused text leaves load and total at 0.
    QCOMPARE(int(status.dwMemoryLoad), load);
    // The text counts in units of 1024 bytes and the structure in bytes.
    QCOMPARE(status.ullTotalPhys, totalKib * 1024);

    // The real machine's values are not known beforehand, so only their relations are checked.
    Os::MEMORYSTATUSEX machine;
    QVERIFY(Os::GlobalMemoryStatusEx(&machine));
    QVERIFY(machine.ullTotalPhys > 0 && machine.ullAvailPhys <= machine.ullTotalPhys);
    QVERIFY(machine.dwMemoryLoad <= 100);
}

void TestOs::randomBytesDiffer()
{
    // Filled with zeros, so a call that reports success without writing is caught by the
    // comparison with zeros below.
    QByteArray a(64, '\0'), b(64, '\0');
    QVERIFY(Os::GenRandom(a.data(), size_t(a.size())));
    QVERIFY(Os::GenRandom(b.data(), size_t(b.size())));
    QVERIFY(a != b);
    QVERIFY(a != QByteArray(64, '\0'));
    // Asking for no bytes succeeds even without a buffer. A null buffer with a length is refused.
    QVERIFY(Os::GenRandom(nullptr, 0));
    QVERIFY(!Os::GenRandom(nullptr, 4));
}

void TestOs::mixerKeepsVolumeAndMute()
{
    KorvaneTestEnv env;
    const int speakers = 18;
    // Both variables start as the opposite of what is expected, so a call that succeeds without
    // filling them fails the test.
    quint32 volume = 0;
    bool muted = true;
    QVERIFY(Os::Mixer::GetVolume(0, speakers, &volume));
    QCOMPARE(volume, Os::Mixer::kVolumeMaximum);
    QVERIFY(Os::Mixer::GetMute(0, speakers, &muted));
    QVERIFY(!muted);
    QVERIFY(Os::Mixer::SetVolume(0, speakers, 52428));
    QVERIFY(Os::Mixer::SetMute(0, speakers, true));
    QVERIFY(Os::Mixer::SetVolume(0, 7, 999999)); // clamped
    // Read only after control 7 was set, which shows that each control keeps its own volume.
    QVERIFY(Os::Mixer::GetVolume(0, speakers, &volume));
    QCOMPARE(volume, 52428u);
    QVERIFY(Os::Mixer::GetMute(0, speakers, &muted));
    QVERIFY(muted);
    QVERIFY(Os::Mixer::GetVolume(0, 7, &volume));
    QCOMPARE(volume, Os::Mixer::kVolumeMaximum);
    // Mixer 1 is refused for writing and for reading, while mixer 0 takes the same control.
    QVERIFY(!Os::Mixer::SetVolume(1, speakers, 1));
    QVERIFY(!Os::Mixer::GetVolume(1, speakers, &volume));
}

void TestOs::addressesEndWithTheSitesClient()
{
    // Read before the site starts, as the list to compare with in both states.
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    {
        // The inner block ends the site before the last check, which needs it gone.
        SimSiteFixture site;
        QVERIFY(site.Loaded());
        // The order counts: the site's client address comes after all of the machine's own.
        QCOMPARE(Os::AllAddresses(), own + QList<QHostAddress>{QHostAddress(QStringLiteral("192.168.1.100"))});
    }
    // No site running: the interfaces' own list.
    QCOMPARE(Os::AllAddresses(), own);
}

void TestOs::wholeWriteOnAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("bytes");
    // Within the file's buffer: only the flush at the commit meets the full disk.
    QTest::newRow("buffered tail") << "bytes" << 3000;
    // Past the buffer: one write(2) that the disk cuts short, and nothing after it that could fail.
    QTest::newRow("one long write") << "bytes" << 40 * 1024;
    QTest::newRow("streamed text") << "stream" << 40 * 1024;
    QTest::newRow("owner-only") << "owner" << 40 * 1024;
}

void TestOs::wholeWriteOnAFullDiskKeepsTheOldFile()
{
    // Selects the way of writing in the lambda below. Any name other than "bytes" and "owner"
    // takes the streamed path.
    QFETCH(QString, how);
    QFETCH(int, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("settings.ini");
    const QByteArray old = "[NormalConfig]\nkept=1\n";
    QVERIFY(Os::WriteWhole(path, old));
    const QByteArray longer(bytes, 'x');
    // Used twice, once under the size limit and once without it, so both runs do exactly the same
    // work.
    auto write = [&] {
        if (how == "bytes")
            return Os::WriteWhole(path, longer);
        if (how == "owner")
            return Os::WriteOwnerOnlyWhole(path, longer);
        Os::WholeFile file(path);
        if (!file.Open(Os::WholeFile::Rights::Usual, QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream stream(&file);
        // Each line has 8 bytes with its newline, so 40960 / 8 = 5120 lines give exactly the
        // expected size. Text mode adds no bytes on Linux.
        for (int i = 0; i < bytes / 8; ++i)
            stream << "xxxxxxx\n";
        // The stream has a buffer of its own. Without the flush its last part would not have
        // reached the file when it is committed.
        stream.flush();
        return file.Commit();
    };
    // The limit of 1024 bytes is below the smallest row's 3000, so every row runs into it.
    // Comparing names makes a failure readable in the test's output.
    QCOMPARE(ChildOutcomeName(RunWithFileSizeLimit(1024, write)), ChildOutcomeName(ChildOutcome::Failed));
    QFile read(path);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), old);
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});

    // The same write succeeds without the limit, so the failure above came from the limit and not
    // from the write itself.
    QVERIFY(write());
    QCOMPARE(QFileInfo(path).size(), qint64(bytes));
}

void TestOs::wholeFileDropsWhatIsNotCommitted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kept.txt");
    QVERIFY(Os::WriteWhole(path, "old"));
    {
        // Leaves the block without a Commit: the destructor has to drop the new content and keep
        // the old file.
        Os::WholeFile file(path);
        QVERIFY(file.Open());
        QVERIFY(file.Write(QByteArray("new")));
    }
    {
        Os::WholeFile file(path);
        QVERIFY(file.Open());
        QVERIFY(file.Write(QByteArray("new")));
        // Closing is no substitute for committing. After it Commit fails and the old file stays.
        file.close();
        QVERIFY(!file.Commit());
    }
    QFile read(path);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), QByteArray("old"));
    // A new owner-only file has its rights before it is in place.
    const QString secret = dir.filePath("secret.dat");
    QVERIFY(Os::WriteOwnerOnlyWhole(secret, "k"));
    // In Qt's permission bits 0x0070 is the group and 0x0007 everyone else, so the mask leaves out
    // the owner and none of the rest may be set.
    QCOMPARE(QFileInfo(secret).permissions() & 0x0077, QFileDevice::Permissions());
    // The two dropped writes left no temporary files. The brackets around the list keep the macro
    // from splitting it at the comma.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"kept.txt", "secret.dat"}));
}

// QTEST_MAIN creates the application object first, which the widgets in findWindowByTitle need.
QTEST_MAIN(TestOs)
#include "tst_os.moc"
