// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QtTest>

#include <QImage>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "AlarmCtrl/qivsalarmatlas.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivspicwidget.h"
#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humanpicshowview.h"
#include "MasterSlave/humanpicthumbnail.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "MasterSlave/humantraitthumbnail.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxgraphicslayout.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simframe.h"
#include "sim/simschedule.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/mimeparts.h"
#include "support/savedivsrules.h"
#include "support/scheduledsite.h"
#include "support/storedalarmscheme.h"
#include "support/testsmtpserver.h"
#include "support/treenodemenu.h"

namespace {
const char kCameraName[] = "Entrance Bullet";
const char kCameraSerial[] = "KVC4B0002";
const char kGlobalName[] = "Square Global Camera";
const char kAnalyserName[] = "Analysis Server";
const int kMotion = 3;
const int kCrossLine = 302;
const int kHumanTrait = 833;

// Rows of the device's alarms of that type that occurred (an ended one may have a row of its own).
int AlarmRows(QAlarmEventModel* model, qint64 device, int type)
{
    const QString prefix = QStringLiteral("%1$").arg(device);
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        if (info && info->event.nStatus == 1 && info->event.key.AlarmType == type &&
            info->event.key.strEventSource.startsWith(prefix))
            ++rows;
    }
    return rows;
}

// A row of the current page showing one of the device's cross-line alarms whose picture and rule file the
// log holds; -1 while there is none.
int RowWithPicture(QAlarmEventModel* model, qint64 device, int type)
{
    AlarmEventDBManager* log = AlarmEventManager::GetInstance()->GetDBManager();
    const QString prefix = QStringLiteral("%1$").arg(device);
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        QString picture;
        QString rule;
        if (info && info->event.nStatus == 1 && info->event.key.AlarmType == type
            && info->event.key.strEventSource.startsWith(prefix) && log
            && log->GetPicAndRulePath(info->event, picture, rule) == 0)
            return row;
    }
    return -1;
}

int RedPixels(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    }
    return red;
}

int StripItems(HumanPicThumbnail* strip)
{
    LXGUI::LXGraphicsLayout* layout = strip->ShowArea()->GetLayout();
    return layout != nullptr ? layout->Count() : 0;
}

// The site's channel that a mailed picture shows, from its frame tag; false when it is no tagged JPEG.
bool PictureOf(const MimePart& part, Sim::FrameTag* tag)
{
    QImage image;
    return part.contentType == QLatin1String("image/jpeg") && image.loadFromData(part.content, "JPG") &&
           Sim::DecodeFrameTag(image, tag);
}
} // namespace

// End to end: with the site's schedule running, an operator who only added the cameras, saved a tripwire,
// armed the human-trait alarm and asked for motion mail sees every scheduled alarm arrive, again every
// period, with no test raising them: motion and the tripwire's cross-line alarm in the event view, the
// human-trait alarms there and in the global camera's "Smart Track" strips, and the motion mail with the
// picture of the channel.
class TestSiteSchedule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scheduledAlarmsAppearInTheEventView();
    void crossLinePictureOpensFromItsRow();
    void motionMailCarriesThePictureOfTheChannel();
    void traitPicturesFillTheSmartTrackStrips();

private:
    QTemporaryDir m_dir;
    TestSmtpServer m_smtp;
    std::unique_ptr<E2EClient> m_client;
    qint64 m_camera = -1;
    qint64 m_global = -1;
    qint64 m_analyser = -1;
};

void TestSiteSchedule::initTestCase()
{
    QVERIFY(m_smtp.Listen());
    // Each entry every second.
    const QString site = ScheduledSite(m_dir.path(), {{QStringLiteral("motion")}, {QStringLiteral("ivs")}, {QStringLiteral("trait")}});
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_camera = E2EClient::AddSiteDevice(kCameraName, "192.168.1.64");
    QVERIFY(m_camera >= 0);
    m_global = E2EClient::AddSiteDevice(kGlobalName, "192.168.1.78");
    QVERIFY(m_global >= 0);
    m_analyser = E2EClient::AddSiteDevice(kAnalyserName, "192.168.1.90");
    QVERIFY(m_analyser >= 0);
    // A tripwire the operator saved on the analyser's channel of the camera's stream; the site's person walks
    // across it every 12 seconds.
    QVERIFY(SaveIvsRules("192.168.1.90", "admin", "Admin@1234", 0,
                         {{2, sizeof(IvsCrossLineDetectionRule), "Gate Line", true, {{4000, 500}, {4000, 8000}}}}));
    // Mail for the camera's motion, and the global camera's human-trait alarm armed: the event view takes a
    // human-trait alarm only when a scheme arms it.
    QVERIFY(StoreArmedScheme(AlarmEventKey_t(QStringLiteral("%1$1$0$0").arg(m_camera), kMotion), true));
    const qint64 overview = E2EClient::ChannelKey(m_global, MeridLogic::ChannelVideo, 0);
    QVERIFY(overview >= 0);
    QVERIFY(StoreArmedScheme(AlarmEventKey_t(QStringLiteral("%1$1$0$%2").arg(m_global).arg(overview), kHumanTrait),
                             false));
    QSystem* settings = QSystem::GetInstance();
    SystemConfigInfo_t& mail = settings->m_SystemConfig;
    mail.SMTPSwitch = true;
    mail.SMTPServer = QStringLiteral("127.0.0.1");
    mail.SMTPPort = m_smtp.Port();
    mail.SMTPSender = QStringLiteral("alarm@site.test");
    mail.SMTPRecieverList = QStringList{QStringLiteral("guard@site.test")};
    QVERIFY(settings->SaveAlarmConfig());
    // The schemes and the mail settings are read when the client starts.
    const QString restarted = m_client->Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kCameraName) >= 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kGlobalName) >= 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kAnalyserName) >= 0, 10000);
}

void TestSiteSchedule::cleanupTestCase()
{
    Sim::SiteSchedule::SetEnabled(false);
    m_client.reset();
}

void TestSiteSchedule::scheduledAlarmsAppearInTheEventView()
{
    auto* page = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    QVERIFY(page != nullptr);
    auto* model = qobject_cast<QAlarmEventModel*>(page->TableView()->model());
    QVERIFY(model != nullptr);
    QCOMPARE(AlarmRows(model, m_camera, kMotion), 0);

    // The schedule as it runs outside tests: motion every period, the analyser raising the saved rule's alarm
    // when it is crossed, and the global camera's human-trait alarms.
    Sim::SiteSchedule::SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(model, m_camera, kMotion) >= 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(model, m_global, kHumanTrait) >= 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(model, m_analyser, kCrossLine) >= 1, 20000);
}

// The picture button of a cross-line alarm's row shows the picture the analyser sent with it, with the box of
// the object that crossed, once the log holds the alarm's picture and rule file.
void TestSiteSchedule::crossLinePictureOpensFromItsRow()
{
    QVERIFY(Sim::SiteSchedule::IsEnabled());
    auto* page = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    QVERIFY(page != nullptr);
    auto* model = qobject_cast<QAlarmEventModel*>(page->TableView()->model());
    int row = -1;
    QTRY_VERIFY_WITH_TIMEOUT((row = RowWithPicture(model, m_analyser, kCrossLine)) >= 0, 30000);
    QWidget* cell = page->TableView()->indexWidget(model->index(row, 9));
    auto* button = cell ? cell->findChild<QPushButton*>(QStringLiteral("btnImg")) : nullptr;
    QVERIFY(button != nullptr);
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notify->ClearHistory();
    QTest::mouseClick(button, Qt::LeftButton);
    for (const auto& shown : notify->History())
        QVERIFY2(shown.text != QLatin1String("Alarm event captrue is not found."), qPrintable(shown.text));
    QIvsAlarmAtlasDlg* atlas = page->IvsAtlas();
    QVERIFY(atlas != nullptr);
    QTRY_VERIFY(atlas->isVisible());
    QCOMPARE(atlas->Atlas()->Cells().size(), 1);
    QIvsPicWidget* picture = atlas->Atlas()->Cells().first();
    QVERIFY(QFileInfo::exists(picture->GetPicPath()));
    QVERIFY(QFileInfo::exists(picture->GetRulePath()));
    QTRY_VERIFY_WITH_TIMEOUT(picture->IsDrawRules() && RedPixels(picture->grab().toImage()) > 50, 10000);
    QVERIFY(atlas->grab().save(KorvaneTestEnv::ArtefactDir()
                               + QStringLiteral("/e2e_siteschedule_crossline_picture.png")));
    atlas->hide();
}

void TestSiteSchedule::motionMailCarriesThePictureOfTheChannel()
{
    QVERIFY(Sim::SiteSchedule::IsEnabled());
    // The first mail within the send interval (10 s) carries the pictures of the camera's motion.
    QTRY_VERIFY_WITH_TIMEOUT(!m_smtp.Mails().isEmpty(), 30000);
    const ReceivedMail received = m_smtp.Mails().first();
    QCOMPARE(received.rcptTo, QStringList{QStringLiteral("guard@site.test")});
    QList<MimePart> parts;
    QString error;
    QVERIFY2(ParseMimeParts(received.data, &parts, &error), qPrintable(error));
    int pictures = 0;
    for (const MimePart& part : qAsConst(parts)) {
        Sim::FrameTag tag;
        if (!PictureOf(part, &tag))
            continue;
        ++pictures;
        QCOMPARE(tag.deviceHash, Sim::DeviceHash(QString::fromLatin1(kCameraSerial)));
        QCOMPARE(tag.channel, 0);
    }
    QVERIFY2(pictures >= 1, qPrintable(QStringLiteral("%1 parts, no picture of the camera").arg(parts.size())));
}

void TestSiteSchedule::traitPicturesFillTheSmartTrackStrips()
{
    QVERIFY(Sim::SiteSchedule::IsEnabled());
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(bar->GetGroupTree(), QStringLiteral("Square 1"), entries, QStringLiteral("Smart Track")));
    QPointer<QMasterSlaveTrackDlgGlobalCamera> dialog;
    QTRY_VERIFY((dialog = bar->findChild<QMasterSlaveTrackDlgGlobalCamera*>()) != nullptr && dialog->isVisible());
    // A person with the face goes to the face strip, a person alone to the human-trait strip, each with
    // its pictures on disk.
    HumanTraitThumbnail* traitStrip = dialog->TraitPanel()->TraitStrip();
    HumanFaceThumbnail* faceStrip = dialog->FaceStrip();
    QTRY_VERIFY_WITH_TIMEOUT(StripItems(traitStrip) >= 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(StripItems(faceStrip) >= 1, 15000);
    const HumanTraitPicMap traits = dialog->TraitPanel()->TraitMap();
    const HumanTraitPicMap faces = dialog->TraitPanel()->FaceMap();
    QVERIFY(!traits.empty() && !faces.empty());
    QCOMPARE(traits.begin()->second.iDetectObject, 2);
    QCOMPARE(faces.begin()->second.iDetectObject, 1);
    QVERIFY(!QImage(HumanPicPath(traits.begin()->second, QString::fromUtf8(traits.begin()->second.szPicture))).isNull());
    QVERIFY(!QImage(HumanPicPath(faces.begin()->second, QString::fromUtf8(faces.begin()->second.szFacePicture))).isNull());
}

QTEST_MAIN(TestSiteSchedule)
#include "tst_siteschedule.moc"
