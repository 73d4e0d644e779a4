// Check boxes of the device tree controls, offscreen over the simulated site: a mark covers the nodes shown
// below and settles the nodes above before the control reports it; hidden nodes keep their marks; marks
// outlive a rebuild of the model; channels of an offline device take a click only when the owner allows it.

#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/grouptreemodel.h"
#include "support/devicechannelkey.h"
#include "support/logicsite.h"
#include "support/treecheckbox.h"

namespace {
// Two devices: a recorder with three channels and a camera with one. The shown names are the
// prefix and a number from 1, such as "Cam 1", and the expected lists below spell them out.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Beta NVR" serial="CHK-NVR-1" address="10.5.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Cam"/>
  </Device>
  <Device kind="ipcamera" name="Zulu Cam" serial="CHK-IPC-2" address="10.5.0.6" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
</SimSite>
)";

// Keeps the order of the items, so comparing the result also checks the order in which the control
// lists its nodes.
QStringList Texts(const std::vector<QStandardItem*>& items)
{
    QStringList texts;
    for (const QStandardItem* item : items)
        texts << item->text();
    return texts;
}
} // namespace

// The site and its two devices are started once and shared by all tests, while the model and tree
// are new for each one. A test that changes a device's state therefore has to have it put back in
// cleanup().
class TestTreeCheckBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void markCoversShownNodesAndSettlesParents();
    void marksOutliveRebuildsAndOfflineChannelsNeedConsent();

private:
    static MeridLogic::IDeviceManager* Logic() { return LogicSite::Logic(); }
    // Numbers count from 0 while the names count from 1, so number 1 of the recorder is "Cam 2".
    qint64 Channel(qint64 deviceId, int number)
    {
        return DeviceChannelKey(Logic(), deviceId, MeridLogic::ChannelVideo, number);
    }

    LogicSite m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    // Declared after the model, so it is destroyed first and never outlives the model it shows.
    std::unique_ptr<MeridComponent::GroupTreeCtrl> m_tree;
    qint64 m_nvr = -1;
    qint64 m_camera = -1;
};

void TestTreeCheckBoxes::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Beta NVR", "10.5.0.5"}, {"Zulu Cam", "10.5.0.6"}}, false));
    // Id() takes the position in the list given to StartLogic: 0 is the recorder, 1 the camera.
    m_nvr = m_site.Id(0);
    m_camera = m_site.Id(1);
}

void TestTreeCheckBoxes::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestTreeCheckBoxes::init()
{
    m_model.reset(new MeridModel::GroupTreeModel(Logic(), 0));
    m_tree.reset(new MeridComponent::GroupTreeCtrl);
    m_tree->SetDeviceManager(Logic());
    m_tree->SetModel(m_model.get());
    m_tree->EnableCheckBox(true);
    m_tree->resize(300, 400);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    // Waits for the recorder's last channel, since the tests click the channel nodes and the tree
    // may not show them at once.
    QTRY_VERIFY(TreeCheckBox::Shown(m_tree.get(), 3, Channel(m_nvr, 2)).isValid());
}

void TestTreeCheckBoxes::cleanup()
{
    // The tree goes before the model it displays.
    m_tree.reset();
    m_model.reset();
    // One test logs the recorder out; without this login the next test's init() would start from
    // an offline device.
    if (!Logic()->IsDeviceOnline(m_nvr)) {
        Logic()->LoginDevice(m_nvr);
        QTRY_VERIFY(Logic()->IsDeviceOnline(m_nvr));
    }
}

void TestTreeCheckBoxes::markCoversShownNodesAndSettlesParents()
{
    MeridComponent::GroupTreeCtrl* tree = m_tree.get();
    // What the channels carry when the control reports the device's mark.
    QList<int> marksAtSignal;
    QList<bool> reported;
    // The handler checks the channel marks while the signal is being sent, which a look after the
    // click could not do: the marks below have to be in place before the report.
    connect(tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, [&](const QModelIndex& index, bool checked) {
        reported << checked;
        QCOMPARE(tree->GetItem(index)->data(MeridModel::TreeRoleNodeKind).toInt(), 2);
        for (int n = 0; n < 3; ++n)
            marksAtSignal << TreeCheckBox::Mark(tree, 3, Channel(m_nvr, n));
    });
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_nvr), int(Qt::Unchecked));
    QVERIFY(TreeCheckBox::Click(tree, 2, m_nvr));
    QCOMPARE(reported, QList<bool>{true});
    QCOMPARE(marksAtSignal, (QList<int>{Qt::Checked, Qt::Checked, Qt::Checked}));
    // Only the recorder is marked and the camera is not, so the group above them is partly
    // checked.
    QCOMPARE(TreeCheckBox::Mark(tree, 1, 1), int(Qt::PartiallyChecked));
    std::vector<QStandardItem*> checked;
    tree->GetAllCheckedItem(checked);
    // The partly checked group is left out of the list, and a device comes before its channels.
    QCOMPARE(Texts(checked), (QStringList{"Beta NVR", "Cam 1", "Cam 2", "Cam 3"}));
    // Must go before the next click: that one reports a channel, and the handler accepts only
    // nodes of kind 2.
    disconnect(tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, nullptr);

    // A channel taken out leaves its device partly checked; the owner's own CheckItem reports nothing.
    QSignalSpy spy(tree, &MeridComponent::DeviceTreeCtrl::SignalChecked);
    QVERIFY(TreeCheckBox::Click(tree, 3, Channel(m_nvr, 1)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_nvr), int(Qt::PartiallyChecked));
    tree->CheckItem(m_model->GetItem(2, m_camera), true);
    QCOMPARE(spy.count(), 1);
    tree->GetAllCheckedItem(checked);
    // The vector still held the four earlier items, so GetAllCheckedItem replaces its contents.
    // The recorder is missing as it is only partly checked, and marking the camera took its
    // channel along.
    QCOMPARE(Texts(checked), (QStringList{"Cam 1", "Cam 3", "Zulu Cam", "Yard 1"}));

    // A hidden device keeps its mark through its group's uncheck, and counts again once shown.
    tree->HideNodeDevice({m_camera});
    // With the camera hidden, only the recorder counts for the group, and its second channel is
    // still unchecked.
    QCOMPARE(TreeCheckBox::Mark(tree, 1, 1), int(Qt::PartiallyChecked));
    QVERIFY(TreeCheckBox::Click(tree, 1, 1));   // partly checked -> checked
    QCOMPARE(TreeCheckBox::Mark(tree, 3, Channel(m_nvr, 1)), int(Qt::Checked));
    QVERIFY(TreeCheckBox::Click(tree, 1, 1));   // -> unchecked
    tree->GetAllCheckedItem(checked);
    QVERIFY(checked.empty());
    // Read from the model, because the tree no longer shows the camera and the list of checked
    // items leaves it out.
    QCOMPARE(m_model->GetItem(2, m_camera)->checkState(), Qt::Checked);
    tree->HideNodeDevice({});
    // The recorder is now unchecked and the returned camera checked, which makes the group partly
    // checked again.
    QCOMPARE(TreeCheckBox::Mark(tree, 1, 1), int(Qt::PartiallyChecked));
}

void TestTreeCheckBoxes::marksOutliveRebuildsAndOfflineChannelsNeedConsent()
{
    MeridComponent::GroupTreeCtrl* tree = m_tree.get();
    QVERIFY(TreeCheckBox::Click(tree, 3, Channel(m_nvr, 0)));
    m_model->Refresh();
    QCOMPARE(TreeCheckBox::Mark(tree, 3, Channel(m_nvr, 0)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_nvr), int(Qt::PartiallyChecked));

    QCOMPARE(Logic()->LogoutDevice(m_nvr), 0);
    // The logout reaches the tree with a delay, so the test waits until the node itself says
    // offline before clicking it.
    QTRY_VERIFY(!TreeCheckBox::Shown(tree, 3, Channel(m_nvr, 1)).data(MeridModel::TreeRoleOnline).toBool());
    QCOMPARE(TreeCheckBox::Mark(tree, 3, Channel(m_nvr, 0)), int(Qt::Checked));

    QSignalSpy spy(tree, &MeridComponent::DeviceTreeCtrl::SignalChecked);
    // Click returns true although the mark stays as it was: it tells that the box was clicked, not
    // that the click was taken.
    QVERIFY(TreeCheckBox::Click(tree, 3, Channel(m_nvr, 1)));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(TreeCheckBox::Mark(tree, 3, Channel(m_nvr, 1)), int(Qt::Unchecked));
    // The device's own box still covers them, so its owner hears of it.
    QVERIFY(TreeCheckBox::Click(tree, 2, m_nvr));
    QCOMPARE(spy.count(), 1);
    // The recorder was partly checked from its first channel, so the click completes it and marks
    // the offline channels as well.
    QCOMPARE(TreeCheckBox::Mark(tree, 3, Channel(m_nvr, 1)), int(Qt::Checked));

    tree->SetOfflineChannelCheck(true);
    QVERIFY(TreeCheckBox::Click(tree, 3, Channel(m_nvr, 2)));
    QCOMPARE(spy.count(), 2);
    // The device's click had checked this channel; with the owner's consent its own click now
    // takes the mark off and is reported.
    QCOMPARE(TreeCheckBox::Mark(tree, 3, Channel(m_nvr, 2)), int(Qt::Unchecked));
}

QTEST_MAIN(TestTreeCheckBoxes)
#include "tst_treecheckboxes.moc"
