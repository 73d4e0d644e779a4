// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QtTest>

#include <QImage>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "System/qsystem.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/Common/qtaluievent.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/mimeparts.h"
#include "support/simsitefixture.h"
#include "support/storedalarmscheme.h"
#include "support/testsmtpserver.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
// An IVS alarm: the recorder sends the picture with the alarm itself.
const int kIvs = 1003;
const int kChannel = 2;
const char kReceiver[] = "guard@site.test";

int RowOf(QAlarmEventModel* model, const AlarmEventKey_t& key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        if (info && info->event.key == key)
            return row;
    }
    return -1;
}
} // namespace

// End to end: the alarm mail of a scheme goes to the test's SMTP server through the program's own linkage,
// and carries the picture the recorder sent with the alarm.
class TestAlarmMail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmMailCarriesTheAlarmPicture();

private:
    std::unique_ptr<E2EClient> m_client;
    TestSmtpServer m_smtp;
};

void TestAlarmMail::initTestCase()
{
    QVERIFY(m_smtp.Listen());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAlarmMail::cleanupTestCase()
{
    m_client.reset();
}

void TestAlarmMail::alarmMailCarriesTheAlarmPicture()
{
    // The recorder is added; its IVS alarm gets a mail scheme; alarm mail goes to this machine's server.
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    const qint64 channel = E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, kChannel);
    QVERIFY(channel >= 0);
    const AlarmEventKey_t key(QStringLiteral("%1$1$0$%2").arg(recorder).arg(channel), kIvs);
    QVERIFY(StoreArmedScheme(key, true));
    QSystem* settings = QSystem::GetInstance();
    SystemConfigInfo_t& mail = settings->m_SystemConfig;
    mail.SMTPSwitch = true;
    mail.SMTPServer = QStringLiteral("127.0.0.1");
    mail.SMTPPort = m_smtp.Port();
    mail.SMTPSender = QStringLiteral("alarm@site.test");
    mail.SMTPRecieverList = QStringList{QLatin1String(kReceiver)};
    QVERIFY(settings->SaveAlarmConfig());
    // The schemes and the mail settings are read when the client starts.
    const QString restarted = m_client->Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kRecorderName) >= 0, 10000);

    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    auto* page = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    QVERIFY(page != nullptr);
    auto* model = qobject_cast<QAlarmEventModel*>(page->TableView()->model());
    QVERIFY(model != nullptr);

    // The recorder raises the alarm with its picture.
    Sim::SiteAlarm ivs;
    ivs.type = kIvs;
    ivs.channel = kChannel;
    ivs.picture = true;
    QVERIFY(m_client->Site().Site()->RaiseAlarm(kRecorderSerial, ivs));
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(model, key) >= 0, 10000);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarmmail_event_view.png")));

    // One mail within the send interval (10 s), about this alarm.
    QTRY_VERIFY_WITH_TIMEOUT(!m_smtp.Mails().isEmpty(), 30000);
    // The mail library says goodbye before the client ends, which waits for it on this thread.
    QTRY_COMPARE(m_smtp.Quits(), 1);
    const ReceivedMail received = m_smtp.Mails().first();
    QCOMPARE(received.rcptTo, QStringList{QLatin1String(kReceiver)});
    QVERIFY2(received.Subject().contains(QLatin1String(kRecorderName)), qPrintable(received.Subject()));

    QList<MimePart> parts;
    QString error;
    QVERIFY2(ParseMimeParts(received.data, &parts, &error), qPrintable(error));
    QList<MimePart> pictures;
    for (const MimePart& part : qAsConst(parts)) {
        if (part.contentType == QLatin1String("image/jpeg"))
            pictures.append(part);
    }
    QCOMPARE(pictures.size(), 1);
    const MimePart& picture = pictures.first();
    QVERIFY2(picture.fileName.endsWith(QLatin1String(".jpg")) && !picture.fileName.contains(QLatin1Char(' ')),
             qPrintable(picture.fileName));
    // The bytes are a JPEG of the alarm's channel: its frame tag names the recorder and channel 2.
    QVERIFY(picture.content.startsWith("\xFF\xD8\xFF"));
    QImage image;
    QVERIFY(image.loadFromData(picture.content, "JPG"));
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(image, &tag));
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QString::fromLatin1(kRecorderSerial)));
    QCOMPARE(tag.channel, kChannel);
}

QTEST_MAIN(TestAlarmMail)
#include "tst_alarmmail.moc"
