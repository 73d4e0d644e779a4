// The floating alarm counter's place, read from AlarmWidgetPosition.ini when the counter is made and written
// when it goes: a place within the screen is kept, one beyond its right or lower edge gives the bottom-right
// corner, and one beyond its left or upper edge (where the operator could never reach the counter again)
// gives that edge.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "View/MainForm/alarmwidget.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

class TestAlarmWidget : public QObject
{
    Q_OBJECT
private slots:
    void placeReadFromTheFile_data();
    void placeReadFromTheFile();
};

void TestAlarmWidget::placeReadFromTheFile_data()
{
    // The expected place as offsets from the free area's top-left corner; -1 the default (bottom-right).
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("within the screen") << QByteArray("12, 30") << 12 << 30;
    QTest::newRow("beyond the right and lower edges") << QByteArray("99999, 99999") << -1 << -1;
    QTest::newRow("left of the screen") << QByteArray("-4000, 77") << 0 << 77;
    QTest::newRow("above the screen") << QByteArray("12, -2147483648") << 12 << 0;
    QTest::newRow("no comma") << QByteArray("12 30") << -1 << -1;
}

void TestAlarmWidget::placeReadFromTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, x);
    QFETCH(int, y);
    KorvaneTestEnv env;
    env.UseAsProgramFolder();
    QVERIFY(TestFiles::WriteAll(AlarmWidget::PositionFilePath(), file));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint placed;
    {
        AlarmWidget widget;
        QVERIFY(!widget.size().isEmpty());
        const QPoint corner(available.width() - widget.width(), available.height() - widget.height());
        const QPoint expected(x < 0 ? corner.x() : available.left() + x, y < 0 ? corner.y() : available.top() + y);
        QCOMPARE(widget.pos(), expected);
        QVERIFY(available.contains(QRect(widget.pos(), widget.size())));
        placed = widget.pos();
    }
    // Written as it goes, and taken again by the next counter.
    QCOMPARE(TestFiles::ReadAll(AlarmWidget::PositionFilePath()),
             QStringLiteral("%1, %2").arg(placed.x()).arg(placed.y()).toUtf8());
    AlarmWidget again;
    QCOMPARE(again.pos(), placed);
}

QTEST_MAIN(TestAlarmWidget)
#include "tst_alarmwidget.moc"
