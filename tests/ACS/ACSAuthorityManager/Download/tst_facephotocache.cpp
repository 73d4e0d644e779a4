// The face photos one download shares among its device streams: a file is read once, the bytes stay as
// they were read until the next download clears them, a refused or unreadable path gives no photo, a file
// too large gives no bytes, and the oldest photos go beyond the capacity.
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

QTEST_GUILESS_MAIN(TestFacePhotoCache)
#include "tst_facephotocache.moc"
