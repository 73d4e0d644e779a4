/*
 * Checks QPagingControl through its buttons, goto box and per-page box, reading back the visible
 * page texts, the checked button and the emitted signals. The bar shows a window of at most ten
 * pages that slides over the full range, so the tests keep the page number apart from the button's
 * place in the row. Each test gets a new bar and environment, and signal spies are set up after
 * SetPageCount so that they record only what the step under test emits.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qpagingcontrol.h"
#include "View/Common/qskincombox.h"
#include "lxgui/lxlineedit.h"
#include "support/korvanetestenv.h"

class TestQPagingControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fewPagesShowNoSlider();
    void windowSlidesWithPrevNextAndGoto();
    void gotoRefusesEmptyAndOutOfRange_data();
    void gotoRefusesEmptyAndOutOfRange();
    void perPageChoiceKeepsThePage();

private:
    QStringList ShownPageTexts() const;
    int CheckedButton() const;

    KorvaneTestEnv* m_env = nullptr;
    QPagingControl* m_bar = nullptr;
};

// Qt Test runs init() and cleanup() around every test function and every data row, so page, window
// and goto text start afresh each time. The program folder is set before the bar is built, and
// cleanup() deletes in the reverse order.
void TestQPagingControl::init()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
    m_bar = new QPagingControl;
    m_bar->resize(900, 44);
    // isVisible() is false for a child of a hidden window, so the visibility checks below need the
    // bar shown.
    m_bar->show();
}

void TestQPagingControl::cleanup()
{
    delete m_bar;
    delete m_env;
}

QStringList TestQPagingControl::ShownPageTexts() const
{
    QStringList texts;
    for (int k = 0; k < QPagingControl::kButtons; ++k) {
        if (m_bar->PageButton(k)->isVisible())
            texts << m_bar->PageButton(k)->text();
    }
    return texts;
}

// Gives the place in the row counted from 1, not the page: with pages 6 to 15 shown and page 15
// current it returns 10. Zero means that no button is checked.
int TestQPagingControl::CheckedButton() const
{
    for (int k = 0; k < QPagingControl::kButtons; ++k) {
        if (m_bar->PageButton(k)->IsCheckedState())
            return k + 1;
    }
    return 0;
}

void TestQPagingControl::fewPagesShowNoSlider()
{
    // One page and no pages both hide the page controls; only the per-page choice must stay.
    for (int total : {1, 0}) {
        m_bar->SetPageCount(total);
        QVERIFY(ShownPageTexts().isEmpty());
        QVERIFY(!m_bar->CurrentPageLabel()->isVisible());
        QVERIFY(!m_bar->GotoEdit()->isVisible());
        QVERIFY(m_bar->PerPageBox()->isVisible());
    }
    QCOMPARE(CheckedButton(), 0); // zero pages: nothing checked

    m_bar->SetPageCount(7);
    QCOMPARE(ShownPageTexts(), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(CheckedButton(), 1);
    QCOMPARE(m_bar->CurrentPageLabel()->text(), QStringLiteral("1/7"));
    QVERIFY(!m_bar->PrevButton()->isVisible() && !m_bar->NextButton()->isVisible());
    QSignalSpy pages(m_bar, &QPagingControl::sgnOnPage);
    QTest::keyClicks(m_bar->GotoEdit(), QStringLiteral("7"));
    m_bar->GotoButton()->click();
    QCOMPARE(pages.last().at(0).toInt(), 7);
    QCOMPARE(CheckedButton(), 7);
    // All seven pages fit, so going to page 7 moves the check mark and leaves the window starting
    // at 1.
    QCOMPARE(m_bar->FirstPage(), 1);
    // The buttons stand 10 pixels apart, right to left from the next button.
    QCOMPARE(m_bar->PageButton(6)->geometry().right() + 1 + 10, m_bar->NextButton()->x());
    // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1 in both gap
    // checks.
    QCOMPARE(m_bar->PageButton(1)->x() - m_bar->PageButton(0)->geometry().right() - 1, 10);
}

void TestQPagingControl::windowSlidesWithPrevNextAndGoto()
{
    m_bar->SetPageCount(25);
    QCOMPARE(ShownPageTexts().first(), QStringLiteral("1"));
    QCOMPARE(ShownPageTexts().last(), QStringLiteral("10"));
    QVERIFY(!m_bar->PrevButton()->isEnabled());
    QVERIFY(m_bar->NextButton()->isEnabled());
    QSignalSpy pages(m_bar, &QPagingControl::sgnOnPage);
    // Next moves the window and the current page together: 1 to 10 with page 1 becomes 2 to 11
    // with page 2.
    m_bar->NextButton()->click();
    QCOMPARE(ShownPageTexts().first(), QStringLiteral("2"));
    QCOMPARE(ShownPageTexts().last(), QStringLiteral("11"));
    QCOMPARE(m_bar->GetCurrentPage(), 2);
    QCOMPARE(m_bar->CurrentPageLabel()->text(), QStringLiteral("2/25"));
    QCOMPARE(pages.last().at(0).toInt(), 2);
    m_bar->PrevButton()->click();
    QCOMPARE(ShownPageTexts().first(), QStringLiteral("1"));
    QCOMPARE(m_bar->GetCurrentPage(), 1);

    // Page 15 lies past the window 1 to 10, which slides just far enough to show it last: 15 - 10
    // + 1 = 6.
    m_bar->GotoEdit()->setText(QStringLiteral("15"));
    m_bar->OnGoto();
    QCOMPARE(m_bar->FirstPage(), 6);
    QCOMPARE(m_bar->LastPage(), 15);
    QCOMPARE(CheckedButton(), 10);
    // Page 3 lies before the window 6 to 15, so it becomes the first one shown: 3 to 12, first
    // button checked.
    m_bar->GotoEdit()->setText(QStringLiteral("3"));
    m_bar->OnGoto();
    QCOMPARE(m_bar->FirstPage(), 3);
    QCOMPARE(m_bar->LastPage(), 12);
    QCOMPARE(CheckedButton(), 1);

    // The index counts from 0 within the window: with page 3 first, button 4 stands for 3 + 4 = 7.
    m_bar->PageButton(4)->click();
    QCOMPARE(m_bar->GetCurrentPage(), 7);
    QCOMPARE(pages.last().at(0).toInt(), 7);
}

void TestQPagingControl::gotoRefusesEmptyAndOutOfRange_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("Please input the page number!");
    QTest::newRow("blank") << QStringLiteral("  ") << QStringLiteral("Please input the page number!");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("The number is beyond the range!");
    QTest::newRow("beyond") << QStringLiteral("30") << QStringLiteral("The number is beyond the range!");
    // 99999999999 exceeds the largest 32-bit int, 2147483647. It must be reported as out of range,
    // not as missing input.
    QTest::newRow("too large for an int") << QStringLiteral("99999999999") << QStringLiteral("The number is beyond the range!");
}

void TestQPagingControl::gotoRefusesEmptyAndOutOfRange()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    m_bar->SetPageCount(25);
    QSignalSpy pages(m_bar, &QPagingControl::sgnOnPage);
    m_bar->GotoEdit()->setText(entry);
    m_bar->OnGoto();
    QCOMPARE(m_env->Boxes().LastText(), message);
    // A refused entry emits nothing and leaves the current page alone.
    QCOMPARE(pages.size(), 0);
    QCOMPARE(m_bar->GetCurrentPage(), 1);
}

void TestQPagingControl::perPageChoiceKeepsThePage()
{
    m_bar->SetPageCount(25);
    m_bar->NextButton()->click();
    QSignalSpy perPage(m_bar, &QPagingControl::sgnOnPerPage);
    // The second choice is 50 per page. It is announced once, and neither the page nor the window
    // moves.
    m_bar->PerPageBox()->setCurrentIndex(1);
    QCOMPARE(perPage.size(), 1);
    QCOMPARE(perPage.at(0).at(0).toInt(), 50);
    QCOMPARE(m_bar->GetPerPage(), 50);
    QCOMPARE(m_bar->GetCurrentPage(), 2);
    QCOMPARE(m_bar->FirstPage(), 2);
    // The chosen 50 is not among the new options, and the value then becomes 10, the first of
    // them.
    QCOMPARE(m_bar->SetPerPageOptions({10, 30}), 2);
    QCOMPARE(m_bar->GetPerPage(), 10);
}

QTEST_MAIN(TestQPagingControl)
#include "tst_qpagingcontrol.moc"
