// What the scheme pages rely on of the group tree over a site with alarm channels: the kinds and types on
// every node, channel type white and black lists, channels hidden by id, the search field (a match keeps
// the nodes above and below it), and the marked nodes below one node.

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>
#include <set>

#include "AlarmCtrl/AlarmSchemeData/schemesite.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/grouptreemodel.h"
#include "support/treecheckbox.h"

class TestGroupTreeFilters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void init();
    void cleanup();
    void everyNodeCarriesItsKindAndTypes();
    void channelListsAndSearchNarrowTheTree();
    void markedNodesBelowANode();
    void expandingOrCollapsingOneOrAllBranches();

private:
    bool Shown(int kind, qint64 id) const { return TreeCheckBox::Shown(m_tree.get(), kind, id).isValid(); }
    qint64 Channel(SchemeSite::Device device, int kind, int number) const { return m_site.Channel(device, kind, number); }

    SchemeSite m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    std::unique_ptr<MeridComponent::GroupTreeCtrl> m_tree;
};

void TestGroupTreeFilters::init()
{
    m_model.reset(new MeridModel::GroupTreeModel(SchemeSite::Logic(), 0));
    m_tree.reset(new MeridComponent::GroupTreeCtrl);
    m_tree->SetModel(m_model.get());
    m_tree->EnableCheckBox(true);
    m_tree->resize(260, 400);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    QTRY_VERIFY(Shown(3, Channel(SchemeSite::AlarmHost, MeridLogic::ChannelAlarmOutput, 1)));
}

void TestGroupTreeFilters::cleanup()
{
    // The search field's clear button fades with an animation that only frees itself once it has run: its
    // 160 ms go by the wall clock, so the event loop kept running this long sees its end on a loaded machine too.
    QTest::qWait(300);
    m_tree.reset();
    m_model.reset();
}

void TestGroupTreeFilters::everyNodeCarriesItsKindAndTypes()
{
    struct Node
    {
        int kind;
        qint64 id;
        int deviceType;
        int channelType;
    };
    const Node nodes[] = {
        {1, 1, 0, 0},
        {2, m_site.Id(SchemeSite::Recorder), 3, 0},
        {2, m_site.Id(SchemeSite::AlarmHost), 15, 0},
        {3, Channel(SchemeSite::Recorder, MeridLogic::ChannelVideo, 1), 3, 1},
        {3, Channel(SchemeSite::Recorder, MeridLogic::ChannelAlarmInput, 0), 3, 3},
        {3, Channel(SchemeSite::Camera, MeridLogic::ChannelAlarmOutput, 0), 1, 4},
    };
    for (const Node& node : nodes) {
        const QStandardItem* item = m_model->GetItem(node.kind, node.id);
        QVERIFY(item != nullptr);
        QCOMPARE(item->data(MeridModel::TreeRoleNodeId).toLongLong(), node.id);
        QCOMPARE(item->data(MeridModel::TreeRoleNodeKind).toInt(), node.kind);
        QCOMPARE(item->data(MeridModel::TreeRoleDeviceType).toInt(), node.deviceType);
        QCOMPARE(item->data(MeridModel::TreeRoleChannelType).toInt(), node.channelType);
    }
}

void TestGroupTreeFilters::channelListsAndSearchNarrowTheTree()
{
    const qint64 zone = Channel(SchemeSite::AlarmHost, MeridLogic::ChannelAlarmInput, 0);
    const qint64 siren = Channel(SchemeSite::AlarmHost, MeridLogic::ChannelAlarmOutput, 0);
    const qint64 cam = Channel(SchemeSite::Recorder, MeridLogic::ChannelVideo, 0);
    m_tree->AddChannelWhiteList(MeridLogic::ChannelAlarmInput);
    m_tree->AddChannelWhiteList(MeridLogic::ChannelAlarmOutput);
    QVERIFY(Shown(3, zone) && Shown(3, siren) && !Shown(3, cam));
    m_tree->AddChannelBlackList(MeridLogic::ChannelAlarmOutput);
    QVERIFY(Shown(3, zone) && !Shown(3, siren));
    m_tree->HideNodeChannel(std::set<int64_t>{zone});
    QVERIFY(!Shown(3, zone) && Shown(3, Channel(SchemeSite::AlarmHost, MeridLogic::ChannelAlarmInput, 1)));
    m_tree->HideNodeChannel(std::set<int64_t>{});

    // A device's name keeps the device with what is shown below it, and the group above it.
    QVERIFY(!m_tree->IsSearchVisible());
    m_tree->SetSearchVisible(true);
    QSignalSpy spy(m_tree.get(), &MeridComponent::DeviceTreeCtrl::SignalSearchChanged);
    QTest::keyClicks(m_tree->SearchField(), QStringLiteral("fence"));
    QCOMPARE(spy.count(), 5);
    QVERIFY(Shown(1, 1) && Shown(2, m_site.Id(SchemeSite::AlarmHost)) && Shown(3, zone));
    QVERIFY(!Shown(2, m_site.Id(SchemeSite::Recorder)));
    // A channel's name keeps its device but not its siblings.
    m_tree->SearchField()->setText(QStringLiteral("Zone 2"));
    QVERIFY(Shown(2, m_site.Id(SchemeSite::AlarmHost)) && !Shown(3, zone));
    // Blanks around the text change nothing.
    const int told = spy.count();
    m_tree->SetSearchText(QStringLiteral(" Zone 2 "));
    QCOMPARE(spy.count(), told);
    m_tree->SearchField()->clear();
    QVERIFY(Shown(2, m_site.Id(SchemeSite::Recorder)) && Shown(3, zone));
    m_tree->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_tree_search.png"));
}

void TestGroupTreeFilters::markedNodesBelowANode()
{
    const qint64 recorder = m_site.Id(SchemeSite::Recorder);
    QVERIFY(TreeCheckBox::Click(m_tree.get(), 2, recorder));
    QVERIFY(TreeCheckBox::Click(m_tree.get(), 3, Channel(SchemeSite::Recorder, MeridLogic::ChannelVideo, 0)));
    std::vector<QStandardItem*> checked;
    std::vector<QStandardItem*> unchecked;
    const QModelIndex node = TreeCheckBox::Shown(m_tree.get(), 2, recorder);
    m_tree->GetCheckedItem(node, checked);
    m_tree->GetUnCheckedItem(node, unchecked);
    // Six channels below the recorder: five marked, one not, and the recorder itself partly marked.
    QCOMPARE(int(checked.size()), 5);
    QCOMPARE(int(unchecked.size()), 2);
    QCOMPARE(unchecked.front()->data(MeridModel::TreeRoleNodeId).toLongLong(), recorder);
    QCOMPARE(unchecked.back()->data(MeridModel::TreeRoleNodeId).toLongLong(),
             Channel(SchemeSite::Recorder, MeridLogic::ChannelVideo, 0));
    for (const QStandardItem* item : checked)
        QCOMPARE(item->parent()->data(MeridModel::TreeRoleNodeId).toLongLong(), recorder);
}

void TestGroupTreeFilters::expandingOrCollapsingOneOrAllBranches()
{
    const qint64 recorder = m_site.Id(SchemeSite::Recorder);
    auto expanded = [&](int kind, qint64 id) { return m_tree->isExpanded(TreeCheckBox::Shown(m_tree.get(), kind, id)); };
    m_tree->collapseAll();
    m_tree->ExpandItem(m_model->GetItem(1, 1));
    QVERIFY(expanded(1, 1) && !expanded(2, recorder));
    m_tree->collapseAll();
    m_tree->ExpandAllItem(m_model->GetItem(1, 1));
    QVERIFY(expanded(1, 1) && expanded(2, recorder) && expanded(2, m_site.Id(SchemeSite::AlarmHost)));
    // Closing all closes the branches below too: opening the group alone shows its devices closed.
    m_tree->CollapseAllItem(m_model->GetItem(1, 1));
    QVERIFY(!expanded(1, 1) && !expanded(2, recorder));
    m_tree->ExpandItem(m_model->GetItem(1, 1));
    QVERIFY(expanded(1, 1) && !expanded(2, recorder) && !expanded(2, m_site.Id(SchemeSite::AlarmHost)));
    m_tree->CollapseAllItem(nullptr);

    // A device the tree leaves out is not opened, nor is anything else.
    m_tree->HideNodeDevice({recorder});
    m_tree->collapseAll();
    m_tree->ExpandAllItem(m_model->GetItem(2, recorder));
    m_tree->ExpandAllItem(nullptr);
    QVERIFY(!expanded(1, 1));
    m_tree->HideNodeDevice({});
}

QTEST_MAIN(TestGroupTreeFilters)
#include "tst_grouptreefilters.moc"
