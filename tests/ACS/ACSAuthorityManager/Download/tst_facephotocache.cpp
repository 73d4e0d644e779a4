// The face photos one download shares among its device streams: a file is read once, the bytes stay as
// they were read until the next download clears them, a refused or unreadable path gives no photo, a file
// too large gives no bytes, the oldest photos go beyond the capacity, and many are kept and found at once.
#include <atomic>
#include <thread>
#include <vector>

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "ACS/ACSAuthorityManager/Download/facephotocache.h"

class TestFacePhotoCache : public QObject
{
    Q_OBJECT
private slots:
    void aFileIsReadOnceUntilCleared();
    void refusedMissingAndLargeFiles();
    void theOldestGoBeyondTheCapacity();
    void manyPhotosAreKeptAndFoundSideBySide();

private:
    bool Put(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    int m_asked = 0;
};

void TestFacePhotoCache::aFileIsReadOnceUntilCleared()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(Put("a.jpg", QByteArray(2000, 'a')));
    FacePhotoCache cache;
    m_asked = 0;
    const auto accept = [this](const QString&) {
        ++m_asked;
        return true;
    };
    QByteArray bytes;
    QVERIFY(cache.Photo(Path("a.jpg"), 100000, accept, &bytes));
    QCOMPARE(bytes, QByteArray(2000, 'a'));

    // Changed on disk during the download: every device gets the photo the first one got.
    QVERIFY(Put("a.jpg", QByteArray(3000, 'b')));
    QByteArray again;
    QVERIFY(cache.Photo(Path("a.jpg"), 100000, accept, &again));
    QCOMPARE(again, QByteArray(2000, 'a'));
    QCOMPARE(m_asked, 1);

    cache.Clear();
    QVERIFY(cache.Photo(Path("a.jpg"), 100000, accept, &again));
    QCOMPARE(again, QByteArray(3000, 'b'));
    QCOMPARE(m_asked, 2);
}

void TestFacePhotoCache::refusedMissingAndLargeFiles()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(Put("outside.jpg", QByteArray(2000, 'o')));
    QVERIFY(Put("large.jpg", QByteArray(5000, 'l')));
    FacePhotoCache cache;
    QByteArray bytes("left over");
    // A path the caller refuses is never read, also not on a later ask.
    QVERIFY(!cache.Photo(Path("outside.jpg"), 100000, [](const QString&) { return false; }, &bytes));
    QVERIFY(bytes.isEmpty());
    QVERIFY(!cache.Photo(Path("outside.jpg"), 100000, [](const QString&) { return true; }, &bytes));
    QVERIFY(bytes.isEmpty());

    const auto any = [](const QString&) { return true; };
    QVERIFY(!cache.Photo(Path("missing.jpg"), 100000, any, &bytes));
    QVERIFY(bytes.isEmpty());
    QVERIFY(cache.Photo(Path("large.jpg"), 5000, any, &bytes));
    QVERIFY(bytes.isEmpty());
}

void TestFacePhotoCache::theOldestGoBeyondTheCapacity()
{
    QVERIFY(m_dir.isValid());
    FacePhotoCache cache(2);
    const auto any = [](const QString&) { return true; };
    QByteArray bytes;
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg"}) {
        QVERIFY(Put(name, QByteArray(1000, name[0])));
        QVERIFY(cache.Photo(Path(name), 100000, any, &bytes));
    }
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg"})
        QVERIFY(Put(name, QByteArray(1000, 'x')));
    QVERIFY(cache.Photo(Path("3.jpg"), 100000, any, &bytes));
    QCOMPARE(bytes, QByteArray(1000, '3'));
    QVERIFY(cache.Photo(Path("1.jpg"), 100000, any, &bytes));
    QCOMPARE(bytes, QByteArray(1000, 'x'));
}

// A download's hundreds of streams look up the photos of the persons they are at: a thousand photos are
// kept, and threads looking them up at once each get the bytes first read for every path.
void TestFacePhotoCache::manyPhotosAreKeptAndFoundSideBySide()
{
    QVERIFY(m_dir.isValid());
    constexpr int kPhotos = 1000;
    FacePhotoCache cache;
    const auto any = [](const QString&) { return true; };
    QByteArray bytes;
    for (int i = 0; i < kPhotos; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i);
        QVERIFY(Put(name, QByteArray(600, char('a' + i % 26)) + name.toLatin1()));
        QVERIFY(cache.Photo(Path(name), 100000, any, &bytes));
    }
    for (int i = 0; i < kPhotos; ++i)
        QVERIFY(Put(QStringLiteral("p%1.jpg").arg(i), QByteArray(700, 'x')));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            QByteArray found;
            for (int n = 0; n < kPhotos; ++n) {
                const int i = (n * 7 + t * 131) % kPhotos;
                const QString name = QStringLiteral("p%1.jpg").arg(i);
                if (!cache.Photo(Path(name), 100000, any, &found)
                    || found != QByteArray(600, char('a' + i % 26)) + name.toLatin1())
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

QTEST_GUILESS_MAIN(TestFacePhotoCache)
#include "tst_facephotocache.moc"
