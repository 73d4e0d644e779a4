// End to end: the operator plays the site's fisheye camera in Live View, dewarps it from the window's menu
// (wall mount, one view), and takes Capture Picture, then Continue Capture Picture, from the same menu. Each
// writes the window's picture as shown into the capture folder, and the client goes on playing the window.
// Last, Playback from the same menu opens the playback page on the window's channel.

#include <memory>

#include <QDir>
#include <QImage>
#include <QtTest>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "nexa/repliocomponents.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/fisheyewindowmenu.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

namespace {

using FisheyeWindowMenu::Record;

const char kFisheyeName[] = "Hall Fisheye";
const int kWallMount = 0;
const int kSingleView = 1;

} // namespace

class TestFisheyeCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothCapturesFromTheMenuWriteTheShownPicture();
    void playbackFromTheMenuSearchesTheWindowsChannel();

private:
    // The pictures of the capture folder, by name.
    static QStringList Pictures();
    // The picture on disk is the dewarped window as shown: a whole image of the window's surface size.
    void CheckShownPicture(const QString& name) const;
    // The window still plays its dewarped camera and its page answers the operator: its menu opens again.
    void CheckClientAlive() const;

    std::unique_ptr<E2EClient> m_client;
    QRealPlayCtrl* m_video = nullptr;
};

void TestFisheyeCapture::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kFisheyeName, "192.168.1.67") >= 0);
    QRealMonitorDlg* page = FisheyeWindowMenu::PlayInFirstWindow(QString::fromLatin1(kFisheyeName));
    QVERIFY(page != nullptr);
    m_video = page->GetPlayCtrl();
    FisheyeWindowMenu::Dewarp(m_video, 0, kWallMount, kSingleView);
}

void TestFisheyeCapture::cleanupTestCase()
{
    m_client.reset();
}

QStringList TestFisheyeCapture::Pictures()
{
    return QDir(QPicAccessCtrl::CaptureFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

void TestFisheyeCapture::CheckShownPicture(const QString& name) const
{
    const QString path = QPicAccessCtrl::CaptureFolder() + QLatin1Char('/') + name;
    QImage picture;
    // The file is copied into place whole; it reads once it is there.
    QTRY_VERIFY2_WITH_TIMEOUT(picture.load(path), qPrintable(path), 5000);
    const QSize surface = FisheyeWindowMenu::Surface(m_video, 0)->size();
    QVERIFY2(picture.size() == surface, qPrintable(QStringLiteral("%1: %2 x %3, the window %4 x %5")
                                                       .arg(name)
                                                       .arg(picture.width())
                                                       .arg(picture.height())
                                                       .arg(surface.width())
                                                       .arg(surface.height())));
    // A picture, not a blank: the view's pixels differ.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() < 16; y += 7) {
        for (int x = 0; x < picture.width() && colours.size() < 16; x += 7)
            colours.insert(picture.pixel(x, y));
    }
    QVERIFY2(colours.size() >= 16, qPrintable(name));
}

void TestFisheyeCapture::CheckClientAlive() const
{
    const WndPlayInfo_t record = Record(m_video, 0);
    QCOMPARE(record.nState, 1);
    QCOMPARE(record.bFisheyeOn, 1);
    QCOMPARE(record.nFishInstall, kWallMount);
    QCOMPARE(record.nFishMode, kSingleView);
    const MenuAnswer again = FisheyeWindowMenu::TakeEntry(m_video, 0, QString());
    QVERIFY(again.opened);
    QVERIFY(again.texts.contains(QStringLiteral("Capture Picture")));
}

void TestFisheyeCapture::bothCapturesFromTheMenuWriteTheShownPicture()
{
    QVERIFY(m_video != nullptr);
    QCOMPARE(Record(m_video, 0).nFishMode, kSingleView);
    const QStringList before = Pictures();

    QVERIFY(FisheyeWindowMenu::TakeEntry(m_video, 0, QStringLiteral("Capture Picture")).taken);
    QTRY_COMPARE_WITH_TIMEOUT(Pictures().size(), before.size() + 1, 10000);
    const QStringList captured = Pictures();
    QString single;
    for (const QString& name : captured) {
        if (!before.contains(name))
            single = name;
    }
    CheckShownPicture(single);
    CheckClientAlive();
    QVERIFY(QImage(QPicAccessCtrl::CaptureFolder() + QLatin1Char('/') + single)
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_fisheyecapture_picture.png")));

    // A dewarped window's continuous capture is three pictures of the window as shown, 2.5 s apart.
    QVERIFY(FisheyeWindowMenu::TakeEntry(m_video, 0, QStringLiteral("Continue Capture Picture")).taken);
    QTRY_COMPARE_WITH_TIMEOUT(Pictures().size(), captured.size() + 3, 20000);
    for (const QString& name : Pictures()) {
        if (!captured.contains(name))
            CheckShownPicture(name);
    }
    CheckClientAlive();

    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(GrabScreen(window->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_fisheyecapture.png")));
}

void TestFisheyeCapture::playbackFromTheMenuSearchesTheWindowsChannel()
{
    QVERIFY(m_video != nullptr);
    const std::string channel = Record(m_video, 0).strCameraId;
    QVERIFY(FisheyeWindowMenu::TakeEntry(m_video, 0, QStringLiteral("Playback")).taken);
    QTRY_VERIFY(qobject_cast<QPlayBackDlg*>(E2EClient::CurrentPage()) != nullptr);
    // The page searches today's records of that one channel.
    QTRY_VERIFY(!TalClientApp().m_pQueryComponent->LastQuery().empty());
    QCOMPARE(QByteArray(TalClientApp().m_pQueryComponent->LastQuery().at(0).szCameraId),
             QByteArray::fromStdString(channel));
}

QTEST_MAIN(TestFisheyeCapture)
#include "tst_fisheyecapture.moc"
