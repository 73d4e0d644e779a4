#include <cstring>
#include <memory>

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmLinks/alarmlinksmtp.h"
#include "System/qsystem.h"
#include "AlarmCtrl/AlarmLinks/fakeschemes.h"
#include "misc/netora.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "support/testsmtpserver.h"
#include "wkl/dprintlog.h"

namespace {

const char kPassword[] = "Pw-7788-secret";

AlarmEvent_t Alarm(int second, int status = 1, const QString& picture = QString(), int number = 1)
{
    AlarmEvent_t event;
    event.key = AlarmEventKey_t(QStringLiteral("9000000000001$1$0$%1").arg(number), 3);
    event.nStatus = status;
    event.strPicPath = picture;
    event.dtAlarmTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0)).addSecs(second);
    return event;
}

QString Line(int second)
{
    return QStringLiteral("2024-03-01 10:00:%1---%2")
        .arg(second, 2, 10, QLatin1Char('0'))
        .arg(GetAlarmTypeText(3, false));
}

// The print log written to a file of the test's own, down to the debug level.
class PrintLogFile
{
public:
    explicit PrintLogFile(const QString& path)
        : m_path(path)
        , m_oldLevel(wkl::DPrintLog::instance()->GetLevel())
    {
        wkl::DPrintLog::instance()->SetFile(QFile::encodeName(path).constData());
        wkl::DPrintLog::instance()->SetLevel(2);
    }
    ~PrintLogFile()
    {
        wkl::DPrintLog::instance()->SetFile(nullptr);
        wkl::DPrintLog::instance()->SetLevel(m_oldLevel);
    }
    QString Text() const { return QString::fromUtf8(TestFiles::ReadAll(m_path)); }
    QStringList Lines(const QString& text) const
    {
        QStringList found;
        for (const QString& line : Text().split(QLatin1Char('\n'))) {
            if (line.contains(text))
                found << line;
        }
        return found;
    }

private:
    QString m_path;
    int m_oldLevel;
};

} // namespace

// Alarm mails against the test's SMTP server on localhost: batching, pictures, failures reported once,
// and settings that do not fit the mail library's records.
class TestAlarmLinkSMTP : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fiveAlarmsGiveOneMailWithTheirPictures();
    void picturesOfTheConfigurationFolderAreAttachedAndKept();
    void noReceiverThenOne();
    void failuresAreReportedAndNothingIsSentTwice_data();
    void failuresAreReportedAndNothingIsSentTwice();
    void alarmsWithoutMailAreNotQueued_data();
    void alarmsWithoutMailAreNotQueued();
    void settingsLongerThanTheirFieldAreNotHanded_data();
    void settingsLongerThanTheirFieldAreNotHanded();

private:
    SystemConfigInfo_t& Settings() { return m_system->m_SystemConfig; }
    void Start();
    void Deliver(const AlarmEvent_t& event)
    {
        m_link->OnEventOccur(event);
        QCoreApplication::sendPostedEvents(m_link.get(), QEvent::MetaCall);
    }
    int Reports() const { return m_log->Lines(QStringLiteral("The Email Send return,")).size(); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<PrintLogFile> m_log;
    std::unique_ptr<TestSmtpServer> m_server;
    QSystem* m_system = nullptr;
    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<FakeSchemes> m_schemes;
    std::unique_ptr<AlarmLinkSMTP> m_link;
};

void TestAlarmLinkSMTP::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_system = m_env->UseAsProgramFolder();
    m_log.reset(new PrintLogFile(m_env->ConfigDir() + QStringLiteral("/print.log")));
    m_server.reset(new TestSmtpServer);
    QVERIFY(m_server->Listen());
    m_server->SetAccount(QStringLiteral("alarm"), QLatin1String(kPassword));
    SystemConfigInfo_t& s = Settings();
    s.SMTPSwitch = true;
    s.SMTPServer = QStringLiteral("127.0.0.1");
    s.SMTPPort = m_server->Port();
    s.SMTPUser = QStringLiteral("alarm");
    s.SMTPPassword = QLatin1String(kPassword);
    s.SMTPSender = QStringLiteral("client@site.test");
    s.SMTPRecieverList = QStringList{QStringLiteral("guard@site.test"), QStringLiteral("chief@site.test")};
    s.SMTPEncryptStyle = 0;
    // Long enough that only the test's own ticks send.
    s.EmailSendInterval = 3600;
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    m_schemes.reset(new FakeSchemes);
    m_schemes->Set(Alarm(0).key, false, true);
}

void TestAlarmLinkSMTP::Start()
{
    m_link.reset(new AlarmLinkSMTP);
    QCOMPARE(m_link->Init(m_hub, m_schemes), 0);
}

void TestAlarmLinkSMTP::cleanup()
{
    m_link.reset();
    QVERIFY(!SMTP_IsInitialised());
    m_hub.reset();
    AlarmEventManager::DestroyInstance();
    if (m_log)
        QVERIFY2(!m_log->Text().contains(QLatin1String(kPassword)), "a password reached the print log");
    m_log.reset();
    m_server.reset();
    m_env.reset();
}

void TestAlarmLinkSMTP::fiveAlarmsGiveOneMailWithTheirPictures()
{
    Start();
    QTemporaryDir pictures(QStringLiteral("/tmp/lks-XXXXXX"));
    const QString early = pictures.filePath(QStringLiteral("early.jpg"));
    const QString late = pictures.filePath(QStringLiteral("late.png"));
    const QString tooLong = pictures.filePath(QString(60, QLatin1Char('x')) + QStringLiteral(".jpg"));
    QVERIFY(TestFiles::WriteAll(early, "early picture"));
    QVERIFY(TestFiles::WriteAll(late, "late picture"));
    QVERIFY(TestFiles::WriteAll(tooLong, "long"));

    // A picture that comes while no alarm waits is kept for the next mail.
    Deliver(Alarm(1, 3, early));
    m_link->OnSMTPTimer();
    QCOMPARE(m_link->GetQueuedPictureCount(), 1);

    for (int second = 1; second <= 5; ++second)
        Deliver(Alarm(second));
    m_link->OnEventDisappear(Alarm(6, 2));
    Deliver(Alarm(3, 3, late));
    Deliver(Alarm(4, 3, tooLong));
    Deliver(Alarm(5, 3, QStringLiteral("no-folder.jpg")));
    QCOMPARE(m_link->GetQueuedAlarmCount(), 5);
    m_link->OnSMTPTimer();
    QCOMPARE(m_link->GetQueuedAlarmCount(), 0);
    QCOMPARE(m_link->GetQueuedPictureCount(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->Mails().size(), 1, 20000);
    const ReceivedMail& mail = m_server->Mails().first();
    QCOMPARE(mail.login, QStringLiteral("alarm"));
    QCOMPARE(mail.rcptTo, QStringList({QStringLiteral("guard@site.test"), QStringLiteral("chief@site.test")}));
    QCOMPARE(mail.Subject(), QStringLiteral("2024-03-01 10:00:01-2024-03-01 10:00:05 have been appear 5 alarms"));
    QCOMPARE(mail.Body(), QStringList({Line(1), Line(2), Line(3), Line(4), Line(5), QString()}).join(QLatin1Char('\n')));
    const auto files = mail.Attachments();
    QCOMPARE(files.size(), 2);
    const QString type = GetAlarmTypeText(3, false).replace(QLatin1Char(' '), QLatin1Char('_'));
    QCOMPARE(files.at(0).first, QStringLiteral("2024-03-01-10:00:01---%1.jpg").arg(type));
    QCOMPARE(files.at(0).second, QByteArray("early picture"));
    QCOMPARE(files.at(1).first, QStringLiteral("2024-03-01-10:00:03---%1.png").arg(type));
    QCOMPARE(files.at(1).second, QByteArray("late picture"));
    // The picture whose path would not fit is left out and named in the print log, never cut.
    QCOMPARE(m_log->Lines(QStringLiteral("Alarm picture not attached")).size(), 1);

    QTRY_COMPARE(Reports(), 1);
    // The next tick has nothing to send.
    m_link->OnSMTPTimer();
    Deliver(Alarm(7, 3, late));
    m_link->OnSMTPTimer();
    QCOMPARE(m_link->GetQueuedPictureCount(), 1);
    QCOMPARE(m_server->Mails().size(), 1);
}

void TestAlarmLinkSMTP::picturesOfTheConfigurationFolderAreAttachedAndKept()
{
    Start();
    // Where the alarm centre keeps a device's pictures: the path alone is longer than the record's field.
    const QString picture =
        m_env->ConfigDir() + QStringLiteral("/IvsPic/@9000000000001/1734600000_123.jpg");
    QVERIFY(picture.toUtf8().size() > 63);
    QVERIFY(TestFiles::WriteAll(picture, "ivs picture"));
    Deliver(Alarm(1));
    Deliver(Alarm(1, 3, picture));
    m_link->OnSMTPTimer();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->Mails().size(), 1, 20000);
    const auto files = m_server->Mails().first().Attachments();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().second, QByteArray("ivs picture"));
    QTRY_COMPARE(Reports(), 1);

    // The way the mail reached it goes with the linkage; the picture stays where the alarm centre keeps it.
    m_link.reset();
    QCOMPARE(TestFiles::ReadAll(picture), QByteArray("ivs picture"));
}

void TestAlarmLinkSMTP::noReceiverThenOne()
{
    Settings().SMTPRecieverList = QStringList{QString()};
    Start();
    Deliver(Alarm(1));
    m_link->OnSMTPTimer();
    QCOMPARE(m_link->GetQueuedAlarmCount(), 1);

    // The library got no settings at start (no receiver then); the settings page hands them over later.
    Settings().SMTPRecieverList = QStringList{QStringLiteral("guard@site.test")};
    SMTPMailConfig config;
    QVERIFY(AlarmLinkSMTP::FillMailConfig(&config));
    QCOMPARE(QByteArray(config.szReceivers), QByteArray("guard@site.test;"));
    SMTP_SetMailConfig(&config, false);
    // A changed interval takes effect at the next tick; one that would spin the timer falls back to 10 s.
    Settings().EmailSendInterval = 60;
    m_link->OnSMTPTimer();
    QCOMPARE(m_link->findChild<QTimer*>()->interval(), 60000);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->Mails().size(), 1, 20000);
    QCOMPARE(m_server->Mails().first().Subject(), Line(1));
    QCOMPARE(m_server->Mails().first().Body(), Line(1) + QLatin1Char('\n'));
    QCOMPARE(m_server->Mails().first().rcptTo, QStringList{QStringLiteral("guard@site.test")});
    // The library has ended its session (the server answers on this thread, which the clean-up blocks).
    QTRY_COMPARE(Reports(), 1);

    Settings().EmailSendInterval = 0;
    m_link->OnSMTPTimer();
    QCOMPARE(m_link->findChild<QTimer*>()->interval(), 10000);
}

void TestAlarmLinkSMTP::failuresAreReportedAndNothingIsSentTwice_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("report");
    QTest::newRow("refused login") << true << QStringLiteral("refused the login");
    QTest::newRow("unreachable server") << false << QStringLiteral("no connection");
}

void TestAlarmLinkSMTP::failuresAreReportedAndNothingIsSentTwice()
{
    QFETCH(bool, reachable);
    QFETCH(QString, report);
    if (reachable)
        m_server->SetAccount(QStringLiteral("alarm"), QStringLiteral("another"));
    else
        Settings().SMTPPort = TestSmtpServer::ClosedPort();
    Start();
    Deliver(Alarm(1));
    m_link->OnSMTPTimer();
    QTRY_COMPARE_WITH_TIMEOUT(Reports(), 1, 20000);
    QVERIFY2(m_log->Lines(QStringLiteral("The Email Send return,")).first().contains(report), qPrintable(m_log->Text()));

    m_link->OnSMTPTimer();
    m_link->OnEventDisappear(Alarm(2, 2));
    m_link->OnSMTPTimer();
    // Destroying the link stops the library once everything handed over was reported.
    m_link.reset();
    QCOMPARE(Reports(), 1);
    QCOMPARE(m_server->RefusedLogins(), reachable ? 1 : 0);
    QVERIFY(m_server->Mails().isEmpty());
}

void TestAlarmLinkSMTP::alarmsWithoutMailAreNotQueued_data()
{
    QTest::addColumn<bool>("mailOn");
    QTest::addColumn<int>("number"); // 1 has a scheme that mails
    QTest::newRow("mail switched off") << false << 1;
    QTest::newRow("scheme without mail") << true << 2;
    QTest::newRow("no scheme") << true << 3;
}

void TestAlarmLinkSMTP::alarmsWithoutMailAreNotQueued()
{
    QFETCH(bool, mailOn);
    QFETCH(int, number);
    Settings().SMTPSwitch = mailOn;
    m_schemes->Set(Alarm(0, 1, QString(), 2).key, true, false);
    Start();
    Deliver(Alarm(1, 1, QString(), number));
    Deliver(Alarm(1, 3, QStringLiteral("/tmp/a.jpg"), number));
    QCOMPARE(m_link->GetQueuedAlarmCount(), 0);
    QCOMPARE(m_link->GetQueuedPictureCount(), 0);
}

void TestAlarmLinkSMTP::settingsLongerThanTheirFieldAreNotHanded_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("fits");
    QTest::newRow("server 63") << QStringLiteral("SMTP server") << 63 << true;
    QTest::newRow("server 64") << QStringLiteral("SMTP server") << 64 << false;
    QTest::newRow("sender 64") << QStringLiteral("sender") << 64 << false;
    QTest::newRow("receivers 320") << QStringLiteral("receiver list") << 320 << false;
    QTest::newRow("password 31") << QStringLiteral("password") << 31 << true;
    QTest::newRow("password 32") << QStringLiteral("password") << 32 << false;
}

void TestAlarmLinkSMTP::settingsLongerThanTheirFieldAreNotHanded()
{
    QFETCH(QString, what);
    QFETCH(int, bytes);
    QFETCH(bool, fits);
    SystemConfigInfo_t& s = Settings();
    // Two-byte letters, so that a cut in the middle of one would also show.
    const QString text = QString(bytes / 2, QChar(0xE9)) + QString(bytes % 2, QLatin1Char('a'));
    if (what == QLatin1String("SMTP server"))
        s.SMTPServer = text;
    else if (what == QLatin1String("sender"))
        s.SMTPSender = text;
    else if (what == QLatin1String("receiver list"))
        s.SMTPRecieverList = QStringList{QString(bytes - 1, QLatin1Char('r'))}; // and its ";"
    else
        s.SMTPPassword = QLatin1String(kPassword) + QString(bytes - int(sizeof kPassword) + 1, QLatin1Char('z'));

    SMTPMailConfig config;
    std::memset(&config, 0x55, sizeof config);
    QCOMPARE(AlarmLinkSMTP::FillMailConfig(&config), fits);
    const QStringList refused = m_log->Lines(QStringLiteral("Mail settings not handed"));
    if (fits) {
        QVERIFY(refused.isEmpty());
        QCOMPARE(QByteArray(config.szServer), s.SMTPServer.toUtf8());
        QCOMPARE(QByteArray(config.szPassword), s.SMTPPassword.toUtf8());
        QCOMPARE(config.nPort, s.SMTPPort);
        QCOMPARE(int(config.cFlag), 0);
        return;
    }
    QCOMPARE(refused.size(), 1);
    QVERIFY(refused.first().contains(what));
    QCOMPARE(uchar(config.szServer[0]), uchar(0x55)); // untouched

    // Start-up hands nothing over: a mail then fails for want of settings instead of going elsewhere.
    Start();
    Deliver(Alarm(1));
    m_link->OnSMTPTimer();
    QTRY_COMPARE_WITH_TIMEOUT(Reports(), 1, 20000);
    QVERIFY(m_log->Lines(QStringLiteral("The Email Send return,")).first().contains(QStringLiteral("no mail configuration")));
    QCOMPARE(m_server->Connections(), 0);
}

QTEST_MAIN(TestAlarmLinkSMTP)
#include "tst_alarmlinksmtp.moc"
