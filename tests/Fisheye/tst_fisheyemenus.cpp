// The fisheye mount-type and display-mode panels: which buttons each mount type shows and in what order,
// the checked choice, restriction, and the values their clicks report.

#include <QGridLayout>
#include <QSignalSpy>
#include <QtTest>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

class TestFisheyeMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installButtons();
    void displayButtonsPerInstallType_data();
    void displayButtonsPerInstallType();
    void currentModeChecked();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestFisheyeMenus::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestFisheyeMenus::installButtons()
{
    QFisheyeInstallMenu menu;
    QCOMPARE(menu.size(), QSize(166, 48));
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Left to right: mount types 1, 0, 2.
    QVERIFY(menu.Button(1)->x() < menu.Button(0)->x());
    QVERIFY(menu.Button(0)->x() < menu.Button(2)->x());
    QVERIFY(!menu.Button(1)->GroupPixmap(true, PixmapButtonEx::SlotNormal).isNull());

    menu.SetInstallType(0);
    QVERIFY(menu.Button(0)->IsCheckedState());
    QVERIFY(!menu.Button(1)->IsCheckedState() && !menu.Button(2)->IsCheckedState());
    menu.SetInstallType(5);
    QVERIFY(!menu.Button(0)->IsCheckedState());

    QSignalSpy clicked(&menu, &QFisheyeInstallMenu::sgnInstallMenuClicked);
    for (int type : {1, 0, 2})
        QTest::mouseClick(menu.Button(type), Qt::LeftButton);
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(1).at(0).toInt(), 0);
    QCOMPARE(clicked.at(2).at(0).toInt(), 2);

    // Restricted: only mount type 0 can be chosen, and it still reports.
    menu.SetRestricted(true);
    QVERIFY(!menu.Button(1)->isEnabled() && !menu.Button(2)->isEnabled());
    QTest::mouseClick(menu.Button(1), Qt::LeftButton);
    QTest::mouseClick(menu.Button(0), Qt::LeftButton);
    QCOMPARE(clicked.count(), 4);
    QCOMPARE(clicked.last().at(0).toInt(), 0);
    menu.SetRestricted(false);
    QVERIFY(menu.Button(1)->isEnabled() && menu.Button(2)->isEnabled());
}

void TestFisheyeMenus::displayButtonsPerInstallType_data()
{
    QTest::addColumn<int>("installType");
    QTest::addColumn<QList<int>>("modes");
    QTest::newRow("wall") << 0 << QList<int>{0, 1, 5, 8, 11};
    QTest::newRow("ceiling") << 1 << QList<int>{0, 2, 3, 6, 4, 7, 9, 10};
    QTest::newRow("floor") << 2 << QList<int>{0, 2, 3, 4, 7, 9, 10};
}

void TestFisheyeMenus::displayButtonsPerInstallType()
{
    QFETCH(int, installType);
    QFETCH(QList<int>, modes);
    QFisheyeDisplayMenu menu;
    QCOMPARE(menu.size(), QSize(166, 166));
    menu.SetInstallType(installType);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    const QList<PixmapButtonEx*> shown = menu.GroupButtons(installType);
    QCOMPARE(shown.size(), modes.size());
    int visible = 0;
    for (PixmapButtonEx* button : menu.findChildren<PixmapButtonEx*>())
        visible += button->isVisible() ? 1 : 0;
    QCOMPARE(visible, modes.size());

    // Three to a row in button order; each reports its own display mode.
    auto* grid = qobject_cast<QGridLayout*>(menu.layout());
    QVERIFY(grid != nullptr);
    QSignalSpy clicked(&menu, &QFisheyeDisplayMenu::sgnDisplayMenuClicked);
    for (int i = 0; i < shown.size(); ++i) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(shown.at(i)), &row, &column, &rows, &columns);
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
        QTest::mouseClick(shown.at(i), Qt::LeftButton);
        QCOMPARE(clicked.last().at(0).toInt(), modes.at(i));
    }
    // Five buttons still take three rows of height.
    QCOMPARE(grid->rowCount(), 3);

    menu.SetButtonsEnabled(false);
    QTest::mouseClick(shown.first(), Qt::LeftButton);
    QCOMPARE(clicked.count(), modes.size());
}

void TestFisheyeMenus::currentModeChecked()
{
    QFisheyeDisplayMenu menu;
    menu.SetInstallType(1);
    menu.SetCurrentMode(4);
    const QList<PixmapButtonEx*> ceiling = menu.GroupButtons(1);
    for (int i = 0; i < ceiling.size(); ++i)
        QCOMPARE(ceiling.at(i)->IsCheckedState(), i == 4);
    // Mode 1 is no ceiling mode: nothing stays checked.
    menu.SetCurrentMode(1);
    for (PixmapButtonEx* button : ceiling)
        QVERIFY(!button->IsCheckedState());
    // On the floor, mode 4 is the fourth button; the ceiling's buttons are left alone.
    menu.SetInstallType(2);
    menu.SetCurrentMode(4);
    QVERIFY(menu.GroupButtons(2).at(3)->IsCheckedState());
}

QTEST_MAIN(TestFisheyeMenus)
#include "tst_fisheyemenus.moc"
