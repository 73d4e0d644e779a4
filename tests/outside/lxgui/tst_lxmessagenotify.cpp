#include <QtTest>

#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "os/osprocess.h"
#include "support/korvanetestenv.h"

class TestLXMessageNotify : public QObject
{
    Q_OBJECT
private slots:
    void programShowsNotificationsAndEndsWithTheChannel();
    void programEndsWhenItsClientDies();
    void notificationsWithoutProgramAreKept();

private:
    static QString Program() { return KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/LXMessageNotify"); }
};

void TestLXMessageNotify::programShowsNotificationsAndEndsWithTheChannel()
{
    KorvaneTestEnv env;
    LXGUI::LXMessageNotify notify;
    notify.SetProgramPath(Program());
    notify.SetParam({env.ProgramDir() + QStringLiteral("/Languages/LXMessageNotify_en.qm")}, {QStringLiteral("DustyBlue")},
                    QStringLiteral("English"));
    QVERIFY(notify.StartMessageProcess());
    const qint64 pid = notify.MessageProcessId();
    QVERIFY(Os::IsProcessAlive(pid));
    QVERIFY(notify.StartMessageProcess()); // already running: the same program
    QCOMPARE(notify.MessageProcessId(), pid);

    QSignalSpy shown(&notify, &LXGUI::LXMessageNotify::SignalNotificationShown);
    notify.SetMessageNotifyTitle(QStringLiteral("Prompt"));
    notify.AddTextNotification(QStringLiteral("设备已添加"));
    notify.AddFileNotification(QStringLiteral("Export successfully!"), QStringLiteral("/tmp/export.csv"));
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 10000);
    // A text notification carries the program's title, not one of its own.
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("text"));
    QCOMPARE(shown.at(0).at(1).toString(), QStringLiteral("Prompt"));
    QCOMPARE(shown.at(0).at(2).toString(), QStringLiteral("设备已添加"));
    QCOMPARE(shown.at(1).at(1).toString(), QStringLiteral("Export successfully!"));
    QCOMPARE(shown.at(1).at(2).toString(), QStringLiteral("/tmp/export.csv"));

    notify.StopMessageProcess();
    QVERIFY(!notify.IsMessageProcessRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!Os::IsProcessAlive(pid), 5000);
}

void TestLXMessageNotify::programEndsWhenItsClientDies()
{
    // The client is the writing end of the program's input; here a stand-in process that is killed
    // outright, as a crashing client would be.
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60 | \"$0\" & wait"), Program()});
    QVERIFY(shell.waitForStarted(KorvaneTest::WaitMs(10000)));
    qint64 writer = 0;
    qint64 program = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
            Os::PROCESSENTRY32 entry;
            for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
                if (entry.th32ParentProcessID != shell.processId())
                    continue;
                if (entry.szExeFile == QLatin1String("sleep"))
                    writer = entry.th32ProcessID;
                else if (entry.szExeFile == QLatin1String("LXMessageNotify"))
                    program = entry.th32ProcessID;
            }
            return writer && program;
        }(),
        10000);
    QTest::qWait(300); // let it come up and wait on its input
    QVERIFY(Os::IsProcessAlive(program));
    QVERIFY(Os::TerminateProcess(Os::OpenProcess(writer)));
    QTRY_VERIFY_WITH_TIMEOUT(!Os::IsProcessAlive(program), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(shell.state(), QProcess::NotRunning, 5000);
}

void TestLXMessageNotify::notificationsWithoutProgramAreKept()
{
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    QCOMPARE(notify, LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance());
    notify->ClearHistory();
    notify->AddTextNotification(QStringLiteral("The checked amount shall not be more than 16!"));
    notify->AddPictureNotification(QStringLiteral("Snapshot"), QStringLiteral("/tmp/a.jpg"));
    QCOMPARE(notify->History().size(), 2);
    QCOMPARE(notify->History().at(0).text, QStringLiteral("The checked amount shall not be more than 16!"));
    QCOMPARE(notify->History().at(1).kind, QStringLiteral("picture"));
    for (int i = 0; i < 150; ++i)
        notify->AddTextNotification(QString::number(i));
    QCOMPARE(notify->History().size(), 100);
    QCOMPARE(notify->History().last().text, QStringLiteral("149"));
}

QTEST_MAIN(TestLXMessageNotify)
#include "tst_lxmessagenotify.moc"
