// The picture viewer, its toolbar and the device picture result list: zoom bounds and zoom kept over a
// resize, the return from full screen, the slide-show timer, and the list's numbering, search, select-all and
// the selection it keeps.

#include <QGraphicsScene>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "Emap/emapscene.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturequeryresultwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturetoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/checkboxitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicepictureitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxswitchbutton.h"
#include "support/korvanetestenv.h"

namespace {
void Wheel(PictureShowView& view, int delta)
{
    const QPointF at = view.viewport()->rect().center();
    QWheelEvent event(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

Nexa::PictureRecord Picture(const char* file, const char* device, const char* channel, qint64 time, int bytes)
{
    Nexa::PictureRecord picture;
    picture.nCaptureTime = time;
    picture.nSize = bytes;
    qstrncpy(picture.szFileName, file, sizeof(picture.szFileName));
    qstrncpy(picture.szDeviceName, device, sizeof(picture.szDeviceName));
    qstrncpy(picture.szChannelName, channel, sizeof(picture.szChannelName));
    return picture;
}

std::vector<int> Ints(const QVariant& value)
{
    return value.value<std::vector<int>>();
}
} // namespace

class TestPictureViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wheelZoomStaysWithinBounds_data();
    void wheelZoomStaysWithinBounds();
    void resizeKeepsZoomOrFits();
    void escapeBringsViewerBackFromFullScreen();
    void toolbarButtonsAndIntervals();
    void autoPlayStepsAtTheChosenInterval();
    void listNumbersItemsAndSizeTexts();
    void searchHidesAndNewListShowsAll();
    void selectAllFollowsTheShownItems();
    void clicksShowAPictureAndKeepTheSelection();

private:
    // A shown view over a 1000 x 800 picture, without scroll bars so the viewport is the view.
    void ShowViewer(PictureShowView& view, EMapScene& scene, const QSize& size);
    // A shown result panel listing three pictures.
    void ShowPanel(PictureQueryResultWgt& panel);

    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestPictureViewer::initTestCase()
{
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
}

void TestPictureViewer::init()
{
    // The list's check boxes and icons are read from the program folder's skin.
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestPictureViewer::cleanup()
{
    m_env.reset();
}

void TestPictureViewer::ShowViewer(PictureShowView& view, EMapScene& scene, const QSize& size)
{
    QPixmap picture(1000, 800);
    picture.fill(Qt::darkCyan);
    scene.SetBackground(picture);
    view.setScene(&scene);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(size);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

void TestPictureViewer::wheelZoomStaysWithinBounds_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");
    const double notch = std::pow(2.0, 0.25);
    QTest::newRow("forward") << 1.0 << 120 << notch;
    QTest::newRow("back") << 1.0 << -120 << 1.0 / notch;
    QTest::newRow("two notches") << 1.0 << 240 << std::sqrt(2.0);
    QTest::newRow("forward past 3 ignored") << 2.9 << 120 << 2.9;
    QTest::newRow("back below 0.14 ignored") << 0.15 << -120 << 0.15;
    QTest::newRow("back from the top") << 2.9 << -120 << 2.9 / notch;
}

void TestPictureViewer::wheelZoomStaysWithinBounds()
{
    QFETCH(double, start);
    QFETCH(int, delta);
    QFETCH(double, expected);
    PictureShowView view;
    EMapScene scene;
    ShowViewer(view, scene, QSize(400, 300));
    view.setTransform(QTransform::fromScale(start, start));
    const int scrolled = view.verticalScrollBar()->value();
    Wheel(view, delta);
    QVERIFY(qAbs(view.transform().m11() - expected) < 1e-6);
    QVERIFY(qAbs(view.transform().m22() - expected) < 1e-6);
    // The wheel zooms and never scrolls.
    if (qFuzzyCompare(expected, start))
        QCOMPARE(view.verticalScrollBar()->value(), scrolled);
}

void TestPictureViewer::resizeKeepsZoomOrFits()
{
    // Shown for the first time (no earlier size) the picture is fitted: 300 / 800 beats 400 / 1000.
    PictureShowView view;
    EMapScene scene;
    ShowViewer(view, scene, QSize(400, 300));
    QVERIFY(qAbs(view.transform().m11() - 0.375) < 1e-6);

    // Half as wide and half as high again: half as much zoom again, around the same scene point.
    view.setTransform(QTransform::fromScale(1, 1));
    view.centerOn(400, 350);
    view.resize(600, 450);
    QTRY_VERIFY(qAbs(view.transform().m11() - 1.5) < 1e-6);
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    QVERIFY2(qAbs(centre.x() - 400) < 3 && qAbs(centre.y() - 350) < 3,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));

    // The zoom a resize leads to is held within the bounds.
    view.setTransform(QTransform::fromScale(2.5, 2.5));
    view.resize(1200, 900);
    QTRY_VERIFY(qAbs(view.transform().m11() - PictureShowView::kMaxScale) < 1e-6);

    // Room given back by a vanished scroll bar is no reason to zoom.
    view.setTransform(QTransform::fromScale(1.5, 1.5));
    const int wider = view.viewport()->width() + view.verticalScrollBar()->width();
    view.resize(view.width() + view.verticalScrollBar()->width(), view.height());
    QTRY_COMPARE(view.viewport()->width(), wider);
    QVERIFY(qAbs(view.transform().m11() - 1.5) < 1e-6);

    // The fitted scale of the pages: bounded, and nothing to fit for an empty picture or view.
    QCOMPARE(PictureShowView::FittedScale(QSizeF(400, 300), QRectF(0, 0, 4000, 300)), 0.14);
    QCOMPARE(PictureShowView::FittedScale(QSizeF(400, 300), QRectF(0, 0, 10, 10)), 3.0);
    QCOMPARE(PictureShowView::FittedScale(QSizeF(400, 300), QRectF()), 0.0);
    QCOMPARE(PictureShowView::FittedScale(QSizeF(0, 300), QRectF(0, 0, 10, 10)), 0.0);
}

void TestPictureViewer::escapeBringsViewerBackFromFullScreen()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* view = new PictureShowView(&page);
    layout->addWidget(view);
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Escape in the page does nothing special.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isWindow());

    view->setWindowFlags(Qt::Dialog);
    view->showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(view->isFullScreen());
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isFullScreen());
    QVERIFY(!view->isWindow());
    QCOMPARE(view->parentWidget(), &page);
    QTRY_VERIFY(view->isVisible());
}

void TestPictureViewer::toolbarButtonsAndIntervals()
{
    PictureToolBar tools;
    auto* previous = tools.findChild<Facetta::LXImpPushButton*>(QStringLiteral("btnPrevious"));
    auto* next = tools.findChild<Facetta::LXImpPushButton*>(QStringLiteral("btnNextPicture"));
    auto* full = tools.findChild<QToolButton*>(QStringLiteral("btnFullScreen"));
    auto* intervals = tools.findChild<LXGUI::LXComboBox*>(QStringLiteral("cbxAutoPlayIntervalTime"));
    QVERIFY(previous && next && full && intervals && tools.ui.btnOpenDownLoadDlg);
    QCOMPARE(previous->text(), QStringLiteral("Previous Picture"));
    QCOMPARE(next->text(), QStringLiteral("Next Picture"));
    QCOMPARE(tools.ui.btnOpenDownLoadDlg->toolTip(), QStringLiteral("Export Progress"));
    QCOMPARE(full->toolTip(), QStringLiteral("Full Screen"));

    QStringList texts;
    for (int i = 0; i < intervals->count(); ++i)
        texts << intervals->itemText(i) + QLatin1Char('=') + intervals->itemData(i).toString();
    QCOMPARE(texts, QStringList({"1Second=1", "2Second=2", "3Second=3"}));
    QCOMPARE(intervals->currentIndex(), 1);
    QCOMPARE(tools.Interval(), 2);

    QSignalSpy previousClicks(&tools, &PictureToolBar::SignalPreviousPicture);
    QSignalSpy nextClicks(&tools, &PictureToolBar::SignalNextPicture);
    QSignalSpy fullClicks(&tools, &PictureToolBar::SignalFullScreen);
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(full, Qt::LeftButton);
    QCOMPARE(previousClicks.count(), 1);
    QCOMPARE(nextClicks.count(), 1);
    QCOMPARE(fullClicks.count(), 1);

    // Disabled by the owner, the buttons report nothing.
    tools.SetPreviousDisabled(true);
    tools.SetNextDisabled(true);
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(previousClicks.count(), 1);
    QCOMPARE(nextClicks.count(), 1);
    tools.SetNextDisabled(false);
    QVERIFY(next->isEnabled());
    QVERIFY(!previous->isEnabled());
}

void TestPictureViewer::autoPlayStepsAtTheChosenInterval()
{
    PictureToolBar tools;
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    auto* timer = tools.findChild<QTimer*>(QStringLiteral("playTimer"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    // Turned on with the 3-second entry: a repeating 3-second beat.
    tools.ui.cbxAutoPlayIntervalTime->setCurrentIndex(2);
    QVERIFY(!timer->isActive());
    QTest::mouseClick(tools.ui.btnAutoPlay, Qt::LeftButton);
    QVERIFY(tools.ui.btnAutoPlay->isToggled());
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 3000);

    // A new interval while playing takes effect at once; Next disabled does not stop the beat.
    tools.SetNextDisabled(true);
    QSignalSpy steps(&tools, &PictureToolBar::SignalNextPicture);
    tools.ui.cbxAutoPlayIntervalTime->setCurrentIndex(0);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 2, 10000);

    // Off stops it; an interval chosen while stopped waits for the next start.
    QTest::mouseClick(tools.ui.btnAutoPlay, Qt::LeftButton);
    QVERIFY(!timer->isActive());
    tools.ui.cbxAutoPlayIntervalTime->setCurrentIndex(1);
    QVERIFY(!timer->isActive());
    QCOMPARE(tools.Interval(), 2);
    QTest::mouseClick(tools.ui.btnAutoPlay, Qt::LeftButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
}

void TestPictureViewer::ShowPanel(PictureQueryResultWgt& panel)
{
    const qint64 time = QDateTime(QDate(2026, 1, 14), QTime(9, 30, 5)).toSecsSinceEpoch();
    panel.SetPictureList({{0, Picture("gate_01.jpg", "Gate", "Cam1", time, 300 * 1024)},
                          {1, Picture("door_02.jpg", "Hall", "Cam2", time + 60, int(4.6 * 1024 * 1024))},
                          {2, Picture("door_03.jpg", "Hall", "Cam3", time + 120, 12 * 1024 * 1024)}});
    panel.resize(260, 500);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
}

void TestPictureViewer::listNumbersItemsAndSizeTexts()
{
    PictureQueryResultWgt panel;
    QSignalSpy shown(&panel, &PictureQueryResultWgt::SignalVisibleItemChange);
    QSignalSpy asked(&panel, &PictureQueryResultWgt::SignalDownLoadPicture);
    ShowPanel(panel);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(Ints(shown.last().at(0)), std::vector<int>({0, 1, 2}));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), -1);

    // Item n is picture n, with its four lines.
    auto* second = dynamic_cast<DevicePictureItem*>(panel.ItemLayout()->ItemAt(1));
    QVERIFY(second);
    QString file, source, time;
    second->GetTexts(file, source, time);
    QCOMPARE(file, QStringLiteral("door_02.jpg"));
    QCOMPARE(source, QStringLiteral("HallCam2"));
    QCOMPARE(time, QStringLiteral("2026/01/14 09:31:05"));
    QCOMPARE(second->pen().color(), QColor(58, 62, 67));

    // Megabytes with one significant digit.
    QCOMPARE(PictureQueryResultWgt::SizeText(300 * 1024), QStringLiteral("0.3MB"));
    QCOMPARE(PictureQueryResultWgt::SizeText(qint64(4.6 * 1024 * 1024)), QStringLiteral("5MB"));
    QCOMPARE(PictureQueryResultWgt::SizeText(12 * 1024 * 1024), QStringLiteral("1e+01MB"));

    // An empty list: nothing shown, and the page starts again from the first picture.
    shown.clear();
    asked.clear();
    panel.SetPictureList({});
    QCOMPARE(panel.ui.pictureListInfo->GetItemCount(), 0);
    QVERIFY(!shown.isEmpty());
    QVERIFY(Ints(shown.last().at(0)).empty());
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), -1);
}

void TestPictureViewer::searchHidesAndNewListShowsAll()
{
    PictureQueryResultWgt panel;
    ShowPanel(panel);
    QSignalSpy shown(&panel, &PictureQueryResultWgt::SignalVisibleItemChange);
    QSignalSpy asked(&panel, &PictureQueryResultWgt::SignalDownLoadPicture);

    // The search matches file name, source and time, case-sensitively.
    QTest::keyClicks(panel.ui.pSearchBarWdt, QStringLiteral("Hall"));
    QTest::keyClick(panel.ui.pSearchBarWdt, Qt::Key_Return);
    QCOMPARE(Ints(shown.last().at(0)), std::vector<int>({1, 2}));
    QCOMPARE(asked.last().at(0).toInt(), -1);

    panel.ui.pSearchBarWdt->clear();
    QTest::keyClicks(panel.ui.pSearchBarWdt, QStringLiteral("hall"));
    QTest::keyClick(panel.ui.pSearchBarWdt, Qt::Key_Return);
    QVERIFY(Ints(shown.last().at(0)).empty());
    QVERIFY(!panel.IsSelectAll());
    QVERIFY(!panel.ui.btnSelectAllSwitch->isChecked());

    // A new list after a search shows every picture and an empty search box.
    ShowPanel(panel);
    QCOMPARE(Ints(shown.last().at(0)), std::vector<int>({0, 1, 2}));
    QVERIFY(panel.ui.pSearchBarWdt->text().isEmpty());
    QVERIFY(panel.ItemLayout()->FilterText().isEmpty());
}

void TestPictureViewer::selectAllFollowsTheShownItems()
{
    PictureQueryResultWgt panel;
    ShowPanel(panel);
    QSignalSpy checks(&panel, &PictureQueryResultWgt::SignalCheckedItem);

    QTest::mouseClick(panel.ui.btnSelectAllSwitch, Qt::LeftButton);
    QVERIFY(panel.IsSelectAll());
    QVERIFY(panel.ui.btnSelectAllSwitch->isChecked());
    QCOMPARE(checks.count(), 3);
    std::vector<int> checked;
    panel.GetCheckedPictures(checked);
    QCOMPARE(checked, std::vector<int>({0, 1, 2}));

    // Unticking one item by its box puts the switch off; the search leaves only the shown ones for export.
    auto* first = dynamic_cast<DevicePictureItem*>(panel.ItemLayout()->ItemAt(0));
    CheckBoxItem* box = nullptr;
    for (QGraphicsItem* child : first->childItems())
        box = box ? box : dynamic_cast<CheckBoxItem*>(child);
    QVERIFY(box);
    QGraphicsView* list = panel.ui.pictureListInfo;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->mapFromScene(box->sceneBoundingRect().center()));
    QVERIFY(!first->IsChecked());
    QVERIFY(!panel.IsSelectAll());
    QVERIFY(!panel.ui.btnSelectAllSwitch->isChecked());

    QString door = QStringLiteral("door_03");
    panel.OnClickFilterSearchBtn(door);
    // Every shown item is checked: the switch goes on again.
    QVERIFY(panel.IsSelectAll());
    panel.GetCheckedPictures(checked);
    QCOMPARE(checked, std::vector<int>({2}));

    // With every item shown again the switch is off; on and off again checks and then unchecks them all.
    QString all;
    panel.OnClickFilterSearchBtn(all);
    QVERIFY(!panel.IsSelectAll());
    QTest::mouseClick(panel.ui.btnSelectAllSwitch, Qt::LeftButton);
    panel.GetCheckedPictures(checked);
    QCOMPARE(checked, std::vector<int>({0, 1, 2}));
    QTest::mouseClick(panel.ui.btnSelectAllSwitch, Qt::LeftButton);
    QVERIFY(!panel.IsSelectAll());
    QVERIFY(!panel.ui.btnSelectAllSwitch->isChecked());
    panel.GetCheckedPictures(checked);
    QVERIFY(checked.empty());
}

void TestPictureViewer::clicksShowAPictureAndKeepTheSelection()
{
    PictureQueryResultWgt panel;
    ShowPanel(panel);
    QSignalSpy asked(&panel, &PictureQueryResultWgt::SignalDownLoadPicture);
    QGraphicsView* list = panel.ui.pictureListInfo;
    QGraphicsItem* third = panel.ItemLayout()->ItemAt(2);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->mapFromScene(third->sceneBoundingRect().topRight() + QPointF(-20, 20)));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 2);

    // The page shows it and has it marked; a click beside the items keeps the mark.
    panel.SelectPicture(2);
    QCOMPARE(panel.CurrentPicture(), 2);
    QVERIFY(third->isSelected());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(list->viewport()->width() - 5,
                                                                               list->viewport()->height() - 5));
    QCOMPARE(asked.count(), 1);
    QVERIFY(third->isSelected());

    // A search that hides it and one that shows it again: marked again when shown.
    QString gate = QStringLiteral("gate");
    panel.OnClickFilterSearchBtn(gate);
    QString none;
    panel.OnClickFilterSearchBtn(none);
    QVERIFY(third->isSelected());

    // A number without an item still becomes current.
    panel.SelectPicture(7);
    QCOMPARE(panel.CurrentPicture(), 7);
}

QTEST_MAIN(TestPictureViewer)
#include "tst_pictureviewer.moc"
