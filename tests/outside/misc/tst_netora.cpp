/*
 * Runs the SMTP_ mail functions end to end against a TestSmtpServer on the local machine. Before
 * each test or data row a fresh server listens with one known account, the library is started, and
 * two Reports objects are registered as callbacks, one for ordinary mail and one for test mail. A
 * test fills fixed-width structs, queues a mail, waits until a report or the server's own record
 * shows that it has been dealt with, and then compares what the server received. The library is
 * stopped before the server is deleted, and a test that stops it itself starts it again for the
 * cleanup.
 */
#include <cstring>

#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include "misc/netora.h"
#include "support/testfiles.h"
#include "support/testsmtpserver.h"

namespace {

// What the library reported, from its own thread.
struct Reports
{
    // Guards the list between the library's thread, which appends in Record, and the test thread,
    // which polls through Count and Last.
    QMutex mutex;
    QList<QPair<int, QString>> list;

    // Static, so that it can be registered as a plain function pointer; the object comes back
    // through the user pointer given at registration. The text is copied into a QString before the
    // call returns.
    static int Record(int code, const char* text, void* user)
    {
        auto* self = static_cast<Reports*>(user);
        QMutexLocker lock(&self->mutex);
        self->list.append({code, QString::fromUtf8(text)});
        return 0;
    }
    int Count()
    {
        QMutexLocker lock(&mutex);
        return list.size();
    }
    // On an empty list the index is -1 and value() gives a default pair, whose code 0 looks like
    // success. Callers therefore check Count first.
    QPair<int, QString> Last()
    {
        QMutexLocker lock(&mutex);
        return list.value(list.size() - 1);
    }
};

// Copies at most width bytes over a zeroed field. A text as long as the field or longer fills it
// to the end and leaves no terminating zero.
void Put(char* field, size_t width, const QByteArray& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.constData(), size_t(qMin<int>(text.size(), int(width))));
}

// The defaults match the account that init gives the server, so Config(port) alone logs in; a
// failing case overrides the password, the style or the port.
SMTPMailConfig Config(quint16 port, const QByteArray& user = "alarm", const QByteArray& password = "s3cret",
                      int style = 0)
{
    SMTPMailConfig config;
    std::memset(&config, 0, sizeof config);
    Put(config.szServer, sizeof config.szServer, "127.0.0.1");
    config.nPort = port;
    Put(config.szUser, sizeof config.szUser, user);
    Put(config.szPassword, sizeof config.szPassword, password);
    Put(config.szSender, sizeof config.szSender, "client@site.test");
    // The list ends with a separator. The tests expect exactly two recipients, so the last
    // semicolon must not produce an empty third one.
    Put(config.szReceivers, sizeof config.szReceivers, "guard@site.test;chief@site.test;");
    config.nEncryptStyle = style;
    return config;
}

SMTPAttachment Attach(const QString& path, const QString& name)
{
    SMTPAttachment attachment;
    std::memset(&attachment, 0, sizeof attachment);
    Put(attachment.szPath, sizeof attachment.szPath, path.toUtf8());
    // Takes the part after the last slash: "/tmp/x/a.jpg" gives "a.jpg". The name shown to the
    // recipient is passed separately and may differ from it.
    Put(attachment.szFileName, sizeof attachment.szFileName, path.section(QLatin1Char('/'), -1).toUtf8());
    Put(attachment.szAttachName, sizeof attachment.szAttachName, name.toUtf8());
    return attachment;
}

} // namespace

// The mail library against a small SMTP server of the test's own on localhost.
class TestNetora : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so no row inherits another's server.
    void init();
    void cleanup();
    void mailWithAttachmentsReachesTheServer_data();
    void mailWithAttachmentsReachesTheServer();
    void failuresAreReportedAndNothingIsSent_data();
    void failuresAreReportedAndNothingIsSent();
    void testMailUsesItsOwnConfigurationAndCallback();
    void stopIsNotHeldByAServerThatNeverAnswersQuit();

private:
    TestSmtpServer* m_server = nullptr;
    // Registered with the flag false for ordinary mail; m_test is registered with true and hears
    // about SMTP_Test.
    Reports m_alarm;
    Reports m_test;
};

void TestNetora::init()
{
    m_server = new TestSmtpServer(this);
    QVERIFY(m_server->Listen());
    m_server->SetAccount(QStringLiteral("alarm"), QStringLiteral("s3cret"));
    // Both lists live as long as the test object, so the last row's reports are dropped here,
    // before the library starts and can append new ones.
    m_alarm.list.clear();
    m_test.list.clear();
    QCOMPARE(SMTP_Init(), 0);
    QCOMPARE(SMTP_AddMessageCallBack(&Reports::Record, &m_alarm, false), 0);
    QCOMPARE(SMTP_AddMessageCallBack(&Reports::Record, &m_test, true), 0);
}

void TestNetora::cleanup()
{
    // The library stops first, while the server is still there for any work left in the queue.
    QCOMPARE(SMTP_UnInit(), 0);
    QVERIFY(!SMTP_IsInitialised());
    delete m_server;
    m_server = nullptr;
}

void TestNetora::mailWithAttachmentsReachesTheServer_data()
{
    QTest::addColumn<QString>("mechanism");
    QTest::newRow("login") << QStringLiteral("LOGIN");
    QTest::newRow("plain") << QStringLiteral("PLAIN");
}

void TestNetora::mailWithAttachmentsReachesTheServer()
{
    QFETCH(QString, mechanism);
    m_server->SetMechanisms({mechanism});
    QTemporaryDir dir(QStringLiteral("/tmp/ntr-XXXXXX"));
    const QString first = dir.filePath(QStringLiteral("a.jpg"));
    const QString second = dir.filePath(QStringLiteral("b.jpg"));
    QByteArray binary(3000, '\0');
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once, zero, CR
    // and LF included. An encoding that loses any of them fails the comparison below.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    QVERIFY(TestFiles::WriteAll(first, binary));
    // The file contains the line with a single dot that ends a mail in SMTP; sent raw, it would
    // cut the message short.
    QVERIFY(TestFiles::WriteAll(second, "\r\n.\r\nsecond"));

    const SMTPMailConfig config = Config(m_server->Port());
    QCOMPARE(SMTP_SetMailConfig(&config, false), 0);
    SMTPMail mail;
    Put(mail.szSubject, sizeof mail.szSubject, QStringLiteral("Alarm at Tür 1").toUtf8());
    // The second line starts with a dot, which SMTP doubles on the way. The body must arrive with
    // one dot again.
    Put(mail.szBody, sizeof mail.szBody, "line one\n.line two\n");
    mail.vecAttachments.push_back(Attach(first, QStringLiteral("2024-03-01-10:00:00-Grüne_Tür.jpg")));
    // This file is never created. The mail must still go out with the other two attachments, and
    // the report has code 0 but names the missing file.
    mail.vecAttachments.push_back(Attach(dir.filePath(QStringLiteral("gone.jpg")), QStringLiteral("gone.jpg")));
    mail.vecAttachments.push_back(Attach(second, QStringLiteral("b \"quoted\".jpg")));
    QCOMPARE(SMTP_SendEmail(&mail), 0);

    // The 0 from SMTP_SendEmail says only that the mail was taken. The outcome comes later through
    // the callback, so the test polls for it.
    QTRY_COMPARE_WITH_TIMEOUT(m_alarm.Count(), 1, 20000);
    QCOMPARE(m_alarm.Last().first, 0);
    QVERIFY2(m_alarm.Last().second.contains(QStringLiteral("gone.jpg")), qPrintable(m_alarm.Last().second));
    QCOMPARE(m_server->Mails().size(), 1);
    const ReceivedMail& got = m_server->Mails().first();
    QCOMPARE(got.login, QStringLiteral("alarm"));
    QCOMPARE(got.mailFrom, QStringLiteral("client@site.test"));
    QCOMPARE(got.rcptTo, QStringList({QStringLiteral("guard@site.test"), QStringLiteral("chief@site.test")}));
    QCOMPARE(got.Subject(), QStringLiteral("Alarm at Tür 1"));
    QCOMPARE(got.Body(), QStringLiteral("line one\n.line two\n"));
    const auto files = got.Attachments();
    QCOMPARE(files.size(), 2);
    QCOMPARE(files.at(0).first, QStringLiteral("2024-03-01-10:00:00-Grüne_Tür.jpg"));
    QCOMPARE(files.at(0).second, binary);
    QCOMPARE(files.at(1).first, QStringLiteral("b \"quoted\".jpg"));
    QCOMPARE(files.at(1).second, QByteArray("\r\n.\r\nsecond"));
    QCOMPARE(m_test.Count(), 0);
}

void TestNetora::failuresAreReportedAndNothingIsSent_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("refusedLogins");

    QTest::newRow("wrong password") << true << true << QByteArray("guess") << 0 << 1 << 1;
    QTest::newRow("unreachable server") << true << false << QByteArray("s3cret") << 0 << 2 << 0;
    // The settings ask for TLS and the server offers none: the login never goes out in the clear.
    QTest::newRow("tls not offered") << true << true << QByteArray("s3cret") << 1 << 2 << 0;
    // The password is empty because none is ever set. The row comes after three that did set a
    // configuration, so it also needs the stop and start between rows to forget that one.
    QTest::newRow("no configuration") << false << true << QByteArray() << 0 << 1 << 0;
}

void TestNetora::failuresAreReportedAndNothingIsSent()
{
    QFETCH(bool, configured);
    QFETCH(bool, reachable);
    QFETCH(QByteArray, password);
    QFETCH(int, style);
    QFETCH(int, code);
    QFETCH(int, refusedLogins);

    if (configured) {
        const SMTPMailConfig config =
            Config(reachable ? m_server->Port() : TestSmtpServer::ClosedPort(), "alarm", password, style);
        QCOMPARE(SMTP_SetMailConfig(&config, false), 0);
    }
    SMTPMail mail;
    Put(mail.szSubject, sizeof mail.szSubject, "subject");
    Put(mail.szBody, sizeof mail.szBody, "body\n");
    QCOMPARE(SMTP_SendEmail(&mail), 0);

    QTRY_COMPARE_WITH_TIMEOUT(m_alarm.Count(), 1, 20000);
    QCOMPARE(m_alarm.Last().first, code);
    // Each string contains the empty string, so with an empty password the check would fail on any
    // report; the account's password is looked for instead.
    QVERIFY(!m_alarm.Last().second.contains(QString::fromUtf8(password.isEmpty() ? "s3cret" : password)));
    QCOMPARE(m_server->RefusedLogins(), refusedLogins);
    if (style != 0)
        QVERIFY(m_server->TriedPasswords().isEmpty());
    QVERIFY(m_server->Mails().isEmpty());
    // A report is final: nothing is retried behind the caller's back (stopping waits for all queued work).
    QCOMPARE(SMTP_UnInit(), 0);
    QCOMPARE(m_alarm.Count(), 1);
    QVERIFY(m_server->Mails().isEmpty());
    // Started again so that cleanup finds a running library and its SMTP_UnInit check holds.
    QCOMPARE(SMTP_Init(), 0);
}

void TestNetora::testMailUsesItsOwnConfigurationAndCallback()
{
    const SMTPMailConfig good = Config(m_server->Port());
    const SMTPMailConfig bad = Config(m_server->Port(), "alarm", "wrong");
    // The ordinary configuration has the wrong password. Were SMTP_Test to use it, the login would
    // be refused and the report would not have code 0.
    QCOMPARE(SMTP_SetMailConfig(&bad, false), 0);
    QCOMPARE(SMTP_SetMailConfig(&good, true), 0);
    QCOMPARE(SMTP_Test(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_test.Count(), 1, 20000);
    QCOMPARE(m_test.Last().first, 0);
    QCOMPARE(m_alarm.Count(), 0);
    QCOMPARE(m_server->Mails().size(), 1);
    QCOMPARE(m_server->Mails().first().rcptTo.size(), 2);
}

void TestNetora::stopIsNotHeldByAServerThatNeverAnswersQuit()
{
    m_server->SetAnswersQuit(false);
    const SMTPMailConfig config = Config(m_server->Port());
    QCOMPARE(SMTP_SetMailConfig(&config, false), 0);
    SMTPMail mail;
    Put(mail.szSubject, sizeof mail.szSubject, "subject");
    Put(mail.szBody, sizeof mail.szBody, "body\n");
    QCOMPARE(SMTP_SendEmail(&mail), 0);
    // Once QUIT has arrived the mail has been handed over and the library waits for an answer that
    // will not come; this is the state the stop has to cope with.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->Quits(), 1, 20000);
    QCOMPARE(m_server->Mails().size(), 1);

    // The mail is the server's; the library's end waits at most its grace for the farewell, not the two
    // minutes the transfer library gives a server's answer. The client's exit waits for this.
    QElapsedTimer stopping;
    stopping.start();
    QCOMPARE(SMTP_UnInit(), 0);
    QVERIFY2(stopping.elapsed() < 30000, qPrintable(QStringLiteral("%1 ms").arg(stopping.elapsed())));
    // One report with code 0: the missing answer to QUIT neither turns the delivered mail into a
    // failure nor adds a second report.
    QCOMPARE(m_alarm.Count(), 1);
    QCOMPARE(m_alarm.Last().first, 0);
    QCOMPARE(SMTP_Init(), 0);
}

QTEST_GUILESS_MAIN(TestNetora)
#include "tst_netora.moc"
