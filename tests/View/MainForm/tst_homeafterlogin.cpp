// The client starts the local NVR program of its configuration folder.
#include <QComboBox>
#include <QLabel>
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
#include "View/Common/pixmapbuttonex.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "facetta/cinifile.h"
#include "lxgui/lxdialog.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"


namespace {
// The tiles of the list that the logged-in operator is shown, in the list's order.
QList<int> Shown(const QList<int>& tiles)
{
    QList<int> shown;
    for (int tile : tiles) {
        if (tile != ALARMHOST_MODULE && TalClientApp().m_pHomePage->IsModuleAvailable(tile))
            shown << tile;
    }
    return shown;
}
} // namespace

// End to end: the client starts as on a first run, the administrator logs in, and the main window shows
// the home page with every tile the administrator may open; its title bar keeps its items apart at the
// window's smallest size and its commands answer.
class TestHomeAfterLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void homePageShowsTheAdministratorsTiles();
    void tilesAreStoredUnderTheirListedKeys();
    void earlierFileKeepsTheOperatorsTiles();
    void earlierKeyHeldTwiceMovesItsTileOnce();
    void titleBarItemsStayApartAtTheSmallestSize();
    void systemConfigButtonOpensTheDialog();

private:
    KorvaneTestEnv* m_env = nullptr;
    QTranslator m_english;
    bool m_started = false;
};

void TestHomeAfterLogin::initTestCase()
{
    m_env = new KorvaneTestEnv;
    const QString programDir = m_env->ProgramDir();
    m_env->UseAsProgramFolder();
    LXGUI::LXDir::SetCurrentPath(programDir);
    QVERIFY(m_english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")));
    QCoreApplication::installTranslator(&m_english);
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;

    LXGUI::LXModalHook::SetDialogAnswerer(AnswerFirstRunDialog);
    m_started = TalClientApp().Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(m_started, "the client did not start after the login");
}

void TestHomeAfterLogin::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    if (m_started)
        TalClientApp().Uninitialize();
    QCoreApplication::removeTranslator(&m_english);
    qApp->setStyleSheet(QString());
    delete m_env;
}

void TestHomeAfterLogin::homePageShowsTheAdministratorsTiles()
{
    QTalClientApp& app = TalClientApp();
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
}

void TestHomeAfterLogin::tilesAreStoredUnderTheirListedKeys()
{
    QFile::remove(HomePageContainer::ConfigPath());
    HomePageContainer container;
    container.SaveModuleConfig(0, {8, 10, 19, 20}, false);
    container.SaveModuleConfig(2, {14, 13, 12, 11, 10}, false);
    container.SaveModuleConfig(3, {20, 19, 18, 17, 16, 15}, false);
    Facetta::CIniFile ini(HomePageContainer::ConfigPath());
    const QString search = QStringLiteral("Search");
    QCOMPARE(ini.Keys(search), (QStringList{"EVENT_CFG-MODULE", "DEV_CFG-MODULE", "DEV_MANAGE-MODULE", "LOG-MODULE",
                                            "HOT-IMAGE-MODULE"}));
    QCOMPARE(ini.ReadValue(search, QStringLiteral("EVENT_CFG-MODULE")).toInt(), 0);
    QCOMPARE(ini.ReadValue(search, QStringLiteral("HOT-IMAGE-MODULE")).toInt(), 4);
    const QStringList configuration = ini.Keys(QStringLiteral("Configration"));
    QCOMPARE(configuration.mid(2), (QStringList{"DEFAULTPAGE-MODULE", "USER-MODULE", "STORAGE-MODULE", "TOUR-MODULE"}));
    // The storage and user tiles keep keys of their own, distinct from every listed one.
    QSet<QString> keys;
    for (int tile = 0; tile < HomePageContainer::kTileCount; ++tile)
        keys.insert(HomePageContainer::StoredKey(tile));
    QCOMPARE(keys.size(), int(HomePageContainer::kTileCount));
    QCOMPARE(ini.Keys(QStringLiteral("Favourite")).mid(0, 2), (QStringList{"PLAYBACK-MODULE", "HOT-IMAGE-MODULE"}));
    HomePageContainer fresh;
    QCOMPARE(fresh.Page(3)->GetModules(), Shown({20, 19, 18, 17, 16, 15}));
    QCOMPARE(fresh.Page(2)->GetModules(), Shown({14, 13, 12, 11, 10}));
    QFile::remove(HomePageContainer::ConfigPath());
}

void TestHomeAfterLogin::earlierFileKeepsTheOperatorsTiles()
{
    // A file written by an earlier version: every tile under its own module key, each page reversed and
    // the playback and user tiles as favourites.
    QFile::remove(HomePageContainer::ConfigPath());
    {
        Facetta::CIniFile ini(HomePageContainer::ConfigPath());
        const char* const operation[] = {"REALPLAY-MODULE", "ACS-MODULE", "VDP-MODULE", "TVWALL-MODULE", "EVENT-MODULE",
                                         "ALARMHOST-MODULE", "MDL_ATTENDANCEHOST", "TARGETDETECT-MODULE",
                                         "FACEDETECT-MODULE", "IOT-MODULE"};
        for (int tile = 0; tile < 10; ++tile)
            ini.WriteValueNoSync(QStringLiteral("Operation"), QLatin1String(operation[tile]), 9 - tile);
        const char* const search[] = {"PLAYBACK-MODULE", "PERSONCOUNT-MODULE", "HOT-IMAGE-MODULE", "LOG-MODULE",
                                      "THM-IMAGE-MODULE"};
        for (int i = 0; i < 5; ++i)
            ini.WriteValueNoSync(QStringLiteral("Search"), QLatin1String(search[i]), 4 - i);
        const char* const configuration[] = {"DEV_MANAGE-MODULE", "DEV_CFG-MODULE", "EVENT_CFG-MODULE", "TOUR-MODULE",
                                             "STORAGE-MODULE", "USER-MODULE"};
        for (int i = 0; i < 6; ++i)
            ini.WriteValueNoSync(QStringLiteral("Configration"), QLatin1String(configuration[i]), 5 - i);
        ini.WriteValueNoSync(QStringLiteral("Favourite"), QStringLiteral("PLAYBACK-MODULE"), 0);
        ini.WriteValueNoSync(QStringLiteral("Favourite"), QStringLiteral("USER-MODULE"), 1);
        QVERIFY(ini.Sync());
    }
    // Read as the operator left it, then again from the rewritten file.
    for (int pass = 0; pass < 2; ++pass) {
        HomePageContainer container;
        QCOMPARE(container.Page(0)->GetModules(), Shown({PLAYBACK_MODULE, USER_MODULE}));
        QCOMPARE(container.Page(1)->GetModules(), Shown({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
        QCOMPARE(container.Page(2)->GetModules(), Shown({14, 13, 12, 11, 10}));
        QCOMPARE(container.Page(3)->GetModules(), Shown({20, 19, 18, 17, 16, 15}));
    }
    Facetta::CIniFile ini(HomePageContainer::ConfigPath());
    QCOMPARE(ini.ReadValue(QStringLiteral("Favourite"), HomePageContainer::StoredKey(PLAYBACK_MODULE)).toInt(), 0);
    QCOMPARE(ini.ReadValue(QStringLiteral("Favourite"), HomePageContainer::StoredKey(USER_MODULE)).toInt(), 1);
    QCOMPARE(ini.Keys(QStringLiteral("Favourite")).size(), 2);
    for (const QString& section : ini.Sections())
        QVERIFY(!ini.Contains(section, QStringLiteral("TARGETDETECT-MODULE")));
    QFile::remove(HomePageContainer::ConfigPath());
}

void TestHomeAfterLogin::earlierKeyHeldTwiceMovesItsTileOnce()
{
    // A hand-edited file of an earlier version that names the IoT tile twice under its earlier key: the tile
    // is stored under the people-counting tile's earlier key now, and must not turn into that tile at a
    // later start. It stays the one favourite at every start.
    {
        QFile file(HomePageContainer::ConfigPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write("[Favourite]\nIOT-MODULE=0\nIOT-MODULE=0\n") > 0);
    }
    QVERIFY(TalClientApp().m_pHomePage->IsModuleAvailable(IOT_MODULE));
    QVERIFY(TalClientApp().m_pHomePage->IsModuleAvailable(PERSONCOUNT_MODULE));
    for (int pass = 0; pass < 3; ++pass) {
        HomePageContainer container;
        QCOMPARE(container.Page(0)->GetModules(), QList<int>{IOT_MODULE});
    }
    QFile::remove(HomePageContainer::ConfigPath());
}

void TestHomeAfterLogin::titleBarItemsStayApartAtTheSmallestSize()
{
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    if (window->IsMaximized())
        window->GetToolBar()->OnBtnMax();
    QVERIFY(!window->IsMaximized());
    const QSize smallest = window->minimumSize();
    QVERIFY(smallest.width() > 0 && smallest.height() > 0);
    window->resize(smallest);
    QTRY_COMPARE(window->size(), smallest);
    QTalToolBar* bar = window->GetToolBar();
    QCOMPARE(bar->width(), smallest.width() - 4);

    // Every item the title bar shows keeps to its own room: tabs, window buttons, commands, counter, clock.
    QList<QWidget*> items;
    const QList<QWidget*> children = bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isVisible() && !child->isWindow())
            items << child;
    }
    QVERIFY(items.size() >= 8);
    QStringList overlaps;
    auto name = [](const QWidget* w) {
        const QRect r = w->geometry();
        return QStringLiteral("%1 %2 at %3,%4 %5x%6")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
            .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (int i = 0; i < items.size(); ++i) {
        if (!bar->rect().contains(items[i]->geometry()))
            overlaps << name(items[i]) + QStringLiteral(" / the bar's edge");
        for (int j = i + 1; j < items.size(); ++j) {
            if (items[i]->geometry().intersects(items[j]->geometry()))
                overlaps << name(items[i]) + QStringLiteral(" / ") + name(items[j]);
        }
    }
    QTest::qWait(100);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/frame_min_size.png")));
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
}

void TestHomeAfterLogin::systemConfigButtonOpensTheDialog()
{
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    QTalToolBar* bar = window->GetToolBar();
    QString title;
    QStringList captions;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* config = qobject_cast<QSystemConfigDlg*>(dialog);
        if (config != nullptr) {
            title = config->GetTitle();
            for (const QSystemConfigPiece* piece : config->Pieces())
                captions << piece->Title();
        }
        dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/frame_system_config.png"));
        return int(QDialog::Rejected);
    });
    bar->ConfigButton()->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(title, QStringLiteral("System Config"));
    QVERIFY2(captions.contains(QStringLiteral("Base")), qPrintable(captions.join(QLatin1Char('|'))));
    // The dialog is kept for the next time.
    QSystemConfigDlg* first = bar->SystemConfigDialog();
    QVERIFY(first != nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    bar->ConfigButton()->click();
    QCOMPARE(bar->SystemConfigDialog(), first);
}

QTEST_MAIN(TestHomeAfterLogin)
#include "tst_homeafterlogin.moc"
