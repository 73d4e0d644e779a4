#include <QtTest>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlayBackCtrl/DownLoad/downloadlistconversion.h"
#include "PlayBackCtrl/DownLoad/qplaybackconvertor.h"
#include "nexa/lumarender.h"
#include "vrxfixture.h"

namespace {
const int kFrames = 50;  // two seconds

// The download list's Downloading rows as the conversion sees them.
class FakeList : public IDownloadConversionHost
{
public:
    struct Row
    {
        DownloadConversionTask task;
        bool hasBar = true;
        int stage = 1;
        int progress = 0;
        int maxProgress = 0;
        QString outcome;  // "", "finished", "failed"
    };
    QVector<Row> rows;
    int refreshes = 0;

    int Add(int id, const QString& path, int format, bool hasBar = true)
    {
        Row row;
        row.task.nDownloadId = id;
        row.task.strFilePath = path;
        row.task.strFileName = QFileInfo(path).fileName();
        row.task.nFileSize = QFileInfo(path).size() / 1024;
        row.task.nFormat = format;
        row.hasBar = hasBar;
        rows << row;
        return rows.size() - 1;
    }

    bool ResetConversionBar(int row) override
    {
        if (row < 0 || row >= rows.size() || !rows[row].hasBar)
            return false;
        rows[row].stage = 2;
        rows[row].progress = 0;
        return true;
    }
    bool ConversionTaskOfRow(int row, DownloadConversionTask* task) override
    {
        if (row < 0 || row >= rows.size())
            return false;
        *task = rows[row].task;
        return true;
    }
    int RowOfDownloadId(int id) const override
    {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].task.nDownloadId == id)
                return i;
        return -1;
    }
    void SetConversionProgress(int row, int percent) override
    {
        rows[row].progress = percent;
        rows[row].maxProgress = std::max(rows[row].maxProgress, percent);
    }
    void FinishDownload(int row) override { rows[row].outcome = QStringLiteral("finished"); }
    void FailConversion(int row) override { rows[row].outcome = QStringLiteral("failed"); }
    void RefreshLists() override { ++refreshes; }
};

struct Result
{
    int seq;
    QString file;
    int result;
};
} // namespace

class TestDownloadConversion : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Nexa::CRenderInstance m_renderInstance;
    Nexa::IRenderComponent* m_render = nullptr;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_render = m_renderInstance.CreateRenderInstance();
        QVERIFY(QPlaybackMP4Convert::GetInstance()->IsInitialised());
    }

    void eachFormatGivesAPlayableFileOfTheRecordsLength_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("targetName");
        QTest::newRow("AVI") << 1 << ".avi" << "avi" << "ok1.vrx" << "ok1.avi";
        QTest::newRow("ASF") << 2 << ".asf" << "asf" << "ok2.vrx" << "ok2.asf";
        QTest::newRow("MP4") << 32 << ".mp4" << "mov,mp4,m4a,3gp,3g2,mj2" << "ok32.vrx" << "ok32.mp4";
        // A file without a suffix in a folder whose name has a dot: the target stays beside it.
        QTest::newRow("AVI, dotted folder") << 1 << ".avi" << "avi" << "in.dir/ok1" << "in.dir/ok1.avi";
        QTest::newRow("MP4, dotted folder") << 32 << ".mp4" << "mov,mp4,m4a,3gp,3g2,mj2" << "in.dir/ok32"
                                            << "in.dir/ok32.mp4";
    }
    void eachFormatGivesAPlayableFileOfTheRecordsLength()
    {
        QFETCH(int, format);
        QFETCH(QString, suffix);
        QFETCH(QString, container);
        QFETCH(QString, name);
        QFETCH(QString, targetName);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("in.dir")));
        const QString source = Path(name);
        QVERIFY(VrxFixture::WriteRecording(source, kFrames));

        FakeList list;
        DownloadListConversion conversion(&list);
        conversion.SetRenderComponent(m_render);
        const int row = list.Add(7, source, format);
        conversion.StartConvertingRecord(row);
        QCOMPARE(list.rows[row].stage, 2);
        QTRY_COMPARE_WITH_TIMEOUT(list.rows[row].outcome, QStringLiteral("finished"), 30000);
        QVERIFY(list.rows[row].maxProgress <= 99);

        const QString target = Path(targetName);
        const VrxFixture::Probe probe = VrxFixture::ProbeFile(target);
        QVERIFY(probe.opened);
        QCOMPARE(probe.container, container);
        QVERIFY(probe.hasVideo);
        QVERIFY2(qAbs(probe.durationMs - kFrames * VrxFixture::kFrameMs) <= VrxFixture::kFrameMs,
                 qPrintable(QString::number(probe.durationMs)));
        // The converted file carries the recorded picture, not a smaller one.
        QCOMPARE(probe.pictureSize, QSize(320, 240));
        QVERIFY(!QFile::exists(source));
        conversion.Release();
    }

    // A failed conversion leaves the download in place, for a redownload or another try.
    void aFailedConversionKeepsTheDownload_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("exists");
        QTest::newRow("AVI, not a recording") << 1 << true;
        QTest::newRow("MP4, not a recording") << 32 << true;
        QTest::newRow("ASF, refused at once") << 2 << false;
        QTest::newRow("MP4, source gone") << 32 << false;
    }
    void aFailedConversionKeepsTheDownload()
    {
        QFETCH(int, format);
        QFETCH(bool, exists);
        const QString source = Path(QStringLiteral("bad%1%2.vrx").arg(format).arg(exists));
        if (exists)
            QVERIFY(VrxFixture::WriteGarbage(source));
        const QString other = Path(QStringLiteral("next%1%2.vrx").arg(format).arg(exists));
        QVERIFY(VrxFixture::WriteRecording(other, 10));

        FakeList list;
        DownloadListConversion conversion(&list);
        conversion.SetRenderComponent(m_render);
        const int bad = list.Add(1, source, format);
        const int next = list.Add(2, other, format);
        conversion.StartConvertingRecord(bad);
        conversion.StartConvertingRecord(next);
        QTRY_COMPARE_WITH_TIMEOUT(list.rows[bad].outcome, QStringLiteral("failed"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(list.rows[next].outcome, QStringLiteral("finished"), 30000);
        QCOMPARE(QFile::exists(source), exists);
        const QString target = source.left(source.size() - 4) + DownloadListConversion::GetFormatSuffix(format);
        QVERIFY(!QFile::exists(target));
    }

    void aRowWithoutBarStartsNothing()
    {
        const QString source = Path(QStringLiteral("nobar.vrx"));
        QVERIFY(VrxFixture::WriteRecording(source, 5));
        FakeList list;
        DownloadListConversion conversion(&list);
        const int row = list.Add(3, source, 32, false);
        QSignalSpy queued(QPlaybackMP4Convert::GetInstance(), &QPlaybackMP4Convert::sgnConvertingResult);
        conversion.StartConvertingRecord(row);
        QCOMPARE(list.rows[row].stage, 1);
        QVERIFY(QFile::exists(source));
        QCOMPARE(queued.count(), 0);
    }

    // The render component and the MP4 converter number their work independently, so a list's MP4 conversion
    // and someone else's render export can carry the same number; each report reaches only its own route.
    void equalSequenceNumbersOfTheTwoRoutesDoNotCross()
    {
        Nexa::CRenderInstance freshInstance;
        Nexa::IRenderComponent* fresh = freshInstance.CreateRenderInstance();
        const QString listSource = Path(QStringLiteral("cross-list.vrx"));
        const QString foreign = Path(QStringLiteral("cross-foreign.vrx"));
        QVERIFY(VrxFixture::WriteRecording(listSource, 25));
        QVERIFY(VrxFixture::WriteGarbage(foreign));

        FakeList list;
        DownloadListConversion conversion(&list);
        conversion.SetRenderComponent(fresh);
        QSignalSpy mp4Results(QPlaybackMP4Convert::GetInstance(), &QPlaybackMP4Convert::sgnConvertingResult);
        QSignalSpy renderEnds(&conversion, &DownloadListConversion::sgnConvertFinished);
        const int row = list.Add(11, listSource, 32);
        conversion.StartConvertingRecord(row);

        // Find the MP4 number the list filed, and give a failing render export the same number.
        int mp4Seq = -1;
        for (int s = 0; s < 1000 && mp4Seq < 0; ++s)
            if (conversion.MP4ConversionOf(s) == 11)
                mp4Seq = s;
        QVERIFY(mp4Seq >= 0);
        int renderSeq = -1;
        for (int i = 0; i <= mp4Seq; ++i)
            renderSeq = fresh->ExportFile(foreign.toLocal8Bit().constData(), Path(QStringLiteral("x%1.avi").arg(i))
                                              .toLocal8Bit().constData(), 0, 1);
        QCOMPARE(renderSeq, mp4Seq);

        QTRY_VERIFY_WITH_TIMEOUT(renderEnds.count() >= mp4Seq + 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(list.rows[row].outcome, QStringLiteral("finished"), 30000);
        QVERIFY(QFile::exists(foreign));
        conversion.Release();
    }

    // A second caller's file with a destination: copied there, the output beside the source removed; a
    // destination that is the output itself is kept.
    void destinationsOfTheMp4Converter()
    {
        QPlaybackMP4Convert* mp4 = QPlaybackMP4Convert::GetInstance();
        QSignalSpy results(mp4, &QPlaybackMP4Convert::sgnConvertingResult);
        const QString a = Path(QStringLiteral("dest-a.vrx"));
        const QString b = Path(QStringLiteral("dest-b"));  // no suffix: the output is "dest-b.mp4"
        QVERIFY(VrxFixture::WriteRecording(a, 10));
        QVERIFY(VrxFixture::WriteRecording(b, 10));
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        const QString destination = Path(QStringLiteral("out/a.mp4"));
        QVERIFY(VrxFixture::WriteGarbage(destination));
        QCOMPARE(QPlaybackMP4Convert::OutputPathOf(b), b + QStringLiteral(".mp4"));

        const int seqA = mp4->AddVRXFile(a, destination);
        const int seqB = mp4->AddVRXFile(b, QPlaybackMP4Convert::OutputPathOf(b));
        QCOMPARE(seqB, seqA + 1);
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 30000);
        QCOMPARE(results.at(0).at(0).toInt(), seqA);
        QCOMPARE(results.at(0).at(2).toInt(), int(QPlaybackMP4Convert::ResultDone));
        QCOMPARE(results.at(1).at(2).toInt(), int(QPlaybackMP4Convert::ResultDone));
        QVERIFY(VrxFixture::ProbeFile(destination).hasVideo);
        QVERIFY(!QFile::exists(QPlaybackMP4Convert::OutputPathOf(a)));
        QVERIFY(VrxFixture::ProbeFile(b + QStringLiteral(".mp4")).hasVideo);
    }

    // Cancelling ends only that file, reported as cancelled and without output; the rest keeps converting.
    void cancellingOneFileLeavesTheOthers()
    {
        QPlaybackMP4Convert* mp4 = QPlaybackMP4Convert::GetInstance();
        QSignalSpy results(mp4, &QPlaybackMP4Convert::sgnConvertingResult);
        // A pipe holds the worker on the first file until the test writes to it.
        const QString held = Path(QStringLiteral("held.vrx"));
        QCOMPARE(::mkfifo(QFile::encodeName(held).constData(), 0600), 0);
        const QString queued = Path(QStringLiteral("queued.vrx"));
        const QString last = Path(QStringLiteral("last.vrx"));
        QVERIFY(VrxFixture::WriteRecording(queued, 10));
        QVERIFY(VrxFixture::WriteRecording(last, 10));

        const int seqHeld = mp4->AddVRXFile(held, QString());
        int writer = -1;   // opened once: every open end keeps the worker waiting
        QVERIFY(QTest::qWaitFor([&] {
            writer = ::open(QFile::encodeName(held).constData(), O_WRONLY | O_NONBLOCK);
            return writer >= 0;
        }));
        const int seqQueued = mp4->AddVRXFile(queued, QString());
        const int seqLast = mp4->AddVRXFile(last, Path(QStringLiteral("last-copy.mp4")));
        QVERIFY(mp4->CancelFile(seqQueued));
        QVERIFY(mp4->CancelFile(seqHeld));
        QVERIFY(!mp4->CancelFile(9999));
        QCOMPARE(::write(writer, "abc", 3), ssize_t(3));
        ::close(writer);

        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 3, 30000);
        QMap<int, int> outcome;
        for (const auto& r : results)
            outcome[r.at(0).toInt()] = r.at(2).toInt();
        QCOMPARE(outcome.value(seqQueued), int(QPlaybackMP4Convert::ResultCancelled));
        QCOMPARE(outcome.value(seqHeld), int(QPlaybackMP4Convert::ResultCancelled));
        QCOMPARE(outcome.value(seqLast), int(QPlaybackMP4Convert::ResultDone));
        QVERIFY(!QFile::exists(QPlaybackMP4Convert::OutputPathOf(held)));
        QVERIFY(!QFile::exists(QPlaybackMP4Convert::OutputPathOf(queued)));
        QVERIFY(VrxFixture::ProbeFile(Path(QStringLiteral("last-copy.mp4"))).hasVideo);
    }
};

QTEST_MAIN(TestDownloadConversion)
#include "tst_downloadconversion.moc"
