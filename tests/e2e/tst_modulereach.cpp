// End to end: a module is reached by right, on every road. From a new installation the administrator gives a
// role only live view (of the entrance camera) and access control in the role editor, and a user in it.
// Logged in as that user, the home page has no video-wall tile and the live view's key N opens no wall; the
// access-control tile opens the module, whose visitor entry registers a visitor with a card for the office
// doors. Once the entrance door's card events are armed with the camera, the visitor's card at the door's
// reader brings up the access event pop-up.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QPushButton>
#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSVisitor/usersingleselectdlg.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/tabiteminfo.h"
#include "View/MainForm/qtalhomepage.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "support/acsconsoleclicks.h"
#include "support/acseventarming.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/treecheckbox.h"
#include "support/userpages.h"
#include "support/whenshown.h"

namespace {
using AcsConsoleClicks::ClickEntry;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kHostId[] = "3001";
const char kHostName[] = "Hanna Host";
const char kVisitorName[] = "Vera Visit";
const char kVisitorCertificate[] = "110101199203034455";
const char kVisitorCard[] = "20260301";
constexpr int kCardOpen = 109;
constexpr int kDeviceNode = 2;
const char kRoleName[] = "Door Desk";
const char kUserName[] = "deskclerk";
const char kUserPassword[] = "Desk#2026";

int AnswerLoginAsClerk(QDialog* dialog)
{
    return AnswerLoginAs(dialog, QString::fromLatin1(kUserName), QString::fromLatin1(kUserPassword));
}

// The check box of the menu right with that caption in a rights editor; null when not offered.
QCheckBox* RightBoxNamed(FlowContainer* boxes, const QString& caption)
{
    for (QWidget* widget : boxes->Widgets()) {
        auto* box = qobject_cast<QCheckBox*>(widget);
        if (box != nullptr && box->text() == caption)
            return box;
    }
    return nullptr;
}

template <typename T>
T* Named(QWidget* root, const char* name)
{
    return root->findChild<T*>(QLatin1String(name));
}

// Ticks the camera in the Preview column of a rights window being edited.
void GrantCameraPreview(QUserRoleChannelRightWnd* rights, qint64 camera)
{
    QPushButton* preview = rights->Button(0);
    QVERIFY(preview->isVisible());
    if (!preview->isChecked())
        preview->click();
    GroupTreeWithChannelRight* tree = rights->GetTree()->GetTreeCtrl();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, kDeviceNode, camera).isValid());
    QVERIFY(TreeCheckBox::Click(tree, kDeviceNode, camera));
    QTRY_COMPARE(TreeCheckBox::Mark(tree, kDeviceNode, camera), int(Qt::Checked));
}

bool ControllerHoldsCard(const std::string& cardNo)
{
    Sim::DeviceRecord device;
    if (!Sim::Site::Instance()->FindBySerial(kControllerSerial, &device))
        return false;
    for (const Sim::SimCard& card : device.cards) {
        if (card.cardNo == cardNo)
            return true;
    }
    return false;
}

QStringList LabelTexts(QWidget* root)
{
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

bool WallTabOpen()
{
    QList<TabItemInfo> walls;
    QContainManager::GetInstance()->GetModuleTabs(TVWALL_MODULE, walls);
    return !walls.isEmpty();
}

// A key pressed and released over the live view's windows, as the operator's keyboard console sends it.
void PressInLiveView(QRealMonitorDlg* live, Qt::Key key)
{
    auto* panes = live->findChild<QVideoPlayDlg*>();
    QVERIFY(panes != nullptr);
    QWidget* window = live->window();
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(panes, key);
}

} // namespace

class TestModuleReach : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void accessControlOperatorReachesOnlyHisModules();

private:
    void AdministratorAddsDeskRoleAndUser();
    void ClerkRegistersVisitor(ACSMainWidget* frame);
    void ClerkArmsEntranceCardEvents(ACSMainWidget* frame);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
};

void TestModuleReach::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0);
}

void TestModuleReach::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestModuleReach::AdministratorAddsDeskRoleAndUser()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1400, 860);
    // The administrator opens access control from its home tile like any other module, and the live
    // view's key N brings up the video wall.
    QVERIFY(qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE)) != nullptr);
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::ClickHomeTile(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QTRY_VERIFY(live->isVisible());
    PressInLiveView(live, Qt::Key_N);
    QTRY_VERIFY(WallTabOpen());

    auto* page = qobject_cast<QUserMgrCtrl*>(E2EClient::ClickHomeTile(USER_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    const QUserRoleWnd::Form& list = page->GetUserRoleWnd()->GetForm();

    // A new role holding only live view and access control.
    QTest::mouseClick(list.btnAddRole, Qt::LeftButton);
    QRoleRightEditor* roleEditor = list.wndRole;
    QTRY_VERIFY(roleEditor->isVisible() && roleEditor->IsEditing());
    const QRoleRightEditor::Form& role = roleEditor->GetForm();
    QVERIFY(TypeIntoField(role.edtName, QString::fromLatin1(kRoleName), role.edtRemark));
    if (role.chkAll->checkState() != Qt::Unchecked) {
        QTest::mouseClick(role.chkAll, Qt::LeftButton);
        if (role.chkAll->checkState() != Qt::Unchecked)
            QTest::mouseClick(role.chkAll, Qt::LeftButton);
    }
    QCOMPARE(role.chkAll->checkState(), Qt::Unchecked);
    for (const char* caption : {"Live View", "Access Control"}) {
        QCheckBox* box = RightBoxNamed(role.wndMenuRightChk, QLatin1String(caption));
        QVERIFY2(box != nullptr, caption);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
    }
    // The wall's right is offered too, and stays unticked for this role.
    QCheckBox* wall = RightBoxNamed(role.wndMenuRightChk, QStringLiteral("Video Wall"));
    QVERIFY(wall != nullptr && !wall->isChecked());
    GrantCameraPreview(role.wndChannelRight, m_camera);
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(role.btnSave, Qt::LeftButton);
    QTRY_VERIFY(!roleEditor->IsEditing());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
    const int roleId = TalClientApp().m_pSdkUserManager->GetRoleIdByName(kRoleName);
    uint32_t rights = 0;
    QCOMPARE(TalClientApp().m_pSdkUserManager->GetRoleRights(roleId, &rights), 0);
    QCOMPARE(rights, 1u | 8u);

    // A user in it.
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
    GrantCameraPreview(user.wndChannelRight, m_camera);
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(user.btnSave, Qt::LeftButton);
    QTRY_VERIFY(!userEditor->IsEditing());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
}

void TestModuleReach::accessControlOperatorReachesOnlyHisModules()
{
    AdministratorAddsDeskRoleAndUser();
    if (QTest::currentTestFailed())
        return;
    // The person to be visited is in the office's department and door group when the clerk logs in; a
    // change of user starts the program again, with the clerk's login.
    QList<unsigned long> hosts;
    QString failure = m_client->Restart([&] {
        hosts = OfficeDoorSite::AddCardlessPersons(m_controller, QStringLiteral("Front Office"),
                                                   {{QLatin1String(kHostId), QLatin1String(kHostName)}});
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(hosts.size(), 1);
    failure = m_client->RestartAsNewProcess(AnswerLoginAsClerk);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(UserRoleVudeve::GetLoginUserName(), QString::fromLatin1(kUserName));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1500, 900);

    // No tile for the video wall; the live view's key N does not open it either.
    QVERIFY(E2EClient::ClickHomeTile(TVWALL_MODULE) == nullptr);
    QWidget* opened = E2EClient::ClickHomeTile(REALPLAY_MODULE);
    auto* live = qobject_cast<QRealMonitorDlg*>(opened);
    QVERIFY2(live != nullptr, opened != nullptr ? opened->metaObject()->className()
                                                : (E2EClient::CurrentPage() ? E2EClient::CurrentPage()->metaObject()->className() : "none"));
    QTRY_VERIFY(live->isVisible());
    PressInLiveView(live, Qt::Key_N);
    QVERIFY(!WallTabOpen());
    QCOMPARE(E2EClient::CurrentPage(), static_cast<QWidget*>(live));

    // Access control from its home tile, with the visitor entry of its own in an English installation.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    ClerkArmsEntranceCardEvents(frame);
    if (QTest::currentTestFailed())
        return;
    ClerkRegistersVisitor(frame);
    if (QTest::currentTestFailed())
        return;

    // The visitor holds the card to the main door's entry reader: the access event pops up.
    bool shown = false;
    QStringList popupTexts;
    QImage popupPicture;
    EventLinkVideo* eventPopup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(eventPopup != nullptr);
    // The pop-up shows by itself.
    WhenShown popping(eventPopup, [&](QWidget*) {
        EventLinkVideo* popup = eventPopup;
        if (QTest::qWaitFor([&] { return LabelTexts(popup).join(QLatin1Char(' ')).contains(QLatin1String(kVisitorName)); },
                            KorvaneTest::WaitMs(5000)))
            shown = true;
        popupTexts = LabelTexts(popup);
        // The entrance camera's pictures are on screen before the picture is taken.
        const bool playing = QTest::qWaitFor(
            [popup] {
                WndPlayInfo_t info;
                auto* surface = reinterpret_cast<QWidget*>(
                    quintptr(popup->VideoArea()->GetVideoPlayDlg()->GetWndHandle(0)));
                Sim::FrameTag tag;
                return popup->VideoArea()->GetWndPlayInfo(0, &info) == 0 && info.nState == 1 && surface != nullptr
                       && surface->isVisible() && Sim::DecodeFrameTag(surface->grab().toImage(), &tag);
            },
            KorvaneTest::WaitMs(10000));
        if (!playing)
            popupTexts << QStringLiteral("(the camera's video did not play)");
        shown = shown && playing;
        popupPicture = popup->grab().toImage();
        popup->close();
    });
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kVisitorCard));
    QTRY_VERIFY2_WITH_TIMEOUT(shown, qPrintable(popupTexts.join(QLatin1String(" | "))), 20000);

    // The picture: the clerk's window with the pop-up over it, where it stood.
    QImage picture = window->grab().toImage();
    {
        QPainter painter(&picture);
        painter.drawImage(QPoint((picture.width() - popupPicture.width()) / 2,
                                 (picture.height() - popupPicture.height()) / 2),
                          popupPicture);
    }
    QVERIFY(picture.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_reach_acs.png")));
}

void TestModuleReach::ClerkArmsEntranceCardEvents(ACSMainWidget* frame)
{
    const qint64 mainDoor = E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0);
    QVERIFY(mainDoor > 0);
    // A card that opens the door, among the normal events, armed with the entrance camera.
    QVERIFY(ArmDoorEventWithCamera(frame, mainDoor, kCardOpen, m_camera));
}

void TestModuleReach::ClerkRegistersVisitor(ACSMainWidget* frame)
{
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QVERIFY(ClickEntry(frame, QStringLiteral("Visitor Management")));
    VisitorManagerWidget* page = frame->GetVisitorPage();
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    VisitorManagerWidgetForm& ui = *page->Form();

    // "Manual Add": the visitor's name, identity card and visitor card typed in.
    QTest::mouseClick(ui.m_btnManaualSendCard, Qt::LeftButton);
    VisitorDetailInfoWidget* form = ui.VisitorDetailWidget;
    QTRY_VERIFY(form->isVisible() && page->IsEditing());
    const std::pair<const char*, const char*> fields[] = {{"EditPersonName", kVisitorName},
                                                          {"lineEditCetificateNO", kVisitorCertificate},
                                                          {"EditPersonCardNO", kVisitorCard}};
    for (const auto& [name, text] : fields) {
        QLineEdit* field = Named<QLineEdit>(form, name);
        QVERIFY2(field != nullptr, name);
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(text));
    }

    // The person visited, from the picker under the interviewee field.
    QLineEdit* interviewee = Named<QLineEdit>(form, "EditInterviewee");
    QVERIFY(interviewee != nullptr);
    QTest::mousePress(interviewee, Qt::LeftButton);
    UserSingleSelectDlg* picker = form->IntervieweePicker();
    QVERIFY(picker != nullptr);
    QTRY_VERIFY(picker->isVisible());
    auto* search = Named<LXGUI::LXSearchEdit>(picker, "m_pSearchListBar");
    auto* persons = Named<LXGUI::LXTableView>(picker, "tbvUnSelectedUsers");
    QVERIFY(search && persons);
    QTest::keyClicks(search, QStringLiteral("Hanna"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(persons->model()->rowCount(), 1);
    QTest::mousePress(persons->viewport(), Qt::LeftButton, Qt::NoModifier,
                      persons->visualRect(persons->model()->index(0, 1)).center());
    QTRY_COMPARE(interviewee->text(), QLatin1String(kHostName));

    // The office's door group.
    QLineEdit* doorGroups = Named<QLineEdit>(form, "lineEditDoorGroup");
    QVERIFY(doorGroups != nullptr);
    QTest::mousePress(doorGroups, Qt::LeftButton);
    UserAuthorityEditDoorGroupDlg* groups = form->DoorGroupDialog();
    QVERIFY(groups != nullptr);
    QTRY_VERIFY(groups->isVisible());
    QStandardItemModel* rows = groups->Model();
    QVERIFY(rows->rowCount() >= 1);
    if (rows->item(0, 0)->checkState() != Qt::Checked)
        rows->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(groups->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_COMPARE(doorGroups->text(), QStringLiteral("Office;"));

    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(!page->IsEditing(), qPrintable(boxes.ShownTexts().join(QLatin1String(" | "))), 15000);
    MeridModel::_PERSON visitor;
    QVERIFY(TalClientApp().m_pACSUserDataManager->GetPersonByCertificateNumber(QLatin1String(kVisitorCertificate),
                                                                               visitor));
    QCOMPARE(visitor.cardNo, QLatin1String(kVisitorCard));
    QTRY_VERIFY_WITH_TIMEOUT(ControllerHoldsCard(kVisitorCard), 10000);
}

QTEST_MAIN(TestModuleReach)
#include "tst_modulereach.moc"
