// The delegate of the speed-dome lists: where the mark of a row goes, which mark a row with and without
// enough calibration points shows in a real list, and the rows' size.

#include <QListView>
#include <QStandardItemModel>
#include <QtTest>

#include "Fisheye/showplancheckdelegate.h"
#include "support/korvanetestenv.h"

class TestShowPlanCheckDelegate : public QObject
{
    Q_OBJECT
private slots:
    void markRect_data();
    void markRect();
    void rowsShowTheMarkOfTheirState();
};

void TestShowPlanCheckDelegate::markRect_data()
{
    QTest::addColumn<QRect>("item");
    QTest::addColumn<QRect>("mark");
    QTest::newRow("tall row: 24 square at the right end") << QRect(0, 0, 200, 30) << QRect(175, 2, 24, 24);
    QTest::newRow("row of 24") << QRect(10, 48, 150, 24) << QRect(135, 47, 24, 24);
    QTest::newRow("low row: as high as the row") << QRect(0, 20, 100, 17) << QRect(82, 20, 17, 17);
}

void TestShowPlanCheckDelegate::markRect()
{
    QFETCH(QRect, item);
    QFETCH(QRect, mark);
    QCOMPARE(showPlanCheckDelegate::MarkRect(item), mark);
}

void TestShowPlanCheckDelegate::rowsShowTheMarkOfTheirState()
{
    KorvaneTestEnv env;
    env.UseAsProgramFolder();
    // Two different pieces of the skin's PTZ sheet.
    const QPixmap tick = showPlanCheckDelegate::Mark(true);
    const QPixmap cross = showPlanCheckDelegate::Mark(false);
    QCOMPARE(tick.size(), QSize(24, 24));
    QCOMPARE(cross.size(), QSize(24, 24));
    QVERIFY(tick.toImage() != cross.toImage());

    QStandardItemModel model;
    // The first row is the list's current one and looks so: the rows compared come after it.
    const bool complete[] = {false, true, false, true};
    for (bool state : complete) {
        auto* item = new QStandardItem(QStringLiteral("Dome"));
        item->setData(state, Qt::UserRole + 1);
        model.appendRow(item);
    }
    QListView view;
    auto* delegate = new showPlanCheckDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(220, 140);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStyleOptionViewItem option;
    option.initFrom(&view);
    const QSize base = QStyledItemDelegate().sizeHint(option, model.index(0, 0));
    QCOMPARE(delegate->sizeHint(option, model.index(0, 0)), QSize(base.width() + 48, 24));

    const QImage shown = view.viewport()->grab().toImage();
    // The part of the mark inside its own row (a mark of 24 on a row of 24 starts a pixel above it).
    auto markOf = [&](int row) {
        const QRect rowRect = view.visualRect(model.index(row, 0));
        return shown.copy(showPlanCheckDelegate::MarkRect(rowRect).intersected(rowRect));
    };
    QCOMPARE(view.visualRect(model.index(0, 0)).height(), 24);
    QCOMPARE(markOf(1), markOf(3));
    QVERIFY(markOf(1) != markOf(2));
}

QTEST_MAIN(TestShowPlanCheckDelegate)
#include "tst_showplancheckdelegate.moc"
