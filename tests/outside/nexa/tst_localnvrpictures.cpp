// The pictures of the local NVR's record files as playback asks for them: in play order, backwards, with
// jumps, across files and past a file that is gone.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <vector>

#include "media/vrxreader.h"
#include "media/vrxwriter.h"
#include "nexa/replionvrpictures.h"

namespace {
const qint64 kBase = 1700000000000LL;

// A file of ten pictures 200 ms apart from firstMs, each a shade of its own.
bool WriteFile(const QString& path, qint64 firstMs, int shade)
{
    Media::VrxWriter writer;
    if (!writer.Open(path, QSize(160, 120), 256))
        return false;
    for (int i = 0; i < 10; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor(shade + 16 * i, 255 - 16 * i, 40));
        QPainter(&image).fillRect(10 * i, 0, 10, 120, Qt::white);
        if (!writer.WriteFrame(image, firstMs + 200 * i))
            return false;
    }
    return writer.Close();
}

// The file's pictures by recorded time, as the reader decodes them.
std::map<qint64, QImage> Decoded(const QString& path)
{
    std::map<qint64, QImage> pictures;
    Media::VrxReader reader;
    if (!reader.Open(path))
        return pictures;
    QImage image;
    int64_t time = 0;
    while (reader.ReadFrame(&image, &time))
        pictures[time] = image;
    return pictures;
}
} // namespace

class TestLocalNvrPictures : public QObject
{
    Q_OBJECT
private slots:
    void givesThePictureRecordedLastAtOrBefore();
};

void TestLocalNvrPictures::givesThePictureRecordedLastAtOrBefore()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.vrx"));
    const QString second = dir.filePath(QStringLiteral("b.vrx"));
    QVERIFY(WriteFile(first, kBase, 0));
    QVERIFY(WriteFile(second, kBase + 5000, 100));
    std::map<qint64, QImage> pictures = Decoded(first);
    const std::map<qint64, QImage> more = Decoded(second);
    pictures.insert(more.begin(), more.end());
    QCOMPARE(int(pictures.size()), 20);

    Nexa::LocalNvrPictures source;
    // A third file was listed and is gone since.
    source.SetFiles({{first, kBase, kBase + 1800, 0, 0},
                     {second, kBase + 5000, kBase + 6800, 0, 0},
                     {dir.filePath(QStringLiteral("gone.vrx")), kBase + 8000, kBase + 9000, 0, 0}});
    // Asked moment (from the base) and the picture expected (its recorded time from the base).
    const std::vector<std::pair<qint64, qint64>> asks{
        {0, 0},        {39, 0},        {399, 200},     {1000, 1000},  {2500, 1800},  // forward, into a gap
        {5000, 5000},  {6100, 6000},   {6799, 6600},   {7999, 6800},                 // the next file, past it
        {6800, 6800},  {6400, 6400},   {6000, 6000},   {5200, 5200},                 // backwards
        {100, 0},      {-5000, 0},     {1600, 1600},                                 // jumps back, before all
        {5400, 5400},  {1200, 1200},   {6600, 6600},
    };
    for (const auto& ask : asks) {
        const QImage shown = source.Picture(kBase + ask.first);
        QVERIFY2(shown == pictures.at(kBase + ask.second),
                 qPrintable(QStringLiteral("at %1 expected %2").arg(ask.first).arg(ask.second)));
    }
    // Within the file that is gone the picture shown last stays.
    QVERIFY(source.Picture(kBase + 8500) == pictures.at(kBase + 6600));

    // Nothing readable at all: a black picture, never an empty one.
    Nexa::LocalNvrPictures none;
    none.SetFiles({{dir.filePath(QStringLiteral("gone.vrx")), kBase, kBase + 1000, 0, 0}});
    const QImage black = none.Picture(kBase);
    QVERIFY(!black.isNull());
    QCOMPARE(black.pixel(0, 0), qRgb(0, 0, 0));
}

QTEST_MAIN(TestLocalNvrPictures)
#include "tst_localnvrpictures.moc"
