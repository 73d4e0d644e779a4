// The source identifier check shared by the plan and scheme tables, and the spin box that tells the operator
// a typed value lies outside its range.

#include <QLineEdit>
#include <QtTest>

#include "RealPlayCtrl/parsecameraid.h"
#include "RealPlayCtrl/qspinboxwithtip.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "support/korvanetestenv.h"

// Feeds identifiers of $-separated fields to ParseCameraId and checks its result together with
// both outputs, since a refused identifier may still have written them. A separate test types
// values into a spin box, moves the focus away and reads the notification history for the tip. The
// two share no state; the parser rows come from a data function that runs before its test.
class TestParseCameraId : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void tipOnlyForATypedValueOutOfRange();
};

void TestParseCameraId::parses_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("ok");
    // 64 bits wide: 4294967301 is 2^32 + 5 and would come back as 5 from a 32-bit parse.
    QTest::addColumn<qlonglong>("device");
    QTest::addColumn<int>("number");
    // -7 and 9 mark outputs left untouched.
    QTest::newRow("channel") << "4294967301$1$0$12" << true << 4294967301LL << 12;
    QTest::newRow("device-wide") << "17$1$0$0" << true << 17LL << 0;
    QTest::newRow("three fields") << "17$1$0" << false << -7LL << 9;
    QTest::newRow("five fields") << "17$1$0$2$" << false << -7LL << 9;
    QTest::newRow("empty") << "" << false << -7LL << 9;
    QTest::newRow("no number") << "abc$1$0$2" << false << 0LL << 2;
    // Gives the same 0 as the valid device-wide row, so the result has to be checked before the
    // number is used.
    QTest::newRow("empty number") << "17$1$0$" << false << 17LL << 0;
    QTest::newRow("negative device") << "-3$1$0$2" << false << -3LL << 2;
    QTest::newRow("negative number") << "3$1$0$-2" << false << 3LL << -2;
}

void TestParseCameraId::parses()
{
    QFETCH(QString, id);
    QFETCH(bool, ok);
    QFETCH(qlonglong, device);
    QFETCH(int, number);
    int64_t parsedDevice = -7;
    int parsedNumber = 9;
    QCOMPARE(ParseCameraId(id.toStdString(), parsedDevice, parsedNumber), ok);
    QCOMPARE(qlonglong(parsedDevice), device);
    QCOMPARE(parsedNumber, number);
}

void TestParseCameraId::tipOnlyForATypedValueOutOfRange()
{
    KorvaneTestEnv env;
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    QWidget host;
    auto* spin = new QSpinBoxWithTip(&host);
    auto* other = new QLineEdit(&host);
    other->move(0, 40);
    spin->setRange(5, 43200);
    spin->setValue(20);
    spin->SetTipText(QStringLiteral("Keep it between 5 and 43200."));
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    struct Case
    {
        const char* typed;
        bool tip;
        int value; // -1: the spin box puts back some value in range
    };
    const Case cases[] = {{"3", true, -1}, {"120", false, 120}, {"43200", false, 43200}, {"4", true, -1}};
    for (const Case& c : cases) {
        notify->ClearHistory();
        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        // Leaving the box ends the edit. While 120 is being typed the text is 1 for a moment,
        // below the minimum of 5, and that must not raise a tip.
        other->setFocus();
        QTRY_VERIFY(!spin->hasFocus());
        QCOMPARE(notify->History().size(), c.tip ? 1 : 0);
        if (c.tip) {
            QCOMPARE(notify->History().first().text, spin->TipText());
            QCOMPARE(notify->History().first().kind, QStringLiteral("text"));
        }
        if (c.value >= 0)
            QCOMPARE(spin->value(), c.value);
        QVERIFY(spin->value() >= 5 && spin->value() <= 43200);
    }
}

QTEST_MAIN(TestParseCameraId)
#include "tst_parsecameraid.moc"
