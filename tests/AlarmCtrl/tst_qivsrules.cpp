#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "AlarmCtrl/ivsfixtures.h"
#include "AlarmCtrl/qivspicwidget.h"
#include "AlarmCtrl/qivsruledraw.h"
#include "AlarmCtrl/qivsruleparser.h"

namespace {
bool IsRed(QRgb p)
{
    return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0;
}

int CountRed(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += IsRed(image.pixel(x, y));
    return n;
}
} // namespace

class TestQIvsRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void alarmTypeText_data();
    void alarmTypeText();
    void objectBoxesAreLimited();
    void faceDataAndCandidates();
    void unreadableFilesLeaveTheRecordReset();
    void boxesMappedOntoTheTarget();
    void boxesTooThinAreNotDrawn();
    void cellShowsPictureInItsMode();
    void cellSelectionFrameAndClicks();

private:
    QString Write(const QString& name, const QByteArray& xml);
    QImage DrawOver(const QString& rulePath, int w, int h);

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestQIvsRules::init()
{
    m_dir.reset(new QTemporaryDir);
}

QString TestQIvsRules::Write(const QString& name, const QByteArray& xml)
{
    const QString path = m_dir->filePath(name);
    IvsFixtures::WriteFile(path, xml);
    return path;
}

QImage TestQIvsRules::DrawOver(const QString& rulePath, int w, int h)
{
    QIvsRuleParser parser;
    parser.Parse(rulePath.toLocal8Bit().constData());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QIvsRuleDraw draw;
    draw.Draw(&painter, &parser, image.rect());
    painter.end();
    return image;
}

void TestQIvsRules::alarmTypeText_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("type");
    QTest::newRow("decimal") << QByteArray("<AlarmType>579</AlarmType>") << 579;
    QTest::newRow("empty element") << QByteArray("<AlarmType/>") << 0;
    QTest::newRow("no element") << QByteArray() << 300;
    QTest::newRow("blanks, sign, trailing text") << QByteArray("<AlarmType>  -12abc</AlarmType>") << -12;
    QTest::newRow("no digits") << QByteArray("<AlarmType>x1</AlarmType>") << 0;
    QTest::newRow("beyond 32 bits held") << QByteArray("<AlarmType>99999999999</AlarmType>") << 2147483647;
}

void TestQIvsRules::alarmTypeText()
{
    QFETCH(QByteArray, element);
    QFETCH(int, type);
    QIvsRuleParser parser;
    QVERIFY(parser.Parse(Write(QStringLiteral("r.xml"), "<IvsRule version=\"1.1\">" + element + "</IvsRule>")
                             .toLocal8Bit()
                             .constData()));
    QCOMPARE(parser.GetAlarmType(), type);
}

void TestQIvsRules::objectBoxesAreLimited()
{
    QList<QRect> twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QRect(QPoint(i, i), QPoint(100 + i, 200 + i));
    const QString many = m_dir->filePath(QStringLiteral("many.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(many, 323, twenty));
    QIvsRuleParser parser;
    QVERIFY(parser.Parse(many.toLocal8Bit().constData()));
    QCOMPARE(parser.GetAlarmType(), 323);
    QCOMPARE(parser.GetObjectCount(), 16);
    QRect box;
    QCOMPARE(parser.GetObjectRect(15, box), 0);
    QCOMPARE(box, QRect(QPoint(15, 15), QPoint(115, 215)));
    box = QRect(1, 2, 3, 4);
    QCOMPARE(parser.GetObjectRect(16, box), -1);
    QCOMPARE(parser.GetObjectRect(-1, box), -1);
    QCOMPARE(box, QRect(1, 2, 3, 4));

    // Count 3 with one child keeps three entries; only the first has a box.
    const QString few = m_dir->filePath(QStringLiteral("few.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(few, 903, {QRect(QPoint(10, 20), QPoint(30, 40))}, 3));
    QVERIFY(parser.Parse(few.toLocal8Bit().constData()));
    QCOMPARE(parser.GetObjectCount(), 3);
    QCOMPARE(parser.GetObjectRect(0, box), 0);
    QCOMPARE(box, QRect(QPoint(10, 20), QPoint(30, 40)));
    QCOMPARE(parser.GetObjectRect(2, box), 0);
    QCOMPARE(box.left(), box.right());

    const QString negative = m_dir->filePath(QStringLiteral("negative.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(negative, 903, {QRect(0, 0, 100, 100)}, -2));
    QVERIFY(parser.Parse(negative.toLocal8Bit().constData()));
    QCOMPARE(parser.GetObjectCount(), 0);
}

void TestQIvsRules::faceDataAndCandidates()
{
    QList<IvsFixtures::Candidate> candidates;
    for (int i = 0; i < 60; ++i)
        candidates << IvsFixtures::Candidate{100 * i, 50 + i, i, QStringLiteral("id%1").arg(i),
                                             QStringLiteral("Name %1").arg(i)};
    candidates[0].id = QString(40, QLatin1Char('7'));
    candidates[0].name = QString::fromUtf8("\xc3\xa9") + QString(80, QLatin1Char('n'));
    const QString path = m_dir->filePath(QStringLiteral("face.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(path, 579, {}, IvsFixtures::kCountOfEntries, qMakePair(1234, 567), candidates));

    QIvsRuleParser parser;
    QVERIFY(parser.Parse(path.toLocal8Bit().constData()));
    QCOMPARE(parser.GetFaceDetectOffset(), 1234);
    QCOMPARE(parser.GetFaceDetectLength(), 567);
    QCOMPARE(parser.GetCandidateCount(), 50);
    IvsFaceCandidate c;
    QCOMPARE(parser.GetCandidate(49, c), 0);
    QCOMPARE(c.nOffset, 4900);
    QCOMPARE(c.nLength, 99);
    QCOMPARE(c.nSimilarity, 49);
    QCOMPARE(QByteArray(c.szName), QByteArray("Name 49"));
    // Long texts are cut to their fields and stay terminated.
    QCOMPARE(parser.GetCandidate(0, c), 0);
    QCOMPARE(qstrlen(c.szID), 31u);
    QCOMPARE(qstrlen(c.szName), 63u);
    QVERIFY(QByteArray(c.szName).startsWith("\xc3\xa9nnn"));
    QCOMPARE(parser.GetCandidate(50, c), -1);
}

void TestQIvsRules::unreadableFilesLeaveTheRecordReset()
{
    const QString good = m_dir->filePath(QStringLiteral("good.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(good, 579, {QRect(0, 0, 100, 100)}, IvsFixtures::kCountOfEntries, qMakePair(5, 6),
                                       {IvsFixtures::Candidate{1, 2, 3, QStringLiteral("a"), QStringLiteral("b")}}));
    const QStringList bad = {m_dir->filePath(QStringLiteral("missing.xml")),
                             Write(QStringLiteral("text.xml"), "not xml <<"),
                             Write(QStringLiteral("other.xml"), "<Rule><AlarmType>579</AlarmType></Rule>")};
    QIvsRuleParser parser;
    for (const QString& path : bad) {
        QVERIFY(parser.Parse(good.toLocal8Bit().constData()));
        QCOMPARE(parser.GetObjectCount(), 1);
        QVERIFY2(!parser.Parse(path.toLocal8Bit().constData()), qPrintable(path));
        QCOMPARE(parser.GetAlarmType(), 300);
        QCOMPARE(parser.GetObjectCount(), 0);
        QCOMPARE(parser.GetFaceDetectOffset(), 0);
        QCOMPARE(parser.GetFaceDetectLength(), 0);
        QCOMPARE(parser.GetCandidateCount(), 0);
    }
    QVERIFY(!parser.Parse(nullptr));
}

void TestQIvsRules::boxesMappedOntoTheTarget()
{
    // 440 x 310: rule x 1024 -> 55, 4096 -> 220; rule y 1024 -> 39, 4096 -> 155.
    const QString path = m_dir->filePath(QStringLiteral("box.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(path, 323, {QRect(QPoint(1024, 1024), QPoint(4096, 4096))}));
    const QImage image = DrawOver(path, 440, 310);
    QVERIFY(IsRed(image.pixel(55, 100)));
    QVERIFY(IsRed(image.pixel(220, 100)));
    QVERIFY(IsRed(image.pixel(137, 39)));
    QVERIFY(IsRed(image.pixel(137, 155)));
    // Three pixels wide, not filled.
    QVERIFY(!IsRed(image.pixel(51, 100)));
    QVERIFY(!IsRed(image.pixel(59, 100)));
    QVERIFY(!IsRed(image.pixel(137, 100)));
    QVERIFY(!IsRed(image.pixel(137, 35)));

    // The whole rule area maps one pixel beyond the last column and row: the outline runs along the edges.
    const QString whole = m_dir->filePath(QStringLiteral("whole.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(whole, 323, {QRect(QPoint(0, 0), QPoint(8192, 8192))}));
    const QImage edges = DrawOver(whole, 440, 310);
    QVERIFY(IsRed(edges.pixel(0, 155)));
    QVERIFY(IsRed(edges.pixel(439, 155)));
    QVERIFY(IsRed(edges.pixel(220, 0)));
    QVERIFY(IsRed(edges.pixel(220, 309)));
    QVERIFY(!IsRed(edges.pixel(220, 155)));
}

void TestQIvsRules::boxesTooThinAreNotDrawn()
{
    const QString path = m_dir->filePath(QStringLiteral("thin.xml"));
    // Equal edges; edges 5 rule units apart that map to the same pixel; a box turned inside out.
    QVERIFY(IvsFixtures::WriteRuleFile(path, 323,
                                       {QRect(QPoint(2048, 100), QPoint(2048, 8000)),
                                        QRect(QPoint(10, 10), QPoint(15, 8000)),
                                        QRect(QPoint(100, 10), QPoint(8000, 12)),
                                        QRect(QPoint(6000, 6000), QPoint(1000, 1000))}));
    QCOMPARE(CountRed(DrawOver(path, 440, 310)), 0);
}

void TestQIvsRules::cellShowsPictureInItsMode()
{
    // A picture larger than the cell, centred at its own size: its pixel (50, 40) lands on the cell's (0, 0).
    QImage big(200, 160, QImage::Format_RGB32);
    big.fill(Qt::blue);
    big.setPixel(50, 40, qRgb(255, 255, 0));
    big.setPixel(149, 119, qRgb(255, 255, 0));
    QIvsPicWidget cell;
    cell.resize(100, 80);
    cell.SetImage(big, QIvsPicWidget::ModeCentered, false);
    QImage shot = cell.grab().toImage();
    QCOMPARE(shot.pixel(0, 0), qRgb(255, 255, 0));
    QCOMPARE(shot.pixel(99, 79), qRgb(255, 255, 0));
    QCOMPARE(shot.pixel(50, 40), qRgb(0, 0, 255));

    // A small picture sits in the middle of the grey ground.
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    cell.SetImage(small, QIvsPicWidget::ModeCentered, false);
    shot = cell.grab().toImage();
    QCOMPARE(shot.pixel(0, 0), qRgb(123, 136, 160));
    QCOMPARE(shot.pixel(40, 35), qRgb(0, 0, 255));
    QCOMPARE(shot.pixel(59, 44), qRgb(0, 0, 255));
    QCOMPARE(shot.pixel(39, 35), qRgb(123, 136, 160));

    // Stretched: the picture covers the cell, with the boxes of the cell's rule file over it.
    const QString rule = m_dir->filePath(QStringLiteral("cell.xml"));
    QVERIFY(IvsFixtures::WriteRuleFile(rule, 323, {QRect(QPoint(4096, 4096), QPoint(8192, 8192))}));
    cell.SetPaths(rule, QStringLiteral("pic.jpg"));
    cell.SetImage(small, QIvsPicWidget::ModeStretched, true);
    shot = cell.grab().toImage();
    QCOMPARE(shot.pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY(IsRed(shot.pixel(50, 60)));
    QVERIFY(IsRed(shot.pixel(75, 40)));
    QCOMPARE(shot.pixel(75, 60), qRgb(0, 0, 255));
    QCOMPARE(cell.GetRulePath(), rule);
    QCOMPARE(cell.GetPicPath(), QStringLiteral("pic.jpg"));

    // A rule file that cannot be read: no boxes.
    cell.SetPaths(m_dir->filePath(QStringLiteral("missing.xml")), QStringLiteral("pic.jpg"));
    cell.SetImage(small, QIvsPicWidget::ModeStretched, true);
    QCOMPARE(CountRed(cell.grab().toImage()), 0);
}

void TestQIvsRules::cellSelectionFrameAndClicks()
{
    QIvsPicWidget cell;
    cell.resize(60, 40);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    cell.SetImage(picture, QIvsPicWidget::ModeStretched, false);
    cell.SetSelected(true);
    const QImage shot = cell.grab().toImage();
    const QRgb green = qRgb(70, 255, 40);
    QCOMPARE(shot.pixel(0, 0), green);
    QCOMPARE(shot.pixel(59, 39), green);
    QCOMPARE(shot.pixel(30, 0), green);
    QCOMPARE(shot.pixel(1, 1), qRgb(0, 0, 255));
    cell.SetSelected(false);
    QCOMPARE(cell.grab().toImage().pixel(0, 0), qRgb(0, 0, 255));

    // A cell whose index was never set reports -1; any button counts.
    QSignalSpy clicked(&cell, &QIvsPicWidget::sgnClicked);
    QSignalSpy doubled(&cell, &QIvsPicWidget::sgnDblClicked);
    QTest::mouseClick(&cell, Qt::RightButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toInt(), -1);
    cell.SetIndex(7);
    QTest::mouseDClick(&cell, Qt::LeftButton);
    QCOMPARE(doubled.size(), 1);
    QCOMPARE(doubled[0][0].toInt(), 7);
}

QTEST_MAIN(TestQIvsRules)
#include "tst_qivsrules.moc"
