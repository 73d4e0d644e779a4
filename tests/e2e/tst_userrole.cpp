// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"
#include "support/userpages.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRoleName[] = "Night Watch";
const char kUserName[] = "watcher";
const char kUserPassword[] = "Watch#2025";
// Node kinds of the group tree.
const int kDeviceNode = 2;
const int kChannelNode = 3;

int AnswerLoginAsNewUser(QDialog* dialog)
{
    return AnswerLoginAs(dialog, QString::fromLatin1(kUserName), QString::fromLatin1(kUserPassword));
}

// Every widget lies wholly inside the area, as laid out.
bool AllInside(const QList<QWidget*>& widgets, QWidget* area)
{
    for (QWidget* widget : widgets) {
        const QRect placed(widget->mapTo(area, QPoint(0, 0)), widget->size());
        if (!widget->isVisibleTo(area) || !area->rect().contains(placed))
            return false;
    }
    return true;
}

// Types into a field as the operator does.
void Type(QLineEdit* field, const QString& text, QWidget* next)
{
    QVERIFY(TypeIntoField(field, text, next));
}
} // namespace

// End to end: the administrator adds the site's recorder, opens user management and adds a role with live
// view on two of the recorder's channels and a user in it; logged in as that user, the live-view device tree
// shows those two channels and nothing else.
class TestUserRole : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void newUserSeesOnlyTheGrantedChannels();

private:
    void AdministratorAddsRoleAndUser();
    void NewUserLogsInAndBuildsLiveViewTree();
    qint64 VideoChannel(int number) const;
    // Ticks the live-view right of the two channels in a rights window being edited.
    void GrantLiveView(QUserRoleChannelRightWnd* rights);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_recorder = -1;
    QList<int> m_granted{2, 5};
};

void TestUserRole::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestUserRole::cleanupTestCase()
{
    m_client.reset();
}

qint64 TestUserRole::VideoChannel(int number) const
{
    return E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, number);
}

void TestUserRole::GrantLiveView(QUserRoleChannelRightWnd* rights)
{
    QPushButton* preview = rights->Button(0);
    QVERIFY(preview->isVisible());
    preview->click();
    QVERIFY(preview->isChecked());
    GroupTreeWithChannelRight* tree = rights->GetTree()->GetTreeCtrl();
    for (const int number : m_granted) {
        const qint64 channel = VideoChannel(number);
        QTRY_VERIFY(TreeCheckBox::Shown(tree, kChannelNode, channel).isValid());
        QVERIFY(TreeCheckBox::Click(tree, kChannelNode, channel));
        QTRY_COMPARE(TreeCheckBox::Mark(tree, kChannelNode, channel), int(Qt::Checked));
    }
}

void TestUserRole::newUserSeesOnlyTheGrantedChannels()
{
    AdministratorAddsRoleAndUser();
    if (QTest::currentTestFailed())
        return;
    NewUserLogsInAndBuildsLiveViewTree();
}

void TestUserRole::AdministratorAddsRoleAndUser()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 860);

    // The site's recorder, added as the device list adds it.
    MeridLogic::IDeviceManager* devices = app.m_pDeviceManager;
    QVERIFY(devices != nullptr);
    m_recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(VideoChannel(m_granted.last()) >= 0, 10000);
    // The administrator's live-view tree is not filtered: every channel of the recorder shows.
    {
        GroupTreeWithChannelRight live(nullptr, 0);
        live.SetDeviceManager(devices);
        live.SetModel(app.m_pGroupTreeModel);
        std::vector<int64_t> channels;
        QCOMPARE(devices->GetDeviceChannels(m_recorder, channels), 0);
        QSet<qint64> all;
        for (const int64_t id : channels) {
            MeridLogic::ChannelRecord record;
            if (devices->GetChannel(id, record) == 0 && record.m_kind == MeridLogic::ChannelVideo)
                all.insert(id);
        }
        QVERIFY(all.size() > m_granted.size());
        QTRY_VERIFY_WITH_TIMEOUT(TreeCheckBox::ShownIds(&live, kChannelNode).contains(all), 10000);
    }

    // User management from the home page's tile.
    auto* page = qobject_cast<QUserMgrCtrl*>(E2EClient::OpenModule(USER_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    const QUserRoleWnd::Form& list = page->GetUserRoleWnd()->GetForm();
    QVERIFY(list.wndLeft->isEnabled());

    // A new role: its name, every menu right it is offered, and live view on two channels.
    QTest::mouseClick(list.btnAddRole, Qt::LeftButton);
    QRoleRightEditor* roleEditor = list.wndRole;
    QTRY_VERIFY(roleEditor->isVisible() && roleEditor->IsEditing());
    const QRoleRightEditor::Form& role = roleEditor->GetForm();
    Type(role.edtName, QString::fromLatin1(kRoleName), role.edtRemark);
    // Menu-right captions are shown as they read: an ampersand is no shortcut marker.
    for (QWidget* widget : role.wndMenuRightChk->Widgets()) {
        const QString text = qobject_cast<QAbstractButton*>(widget)->text();
        QVERIFY2(!QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&')), qPrintable(text));
    }
    GrantLiveView(role.wndChannelRight);
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(role.btnSave, Qt::LeftButton);
    QTRY_VERIFY(!roleEditor->IsEditing());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
    const int roleId = app.m_pSdkUserManager->GetRoleIdByName(kRoleName);
    QVERIFY(roleId > 1);

    // A user in it, with the same two channels.
    QTreeWidgetItem* roleItem = FindTreeItem(list.treeUserRole, QString::fromLatin1(kRoleName));
    QVERIFY(roleItem != nullptr);
    list.treeUserRole->setCurrentItem(roleItem);
    QTest::mouseClick(list.btnAddUser, Qt::LeftButton);
    QUserRightEditor* userEditor = list.wndUser;
    QTRY_VERIFY(userEditor->isVisible() && userEditor->IsEditing());
    const QUserRightEditor::Form& user = userEditor->GetForm();
    QCOMPARE(user.comboRole->currentText(), QString::fromLatin1(kRoleName));
    Type(user.edtName, QString::fromLatin1(kUserName), user.edtPassWord);
    Type(user.edtPassWord, QString::fromLatin1(kUserPassword), user.edtConfirm);
    Type(user.edtConfirm, QString::fromLatin1(kUserPassword), user.edtRemark);
    // The user's tree offers only what the role holds.
    QTRY_COMPARE(TreeCheckBox::ShownIds(user.wndChannelRight->GetTree()->GetTreeCtrl(), kChannelNode),
                 QSet<qint64>({VideoChannel(m_granted.first()), VideoChannel(m_granted.last())}));
    GrantLiveView(user.wndChannelRight);
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(user.btnSave, Qt::LeftButton);
    QTRY_VERIFY(!userEditor->IsEditing());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
    QTreeWidgetItem* userItem = FindTreeItem(list.treeUserRole, QString::fromLatin1(kUserName));
    QVERIFY(userItem != nullptr);
    QCOMPARE(userItem->parent(), FindTreeItem(list.treeUserRole, QString::fromLatin1(kRoleName)));

    // Its menu rights are shown by their captions, every one inside the page once it is laid out.
    const QList<QWidget*> captions = user.wndMenuRightLabel->Widgets();
    QCOMPARE(captions.size(), UserRoleVudeve::GetModuleRights().size() - 1);
    QStringList texts;
    for (QWidget* caption : captions)
        texts << qobject_cast<QLabel*>(caption)->text();
    QCOMPARE(texts.first(), QStringLiteral("Live View"));
    QVERIFY2(texts.contains(QStringLiteral("System Config")) && texts.filter(QStringLiteral("-MODULE")).isEmpty(),
             qPrintable(texts.join(QLatin1Char(','))));
    QTRY_VERIFY(AllInside(captions, user.wndMenuRight));

    // The picture of the page: the new user under its role, its rights on the right.
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_userrole.png")));
}

void TestUserRole::NewUserLogsInAndBuildsLiveViewTree()
{
    QCOMPARE(m_client->Stop(), 0);
    QVERIFY2(m_client->Login(AnswerLoginAsNewUser), "the new user could not log in");
    QCOMPARE(UserRoleVudeve::GetLoginUserName(), QString::fromLatin1(kUserName));

    // The live-view side bar's tree: right kind 0 over the client's device manager and group model.
    QTalClientApp& app = TalClientApp();
    GroupTreeWithChannelRight tree(nullptr, 0);
    tree.SetDeviceManager(app.m_pDeviceManager);
    QVERIFY(app.m_pGroupTreeModel != nullptr);
    tree.SetModel(app.m_pGroupTreeModel);
    const QSet<qint64> granted{VideoChannel(m_granted.first()), VideoChannel(m_granted.last())};
    QTRY_COMPARE_WITH_TIMEOUT(TreeCheckBox::ShownIds(&tree, kChannelNode), granted, 10000);
    QCOMPARE(TreeCheckBox::ShownIds(&tree, kDeviceNode), QSet<qint64>{m_recorder});
}

QTEST_MAIN(TestUserRole)
#include "tst_userrole.moc"
