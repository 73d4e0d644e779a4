// The group and region tree controls over the device logic's models, offscreen: what they show, hide and
// sort, the visible items below a node, renames committed to the logic; and the split tool bar.

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItem>
#include <QLayout>
#include <QToolButton>
#include <QtTest>

#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "support/logicsite.h"
#include "support/shownnode.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Beta NVR" serial="TRE-NVR-1" address="10.4.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Cam"/>
  </Device>
  <Device kind="ipcamera" name="Zulu Cam" serial="TRE-IPC-2" address="10.4.0.6" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
</SimSite>
)";

QStringList Texts(const std::vector<QStandardItem*>& items)
{
    QStringList texts;
    for (const QStandardItem* item : items)
        texts << item->text();
    return texts;
}

// The texts shown below a node of the view, in the order shown.
QStringList Shown(const QTreeView& view, const QModelIndex& parent = QModelIndex())
{
    QStringList texts;
    for (int row = 0; row < view.model()->rowCount(parent); ++row)
        texts << view.model()->index(row, 0, parent).data().toString();
    return texts;
}

// Types a name into the node's editor and presses Enter; with a name the logic takes, waits until the
// model was built again from the logic's news.
bool Rename(MeridComponent::DeviceTreeCtrl& tree, const QModelIndex& index, const QString& name, bool taken = true)
{
    QStandardItem* item = tree.GetItem(index);
    auto* model = item ? qobject_cast<MeridModel::DeviceTreeModelBase*>(item->model()) : nullptr;
    if (model == nullptr)
        return false;
    QSignalSpy rebuilt(model, &MeridModel::DeviceTreeModelBase::sgnRefreshed);
    tree.EditItem(index);
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    if (editor == nullptr)
        return false;
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes the editor from the event loop. A rebuild of the model meanwhile (a
    // device event) reopens the editor with the text typed so far: that one is committed the same way.
    return QTest::qWaitFor(
        [&] {
            if (auto* again = tree.viewport()->findChild<QLineEdit*>()) {
                if (again->isVisible() && again != editor) {
                    editor = again;
                    QTest::keyClick(again, Qt::Key_Return);
                }
                return false;
            }
            return !taken || rebuilt.count() > 0;
        },
        KorvaneTest::WaitMs(5000));
}
} // namespace

class TestDeviceTreeCtrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void regionTreeShowsHidesAndRenames();
    void groupTreeSortsAndRenames();
    void splitToolBarShowsCountsInOrder();

private:
    static MeridLogic::IDeviceManager* Logic() { return LogicSite::Logic(); }

    LogicSite m_site;
    qint64 m_nvr = -1;
    qint64 m_camera = -1;
};

void TestDeviceTreeCtrl::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Beta NVR", "10.4.0.5"}, {"Zulu Cam", "10.4.0.6"}}, false));
    m_nvr = m_site.Id(0);
    m_camera = m_site.Id(1);
}

void TestDeviceTreeCtrl::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestDeviceTreeCtrl::regionTreeShowsHidesAndRenames()
{
    MeridModel::RegionTreeModel model(Logic(), 0);
    MeridComponent::RegionTreeCtrl tree;
    tree.SetDeviceManager(Logic());
    tree.SetModel(&model);
    tree.show();

    const qint64 hall = Logic()->AddRegion(-1, "Hall");
    QVERIFY(hall > 1);
    QCOMPARE(Logic()->MoveChannelToRegion(m_camera * 1000000 + 10000, hall), 0);
    QVERIFY(Logic()->AddEmapItem(-1, 1, hall, "Hall Plan", "/e/1.xml", "/e/1.png") > 0);
    QTRY_VERIFY(model.GetItem(1, hall) && model.GetItem(3, 1));
    QTRY_COMPARE(Shown(tree), (QStringList{"DefaultRegion", "Hall"}));
    QTRY_COMPARE(Shown(tree, tree.model()->index(0, 0)), (QStringList{"Cam 1", "Cam 2", "Cam 3"}));
    const QModelIndex hallIndex = ShownNode(tree.model(), QStringLiteral("Hall"));
    QCOMPARE(tree.GetItem(hallIndex)->data(MeridModel::TreeRoleNodeKind).toInt(), 1);
    QCOMPARE(tree.GetItem(hallIndex)->data(MeridModel::TreeRoleNodeId).toLongLong(), hall);

    std::vector<QStandardItem*> items;
    tree.GetVisibleItem(hallIndex, items);
    QCOMPARE(Texts(items), (QStringList{"Hall", "Yard 1", "Hall Plan"}));
    tree.GetVisibleItem(model.GetItem(1, hall), items);   // by the model's item as well
    QCOMPARE(items.size(), size_t(3));

    // Hidden devices leave their channels out; hidden e-maps go too.
    tree.HideNodeDevice({m_camera});
    tree.HideNodeEmap(true);
    tree.GetVisibleItem(ShownNode(tree.model(), QStringLiteral("Hall")), items);
    QCOMPARE(Texts(items), QStringList{"Hall"});
    tree.HideNodeDevice({});
    tree.HideNodeEmap(false);

    // A rename reaches the logic, and the tree shows what the logic holds.
    QVERIFY(Rename(tree, ShownNode(tree.model(), QStringLiteral("Hall")), QStringLiteral("Lobby")));
    MeridLogic::RegionInfo_t region;
    QCOMPARE(Logic()->GetRegionInfo(hall, region), 0);
    QCOMPARE(region.m_name, std::string("Lobby"));
    QTRY_VERIFY(ShownNode(tree.model(), QStringLiteral("Lobby")).isValid());
    // A blank name changes nothing; a channel and a map are renamed in the logic too.
    QVERIFY(Rename(tree, ShownNode(tree.model(), QStringLiteral("Lobby")), QStringLiteral("   "), false));
    QCOMPARE(Logic()->GetRegionInfo(hall, region), 0);
    QCOMPARE(region.m_name, std::string("Lobby"));
    QVERIFY(Rename(tree, ShownNode(tree.model(), QStringLiteral("Yard 1")), QStringLiteral("Yard Gate")));
    MeridLogic::ChannelRecord channel;
    QCOMPARE(Logic()->GetChannel(m_camera * 1000000 + 10000, channel), 0);
    QCOMPARE(channel.m_name, std::string("Yard Gate"));
    QTRY_VERIFY(ShownNode(tree.model(), QStringLiteral("Yard Gate")).isValid());
    // A rebuild of the model while a name is being typed keeps the editor and the text.
    tree.EditItem(ShownNode(tree.model(), QStringLiteral("Hall Plan")));
    tree.viewport()->findChild<QLineEdit*>()->setText(QStringLiteral("Lobby Pl"));
    QSignalSpy rebuilt(&model, &MeridModel::DeviceTreeModelBase::sgnRefreshed);
    model.Refresh();
    QCOMPARE(rebuilt.count(), 1);
    QLineEdit* reopened = nullptr;
    for (QLineEdit* editor : tree.viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            reopened = editor;
    }
    QVERIFY(reopened);
    QCOMPARE(reopened->text(), QStringLiteral("Lobby Pl"));
    QTest::keyClick(reopened, Qt::Key_Escape);
    QTRY_VERIFY(tree.viewport()->findChildren<QLineEdit*>().isEmpty());
    QVERIFY(Rename(tree, ShownNode(tree.model(), QStringLiteral("Hall Plan")), QStringLiteral("Lobby Plan")));
    MeridLogic::EmapInfo_t map;
    QCOMPARE(Logic()->GetEmapInfo(1, map), 0);
    QCOMPARE(map.m_name, std::string("Lobby Plan"));
    QCOMPARE(map.m_mapPath, std::string("/e/1.xml"));
    QTRY_VERIFY(ShownNode(tree.model(), QStringLiteral("Lobby Plan")).isValid());

    // A double click on a node is reported with its index.
    QSignalSpy doubleClicks(&tree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked);
    const QModelIndex lobby = ShownNode(tree.model(), QStringLiteral("Lobby"));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(lobby).center());
    QTRY_COMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks.at(0).at(0).value<QModelIndex>(), lobby);
}

void TestDeviceTreeCtrl::groupTreeSortsAndRenames()
{
    MeridModel::GroupTreeModel model(Logic(), 0);
    MeridComponent::GroupTreeCtrl tree;
    tree.SetModel(&model);   // takes the model's device logic
    tree.show();
    const qint64 zeta = Logic()->AddGroup(-1, "Zeta");
    const qint64 alpha = Logic()->AddGroup(-1, "Alpha");
    QTRY_VERIFY(model.GetItem(1, zeta) && model.GetItem(1, alpha));
    QTRY_COMPARE(Shown(tree), (QStringList{"DefaultGroup", "Zeta", "Alpha"}));

    tree.SetSortType(0);
    QTRY_COMPARE(Shown(tree), (QStringList{"Alpha", "DefaultGroup", "Zeta"}));
    const QModelIndex defaultGroup = ShownNode(tree.model(), QStringLiteral("DefaultGroup"));
    // Maps show under their group as well as under their region.
    QTRY_COMPARE(Shown(tree, defaultGroup), (QStringList{"Beta NVR", "Zulu Cam", "Lobby Plan"}));
    tree.SetSortType(1);   // by type: the camera (1) before the recorder (3)
    QTRY_COMPARE(Shown(tree, ShownNode(tree.model(), QStringLiteral("DefaultGroup"))),
             (QStringList{"Zulu Cam", "Beta NVR", "Lobby Plan"}));
    // Channels keep the device's order whatever the sort.
    QTRY_COMPARE(Shown(tree, ShownNode(tree.model(), QStringLiteral("Beta NVR"))), (QStringList{"Cam 1", "Cam 2", "Cam 3"}));
    // The sort holds after the model is built again.
    QVERIFY(Logic()->AddGroup(-1, "Beta") > 0);
    QTRY_COMPARE(Shown(tree), (QStringList{"Alpha", "Beta", "DefaultGroup", "Zeta"}));

    QVERIFY(Rename(tree, ShownNode(tree.model(), QStringLiteral("Zeta")), QStringLiteral("Omega")));
    MeridLogic::GroupInfo_t group;
    QCOMPARE(Logic()->GetGroupInfo(zeta, group), 0);
    QCOMPARE(group.m_name, std::string("Omega"));
    // Devices are not renamed from the tree.
    tree.EditItem(ShownNode(tree.model(), QStringLiteral("Zulu Cam")));
    QVERIFY(tree.viewport()->findChild<QLineEdit*>() == nullptr);

    // Channels the device's option leaves out are not listed.
    QCOMPARE(Logic()->SetChannelOption(m_nvr, true), 0);
    tree.AddDeviceBlackList(3);
    QTRY_VERIFY(!ShownNode(tree.model(), QStringLiteral("Beta NVR")).isValid());
}

void TestDeviceTreeCtrl::splitToolBarShowsCountsInOrder()
{
    MeridComponent::SplitToolBar bar;
    bar.show();
    QSignalSpy splits(&bar, &MeridComponent::SplitToolBar::SignalSplit);
    QSignalSpy custom(&bar, &MeridComponent::SplitToolBar::SignalCustom);
    bar.ShowSplit({9, 1, 4});
    QCOMPARE(bar.GetSplits(), (QList<int>{9, 1, 4}));
    QTRY_VERIFY(bar.SplitButton(4)->isVisible());
    bar.layout()->activate();
    QList<int> shownOrder;
    for (const QToolButton* button : bar.findChildren<QToolButton*>()) {
        if (button != bar.CustomButton())
            shownOrder << button->text().toInt();
    }
    std::sort(shownOrder.begin(), shownOrder.end());
    QCOMPARE(shownOrder, (QList<int>{1, 4, 9}));
    QVERIFY(bar.SplitButton(9)->x() < bar.SplitButton(1)->x());
    QVERIFY(bar.SplitButton(4)->x() < bar.CustomButton()->x());
    QTest::mouseClick(bar.SplitButton(4), Qt::LeftButton);
    QCOMPARE(splits.count(), 1);
    QCOMPARE(splits.at(0).at(0).toInt(), 4);

    bar.ShowSplit({16, 0});
    QCOMPARE(bar.GetSplits(), QList<int>{16});
    QVERIFY(bar.SplitButton(4) == nullptr);
    QTest::mouseClick(bar.CustomButton(), Qt::LeftButton);
    QCOMPARE(custom.count(), 1);
}

QTEST_MAIN(TestDeviceTreeCtrl)
#include "tst_devicetreectrl.moc"
