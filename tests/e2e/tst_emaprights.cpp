// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// End to end from an empty configuration folder: the administrator adds the site's recorder and door
// controller, draws a map with a camera and a door on it and opens the door from the live map; then adds,
// through the user pages, a role and a user with live view and events on one camera. Logged in as that user,
// the map's door command and the map's edit and delete are refused with the message: nothing reaches the
// door controller, the map stays, and the operation log holds every command and refusal.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <atomic>

#include "Emap/addnewmapdlg.h"
#include "Emap/emapeditview.h"
#include "Emap/emapoperationright.h"
#include "Emap/emaprealview.h"
#include "Emap/graphicsitems.h"
#include "Emap/pointitem.h"
#include "Emap/qemapview.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "Emap/qtemapeditdlg.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "UserMgrCtrl/baselineedit.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcustomdialog.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/emapdriving.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"
#include "support/userpages.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kDoorsName[] = "Office Doors";
const char kDoorsSerial[] = "KVAC0006";
const char kMapName[] = "Ground Floor";
const char kRoleName[] = "Door Watch";
const char kUserName[] = "doorwatch";
const char kUserPassword[] = "Watch#2025";
const int kChannelNode = 3;
// Menu rights of the role: live view and events (entries 0 and 2 of the menu-right list).
const QSet<int> kMenuRights{0, 2};

bool SiteDoorOpen(int door)
{
    Sim::DeviceRecord record;
    return Sim::Site::Instance()->FindBySerial(kDoorsSerial, &record) && door < int(record.doors.size())
           && record.doors[size_t(door)].open;
}

// Operation log rows of that type, oldest first.
std::vector<Nexa::ClientLogInfo> LogRows(int type)
{
    std::vector<Nexa::ClientLogInfo> rows;
    for (const Nexa::ClientLogInfo& row : TalClientApp().m_pClientLogSearchComponent->GetLogs()) {
        if (row.nLogClass == 2 && row.nLogType == type)
            rows.push_back(row);
    }
    return rows;
}
} // namespace

class TestEmapRights : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void doorsAndMapsFollowTheOperatorsRights();

private:
    void AdministratorDrawsMapAndOpensDoor();
    void AdministratorAddsRoleAndUser();
    void UserIsRefusedDoorAndMapChanges();
    // Opens the map in the first window of the live view from the group tree; the map's view.
    void GrantLiveViewOnCamera(QUserRoleChannelRightWnd* rights);
    // Right-clicks the map's node in the group tree and takes the entry.
    void ChooseOnMapNode(QRealRightBar* rightBar, const QString& entry);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_recorder = -1;
    qint64 m_doors = -1;
    qint64 m_camera = -1;
    qint64 m_mapId = -1;
    int m_door = -1;
    QString m_mapFile;
    std::atomic<int> m_doorChanges{0};
    int m_siteObserver = 0;
};

void TestEmapRights::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_siteObserver = Sim::Site::Instance()->AddObserver([this](const Sim::SiteEvent& event) {
        if (event.kind == Sim::SiteEvent::DoorStateChanged && event.serialNumber == kDoorsSerial)
            ++m_doorChanges;
    });
}

void TestEmapRights::cleanupTestCase()
{
    Sim::Site::Instance()->RemoveObserver(m_siteObserver);
    m_client.reset();
}

void TestEmapRights::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestEmapRights::doorsAndMapsFollowTheOperatorsRights()
{
    AdministratorDrawsMapAndOpensDoor();
    if (QTest::currentTestFailed())
        return;
    AdministratorAddsRoleAndUser();
    if (QTest::currentTestFailed())
        return;
    UserIsRefusedDoorAndMapChanges();
}

void TestEmapRights::ChooseOnMapNode(QRealRightBar* rightBar, const QString& entry)
{
    MeridComponent::GroupTreeCtrl* tree = rightBar->GetGroupTree();
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QString::fromLatin1(kMapName))).isValid(), 5000);
    tree->scrollTo(node);
    QTRY_VERIFY(tree->indexAt(tree->visualRect(node).center()) == node);
    ChooseInNextMenu(entry);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, tree->visualRect(node).center());
}

void TestEmapRights::AdministratorDrawsMapAndOpensDoor()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 860);
    m_recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    m_doors = E2EClient::AddSiteDevice(kDoorsName, "192.168.1.120");
    QVERIFY(m_recorder >= 0 && m_doors >= 0);
    QTRY_VERIFY_WITH_TIMEOUT((m_camera = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, 0)) >= 0, 10000);

    // "New Map" on the root group of the live view's tree, answered with a name and a floor plan.
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    MeridComponent::GroupTreeCtrl* tree = page->GetRightBar()->GetGroupTree();
    const QString planPath = m_client->Env().ConfigDir() + QStringLiteral("/floor-plan.png");
    QVERIFY(DrawFloorPlan(planPath));
    const MeridLogic::EmapInfo_t created = NewMapOnTree(tree, QString::fromLatin1(kMapName), planPath);
    QVERIFY(created.m_id >= 0);
    m_mapId = created.m_id;
    m_mapFile = QString::fromStdString(created.m_mapPath);
    QVERIFY(LogRows(kLogAddMap).size() == 1);

    // The editor opens on it: the camera and the first door go onto the plan; Return saves.
    QtEmapEditDLG* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = ShownEmapEditor()) != nullptr, 5000);
    const qint64 door = E2EClient::ChannelKey(m_doors, MeridLogic::ChannelDoor, 0);
    QTRY_VERIFY_WITH_TIMEOUT(editor->TreeModel()->GetItem(kChannelNode, door) != nullptr, 5000);
    QVERIFY(DropTreeNodeOnMap(editor, kChannelNode, m_camera, QPointF(200, 260)));
    QVERIFY(DropTreeNodeOnMap(editor, kChannelNode, door, QPointF(380, 420)));
    QCOMPARE(editor->Canvas()->Items().size(), 2);
    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QTRY_VERIFY(ShownEmapEditor() == nullptr);

    // On the live map the administrator opens the door: the controller opens it, and the log says so.
    QEmapView* map = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((map = OpenMapInLiveView(page, QString::fromLatin1(kMapName))) != nullptr && map->GetCanvas()->GetItems().size() == 2,
                             10000);
    graphicsItems* doorItem = map->GetCanvas()->GetItems().at(1);
    QCOMPARE(doorItem->GetKind(), 4);
    m_door = doorItem->GetChannel();
    QVERIFY(!SiteDoorOpen(m_door));
    // The operator commands a door the map shows online.
    QTRY_VERIFY_WITH_TIMEOUT(doorItem->IsOnline() && TalClientApp().m_pDeviceManager->IsDeviceOnline(m_doors), 10000);
    QStringList offered;
    // Said when it fails: what the menu offered and whether the controller answered.
    const auto seen = [&] {
        const bool online = TalClientApp().m_pDeviceManager->IsDeviceOnline(m_doors);
        return offered.join(QLatin1Char(',')) + (online ? QStringLiteral(", online") : QStringLiteral(", offline"));
    };
    // The editor's save reaches the live map a moment later and reads it again; a menu open then loses its
    // item and the choice with it, as it would for the operator, who asks again on the map as it now stands.
    bool doorOpened = false;
    for (int attempt = 0; attempt < 3 && !doorOpened; ++attempt) {
        offered.clear();
        doorItem = map->GetCanvas()->GetItems().at(1);
        ChooseInNextMenu(QStringLiteral("Open Door"), &offered);
        RightClickIcon(map->GetCanvas(), doorItem);
        QTRY_VERIFY(!offered.isEmpty());
        doorOpened = QTest::qWaitFor([&] { return SiteDoorOpen(m_door); }, KorvaneTest::WaitMs(3000));
    }
    QVERIFY2(doorOpened, qPrintable(seen()));
    // The log tells the door opened once the controller's answer has come, a moment after the door moved.
    QTRY_COMPARE_WITH_TIMEOUT(LogRows(kLogOpenDoor).size(), size_t(1), KorvaneTest::WaitMs(5000));
    const std::vector<Nexa::ClientLogInfo> opened = LogRows(kLogOpenDoor);
    QCOMPARE(QString::fromUtf8(opened.front().szUserName), UserRoleVudeve::AdminUserName());
    QCOMPARE(QString::fromUtf8(opened.front().szDeviceName), QString::fromLatin1(kDoorsName));
    // The controller's alarm inputs are numbered from 0 too: the row names the door.
    QCOMPARE(QString::fromUtf8(opened.front().szChannelName), QStringLiteral("Main Door"));
    QCOMPARE(QString::fromUtf8(opened.front().szDetail), QString());
    QVERIFY(Sim::Site::Instance()->SetDoorOpen(kDoorsSerial, m_door, false));
    Sim::Site::Instance()->Flush();
}

void TestEmapRights::GrantLiveViewOnCamera(QUserRoleChannelRightWnd* rights)
{
    QPushButton* preview = rights->Button(0);
    QVERIFY(preview->isVisible());
    preview->click();
    GroupTreeWithChannelRight* tree = rights->GetTree()->GetTreeCtrl();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, kChannelNode, m_camera).isValid());
    QVERIFY(TreeCheckBox::Click(tree, kChannelNode, m_camera));
    QTRY_COMPARE(TreeCheckBox::Mark(tree, kChannelNode, m_camera), int(Qt::Checked));
}

void TestEmapRights::AdministratorAddsRoleAndUser()
{
    // The live view took the home page's place; the module opens from the window's frame.
    QContainManager* frame = QContainManager::Existing();
    QVERIFY(frame != nullptr);
    frame->OpenModuleByIndex(USER_MODULE, 0, false);
    auto* page = qobject_cast<QUserMgrCtrl*>(E2EClient::CurrentPage());
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    // Focus goes where the operator types only in the active window; the map's pop-ups took it last.
    QApplication::setActiveWindow(E2EClient::MainWindow());
    QTRY_VERIFY(E2EClient::MainWindow()->isActiveWindow());
    const QUserRoleWnd::Form& list = page->GetUserRoleWnd()->GetForm();

    // The role: live view and events only, live view on the one camera.
    QTest::mouseClick(list.btnAddRole, Qt::LeftButton);
    QRoleRightEditor* roleEditor = list.wndRole;
    QTRY_VERIFY(roleEditor->isVisible() && roleEditor->IsEditing());
    const QRoleRightEditor::Form& role = roleEditor->GetForm();
    QVERIFY(TypeIntoField(role.edtName, QString::fromLatin1(kRoleName), role.edtRemark));
    for (QWidget* widget : role.wndMenuRightChk->Widgets()) {
        auto* box = qobject_cast<QAbstractButton*>(widget);
        QVERIFY(box != nullptr);
        if (box->isChecked() != kMenuRights.contains(box->property("iIndexOfRight").toInt()))
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        QCOMPARE(box->isChecked(), kMenuRights.contains(box->property("iIndexOfRight").toInt()));
    }
    GrantLiveViewOnCamera(role.wndChannelRight);
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(role.btnSave, Qt::LeftButton);
    QTRY_VERIFY(!roleEditor->IsEditing());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));

    // The user in that role, with the same camera.
    QTreeWidgetItem* roleItem = FindTreeItem(list.treeUserRole, QString::fromLatin1(kRoleName));
    QVERIFY(roleItem != nullptr);
    list.treeUserRole->setCurrentItem(roleItem);
    QTest::mouseClick(list.btnAddUser, Qt::LeftButton);
    QUserRightEditor* userEditor = list.wndUser;
    QTRY_VERIFY(userEditor->isVisible() && userEditor->IsEditing());
    const QUserRightEditor::Form& user = userEditor->GetForm();
    QCOMPARE(user.comboRole->currentText(), QString::fromLatin1(kRoleName));
    QVERIFY(TypeIntoField(user.edtName, QString::fromLatin1(kUserName), user.edtPassWord));
    QVERIFY(TypeIntoField(user.edtPassWord, QString::fromLatin1(kUserPassword), user.edtConfirm));
    QVERIFY(TypeIntoField(user.edtConfirm, QString::fromLatin1(kUserPassword), user.edtRemark));
    GrantLiveViewOnCamera(user.wndChannelRight);
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(user.btnSave, Qt::LeftButton);
    QTRY_VERIFY(!userEditor->IsEditing());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
}

void TestEmapRights::UserIsRefusedDoorAndMapChanges()
{
    // A change of user starts the program again, with the new user's login.
    const QString failure = m_client->RestartAsNewProcess([](QDialog* dialog) {
        return AnswerLoginAs(dialog, QString::fromLatin1(kUserName), QString::fromLatin1(kUserPassword));
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(UserRoleVudeve::GetLoginUserName(), QString::fromLatin1(kUserName));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 860);
    QContainManager* frame = QContainManager::Existing();
    QVERIFY(frame != nullptr);
    frame->OpenModuleByIndex(REALPLAY_MODULE, 0, false);
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::CurrentPage());
    QVERIFY2(page != nullptr, E2EClient::CurrentPage() ? E2EClient::CurrentPage()->metaObject()->className() : "none");
    QEmapView* map = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((map = OpenMapInLiveView(page, QString::fromLatin1(kMapName))) != nullptr && map->GetCanvas()->GetItems().size() == 2,
                             10000);

    // "Open Door" on the map: the message, and nothing reaches the controller.
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    const int doorChanges = m_doorChanges;
    ChooseInNextMenu(QStringLiteral("Open Door"));
    RightClickIcon(map->GetCanvas(), map->GetCanvas()->GetItems().at(1));
    QTRY_COMPARE(boxes.Shown().size(), 1);
    QCOMPARE(boxes.LastText(), EmapOperationRight::RefusalText());
    Sim::Site::Instance()->Flush();
    QVERIFY(!SiteDoorOpen(m_door));
    QCOMPARE(int(m_doorChanges), doorChanges);
    const std::vector<Nexa::ClientLogInfo> doorRows = LogRows(kLogOpenDoor);
    QCOMPARE(doorRows.size(), size_t(2));
    QCOMPARE(QString::fromUtf8(doorRows.back().szUserName), QString::fromLatin1(kUserName));
    QCOMPARE(QString::fromUtf8(doorRows.back().szDetail), EmapOperationRight::RefusalText());

    // Edit and Delete on the map's node: refused before any editor or question, the map as it was.
    QRealRightBar* rightBar = page->GetRightBar();
    boxes.Clear();
    ChooseOnMapNode(rightBar, QStringLiteral("Edit"));
    QTRY_COMPARE(boxes.Shown().size(), 1);
    QVERIFY(ShownEmapEditor() == nullptr);
    ChooseOnMapNode(rightBar, QStringLiteral("Delete"));
    QTRY_COMPARE(boxes.Shown().size(), 2);
    for (const ShownMessageBox& box : boxes.Shown())
        QCOMPARE(box.text, EmapOperationRight::RefusalText());
    std::vector<MeridLogic::EmapInfo_t> maps;
    QCOMPARE(TalClientApp().m_pDeviceManager->GetEmapList(maps), 0);
    QCOMPARE(maps.size(), size_t(1));
    QCOMPARE(maps.front().m_id, m_mapId);
    QVERIFY(QFileInfo::exists(m_mapFile));
    for (const int type : {kLogModifyMap, kLogDeleteMap}) {
        const std::vector<Nexa::ClientLogInfo> rows = LogRows(type);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(QString::fromUtf8(rows.front().szUserName), QString::fromLatin1(kUserName));
        QVERIFY(QString::fromUtf8(rows.front().szDetail).startsWith(QString::fromLatin1(kMapName)));
    }
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_newop_refused_map.png")));
}

QTEST_MAIN(TestEmapRights)
#include "tst_emaprights.moc"
