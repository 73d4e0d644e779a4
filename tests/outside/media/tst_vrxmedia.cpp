/*
 * Writes .vrx files with the writer and reads them back with the reader, comparing frame times,
 * picture sizes and the tag drawn into each synthetic camera picture. The tag ties a decoded
 * picture to its moment, so a right time on a wrong picture is noticed as well. Other tests damage
 * a finished file, ask for sizes outside the limits, or repaint a picture between writes. They all
 * write into one temporary directory, so each needs file names of its own.
 */
#include <QtTest>
#include <QTemporaryDir>

#include "media/vrxreader.h"
#include "media/vrxwriter.h"
#include "sim/simframe.h"
#include "sim/simframedrawer.h"

namespace {
const QString kSerial = QStringLiteral("KVC4B0002");
const int kChannel = 2;
const int kKbps = 1024;
const int kFrameMs = 40;

// The local recorded time the frame carries in its tag strip, as the drawer writes it.
uint32_t SecondOfDay(int64_t timeMs)
{
    // Whole seconds, the rest cut off: 10:20:29.600 gives 10 * 3600 + 20 * 60 + 29 = 37229.
    return uint32_t(QDateTime::fromMSecsSinceEpoch(timeMs).time().msecsSinceStartOfDay() / 1000);
}

// Writes frames of the synthetic camera, one every kFrameMs from start; the times written.
QVector<int64_t> WriteFile(const QString& path, int frames, int64_t start, const QSize& size = QSize(640, 360))
{
    Sim::FrameDrawer drawer(QStringLiteral("Gate camera"), kSerial, kChannel, size);
    Media::VrxWriter writer;
    QVector<int64_t> times;
    // An empty result stands for any failure, to open, write or close, so callers compare its size
    // with the number of frames they asked for.
    if (!writer.Open(path, size, kKbps))
        return times;
    for (int i = 0; i < frames; ++i) {
        // Each time is worked out from start, not from the frame before: frame 99 lies at start +
        // 3960 ms.
        const int64_t t = start + int64_t(i) * kFrameMs;
        if (!writer.WriteFrame(drawer.Frame(QDateTime::fromMSecsSinceEpoch(t)), t))
            return QVector<int64_t>();
        times << t;
    }
    if (!writer.Close())
        return QVector<int64_t>();
    return times;
}
} // namespace

class TestVrxMedia : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Starts just before a second changes, so the tags of the file show two seconds.
    const int64_t m_start = QDateTime(QDate(2026, 12, 16), QTime(10, 20, 29, 600)).toMSecsSinceEpoch();

private slots:
    void roundTripGivesFramesTimesAndTags()
    {
        const QString path = m_dir.filePath(QStringLiteral("round.vrx"));
        // The 100 frames run from 10:20:29.600 to 10:20:33.560. The second first changes at frame
        // 10, so a picture paired with a neighbour's time fails near each change.
        const QVector<int64_t> written = WriteFile(path, 100, m_start);
        QCOMPARE(written.size(), 100);

        Media::VrxReader reader;
        QVERIFY2(reader.Open(path), qPrintable(reader.ErrorString()));
        QCOMPARE(reader.FrameSize(), QSize(640, 360));
        QCOMPARE(reader.StartTimeMs(), m_start);
        QImage frame;
        int64_t time = 0;
        int count = 0;
        while (reader.ReadFrame(&frame, &time)) {
            // Guards the index below: a reader that returns more frames than were written fails
            // here instead of reading past the vector.
            QVERIFY(count < written.size());
            QCOMPARE(time, written[count]);
            Sim::FrameTag tag;
            QVERIFY2(Sim::DecodeFrameTag(frame, &tag), qPrintable(QString::number(count)));
            QCOMPARE(tag.channel, kChannel);
            QCOMPARE(tag.deviceHash, Sim::DeviceHash(kSerial));
            QCOMPARE(tag.secondOfDay, SecondOfDay(time));
            ++count;
        }
        // The loop also ends when the reader gives up early, so the count has to be compared
        // afterwards.
        QCOMPARE(count, written.size());
    }

    void sizeFollowsBitRateAndDuration()
    {
        const QString path = m_dir.filePath(QStringLiteral("rate.vrx"));
        const int frames = 250;  // ten seconds
        QCOMPARE(WriteFile(path, frames, m_start).size(), frames);
        // 1024 kbit/s is 128000 bytes a second, with 1000 bits to the kilobit. 250 frames of 40 ms
        // last ten seconds, so about 1280000 bytes are expected, give or take 128000.
        const double expected = kKbps * 1000.0 / 8 * frames * kFrameMs / 1000.0;
        const double size = QFileInfo(path).size();
        QVERIFY2(qAbs(size - expected) < expected * 0.1,
                 qPrintable(QStringLiteral("%1 bytes, expected about %2").arg(size).arg(expected)));
        Media::VrxReader reader;
        QVERIFY(reader.Open(path));
        // From the first frame's time to the last is 9960 ms, and 10000 ms with the last frame's
        // own length. The margin of two frames takes either way of counting.
        QVERIFY(qAbs(reader.DurationMs() - frames * kFrameMs) <= 2 * kFrameMs);
    }

    void seekFindsTheFirstFrameAtOrAfterATime()
    {
        const QString path = m_dir.filePath(QStringLiteral("seek.vrx"));
        QCOMPARE(WriteFile(path, 150, m_start).size(), 150);
        Media::VrxReader reader;
        QVERIFY(reader.Open(path));
        QImage frame;
        int64_t time = 0;
        // Both times are absolute. The 150 frames end at m_start + 5960, and 4010 falls between
        // the frames at 4000 and 4040, so the later one is expected.
        struct Case { int64_t at; int64_t expect; };
        // Forwards, backwards to the start, between two frames, and past the end.
        for (const Case& c : {Case{m_start + 3000, m_start + 3000}, Case{m_start, m_start},
                              Case{m_start + 4010, m_start + 4040}, Case{m_start + 2000, m_start + 2000}}) {
            // One reader serves all the cases, so each seek starts from where the reads of the
            // case before left off.
            QVERIFY(reader.SeekTo(c.at));
            QVERIFY(reader.ReadFrame(&frame, &time));
            QCOMPARE(time, c.expect);
            Sim::FrameTag tag;
            QVERIFY(Sim::DecodeFrameTag(frame, &tag));
            QCOMPARE(tag.secondOfDay, SecondOfDay(time));
            // A second read shows that playing goes on from the frame found, without a frame
            // repeated or left out.
            QVERIFY(reader.ReadFrame(&frame, &time));
            QCOMPARE(time, c.expect + kFrameMs);
        }
        QVERIFY(!reader.SeekTo(m_start + 60000));
        // After a seek past the end there is nothing to read: the reader must not fall back to its
        // earlier position.
        QVERIFY(!reader.ReadFrame(&frame, &time));
    }

    void damagedFilesReadWhatTheyCan_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("minFrames");
        // The least number of frames is set well below the half that the cut leaves, since only a
        // rough share of the 100 can be promised.
        QTest::newRow("cut in the middle") << "half" << true << 30;
        // Opening and having frames are separate matters: this file must open, yet may give no
        // frame at all.
        QTest::newRow("cut after the tables") << "head" << true << 0;
        QTest::newRow("empty") << "empty" << false << 0;
        QTest::newRow("garbage inside") << "garbage" << true << 30;
        QTest::newRow("not a stream") << "text" << false << 0;
        QTest::newRow("missing") << "missing" << false << 0;
    }

    void damagedFilesReadWhatTheyCan()
    {
        QFETCH(QString, damage);
        QFETCH(bool, opens);
        QFETCH(int, minFrames);
        const QString path = m_dir.filePath(damage + QStringLiteral(".vrx"));
        const int frames = 100;
        QCOMPARE(WriteFile(path, frames, m_start).size(), frames);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        if (damage == QLatin1String("half")) {
            file.resize(size / 2 + 77);
        } else if (damage == QLatin1String("head")) {
            file.resize(188 * 3);
        } else if (damage == QLatin1String("empty")) {
            file.resize(0);
        } else if (damage == QLatin1String("garbage")) {
            // A tenth of the file is overwritten in place from the middle on, so its length stays
            // the same. The bytes follow from the index alone (13, then 151, and so on), which
            // makes every run damage the file alike.
            QByteArray noise(int(size / 10), '\0');
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            file.seek(size / 2);
            file.write(noise);
        } else if (damage == QLatin1String("text")) {
            file.resize(0);
            file.write(QByteArray("this is not a video file\n").repeated(100));
        } else {
            // QFile::remove closes the file before deleting it, so the close below has nothing
            // left to do.
            file.remove();
        }
        // Closing flushes what was written, so the reader, which opens the path by itself, sees
        // all the damage.
        file.close();

        Media::VrxReader reader;
        QCOMPARE(reader.Open(path), opens);
        QImage frame;
        int64_t time = 0;
        int64_t last = -1;
        int count = 0;
        // Runs for files that did not open too: there ReadFrame must return false at once, which
        // leaves count at 0.
        while (reader.ReadFrame(&frame, &time)) {
            QVERIFY(!frame.isNull());
            // Times must rise strictly even across damage. The start value of -1 lets any first
            // frame pass.
            QVERIFY(time > last);
            QVERIFY(time >= m_start && time < m_start + frames * kFrameMs);
            last = time;
            ++count;
        }
        QVERIFY2(count >= minFrames && count <= frames, qPrintable(QString::number(count)));
        QVERIFY(!reader.SeekTo(m_start + 60000));
    }

    void writerRefusesWhatItCannotWrite()
    {
        Media::VrxWriter writer;
        // The same writer goes through two failed opens and then a good one, so a failed Open must
        // leave it fit for another try.
        QVERIFY(!writer.Open(m_dir.filePath(QStringLiteral("no/such/folder/x.vrx")), QSize(320, 180), kKbps));
        QVERIFY(!writer.ErrorString().isEmpty());
        QVERIFY(!writer.WriteFrame(QImage(320, 180, QImage::Format_RGB32), m_start));
        QVERIFY(!writer.Open(m_dir.filePath(QStringLiteral("tiny.vrx")), QSize(8, 8), kKbps));

        // Pictures of another size are scaled; a picture not later than the one before is skipped.
        const QString path = m_dir.filePath(QStringLiteral("mixed.vrx"));
        // Odd sides are rounded down to even ones, so 321 x 181 becomes 320 x 180.
        QVERIFY(writer.Open(path, QSize(321, 181), kKbps));
        QCOMPARE(writer.FrameSize(), QSize(320, 180));
        QImage picture(640, 360, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkCyan);
        QVERIFY(writer.WriteFrame(picture, m_start));
        // A skipped picture still counts as success: WriteFrame returns true, and only
        // FramesWritten tells that two of the three were stored.
        QVERIFY(writer.WriteFrame(picture, m_start));
        QVERIFY(writer.WriteFrame(picture.scaled(100, 50), m_start + 40));
        QCOMPARE(writer.FramesWritten(), 2);
        QVERIFY(writer.Close());
        Media::VrxReader reader;
        QVERIFY(reader.Open(path));
        int count = 0;
        QImage frame;
        // A caller that has no use for the time may pass null for it.
        while (reader.ReadFrame(&frame, nullptr)) {
            QCOMPARE(frame.size(), QSize(320, 180));
            ++count;
        }
        QCOMPARE(count, 2);
    }

    // A file whose pictures are larger than any record's is not decoded: a damaged header can claim pictures
    // of 8191 x 8191, hundreds of megabytes each, which a player would decode and keep several of.
    void picturesLargerThanAnyRecordAreRefused_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the largest taken") << QSize(Media::VrxReader::kMostSide, 2304) << true;
        QTest::newRow("too many pixels") << QSize(Media::VrxReader::kMostSide, 2320) << false;
        // Only 64 lines high, so the pixel count stays far below the limit and the width alone
        // causes the refusal.
        QTest::newRow("too wide") << QSize(Media::VrxReader::kMostSide + 16, 64) << false;
    }

    void picturesLargerThanAnyRecordAreRefused()
    {
        QFETCH(QSize, size);
        QFETCH(bool, opens);
        const QString path = m_dir.filePath(QStringLiteral("large-%1x%2.vrx").arg(size.width()).arg(size.height()));
        Media::VrxWriter writer;
        // The limit belongs to the reader: the writer takes all three sizes, which is how the
        // files to be refused come about.
        QVERIFY(writer.Open(path, size, kKbps));
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(writer.WriteFrame(picture, m_start));
        QVERIFY(writer.WriteFrame(picture, m_start + kFrameMs));
        QVERIFY(writer.Close());
        Media::VrxReader reader;
        QCOMPARE(reader.Open(path), opens);
        if (!opens) {
            QVERIFY2(reader.ErrorString().contains(QStringLiteral("larger than any record")), qPrintable(reader.ErrorString()));
            QVERIFY(!reader.ReadFrame(nullptr, nullptr));
            return;
        }
        QImage frame;
        QVERIFY(reader.ReadFrame(&frame, nullptr));
        QCOMPARE(frame.size(), size);
    }

    // A repeated picture is not converted again; one painted over in place, or the first of a new file, is.
    void repeatedPicturesAndPicturesChangedInPlace()
    {
        const QSize size(320, 180);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString first = m_dir.filePath(QStringLiteral("repeat.vrx"));
        const QString second = m_dir.filePath(QStringLiteral("reopened.vrx"));
        Media::VrxWriter writer;
        QVERIFY(writer.Open(first, size, kKbps));
        for (int i = 0; i < 30; ++i) {
            if (i == 20)
                picture.fill(Qt::blue);   // the same QImage, its pixels changed
            QVERIFY(writer.WriteFrame(picture, m_start + i * kFrameMs));
        }
        QVERIFY(writer.Close());
        QVERIFY(writer.Open(second, size, kKbps));
        // The new file opens with the very picture that ended the first one, so anything the
        // writer remembers of the last picture must not outlive Open.
        QVERIFY(writer.WriteFrame(picture, m_start));
        QVERIFY(writer.WriteFrame(picture, m_start + kFrameMs));
        QVERIFY(writer.Close());

        // Colour of the middle of each picture, as decoded: red, then blue; blue in the new file.
        auto colours = [](const QString& path) {
            QString seen;
            Media::VrxReader reader;
            QImage frame;
            if (!reader.Open(path))
                return seen;
            while (reader.ReadFrame(&frame, nullptr)) {
                const QColor c = frame.pixelColor(frame.width() / 2, frame.height() / 2);
                // Wide margins, as colours need not come back from the video exactly. A picture
                // that is neither clearly red nor clearly blue adds a question mark, which makes
                // the comparison fail and shows where.
                const bool red = c.red() > 200 && c.blue() < 60;
                const bool blue = c.blue() > 200 && c.red() < 60;
                seen += red ? QLatin1Char('r') : blue ? QLatin1Char('b') : QLatin1Char('?');
            }
            return seen;
        };
        // Pictures 0 to 19 were written red and 20 to 29 blue, so a stale conversion would show as
        // an r too many.
        QCOMPARE(colours(first), QString(20, QLatin1Char('r')) + QString(10, QLatin1Char('b')));
        QCOMPARE(colours(second), QStringLiteral("bb"));
    }
};

QTEST_MAIN(TestVrxMedia)
#include "tst_vrxmedia.moc"
