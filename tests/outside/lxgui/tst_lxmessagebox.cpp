#include <QtTest>

#include <QLabel>

#include "lxgui/lxmessagebox.h"
#include "support/korvanetestenv.h"

class TestLXMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void answererSeesBoxAndPicksButton();
    void closingAnswersTheDecliningButton_data();
    void closingAnswersTheDecliningButton();
    void textStaysReadableOnALightPage();
};

void TestLXMessageBox::answererSeesBoxAndPicksButton()
{
    KorvaneTestEnv env;
    env.Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    const int answer = LXGUI::LXMessageBox::ShowInformation(nullptr, QStringLiteral("Prompt"), QStringLiteral("Sure?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    QCOMPARE(answer, int(LXGUI::LXMessageBox::Cancel));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    QCOMPARE(env.Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(env.Boxes().LastText(), QStringLiteral("Sure?"));
    // Unscripted boxes are confirmed.
    QCOMPARE(LXGUI::LXMessageBox::ShowInformation(nullptr, QStringLiteral("Tips"), QStringLiteral("x"), 0x4000 | 0x10000),
             0x4000);
}

void TestLXMessageBox::closingAnswersTheDecliningButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok only") << 0x400 << 0x400;
    QTest::newRow("ok cancel") << (0x400 | 0x2000) << 0x2000;
    QTest::newRow("yes no") << (0x4000 | 0x10000) << 0x10000;
}

void TestLXMessageBox::closingAnswersTheDecliningButton()
{
    QFETCH(int, buttons);
    QFETCH(int, expected);
    LXGUI::LXMessageBox box(nullptr, QStringLiteral("Prompt"), QStringLiteral("text"), buttons);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.Answer(), expected);
    QVERIFY(!box.isVisible());
}

QTEST_MAIN(TestLXMessageBox)
#include "tst_lxmessagebox.moc"

void TestLXMessageBox::textStaysReadableOnALightPage()
{
    // A light page whose sheet gives every label dark text, as the local NVR's disk page does.
    QWidget page;
    page.setStyleSheet(QStringLiteral("QWidget { background-color: #f4f5f7; } QLabel { color: #2b2f36; }"));
    LXGUI::LXMessageBox box(&page, QStringLiteral("Prompt"), QStringLiteral("All records will be deleted"),
                            LXGUI::LXMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel* text = box.findChild<QLabel*>(QStringLiteral("LXMessageBoxText"));
    QVERIFY(text != nullptr);
    const QColor ink = text->palette().color(text->foregroundRole());
    const QColor ground = box.palette().color(box.backgroundRole());
    QVERIFY2(ink.lightness() - ground.lightness() > 120,
             qPrintable(QStringLiteral("text %1 on %2").arg(ink.name(), ground.name())));
    box.close();
}
