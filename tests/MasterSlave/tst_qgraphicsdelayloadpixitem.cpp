// The strips' delayed pictures over the shared loader: one read serves every item waiting for a file, an
// item follows only its newest path, a missing file is tried again later, and each picture role and fit
// mode sizes the loaded picture into the item's frame as the strips draw it.

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/pixloadthread.h"
#include "MasterSlave/pixloadworker.h"
#include "MasterSlave/qgraphicsdelayloadpixitem.h"
#include "System/qsystem.h"
#include "support/korvanetestenv.h"

class TestQGraphicsDelayLoadPixItem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void kindsHaveTheirOwnLoaders();
    void itemsOfOnePathShareOneRead();
    void missingFileIsTriedAgain();
    void sizing_data();
    void sizing();

private:
    QString Picture(int width, int height);

    std::unique_ptr<KorvaneTestEnv> m_env;
    QSystem* m_system = nullptr;
};

void TestQGraphicsDelayLoadPixItem::initTestCase()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_system = m_env->UseAsProgramFolder();
}

void TestQGraphicsDelayLoadPixItem::cleanupTestCase()
{
    PixLoadThread::DestroyPicLoadThreads();
    m_env.reset();
}

void TestQGraphicsDelayLoadPixItem::cleanup()
{
    m_system->m_SettingsInfo.LanguageCode = QStringLiteral("en");
}

QString TestQGraphicsDelayLoadPixItem::Picture(int width, int height)
{
    const QString path = m_env->ConfigDir() + QStringLiteral("/pic_%1x%2.png").arg(width).arg(height);
    if (!QFile::exists(path)) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
    }
    return path;
}

void TestQGraphicsDelayLoadPixItem::kindsHaveTheirOwnLoaders()
{
    PixLoadThread* trait = PixLoadThread::GetLoaderThread(3);
    PixLoadThread* face = PixLoadThread::GetLoaderThread(4);
    QVERIFY(trait && face && trait != face);
    QVERIFY(trait->isRunning() && face->isRunning());
    QCOMPARE(PixLoadThread::GetLoaderThread(4), face);
    QVERIFY(!PixLoadThread::GetLoaderThread(5));
    QVERIFY(!PixLoadThread::GetLoaderThread(-1));
    // The local tiles keep their two loaders, which are the first two kinds.
    QCOMPARE(PixLoadThread::GetPicLoadThread(1), PixLoadThread::GetLoaderThread(1));
    QVERIFY(!PixLoadThread::GetPicLoadThread(3));

    QGraphicsDelayLoadPixItem homeless(7, nullptr);
    QCOMPARE(homeless.LoadPicture(Picture(40, 40)), -1);
    QCOMPARE(homeless.PicturePath(), Picture(40, 40));
}

void TestQGraphicsDelayLoadPixItem::itemsOfOnePathShareOneRead()
{
    PixLoadThread* loader = PixLoadThread::GetLoaderThread(4);
    QSignalSpy reads(loader->Worker(), &PixLoadWorker::SignalStartLoad);
    const QString wide = Picture(600, 300);
    const QString tall = Picture(300, 600);

    QGraphicsDelayLoadPixItem first(4, nullptr);
    QGraphicsDelayLoadPixItem second(4, nullptr);
    QGraphicsDelayLoadPixItem moved(4, nullptr);
    for (QGraphicsDelayLoadPixItem* item : {&first, &second, &moved})
        item->SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
    QCOMPARE(first.LoadPicture(wide), 0);
    QCOMPARE(second.LoadPicture(wide), 0);
    QCOMPARE(second.LoadPicture(wide), 0);
    // Asked for the wide picture, then the tall one before the wide one came: only the tall one is shown.
    moved.LoadPicture(wide);
    moved.LoadPicture(tall);
    QCOMPARE(reads.count(), 2);
    QCOMPARE(reads.at(0).at(0).toString(), wide);
    QCOMPARE(reads.at(1).at(0).toString(), tall);

    QTRY_COMPARE(first.pixmap().size(), QSize(192, 96));
    QTRY_COMPARE(second.pixmap().size(), QSize(192, 96));
    QTRY_COMPARE(moved.pixmap().size(), QSize(192, 254));
    QTRY_VERIFY(loader->WaitedPaths().isEmpty());
    QCOMPARE(moved.offset(), QPointF(0, 0));
    const QColor shown = first.pixmap().toImage().pixelColor(96, 48);
    QCOMPARE(shown, QColor(Qt::darkCyan));
}

void TestQGraphicsDelayLoadPixItem::missingFileIsTriedAgain()
{
    PixLoadThread* loader = PixLoadThread::GetLoaderThread(3);
    const QString late = m_env->ConfigDir() + QStringLiteral("/late.png");
    QGraphicsDelayLoadPixItem early(3, nullptr);
    early.SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
    early.LoadPicture(late);
    QTRY_VERIFY(loader->WaitedPaths().isEmpty());
    QVERIFY(early.pixmap().isNull());

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(late, "PNG"));
    QGraphicsDelayLoadPixItem again(3, nullptr);
    again.SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
    again.LoadPicture(late);
    QTRY_COMPARE(again.pixmap().size(), QSize(192, 192));
}

void TestQGraphicsDelayLoadPixItem::sizing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("fit");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QPointF>("offset");

    QTest::newRow("person, wide box, tall picture centred")
        << 4 << 1 << 1 << QSize(300, 600) << "en" << QSize(127, 254) << QPointF(32, 0);
    QTest::newRow("person, wide box, wide picture fills it")
        << 3 << 1 << 1 << QSize(600, 300) << "en" << QSize(192, 254) << QPointF(0, 0);
    QTest::newRow("person, narrow box 108") << 4 << 1 << 2 << QSize(100, 600) << "en" << QSize(42, 254)
                                            << QPointF(32, 0);
    QTest::newRow("person, narrow box 112 in Chinese")
        << 4 << 1 << 2 << QSize(100, 600) << "zh_cn" << QSize(42, 254) << QPointF(34, 0);
    QTest::newRow("person without fit mode is left empty")
        << 4 << 1 << 0 << QSize(300, 600) << "en" << QSize() << QPointF(0, 0);
    QTest::newRow("face, wide picture centred down")
        << 4 << 2 << 0 << QSize(600, 300) << "en" << QSize(192, 96) << QPointF(0, 79);
    QTest::newRow("face, tall picture fills") << 3 << 2 << 0 << QSize(300, 600) << "en" << QSize(192, 254)
                                              << QPointF(0, 0);
    QTest::newRow("trait other, portrait by height")
        << 3 << 3 << 0 << QSize(300, 600) << "en" << QSize(127, 254) << QPointF(32, 0);
    QTest::newRow("trait other, square by width")
        << 3 << 3 << 0 << QSize(400, 400) << "en" << QSize(192, 192) << QPointF(0, 31);
    QTest::newRow("face strip other, stretched") << 4 << 3 << 0 << QSize(300, 600) << "en" << QSize(192, 254)
                                                 << QPointF(0, 0);
}

void TestQGraphicsDelayLoadPixItem::sizing()
{
    QFETCH(int, kind);
    QFETCH(int, role);
    QFETCH(int, fit);
    QFETCH(QSize, source);
    QFETCH(QString, language);
    QFETCH(QSize, shown);
    QFETCH(QPointF, offset);
    m_system->m_SettingsInfo.LanguageCode = language;

    QGraphicsDelayLoadPixItem item(kind, nullptr);
    item.SetPictureRole(role);
    item.SetFitMode(fit);
    item.LoadPicture(Picture(source.width(), source.height()));
    QTRY_VERIFY(PixLoadThread::GetLoaderThread(kind)->WaitedPaths().isEmpty());
    QCOMPARE(item.pixmap().size(), shown.isValid() ? shown : QSize(0, 0));
    QCOMPARE(item.offset(), offset);
}

QTEST_MAIN(TestQGraphicsDelayLoadPixItem)
#include "tst_qgraphicsdelayloadpixitem.moc"
