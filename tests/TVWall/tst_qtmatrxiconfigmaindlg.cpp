// The page's hidden walls list: the names of the module's walls and a fresh wall number per new wall.

#include <vector>

#include <QtTest>

#include "TVWall/qtmatrxiconfigmaindlg.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/videowallsite.h"

class TestConfigMainDlg : public QObject
{
    Q_OBJECT

private slots:
    void namesOfTheModulesWalls();
    void noModuleNoNames();
    void wallNumbersCountFromZero();
};

void TestConfigMainDlg::namesOfTheModulesWalls()
{
    VideoWallSite site;
    QVERIFY(site.Ready());
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    std::vector<MeridLogic::VideoWallSingleWall_t> reserved;
    site.Module()->GetAllVideoWalls(walls, reserved);
    QVERIFY(!walls.empty());
    QStringList expected{QStringLiteral("kept")};
    for (const MeridLogic::VideoWallSingleWall_t& wall : walls)
        expected.append(QString::fromUtf8(wall.strName.c_str()));

    QtMatrxiConfigMainDlg dlg;
    QStringList names{QStringLiteral("kept")};   // appended to, never cleared
    dlg.GetTVWallNames(names);
    QCOMPARE(names, expected);
    // The form is built but its list stays empty.
    QVERIFY(dlg.findChild<QWidget*>(QStringLiteral("m_tableList")));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("QtMatrxiConfigMainDlg"));
}

void TestConfigMainDlg::noModuleNoNames()
{
    KorvaneTestEnv env;
    QVERIFY(!TalClientApp().m_pVideoWallManager);
    QtMatrxiConfigMainDlg dlg;
    QStringList names;
    dlg.GetTVWallNames(names);
    QVERIFY(names.isEmpty());
}

void TestConfigMainDlg::wallNumbersCountFromZero()
{
    KorvaneTestEnv env;
    QtMatrxiConfigMainDlg first;
    QCOMPARE(first.NextWallId(), 0);
    QCOMPARE(first.NextWallId(), 1);
    QtMatrxiConfigMainDlg second;   // each object counts on its own
    QCOMPARE(second.NextWallId(), 0);
}

QTEST_MAIN(TestConfigMainDlg)
#include "tst_qtmatrxiconfigmaindlg.moc"
