#include <QTranslator>
#include <QtTest>

#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/homepagecontainer.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/openstartwindows.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "qtalclientapp.h"
#include "support/administratorlogin.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "lxgui/lxmodalhook.h"

// The main window as the operator sees it after the login, drawn offscreen with the client's skin;
// the screenshots land in the build's test artefacts.
class TestMainWindowShot : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startWithHomePage();
    void everyStartPageShowsAWindow_data();
    void everyStartPageShowsAWindow();
    void closingRecordsTheLayout();
    void plainRecordOfTheLiveViewOpensItBare();
    void lockShowsTheHomePageUntilUnlocked();
    void changedHotKeysReachEveryWindow();
    void tabSlidesPastItsNeighboursMiddle();
    void currentDirectoryReturnsToTheProgramFolder();

private:
    QSingleMainDlg* Main() const { return qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd); }
    void Start(int initialPage);

    KorvaneTestEnv* m_env = nullptr;
    QTranslator m_english;
};

void TestMainWindowShot::init()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    // The English captions, as the client loads them at start.
    if (m_english.isEmpty() && m_english.load(m_env->ProgramDir() + QStringLiteral("/Languages/orvessa_en.qm")))
        QCoreApplication::installTranslator(&m_english);
    TalClientApp().m_pContainManager = QContainManager::GetInstance();
}

void TestMainWindowShot::cleanup()
{
    QTalClientApp& app = TalClientApp();
    if (QContainManager* manager = QContainManager::Existing()) {
        const QList<QSingleMainDlg*> windows = manager->GetWindows();
        for (QSingleMainDlg* window : windows) {
            if (window != Main())
                delete window;
        }
    }
    delete Main();
    delete app.m_pHomePage;
    app.m_pHomePage = nullptr;
    QContainManager::DestroyInstance();
    app.m_pContainManager = nullptr;
    ClearWindowLayout();
    delete m_env;
}

void TestMainWindowShot::Start(int initialPage)
{
    QSystem::GetInstance()->m_SystemConfig.InitialPage = initialPage;
    LoadWindowLayout();
    OpenStartWindows();
}

void TestMainWindowShot::startWithHomePage()
{
    Start(0);
    QSingleMainDlg* window = Main();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->IsMaximized());
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, int(DEFAULTPAGE_MODULE));
    QVERIFY(QTalToolBar::IsHomePageWidget(current.moduleWidget));
    // The page sits below the title bar, inside the window's border.
    QCOMPARE(current.moduleWidget->geometry(), QRect(2, 52, window->width() - 4, window->height() - 54));
    QTRY_VERIFY(static_cast<HomePageDlg*>(current.moduleWidget)->Container()->IsPagesReady());
    QTest::qWait(100);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/main_window_home.png")));

    // The access-control module opens as its frame in a tab beside the home page, its console built.
    TalClientApp().m_pHomePage->OpenModule(ACS_MODULE, window, false);
    QCOMPARE(window->GetToolBar()->GetTabs().size(), 2);
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    auto* frame = qobject_cast<ACSMainWidget*>(current.moduleWidget);
    QVERIFY(frame != nullptr);
    QVERIFY(frame->GetConsole()->IsInitialised());
    QVERIFY(current.moduleWidget->isVisible());
    QTest::qWait(50);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/main_window_acs.png")));
}

void TestMainWindowShot::everyStartPageShowsAWindow_data()
{
    QTest::addColumn<int>("initialPage");
    QTest::addColumn<int>("shownModule");
    // No operator is logged in here: the access-control and intercom start pages need the module's right
    // and leave the home page in their place.
    const QList<QPair<int, int>> rows = {{0, DEFAULTPAGE_MODULE}, {1, REALPLAY_MODULE}, {2, DEFAULTPAGE_MODULE},
                                         {3, DEFAULTPAGE_MODULE}, {4, DEFAULTPAGE_MODULE}, {7, DEFAULTPAGE_MODULE}};
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QStringLiteral("InitialPage %1").arg(row.first))) << row.first << row.second;
}

void TestMainWindowShot::everyStartPageShowsAWindow()
{
    QFETCH(int, initialPage);
    QFETCH(int, shownModule);
    Start(initialPage);
    QVERIFY(Main() != nullptr);
    QVERIFY(Main()->isVisible());
    QVERIFY(!Main()->GetToolBar()->GetTabs().isEmpty());
    TabItemInfo current;
    QCOMPARE(Main()->GetToolBar()->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, shownModule);
    QVERIFY(g_recoverWndMap.isEmpty());
}

void TestMainWindowShot::closingRecordsTheLayout()
{
    Start(4);
    QSingleMainDlg* window = Main();
    // A second home page behind the first, which becomes the current tab.
    auto* second = new ModuleButton(QStringLiteral("DEFAULTPAGE-MODULE"));
    QWidget* secondPage = new HomePageDlg;
    QCOMPARE(TalClientApp().m_pContainManager->AddModuleToWindow(window, DEFAULTPAGE_MODULE, secondPage, second,
                                                                 true, 1),
             0);
    m_env->Boxes().QueueAnswer(0x400);
    TalClientApp().m_pContainManager->OnCloseWindow(window);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("are you sure to exit application?"));
    // Both home pages answer with their records when the start page restores the last layout.
    QCOMPARE(g_recoverWndMap.size(), 1);
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.size(), 2);
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.value(1)->moduleIndex, int(DEFAULTPAGE_MODULE));
    QVERIFY(g_recoverWndMap.value(0).subWndMap.value(1)->isActive);
    QVERIFY(!g_recoverWndMap.value(0).subWndMap.value(0)->isActive);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(TalClientApp().m_pMainWnd == nullptr);

    SaveWindowLayout();
    QVERIFY(QFile::exists(WindowLayoutFilePath()));
    LoadWindowLayout();
    QCOMPARE(g_recoverWndMap.value(0).subWndMap.size(), 2);
    delete TalClientApp().m_pHomePage;
    TalClientApp().m_pHomePage = nullptr;
    QContainManager::DestroyInstance();
    TalClientApp().m_pContainManager = QContainManager::GetInstance();
    OpenStartWindows();
    QCOMPARE(Main()->GetToolBar()->GetTabs().size(), 2);
    QVERIFY(Main()->isVisible());
}

void TestMainWindowShot::plainRecordOfTheLiveViewOpensItBare()
{
    // A file whose live-view tab carries the plain class: it holds no split, scales or channels to apply.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringLiteral("1.0") << quint32(1) << qint32(0) << false << qint32(0) << QRect(0, 0, 1024, 725)
        << qint32(1) << QByteArray("QRecoverSubWndBase") << qint32(0) << QByteArray("QRecoverSubWndBase")
        << qint32(REALPLAY_MODULE) << true;
    QVERIFY(TestFiles::WriteAll(WindowLayoutFilePath(), bytes));
    const AdministratorLogin login;
    QVERIFY(login.LoggedIn());
    QSystem::GetInstance()->m_SystemConfig.IsResumePre = true;
    Start(4);
    QSystem::GetInstance()->m_SystemConfig.IsResumePre = false;
    QRealMonitorDlg* live = nullptr;
    QStringList modules;
    for (const TabItemInfo& tab : Main()->GetToolBar()->GetTabs()) {
        modules << QString::number(tab.moduleIndex);
        if (auto* page = qobject_cast<QRealMonitorDlg*>(tab.moduleWidget))
            live = page;
    }
    QVERIFY2(live != nullptr, qPrintable(modules.join(QLatin1Char(' '))));
    QVERIFY(!live->IsTouring());
    QVERIFY(live->GetPlayCtrl()->GetWndCount() > 0);
    QVERIFY(g_recoverWndMap.isEmpty());
}

void TestMainWindowShot::lockShowsTheHomePageUntilUnlocked()
{
    Start(0);
    QSingleMainDlg* window = Main();
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    holder->OpenModule(LOG_MODULE, window, false);
    TabItemInfo log;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(log), 0);
    QSingleMainDlg* second = TalClientApp().m_pContainManager->NewMainDlg(false);
    QVERIFY(second != nullptr);
    second->show();

    // A wrong or abandoned unlock leaves everything locked; the right password restores the log page.
    int answer = 0;
    bool homeShownWhileLocked = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        TabItemInfo home;
        for (const TabItemInfo& tab : window->GetToolBar()->GetTabs()) {
            if (QTalToolBar::IsHomePageWidget(tab.moduleWidget))
                home = tab;
        }
        homeShownWhileLocked = home.moduleWidget != nullptr && home.moduleWidget->isVisible()
            && !log.moduleWidget->isVisible() && !second->isVisible()
            && QSystem::GetInstance()->m_ScreenLocked;
        return answer;
    });
    window->GetToolBar()->OnBtnLock();
    QVERIFY(homeShownWhileLocked);
    QVERIFY(QSystem::GetInstance()->m_ScreenLocked);
    QVERIFY(!second->isVisible());

    answer = 1;
    window->GetToolBar()->OnBtnLock();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(homeShownWhileLocked);
    QVERIFY(!QSystem::GetInstance()->m_ScreenLocked);
    QVERIFY(log.moduleWidget->isVisible());
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleWidget, log.moduleWidget);
}

void TestMainWindowShot::changedHotKeysReachEveryWindow()
{
    Start(0);
    QSingleMainDlg* second = TalClientApp().m_pContainManager->NewMainDlg(false);
    QVERIFY(second != nullptr);
    QCOMPARE(Main()->GetToolBar()->GetHotKey(1), QKeySequence(QStringLiteral("F3")));
    QVERIFY(QTalToolBar::UnregisterAllShortcuts() >= 2);
    QSystem::GetInstance()->m_SystemConfig.ShortKey[1] = QStringLiteral("Ctrl+P");
    QSystem::GetInstance()->m_SystemConfig.ShortKey[9] = QString();
    QVERIFY(QTalToolBar::RegisterAllShortcuts() >= 2);
    for (QSingleMainDlg* window : {Main(), second}) {
        QCOMPARE(window->GetToolBar()->GetHotKey(1), QKeySequence(QStringLiteral("Ctrl+P")));
        QVERIFY(window->GetToolBar()->GetHotKey(9).isEmpty());
    }
    QVERIFY(Main()->GetToolBar()->GetHotKey(11).isEmpty());
}

namespace {
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& local, int globalX, Qt::MouseButtons held)
{
    QMouseEvent event(type, local, QPoint(globalX, 20), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
} // namespace

void TestMainWindowShot::tabSlidesPastItsNeighboursMiddle()
{
    Start(0);
    QSingleMainDlg* window = Main();
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    holder->OpenModule(LOG_MODULE, window, false);
    holder->OpenModule(TOUR_MODULE, window, false);
    QTalToolBar* bar = window->GetToolBar();
    QCOMPARE(bar->GetTabs().size(), 3);
    const int moved = bar->GetTabs().at(1).moduleIndex;
    const int neighbour = bar->GetTabs().at(2).moduleIndex;
    ModuleButton* button = bar->GetTabs().at(1).tabButton;

    // 40 pixels to the right: the edge has not crossed the neighbour's middle, the order stays.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(50, 20), 1000, Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, QPoint(60, 20), 1040, Qt::LeftButton);
    QCOMPARE(bar->GetTabs().at(1).moduleIndex, moved);
    // 20 more: it slides past, and the neighbour takes its slot.
    SendMouse(button, QEvent::MouseMove, QPoint(60, 20), 1060, Qt::LeftButton);
    QCOMPARE(bar->GetTabs().at(2).moduleIndex, moved);
    QCOMPARE(bar->GetTabs().at(1).moduleIndex, neighbour);
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(70, 20), 1060, Qt::NoButton);
    QTRY_COMPARE(button->x(), bar->GetTabs().at(2).slotX);
}

void TestMainWindowShot::currentDirectoryReturnsToTheProgramFolder()
{
    QSingleMainDlg* window = QContainManager::GetInstance()->NewMainDlg(false);
    // A folder whose name differs from the program folder's in case alone is another folder.
    const QString program = QSystem::GetInstance()->m_AppDir;
    const QFileInfo info(program);
    const QString twin = info.absolutePath() + QLatin1Char('/') + info.fileName().toUpper();
    QVERIFY(QDir().mkpath(twin));
    QVERIFY(QFileInfo(twin).canonicalFilePath() != info.canonicalFilePath());
    for (const QString& away : {m_env->ConfigDir(), twin}) {
        QVERIFY(QDir::setCurrent(away));
        window->checkCurrentDir();
        QCOMPARE(QDir::current().canonicalPath(), info.canonicalFilePath());
    }
}

QTEST_MAIN(TestMainWindowShot)
#include "tst_mainwindowshot.moc"
