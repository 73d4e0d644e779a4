// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QtTest>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "sim/simframe.h"
#include "sim/simschedule.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/mimeparts.h"
#include "support/scheduledsite.h"
#include "support/steplog.h"
#include "support/storedalarmscheme.h"
#include "support/testsmtpserver.h"

namespace {
const char kDomeName[] = "Corridor Dome";
const char kDomeSerial[] = "KVC4D0003";
const int kFaceDetection = 326;
const char kReceiver[] = "guard@site.test";

// The stored picture path of the first alarm of the key the event view lists whose log row holds one; empty
// while none does.
QString StoredPicture(QAlarmEventModel* model, const AlarmEventKey_t& key)
{
    AlarmEventDBManager* log = AlarmEventManager::GetInstance()->GetDBManager();
    for (int row = 0; log && row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        QString picture;
        QString rule;
        if (info && info->event.nStatus == 1 && info->event.key == key) {
            log->GetPicAndRulePath(info->event, picture, rule);
            if (!picture.isEmpty())
                return picture;
        }
    }
    return QString();
}

// The rows of the key's alarms the event view lists.
int AlarmRows(QAlarmEventModel* model, const AlarmEventKey_t& key)
{
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        rows += info && info->event.nStatus == 1 && info->event.key == key ? 1 : 0;
    }
    return rows;
}
} // namespace

// End to end: the corridor dome's face-detection alarm, raised by the site's own schedule with the picture
// the dome sends, keeps that picture on its way through the alarm centre: the alarm's row in the log holds
// its path, and the alarm mail of its scheme carries it.
class TestFaceAlarmPicture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void faceAlarmKeepsItsPictureInTheLogAndTheMail();

private:
    StepLog m_steps{QStringLiteral("e2e_facealarmpicture")};
    QTemporaryDir m_dir;
    TestSmtpServer m_smtp;
    std::unique_ptr<E2EClient> m_client;
    qint64 m_dome = -1;
};

void TestFaceAlarmPicture::initTestCase()
{
    QVERIFY(m_smtp.Listen());
    // The site's alarm entry (the dome's face detection with its picture) every three seconds.
    const QString site = ScheduledSite(m_dir.path(), {{QStringLiteral("alarm"), 0.5, 3, 0.5}});
    QVERIFY(!site.isEmpty());
    m_steps.Step(QStringLiteral("client starts"));
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_steps.Step(QStringLiteral("client runs; the dome is added"));
    m_dome = E2EClient::AddSiteDevice(kDomeName, "192.168.1.65");
    QVERIFY(m_dome >= 0);
    m_steps.Step(QStringLiteral("the dome is online"));
    // The face alarm armed, with mail, to this machine's server.
    QVERIFY(StoreArmedScheme(AlarmEventKey_t(QStringLiteral("%1$1$0$0").arg(m_dome), kFaceDetection), true));
    QSystem* settings = QSystem::GetInstance();
    SystemConfigInfo_t& mail = settings->m_SystemConfig;
    mail.SMTPSwitch = true;
    mail.SMTPServer = QStringLiteral("127.0.0.1");
    mail.SMTPPort = m_smtp.Port();
    mail.SMTPSender = QStringLiteral("alarm@site.test");
    mail.SMTPRecieverList = QStringList{QLatin1String(kReceiver)};
    // The shortest send interval the settings take: the mail follows its alarm within a second.
    mail.EmailSendInterval = 1;
    QVERIFY(settings->SaveAlarmConfig());
    // The schemes and the mail settings are read when the client starts.
    m_steps.Step(QStringLiteral("scheme and mail stored; the client restarts"));
    const QString restarted = m_client->Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    m_steps.Step(QStringLiteral("the client runs again"));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kDomeName) >= 0, 10000);
    m_steps.Step(QStringLiteral("the dome is online again"));
}

void TestFaceAlarmPicture::cleanupTestCase()
{
    m_steps.Step(QStringLiteral("the client stops"));
    Sim::SiteSchedule::SetEnabled(false);
    m_client.reset();
    m_steps.Step(QStringLiteral("the client stopped"));
}

void TestFaceAlarmPicture::faceAlarmKeepsItsPictureInTheLogAndTheMail()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    auto* page = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    QVERIFY(page != nullptr);
    auto* model = qobject_cast<QAlarmEventModel*>(page->TableView()->model());
    QVERIFY(model != nullptr);
    const AlarmEventKey_t key(QStringLiteral("%1$1$0$0").arg(m_dome), kFaceDetection);
    m_steps.Step(QStringLiteral("event view open; the site's schedule starts"));
    Sim::SiteSchedule::SetEnabled(true);

    // The alarm's row in the log names the dome's picture, a JPEG of its channel.
    QString stored;
    int rows = 0;
    const auto pictureStored = [&]() {
        const int now = AlarmRows(model, key);
        if (now != rows)
            m_steps.Step(QStringLiteral("%1 row(s) of the face alarm listed").arg(rows = now));
        return !(stored = StoredPicture(model, key)).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictureStored(), 30000);
    m_steps.Step(QStringLiteral("a row's picture is stored"));
    QVERIFY2(QFileInfo::exists(stored), qPrintable(stored));
    QImage image(stored, "JPG");
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(image, &tag));
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QString::fromLatin1(kDomeSerial)));
    QCOMPARE(tag.channel, 0);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_face_picture_event_view.png")));

    // The scheme's mail, within the send interval, carries the dome's picture as an attachment.
    QTRY_VERIFY_WITH_TIMEOUT(!m_smtp.Mails().isEmpty(), 30000);
    m_steps.Step(QStringLiteral("the mail came"));
    const ReceivedMail received = m_smtp.Mails().first();
    QCOMPARE(received.rcptTo, QStringList{QLatin1String(kReceiver)});
    QList<MimePart> parts;
    QString error;
    QVERIFY2(ParseMimeParts(received.data, &parts, &error), qPrintable(error));
    int pictures = 0;
    for (const MimePart& part : qAsConst(parts)) {
        QImage attached;
        if (part.contentType != QLatin1String("image/jpeg") || !attached.loadFromData(part.content, "JPG"))
            continue;
        Sim::FrameTag shown;
        QVERIFY(Sim::DecodeFrameTag(attached, &shown));
        QCOMPARE(shown.deviceHash, Sim::DeviceHash(QString::fromLatin1(kDomeSerial)));
        ++pictures;
    }
    QVERIFY2(pictures >= 1, qPrintable(QStringLiteral("%1 parts, no picture of the dome").arg(parts.size())));
    Sim::SiteSchedule::SetEnabled(false);
}

QTEST_MAIN(TestFaceAlarmPicture)
#include "tst_facealarmpicture.moc"
