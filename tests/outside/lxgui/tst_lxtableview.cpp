#include <QtTest>

#include <QStandardItemModel>

#include "lxgui/lxbaseview.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "lxgui/lxtreeviewdata.h"

namespace {
QPixmap Filled(const QColor& colour)
{
    QPixmap pixmap(LXGUI::struTreeViewData::kPixmapButtonSize, LXGUI::struTreeViewData::kPixmapButtonSize);
    pixmap.fill(colour);
    return pixmap;
}
} // namespace

class TestLXTableView : public QObject
{
    Q_OBJECT
private slots:
    void buttonsShowHoverAndPressAndReportClicks();
};

// Each row's first cell carries one button: red normally, green under the mouse, blue while pressed.
void TestLXTableView::buttonsShowHoverAndPressAndReportClicks()
{
    QStandardItemModel model(2, 2);
    LXGUI::LXPixmapStateMap states;
    states.insert(0, Filled(Qt::red));
    states.insert(1, Filled(Qt::green));
    states.insert(2, Filled(Qt::blue));
    for (int row = 0; row < 2; ++row) {
        model.setData(model.index(row, 0), QVariant::fromValue(states), LXGUI::struTreeViewData::PixmapRole0);
        model.setData(model.index(row, 1), QStringLiteral("row %1").arg(row));
    }
    LXGUI::LXTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicks(&view, &LXGUI::LXTableView::SignalPixmapClicked);

    auto buttonCentre = [&](int row) {
        const QModelIndex index = model.index(row, 0);
        const auto buttons = LXGUI::LXPixmapItemDelegate::Buttons(index, view.visualRect(index));
        return buttons.isEmpty() ? QPoint(-1, -1) : buttons.first().rect.center();
    };
    auto shown = [&](int row) { return view.viewport()->grab().toImage().pixelColor(buttonCentre(row)); };
    QWidget* viewport = view.viewport();
    QVERIFY(buttonCentre(0).x() >= 0 && buttonCentre(1).x() >= 0);
    QCOMPARE(shown(0), QColor(Qt::red));

    QTest::mouseMove(viewport, buttonCentre(0));
    QTRY_COMPARE(shown(0), QColor(Qt::green));
    QCOMPARE(shown(1), QColor(Qt::red));
    // Moving within the button keeps it lit; moving to the other row's button moves the light.
    QTest::mouseMove(viewport, buttonCentre(0) + QPoint(2, 2));
    QTRY_COMPARE(shown(0), QColor(Qt::green));
    QTest::mouseMove(viewport, buttonCentre(1));
    QTRY_COMPARE(shown(1), QColor(Qt::green));
    QCOMPARE(shown(0), QColor(Qt::red));
    // Off the buttons (the text column) none is lit.
    const QModelIndex text = model.index(1, 1);
    QTest::mouseMove(viewport, view.visualRect(text).center());
    QTRY_COMPARE(shown(1), QColor(Qt::red));

    QTest::mouseMove(viewport, buttonCentre(1));
    QTRY_COMPARE(shown(1), QColor(Qt::green));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, buttonCentre(1));
    QTRY_COMPARE(shown(1), QColor(Qt::blue));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, buttonCentre(1));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().at(0).value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(clicks.first().at(1).value<LXGUI::struTreeViewData::LXItemDataRole>(),
             LXGUI::struTreeViewData::PixmapRole0);
    QTRY_COMPARE(shown(1), QColor(Qt::green));

    // Leaving the view puts every button back to normal.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    QTRY_COMPARE(shown(1), QColor(Qt::red));
}

QTEST_MAIN(TestLXTableView)
#include "tst_lxtableview.moc"
