// The live view's preview toolbar driven by the operator's clicks: layouts from the split bar and its popup,
// favourites written back to the settings, scale, pages, tours, the timed plan switch and the plan list.

#include <memory>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/splittoolbar.h"
#include "support/korvanetestenv.h"
#include "support/splitstorefixture.h"
#include "taskschemefixture.h"

using namespace TaskSchemeXml;

// Each test builds a real toolbar on a fresh split store, finds the inner widgets by object name
// and clicks them or calls the slots that other parts of the page would call. Signal spies and the
// widgets' own state then show the outcome. Layouts are numbered in several ways, and the tests
// keep them apart: favourites are stored as kinds, the split bar shows window counts, and the
// split signals carry a layout index or a template id. Settings and plans have to be in place
// before the toolbar is constructed, because it fills its controls from them at that point.
class TestQPreviewToolBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsQuietWithTheSettings_data();
    void startsQuietWithTheSettings();
    void splitChoicesFromBarAndPopup();
    void customLayoutEditorOpensOnTheSelectedTemplate();
    void favouritesReplaceSlotsInTurnAndAreSaved();
    void pageCountAndArrows();
    void sliceModeArrowsAlwaysStep();
    void tourStartAndStopInOrder();
    void timedPlanSwitchAndEmptyTimetable();
    void planListFollowsTheStore();
    void scaleFullScreenAndSaveView();

private:
    std::unique_ptr<QPreviewToolBar> Shown();
    // The object names are part of what the tests depend on: after a rename in the toolbar the
    // lookup returns null, and the warning says which name was not found.
    template <typename T> T* Child(QWidget* bar, const char* name)
    {
        T* child = bar->findChild<T*>(QLatin1String(name));
        if (child == nullptr)
            qWarning("no child %s", name);
        return child;
    }

    std::unique_ptr<SplitStoreFixture> m_store;
};

void TestQPreviewToolBar::init()
{
    m_store.reset(new SplitStoreFixture);
    QVERIFY(m_store->Loaded());
}

void TestQPreviewToolBar::cleanup()
{
    // A failed check returns from a test at once, so the answerer is removed here too; it captures
    // locals of the test that set it by reference.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_store.reset();
}

std::unique_ptr<QPreviewToolBar> TestQPreviewToolBar::Shown()
{
    std::unique_ptr<QPreviewToolBar> bar(new QPreviewToolBar);
    bar->setGeometry(20, 500, 700, 34); // room above it for the split popup
    bar->show();
    // The QVERIFY macro returns without a value and so cannot be used in a function that returns
    // the toolbar; a warning is given instead.
    if (!QTest::qWaitForWindowExposed(bar.get()))
        qWarning("toolbar not exposed");
    return bar;
}

void TestQPreviewToolBar::startsQuietWithTheSettings_data()
{
    QTest::addColumn<int>("defaultScale");
    QTest::addColumn<QString>("scaleText");
    QTest::addColumn<int>("unselectedScale");
    QTest::newRow("original") << 0 << "Original Scale" << 0;
    QTest::newRow("full") << 1 << "Full" << 1;
    // 5 is a valid entry of the scale list, yet as a default it is not taken over: the list starts
    // at "Original Scale" and the fallback is 0.
    QTest::newRow("other value") << 5 << "Original Scale" << 0;
}

void TestQPreviewToolBar::startsQuietWithTheSettings()
{
    QFETCH(int, defaultScale);
    QFETCH(QString, scaleText);
    QFETCH(int, unselectedScale);
    // Set before the toolbar is constructed, since the checks below expect the list to start on
    // this value.
    QSystem::GetInstance()->m_SystemConfig.DefaultVideoScale = defaultScale;
    QPreviewToolBar bar;
    QCOMPARE(bar.objectName(), QStringLiteral("QPreviewToolBar"));

    auto* scale = Child<LXGUI::LXComboBox>(&bar, "cmbScale");
    QCOMPARE(scale->count(), 11);
    QCOMPARE(scale->currentText(), scaleText);
    QCOMPARE(scale->itemText(10), QStringLiteral("9:64"));
    QCOMPARE(scale->itemData(10).toInt(), 10);
    // With nothing selected, GetCurrentScale() has to fall back to the configured default, and a
    // default of 5 counts as 0.
    scale->setCurrentIndex(-1);
    QCOMPARE(bar.GetCurrentScale(), unselectedScale);

    // No plan store: the single entry "--".
    auto* plans = Child<LXGUI::LXComboBox>(&bar, "cmbScale_2");
    QCOMPARE(plans->count(), 1);
    QCOMPARE(plans->currentText(), QStringLiteral("--"));
    QCOMPARE(plans->currentData().toInt(), -1);

    // The shipped favourites are kinds 1, 4 and 5.
    QCOMPARE(Child<MeridComponent::SplitToolBar>(&bar, "wgtSplitBar")->GetSplits(), (QList<int>{4, 9, 16}));
    // Children of a window that was never shown are not visible in any case, so the negative
    // checks below mean something only after this.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(!Child<QWidget>(&bar, "wndTimedTaskPlan")->isVisible());
    QVERIFY(!Child<QWidget>(&bar, "wgtPage")->isVisible());
    QVERIFY(!Child<QWidget>(&bar, "btnTour_2")->isVisible());
    QVERIFY(Child<QWidget>(&bar, "btnTour_1")->isVisible());
    QVERIFY(!bar.GetSplitPopup()->isVisible());
    QCOMPARE(Child<QWidget>(&bar, "btnSaveView")->toolTip(), QStringLiteral("Save View"));
    QCOMPARE(Child<QLabel>(&bar, "label")->text(), QStringLiteral("Timed TaskPlan:"));
    QVERIFY(!bar.IsTouring());
    QVERIFY(!bar.IsSliceMode());
}

void TestQPreviewToolBar::splitChoicesFromBarAndPopup()
{
    auto bar = Shown();
    QSignalSpy normal(bar.get(), &QPreviewToolBar::sgnOnNormalSplit);
    QSignalSpy custom(bar.get(), &QPreviewToolBar::sgnOnCustomSplit);
    auto* splitBar = Child<MeridComponent::SplitToolBar>(bar.get(), "wgtSplitBar");
    CustomSplit* popup = bar->GetSplitPopup();

    QTest::mouseClick(splitBar->SplitButton(16), Qt::LeftButton);
    QCOMPARE(normal.size(), 1);
    // The signal carries the layout's index, not the window count. It also differs from the
    // favourite kind: 16 windows are index 6 here but kind 5 among the favourites.
    QCOMPARE(normal.at(0).at(0).toInt(), 6);
    QCOMPARE(popup->GetNormalSplitIndex(), 6);

    // A count the bar does not offer: nothing at all, the popup untouched.
    bar->OnNormalSplit(12);
    QCOMPARE(normal.size(), 1);
    QCOMPARE(popup->GetNormalSplitIndex(), 6);

    // The custom button opens the popup above the toolbar's right end.
    QTest::mouseClick(splitBar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    // The top right corner of the toolbar on the screen. The popup should end 2 pixels above and 2
    // pixels left of it, so with the bar's top at 500 a popup of height h starts at 498 - h.
    const QPoint corner = bar->mapToGlobal(QPoint(bar->width(), 0));
    // (The popup's own layout may trim its height by a pixel or two once shown.)
    QVERIFY2(qAbs(popup->y() + popup->height() + 2 - corner.y()) <= 2, qPrintable(QString::number(popup->y())));
    QVERIFY2(qAbs(popup->x() + popup->width() + 2 - corner.x()) <= 2, qPrintable(QString::number(popup->x())));
    // Past the desktop's right edge it is pulled back inside.
    popup->hide();
    // The bar is 700 pixels wide and now ends at 1000. The check below measures from the desktop's
    // width instead, so it needs a desktop no wider than that.
    bar->move(300, 500);
    QTest::mouseClick(splitBar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    const int desktop = QGuiApplication::primaryScreen()->virtualGeometry().width();
    QVERIFY2(qAbs(popup->x() + popup->width() + 2 - desktop) <= 2, qPrintable(QString::number(popup->x())));

    QTest::mouseClick(popup->NormalButton(8), Qt::LeftButton); // 64 windows
    QCOMPARE(normal.size(), 2);
    // Again three numbers for one layout: the popup's button 8 stands for 64 windows, and the
    // signal says 11.
    QCOMPARE(normal.at(1).at(0).toInt(), 11);
    QTest::mouseClick(popup->CustomButton(6), Qt::LeftButton); // the 25-window template
    QCOMPARE(custom.size(), 1);
    // Template ids do not follow the button positions by a fixed offset: button 6 gives 108, while
    // button 4 gives 104.
    QCOMPARE(custom.at(0).at(0).toInt(), 108);

    // Neither 99 nor 112 is accepted as a template id, so the signal count stays at 1.
    bar->OnCustomSplit(99);
    bar->OnCustomSplit(112);
    QCOMPARE(custom.size(), 1);
}

void TestQPreviewToolBar::customLayoutEditorOpensOnTheSelectedTemplate()
{
    auto bar = Shown();
    CustomSplit* popup = bar->GetSplitPopup();
    QTest::mouseClick(popup->CustomButton(4), Qt::LeftButton); // 9 windows, id 104
    // The spy is created after the first click, so the single signal counted at the end comes from
    // the editor and not from choosing template 104.
    QSignalSpy custom(bar.get(), &QPreviewToolBar::sgnOnCustomSplit);

    int opened = -1;
    // Runs in place of the operator while the editor is open: it notes the template the editor
    // starts on, picks the 36-window one and confirms. Any other dialog leaves opened at -1, which
    // fails the test.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* editor = qobject_cast<QCustomSplitDlg*>(shown);
        if (editor == nullptr)
            return 0;
        opened = editor->SelectedIndex();
        editor->OnSplit_36();
        editor->OnOK();
        return 1;
    });
    // Shown first, so that finding it hidden afterwards proves that the edit button closed it.
    popup->show();
    QTest::mouseClick(popup->EditButton(), Qt::LeftButton);
    QCOMPARE(opened, 104);
    QVERIFY(!popup->isVisible());
    QCOMPARE(custom.size(), 1);
    QCOMPARE(custom.at(0).at(0).toInt(), 109);
    // The editor's choice also becomes the popup's selection, so a later opening would start from
    // 109 instead of 104.
    QCOMPARE(popup->GetSelectIndex(), 109);
}

void TestQPreviewToolBar::favouritesReplaceSlotsInTurnAndAreSaved()
{
    auto bar = Shown();
    auto* splitBar = Child<MeridComponent::SplitToolBar>(bar.get(), "wgtSplitBar");
    CustomSplit* popup = bar->GetSplitPopup();
    popup->show();
    // Takes a favourite kind, not a window count. The mark is shown before the click so that the
    // click goes to a visible button.
    auto markFavourite = [popup](int kind) {
        PixmapButtonEx* mark = popup->Item(kind).notLikeMark;
        mark->show();
        QTest::mouseClick(mark, Qt::LeftButton);
    };

    // Already a favourite (9 windows): nothing changes and nothing is written.
    const QByteArray before = TestFiles::ReadAll(QSystem::GetInstance()->GetSystemConfigPath());
    markFavourite(4);
    QCOMPARE(splitBar->GetSplits(), (QList<int>{4, 9, 16}));
    QCOMPARE(TestFiles::ReadAll(QSystem::GetInstance()->GetSystemConfigPath()), before);

    // Four new favourites replace slots 0, 1, 2 and 0 again.
    markFavourite(0); // 1 window
    QCOMPARE(splitBar->GetSplits(), (QList<int>{1, 9, 16}));
    markFavourite(2); // 6
    markFavourite(3); // 8
    QCOMPARE(splitBar->GetSplits(), (QList<int>{1, 6, 8}));
    // The fourth new favourite wraps round to slot 0 and pushes out the 1-window layout that the
    // first one had put there.
    markFavourite(8); // 64
    QCOMPARE(splitBar->GetSplits(), (QList<int>{64, 6, 8}));
    // The popup marks exactly the stored kinds.
    for (int kind = 0; kind < CustomSplit::kPositions; ++kind)
        QCOMPARE(popup->Item(kind).liked, kind == 8 || kind == 2 || kind == 3);

    // Written to the settings file: a fresh read finds them.
    const QSystem* reread = QSystem::ReloadForTest();
    // The slots hold kinds in slot order: 8, 2 and 3 stand for 64, 6 and 8 windows.
    QCOMPARE(reread->m_SystemConfig.LikeSplite[0], 8);
    QCOMPARE(reread->m_SystemConfig.LikeSplite[1], 2);
    QCOMPARE(reread->m_SystemConfig.LikeSplite[2], 3);
    QPreviewToolBar again;
    QCOMPARE(Child<MeridComponent::SplitToolBar>(&again, "wgtSplitBar")->GetSplits(), (QList<int>{64, 6, 8}));
}

void TestQPreviewToolBar::pageCountAndArrows()
{
    auto bar = Shown();
    auto* page = Child<QPushButton>(bar.get(), "btnPage");
    auto* left = Child<QPushButton>(bar.get(), "btnLeft");
    auto* right = Child<QPushButton>(bar.get(), "btnRight");
    QWidget* pageControl = Child<QWidget>(bar.get(), "wgtPage");
    QSignalSpy select(bar.get(), &QPreviewToolBar::SignalSelectPage);
    QSignalSpy slice(bar.get(), &QPreviewToolBar::SignalShowSliceBar);

    // One page: no page control, and no slice mode.
    bar->SetPageCount(16, 16);
    QCOMPARE(bar->GetPageCount(), 1);
    QVERIFY(!pageControl->isVisible());
    // The slot is called directly because the page button is hidden while there is only one page.
    bar->OnPageClicked();
    QVERIFY(!bar->IsSliceMode());
    QCOMPARE(slice.size(), 0);

    // The rows build on each other. Pages are rounded up, so 9 cameras at 4 per page give 3. A
    // zero in either place keeps the count from the row before, here 2. The last row leaves the 3
    // pages that the arrow clicks below start from.
    const struct { int perPage, total, pages; } counts[] = {{4, 9, 3}, {4, 8, 2}, {0, 8, 2}, {4, 0, 2}, {4, 12, 3}};
    for (const auto& c : counts) {
        bar->SetPageCount(c.perPage, c.total);
        QCOMPARE(bar->GetPageCount(), c.pages);
    }
    QVERIFY(pageControl->isVisible());
    QCOMPARE(page->text(), QStringLiteral("1/3"));

    QTest::mouseClick(left, Qt::LeftButton); // first page: nothing
    QCOMPARE(select.size(), 0);
    QCOMPARE(page->text(), QStringLiteral("1/3"));
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton); // last page: nothing
    QCOMPARE(select.size(), 2);
    // Signals count pages from 0 and the label from 1, so page 2 here is "3/3" on the button.
    QCOMPARE(select.at(1).at(0).toInt(), 2);
    QCOMPARE(page->text(), QStringLiteral("3/3"));
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(select.last().at(0).toInt(), 1);
    QCOMPARE(page->text(), QStringLiteral("2/3"));

    // The slice bar reports its page without an echo.
    bar->OnGotoPage(0);
    QCOMPARE(page->text(), QStringLiteral("1/3"));
    // Still the two steps right and the one step left: OnGotoPage() moved the label without
    // sending a selection back.
    QCOMPARE(select.size(), 3);
}

void TestQPreviewToolBar::sliceModeArrowsAlwaysStep()
{
    auto bar = Shown();
    bar->SetPageCount(4, 8);
    QSignalSpy slice(bar.get(), &QPreviewToolBar::SignalShowSliceBar);
    QSignalSpy prev(bar.get(), &QPreviewToolBar::SignalPrevPage);
    QSignalSpy next(bar.get(), &QPreviewToolBar::SignalNextPage);
    QSignalSpy select(bar.get(), &QPreviewToolBar::SignalSelectPage);

    QTest::mouseClick(Child<QPushButton>(bar.get(), "btnPage"), Qt::LeftButton);
    QCOMPARE(slice.size(), 1);
    QCOMPARE(slice.at(0).at(0).toBool(), true);
    QVERIFY(bar->IsSliceMode());
    QVERIFY(bar->IsSliceBarShown());
    // The toolbar is on the first of two pages, where this arrow does nothing outside slice mode.
    // In slice mode each click is passed on as a previous or next signal, so two clicks to the
    // right also give two signals.
    QTest::mouseClick(Child<QPushButton>(bar.get(), "btnLeft"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(bar.get(), "btnRight"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(bar.get(), "btnRight"), Qt::LeftButton);
    QCOMPARE(prev.size(), 1);
    QCOMPARE(next.size(), 2);
    QCOMPARE(select.size(), 0);

    // A single page does not leave slice mode, but the slice bar is no longer shown.
    bar->SetPageCount(4, 3);
    // 3 cameras at 4 per page make one page. The mode flag and the bar's visibility are separate:
    // the first stays set while the second goes false.
    QVERIFY(bar->IsSliceMode());
    QVERIFY(!bar->IsSliceBarShown());
    bar->SetSliceMode(false);
    QCOMPARE(slice.size(), 2);
    QCOMPARE(slice.at(1).at(0).toBool(), false);
    bar->SetPageCount(4, 8);
    bar->SetSliceMode(true);
    // Leaves slice mode without a signal, so the count stays at 3: on by click, off, and on again.
    bar->ResetPageMode(); // quietly
    QVERIFY(!bar->IsSliceMode());
    QCOMPARE(slice.size(), 3);
}

void TestQPreviewToolBar::tourStartAndStopInOrder()
{
    auto bar = Shown();
    bar->SetPageCount(4, 8);
    // One shared list records all three signals, because separate spies would give the counts but
    // not the order between them. The bool is written as 0 or 1.
    QStringList order;
    connect(bar.get(), &QPreviewToolBar::SignalTimedTaskPlanEnabl, this,
            [&order](bool on) { order << QStringLiteral("timed %1").arg(on); });
    connect(bar.get(), &QPreviewToolBar::sgnOnTourStart, this, [&order] { order << QStringLiteral("start"); });
    connect(bar.get(), &QPreviewToolBar::sgnOnTourStop, this, [&order] { order << QStringLiteral("stop"); });
    auto* start = Child<QPushButton>(bar.get(), "btnTour_1");
    auto* stop = Child<QPushButton>(bar.get(), "btnTour_2");
    auto* timed = Child<LXGUI::LXSwitchButton>(bar.get(), "btnTimedTaskPlan");

    QTest::mouseClick(start, Qt::LeftButton);
    // The timed plan is switched off before the tour starts, and the same happens again before the
    // stop signal below.
    QCOMPARE(order, (QStringList{QStringLiteral("timed 0"), QStringLiteral("start")}));
    QVERIFY(bar->IsTouring());
    QVERIFY(!start->isVisible());
    QVERIFY(stop->isVisible());
    QVERIFY(!timed->isEnabled());
    QVERIFY(!Child<QWidget>(bar.get(), "wgtPage")->isVisible());
    // While touring the page label stays hidden.
    bar->SetPageCount(4, 12);
    QVERIFY(!Child<QWidget>(bar.get(), "wgtPage")->isVisible());

    order.clear();
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(order, (QStringList{QStringLiteral("timed 0"), QStringLiteral("stop")}));
    QVERIFY(!bar->IsTouring());
    QVERIFY(start->isVisible());
    QVERIFY(!stop->isVisible());
    QVERIFY(timed->isEnabled());
}

void TestQPreviewToolBar::timedPlanSwitchAndEmptyTimetable()
{
    // The plans exist before the toolbar is built, so its list starts with Day at position 0 and
    // Night at position 1.
    TaskSchemeFixture scheme({Plan(QStringLiteral("Day"), {}), Plan(QStringLiteral("Night"), {})});
    auto bar = Shown();
    QSignalSpy timedOn(bar.get(), &QPreviewToolBar::SignalTimedTaskPlanEnabl);
    QSignalSpy planChanged(bar.get(), &QPreviewToolBar::sgnOnMonitorPlanChanged);
    QWidget* timedArea = Child<QWidget>(bar.get(), "wndTimedTaskPlan");
    auto* timed = Child<LXGUI::LXSwitchButton>(bar.get(), "btnTimedTaskPlan");
    auto* plans = Child<LXGUI::LXComboBox>(bar.get(), "cmbScale_2");

    bar->OnTimedPlayBusy(true); // changes nothing
    // Reports a timetable with entries, which is what makes the switch area appear and lets the
    // click below reach it.
    bar->OnTimedPlayEmpty(false);
    QVERIFY(timedArea->isVisible());
    QTest::mouseClick(timed, Qt::LeftButton);
    QVERIFY(timed->isToggled());
    QCOMPARE(timedOn.size(), 1);
    QCOMPARE(timedOn.at(0).at(0).toBool(), true);
    // While the timed player is in charge, neither the plan list nor the tour can be used by hand.
    QVERIFY(!plans->isEnabled());
    QVERIFY(!Child<QWidget>(bar.get(), "btnTour_1")->isEnabled());

    // The timed player names the plan it switched to; an unknown or differently cased name changes nothing.
    bar->OnSetTimedTaskPlanName(QStringLiteral("Night"));
    QCOMPARE(plans->currentText(), QStringLiteral("Night"));
    QCOMPARE(planChanged.size(), 1);
    // The list is disabled for the operator, but a change made by the timed player is still
    // announced, with the plan's position.
    QCOMPARE(planChanged.at(0).at(0).toInt(), 1);
    // The stored name is "Day", so this one finds no match and Night stays selected.
    bar->OnSetTimedTaskPlanName(QStringLiteral("day"));
    QCOMPARE(planChanged.size(), 1);

    // The timetable empties while the switch is on: the switch goes away, off, and plans and tour come back.
    bar->OnTimedPlayEmpty(true);
    QVERIFY(!timedArea->isVisible());
    QVERIFY(!timed->isToggled());
    QCOMPARE(timedOn.size(), 2);
    // Hiding the area alone would leave the timed player running, so the toolbar must also
    // announce that the switch went off.
    QCOMPARE(timedOn.at(1).at(0).toBool(), false);
    QVERIFY(plans->isEnabled());
    QVERIFY(Child<QWidget>(bar.get(), "btnTour_1")->isEnabled());
}

void TestQPreviewToolBar::planListFollowsTheStore()
{
    TaskSchemeFixture scheme({Plan(QStringLiteral("A"), {}), Plan(QStringLiteral("B"), {}), Plan(QStringLiteral("C"), {})});
    auto bar = Shown();
    auto* plans = Child<LXGUI::LXComboBox>(bar.get(), "cmbScale_2");
    QCOMPARE(plans->count(), 3);
    QCOMPARE(plans->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("B"));
    QSignalSpy changed(bar.get(), &QPreviewToolBar::sgnOnMonitorPlanChanged);
    plans->setCurrentIndex(2);
    QCOMPARE(changed.last().at(0).toInt(), 2);

    // Rebuilt: the position stays while it exists, else the first entry; the page hears every change.
    bar->RefreshMonitorPlans();
    QCOMPARE(plans->currentIndex(), 2);
    // The store shrinks from three plans to two, so the selected position 2 no longer exists and
    // the list falls back to 0.
    QVERIFY(scheme.Load({Plan(QStringLiteral("A"), {}), Plan(QStringLiteral("B"), {})}));
    bar->RefreshMonitorPlans();
    QCOMPARE(plans->currentText(), QStringLiteral("A"));
    QCOMPARE(changed.last().at(0).toInt(), 0);
    QVERIFY(scheme.Load({}));
    // Cleared so that the signal read below can come only from the refresh with the empty store.
    changed.clear();
    bar->RefreshMonitorPlans();
    QCOMPARE(plans->currentText(), QStringLiteral("--"));
    QCOMPARE(changed.last().at(0).toInt(), -1);

    bar->SetMonitorPlanEnabled(false);
    QVERIFY(!plans->isEnabled());
}

void TestQPreviewToolBar::scaleFullScreenAndSaveView()
{
    auto bar = Shown();
    QSignalSpy scale(bar.get(), &QPreviewToolBar::sgnOnScaleChanged);
    QSignalSpy fullScreen(bar.get(), &QPreviewToolBar::sgnOnFullScreen);
    QSignalSpy saveView(bar.get(), &QPreviewToolBar::sgnOnSaveView);
    auto* scales = Child<LXGUI::LXComboBox>(bar.get(), "cmbScale");
    // Set from code, the index takes the same route as a choice by the operator: one signal, and
    // GetCurrentScale() follows.
    scales->setCurrentIndex(7);
    QCOMPARE(scale.size(), 1);
    QCOMPARE(scale.at(0).at(0).toInt(), 7);
    QCOMPARE(bar->GetCurrentScale(), 7);
    QTest::mouseClick(Child<QPushButton>(bar.get(), "btnFullScreen"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(bar.get(), "btnSaveView"), Qt::LeftButton);
    QCOMPARE(fullScreen.size(), 1);
    QCOMPARE(saveView.size(), 1);
}

QTEST_MAIN(TestQPreviewToolBar)
#include "tst_qpreviewtoolbar.moc"
