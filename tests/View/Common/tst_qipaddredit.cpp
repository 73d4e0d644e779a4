#include <QtTest>

#include "View/Common/ipeditwhole.h"
#include "View/Common/qipaddredit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// The IP address editor shows every part whole, in any font and with or without the skin.
class TestQIpAddrEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPartShowsWhole_data();
    void everyPartShowsWhole();

private:
    KorvaneTestEnv* m_env = nullptr;
};

void TestQIpAddrEdit::initTestCase()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
}

void TestQIpAddrEdit::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
    delete m_env;
}

void TestQIpAddrEdit::everyPartShowsWhole_data()
{
    QTest::addColumn<bool>("skin");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("frame");
    QTest::newRow("skin 9pt") << true << 9 << false;
    QTest::newRow("skin 14pt") << true << 14 << false;
    QTest::newRow("skin 24pt framed") << true << 24 << true;
    QTest::newRow("plain 9pt framed") << false << 9 << true;
    QTest::newRow("plain 20pt") << false << 20 << false;
}

void TestQIpAddrEdit::everyPartShowsWhole()
{
    QFETCH(bool, skin);
    QFETCH(int, pointSize);
    QFETCH(bool, frame);
    // The skin sets the font size itself: a larger one is a rule after it, as a larger skin would have.
    qApp->setStyleSheet(skin ? QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css")))
                                   + QStringLiteral("\nQWidget { font-size: %1pt; }").arg(pointSize)
                             : QString());
    QIpAddrEdit edit;
    if (!skin) {
        QFont font = edit.font();
        font.setPointSize(pointSize);
        edit.setFont(font);
    }
    edit.setFrame(frame);
    edit.setText(QStringLiteral("192.168.255.255"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(edit.text(), QStringLiteral("192.168.255.255"));
    QCOMPARE(IpEditClipping(&edit), QString());
    // Squeezed by its owner's layout, it keeps its minimum, which still shows every part.
    edit.resize(edit.minimumSizeHint());
    QCOMPARE(IpEditClipping(&edit), QString());
    for (int i = 1; i < 4; ++i)
        QVERIFY(edit.Part(i)->geometry().left() >= edit.Part(i - 1)->geometry().right());
}

QTEST_MAIN(TestQIpAddrEdit)
#include "tst_qipaddredit.moc"
