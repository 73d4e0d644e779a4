// End to end: a module is reached by right, on every road. From a new installation the administrator gives a
// role only live view and access control in the role editor, and a user in it. Logged in as that user, the
// home page offers the access-control tile, whose module shows its visitor entry; the video wall has no tile,
// and the live view's key N does not open it either.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/tabiteminfo.h"
#include "View/MainForm/qtalhomepage.h"
#include "lxgui/lxtoollistview.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/userpages.h"

namespace {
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

QStringList EntryTips(LXGUI::LXToolListView* list)
{
    QStringList tips;
    for (int i = 0; i < list->Count(); ++i)
        tips << list->GetItemToolTip(i);
    return tips;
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

    std::unique_ptr<E2EClient> m_client;
};

void TestModuleReach::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice("Office Doors", "192.168.1.120") >= 0);
}

void TestModuleReach::cleanupTestCase()
{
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
    QCOMPARE(m_client->Stop(), 0);
    QVERIFY2(m_client->Login(AnswerLoginAsClerk), "the desk clerk could not log in");
    QCOMPARE(UserRoleVudeve::GetLoginUserName(), QString::fromLatin1(kUserName));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1400, 860);

    // No tile for the video wall; the live view's key N does not open it either.
    QVERIFY(E2EClient::ClickHomeTile(TVWALL_MODULE) == nullptr);
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::ClickHomeTile(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QTRY_VERIFY(live->isVisible());
    PressInLiveView(live, Qt::Key_N);
    QVERIFY(!WallTabOpen());
    QCOMPARE(E2EClient::CurrentPage(), static_cast<QWidget*>(live));

    // Access control from its home tile, with the visitor entry of its own in an English installation.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    LXGUI::LXToolListView* entries = frame->GetToolList();
    QTRY_VERIFY(entries->isVisible());
    const QStringList tips = EntryTips(entries);
    const int visitors = tips.indexOf(QStringLiteral("Visitor Management"));
    QVERIFY2(visitors >= 0, qPrintable(tips.join(QLatin1Char(','))));
    QTest::mouseClick(entries, Qt::LeftButton, Qt::NoModifier, entries->ItemRect(visitors).center());
    VisitorManagerWidget* visitorPage = frame->GetVisitorPage();
    QVERIFY(visitorPage != nullptr);
    QTRY_VERIFY(visitorPage->isVisible());
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_reach_acs.png")));
}

QTEST_MAIN(TestModuleReach)
#include "tst_modulereach.moc"
