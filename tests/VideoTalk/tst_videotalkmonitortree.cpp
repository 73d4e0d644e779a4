// The intercom monitoring page's device tree against the simulated site: what it lists, video opened by
// double-click and by drop, the context menus, group add and delete, and a clicked window's device selected.

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItem>
#include <QtTest>

#include "View/Common/addgroup.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/meridlogicrecords.h"
#include "monitorwidgetfixture.h"
#include "sim/simsite.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

class TestVideoTalkMonitorTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsDoorStationsAndVideoDevices();
    void groupDoubleClickFillsWindowsFromTheSelectedOne();
    void dropsOpenVideo();
    void menusOfTheNodes();
    void expandAndContractFromEmptySpace();
    void addAndDeleteGroups();
    void clickedWindowSelectsItsDevice();

private:
    MeridComponent::GroupTreeCtrl* Tree() const
    {
        return m_fx->page->findChild<MeridComponent::GroupTreeCtrl*>();
    }
    QString DefaultGroupText() const { return m_fx->model->GetItem(1, 1)->text(); }
    QByteArray DragOf(int kind, qint64 id) const
    {
        std::unique_ptr<QMimeData> mime(m_fx->model->mimeData({m_fx->model->GetItem(kind, id)->index()}));
        return mime->data(MeridModel::GroupTreeModel::MimeType());
    }
    int Drop(int kind, qint64 id)
    {
        QByteArray drag = DragOf(kind, id);
        return m_fx->page->OnTreeItemDropped(&drag, reinterpret_cast<void*>(quintptr(1)));
    }
    // Right-clicks an empty place of the tree and answers the menu with the entry of that text.
    MenuAnswer RightClickEmptySpace(const QString& choice);
    static bool HasGroup(const QString& name, qint64* id = nullptr);

    std::unique_ptr<MonitorWidgetFixture> m_fx;
};

void TestVideoTalkMonitorTree::initTestCase()
{
    // As the program's start does: the page's signals carry device ids across threads.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkMonitorTree::init()
{
    m_fx.reset(new MonitorWidgetFixture);
    QVERIFY(m_fx->Start());
    QVERIFY(m_fx->NewPage());
    QVERIFY(Tree() && Tree()->isVisible());
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Gate Door Station")).isValid());
}

void TestVideoTalkMonitorTree::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_fx.reset();
}

MenuAnswer TestVideoTalkMonitorTree::RightClickEmptySpace(const QString& choice)
{
    QWidget* viewport = Tree()->viewport();
    const QPoint empty(viewport->width() / 2, viewport->height() - 5);
    if (Tree()->indexAt(empty).isValid())
        return MenuAnswer();
    return AnswerMenuOpenedBy([&] { QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, empty); },
                              [&](QMenu* menu) -> QAction* {
                                  for (QAction* action : menu->actions()) {
                                      if (action->text() == choice)
                                          return action;
                                  }
                                  return nullptr;
                              });
}

bool TestVideoTalkMonitorTree::HasGroup(const QString& name, qint64* id)
{
    std::vector<MeridLogic::OrganizationNode> groups;
    LivePlayFixture::Devices()->GetOrganizationTree(groups);
    for (const MeridLogic::OrganizationNode& group : groups) {
        if (QString::fromStdString(group.m_name) == name) {
            if (id != nullptr)
                *id = group.m_id;
            return true;
        }
    }
    return false;
}

void TestVideoTalkMonitorTree::listsDoorStationsAndVideoDevices()
{
    const QAbstractItemModel* shown = Tree()->model();
    QVERIFY(ShownNode(shown, QStringLiteral("Entrance Bullet")).isValid());
    QVERIFY(ShownNode(shown, QStringLiteral("Corridor Dome")).isValid());
    // The recorder is neither a door station nor a video device of type 1; channels are not listed.
    QVERIFY(!ShownNode(shown, QStringLiteral("Lobby Recorder")).isValid());
    std::vector<QStandardItem*> items;
    Tree()->GetVisibleItem(m_fx->model->GetItem(2, m_fx->gate), items);
    QCOMPARE(int(items.size()), 1);
    // It lies over the form's placeholder.
    auto* placeholder = m_fx->page->findChild<QWidget*>(QStringLiteral("wgtGroupTreeCtrl"));
    QTRY_COMPARE(Tree()->geometry(), placeholder->geometry());
}

void TestVideoTalkMonitorTree::groupDoubleClickFillsWindowsFromTheSelectedOne()
{
    // An offline device takes no window.
    QVERIFY(m_fx->fx->live->site.Site()->SetOnline("KVC4B0002", false));
    QTRY_VERIFY(!LivePlayFixture::Devices()->IsDeviceOnline(m_fx->entrance));
    m_fx->Area()->SetSelectedWnd(1);
    const QModelIndex group = WaitForShownNode(Tree()->model(), DefaultGroupText());
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Tree()->visualRect(group).center());

    // In the order shown, from the selected window on: the camera, then the door station.
    QTRY_COMPARE(m_fx->Shown(1), MonitorWidgetFixture::ChannelOf(m_fx->corridor));
    QCOMPARE(m_fx->Shown(2), MonitorWidgetFixture::ChannelOf(m_fx->gate));
    QVERIFY(m_fx->Shown(0).empty() && m_fx->Shown(3).empty());
    QTRY_COMPARE(m_fx->Record(2).nState, 1);
    QVERIFY(m_fx->Record(2).bDevType10);
    QCOMPARE(m_fx->Record(2).nStreamType, 1);
    QTRY_COMPARE(m_fx->Record(1).nState, 1);
}

void TestVideoTalkMonitorTree::dropsOpenVideo()
{
    // A video device: its channel 0 into the selected window only.
    m_fx->Area()->SetSelectedWnd(2);
    QCOMPARE(Drop(2, m_fx->entrance), 0);
    QCOMPARE(m_fx->Shown(2), MonitorWidgetFixture::ChannelOf(m_fx->entrance));
    QVERIFY(m_fx->Shown(3).empty());
    // A door station: channel 0 on the main stream, as a door station.
    m_fx->Area()->SetSelectedWnd(0);
    QCOMPARE(Drop(2, m_fx->gate), 0);
    QCOMPARE(m_fx->Shown(0), MonitorWidgetFixture::ChannelOf(m_fx->gate));
    QTRY_COMPARE(m_fx->Record(0).nState, 1);
    QVERIFY(m_fx->Record(0).bDevType10);
    // A group fills the windows from the selected one on, replacing what they showed.
    m_fx->Area()->SetSelectedWnd(1);
    QCOMPARE(Drop(1, 1), 0);
    QCOMPARE(m_fx->Shown(1), MonitorWidgetFixture::ChannelOf(m_fx->corridor));
    QCOMPARE(m_fx->Shown(2), MonitorWidgetFixture::ChannelOf(m_fx->entrance));
    QCOMPARE(m_fx->Shown(3), MonitorWidgetFixture::ChannelOf(m_fx->gate));
    QCOMPARE(m_fx->Shown(0), MonitorWidgetFixture::ChannelOf(m_fx->gate));
}

void TestVideoTalkMonitorTree::menusOfTheNodes()
{
    struct Case
    {
        QString node;
        QStringList texts;
        QList<bool> enabled;
    };
    const QList<Case> cases{
        {DefaultGroupText(), {"Add Group", "Del Group", "Modify Name"}, {true, false, true}},
        {QStringLiteral("Gate Door Station"), {"Modify Name"}, {true}},
    };
    for (const Case& c : cases) {
        QList<MenuEntry> entries;
        QVERIFY2(RightClickNode(Tree(), c.node, entries), qPrintable(c.node));
        QStringList texts;
        QList<bool> enabled;
        for (const MenuEntry& entry : entries) {
            texts << entry.text;
            enabled << entry.enabled;
        }
        QCOMPARE(texts, c.texts);
        QCOMPARE(enabled, c.enabled);
    }
    // A left click opens nothing.
    const MenuAnswer left = AnswerMenuOpenedBy(
        [&] {
            const QModelIndex node = WaitForShownNode(Tree()->model(), DefaultGroupText());
            QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Tree()->visualRect(node).center());
        },
        [](QMenu*) { return nullptr; });
    QVERIFY(!left.opened);
}

void TestVideoTalkMonitorTree::expandAndContractFromEmptySpace()
{
    const QModelIndex group = WaitForShownNode(Tree()->model(), DefaultGroupText());
    Tree()->collapseAll();
    MenuAnswer first = RightClickEmptySpace(QStringLiteral("Expand group tree"));
    QVERIFY(first.opened);
    QCOMPARE(first.texts, (QStringList{"Add Group", "Expand group tree"}));
    QTRY_VERIFY(Tree()->isExpanded(group));
    // The label follows the state: the next use contracts every group again.
    MenuAnswer second = RightClickEmptySpace(QStringLiteral("Contract group tree"));
    QCOMPARE(second.texts, (QStringList{"Add Group", "Contract group tree"}));
    QTRY_VERIFY(!Tree()->isExpanded(group));
    QCOMPARE(RightClickEmptySpace(QString()).texts, (QStringList{"Add Group", "Expand group tree"}));
}

void TestVideoTalkMonitorTree::addAndDeleteGroups()
{
    QStringList asked;
    int answer = 1024;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked << request.text;
        return answer;
    });
    QString typed = QStringLiteral("Lobby");
    qint64 parent = -2;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* name = qobject_cast<AddGroup*>(dialog);
        if (name == nullptr)
            return int(QDialog::Rejected);
        parent = name->GetParentGroupID();
        QTest::keyClicks(name->NameEdit(), typed);
        QTest::mouseClick(name->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return name->result();
    });

    // Added below the group whose menu was used.
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(Tree(), DefaultGroupText(), entries, QStringLiteral("Add Group")));
    qint64 lobby = -1;
    QTRY_VERIFY(HasGroup(QStringLiteral("Lobby"), &lobby));
    QCOMPARE(parent, qint64(1));
    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Lobby")).isValid());

    // A group holding a device is refused with its text, and nothing is asked.
    QCOMPARE(LivePlayFixture::Devices()->MoveDeviceToGroup(m_fx->corridor, lobby), 0);
    QVERIFY(RightClickNode(Tree(), QStringLiteral("Lobby"), entries, QStringLiteral("Del Group")));
    QCOMPARE(asked, QStringList{"Can't delete this group, please empty it first!"});
    QVERIFY(HasGroup(QStringLiteral("Lobby")));

    // Emptied: declining keeps it, confirming deletes it.
    QCOMPARE(LivePlayFixture::Devices()->MoveDeviceToGroup(m_fx->corridor, 1), 0);
    asked.clear();
    answer = 8192;
    QVERIFY(RightClickNode(Tree(), QStringLiteral("Lobby"), entries, QStringLiteral("Del Group")));
    QCOMPARE(asked, QStringList{"Are you delete this group?"});
    QVERIFY(HasGroup(QStringLiteral("Lobby")));
    answer = 1024;
    QVERIFY(RightClickNode(Tree(), QStringLiteral("Lobby"), entries, QStringLiteral("Del Group")));
    QTRY_VERIFY(!HasGroup(QStringLiteral("Lobby")));

    // A group the device logic refuses reports the failure.
    m_fx->page->OnCreateGroup(12345, QStringLiteral("Nowhere"));
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Add group failed!")));
    QVERIFY(!HasGroup(QStringLiteral("Nowhere")));
}

void TestVideoTalkMonitorTree::clickedWindowSelectsItsDevice()
{
    m_fx->Area()->SetSelectedWnd(1);
    QCOMPARE(Drop(2, m_fx->gate), 0);
    m_fx->page->OnClick(1, 0, 0, nullptr);
    QStandardItem* current = Tree()->GetSelectedItem();
    QVERIFY(current);
    QCOMPARE(current->data(MeridModel::TreeRoleNodeId).toLongLong(), m_fx->gate);
}

QTEST_MAIN(TestVideoTalkMonitorTree)
#include "tst_videotalkmonitortree.moc"
