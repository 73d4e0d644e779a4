// The page bar: page arithmetic from totals and rows per page, which moves report a page, the go-to field's
// refusals, and the per-page choices.

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "PlayBackCtrl/Query/qpagecomponent.h"
#include "lxgui/lxcombobox.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

class TestQPageComponent : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newBar();
    void pageCountFromTotal_data();
    void pageCountFromTotal();
    void shrinkingTotalMovesToLastPage();
    void pageCountOnlyWithoutTotal();
    void arrowsMoveAndReport();
    void gotoField_data();
    void gotoField();
    void perPageChoices();

private:
    QPushButton* Button(const char* name) { return Child<QPushButton>(m_bar.get(), name); }
    QString PageText() { return Child<QLabel>(m_bar.get(), "lblCurAndTotal")->text(); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QPageComponent> m_bar;
    std::unique_ptr<QSignalSpy> m_pages;
};

void TestQPageComponent::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_bar.reset(new QPageComponent);
    m_bar->show();
    m_pages.reset(new QSignalSpy(m_bar.get(), &QPageComponent::SignalOnPage));
}

void TestQPageComponent::cleanup()
{
    m_pages.reset();
    m_bar.reset();
    m_env.reset();
}

void TestQPageComponent::newBar()
{
    QCOMPARE(PageText(), QStringLiteral("1/1"));
    QVERIFY(!Child<QLabel>(m_bar.get(), "lblCount")->isVisible());
    for (const char* name : {"btnFirst", "btnPre", "btnNext", "btnLast", "btnGoto"})
        QVERIFY2(!Button(name)->isEnabled(), name);
    QVERIFY(!Child<QLineEdit>(m_bar.get(), "edtPageNum")->isEnabled());
    QCOMPARE(m_bar->GetPerPageCount(), 100);
    // The skin's sheet is applied when it is there.
    QVERIFY(m_bar->styleSheet().contains(QStringLiteral("btnFirst")));

    m_bar->SetRecordCount(0);
    auto* count = Child<QLabel>(m_bar.get(), "lblCount");
    QVERIFY(count->isVisible());
    QCOMPARE(count->text(), QStringLiteral("A total of <font color = #1259C3>0</font> records."));
    QCOMPARE(PageText(), QStringLiteral("1/1"));
    QCOMPARE(m_pages->count(), 0);
}

void TestQPageComponent::pageCountFromTotal_data()
{
    QTest::addColumn<int>("perPageIndex");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pages");

    QTest::newRow("100 of 100") << 2 << 100 << 1;
    QTest::newRow("101 of 100") << 2 << 101 << 2;
    QTest::newRow("45 of 20") << 0 << 45 << 3;
    QTest::newRow("40 of 20") << 0 << 40 << 2;
    QTest::newRow("1 of 50") << 1 << 1 << 1;
    QTest::newRow("no total") << 0 << -1 << 1;
}

void TestQPageComponent::pageCountFromTotal()
{
    QFETCH(int, perPageIndex);
    QFETCH(int, total);
    QFETCH(int, pages);

    Child<LXGUI::LXComboBox>(m_bar.get(), "comboBox")->setCurrentIndex(perPageIndex);
    m_bar->SetRecordCount(total);
    QCOMPARE(m_bar->GetPageCount(), pages);
    QCOMPARE(PageText(), QStringLiteral("1/%1").arg(pages));
    QCOMPARE(Button("btnNext")->isEnabled(), pages > 1);
    QCOMPARE(Button("btnGoto")->isEnabled(), pages > 1);
    QCOMPARE(Child<QLabel>(m_bar.get(), "lblCount")->isVisible(), total >= 0);
    QCOMPARE(m_pages->count(), 0);
}

void TestQPageComponent::shrinkingTotalMovesToLastPage()
{
    m_bar->SetRecordCount(500);
    m_bar->SetCurrentPage(5);
    QCOMPARE(PageText(), QStringLiteral("5/5"));
    QCOMPARE(m_pages->count(), 0);

    m_bar->SetRecordCount(250);
    QCOMPARE(m_pages->count(), 1);
    QCOMPARE(m_pages->takeFirst().at(0).toInt(), 3);
    QCOMPARE(PageText(), QStringLiteral("3/3"));
    QVERIFY(!Button("btnNext")->isEnabled());

    // A total that keeps the page count moves nothing; growing does not move the page either.
    m_bar->SetRecordCount(201);
    m_bar->SetRecordCount(480);
    QCOMPARE(m_pages->count(), 0);
    QCOMPARE(PageText(), QStringLiteral("3/5"));
}

void TestQPageComponent::pageCountOnlyWithoutTotal()
{
    m_bar->SetPageCount(7);
    QCOMPARE(PageText(), QStringLiteral("1/7"));
    m_bar->SetCurrentPage(4);
    m_bar->SetPageCount(0);
    QCOMPARE(PageText(), QStringLiteral("1/1"));

    m_bar->SetRecordCount(0);
    m_bar->SetPageCount(7);
    QCOMPARE(PageText(), QStringLiteral("1/1"));

    m_bar->SetRecordCount(-1);
    m_bar->SetPageCount(7);
    QCOMPARE(PageText(), QStringLiteral("1/7"));
    QVERIFY(!Child<QLabel>(m_bar.get(), "lblCount")->isVisible());
    QCOMPARE(m_pages->count(), 0);
}

void TestQPageComponent::arrowsMoveAndReport()
{
    m_bar->SetRecordCount(450);
    QTest::mouseClick(Button("btnNext"), Qt::LeftButton);
    QTest::mouseClick(Button("btnLast"), Qt::LeftButton);
    QVERIFY(!Button("btnLast")->isEnabled());
    QTest::mouseClick(Button("btnPre"), Qt::LeftButton);
    QTest::mouseClick(Button("btnFirst"), Qt::LeftButton);
    QVERIFY(!Button("btnFirst")->isEnabled() && !Button("btnPre")->isEnabled());

    QList<int> reported;
    for (const auto& args : *m_pages)
        reported << args.at(0).toInt();
    QCOMPARE(reported, (QList<int>{2, 5, 4, 1}));
    QCOMPARE(PageText(), QStringLiteral("1/5"));

    // Setting a page from code is silent, also out of range.
    m_bar->SetCurrentPage(3);
    m_bar->SetCurrentPage(6);
    m_bar->SetCurrentPage(0);
    QCOMPARE(m_bar->GetCurrentPage(), 3);
    QCOMPARE(m_pages->count(), 4);
}

void TestQPageComponent::gotoField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("page");

    QTest::newRow("empty") << "" << false << "Please input the page number!" << 2;
    QTest::newRow("zero") << "0" << false << "The number is beyond the range!" << 2;
    QTest::newRow("above count") << "6" << true << "The number is beyond the range!" << 2;
    QTest::newRow("too long for a number") << "99999999999" << false << "The number is beyond the range!" << 2;
    QTest::newRow("current page") << "2" << false << "" << 2;
    QTest::newRow("by button") << "5" << false << "" << 5;
    QTest::newRow("by return") << "004" << true << "" << 4;
}

void TestQPageComponent::gotoField()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QString, tip);
    QFETCH(int, page);

    m_bar->SetRecordCount(500);
    m_bar->SetCurrentPage(2);
    // A tip left from before must not stand in for this one.
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    auto* edit = Child<QLineEdit>(m_bar.get(), "edtPageNum");
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        QTest::mouseClick(Button("btnGoto"), Qt::LeftButton);

    QCOMPARE(m_bar->GetCurrentPage(), page);
    QCOMPARE(m_pages->count(), page == 2 ? 0 : 1);
    if (page != 2)
        QCOMPARE(m_pages->first().at(0).toInt(), page);
    if (!tip.isEmpty())
        QTRY_COMPARE(QToolTip::text(), tip);
    else
        QVERIFY(QToolTip::text().isEmpty());
}

void TestQPageComponent::perPageChoices()
{
    auto* combo = Child<LXGUI::LXComboBox>(m_bar.get(), "comboBox");
    QSignalSpy perPage(m_bar.get(), &QPageComponent::SignalOnPerPage);
    combo->setCurrentIndex(0);
    QCOMPARE(perPage.count(), 1);
    QCOMPARE(perPage.takeFirst().at(0).toInt(), 20);
    // A new page size is only applied when the owner reports the total again.
    QCOMPARE(m_bar->GetPageCount(), 1);

    m_bar->SetPerPageList({0, -5});
    QCOMPARE(combo->count(), 3);
    QCOMPARE(m_bar->GetPerPageCount(), 20);

    m_bar->SetPerPageList({10, 0, 30});
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("10"));
    QCOMPARE(combo->itemText(1), QStringLiteral("30"));
    QCOMPARE(m_bar->GetPerPageCount(), 10);
    m_bar->SetRecordCount(95);
    QCOMPARE(PageText(), QStringLiteral("1/10"));

    QTest::keyClicks(Child<QLineEdit>(m_bar.get(), "edtPageNum"), QStringLiteral("7"));
    m_bar->ClearPageInput();
    QVERIFY(Child<QLineEdit>(m_bar.get(), "edtPageNum")->text().isEmpty());
}

QTEST_MAIN(TestQPageComponent)
#include "tst_qpagecomponent.moc"
