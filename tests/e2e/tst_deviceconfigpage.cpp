// The device configuration module as the operator reaches it in the running client: the site's analysis
// server added through the device list, the module opened from its home tile, the server clicked in the
// module's tree, and its configuration page telling the stream each of its analysis channels takes.

#include <QtTest>

#include "View/Common/qtaluievent.h"
#include "View/MainForm/deviceconfig.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/devicetreemodelbase.h"
#include "nexa/confidadevcfg.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

// Runs the real client once and walks one path through it: start, add the analysis server, open
// the configuration module, click the server's tree node, then read back what the page shows. The
// client lives in m_client from initTestCase to cleanupTestCase, so the test function can rely on
// it being up; a failed start fails initTestCase, and Qt Test then skips the function.
class TestDeviceConfigPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void analysisServerTellsItsStreams();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestDeviceConfigPage::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestDeviceConfigPage::cleanupTestCase()
{
    m_client.reset();
}

void TestDeviceConfigPage::analysisServerTellsItsStreams()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1440, 900);
    const qint64 server = E2EClient::AddThroughDeviceList("Analysis Server", "192.168.1.90");
    QVERIFY(server > 0);

    auto* page = qobject_cast<DeviceConfig*>(E2EClient::OpenModule(DEV_CFG_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    MeridComponent::GroupTreeCtrl* tree = page->LeftBar()->Tree();
    // Looks the node up afresh at each call, as an index kept from an earlier poll could go stale
    // when the model changes. The -1 asks for all hits at any depth, because the id alone does not
    // settle it: the node must also be of kind 2. With no such node the index is invalid, which
    // the wait below polls on.
    const auto node = [&] {
        for (const QModelIndex& found : tree->model()->match(tree->model()->index(0, 0), MeridModel::TreeRoleNodeId,
                                                              server, -1, Qt::MatchRecursive | Qt::MatchExactly)) {
            if (found.data(MeridModel::TreeRoleNodeKind).toInt() == 2)
                return found;
        }
        return QModelIndex();
    };
    QTRY_VERIFY(node().isValid());
    tree->scrollTo(node());
    // The click is sent to a viewport position, so the row's centre has to lie inside the viewport
    // first; otherwise the click would miss the node.
    QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(node()).center()));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node()).center());

    // Compared without a wait: the page has to take the selection within the click itself.
    QCOMPARE(page->ShownDeviceId(), server);
    Nexa::QDevCfgComp* component = page->GetDevCfgPage();
    QVERIFY(component->IsConfigEnabled());
    QVERIFY(component->ShownText().startsWith(QStringLiteral("Analysis Server\n")));
    QVERIFY(component->ShownText().endsWith(QStringLiteral("\nAnalysed streams: 1 main, 2 assist, 3 main")));
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_device_config.png")));
}

QTEST_MAIN(TestDeviceConfigPage)
#include "tst_deviceconfigpage.moc"
