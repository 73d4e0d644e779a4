// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QMenu>
#include <QSignalSpy>
#include <QMimeData>
#include <QStandardItem>
#include <QPainter>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "Emap/addnewmapdlg.h"
#include "Emap/emapeditview.h"
#include "Emap/emaprealview.h"
#include "Emap/graphicsitems.h"
#include "Emap/pointitem.h"
#include "Emap/qemapview.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "Emap/qtemapeditdlg.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcustomdialog.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/emapdriving.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const char kDoorsName[] = "Office Doors";
const char kMapName[] = "Ground Floor";
const int kAlarmInput = 3;
const int kExternalAlarm = 2;
// The kind of a channel node of the device tree.
const int kChannelNode = 3;
} // namespace

// End to end: the administrator adds the site's recorder and door controller, makes a map from a floor-plan
// picture on the live-view page, drags a camera, an alarm input and a door onto it in the map editor, leaves
// the editor, opens the map in a live-view
// window, switches map flash on for the alarm input and raises that input on the site: its item flashes.
class TestEmap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmInputFlashesOnTheLiveMap();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestEmap::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestEmap::cleanupTestCase()
{
    m_client.reset();
}

void TestEmap::alarmInputFlashesOnTheLiveMap()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    MeridLogic::IDeviceManager* devices = app.m_pDeviceManager;
    QVERIFY(devices != nullptr);
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    const qint64 doors = E2EClient::AddSiteDevice(kDoorsName, "192.168.1.120");
    QVERIFY(recorder >= 0 && doors >= 0);

    // Live View from the home page.
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* rightBar = page->GetRightBar();
    MeridComponent::GroupTreeCtrl* tree = rightBar->GetGroupTree();
    QVERIFY(tree->isVisible());

    // "New Map" on the root group, answered with a name and a floor-plan picture.
    const QString planPath = m_client->Env().ConfigDir() + QStringLiteral("/floor-plan.png");
    QVERIFY(DrawFloorPlan(planPath));
    const MeridLogic::EmapInfo_t map = NewMapOnTree(tree, QString::fromLatin1(kMapName), planPath);
    QVERIFY(map.m_id >= 0);
    QCOMPARE(QString::fromStdString(map.m_name), QString::fromLatin1(kMapName));
    QCOMPARE(QImage(QString::fromStdString(map.m_picturePath)).size(), QSize(960, 640));

    // The editor opens over the page on the new map: the camera, the alarm input and the door are dragged
    // from its device tree onto the plan, and the operator leaves the editor, which saves the map.
    QtEmapEditDLG* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = ShownEmapEditor()) != nullptr, 5000);
    QCOMPARE(editor->GetMapId(), map.m_id);
    QTRY_VERIFY_WITH_TIMEOUT(
        editor->TreeModel()->GetItem(kChannelNode, E2EClient::ChannelKey(doors, MeridLogic::ChannelDoor, 0)) != nullptr,
        5000);
    QVERIFY(DropTreeNodeOnMap(editor, kChannelNode, E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 0),
                     QPointF(200, 260)));
    QVERIFY(DropTreeNodeOnMap(editor, kChannelNode, E2EClient::ChannelKey(recorder, MeridLogic::ChannelAlarmInput, kAlarmInput),
                     QPointF(520, 240)));
    QVERIFY(DropTreeNodeOnMap(editor, kChannelNode, E2EClient::ChannelKey(doors, MeridLogic::ChannelDoor, 0), QPointF(380, 420)));
    QCOMPARE(editor->Canvas()->Items().size(), 3);
    // Leaving saves the map; the register's report of the change reloads the windows that show it.
    QSignalSpy changed(rightBar, &QRealRightBar::SignalModifyEmap);
    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QTRY_VERIFY(ShownEmapEditor() == nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, 5000);
    QCoreApplication::processEvents();

    // A double click on the map in the group tree opens it in the selected live-view window.
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QCOMPARE(video->SetSelectedWnd(0), 0);
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QString::fromLatin1(kMapName))).isValid(), 5000);
    tree->scrollTo(node);
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 5000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    WndPlayInfo_t record;
    QTRY_VERIFY_WITH_TIMEOUT(video->GetWndPlayInfo(0, &record) == 0 && record.pEmapView != nullptr, 5000);
    QEmapView* emap = record.pEmapView;
    QCOMPARE(emap->GetMapId(), map.m_id);
    const QList<graphicsItems*> items = emap->GetCanvas()->GetItems();
    QCOMPARE(items.size(), 3);
    graphicsItems* input = items[1];
    QCOMPARE(input->GetKind(), 3);
    QVERIFY(input->IsOnline());
    QVERIFY(!input->Icon()->HasAlarmAnimation());

    // Map flash on for the recorder's alarm input, as the scheme page stores it; the input is raised.
    const AlarmEventKey_t key(QStringLiteral("%1$3$0$%2")
                                  .arg(recorder)
                                  .arg(E2EClient::ChannelKey(recorder, MeridLogic::ChannelAlarmInput, kAlarmInput)),
                              kExternalAlarm);
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    scheme.stBaseInfo.bEmapTwinkle = true;
    QCOMPARE(AlarmSchemeManager::GetInstance()->SetAlarmScheme(key, scheme), 0);
    QVERIFY(Sim::Site::Instance()->SetAlarmInput(kRecorderSerial, kAlarmInput, true));

    QTRY_VERIFY_WITH_TIMEOUT(input->Icon()->HasAlarmAnimation(), 10000);
    QVERIFY(!items[0]->Icon()->HasAlarmAnimation());
    QVERIFY(!items[2]->Icon()->HasAlarmAnimation());
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_emap.png")));
    Sim::Site::Instance()->SetAlarmInput(kRecorderSerial, kAlarmInput, false);
}

QTEST_MAIN(TestEmap)
#include "tst_emap.moc"
