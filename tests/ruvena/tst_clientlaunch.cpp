// The client starts the built rule-settings host for the channel of the analysing camera it added: the host logs in
// with the password it got on its input and says so on the output it shares with the client.
#include <QtTest>

#include <QFile>
#include <QTreeView>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "View/Common/qtaluievent.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treenodemenu.h"

namespace {
// The site's camera with its own analysis (the client offers the rule settings on cameras' channels).
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kPassword[] = "Admin@1234";

// Sends this process's standard output to a file while it lives, so that a program started meanwhile
// writes there too.
class CapturedStdout
{
public:
    explicit CapturedStdout(const QString& path)
    {
        fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
        }
    }
    ~CapturedStdout()
    {
        fflush(stdout);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
    }

private:
    int m_saved = -1;
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestClientLaunch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ivsChannelCfgStartsTheHost();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestClientLaunch::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestClientLaunch::cleanupTestCase()
{
    // The host runs until its window closes; the test environment ends what runs from its folders.
    m_client.reset();
}

void TestClientLaunch::ivsChannelCfgStartsTheHost()
{
    // The program folder holds the built host, as an installation does: the client starts that one.
    const QString folder = m_client->Env().ProgramDir();
    QVERIFY(QFileInfo(folder + QStringLiteral("/RuvenaDlg")).isExecutable());

    QVERIFY(E2EClient::AddSiteDevice(kCameraName, kCameraAddress) >= 0);
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);

    const QString outputPath = folder + QStringLiteral("/host-output.txt");
    // Test output goes to the file too while it is captured: checks come after.
    QByteArray output;
    bool menuShown = false;
    bool started = false;
    bool loggedIn = false;
    QStringList offered;
    {
        CapturedStdout captured(outputPath);
        // The camera has one channel: its node offers the rule settings of that channel.
        QList<MenuEntry> entries;
        menuShown = RightClickNode(bar->GetGroupTree(), QString::fromLatin1(kCameraName), entries,
                                   QStringLiteral("IVS Channel Cfg"));
        for (const MenuEntry& entry : entries)
            offered << entry.text;
        started = menuShown && QTest::qWaitFor([&] { return ReadFile(outputPath).contains("IVSParam "); }, 10000);
        loggedIn = started && QTest::qWaitFor([&] { return ReadFile(outputPath).contains("Logged in"); }, 15000);
        output = ReadFile(outputPath);
    }
    QVERIFY(menuShown);
    QVERIFY2(started, qPrintable(offered.join(QLatin1Char('|')) + QLatin1Char(' ') + QString::fromUtf8(output)));
    QVERIFY2(loggedIn, output.constData());
    // The client notes the argument it starts the host with.
    const int at = output.indexOf("IVSParam ") + 9;
    const QByteArray argument = output.mid(at, output.indexOf('\n', at) - at);
    QVERIFY2(argument.startsWith("192.168.1.64,37777,admin,,"), argument.constData());
    const QList<QByteArray> fields = argument.split(',');
    QCOMPARE(fields.size(), 8);
    const QByteArray expected = "Logged in 192.168.1.64:37777 type " + fields.at(4) + " channel " + fields.at(5);
    QVERIFY2(output.contains(expected), output.constData());
    QCOMPARE(fields.at(5), QByteArray("0"));
    QVERIFY(!argument.contains(kPassword));
    QVERIFY(!output.contains(kPassword));
    QVERIFY(!output.contains("Login failed"));
}

QTEST_MAIN(TestClientLaunch)
#include "tst_clientlaunch.moc"
