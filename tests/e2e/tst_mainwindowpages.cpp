// The client starts the local NVR program of its configuration folder.
// End to end on what a main window tells the pages it hosts: moving it takes the video wall's floating strip
// along, and a window activated over another module silences the live view left in the main window. The
// client started with the outside UI plug-ins of its plugins folder shows the page a plug-in yields as the
// module's tab, and opens nothing for a plug-in whose page is missing at any step.
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "meridcomponent/grouptreectrl.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/testfiles.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";

// The UI plug-ins put beside the client: the alarm-host plug-in yields a page, the target-detection one a
// UI object without a view object, the face-detection one a view object without a widget.
const char* const kPlugins[] = {"AlarmHostUI_WithPage", "TargetDetectUI_WithPageNoView", "FaceDetectUI_WithPageNoWidget"};

// Copies the built test UI plug-in into the program folder's plugins folder under each id and lists them in
// Plugin.xml; false when a copy failed.
bool InstallPlugins(const QString& programDir)
{
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/libtestplugin_pmui.so");
    QDir().mkpath(programDir + QStringLiteral("/plugins"));
    QString items;
    int id = 1;
    for (const char* plugin : kPlugins) {
        const QString relative = QStringLiteral("plugins/lib%1.so").arg(QLatin1String(plugin));
        if (!QFile::copy(built, programDir + QLatin1Char('/') + relative))
            return false;
        items += QStringLiteral("<Item id=\"%1\" name=\"%2\" type=\"0\" start=\"1\"/>").arg(id++).arg(relative);
    }
    return TestFiles::WriteAll(programDir + QStringLiteral("/Plugin.xml"),
                               QStringLiteral("<Plugins><UIPlugin>%1</UIPlugin></Plugins>").arg(items).toUtf8());
}

int TabCount()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    return window != nullptr ? window->GetToolBar()->GetTabs().size() : -1;
}
} // namespace

class TestMainWindowPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void movedWindowTakesTheWallStripAlong();
    void windowOverAnotherModuleSilencesTheLiveView();
    void pluginTileShowsThePluginsPage();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestMainWindowPages::initTestCase()
{
    m_client.reset(new E2EClient);
    QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(InstallPlugins(m_client->Env().ProgramDir()));
    // The plug-ins are loaded at start, so the client is started again with them in place.
    failure = m_client->Restart();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    if (window->IsMaximized())
        window->GetToolBar()->OnBtnMax();
    window->resize(1280, 800);
}

void TestMainWindowPages::cleanupTestCase()
{
    m_client.reset();
}

void TestMainWindowPages::movedWindowTakesTheWallStripAlong()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    auto* page = qobject_cast<VideoWallWidget*>(E2EClient::ClickHomeTile(TVWALL_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    VideoWallWidgetForm* ui = page->Form();
    // The strip is a window of its own: it goes whatever the outcome, so that it covers no later page.
    struct HideAtEnd
    {
        QWidget* strip;
        ~HideAtEnd() { strip->hide(); }
    } hideAtEnd{ui->wgtNail};
    QTest::mouseClick(ui->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(ui->wgtNail->isVisible());
    QWidget* canvas = ui->pTVWallOperateWnd;
    QCOMPARE(ui->wgtNail->pos(), canvas->mapToGlobal(QPoint(0, 0)));

    // The operator drags the window elsewhere: the strip stays over the wall's canvas.
    const QPoint before = ui->wgtNail->pos();
    window->move(window->pos() + QPoint(60, 35));
    QTRY_COMPARE(canvas->mapToGlobal(QPoint(0, 0)), before + QPoint(60, 35));
    QTRY_COMPARE(ui->wgtNail->pos(), canvas->mapToGlobal(QPoint(0, 0)));
    QTest::mouseClick(ui->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(!ui->wgtNail->isVisible());
}

void TestMainWindowPages::windowOverAnotherModuleSilencesTheLiveView()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108") >= 0);
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealPlayCtrl* video = page->GetPlayCtrl();

    // The recorder double-clicked in the group tree plays; the first window is selected and heard.
    MeridComponent::DeviceTreeCtrl* tree = page->GetRightBar()->GetGroupTree();
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QString::fromLatin1(kRecorderName))).isValid(), 10000);
    QCOMPARE(video->SetSelectedWnd(0), 0);
    tree->scrollTo(node);
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 10000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    WndPlayInfo_t record;
    QTRY_VERIFY_WITH_TIMEOUT(video->GetWndPlayInfo(0, &record) == 0 && record.nState == 1, 10000);
    QCOMPARE(video->SetSelectedWnd(0), 0);
    QCOMPARE(video->SwitchAudio(0, 1, 0, false), 0);
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    QVERIFY(video->GetWndPlayInfo(0, &record) == 0);
    QVERIFY(render->IsSoundOpen(record.nPlayPort, 0));

    // A second window with the log search; the main window active again, its live view follows its sound.
    QSingleMainDlg* second = QContainManager::GetInstance()->NewMainDlg(false);
    QVERIFY(second != nullptr);
    TalClientApp().m_pHomePage->OpenModule(LOG_MODULE, second, false);
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
    QTRY_VERIFY(QRealMonitorDlg::LiveSoundFollowsSelection());
    QVERIFY(render->IsSoundOpen(record.nPlayPort, 0));

    // The operator turns to the log search: the live view behind it goes quiet.
    QApplication::setActiveWindow(second);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(second));
    QTRY_VERIFY(!render->IsSoundOpen(record.nPlayPort, 0));
    QVERIFY(!QRealMonitorDlg::LiveSoundFollowsSelection());
    second->OnCloseWindow();
    QTRY_VERIFY(!QContainManager::GetInstance()->GetWindows().contains(second));
}

void TestMainWindowPages::pluginTileShowsThePluginsPage()
{
    // The plug-in tiles are offered with the Chinese language only.
    const QString language = QSystem::GetInstance()->m_SettingsInfo.LanguageCode;
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    QWidget* page = E2EClient::ClickHomeTile(ALARMHOST_MODULE);
    QVERIFY(page != nullptr);
    QCOMPARE(page->objectName(), QStringLiteral("TestPluginPage"));
    QTRY_VERIFY(page->isVisible());
    QVERIFY(E2EClient::MainWindow()->isAncestorOf(page));
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir()
                                                 + QStringLiteral("/e2e_plugin_page.png")));

    // A plug-in without a view object, or whose view object has no widget, opens no tab.
    for (int module : {int(TARGETDETECT_MODULE), int(FACEDETECT_MODULE)}) {
        const int tabs = TabCount();
        QVERIFY2(E2EClient::ClickHomeTile(module) == nullptr, qPrintable(QString::number(module)));
        QCOMPARE(TabCount(), tabs);
    }
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = language;
}

QTEST_MAIN(TestMainWindowPages)
#include "tst_mainwindowpages.moc"
