// The client starts the built rule-settings host from the live view's device tree for the channels that have analysis
// rules: the host logs in with the password it got on its input, opens the editor the channel's analysis needs and says
// so on the output it shares with the client.
// ctest-memory-sanitize: 17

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
#include "support/treecheckbox.h"
#include "support/treenodemenu.h"

namespace {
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
    void analyserChannelsOpenTheirEditor_data();
    void analyserChannelsOpenTheirEditor();
    void nothingToConfigureOffersNoEntry();

private:
    QRealRightBar* RightBar();
    // The live view's group tree node of the device (or of its first channel) while the tree shows the device
    // online with its channels; invalid otherwise.
    static QModelIndex Node(QRealRightBar* bar, qint64 device, bool channel);
    // Right-clicks the node, chooses "IVS Channel Cfg" and gives what the host wrote once the line that starts
    // with until came (or after 20 s); outputs of hosts started before go to files of their own.
    QByteArray LaunchFrom(qint64 device, bool channel, const QByteArray& until, QStringList* offered);

    std::unique_ptr<E2EClient> m_client;
    int m_launches = 0;
};

void TestClientLaunch::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The program folder holds the built host, as an installation does: the client starts that one.
    QVERIFY(QFileInfo(m_client->Env().ProgramDir() + QStringLiteral("/RuvenaDlg")).isExecutable());
}

void TestClientLaunch::cleanupTestCase()
{
    // The host runs until its window closes; the test environment ends what runs from its folders.
    m_client.reset();
}

QRealRightBar* TestClientLaunch::RightBar()
{
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    return page != nullptr ? page->GetRightBar() : nullptr;
}

QModelIndex TestClientLaunch::Node(QRealRightBar* bar, qint64 device, bool channel)
{
    const QModelIndex shown = TreeCheckBox::Shown(bar->GetGroupTree(), 2, device);
    const QModelIndex first = TreeCheckBox::FindOfKind(bar->GetGroupTree()->model(), shown, 3, -1);
    if (!first.isValid() || !shown.data(MeridModel::TreeRoleOnline).toBool())
        return QModelIndex();
    return channel ? first : shown;
}

QByteArray TestClientLaunch::LaunchFrom(qint64 device, bool channel, const QByteArray& until, QStringList* offered)
{
    const QString outputPath =
        m_client->Env().ProgramDir() + QStringLiteral("/host-output-%1.txt").arg(++m_launches);
    QRealRightBar* bar = RightBar();
    if (bar == nullptr || !QTest::qWaitFor([&] { return Node(bar, device, channel).isValid(); }, KorvaneTest::WaitMs(10000)))
        return "<no node>";
    // Test output goes to the file too while it is captured: checks come after.
    CapturedStdout captured(outputPath);
    QList<MenuEntry> entries;
    const bool shown = RightClickFound(bar->GetGroupTree(), [&] { return Node(bar, device, channel); }, entries,
                                       QStringLiteral("IVS Channel Cfg"));
    for (const MenuEntry& entry : entries)
        offered->append(entry.text);
    if (shown && offered->contains(QStringLiteral("IVS Channel Cfg")))
        (void)QTest::qWaitFor([&] { return ReadFile(outputPath).contains(until); }, KorvaneTest::WaitMs(20000));
    return ReadFile(outputPath);
}

void TestClientLaunch::ivsChannelCfgStartsTheHost()
{
    // A one-channel camera analysing its own pictures: its device node offers the rule settings of channel 0.
    const qint64 camera = E2EClient::AddSiteDevice("Depot Plate Picture", "192.168.1.96");
    QVERIFY(camera >= 0);
    QStringList offered;
    const QByteArray output = LaunchFrom(camera, false, "Loaded type", &offered);
    QVERIFY2(offered.contains(QStringLiteral("IVS Channel Cfg")),
             qPrintable(offered.join(QLatin1Char('|')) + QLatin1Char(' ') + QString::fromUtf8(output)));
    // The client notes the argument it starts the host with.
    const int at = output.indexOf("IVSParam ") + 9;
    QVERIFY2(at >= 9, output.constData());
    const QByteArray argument = output.mid(at, output.indexOf('\n', at) - at);
    QCOMPARE(argument, QByteArray("192.168.1.96,37777,admin,,9,0,0,1"));
    QVERIFY2(output.contains("Logged in 192.168.1.96:37777 type 9 channel 0"), output.constData());
    QVERIFY2(output.contains("Loaded type 9 QIvsPlatePicConfigWidget"), output.constData());
    QVERIFY(!output.contains(kPassword));
    QVERIFY(!output.contains("Login failed"));
}

void TestClientLaunch::analyserChannelsOpenTheirEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("editor");
    // Each analyser's channels report the kind of analysis they run; the host opens that kind's editor.
    QTest::newRow("general") << "Analysis Server" << "192.168.1.90" << 1 << "QIvsConfigWidget";
    QTest::newRow("people counting") << "Archive Analyser" << "192.168.1.91" << 13 << "QIvsPeopleCounterConfigWidget";
    QTest::newRow("plate") << "Toll Plate Camera" << "192.168.1.94" << 8 << "QIvsPlateConfigWidget";
    QTest::newRow("multi-scene traffic") << "Boulevard Traffic Dome" << "192.168.1.97" << 11
                                         << "QIvsMultiSceneTrafficEventConfigWidget";
    QTest::newRow("master-slave") << "Plaza Master-Slave" << "192.168.1.98" << 7 << "QIvsMasterSlaveConfigWidget";
    QTest::newRow("master-slave traffic") << "Harbour Master-Slave Traffic" << "192.168.1.101" << 12
                                          << "QIvsMasterSlaveTrafficEventConfigWidget";
    QTest::newRow("tracking speed dome") << "Crossing Tracking Dome" << "192.168.1.102" << 4
                                         << "QIvsIntelliTrackSDConfigWidget";
}

void TestClientLaunch::analyserChannelsOpenTheirEditor()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QString, editor);
    const qint64 device = E2EClient::AddSiteDevice(name.toLatin1().constData(), address.toLatin1().constData());
    QVERIFY(device >= 0);
    QStringList offered;
    const QByteArray output = LaunchFrom(device, true, "Loaded type", &offered);
    QVERIFY2(offered.contains(QStringLiteral("IVS Channel Cfg")),
             qPrintable(offered.join(QLatin1Char('|')) + QLatin1Char(' ') + QString::fromUtf8(output)));
    const QByteArray loggedIn = QStringLiteral("Logged in %1:37777 type %2 channel 0").arg(address).arg(type).toLatin1();
    QVERIFY2(output.contains(loggedIn), output.constData());
    const QByteArray loaded = QStringLiteral("Loaded type %1 %2").arg(type).arg(editor).toLatin1();
    QVERIFY2(output.contains(loaded), output.constData());
    QVERIFY(!output.contains(kPassword));
}

void TestClientLaunch::nothingToConfigureOffersNoEntry()
{
    // The camera has no analysis channels: neither its node nor its channel's offers rules to edit.
    const qint64 camera = E2EClient::AddSiteDevice("Entrance Bullet", "192.168.1.64");
    QVERIFY(camera >= 0);
    for (const bool channel : {false, true}) {
        QStringList offered;
        const QByteArray output = LaunchFrom(camera, channel, "IVSParam", &offered);
        QVERIFY2(offered.contains(QStringLiteral("Main Stream")), output.constData());
        QVERIFY2(!offered.contains(QStringLiteral("IVS Channel Cfg")), qPrintable(offered.join(QLatin1Char('|'))));
        QVERIFY(!output.contains("IVSParam"));
    }
}

QTEST_MAIN(TestClientLaunch)
#include "tst_clientlaunch.moc"
