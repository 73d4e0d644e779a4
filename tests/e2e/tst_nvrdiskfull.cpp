// End to end: the disk under the local NVR's folder has no room. Filled while the NVR records, the operator is
// told at once that recording stopped and what was recorded is kept, and again when there is room and recording
// goes on; the files recorded up to the fill are closed whole and named by what they hold, and each channel's
// gap is logged. A folder too small to record at all is told as such. The disk's size is the NVR's own seam:
// its free-space check takes the folder's disk as one of the size given, so that nothing real fills up.
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "support/korvanetestenv.h"
#include "support/localvaultorrun.h"
#include "support/processprobe.h"
#include "support/shownforreal.h"

using namespace LocalVaultorRun;

namespace {
// What the NVR leaves free on a disk without an allocation.
const qint64 kReserveBytes = qint64(64) << 20;
const char kDiskBytes[] = "KORVANE_LOCAL_NVR_DISK_BYTES";

// The disk the program takes its folder's to be, for the case only.
struct DiskOfSize
{
    explicit DiskOfSize(qint64 bytes) { qputenv(kDiskBytes, QByteArray::number(bytes)); }
    ~DiskOfSize() { qunsetenv(kDiskBytes); }
};

// The bytes a folder holds, as the program counts them against its disk.
qint64 HeldBytes(const QString& folder)
{
    qint64 held = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        held += it.fileInfo().size();
    }
    return held;
}


// ffprobe reads the file to its end without a word of complaint.
QString ProbeComplaint(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                            QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                            QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                                            QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), path});
    if (!probe.waitForFinished(KorvaneTest::WaitMs(60000)))
        return QStringLiteral("ffprobe did not finish");
    const QString said = QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    if (probe.exitCode() != 0 || !said.isEmpty())
        return QStringLiteral("ffprobe %1: %2").arg(probe.exitCode()).arg(said);
    // The stream's count, under its program's listing too.
    int pictures = 0;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
        pictures = qMax(pictures, line.trimmed().toInt());
    if (pictures <= 0)
        return QStringLiteral("ffprobe read no picture");
    return QString();
}

} // namespace

class TestNvrDiskFull : public QObject
{
    Q_OBJECT
private slots:
    void aDiskFilledWhileRecordingIsToldAndWhatWasRecordedIsKept();
    void aFolderTooSmallToRecordIsTold();
};

void TestNvrDiskFull::aDiskFilledWhileRecordingIsToldAndWhatWasRecordedIsKept()
{
    KorvaneTestEnv env;
    const QString data = Koina::LocalNvrDataDir();
    // Room for a few minutes of recording beyond what the NVR leaves free.
    const qint64 size = HeldBytes(data) + kReserveBytes + (qint64(16) << 20);
    DiskOfSize disk(size);
    EndsWithTheCase ends;
    const qint64 pid = StartRecording(env);
    QVERIFY(pid > 0);
    QVERIFY(env.Boxes().Shown().isEmpty());

    ShownForReal shown(env.Boxes(), KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_nvrdiskfull.png"));
    // Another program fills the disk: what is left is less than the NVR leaves free.
    const QString filler = env.ConfigDir() + QStringLiteral("/LocalVaultor/filler.bin");
    {
        QFile file(filler);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size - HeldBytes(data) - kReserveBytes + (qint64(1) << 20)));
    }
    const QString full = QStringLiteral("The local NVR reports:\nLocalVaultor notice: its disk folder %1 is full (").arg(data);
    QTRY_VERIFY2_WITH_TIMEOUT(shown.Told(full), qPrintable(shown.texts.join(QStringLiteral("\n\n"))), 15000);
    QVERIFY(shown.grabbed);
    QVERIFY(shown.Told(QStringLiteral("What was recorded is kept; recording goes on once there is room.")));
    QVERIFY(ProcessProbe::IsAlive(pid));

    // Nothing is recorded while there is no room: every file is closed, named by what it holds.
    const QList<RecordFile> atTheFill = RecordFiles(data);
    QVERIFY(!atTheFill.isEmpty());
    for (const RecordFile& file : atTheFill)
        QVERIFY2(NamedByWhatItHolds(file), qPrintable(file.name));
    const qint64 stopped = RecordedBytes(env.ConfigDir());

    // Room again: told, and recording goes on.
    QVERIFY(QFile::remove(filler));
    QTRY_VERIFY2_WITH_TIMEOUT(shown.Told(QStringLiteral("LocalVaultor notice: its disk folder %1 has room again: "
                                                        "recording went on at ")
                                             .arg(data)),
                              qPrintable(shown.texts.join(QStringLiteral("\n\n"))), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(env.ConfigDir()) > stopped, 15000);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));

    // What was recorded before the fill is kept as it was, and every file reads whole.
    const QList<RecordFile> files = RecordFiles(data);
    for (const RecordFile& before : atTheFill) {
        const auto kept = std::find_if(files.begin(), files.end(), [&](const RecordFile& f) { return f.path == before.path; });
        QVERIFY2(kept != files.end() && kept->times == before.times, qPrintable(before.path));
    }
    for (const RecordFile& file : files) {
        QVERIFY2(NamedByWhatItHolds(file), qPrintable(file.name));
        const QString complaint = ProbeComplaint(file.path);
        QVERIFY2(complaint.isEmpty(), qPrintable(file.path + QStringLiteral(": ") + complaint));
    }
    // Each channel's gap is logged with its reason.
    const QString logged = ErrorOutput();
    for (int channel = 0; channel < kBoundChannels; ++channel)
        QVERIFY2(GapsForWantOfRoom(logged, channel, data) == 1, qPrintable(logged));
    QCOMPARE(shown.texts.size(), 2);
}

void TestNvrDiskFull::aFolderTooSmallToRecordIsTold()
{
    KorvaneTestEnv env;
    const QString data = Koina::LocalNvrDataDir();
    DiskOfSize disk(HeldBytes(data) + kReserveBytes / 2);
    EndsWithTheCase ends;
    const QString tooSmall = QStringLiteral("The local NVR reports:\nLocalVaultor notice: its disk folder %1 has too "
                                            "little room to record at all (")
                                 .arg(data);
    QVERIFY(StartAndBind(env) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 15000);
    QVERIFY2(env.Boxes().LastText().startsWith(tooSmall), qPrintable(env.Boxes().LastText()));
    // Started again with its channels bound, it is told again, and records nothing.
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));
    QVERIFY(StartLocalVaultor());
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 2, 15000);
    QVERIFY2(env.Boxes().LastText().startsWith(tooSmall), qPrintable(env.Boxes().LastText()));
    QVERIFY(RecordFiles(data).isEmpty());
    // The disk page's figures are the same disk's.
    QJsonObject fields;
    OrbSdk::LocalNvrLink::Request request =
        OrbSdk::LocalNvrLink::For("admin", "admin", QStringLiteral("DevConfigEx_VAULTORHardDiskState"), -1);
    QCOMPARE(OrbSdk::LocalNvrLink::Exchange(request, &fields), 0);
    const QJsonObject entry = fields.value(QStringLiteral("disks")).toArray().at(0).toObject();
    QVERIFY2(entry.value(QStringLiteral("free")).toDouble() < double(kReserveBytes), qPrintable(QJsonDocument(entry).toJson()));

    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));
    QVERIFY(RecordFiles(data).isEmpty());
    const QString logged = ErrorOutput();
    for (int channel = 0; channel < kBoundChannels; ++channel)
        QVERIFY2(GapsForWantOfRoom(logged, channel, data) == 1, qPrintable(logged));
    QCOMPARE(env.Boxes().Shown().size(), 2);
}

QTEST_MAIN(TestNvrDiskFull)
#include "tst_nvrdiskfull.moc"
