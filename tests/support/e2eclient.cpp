/*
 * Runs the whole client inside the test process against a simulated site. Start prepares the
 * program folder, settings, site, translation and style and then logs in; the restarts close the
 * main window, end the client and log in again while environment and site stay. Once it runs,
 * modules are reached through the home page and devices through the client's device manager.
 * Functions that return a string give an empty one for success and the failed step otherwise.
 */
#include "support/e2eclient.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <QPushButton>

#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/manuladddevice.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "View/MainForm/defaulthomepage.h"
#include "View/MainForm/homepagecontainer.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "facetta/cinifile.h"
#include "lxgui/lxdir.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "startupfiles.h"
#include "support/addthroughdialog.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

E2EClient::E2EClient() = default;

E2EClient::~E2EClient()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Stop();
    // The client leaves the local NVR program running on purpose; the test ends the one its client started
    // (only programs run from this test's own folder) while the site it talks to still exists.
    if (m_env)
        m_env->StopProgramsStartedHere();
    // The application outlives this object, so the translator and the style sheet are taken back
    // before another test uses it. Both calls do no harm when Start failed before setting them.
    QCoreApplication::removeTranslator(&m_english);
    qApp->setStyleSheet(QString());
    m_site.reset();
    m_env.reset();
}

// A failure leaves what was built so far in place; the destructor clears it.
QString E2EClient::Start(const QString& sitePath)
{
    m_env.reset(new KorvaneTestEnv);
    const QString programDir = m_env->ProgramDir();
    m_env->UseAsProgramFolderUnread();
    LXGUI::LXDir::SetCurrentPath(programDir);
    // As the program entry does before anything reads a configuration file: the settings are then read
    // from the files a new installation starts with.
    QRestoreAndBackup::FinishOrDropStoppedImport();
    BuildConfigFiles();
    QSystem::GetInstance();
    m_site.reset(new SimSiteFixture(sitePath));
    if (!m_site->Loaded())
        return QStringLiteral("the simulated site did not load");
    if (!m_english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")))
        return QStringLiteral("the English translation did not load");
    // Installed before the login, so the windows find the translation when they are created.
    QCoreApplication::installTranslator(&m_english);
    // A relative path, resolved against the process's current folder.
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    if (!css.open(QIODevice::ReadOnly))
        return QStringLiteral("the style sheet did not open");
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    // Changes the value in memory only; RestartWithStartPage writes it to the file instead.
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
    return Login() ? QString() : QStringLiteral("the client did not start after the login");
}

int E2EClient::Stop()
{
    // Makes a second call harmless, such as the destructor's after CloseAndStop.
    if (!m_started)
        return 0;
    // Cleared first, so the client counts as stopped even when Uninitialize reports an error.
    m_started = false;
    return TalClientApp().Uninitialize();
}

bool E2EClient::Login(const LXGUI::DialogAnswerer& answerer)
{
    // The answerer is in place only while Initialize runs, for the dialogs the client shows on its
    // way up. With an empty one no dialog is answered from here.
    LXGUI::LXModalHook::SetDialogAnswerer(answerer);
    m_started = TalClientApp().Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return m_started;
}

QString E2EClient::CloseAndStop()
{
    if (!m_started)
        return QStringLiteral("the client was not running");
    // The pointer turns null when the window is destroyed, which is what the wait below looks for.
    // Without a main window it is null from the start and the wait ends at once.
    QPointer<QSingleMainDlg> window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    if (window)
        window->OnCloseWindow();
    // The event loop runs during the wait, so a deferred deletion of the window can happen before
    // the client is ended.
    if (!QTest::qWaitFor([&] { return window.isNull(); }, KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the main window did not close");
    if (Stop() != 0)
        return QStringLiteral("the client did not end cleanly");
    return QString();
}

QString E2EClient::Restart(const LXGUI::DialogAnswerer& answerer)
{
    const QString failure = CloseAndStop();
    if (!failure.isEmpty())
        return failure;
    return Login(answerer) ? QString() : QStringLiteral("the client did not start again");
}

QString E2EClient::Restart(const std::function<void()>& whileStopped, const LXGUI::DialogAnswerer& answerer)
{
    const QString failure = CloseAndStop();
    if (!failure.isEmpty())
        return failure;
    // Runs when the old client has ended and the new one has not begun, the moment to change files
    // that the client reads at its start.
    if (whileStopped)
        whileStopped();
    return Login(answerer) ? QString() : QStringLiteral("the client did not start again");
}

QString E2EClient::RestartAsNewProcess(const LXGUI::DialogAnswerer& answerer)
{
    const QString failure = CloseAndStop();
    if (!failure.isEmpty())
        return failure;
    // The simulator lives in the test process and outlasts the client, so a plain Restart meets it
    // as it was left. Here the domes' memory is dropped and the site is loaded afresh from the
    // same path.
    Sim::PtzDomes::Instance()->DropMemory();
    if (!m_site->Load(Sim::Site::Instance()->LoadedPath()))
        return QStringLiteral("the simulated site did not load again");
    return Login(answerer) ? QString() : QStringLiteral("the client did not start again");
}

QString E2EClient::RestartWithStartPage(int initialPage)
{
    const QString failure = CloseAndStop();
    if (!failure.isEmpty())
        return failure;
    const QString path = QSystem::GetInstance()->GetSystemConfigPath();
    {
        // The block ends the ini object's life before the settings are read again.
        Facetta::CIniFile ini(path);
        ini.WriteValueNoSync(QStringLiteral("NormalConfig"), QStringLiteral("InitialPage"), initialPage);
        // WriteValueNoSync leaves the writing to Sync, so a file that cannot be written shows up
        // only here.
        if (!ini.Sync())
            return QStringLiteral("the start page could not be written to ") + path;
    }
    // The settings object outlasts the client too, so it has to read the changed file before the
    // login uses the start page.
    QSystem::ReloadForTest();
    return Login() ? QString() : QStringLiteral("the client did not start again");
}

qint64 E2EClient::OnlineDeviceId(const std::string& name)
{
    // The leading :: is needed: inside the class the plain name finds this member and hides the
    // free function.
    return ::OnlineDeviceId(TalClientApp().m_pDeviceManager, name.c_str());
}

qint64 E2EClient::ChannelKey(qint64 device, int kind, int number)
{
    return DeviceChannelKey(TalClientApp().m_pDeviceManager, device, kind, number);
}

// Gives the keys of video channels 0 to count - 1 in order, waiting until the last one has
// appeared. An empty result means a timeout, or a count of zero or less.
std::vector<qint64> E2EClient::VideoChannelKeys(qint64 device, int count)
{
    std::vector<qint64> keys(size_t(std::max(count, 0)), -1);
    const bool all = QTest::qWaitFor(
        [&] {
            for (size_t number = 0; number < keys.size(); ++number) {
                // Keys already found are kept between tries. With a count of 2 and only channel 0
                // present, the first try leaves its key and -1, and the next asks for channel 1
                // alone.
                if (keys[number] < 0)
                    keys[number] = ChannelKey(device, MeridLogic::ChannelVideo, int(number));
                if (keys[number] < 0)
                    return false;
            }
            return true;
        },
        KorvaneTest::WaitMs(10000));
    // A partly filled list is not handed out, so no caller meets a -1 among the keys.
    return all ? keys : std::vector<qint64>();
}

qint64 E2EClient::AddSiteDevice(const char* name, const char* address)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // A result of 0 means only that the manager took the device; whether it came online is waited
    // for below.
    if (devices == nullptr || devices->AddDevice(1, name, address, 37777, "admin", "Admin@1234", 1, 0) != 0)
        return -1;
    qint64 id = -1;
    // The assignment inside the condition keeps the id of the successful try. -1 stands for both a
    // refused device and one that stayed offline.
    if (!QTest::qWaitFor([&] { return (id = OnlineDeviceId(name)) >= 0; }, KorvaneTest::WaitMs(10000)))
        return -1;
    return id;
}

qint64 E2EClient::AddThroughDeviceList(const char* name, const char* address)
{
    auto* devices = qobject_cast<DevAddWidget*>(OpenModule(DEV_MANAGE_MODULE));
    auto* add = devices != nullptr ? devices->findChild<QPushButton*>(QStringLiteral("btnAdd")) : nullptr;
    if (add == nullptr)
        return -1;
    // Must be set before the click, because the add dialog is answered while the click is still
    // being handled. A dialog of another kind is rejected, so it cannot hold up the test.
    LXGUI::LXModalHook::SetDialogAnswerer([name, address](QDialog* dialog) {
        return qobject_cast<ManulAddDevice*>(dialog) ? AddThroughDialog(dialog, name, address) : int(QDialog::Rejected);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    // Dropped at once, so later dialogs do not meet an answerer made for this device.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    qint64 id = -1;
    if (!QTest::qWaitFor([&] { return (id = OnlineDeviceId(name)) >= 0; }, KorvaneTest::WaitMs(10000)))
        return -1;
    return id;
}

QSingleMainDlg* E2EClient::MainWindow()
{
    return qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
}

// Gives the widget of the tab in front, or null without a main window or a current tab.
QWidget* E2EClient::CurrentPage()
{
    QSingleMainDlg* window = MainWindow();
    TabItemInfo current;
    if (window == nullptr || window->GetToolBar()->GetCurrentTab(current) != 0)
        return nullptr;
    return current.moduleWidget;
}

namespace {
// The home page in front of the main window: its tab, or a new one from the operator's "+" when a module
// opened from the home page took its tab.
HomePageDlg* FrontHomePage(QTalToolBar* bar)
{
    // Whether this worked is judged by the tab that is in front afterwards, not by the call
    // itself.
    bar->ActivateTab(DEFAULTPAGE_MODULE, QString());
    TabItemInfo current;
    if (bar->GetCurrentTab(current) != 0 || qobject_cast<HomePageDlg*>(current.moduleWidget) == nullptr) {
        bar->OnBtnAddDefaultPage();
        if (bar->GetCurrentTab(current) != 0)
            return nullptr;
    }
    return qobject_cast<HomePageDlg*>(current.moduleWidget);
}
} // namespace

// Opens the module by a real click on its tile, so it fails when no page offers the tile, whereas
// OpenModule calls the home page's slot directly.
QWidget* E2EClient::ClickHomeTile(int module)
{
    QSingleMainDlg* window = MainWindow();
    if (window == nullptr)
        return nullptr;
    QTalToolBar* bar = window->GetToolBar();
    HomePageDlg* home = FrontHomePage(bar);
    if (home == nullptr || home->Container() == nullptr)
        return nullptr;
    if (!QTest::qWaitFor([home] { return home->Container()->IsPagesReady(); }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    // The module pages first: the favourites page (0) shows a copy of a tile only when the operator put it there.
    for (int n : {1, 2, 3, 0}) {
        DefaultHomePage* page = home->Container()->Page(n);
        // A module's place in the page's list is also the index of its cell: the third module,
        // index 2, is clicked at CellRects().at(2). A page without it gives -1 and is passed over.
        const int cell = page != nullptr ? page->GetModules().indexOf(module) : -1;
        HomePageWidget* tile = cell >= 0 ? page->TileWidget(module) : nullptr;
        if (tile == nullptr)
            continue;
        // The tiles stand in their cells once the page is shown and laid out.
        if (!QTest::qWaitFor([&] { return page->isVisible() && cell < page->CellRects().size(); },
                             KorvaneTest::WaitMs(5000)))
            return nullptr;
        // The pointer comes onto the tile, which then takes the click the page hands on.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(tile, &enter);
        QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, page->CellRects().at(cell).center());
        TabItemInfo current;
        // The tab in front must now hold this module. If the click opened something else the
        // search ends here, without trying the remaining pages.
        if (bar->GetCurrentTab(current) != 0 || current.moduleIndex != module)
            return nullptr;
        return current.moduleWidget;
    }
    return nullptr;
}

QWidget* E2EClient::OpenModule(int module)
{
    QSingleMainDlg* window = MainWindow();
    if (window == nullptr)
        return nullptr;
    QTalToolBar* bar = window->GetToolBar();
    HomePageDlg* home = FrontHomePage(bar);
    if (home == nullptr)
        return nullptr;
    // No tile is needed for this call. The current tab is read straight after it without a wait,
    // so the module's tab must be in front by the time it returns.
    home->OnCreateModule(module);
    TabItemInfo current;
    if (bar->GetCurrentTab(current) != 0 || current.moduleIndex != module)
        return nullptr;
    return current.moduleWidget;
}
