// The alarm item list driven as the scheme editor drives it: one current item, set by code without a
// signal and by clicks with one; an item text shown once; hiding the current item hands the check to the
// first item; the on marks; the collapsible, indented sub group.

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "support/korvanetestenv.h"

namespace {
// Gives the first item in list order with this text, so of two sub items with the same text only
// the earlier one is found. A text that is not listed gives null; the tests use the result
// unchecked and so ask only for texts they have added.
QAlarmListItem* ItemOf(const QAlarmListItemView& view, const QString& text)
{
    for (QAlarmListItem* item : view.Items()) {
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

QLabel* MarkOf(QAlarmListItem* item)
{
    return item->findChild<QLabel*>(QStringLiteral("lblPix"));
}

// Builds one emission as QSignalSpy records it, text before id, so that it can be compared whole
// with an entry of the spy.
QList<QVariant> Signal(const QString& text, int id)
{
    return {text, id};
}
} // namespace

// The tests share nothing but m_view. Qt Test calls init and cleanup around each test function and
// each data row, so no row sees items, marks or a current item left by another.
class TestQAlarmListItemView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_view.reset(); }
    void oneCurrentItemAndOneItemPerText();
    void hidingHandsTheCheckToTheFirstItem_data();
    void hidingHandsTheCheckToTheFirstItem();
    void marksShowWhichTypesAreOn();
    void subGroupCollapsesAndIndents();

private:
    std::unique_ptr<QAlarmListItemView> m_view;
};

void TestQAlarmListItemView::init()
{
    m_view.reset(new QAlarmListItemView);
    m_view->resize(220, 360);
}

void TestQAlarmListItemView::oneCurrentItemAndOneItemPerText()
{
    QAlarmListItemView& view = *m_view;
    // The spy has to exist before the first item is added; otherwise the count of 0 below would
    // not prove that the automatic choice of the first item is silent.
    QSignalSpy spy(&view, &QAlarmListItemView::SignalCurrentItemChanged);
    QCOMPARE(view.CurrentItemId(), -1);
    view.AddMainItem(QStringLiteral("Motion Detect"), 3);
    view.AddMainItem(QStringLiteral("Video Lost"), 1);
    // The first item added to the empty list becomes current by itself, taking the id from -1 to
    // 3; adding id 1 afterwards does not move it.
    QCOMPARE(view.CurrentItemId(), 3);
    QCOMPARE(spy.count(), 0);

    // A text already listed is shown again and keeps its first id.
    ItemOf(view, QStringLiteral("Video Lost"))->hide();
    view.AddMainItem(QStringLiteral("Video Lost"), 7);
    QCOMPARE(view.Items().size(), 2);
    QVERIFY(!ItemOf(view, QStringLiteral("Video Lost"))->isHidden());
    QCOMPARE(ItemOf(view, QStringLiteral("Video Lost"))->GetId(), 1);
    // Sub items are not compared by text.
    view.AddSubItem(QStringLiteral("Cross Line"), 302);
    // Even with text and id both equal a second row is made: two main items and two sub items give
    // 4.
    view.AddSubItem(QStringLiteral("Cross Line"), 302);
    QCOMPARE(view.Items().size(), 4);

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(ItemOf(view, QStringLiteral("Video Lost")), Qt::LeftButton);
    QCOMPARE(view.CurrentItemId(), 1);
    QTest::mouseClick(ItemOf(view, QStringLiteral("Video Lost")), Qt::LeftButton);   // stays current, told again
    QCOMPARE(view.CurrentItemId(), 1);
    // One signal for each click, also for the click on the item already current. Adding items gave
    // none, so the total is 2 and entry 1 belongs to the second click.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1), Signal(QStringLiteral("Video Lost"), 1));
    QVERIFY(!ItemOf(view, QStringLiteral("Motion Detect"))->isChecked());
}

void TestQAlarmListItemView::hidingHandsTheCheckToTheFirstItem_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<bool>("firstHidden");
    QTest::addColumn<int>("told");
    QTest::newRow("current one") << 27 << 27 << false << 1;
    // The check goes to the first item of the list even when that item is itself hidden, not to
    // the first one still shown, which would be id 1.
    QTest::newRow("current one, first hidden") << 27 << 27 << true << 1;
    // Here the item being hidden is also the one that receives the check, so id 3 stays current
    // while hidden and is still announced once.
    QTest::newRow("the first, current") << 3 << 3 << false << 1;
    QTest::newRow("another") << 27 << 1 << false << 0;
    QTest::newRow("unknown id") << 27 << 99 << false << 0;
}

void TestQAlarmListItemView::hidingHandsTheCheckToTheFirstItem()
{
    QFETCH(int, current);
    QFETCH(int, hidden);
    QFETCH(bool, firstHidden);
    QFETCH(int, told);
    QAlarmListItemView& view = *m_view;
    view.AddMainItem(QStringLiteral("Motion Detect"), 3);
    view.AddMainItem(QStringLiteral("Video Lost"), 1);
    view.AddMainItem(QStringLiteral("Low Voltage"), 27);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (QAlarmListItem* item : view.Items()) {
        if (item->GetId() == current)
            QTest::mouseClick(item, Qt::LeftButton);
    }
    if (firstHidden)
        view.HideItem(3);
    // Created only now, so that the click that sets the current item is not counted among the
    // signals of HideItem.
    QSignalSpy spy(&view, &QAlarmListItemView::SignalCurrentItemChanged);
    view.HideItem(hidden);
    QCOMPARE(spy.count(), told);
    const bool moved = hidden == current;
    // With 27 current, hiding 27 must give 3, while hiding 1 or the unknown 99 must leave 27.
    QCOMPARE(view.CurrentItemId(), moved ? 3 : current);
    if (told > 0)
        QCOMPARE(spy.first(), Signal(QStringLiteral("Motion Detect"), 3));
    for (QAlarmListItem* item : view.Items())
        QCOMPARE(item->isHidden(), item->GetId() == hidden || (firstHidden && item->GetId() == 3));
}

void TestQAlarmListItemView::marksShowWhichTypesAreOn()
{
    QAlarmListItemView& view = *m_view;
    view.AddMainItem(QStringLiteral("Motion Detect"), 3);
    view.AddMainItem(QStringLiteral("Video Lost"), 1);
    view.AddSubItem(QStringLiteral("Cross Line"), 302);
    view.ShowSubGroup(true);
    view.SetSubGroupTitle(QStringLiteral("IVS"));
    // The view is not shown yet, so isVisible would be false for each label whatever its own
    // state; isHidden tells the two apart.
    for (QAlarmListItem* item : view.Items())
        QVERIFY(MarkOf(item)->isHidden());

    view.SetItemMark(1, true);
    view.SetItemMarkByText(QStringLiteral("Cross Line"), true);
    view.SetItemMark(99, true);
    view.SetItemMarkByText(QStringLiteral("Tamper"), true);
    QCOMPARE(ItemOf(view, QStringLiteral("Video Lost"))->HasMark(), true);
    QCOMPARE(ItemOf(view, QStringLiteral("Cross Line"))->HasMark(), true);
    QCOMPARE(ItemOf(view, QStringLiteral("Motion Detect"))->HasMark(), false);
    view.SetItemMark(1, false);
    QCOMPARE(ItemOf(view, QStringLiteral("Video Lost"))->HasMark(), false);
    view.SetItemMark(3, true);

    // The look comes from the scheme page's style sheet, as on the page.
    QFile css(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/Skin/theme1/AlarmCtrl/QAlarmSchemeEditor.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    view.setStyleSheet(QString::fromUtf8(css.readAll()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(MarkOf(ItemOf(view, QStringLiteral("Motion Detect")))->isVisible());
    view.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_alarm_item_list.png"));
}

void TestQAlarmListItemView::subGroupCollapsesAndIndents()
{
    QAlarmListItemView& view = *m_view;
    view.AddMainItem(QStringLiteral("Motion Detect"), 3);
    view.AddSubItem(QStringLiteral("Cross Line"), 302);
    view.AddSubItem(QStringLiteral("Cross Region"), 303);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAlarmListItem* header = view.SubGroupHeader();
    QAlarmListItem* sub = ItemOf(view, QStringLiteral("Cross Line"));
    QAlarmListItem* main = ItemOf(view, QStringLiteral("Motion Detect"));
    // Not shown until asked for; then expanded.
    QVERIFY(!header->isVisible());
    view.ShowSubGroup(true);
    QVERIFY(header->isVisible() && sub->isVisible());
    // The indent is a style sheet set on the sub item itself and compared as exact text, so a
    // change of the 30 pixels or even of the spacing in the item's style has to be made here too.
    QCOMPARE(sub->styleSheet(), QStringLiteral("QAlarmListItem{padding-left:30px;}"));
    QVERIFY(main->styleSheet().isEmpty());

    QTest::mouseClick(header, Qt::LeftButton);
    QVERIFY(!sub->isVisible());
    QVERIFY(main->isVisible());
    QTest::mouseClick(header, Qt::LeftButton);
    QVERIFY(sub->isVisible());

    // Hidden with its group, a sub item may still be the current one.
    QTest::mouseClick(sub, Qt::LeftButton);
    view.ShowSubGroup(false);
    QVERIFY(!header->isVisible() && !sub->isVisible());
    // Unlike HideItem, which hands the check to the first item, hiding the whole group leaves a
    // current sub item alone.
    QCOMPARE(view.CurrentItemId(), 302);
}

QTEST_MAIN(TestQAlarmListItemView)
#include "tst_qalarmlistitemview.moc"
