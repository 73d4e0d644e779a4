// The local picture page over pictures written by the test: fitting within the zoom bounds, previous and next
// over the keys the result list shows, the one-second tick that follows that list, the slide show, full
// screen, and the page fed by the local picture query of the query panel.

#include <memory>

#include <QDir>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>

#include "DeviceManager/devicesitefixture.h"
#include "Emap/emapscene.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturetoolbar.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpicturemainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/Query/localpicturethumbnail.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxswitchbutton.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
void WriteJpeg(const QString& path, const QSize& size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "JPG"));
}

// A picture of the page's list; the folder as the store may hold it, with "\" separators.
Nexa::LocalPictureInfo_t Entry(const QString& folder, const char* file)
{
    Nexa::LocalPictureInfo_t picture;
    QString stored = folder;
    stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
    qstrncpy(picture.szDirectory, stored.toUtf8().constData(), sizeof(picture.szDirectory));
    qstrncpy(picture.szFileName, file, sizeof(picture.szFileName));
    return picture;
}

double Scale(const LocalPictureMainWgt& page)
{
    return page.ui.localPictureShowView->transform().m11();
}
} // namespace

class TestLocalPictureMainWgt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstReportShowsKeyZeroFitted();
    void unreadableAndUnknownKeys();
    void previousAndNextStopAtTheEnds();
    void tickFollowsTheShownList();
    void slideShowWalksToTheLastShownPicture();
    void fullScreenAndBack();
    void pageFollowsTheLocalPictureQuery();
    void stripButtonTextsFitUnderTheSkin();

private:
    // A shown page given the four pictures: 0 a 400 x 300 picture, 1 one ten times wider than the view,
    // 2 a tiny one, 3 a file that is not there.
    void ShowPage(LocalPictureMainWgt& page);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::map<int, Nexa::LocalPictureInfo_t> m_pictures;
};

void TestLocalPictureMainWgt::initTestCase()
{
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
}

void TestLocalPictureMainWgt::init()
{
    m_env.reset(new KorvaneTestEnv);
    const QString folder = m_env->ConfigDir() + QStringLiteral("/Snapshots");
    QVERIFY(QDir().mkpath(folder));
    WriteJpeg(folder + QStringLiteral("/normal.jpg"), QSize(400, 300), Qt::red);
    WriteJpeg(folder + QStringLiteral("/wide.jpg"), QSize(8000, 300), Qt::green);
    WriteJpeg(folder + QStringLiteral("/tiny.jpg"), QSize(20, 10), Qt::blue);
    m_pictures = {{0, Entry(folder, "normal.jpg")},
                  {1, Entry(folder, "wide.jpg")},
                  {2, Entry(folder, "tiny.jpg")},
                  {3, Entry(folder, "missing.jpg")}};
}

void TestLocalPictureMainWgt::cleanup()
{
    m_env.reset();
}

void TestLocalPictureMainWgt::ShowPage(LocalPictureMainWgt& page)
{
    page.resize(400, 360);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.ui.localPictureShowView->viewport()->width() <= 800);
    page.OnLocalPictureResult(&m_pictures);
}

void TestLocalPictureMainWgt::firstReportShowsKeyZeroFitted()
{
    LocalPictureMainWgt page;
    QVERIFY(!page.ui.pictureOperator->ui.btnOpenDownLoadDlg->isVisibleTo(&page));
    QSignalSpy selected(&page, &LocalPictureMainWgt::SignalSelectPictureChange);
    ShowPage(page);

    // Shown before the list says what it shows.
    QCOMPARE(page.CurrentKey(), 0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 0);
    QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 400, 300));
    const QSize view = page.ui.localPictureShowView->viewport()->size();
    QVERIFY(qAbs(Scale(page) - qMin(view.width() / 400.0, view.height() / 300.0)) < 1e-6);

    // Ten times wider than the view: held at the lower bound; a tiny one at the upper.
    page.OnShowPicture(1);
    QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 8000, 300));
    QVERIFY(qAbs(Scale(page) - PictureShowView::kMinScale) < 1e-6);
    page.OnShowPicture(2);
    QVERIFY(qAbs(Scale(page) - PictureShowView::kMaxScale) < 1e-6);
    QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 20, 10));
}

void TestLocalPictureMainWgt::unreadableAndUnknownKeys()
{
    LocalPictureMainWgt page;
    ShowPage(page);
    QSignalSpy selected(&page, &LocalPictureMainWgt::SignalSelectPictureChange);

    // A file that cannot be read: an empty picture, nothing fitted, and the list still marks it.
    const double before = Scale(page);
    page.OnShowPicture(3);
    QVERIFY(page.Scene()->sceneRect().isEmpty());
    QCOMPARE(Scale(page), before);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 3);

    // A key the list does not hold leaves the picture as it is but becomes current.
    page.OnShowPicture(0);
    page.OnShowPicture(9);
    QCOMPARE(page.CurrentKey(), 9);
    QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 400, 300));
    QCOMPARE(selected.count(), 2);

    // Without a list nothing can be shown.
    LocalPictureMainWgt empty;
    empty.OnShowLocalPicture(0);
    QCOMPARE(empty.CurrentKey(), 0);
    QVERIFY(empty.Scene()->sceneRect().isEmpty());
}

void TestLocalPictureMainWgt::previousAndNextStopAtTheEnds()
{
    LocalPictureMainWgt page;
    ShowPage(page);
    PictureToolBar* tools = page.ui.pictureOperator;
    page.SetVisiblePictures({2, 0, 1});
    page.OnShowPicture(2);

    // Previous on the first shown picture changes nothing but disables Previous.
    QTest::mouseClick(tools->ui.btnPrevious, Qt::LeftButton);
    QCOMPARE(page.CurrentKey(), 2);
    QVERIFY(!tools->ui.btnPrevious->isEnabled());

    // Next walks in list order, not key order, and disables itself on the last.
    QTest::mouseClick(tools->ui.btnNextPicture, Qt::LeftButton);
    QCOMPARE(page.CurrentKey(), 0);
    QVERIFY(tools->ui.btnNextPicture->isEnabled());
    QTest::mouseClick(tools->ui.btnNextPicture, Qt::LeftButton);
    QCOMPARE(page.CurrentKey(), 1);
    QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 8000, 300));
    QVERIFY(!tools->ui.btnNextPicture->isEnabled());
    page.OnShowNextPicture();
    QCOMPARE(page.CurrentKey(), 1);

    tools->SetPreviousDisabled(false);
    QTest::mouseClick(tools->ui.btnPrevious, Qt::LeftButton);
    QCOMPARE(page.CurrentKey(), 0);
    QVERIFY(tools->ui.btnPrevious->isEnabled());
    QTest::mouseClick(tools->ui.btnPrevious, Qt::LeftButton);
    QCOMPARE(page.CurrentKey(), 2);
    QVERIFY(!tools->ui.btnPrevious->isEnabled());

    // A current key the list does not show: neither way goes anywhere.
    page.SetVisiblePictures({0, 1});
    tools->SetNextDisabled(false);
    page.OnShowNextPicture();
    page.OnShowPreviousPicture();
    QCOMPARE(page.CurrentKey(), 2);
    QVERIFY(!tools->ui.btnNextPicture->isEnabled());
    QVERIFY(!tools->ui.btnPrevious->isEnabled());
}

void TestLocalPictureMainWgt::tickFollowsTheShownList()
{
    LocalPictureMainWgt page;
    ShowPage(page);
    PictureToolBar* tools = page.ui.pictureOperator;

    // Nothing listed: the picture goes and both buttons with it.
    QCOMPARE(page.CurrentKey(), 0);
    QTRY_VERIFY(page.Scene()->sceneRect().isEmpty());
    QVERIFY(!tools->ui.btnPrevious->isEnabled());
    QVERIFY(!tools->ui.btnNextPicture->isEnabled());

    // Told to show none, the page starts again from the first picture the list shows.
    page.OnShowLocalPicture(-1);
    page.SetVisiblePictures({1, 2, 0});
    QTRY_COMPARE(page.CurrentKey(), 1);
    QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 8000, 300));
    QVERIFY(!tools->ui.btnPrevious->isEnabled());
    QVERIFY(tools->ui.btnNextPicture->isEnabled());

    // In the middle both ways are open.
    page.OnShowPicture(2);
    QTRY_VERIFY(tools->ui.btnPrevious->isEnabled());
    QVERIFY(tools->ui.btnNextPicture->isEnabled());

    // The list scrolled so that the shown picture is no longer in it: cleared within a tick.
    page.SetVisiblePictures({0});
    QTRY_VERIFY(page.Scene()->sceneRect().isEmpty());
    QCOMPARE(page.CurrentKey(), 2);
    QVERIFY(!tools->ui.btnPrevious->isEnabled());
    QVERIFY(!tools->ui.btnNextPicture->isEnabled());
}

void TestLocalPictureMainWgt::slideShowWalksToTheLastShownPicture()
{
    LocalPictureMainWgt page;
    ShowPage(page);
    PictureToolBar* tools = page.ui.pictureOperator;
    page.SetVisiblePictures({0, 2});
    tools->ui.cbxAutoPlayIntervalTime->setCurrentIndex(0);
    QSignalSpy selected(&page, &LocalPictureMainWgt::SignalSelectPictureChange);
    QTest::mouseClick(tools->ui.btnAutoPlay, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(page.CurrentKey(), 2, 5000);
    QTRY_VERIFY(!tools->ui.btnNextPicture->isEnabled());
    // No wrap to the first: further beats change nothing.
    QSignalSpy beats(tools, &PictureToolBar::SignalNextPicture);
    QTRY_VERIFY_WITH_TIMEOUT(beats.count() >= 1, 5000);
    QCOMPARE(page.CurrentKey(), 2);
    QCOMPARE(selected.count(), 1);
}

void TestLocalPictureMainWgt::fullScreenAndBack()
{
    LocalPictureMainWgt page;
    ShowPage(page);
    PictureShowView* view = page.ui.localPictureShowView;
    QTest::mouseClick(page.ui.pictureOperator->ui.btnFullScreen, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(view->isWindow());
    QVERIFY(view->isFullScreen());

    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isWindow());
    QCOMPARE(view->parentWidget(), &page);
    QTRY_VERIFY(view->isVisible());
}

void TestLocalPictureMainWgt::pageFollowsTheLocalPictureQuery()
{
    // The query panel's local picture query over the picture store, wired to the page as the module does.
    m_env.reset();
    DeviceSiteFixture fixture;
    fixture.Env().UseAsProgramFolder();
    const qint64 deviceId = fixture.Add("Entrance", "192.168.1.64");
    QVERIFY(deviceId > 0);
    QVERIFY(QTest::qWaitFor([] {
        std::vector<MeridLogic::ChannelRecord> channels;
        TalClientApp().m_pDeviceManager->GetChannelMap(channels);
        for (const auto& channel : channels)
            if (channel.m_kind == MeridLogic::ChannelVideo)
                return true;
        return false;
    }, KorvaneTest::WaitMs(5000)));
    Nexa::IDBHandler* handler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    Nexa::IPicAccessComponent* store = Nexa::CPicAccessImp::CreatePicAccessComponent(handler);
    QVERIFY(store);
    TalClientApp().m_pPicAccessComponent = store;

    const QString folder = fixture.Env().ConfigDir() + QStringLiteral("/Capture");
    QVERIFY(QDir().mkpath(folder));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const struct
    {
        const char* file;
        QSize size;
        qint64 ago;
    } seeded[] = {{"older.jpg", QSize(320, 240), 7200}, {"newer.jpg", QSize(640, 480), 60}};
    for (const auto& seed : seeded) {
        WriteJpeg(folder + QLatin1Char('/') + QLatin1String(seed.file), seed.size, Qt::yellow);
        Nexa::PictureFileInfo_t record;
        record.nCaptureTime = now - seed.ago;
        qstrncpy(record.szFolder, folder.toUtf8().constData(), sizeof(record.szFolder));
        qstrncpy(record.szFileName, seed.file, sizeof(record.szFileName));
        qstrncpy(record.szChannelId, (QByteArray::number(deviceId) + "$1$0$0").constData(), sizeof(record.szChannelId));
        qstrncpy(record.szDeviceName, "Entrance", sizeof(record.szDeviceName));
        QVERIFY(store->AddPictureRecord(nullptr, 0, &record) >= 0);
    }

    {
        QueryLocalRecord query;
        LocalPictureMainWgt page;
        query.AddPictureObserver(&page);
        connect(&query, &QueryLocalRecord::SignalVisibleItemChange, &page,
                [&page](std::vector<int> keys, int source, int type) {
                    if (source == 1 && type == 1)
                        page.SetVisiblePictures(keys);
                });
        connect(&page, &LocalPictureMainWgt::SignalSelectPictureChange, &query, &QueryLocalRecord::SelectPicture);
        query.resize(260, 600);
        query.show();
        page.resize(700, 560);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        query.QueryLocalPictures();
        QCOMPARE(query.Pictures().size(), size_t(2));
        // The list asks to show none; the next tick shows the first listed picture and the list marks it.
        QTRY_COMPARE(page.CurrentKey(), 0);
        // Key 0 is the newest picture.
        QTRY_COMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 640, 480));
        QTRY_COMPARE(query.PictureView()->CurrentItem(), 0);

        QTest::mouseClick(page.ui.pictureOperator->ui.btnNextPicture, Qt::LeftButton);
        QCOMPARE(page.CurrentKey(), 1);
        QCOMPARE(page.Scene()->sceneRect(), QRectF(0, 0, 320, 240));
        QCOMPARE(query.PictureView()->CurrentItem(), 1);
        QVERIFY(!page.ui.pictureOperator->ui.btnNextPicture->isEnabled());
        query.RemovePictureObserver(&page);
    }
    TalClientApp().m_pPicAccessComponent = nullptr;
    PicLoadThread::DestroyPicLoadThreads();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
}

// Under the program's style sheet the Previous and Next buttons (at most 100 pixels wide) show their whole text.
void TestLocalPictureMainWgt::stripButtonTextsFitUnderTheSkin()
{
    const QString sheet = QString::fromUtf8(
        TestFiles::ReadAll(m_env->ProgramDir() + QStringLiteral("/Skin/theme1/Tal_Style.css")));
    QVERIFY(!sheet.isEmpty());
    qApp->setStyleSheet(sheet);
    {
        LocalPictureMainWgt page;
        page.resize(900, 360);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (QPushButton* button : {static_cast<QPushButton*>(page.ui.pictureOperator->ui.btnPrevious),
                                    static_cast<QPushButton*>(page.ui.pictureOperator->ui.btnNextPicture)}) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= contents.width(),
                     qPrintable(button->text()));
        }
    }
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestLocalPictureMainWgt)
#include "tst_localpicturemainwgt.moc"
