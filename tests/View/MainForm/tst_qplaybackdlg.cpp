// The playback module's page answers the frame's UI events for a playback page that has its query panel but
// neither its download part nor its result pages yet.

#include <memory>

#include <QLabel>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qmodulebase.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "support/korvanetestenv.h"

// Each test builds its own host page inside a fresh environment and talks to it mostly through UI
// events, whose answers come back through pointers the test passes in.
class TestQPlayBackDlg : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_env.reset(new KorvaneTestEnv); }
    void cleanup() { m_env.reset(); }
    void pageFillsTheHostWithTheRecordPageFirst();
    void noClosingWarningWithoutDownloads();
    void layoutRecordCarriesTheActiveFlag_data();
    void layoutRecordCarriesTheActiveFlag();
    void playbackRequestsGoToTheQueryPanel();
    void factoryBuildsThePageForThePlaybackModule();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestQPlayBackDlg::pageFillsTheHostWithTheRecordPageFirst()
{
    QPlayBackDlg host;
    host.resize(800, 500);
    host.show();
    PlayBackCtrlDlg* page = host.GetPlayBackCtrl();
    QVERIFY(page != nullptr);
    QCOMPARE(page->parentWidget(), &host);
    // The page's size may arrive only with a later layout event, so the check retries. Once it
    // holds, the record page takes the host's width less 200 pixels on the left: 800 - 200 = 600.
    QTRY_COMPARE(page->geometry(), host.rect());
    QTRY_VERIFY(page->GetDeviceRecordWgt()->isVisible());
    QCOMPARE(page->GetDeviceRecordWgt()->geometry(), QRect(200, 0, 600, 500));
}

void TestQPlayBackDlg::noClosingWarningWithoutDownloads()
{
    QPlayBackDlg host;
    QVERIFY(!host.GetPlayBackCtrl()->IsDownloading());
    QString warning;
    // The event is handled before the call returns, so the text can be checked at once; a text
    // left empty means there is nothing to warn about.
    SendUIEvent<UIEVENT_CLOSE_WARNING>(&host, &warning);
    QVERIFY(warning.isEmpty());
}

void TestQPlayBackDlg::layoutRecordCarriesTheActiveFlag_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("current tab") << true;
    QTest::newRow("hidden tab") << false;
}

void TestQPlayBackDlg::layoutRecordCarriesTheActiveFlag()
{
    QFETCH(bool, shown);
    QWidget window;
    auto* host = new QPlayBackDlg(&window);
    window.show();
    // Showing the window also shows the host, so the hidden case needs this explicit call after
    // window.show().
    host->setVisible(shown);
    QRecoverSubWndBase* record = nullptr;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(host, 5, &record);
    QVERIFY(record != nullptr);
    // The record comes back as a raw pointer that the test has to free; taking it over here frees
    // it even when a comparison below fails.
    std::unique_ptr<QRecoverSubWndBase> owned(record);
    QCOMPARE(record->tabPos, 5);
    QCOMPARE(record->moduleIndex, int(PLAYBACK_MODULE));
    QCOMPARE(record->className, QByteArray("QRecoverSubWndBase"));
    QCOMPARE(record->isActive, shown);
}

void TestQPlayBackDlg::playbackRequestsGoToTheQueryPanel()
{
    QPlayBackDlg host;
    // Without a record query component a channel's search cannot start.
    const QByteArray channel = "4294967303$1$0$2";
    // Starting from 0 proves that the -1 was written by the handler. The saved view below starts
    // from 3 for the same reason, as its expected answer is 0.
    qint64 result = 0;
    SendUIEvent<UIEVENT_PLAY_CHANNEL>(&host, channel.constData(), &result);
    QCOMPARE(result, qint64(-1));

    // A saved view is handed to the panel, which answers 0 whatever it then finds.
    qint32 b = 7;
    result = 3; // A in the low 32 bits
    SendUIEvent<UIEVENT_PLAY_SAVED_VIEW>(&host, &b, &result);
    QCOMPARE(result, qint64(0));

    // Other codes leave the answers alone.
    result = 9;
    // Built by hand to send a code the page does not answer; a result still at 9 shows that the
    // pointer was not written through.
    QTalUIEvent other(UIEVENT_SELECT_DEVICE, reinterpret_cast<quint64>(&b), &result);
    QCoreApplication::sendEvent(&host, &other);
    QCOMPARE(result, qint64(9));
}

void TestQPlayBackDlg::factoryBuildsThePageForThePlaybackModule()
{
    {
        QModuleBase factory;
        ModuleButton* button = nullptr;
        QWidget* page = nullptr;
        factory.NewModule(PLAYBACK_MODULE, &button, &page);
        // The factory hands out both objects without a parent, so the test owns them. The inner
        // block ends their lives, and the factory's, before the manager instance is destroyed.
        std::unique_ptr<ModuleButton> ownedButton(button);
        std::unique_ptr<QWidget> ownedPage(page);
        QVERIFY(qobject_cast<QPlayBackDlg*>(page) != nullptr);
    }
    QContainManager::DestroyInstance();
}

QTEST_MAIN(TestQPlayBackDlg)
#include "tst_qplaybackdlg.moc"
