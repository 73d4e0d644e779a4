// The download overlay over a page: worker rows named by their device, percentages, the row of the sixth
// worker, the collected messages with their cap, and the closing box.
#include <QtTest>

#include <QWidget>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "lxgui/lxmessagebox.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

// Drives the progress overlay over one shown page and reads back its row texts, bar widths,
// visibility and messages. The simulated site is started once for the class and supplies the
// device ids whose names the rows show. Each test builds its own widget through MakeWidget, while
// the page and the record of shown message boxes are shared, so that record is emptied around each
// test. Reports go in through UpdateProgress as done, worker, total, message and device, where
// worker -1 marks the end of the whole download.
class TestRightDownProcessWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void workerRowNamesItsDevice();
    void percentWithoutDeviceName_data();
    void percentWithoutDeviceName();
    void firstReportEmptiesMessages();
    void sixthWorkerUsesFirstRowLowerDown();
    void completionWithoutMessagesShowsNoBox();
    void messagesAreCappedAndListedAtTheEnd();
    void resetShowsStartTextOverParent();

private:
    // The caller owns the widget although the page is handed to it; it goes at the end of the
    // test, before the page does. Both texts come back letter for letter in the expected rows, so
    // a change here has to be made there too.
    std::unique_ptr<RightDownProcessWidget> MakeWidget()
    {
        auto widget = std::make_unique<RightDownProcessWidget>(&m_page, LogicSite::Logic());
        widget->SetTexts(QStringLiteral("Down Right Finshed"), QStringLiteral("Down Right:"));
        widget->Reset();
        return widget;
    }
    // The width a bar gets for that ratio on this page.
    int FillFor(float ratio) const { return int(ratio * float(kPageWidth - 10 - 202)); }

    // With 800 a full bar is 800 - 10 - 202 = 588 pixels wide, so a ratio of 0.24 gives
    // int(141.12) = 141.
    static constexpr int kPageWidth = 800;
    static constexpr int kPageHeight = 600;
    LogicSite m_site;
    QWidget m_page;
};

void TestRightDownProcessWidget::initTestCase()
{
    // Has to come before the first MakeWidget, which takes the running logic, and before a test
    // asks for a device id.
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    m_page.resize(kPageWidth, kPageHeight);
    m_page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_page));
}

void TestRightDownProcessWidget::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestRightDownProcessWidget::init()
{
    // A box left from an earlier test would be counted by the tests that look at the number of
    // shown boxes.
    m_site.Env().Boxes().Clear();
}

void TestRightDownProcessWidget::cleanup()
{
    m_site.Env().Boxes().Clear();
}

void TestRightDownProcessWidget::workerRowNamesItsDevice()
{
    auto widget = MakeWidget();
    widget->UpdateProgress(120, 3, 500, QString(), m_site.Id(0));
    // A device that is found gives its name and the plain counts; the percentage is for reports
    // without a known device.
    QCOMPARE(widget->RowText(3), QStringLiteral("Down Right:Office Doors(120/500)"));
    QVERIFY(widget->IsRowVisible(3));
    QCOMPARE(widget->RowFillWidth(3), FillFor(120.0f / 500.0f));
    QVERIFY(widget->isVisible());
}

void TestRightDownProcessWidget::percentWithoutDeviceName_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<qlonglong>("device");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fill");
    // 0.24 in single precision times 100 truncates to 23.
    QTest::newRow("device 0") << 120 << 500 << 0LL << QStringLiteral("Down Right:23%") << FillFor(0.24f);
    // An id that belongs to no device gives the same text as device 0.
    QTest::newRow("unknown device") << 120 << 500 << 987654LL << QStringLiteral("Down Right:23%") << FillFor(0.24f);
    // As a float 0.45 lies slightly below its decimal value, so cutting off the fraction gives 44.
    // Rounding the percentage would give 45 and fail this row.
    QTest::newRow("45 of 100") << 45 << 100 << 0LL << QStringLiteral("Down Right:44%") << FillFor(0.45f);
    // The ratio alone would give a width of 0; the bar keeps 5 pixels.
    QTest::newRow("nothing done") << 0 << 500 << 0LL << QStringLiteral("Down Right:0%") << 5;
    // A report of nothing to do divides by nothing.
    QTest::newRow("total 0") << 0 << 0 << 0LL << QStringLiteral("Down Right:0%") << 5;
}

void TestRightDownProcessWidget::percentWithoutDeviceName()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(qlonglong, device);
    QFETCH(QString, text);
    QFETCH(int, fill);
    auto widget = MakeWidget();
    widget->UpdateProgress(done, 1, total, QString(), device);
    QCOMPARE(widget->RowText(1), text);
    QCOMPARE(widget->RowFillWidth(1), fill);
}

void TestRightDownProcessWidget::firstReportEmptiesMessages()
{
    auto widget = MakeWidget();
    widget->AppendMessage(QStringLiteral("older"));
    widget->UpdateProgress(3, 0, 10, QStringLiteral("Lab Doors:Down Failure"), 0);
    QCOMPARE(widget->Messages(), (QStringList{QStringLiteral("older"), QStringLiteral("Lab Doors:Down Failure")}));
    // Done is 0 here and was 3 above: a report with nothing done yet empties the list before its
    // own message is added, so "older" is gone too.
    widget->UpdateProgress(0, 0, 10, QStringLiteral("Office Doors:Down Failure"), 0);
    QCOMPARE(widget->Messages(), QStringList{QStringLiteral("Office Doors:Down Failure")});
}

void TestRightDownProcessWidget::sixthWorkerUsesFirstRowLowerDown()
{
    auto widget = MakeWidget();
    auto* firstLabel = widget->findChild<QLabel*>(QStringLiteral("lblRightProcessText1"));
    QVERIFY(firstLabel);
    // Read before the report, because the report itself moves the label.
    const int firstTop = firstLabel->y();
    // Workers count from 0, so 5 is the sixth. It gets no label of its own: the first one moves
    // down 160 pixels and carries its text.
    widget->UpdateProgress(1, 5, 4, QString(), m_site.Id(0));
    QCOMPARE(firstLabel->y(), firstTop + 160);
    QCOMPARE(firstLabel->text(), QStringLiteral("Down Right:Office Doors(1/4)"));
    QCOMPARE(widget->RowText(5), firstLabel->text());
    QVERIFY(!widget->IsRowVisible(1));
}

void TestRightDownProcessWidget::completionWithoutMessagesShowsNoBox()
{
    auto widget = MakeWidget();
    widget->UpdateProgress(2, 0, 4, QString(), m_site.Id(0));
    QElapsedTimer clock;
    clock.start();
    widget->UpdateProgress(1, -1, 1, QString(), -1);
    // The closing report holds the caller for at least 400 ms and has hidden the widget by the
    // time it returns, so no waiting is needed before the next check.
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY(!widget->isVisible());
    QCOMPARE(widget->RowText(0), QStringLiteral("Down Right Finshed:100%"));
    QVERIFY(!widget->IsRowVisible(0));
    QVERIFY(m_site.Env().Boxes().Shown().isEmpty());
}

void TestRightDownProcessWidget::messagesAreCappedAndListedAtTheEnd()
{
    auto widget = MakeWidget();
    for (int i = 0; i < 150; ++i)
        widget->AppendMessage(QStringLiteral("person %1").arg(i));
    // Of the 150 texts the first 100 stay, "person 0" to "person 99"; the next one is replaced by
    // the dots and the others are dropped.
    QCOMPARE(widget->Messages().size(), 101);
    QCOMPARE(widget->Messages().last(), QStringLiteral("......"));
    widget->AppendMessage(QString());
    QCOMPARE(widget->Messages().size(), 101);

    // The text of the closing report is listed even though the list is already full.
    widget->UpdateProgress(1, -1, 1, QStringLiteral("last words"), -1);
    QCOMPARE(m_site.Env().Boxes().Shown().size(), 1);
    const ShownMessageBox box = m_site.Env().Boxes().Shown().first();
    QCOMPARE(box.title, QStringLiteral("Prompt"));
    QCOMPARE(box.buttons, 16384);
    const QStringList lines = box.text.split(QStringLiteral(";\r\n"));
    QCOMPARE(lines.size(), 103);   // 101 kept, the final text, and what follows the last separator
    QCOMPARE(lines.at(0), QStringLiteral("person 0"));
    QCOMPARE(lines.at(100), QStringLiteral("......"));
    QCOMPARE(lines.at(101), QStringLiteral("last words"));
    QCOMPARE(lines.at(102), QString());
    // Showing the box uses the messages up, so they can't turn up again in a later one.
    QVERIFY(!widget->HasMessages());
}

void TestRightDownProcessWidget::resetShowsStartTextOverParent()
{
    auto widget = MakeWidget();
    // Makes row 2 visible first, so that Reset has a row to hide.
    widget->UpdateProgress(3, 2, 4, QString(), 0);
    widget->Reset();
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->RowText(0), QStringLiteral("Start operation, please wait for a moment..."));
    QVERIFY(widget->IsRowVisible(0));
    QVERIFY(!widget->IsRowVisible(2));
    // The start row shows a twentieth of the full bar: int(0.05 * 588) = 29.
    QCOMPARE(widget->RowFillWidth(0), int(0.05 * (kPageWidth - 10 - 202)));
    QCOMPARE(widget->size(), QSize(kPageWidth - 10, kPageHeight));
    const QPoint pageTopLeft = m_page.geometry().topLeft();
    // The position is compared with the page's place on the screen, not with its inner origin. The
    // 5 pixels are half of the 10 by which the overlay is narrower than the page.
    QCOMPARE(widget->pos(), pageTopLeft + QPoint(5, 1));
}

QTEST_MAIN(TestRightDownProcessWidget)
#include "tst_rightdownprocesswidget.moc"
