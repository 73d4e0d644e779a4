// The local NVR program's readers of its state file, on values no client writes: a plan's hours and kinds and
// a disk's quota read as nothing rather than as a time of day or a quota they do not state. And what its start
// makes of the file and its last-good copy.
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "diskmanager.h"
#include "nvrstore.h"
#include "recordplan.h"
#include "support/filemode.h"
#include "support/testfiles.h"

namespace {

// A file a case leaves out.
const QByteArray kMissing = "<missing>";

// Readable by everyone, as an earlier version left its files.
void Put(const QString& path, const QByteArray& bytes)
{
    if (bytes == kMissing)
        return;
    QVERIFY(TestFiles::WriteAll(path, bytes));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
}


// A store whose state is the object, written where only this case looks.
bool LoadState(const QTemporaryDir& dir, const QJsonObject& state, NvrStore& store)
{
    QFile file(dir.filePath(QStringLiteral("vaultor.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(state).toJson()) <= 0)
        return false;
    file.close();
    return store.Load();
}

// Channel 0 bound to a camera, its plan the same section on every day of the week.
QJsonObject PlanState(const QJsonArray& section)
{
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{section});
    return QJsonObject{
        {QStringLiteral("version"), 0x30000},
        {QStringLiteral("channels"),
         QJsonObject{{QStringLiteral("0"), QJsonObject{{QStringLiteral("address"), QStringLiteral("10.77.0.10")},
                                                        {QStringLiteral("channel"), 0}}}}},
        {QStringLiteral("records"),
         QJsonObject{{QStringLiteral("DevConfigEx_RecordPlan#0"), QJsonObject{{QStringLiteral("days"), days}}}}}};
}

} // namespace

class TestLocalVaultorStateFile : public QObject
{
    Q_OBJECT

private slots:
    void planSections_data()
    {
        QTest::addColumn<QJsonArray>("section");
        QTest::addColumn<int>("begin");   // -1: the section is not taken
        QTest::addColumn<int>("end");
        QTest::newRow("sound") << QJsonArray{4, 8, 30, 0, 17, 0, 0} << 30600 << 61200;
        QTest::newRow("to the end of the day") << QJsonArray{1, 0, 0, 0, 24, 0, 0} << 0 << 86400;
        // 1193047 hours are 2^32 + 1904 seconds: multiplied as they stand they would wrap to 00:31:44.
        QTest::newRow("hour wrapping round") << QJsonArray{4, 1193047, 0, 0, 24, 0, 0} << -1 << -1;
        QTest::newRow("huge hour") << QJsonArray{4, 8, 0, 0, 2147483647, 0, 0} << -1 << -1;
        QTest::newRow("kind no number holds") << QJsonArray{1e300, 8, 0, 0, 9, 0, 0} << -1 << -1;
        QTest::newRow("kind not a number") << QJsonArray{-1e300, 8, 0, 0, 9, 0, 0} << -1 << -1;
    }

    void planSections()
    {
        QFETCH(QJsonArray, section);
        QFETCH(int, begin);
        QFETCH(int, end);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        NvrStore store(dir.filePath(QStringLiteral("vaultor.json")));
        QVERIFY(LoadState(dir, PlanState(section), store));
        const ChannelSetup setup = ReadChannelSetup(store, 0, QDate(2026, 1, 7));
        QVERIFY(setup.bound);
        if (begin < 0) {
            QVERIFY(setup.sections.isEmpty());
            return;
        }
        QCOMPARE(setup.sections.size(), 1);
        QCOMPARE(setup.sections.first().begin, begin);
        QCOMPARE(setup.sections.first().end, end);
    }

    void diskQuotas()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QJsonArray disks{QJsonObject{{QStringLiteral("folder"), QStringLiteral("a")}, {QStringLiteral("quota"), 1073741824.0}},
                               QJsonObject{{QStringLiteral("folder"), QStringLiteral("b")}, {QStringLiteral("quota"), 1e300}},
                               QJsonObject{{QStringLiteral("folder"), QStringLiteral("c")}, {QStringLiteral("quota"), -5}},
                               QJsonObject{{QStringLiteral("folder"), QStringLiteral("d")}, {QStringLiteral("quota"), QStringLiteral("x")}}};
        NvrStore store(dir.filePath(QStringLiteral("vaultor.json")));
        QVERIFY(LoadState(dir, QJsonObject{{QStringLiteral("disks"), disks}}, store));
        const QVector<DiskManager::Disk> read = DiskManager::Disks(store, dir.path());
        QCOMPARE(read.size(), 4);
        QCOMPARE(read[0].quota, qint64(1073741824));
        QCOMPARE(read[1].quota, qint64(0));
        QCOMPARE(read[2].quota, qint64(0));
        QCOMPARE(read[3].quota, qint64(0));
        QCOMPARE(read[3].folder, QStringLiteral("d"));
    }

    void openAtStart_data()
    {
        const QByteArray good = QJsonDocument(QJsonObject{{QStringLiteral("version"), 0x30000}}).toJson();
        const QByteArray older = QJsonDocument(QJsonObject{{QStringLiteral("version"), 0x20000}}).toJson();
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addColumn<QByteArray>("copyAfter");
        QTest::addColumn<int>("version");
        QTest::newRow("whole: its copy refreshed") << good << older << int(NvrStore::Opened) << good << good << 0x30000;
        QTest::newRow("gone: put back from its copy") << kMissing << older << int(NvrStore::PutBack) << older << older << 0x20000;
        QTest::newRow("empty: restored") << QByteArray("") << older << int(NvrStore::Restored) << older << older << 0x20000;
        QTest::newRow("cut: restored") << good.left(good.size() - 3) << older << int(NvrStore::Restored) << older << older
                                       << 0x20000;
        // Without a copy to take, nothing is moved or written.
        QTest::newRow("cut, no copy") << good.left(5) << kMissing << int(NvrStore::Refused) << good.left(5) << kMissing << 0;
        QTest::newRow("cut, copy cut") << good.left(5) << older.left(7) << int(NvrStore::Refused) << good.left(5)
                                       << older.left(7) << 0;
        QTest::newRow("none at all") << kMissing << kMissing << int(NvrStore::OpenedNew) << kMissing << kMissing << 0x30000;
        // Nothing but a copy that does not read: it is kept aside before the defaults are saved over it.
        QTest::newRow("gone, copy cut") << kMissing << older.left(7) << int(NvrStore::OpenedNewCopySetAside) << kMissing
                                        << kMissing << 0x30000;
    }

    void openAtStart()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, copy);
        QFETCH(int, state);
        QFETCH(QByteArray, fileAfter);
        QFETCH(QByteArray, copyAfter);
        QFETCH(int, version);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("vaultor.json"));
        Put(path, file);
        Put(NvrStore::BackupPathOf(path), copy);
        NvrStore store(path);
        QString why;
        QString aside;
        QCOMPARE(int(store.Open(&why, &aside)), state);
        QCOMPARE(TestFiles::ReadAll(path, kMissing), fileAfter);
        QCOMPARE(TestFiles::ReadAll(NvrStore::BackupPathOf(path), kMissing), copyAfter);
        const bool copyAside = state == NvrStore::OpenedNewCopySetAside;
        const bool damaged = state == NvrStore::Restored || state == NvrStore::Refused || copyAside;
        QCOMPARE(why.isEmpty(), !damaged);
        QCOMPARE(TestFiles::KeptAside(path),
                 state == NvrStore::Restored ? QList<QByteArray>{file} : QList<QByteArray>());
        QCOMPARE(TestFiles::KeptAside(NvrStore::BackupPathOf(path)),
                 copyAside ? QList<QByteArray>{copy} : QList<QByteArray>());
        QCOMPARE(aside.isEmpty(), state != NvrStore::Restored && !copyAside);
        // The copy the start kept and what it set aside hold the state's secrets: the owner's alone.
        if (state != NvrStore::Refused) {
            for (const QString& kept : {NvrStore::BackupPathOf(path), aside}) {
                if (!kept.isEmpty() && QFileInfo::exists(kept))
                    QVERIFY2(FileMode(kept) == 0600,
                             qPrintable(QStringLiteral("%1 %2").arg(kept).arg(FileMode(kept), 0, 8)));
            }
        }
        if (version)
            QCOMPARE(store.VersionNumber(), version);
    }
};

QTEST_GUILESS_MAIN(TestLocalVaultorStateFile)
#include "tst_localvaultorstatefile.moc"
