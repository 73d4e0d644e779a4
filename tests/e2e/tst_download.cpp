// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QtTest>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <algorithm>

#include <pugixml.hpp>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"
#include "PlayBackCtrl/DownLoad/vrxfixture.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicerecorditem.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "System/qsystem.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxgraphicslayout.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/devicetreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/repliocomponents.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";

// The default site, its recorder recording five pictures a second: the downloads write whole records of ten
// minutes and more, and what is checked of them (containers, times, picture size, bit rate) does not depend
// on how many pictures a second they hold. The path of the written site, empty when it was not written.
QString SiteOfALowFrameRateRecorder(const QString& folder)
{
    pugi::xml_document site;
    if (!site.load_file(QFile::encodeName(SimSiteFixture::DefaultSitePath()).constData()))
        return QString();
    pugi::xml_node recorder = site.child("SimSite").find_child_by_attribute("Device", "name", kRecorderName);
    if (!recorder)
        return QString();
    recorder.append_attribute("downloadFps").set_value(5);
    const QString path = QDir(folder).filePath(QStringLiteral("SimSite.xml"));
    return site.save_file(QFile::encodeName(path).constData()) ? path : QString();
}

int64_t Secs(const Nexa::TalRecordTime& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)).toSecsSinceEpoch();
}

int64_t Length(const Nexa::TalRecordFile& file)
{
    return Secs(file.stEndTime) - Secs(file.stStartTime);
}

// The download setting dialog answers OK with that folder and format (the text of its entry), everything
// else as the dialog offers it.
void AnswerDownloadSetting(const QString& folder, const QString& formatText)
{
    LXGUI::LXModalHook::SetDialogAnswerer([folder, formatText](QDialog* dialog) {
        auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditPath"));
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("cmbFormat"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
        if (path == nullptr || format == nullptr || ok == nullptr)
            return int(QDialog::Rejected);
        path->setText(folder);
        format->setCurrentIndex(format->findText(formatText));
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog->result();
    });
}

// Clicks the record tile's check box as the operator does; whether the tile is ticked afterwards.
bool TickTile(QueryResultsShowView* view, DeviceRecordItem* tile)
{
    view->ensureVisible(tile);
    const QPoint box = view->mapFromScene(tile->mapToScene(tile->boundingRect().topLeft() + QPointF(6, 22)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    return tile->IsChecked();
}

// The main window's picture with the given window drawn over its middle, as the operator sees them.
QImage WithWindowOver(QWidget* window, QWidget* over)
{
    QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPixmap shown = over->grab();
    QPainter painter(&picture);
    painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown);
    painter.end();
    return picture;
}
} // namespace

// End to end: the administrator logs in and adds the site's recorder; on the record page of the playback tab
// the operator ticks three of a channel's recordings and saves them as MP4, then cuts 30 seconds with the
// time clip. The "Export Progress" window shows the four downloads, which end as MP4 files that play.
class TestDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tickedRecordsAndAClipEndAsMp4Files();
    void aRawDownloadWithTheDefaultSettingsIsTheRecordedStream();

private:
    // Opens the playback tab, searches the first channel of the recorder and opens the record list of the
    // record page; the record tiles, shortest first.
    QList<DeviceRecordItem*> SearchedRecords(qint64 recorder, DeviceRecordMainWgt** page, ThumbnailWidget** list);

    std::unique_ptr<E2EClient> m_client;
    QTemporaryDir m_folder;
};

void TestDownload::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString site = SiteOfALowFrameRateRecorder(m_folder.path());
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestDownload::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

QList<DeviceRecordItem*> TestDownload::SearchedRecords(qint64 recorder, DeviceRecordMainWgt** page,
                                                       ThumbnailWidget** list)
{
    QList<DeviceRecordItem*> tiles;
    // Which step did not come, for the failure message.
    const auto failed = [&tiles](int step) {
        qWarning("the record search stopped at step %d", step);
        return tiles;
    };
    qint64 channelNode = -1;
    if (!QTest::qWaitFor([&] { return (channelNode = E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 0)) >= 0; },
                         KorvaneTest::WaitMs(10000)))
        return failed(1);
    // The playback tab from the home page; the first channel searched.
    // The playback tab the operator has open already, else a new one.
    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::CurrentPage());
    if (tab == nullptr)
        tab = qobject_cast<QPlayBackDlg*>(E2EClient::OpenModule(PLAYBACK_MODULE));
    if (tab == nullptr)
        return failed(2);
    PlayBackCtrlDlg* host = tab->GetPlayBackCtrl();
    QueryRecordCtrl* panel = host->GetQueryRecordCtrl();
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    QueryCondition* form = panel->m_pQueryDeviceRecord->GetQueryCondition();
    if (!QTest::qWaitFor([&] { return host->isVisible() && TreeCheckBox::Shown(tree->GetTreeCtrl(), 3, channelNode).isValid(); },
                         KorvaneTest::WaitMs(10000)))
        return failed(3);
    const QModelIndex shown = TreeCheckBox::Shown(tree->GetTreeCtrl(), 3, channelNode);
    if (shown.data(Qt::CheckStateRole).toInt() != Qt::Checked && !TreeCheckBox::Click(tree->GetTreeCtrl(), 3, channelNode))
        return failed(4);
    // Yesterday, recorded whole whatever the hour the test runs at: just after midnight today has barely begun.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    form->GetQueryTimeCtrl()->StartCalendar()->setSelectedDate(yesterday);
    form->GetQueryTimeCtrl()->EndCalendar()->setSelectedDate(yesterday);
    QSignalSpy answered(host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    QTest::mouseClick(Child<QAbstractButton>(form, "btnSearch"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return answered.count() == 1; }, KorvaneTest::WaitMs(10000)))
        return failed(5);

    // The record page lists the channel's recordings in its side panel.
    *page = host->GetDeviceRecordWgt();
    QVideoPlayDlgEx* area = (*page)->GetVideoPlayDlg();
    *list = area->GetThumbnailWidget();
    if (!QTest::qWaitFor([&] { return (*page)->isVisible() && (*list)->GetItemCount() >= 3 &&
                                      area->GetThumbnailButton()->isEnabled(); }, KorvaneTest::WaitMs(10000)))
        return failed(6);
    if (!(*list)->isVisible())
        QTest::mouseClick(area->GetThumbnailButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return (*list)->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return failed(7);
    for (QGraphicsItem* item : (*list)->View()->GetLayout()->Items()) {
        auto* tile = dynamic_cast<DeviceRecordItem*>(item);
        if (tile != nullptr && tile->isVisible())
            tiles << tile;
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](DeviceRecordItem* a, DeviceRecordItem* b) {
        return Length(*a->GetRecordInfo()) < Length(*b->GetRecordInfo());
    });
    return tiles;
}

void TestDownload::tickedRecordsAndAClipEndAsMp4Files()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);

    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);

    DeviceRecordMainWgt* page = nullptr;
    ThumbnailWidget* list = nullptr;
    QList<DeviceRecordItem*> tiles = SearchedRecords(recorder, &page, &list);
    QVERIFY(page != nullptr && list != nullptr);

    // Fast transfers, so that the test waits mostly for the conversions.
    Nexa::IDownloadComponent* download = app.m_pDownloadComponent;
    QVERIFY(download != nullptr);
    download->SetTransferRate(64 * 1024 * 1024);
    const QString folder = m_folder.path() + QStringLiteral("/exports/");
    AnswerDownloadSetting(folder, QStringLiteral("MP4"));

    // The three shortest recordings ticked by their boxes, then saved.
    QueryResultsShowView* view = list->View();
    QVERIFY(tiles.size() >= 3);
    tiles = tiles.mid(0, 3);
    for (DeviceRecordItem* tile : tiles) {
        QVERIFY(TickTile(view, tile));
    }
    QCOMPARE(page->PrepareDownload().size(), size_t(3));
    QTest::mouseClick(list->SaveButton(), Qt::LeftButton);
    CPlayBackDownLoadlistDlg* progress = page->GetDownLoadListDlg();
    QTRY_COMPARE(progress->DownloadingModel()->rowCount() + progress->DownloadedModel()->rowCount(), 3);
    QVERIFY(progress->isVisible());

    // The time clip: the first press marks the play position, the end handle is dragged 30 s on, the second
    // press exports the span. The bar is zoomed in first so that one pixel is a second at most.
    const Nexa::TalRecordFile& longest = *std::max_element(
        tiles.begin(), tiles.end(), [](DeviceRecordItem* a, DeviceRecordItem* b) {
            return Length(*a->GetRecordInfo()) < Length(*b->GetRecordInfo());
        })[0]->GetRecordInfo();
    const int64_t clipBegin = (Secs(longest.stStartTime) + Secs(longest.stEndTime)) / 2;
    page->WndInfo(0)->tPlayedTime = uint32_t(clipBegin);
    TimeProgressBar* timeBar = page->GetTimeProgressBar();
    timeBar->SetCurrentTime(QDateTime::fromSecsSinceEpoch(clipBegin));
    TimeProgressScene* scene = timeBar->Scene();
    page->OnTimeCutting();
    QVERIFY(scene->IsCutState());
    const quint32 axisBegin = scene->PlayPosition();
    for (int step = 0; step < 200 && scene->ShowEnd() - scene->ShowBegin() > quint32(scene->width()); ++step) {
        const double x = (double(axisBegin) + 15 - double(scene->ShowBegin())) * scene->width() /
                         double(scene->ShowEnd() - scene->ShowBegin());
        const QPointF at(std::clamp(x, 2.0, double(scene->width() - 3)), 34);
        QWheelEvent wheel(at, QPointF(scene->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scene, &wheel);
    }
    QVERIFY(scene->ShowEnd() - scene->ShowBegin() <= quint32(scene->width()));
    QVERIFY(scene->ShowBegin() <= axisBegin && axisBegin + 30 < scene->ShowEnd());
    // The handles are shown with the play position, as while the window plays, where they were last drawn.
    timeBar->SetCutVisible(true);
    scene->repaint();
    TimeCutRange cut;
    timeBar->GetCutRange(cut);
    int endX = scene->width() - 1;
    while (endX > 0 && scene->TimeAt(endX) > cut.end + (axisBegin - cut.begin))
        --endX;
    int targetX = 0;
    while (targetX < scene->width() && scene->TimeAt(targetX) < axisBegin + 30)
        ++targetX;
    QTest::mousePress(scene, Qt::LeftButton, Qt::NoModifier, QPoint(endX, 34));
    QMouseEvent move(QEvent::MouseMove, QPointF(targetX, 34), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &move);
    QTest::mouseRelease(scene, Qt::LeftButton, Qt::NoModifier, QPoint(targetX, 34));
    timeBar->GetCutRange(cut);
    QCOMPARE(cut.end - cut.begin, 30u);
    QCOMPARE(qint64(cut.begin), clipBegin);
    QTRY_VERIFY([&] {
        timeBar->GetCutRange(cut);
        return cut.recorded > 0;
    }());
    page->OnTimeCutting();
    QTRY_COMPARE(progress->DownloadingModel()->rowCount() + progress->DownloadedModel()->rowCount(), 4);

    // The picture of the running exports: the main window with the progress window over it.
    QTRY_VERIFY(progress->DownloadingModel()->rowCount() > 0 && progress->BarOfRow(0) != nullptr &&
                progress->BarOfRow(0)->isVisible());
    QVERIFY(WithWindowOver(window, progress).save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_download.png")));

    // All four end in the Exported list as MP4 files that open with a video stream; the downloads are gone.
    QTRY_COMPARE_WITH_TIMEOUT(progress->DownloadedModel()->rowCount(), 4, 240000);
    QCOMPARE(progress->DownloadingModel()->rowCount(), 0);
    const QDir exports(folder);
    QCOMPARE(exports.entryList({QStringLiteral("*.vrx")}, QDir::Files), QStringList());
    const QStringList mp4 = exports.entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
    QCOMPARE(mp4.size(), 4);
    QString clipFile;
    for (const QString& name : mp4) {
        const VrxFixture::Probe probe = VrxFixture::ProbeFile(exports.filePath(name));
        QVERIFY2(probe.opened && probe.hasVideo, qPrintable(name));
        if (probe.durationMs > 0 && probe.durationMs <= 31000)
            clipFile = name;
    }
    QVERIFY2(!clipFile.isEmpty(), "no export of the 30 s clip");
    const QString copy = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_download_clip.mp4");
    QFile::remove(copy);
    QVERIFY(QFile::copy(exports.filePath(clipFile), copy));
}

// A new operator only picks the raw format and a folder: no failure is reported for the written file (no
// player program comes with this client), and the file holds the recorded main stream as the playback shows it.
void TestDownload::aRawDownloadWithTheDefaultSettingsIsTheRecordedStream()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    qint64 recorder = -1;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    std::vector<MeridLogic::LogicDeviceInfo> listed;
    devices->GetDeviceMap(listed);
    for (const MeridLogic::LogicDeviceInfo& device : listed) {
        if (device.m_name == kRecorderName)
            recorder = device.m_id;
    }
    if (recorder < 0)
        recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    DeviceRecordMainWgt* page = nullptr;
    ThumbnailWidget* list = nullptr;
    QList<DeviceRecordItem*> tiles = SearchedRecords(recorder, &page, &list);
    QVERIFY(!tiles.isEmpty());

    const QString folder = m_folder.path() + QStringLiteral("/raw/");
    AnswerDownloadSetting(folder, QStringLiteral("Raw Format"));
    auto noDialogs = qScopeGuard([] { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); });
    QDir().mkpath(folder);
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();

    DeviceRecordItem* tile = tiles.first();
    QueryResultsShowView* view = list->View();
    QVERIFY(TickTile(view, tile));
    QTest::mouseClick(list->SaveButton(), Qt::LeftButton);
    CPlayBackDownLoadlistDlg* progress = page->GetDownLoadListDlg();
    QTRY_VERIFY(progress->isVisible());
    const QDir raw(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!raw.entryList({QStringLiteral("*.vrx")}, QDir::Files).isEmpty() &&
                                 progress->DownloadingModel()->rowCount() == 0,
                             240000);
    QStringList texts;
    for (const ShownMessageBox& shown : boxes.Shown())
        texts << shown.text;
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));

    // The picture: the finished download in the Exported list over the record page.
    QTest::mouseClick(Child<QAbstractButton>(progress, "m_btnDownloaded"), Qt::LeftButton);
    QTRY_VERIFY(progress->DownloadedModel()->rowCount() > 0);
    QVERIFY(WithWindowOver(window, progress).save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_newop-playback_rawdownload.png")));

    const QString file = raw.filePath(raw.entryList({QStringLiteral("*.vrx")}, QDir::Files).first());
    const VrxFixture::Probe probe = VrxFixture::ProbeFile(file);
    QVERIFY2(probe.opened && probe.hasVideo, qPrintable(file));
    QCOMPARE(probe.pictureSize, QSize(640, 360));
    QVERIFY2(qAbs(probe.kbps - 2048) < 205, qPrintable(QString::number(probe.kbps)));
}

QTEST_MAIN(TestDownload)
#include "tst_download.moc"
