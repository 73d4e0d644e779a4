// End to end: the local NVR records to a real small disk (a tmpfs of the test's own) with most of it
// allocated; another program's file fills the disk before the allocation is reached. The operator is told within
// seconds that the disk is full, with its real free room; the Disk Manager's figures show no room that is not
// there; once the file goes, recording goes on within seconds, the gap told with its cause.
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QtTest>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "orbsdk/localnvrrecords.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "support/korvanetestenv.h"
#include "support/localvaultorrun.h"
#include "support/processprobe.h"
#include "support/shownforreal.h"
#include "support/smalldisk.h"

using namespace LocalVaultorRun;

namespace {
const qint64 kDiskBytes = qint64(48) << 20;
const qint64 kAllocatedBytes = qint64(40) << 20;

// The disk's figures as the Disk Manager tab reads them.
bool DiskFigures(OrbSdk::DevConfigEx_VAULTORHardDiskState* disks)
{
    OrbSdk::LocalNvrLink::Request request =
        OrbSdk::LocalNvrLink::For("admin", "admin", OrbSdk::LocalNvrRecords::Name(*disks), -1);
    QJsonObject fields;
    return OrbSdk::LocalNvrLink::Exchange(request, &fields) == 0 && OrbSdk::LocalNvrRecords::Decode(fields, disks)
           && disks->nCount >= 1;
}

qint64 FreeBytesOf(const QString& folder)
{
    QStorageInfo disk(folder);
    return disk.bytesAvailable();
}
} // namespace

class TestNvrDiskFilledByOther : public QObject
{
    Q_OBJECT
private slots:
    void aDiskFilledByAnotherFileIsToldAndRecordingGoesOnWithRoom_data();
    void aDiskFilledByAnotherFileIsToldAndRecordingGoesOnWithRoom();
};

void TestNvrDiskFilledByOther::aDiskFilledByAnotherFileIsToldAndRecordingGoesOnWithRoom_data()
{
    QTest::addColumn<int>("strategy");
    QTest::newRow("stop when full") << 0;
    // The allocation is not full: nothing of it is overwritten for another program's file.
    QTest::newRow("overwrite when full") << 1;
}

void TestNvrDiskFilledByOther::aDiskFilledByAnotherFileIsToldAndRecordingGoesOnWithRoom()
{
    QFETCH(int, strategy);
    KorvaneTestEnv env;
    const QString data = Koina::LocalNvrDataDirName();
    SmallDisk::Mounted disk(data, kDiskBytes);
    if (!disk.IsMounted())
        QSKIP(qPrintable(QStringLiteral("no small disk can be mounted here: ") + disk.Why()));
    QCOMPARE(Koina::LocalNvrDataDir(), data);
    EndsWithTheCase ends;
    QVERIFY(StartRecording(env, kAllocatedBytes, strategy) > 0);
    QVERIFY(env.Boxes().Shown().isEmpty());

    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_nvrdiskfilledbyother.png");
    ShownForReal shown(env.Boxes(), picture);
    // Another program's file takes every byte the disk has left, long before the allocation is filled.
    const QString other = data + QStringLiteral("/other-program.bin");
    QVERIFY(SmallDisk::FillWithFile(other));
    QVERIFY(RecordedBytes(env.ConfigDir()) < kAllocatedBytes / 4);
    const QString full = QStringLiteral("The local NVR reports:\nLocalVaultor notice: its disk folder %1 is full (its "
                                        "disk has ")
                             .arg(data);
    QTRY_VERIFY2_WITH_TIMEOUT(shown.Told(full), qPrintable(shown.texts.join(QStringLiteral("\n\n"))), 15000);
    QVERIFY(shown.Told(QStringLiteral("What was recorded is kept; recording goes on once there is room.")));
    QVERIFY(shown.grabbed);

    // The Disk Manager's figures hold no room the disk has not.
    OrbSdk::DevConfigEx_VAULTORHardDiskState figures(OrbSdk::DevLogin_Info(), true);
    QVERIFY(DiskFigures(&figures));
    const qint64 freeMB = FreeBytesOf(data) >> 20;
    QVERIFY2(qint64(figures.stuDisks[0].dwAllocatedFree) <= freeMB && qint64(figures.stuDisks[0].dwFree) <= freeMB,
             qPrintable(QStringLiteral("allocated free %1 MB, free %2 MB, the disk %3 MB")
                            .arg(figures.stuDisks[0].dwAllocatedFree)
                            .arg(figures.stuDisks[0].dwFree)
                            .arg(freeMB)));
    QCOMPARE(figures.stuDisks[0].dwAllocated, uint32_t(kAllocatedBytes >> 20));

    // Room again: told, and recording goes on within seconds.
    const qint64 stopped = RecordedBytes(env.ConfigDir());
    QVERIFY(QFile::remove(other));
    QTRY_VERIFY2_WITH_TIMEOUT(shown.Told(QStringLiteral("LocalVaultor notice: its disk folder %1 has room again: "
                                                        "recording went on at ")
                                             .arg(data)),
                              qPrintable(shown.texts.join(QStringLiteral("\n\n"))), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(env.ConfigDir()) > stopped + 64 * 1024, 15000);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));

    // Each channel's gap is logged with its cause, and every file is named by the pictures it holds.
    const QString logged = ErrorOutput();
    for (int channel = 0; channel < kBoundChannels; ++channel)
        QVERIFY2(GapsForWantOfRoom(logged, channel, data) == 1, qPrintable(logged));
    for (const RecordFile& file : RecordFiles(data))
        QVERIFY2(NamedByWhatItHolds(file), qPrintable(file.name));
    QCOMPARE(shown.texts.size(), 2);
}

int main(int argc, char* argv[])
{
    // Before any thread: the mounts of the case are the test's own.
    SmallDisk::EnterOwnMountNamespace();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestNvrDiskFilledByOther test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nvrdiskfilledbyother.moc"
