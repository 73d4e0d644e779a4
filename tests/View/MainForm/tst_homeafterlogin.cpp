// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

#include "System/qsystem.h"
#include "View/MainForm/defaulthomepage.h"
#include "View/MainForm/homepagecontainer.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"


// End to end: the client starts as on a first run, the administrator logs in, and the main window shows
// the home page with every tile the administrator may open.
class TestHomeAfterLogin : public QObject
{
    Q_OBJECT
private slots:
    void homePageShowsTheAdministratorsTiles();
};

void TestHomeAfterLogin::homePageShowsTheAdministratorsTiles()
{
    KorvaneTestEnv env;
    const QString programDir = env.ProgramDir();
    env.UseAsProgramFolder();
    LXGUI::LXDir::SetCurrentPath(programDir);
    QTranslator english;
    QVERIFY(english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")));
    QCoreApplication::installTranslator(&english);
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;

    LXGUI::LXModalHook::SetDialogAnswerer(AnswerFirstRunDialog);
    QTalClientApp& app = TalClientApp();
    const bool started = app.Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(started, "the client did not start after the login");

    auto* window = qobject_cast<QSingleMainDlg*>(app.m_pMainWnd);
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // With no device yet the device list opens beside the home page; the operator goes back to the home tab.
    QTalToolBar* bar = window->GetToolBar();
    bool hasHome = false;
    for (const TabItemInfo& tab : bar->GetTabs())
        hasHome = hasHome || tab.moduleIndex == int(DEFAULTPAGE_MODULE);
    QVERIFY(hasHome);
    bar->ActivateTab(DEFAULTPAGE_MODULE, QString());
    TabItemInfo current;
    QCOMPARE(bar->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, int(DEFAULTPAGE_MODULE));
    QVERIFY(current.moduleWidget->isVisible());
    auto* home = static_cast<HomePageDlg*>(current.moduleWidget);
    QTRY_VERIFY_WITH_TIMEOUT(home->Container()->IsPagesReady(), 10000);

    // Every module the administrator may open has its tile on one of the three normal pages.
    QSet<int> shown;
    for (int page = 1; page < HomePageContainer::kPageCount; ++page) {
        for (int tile : home->Container()->Page(page)->GetModules())
            shown.insert(tile);
    }
    QSet<int> expected;
    for (int module = 0; module < DEFAULTPAGE_MODULE; ++module) {
        if (app.m_pHomePage->IsModuleAvailable(module))
            expected.insert(module);
    }
    for (int module : {int(REALPLAY_MODULE), int(PLAYBACK_MODULE), int(DEV_MANAGE_MODULE), int(USER_MODULE)})
        QVERIFY2(expected.contains(module), qPrintable(QStringLiteral("module %1 is not offered").arg(module)));
    QCOMPARE(shown, expected);

    // Tile order round trip: a new order of the search page and two favourites survive a fresh home page,
    // each tile under a key of its own.
    QList<int> search = home->Container()->Page(2)->GetModules();
    std::reverse(search.begin(), search.end());
    home->Container()->SaveModuleConfig(2, search, false);
    home->Container()->SaveModuleConfig(0, {int(USER_MODULE), int(STORAGE_MODULE)}, false);
    QSet<QString> keys;
    for (int tile = 0; tile < HomePageContainer::kTileCount; ++tile)
        keys.insert(HomePageContainer::StoredKey(tile));
    QCOMPARE(keys.size(), int(HomePageContainer::kTileCount));
    {
        HomePageContainer fresh;
        QCOMPARE(fresh.Page(2)->GetModules(), search);
        QCOMPARE(fresh.Page(0)->GetModules(), (QList<int>{int(USER_MODULE), int(STORAGE_MODULE)}));
    }
    home->Container()->SaveModuleConfig(0, {}, false);

    QTest::qWait(700); // the pages slide into place
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_home_after_login.png")));

    app.Uninitialize();
    QCoreApplication::removeTranslator(&english);
}

QTEST_MAIN(TestHomeAfterLogin)
#include "tst_homeafterlogin.moc"
