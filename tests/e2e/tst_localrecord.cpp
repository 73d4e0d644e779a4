// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QAbstractButton>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QTranslator>

#include "Emap/emapscene.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpicturemainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/Query/localpicturethumbnail.h"
#include "PlayBackCtrl/Query/localrecordview.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "System/qsystem.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/simsitefixture.h"

namespace {
// The recorder is added to the device list under this name, and the same name goes into the
// recording.
const char kRecorderName[] = "Lobby Recorder";
} // namespace

// End to end: the administrator adds the site's recorder and records its first channel on the workstation
// through the record-access component; the playback tab's local record page lists the recording, plays it,
// takes a snapshot of it, and the local picture page shows that snapshot.
class TestLocalRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aLocalRecordingPlaysAndItsSnapshotIsShown();

private:
    // Owns the running client from initTestCase to cleanupTestCase. It is set before Start is
    // called, so a client that failed to start is still destroyed in cleanupTestCase.
    std::unique_ptr<E2EClient> m_client;
};

void TestLocalRecord::initTestCase()
{
    m_client.reset(new E2EClient);
    // Start returns an empty string on success and the reason otherwise. A failure here makes Qt
    // Test skip the test function.
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestLocalRecord::cleanupTestCase()
{
    m_client.reset();
}

// The stages depend on each other's results: the channel id names what is recorded and later which
// pictures are queried, and the port read once playback runs serves up to the final frame
// comparison. A failed check returns at once, so no later stage works on a missing result.
void TestLocalRecord::aLocalRecordingPlaysAndItsSnapshotIsShown()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);

    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    // The channel id starts with the device's id: recorder 3 gives "3$1$0$0". It is kept in a
    // named byte array because the stream and record calls take a raw pointer into it.
    const QByteArray channel = QStringLiteral("%1$1$0$0").arg(recorder).toUtf8();

    // A recording of the first channel, made by the record-access component from its live stream.
    Nexa::IRecordAccessComponent* records = app.m_pRecordAccessComponent;
    Nexa::IRealStreamComponent* streams = app.m_pRealStreamComponent;
    QVERIFY(records != nullptr && streams != nullptr);
    // The record component is handed to the stream as well, and the returned session ties the two
    // together: StartRecord takes it, and CloseStream ends it.
    const long session = streams->GetStream(channel.constData(), 1, records->GetRecordDir(), records, nullptr, -1, -1);
    QVERIFY(session >= 0);
    const QString folder = QSystem::GetInstance()->m_SystemConfig.RecordPath + QStringLiteral("/Lobby");
    const int handle =
        records->StartRecord(session, channel.constData(), 1, folder.toUtf8().constData(), kRecorderName, "Lobby 1",
                             this, 1);
    QVERIFY(handle >= 1);
    // Gives the size of the first .vrx file in the folder, or 0 while the folder is missing or
    // holds none. The folder is listed afresh on each call, so the polling below sees the file
    // grow.
    const auto recorded = [&] {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files);
        return files.isEmpty() ? 0 : files.first().size();
    };
    // The recording needs some length before it is stopped, because the playback check further
    // down waits for the shown time to advance by more than 500 ms.
    QTRY_VERIFY_WITH_TIMEOUT(recorded() > 400000, 20000);
    // Recording stops before its stream closes, the reverse of the order in which they were
    // opened.
    QCOMPARE(records->StopRecord(handle), 0);
    QCOMPARE(streams->CloseStream(session), 0);

    // The playback tab from the home page, on its local side.
    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::OpenModule(PLAYBACK_MODULE));
    QVERIFY(tab != nullptr);
    PlayBackCtrlDlg* host = tab->GetPlayBackCtrl();
    QTRY_VERIFY(host->isVisible());
    QueryRecordCtrl* panel = host->GetQueryRecordCtrl();
    QTest::mouseClick(Child<QAbstractButton>(panel, "showLocalRecordAndPicture"), Qt::LeftButton);
    LocalRecordMainWgt* page = host->GetLocalRecordWgt();
    QTRY_VERIFY(page->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(page->RecordCount() > 0, 10000);

    // The recording's tile, double-clicked, plays on the page.
    LocalRecordView* view = panel->m_pQueryLocalRecord->RecordView();
    QTRY_VERIFY(view->Layout()->Count() > 0);
    QGraphicsItem* tile = view->Layout()->ItemAt(0);
    QVERIFY(tile != nullptr);
    // The tile's centre is in scene coordinates and has to be mapped to the view's, which also
    // accounts for scrolling. The double-click goes to the viewport, since that is the widget
    // through which a graphics view receives mouse input.
    const QPoint at = view->View()->mapFromScene(tile->sceneBoundingRect().center());
    QTest::mouseDClick(view->View()->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(page->PlayState().nState, int(LocalPlayState::Playing));
    // The port is read only after the state has become Playing; the render component is asked
    // about this playback by that number.
    const int port = page->PlayState().nPort;
    QTRY_VERIFY(app.m_pRenderComponent->GetShownTimeMs(port) > 0);
    // One shown frame does not prove playback, so the time has to move on: with a first reading of
    // 1200 ms, the check passes once more than 1700 ms is shown.
    const int64_t first = app.m_pRenderComponent->GetShownTimeMs(port);
    QTRY_VERIFY_WITH_TIMEOUT(app.m_pRenderComponent->GetShownTimeMs(port) > first + 500, 10000);
    QTRY_VERIFY(!page->OverlayTitle().isEmpty());
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_localrecord.png")));

    // A snapshot of the playing recording goes into the local picture store.
    QCOMPARE(page->OnPlayCtrlCommand(0, 1, nullptr), 0);
    Nexa::LocalPictureQuery_t query;
    // Times are in seconds. The query is built once and reused by every retry, so its end lies 60
    // seconds ahead to cover a snapshot stored during the wait of up to 10 seconds.
    query.nEndTime = QDateTime::currentSecsSinceEpoch() + 60;
    query.nBeginTime = 0;
    query.vecChannelIds = {channel.toStdString()};
    std::map<int, Nexa::LocalPictureInfo_t> pictures;
    // A return of 0 alone is not enough, as a query can succeed and find nothing; the map must
    // hold a picture too.
    QTRY_VERIFY_WITH_TIMEOUT(app.m_pPicAccessComponent->QueryPicture(&query, &pictures) == 0 && !pictures.empty(),
                             10000);

    // The local pictures, refreshed, show it.
    QTest::mouseClick(Child<QAbstractButton>(panel->m_pQueryLocalRecord, "pbtnPicture"), Qt::LeftButton);
    LocalPictureMainWgt* pictureWgt = host->GetLocalPictureWgt();
    QTRY_VERIFY(pictureWgt->isVisible());
    // The two local pages take turns: showing the pictures must hide the record page.
    QVERIFY(!page->isVisible());
    QTest::mouseClick(Child<QAbstractButton>(panel->m_pQueryLocalRecord->PictureView(), "btnRefresh"),
                      Qt::LeftButton);
    QTRY_VERIFY(!pictureWgt->Scene()->Background().isNull());
    // The snapshot must have the full size of the frame shown on the playback's port, not the size
    // at which the page displays it.
    QCOMPARE(pictureWgt->Scene()->Background().size(), app.m_pRenderComponent->GetShownFrame(port).size());
    // The tile's own picture has come from the background loader.
    QTRY_VERIFY(PicLoadThread::GetPicLoadThread(1)->WaitedPaths().isEmpty());
    // Grabbed after the loader's waiting list has emptied, so that the tile's picture can be in
    // the saved image.
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_localrecord-pictures.png")));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLocalRecord)
#include "tst_localrecord.moc"
