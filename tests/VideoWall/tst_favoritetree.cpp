// The favourite store and its trees against the simulated site: Favorite.xml read and written whole after
// every change, identifiers reused lowest first, a full store refusing more, entry icons following devices
// going offline, drag payloads, search, and the panel's signals.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <climits>

#include "VideoWall/favoritetreectrl.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "VideoWall/qaddfavorite.h"
#include "facetta/lxlineeditex.h"
#include "support/damagecases.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"
#include "favoritefixture.h"
#include "lxgui/lxsearchedit.h"

namespace {

// Builds an entry for the add calls. In these tests a channel passes its own id, its device's id
// and type 1, while a whole device passes its id twice with type 2, as in Entry(7, 7, "Yard
// camera", 0, 2). The name is copied into the QByteArray, so a temporary buffer may be passed.
FavoriteChannel_t Entry(qint64 channelId, qint64 deviceId, const char* name, int number, int type)
{
    FavoriteChannel_t entry;
    entry.ChannelID = channelId;
    entry.DeviceID = deviceId;
    entry.ChannelName = QByteArray(name);
    entry.ChannelNum = number;
    entry.ChannelType = type;
    return entry;
}

// When the next menu shows: records its entries ("a/b" for a sub-menu's), then chooses the entry at the path
// or closes the menu.
void OnNextMenu(QStringList* entries, const QString& choice)
{
    // The timer fires from the event loop that the open menu runs, so this function has to be
    // called before the menu opens. The lambda copies the pointer, not the list: the list must
    // live until the menu has closed.
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Entries are recorded before anything is chosen, because choosing closes the menu. A
        // sub-menu's entries follow straight after the entry that opens it, which gives the order
        // the expected lists use.
        for (QAction* action : menu->actions()) {
            *entries << action->text();
            if (action->menu()) {
                for (QAction* sub : action->menu()->actions())
                    *entries << action->text() + QLatin1Char('/') + sub->text();
            }
        }
        QMenu* level = menu;
        // An empty choice yields no steps, so the loop below is skipped and the menu is just
        // closed. "Stream Type/Assist Stream2" yields two steps: the first opens the sub-menu, the
        // second is chosen in it.
        const QStringList steps = choice.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int i = 0; i < steps.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* action : level->actions()) {
                if (action->text() == steps[i])
                    found = action;
            }
            // A step that no entry matches leaves the loop and closes the menu, so a wrong path
            // does not leave the caller waiting in an open menu.
            if (!found)
                break;
            // Return and Right act on the active action, so the entry found must be made active
            // before a key is sent.
            level->setActiveAction(found);
            if (i == steps.size() - 1) {
                QTest::keyClick(level, Qt::Key_Return);
                return;
            }
            QTest::keyClick(level, Qt::Key_Right);
            // The sub-menu has to be on screen before it becomes the next level, otherwise the
            // following key would go to a menu that is not open yet.
            QTRY_VERIFY(found->menu()->isVisible());
            level = found->menu();
        }
        menu->close();
    });
}

// A store of two groups, the second with a whole device whose id needs more than 32 bits.
QByteArray GoodFavoriteFile()
{
    // The device id 4294967297 is 2^32 + 1, so a store that cut it to 32 bits would hold 1. The
    // damage rows replace GroupID="5" and the DeviceID by exact text and cut at the first
    // "ChannelName", so a change to these attributes must be made there as well.
    return "<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n<Favorite version=\"1.0\">\n"
           "\t<Group GroupName=\"Default\" GroupID=\"0\" />\n"
           "\t<Group GroupName=\"Lobby\" GroupID=\"5\">\n"
           "\t\t<Channel ITEMID=\"3\" ChannelName=\"Door\" ChannelID=\"12\" DeviceID=\"4294967297\" "
           "ChannelNum=\"1\" ChannelType=\"1\" />\n\t</Group>\n</Favorite>\n";
}

// Lists the top rows in the order shown. The "New Favorite" row counts too although it stands for
// no group, so expected lists end with it.
QStringList TopTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

// Each test works on a fixture of its own and reaches the store through
// FavoriteManager::GetInstance(). Trees and panels are locals of the test functions, so they are
// destroyed before cleanup() takes the fixture away. Tests that need a certain Favorite.xml write
// it before they first touch the store.
class TestFavoriteTree : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not see each other's devices or message boxes.
    void init() { m_fixture.reset(new FavoriteFixture); }
    // Dropping the fixture here matters for the next init(): reset(new ...) builds the new object
    // before it deletes the old one, so without this two fixtures would exist at once for a
    // moment.
    void cleanup() { m_fixture.reset(); }

    void fileRoundTripKeepsNamesOrderAndWholeIds();
    void firstStartShowsTheDefaultFavorite();
    void identifiersAreReusedLowestFirst();
    void fullStoreRefusesGroupsAndEntries();
    void everyChangeIsOnDiskAtOnce();
    void entryIconsFollowDevicesGoingOffline();
    void severalStatusesInOneTickEndOnTheLatest();
    void dragPayloadsAndSearch();
    void panelTurnsTreeChoicesIntoStreams();
    void menusOfEachRowKind();
    void groupRenamedInPlace();
    void changesTheFileDoesNotTakeAreToldAndTakenBack();
    // A slot ending in _data is not run as a test; Qt Test calls it to fill the table for the
    // function of the same name.
    void damagedFileIsKeptAsideAndToldOf_data();
    void damagedFileIsKeptAsideAndToldOf();
    void aFolderInPlaceOfTheFileIsToldOfAtStart_data();
    void aFolderInPlaceOfTheFileIsToldOfAtStart();

private:
    std::unique_ptr<FavoriteFixture> m_fixture;
};

void TestFavoriteTree::fileRoundTripKeepsNamesOrderAndWholeIds()
{
    // Groups out of order in the file, UTF-8 names, entries in an order that is not the ITEMID order, and a
    // whole device whose id needs more than 32 bits.
    FavoriteFixture::WriteFile(
        "<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n"
        "<Favorite version=\"1.0\">\n"
        "\t<Group GroupName=\"Étage 2 — 北门\" GroupID=\"7\">\n"
        "\t\t<Channel ITEMID=\"9\" ChannelName=\"Caméra 北\" ChannelID=\"5000000000123\" DeviceID=\"5000000000123\" ChannelNum=\"0\" ChannelType=\"2\" />\n"
        "\t\t<Channel ITEMID=\"2\" ChannelName=\"Hall\" ChannelID=\"12\" DeviceID=\"4294967297\" ChannelNum=\"3\" ChannelType=\"1\" />\n"
        "\t\t<Note text=\"skipped\" />\n"
        "\t</Group>\n"
        "\t<Group GroupName=\"Lobby\" GroupID=\"5\">\n"
        "\t\t<Channel ITEMID=\"4\" ChannelName=\"NoType\" ChannelID=\"1\" DeviceID=\"1\" ChannelNum=\"0\" />\n"
        "\t</Group>\n"
        "</Favorite>\n");
    // Nothing here calls LoadFavorite before the tree is made, yet the tree must show the file's
    // groups. The file therefore has to be in place before these two lines.
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));

    // The lowest GroupID is the default favourite, whatever its name; "New Favorite" comes last.
    QCOMPARE(TopTexts(tree.get()), QStringList({"Default Favorite", QString::fromUtf8("Étage 2 — 北门"), "New Favorite"}));
    // Group 5 stands second in the file but has the lower id, so it becomes the first row and
    // shows as "Default Favorite" instead of "Lobby".
    QCOMPARE(tree->topLevelItem(0)->data(0, FavoriteRoleId).toInt(), 5);
    QCOMPARE(tree->topLevelItem(0)->data(0, FavoriteRoleKind).toInt(), int(FAVORITE_DEFAULT));
    QTreeWidgetItem* group = tree->topLevelItem(1);
    // The group has three child elements in the file. The Note is not a Channel and is passed
    // over, which leaves two rows.
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->text(0), QString::fromUtf8("Caméra 北"));
    // Both ids are read as 64-bit values. 5000000000123 does not fit in an int, and 4294967297
    // would turn into 1 if only its low 32 bits were kept.
    QCOMPARE(group->child(0)->data(0, FavoriteRoleChannelId).toLongLong(), Q_INT64_C(5000000000123));
    QCOMPARE(group->child(1)->data(0, FavoriteRoleDeviceId).toLongLong(), Q_INT64_C(4294967297));
    QCOMPARE(group->child(1)->data(0, FavoriteRoleGroupId).toInt(), 7);
    // An entry without a type shows the offline camera.
    QVERIFY(FavoriteFixture::SameIcon(tree->topLevelItem(0)->child(0)->icon(0), "CameraOffline.png"));

    // Saving puts the groups in ascending GroupID order, so 5 comes before 7 although it was read
    // second. Entries keep their order within the group, so ITEMID 9 stays ahead of 2.
    QVERIFY(store->SaveFavorite());
    const QString text = FavoriteFixture::FileText();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n<Favorite version=\"1.0\">\n\t<Group "));
    QVERIFY(text.indexOf("GroupID=\"5\"") < text.indexOf("GroupID=\"7\""));
    QVERIFY(text.indexOf("ITEMID=\"9\"") < text.indexOf("ITEMID=\"2\""));
    QVERIFY(text.contains(QString::fromUtf8("GroupName=\"Étage 2 — 北门\"")));
    QVERIFY(text.contains(QString::fromUtf8("<Channel ITEMID=\"9\" ChannelName=\"Caméra 北\" ChannelID=\"5000000000123\" "
                                            "DeviceID=\"5000000000123\" ChannelNum=\"0\" ChannelType=\"2\" />")));
    // The "NoType" entry had no ChannelType attribute; it is held as 0 and written out as such.
    QVERIFY(text.contains("ChannelType=\"0\""));
    // An element the store does not know is not carried over, so it is lost with the first save.
    QVERIFY(!text.contains("Note"));

    // Read back, the store holds the same.
    tree.reset();
    // The tree goes first, so no rows are left standing for a store that has been emptied. After
    // the clearing, what the checks below find can only have come from the file just written.
    store->ClearForTest();
    QCOMPARE(store->LoadFavorite(), 0);
    QCOMPARE(store->GroupMap().at(7).ItemIDs, QList<int>({9, 2}));
    QCOMPARE(store->ItemMap().at(9).ChannelID, int64_t(5000000000123));
    QCOMPARE(QString::fromUtf8(store->ItemMap().at(9).ChannelName), QString::fromUtf8("Caméra 北"));
}

void TestFavoriteTree::firstStartShowsTheDefaultFavorite()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    // With no file yet, LoadFavorite returns -1, against 0 for a file that was read.
    QCOMPARE(store->LoadFavorite(), -1);
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    QCOMPARE(TopTexts(tree.get()), QStringList({"Default Favorite", "New Favorite"}));
    QVERIFY(FavoriteFixture::SameIcon(tree->topLevelItem(0)->icon(0), "TreeFileClose.png"));
    QVERIFY(!tree->topLevelItem(1)->icon(0).isNull());
    tree.reset();
    // No group was added and nothing was saved by hand: making the tree is enough to create the
    // default favourite with id 0 and to write it to disk.
    const QString text = FavoriteFixture::FileText();
    QVERIFY(text.contains("<Group GroupName=\"Default Favorite\" GroupID=\"0\" />"));
    QVERIFY(!text.contains("<Channel"));

}

void TestFavoriteTree::identifiersAreReusedLowestFirst()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    // The default favourite holds 0, so A, B, C and D get 1, 2, 3 and 4.
    for (const char* name : {"A", "B", "C", "D"})
        store->AddFavoriteGroup(name);
    QCOMPARE(store->GroupMap().size(), size_t(5));  // the default favourite holds 0
    // Removing C leaves the ids 0, 1, 2 and 4, so 3 is the lowest free one. GetNewGroupID only
    // looks and reserves nothing, which is why "E" still gets 3 after the call. With 0 to 4 taken
    // again, the next is 5.
    store->DeleteFavoriteGroup(3);
    QCOMPARE(store->GetNewGroupID(), 3);
    QCOMPARE(store->AddFavoriteGroup("E"), 3);
    QCOMPARE(store->GetNewGroupID(), 5);
    // Rows: above "New Favorite", in the order added.
    QCOMPARE(TopTexts(tree.get()), QStringList({"Default Favorite", "A", "B", "D", "E", "New Favorite"}));

    // Group A has id 1, and cam0, cam1 and cam2 get the ITEMIDs 0, 1 and 2. The tree's method
    // finds the group by its name, while the store's delete methods go by id.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tree->AddChannelToFavorite(Entry(100 + i, 1, QByteArray("cam") .append(char('0' + i)).constData(), i, 1), "A"), 0);
    QCOMPARE(store->GroupMap().at(1).ItemIDs, QList<int>({0, 1, 2}));
    // The arguments are the group's id and the entry's ITEMID, both 1 here: cam1 leaves group A
    // and its ITEMID is free again.
    store->DeleteFavoriteChannel(1, 1);
    QCOMPARE(store->GetNewItemID(), 1);
    // The same name twice in one group is refused; blanks around a name do not make it another.
    QCOMPARE(tree->AddChannelToFavorite(Entry(200, 1, "  cam0 ", 0, 1), "A"), -2);
    // ITEMIDs are shared by all groups, so the entry in B takes the 1 that was freed in A. The
    // duplicate check is per group, so cam0 may stand in both A and B.
    QCOMPARE(tree->AddChannelToFavorite(Entry(200, 1, "  cam0 ", 0, 1), "B"), 0);
    QCOMPARE(QString::fromUtf8(store->ItemMap().at(1).ChannelName), QStringLiteral("cam0"));
    // A group name that no row shows files into the default favourite.
    QCOMPARE(tree->AddChannelToFavorite(Entry(300, 1, "stray", 0, 1), "Nowhere"), 0);
    QCOMPARE(store->GroupMap().at(0).ItemIDs, QList<int>({3}));
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("stray"));

    // A deleted group's entries keep their ITEMIDs until the program starts again, and leave the file.
    store->DeleteFavoriteGroup(1);
    // Group A's entries 0 and 2 still count as taken, B holds 1 and the default favourite holds 3,
    // so the next free ITEMID is 4. Had the deletion freed them, it would be 0.
    QCOMPARE(store->GetNewItemID(), 4);
    QVERIFY(!FavoriteFixture::FileText().contains("cam2"));
}

void TestFavoriteTree::fullStoreRefusesGroupsAndEntries()
{
    // A file holding every GroupID and every ITEMID the store hands out.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n<Favorite version=\"1.0\">\n";
    text += "\t<Group GroupName=\"Full\" GroupID=\"0\">\n";
    // The ids run from 0 to kFavoriteMaxId inclusive, so a full store holds kFavoriteMaxId + 1
    // entries, and as many groups.
    for (int i = 0; i <= kFavoriteMaxId; ++i)
        text += "\t\t<Channel ITEMID=\"" + QByteArray::number(i) + "\" ChannelName=\"c" + QByteArray::number(i)
                + "\" ChannelID=\"1\" DeviceID=\"1\" ChannelNum=\"0\" ChannelType=\"1\" />\n";
    text += "\t</Group>\n";
    // Starts at 1 because the group "Full" above already has id 0.
    for (int i = 1; i <= kFavoriteMaxId; ++i)
        text += "\t<Group GroupName=\"g" + QByteArray::number(i) + "\" GroupID=\"" + QByteArray::number(i) + "\" />\n";
    text += "</Favorite>\n";
    FavoriteFixture::WriteFile(text);
    FavoriteManager* store = FavoriteManager::GetInstance();
    QCOMPARE(store->LoadFavorite(), 0);
    // INT_MAX is the answer when no id is free. It is a signal and not an id, so the add calls
    // must turn it into -1 and must not store anything under it.
    QCOMPARE(store->GetNewGroupID(), INT_MAX);
    QCOMPARE(store->GetNewItemID(), INT_MAX);

    QCOMPARE(store->AddFavoriteGroup("One more"), -1);
    QCOMPARE(store->GroupMap().size(), size_t(kFavoriteMaxId + 1));
    QCOMPARE(store->GroupMap().count(INT_MAX), size_t(0));
    // A refused entry must leave no trace in either place: the item map and the group's own list
    // of ids are both checked.
    QCOMPARE(store->AddFavoriteChannel(Entry(5, 1, "extra", 0, 1), "Full"), -1);
    QCOMPARE(store->ItemMap().size(), size_t(kFavoriteMaxId + 1));
    QCOMPARE(store->GroupMap().at(0).ItemIDs.size(), kFavoriteMaxId + 1);
}

void TestFavoriteTree::everyChangeIsOnDiskAtOnce()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    // The file is read straight after each change, with no save call and no turn of the event loop
    // between, so the write has to happen inside the changing call itself.
    const int group = store->AddFavoriteGroup("Gate");
    QVERIFY(FavoriteFixture::FileText().contains("GroupName=\"Gate\" GroupID=\"1\""));
    QCOMPARE(tree->AddChannelToFavorite(Entry(77, 8, "Gate cam", 2, 1), "Gate"), 0);
    QVERIFY(FavoriteFixture::FileText().contains("ChannelName=\"Gate cam\" ChannelID=\"77\" DeviceID=\"8\" ChannelNum=\"2\""));
    store->RenameFavoriteGroup(group, "Front gate");
    QVERIFY(FavoriteFixture::FileText().contains("GroupName=\"Front gate\""));
    // The rename was made on the store, not on the tree. The row follows because the tree shows
    // each change of the store.
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Front gate"));
    // The group's one entry was the first in an empty store, so its ITEMID is 0.
    store->DeleteFavoriteChannel(group, 0);
    QVERIFY(!FavoriteFixture::FileText().contains("Gate cam"));
    store->DeleteFavoriteGroup(group);
    QVERIFY(!FavoriteFixture::FileText().contains("Front gate"));
    QCOMPARE(TopTexts(tree.get()), QStringList({"Default Favorite", "New Favorite"}));
}

void TestFavoriteTree::entryIconsFollowDevicesGoingOffline()
{
    const qint64 recorder = m_fixture->AddOnline("Lobby Recorder", "192.168.1.108");
    const qint64 camera = m_fixture->AddOnline("Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder > 0 && camera > 0);
    QCOMPARE(m_fixture->Devices()->GetDeviceType(camera), 1);
    // The index asked for here, 2, is also the ChannelNum given to the entry below, so that entry
    // and channel agree.
    const qint64 channel = m_fixture->VideoChannel(recorder, 2);
    QVERIFY(channel > 0);

    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    QCOMPARE(tree->AddChannelToFavorite(Entry(channel, recorder, "Lobby 3", 2, 1), "Default Favorite"), 0);
    QCOMPARE(tree->AddChannelToFavorite(Entry(camera, camera, "Entrance", 0, 2), "Default Favorite"), 0);
    QTreeWidgetItem* channelRow = FavoriteFixture::RowNamed(tree.get(), "Lobby 3");
    QTreeWidgetItem* deviceRow = FavoriteFixture::RowNamed(tree.get(), "Entrance");
    QVERIFY(channelRow && deviceRow);
    // A freshly added online channel shows TreeIPC.png. CameraOnline.png appears only once a
    // status has come in for it, as the check after going back online shows.
    QVERIFY(FavoriteFixture::SameIcon(channelRow->icon(0), "TreeIPC.png"));
    QVERIFY(FavoriteFixture::SameIcon(deviceRow->icon(0), "IPCOnline.png"));

    Sim::Site* site = m_fixture->Site().Site().Site();
    QVERIFY(site->SetOnline("KVN16A0001", false));
    QVERIFY(site->SetOnline("KVC4B0002", false));
    // The change travels from the simulated site through the device manager to the tree, so the
    // checks poll while events are processed. A channel entry and a whole device have different
    // offline icons.
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::SameIcon(channelRow->icon(0), "CameraOffline.png"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::SameIcon(deviceRow->icon(0), "IPCOffline.png"), 10000);

    // Back online: the channel's own status shows it online again.
    QVERIFY(site->SetOnline("KVN16A0001", true));
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::SameIcon(channelRow->icon(0), "CameraOnline.png"), 15000);

    // A channel renamed in the device list renames its entry.
    QCOMPARE(m_fixture->Devices()->SetChannelName(channel, "Lobby stairs"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(channelRow->text(0), QStringLiteral("Lobby stairs"), 5000);
    QVERIFY(FavoriteFixture::FileText().contains("ChannelName=\"Lobby stairs\""));

    // A device deleted from the device list leaves every favourite within a tick, and the file.
    QCOMPARE(m_fixture->Devices()->DeleteDevice(camera), 0);
    // The row has left the tree after this, so deviceRow must not be used any more.
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::RowNamed(tree.get(), "Entrance") == nullptr, 5000);
    QVERIFY(!FavoriteFixture::FileText().contains("Entrance"));
    // The channel entry goes by the device manager's name of the channel, in the tree and in the file.
    MeridLogic::ChannelRecord record;
    QCOMPARE(m_fixture->Devices()->GetChannel(channel, record), 0);
    const QString current = QString::fromStdString(record.m_name);
    QCOMPARE(channelRow->text(0), current);
    QVERIFY(FavoriteFixture::FileText().contains(QStringLiteral("ChannelName=\"%1\"").arg(current)));
}

void TestFavoriteTree::severalStatusesInOneTickEndOnTheLatest()
{
    const qint64 recorder = m_fixture->AddOnline("Lobby Recorder", "192.168.1.108");
    const qint64 camera = m_fixture->AddOnline("Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder > 0 && camera > 0);
    const qint64 channel = m_fixture->VideoChannel(recorder, 2);
    QVERIFY(channel > 0);
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    QCOMPARE(tree->AddChannelToFavorite(Entry(channel, recorder, "Lobby 3", 2, 1), "Default Favorite"), 0);
    QCOMPARE(tree->AddChannelToFavorite(Entry(camera, camera, "Entrance", 0, 2), "Default Favorite"), 0);
    QTreeWidgetItem* channelRow = FavoriteFixture::RowNamed(tree.get(), "Lobby 3");
    QTreeWidgetItem* deviceRow = FavoriteFixture::RowNamed(tree.get(), "Entrance");
    QVERIFY(channelRow && deviceRow);

    // Statuses of one tick, as the device manager reports them: the channel shows where it ended.
    emit tree->signalChannelStatusChanged(recorder, 2, 1, 0, 2);
    emit tree->signalChannelStatusChanged(recorder, 1, 1, 0, 2); // another channel of the recorder
    emit tree->signalChannelStatusChanged(recorder, 2, 1, 2, 1);
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::SameIcon(channelRow->icon(0), "CameraOnline.png"), 5000);
    // The step from 1 to 2 comes twice on purpose. If repeated statuses were dropped and the first
    // kept, the step to 1 would count as the last and the row would show online instead of
    // watched.
    emit tree->signalChannelStatusChanged(recorder, 2, 1, 1, 2);
    emit tree->signalChannelStatusChanged(recorder, 2, 1, 2, 1);
    emit tree->signalChannelStatusChanged(recorder, 2, 1, 1, 2);
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::SameIcon(channelRow->icon(0), "CameraMonitor.png"), 5000);

    // The latest status counts even when the icons show nothing for it: a device that was watched and went
    // offline within the tick is not shown watched. The channel row tells when the tick has run.
    QVERIFY(FavoriteFixture::SameIcon(deviceRow->icon(0), "IPCOnline.png"));
    emit tree->signalChannelStatusChanged(camera, 0, 1, 0, 2);
    emit tree->signalChannelStatusChanged(camera, 0, 1, 2, 0);
    // Sent last so that it shares the tick with the camera's two statuses. Without it the check on
    // the device row could pass simply because the tick had not run yet.
    emit tree->signalChannelStatusChanged(recorder, 2, 1, 2, 1);
    QTRY_VERIFY_WITH_TIMEOUT(FavoriteFixture::SameIcon(channelRow->icon(0), "CameraOnline.png"), 5000);
    QVERIFY(FavoriteFixture::SameIcon(deviceRow->icon(0), "IPCOnline.png"));
}

void TestFavoriteTree::dragPayloadsAndSearch()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    for (const char* name : {"Cameras east", "Doors", "West"})
        store->AddFavoriteGroup(name);
    tree->AddChannelToFavorite(Entry(12, 3, "Cam gate", 0, 1), "Doors");
    tree->AddChannelToFavorite(Entry(5000000000001, 5000000000001, "camera yard", 0, 2), "Doors");
    tree->AddChannelToFavorite(Entry(14, 3, "Hall", 1, 1), "West");
    tree->AddChannelToFavorite(Entry(15, 3, "Stairs", 2, 1), "Cameras east");

    // A payload is the group id, a number for the kind of row, the channel id and the channel
    // type. Doors is the second group added, so "Cam gate" gives 2, then 1 for an entry, then 12
    // and 1. A group has no channel and gives -1 twice; its kind is 0, or 3 for the default
    // favourite. "New Favorite" cannot be dragged and gives an empty text.
    struct Case { QString row; QString payload; };
    const QList<Case> cases = {
        {"Cam gate", "2,1,12,1"},
        {"camera yard", "2,1,5000000000001,2"},
        {"Doors", "2,0,-1,-1"},
        {"Default Favorite", "0,3,-1,-1"},
        {"New Favorite", ""},
    };
    for (const Case& c : cases)
        QCOMPARE(FavoriteTree::DragPayload(FavoriteFixture::RowNamed(tree.get(), c.row)), c.payload);

    // Case-sensitive: "camera yard" does not match, "Cameras east" keeps all its entries.
    QString search = QStringLiteral("Cam");
    tree->OnBtnSearch(search);
    // The row's pointer is used unchecked, so only names of rows in the tree may be passed. Hidden
    // rows must be found as well.
    auto hidden = [&](const char* text) { return FavoriteFixture::RowNamed(tree.get(), text)->isHidden(); };
    // Doors does not contain "Cam" itself and stays only because one of its entries does.
    QVERIFY(!hidden("Doors") && !hidden("Cam gate") && hidden("camera yard"));
    QVERIFY(hidden("West") && hidden("Default Favorite") && hidden("New Favorite"));
    // Here the group's own name matches, so "Stairs" stays although it does not match.
    QVERIFY(!hidden("Cameras east") && !hidden("Stairs"));
    // A group with a match is opened, otherwise the match would stay out of sight inside it.
    QVERIFY(FavoriteFixture::RowNamed(tree.get(), "Doors")->isExpanded());
    QString empty;
    // An empty search text shows every row again, "New Favorite" included.
    tree->OnBtnSearch(empty);
    QVERIFY(!hidden("West") && !hidden("camera yard") && !hidden("New Favorite"));
}

void TestFavoriteTree::panelTurnsTreeChoicesIntoStreams()
{
    FavoriteTreeCtrl panel;
    panel.Init();
    panel.resize(240, 360);
    // The tree belongs to the panel, so unlike the trees made by CreateFavoriteTree it is not held
    // in a unique_ptr here.
    FavoriteTree* tree = panel.Tree();
    FavoriteManager* store = FavoriteManager::GetInstance();
    store->AddFavoriteGroup("Yard");
    tree->AddChannelToFavorite(Entry(7, 7, "Yard camera", 0, 2), "Yard");
    // visualItemRect gives an empty rectangle for a row inside a closed group, and the clicks
    // below would then miss it.
    tree->expandAll();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QSignalSpy streams(&panel, &FavoriteTreeCtrl::signalFavoriteStreamType);
    QSignalSpy groups(&panel, &FavoriteTreeCtrl::singalGroupStream);
    // A double click plays an entry in the main stream and a group as a whole; it does not fold a group.
    QTreeWidgetItem* entry = FavoriteFixture::RowNamed(tree, "Yard camera");
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(entry).center());
    QCOMPARE(streams.count(), 1);
    // Channel id 7, type 2 for a whole device, stream 0 for the main stream.
    QCOMPARE(streams.at(0), QVariantList({qint64(7), 2, 0}));
    QTreeWidgetItem* group = FavoriteFixture::RowNamed(tree, "Yard");
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
    QCOMPARE(groups.count(), 1);
    // For a group the signal carries the group id and the stream: "Yard" is 1 and the default
    // favourite, checked below, is 0.
    QCOMPARE(groups.at(0), QVariantList({1, 0}));
    // A tree view normally folds or unfolds a row on a double click, so this shows that the tree
    // has turned that off.
    QVERIFY(group->isExpanded());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    QCOMPARE(groups.at(1), QVariantList({0, 0}));

    // The search field's button reaches the tree.
    panel.SearchEdit()->setText(QStringLiteral("Nothing"));
    QTest::keyClick(panel.SearchEdit(), Qt::Key_Return);
    QVERIFY(group->isHidden());

    panel.SearchEdit()->clear();
    QTest::keyClick(panel.SearchEdit(), Qt::Key_Return);
    QVERIFY(!group->isHidden());
    // The path is relative, so the test has to run in a directory that holds the Skin folder.
    QFile theme(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(theme.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(theme.readAll()));
    QVERIFY(panel.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/favorites_tree.png")));
    // The style sheet belongs to the whole application, so leaving it set would change how later
    // tests are drawn.
    qApp->setStyleSheet(QString());
}

void TestFavoriteTree::menusOfEachRowKind()
{
    FavoriteTreeCtrl panel;
    panel.Init();
    panel.resize(240, 360);
    FavoriteTree* tree = panel.Tree();
    FavoriteManager* store = FavoriteManager::GetInstance();
    store->AddFavoriteGroup("Yard");
    tree->AddChannelToFavorite(Entry(7, 7, "Yard camera", 0, 2), "Yard");
    tree->AddChannelToFavorite(Entry(9, 3, "Yard channel", 1, 1), "Yard");
    tree->expandAll();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy streams(&panel, &FavoriteTreeCtrl::signalFavoriteStreamType);
    QSignalSpy groups(&panel, &FavoriteTreeCtrl::singalGroupStream);
    QSignalSpy previews(&panel, &FavoriteTreeCtrl::signalFavoritePreview);
    // An empty row name stands for the free area: the point lies 5 pixels above the lower edge,
    // below the last row as long as the few rows do not fill the panel. The choice must be
    // prepared before OnFavoriteMenu, which returns only when the menu has closed.
    auto menuAt = [&](const QString& row, const QString& choice) {
        QStringList entries;
        OnNextMenu(&entries, choice);
        tree->OnFavoriteMenu(row.isEmpty() ? QPoint(5, tree->viewport()->height() - 5)
                                           : tree->visualItemRect(FavoriteFixture::RowNamed(tree, row)).center());
        return entries;
    };

    QCOMPARE(menuAt("Yard camera", "Stream Type/Assist Stream2"),
             QStringList({"Delete Item", "Preview", "Stream Type", "Stream Type/Main Stream",
                          "Stream Type/Assist Stream1", "Stream Type/Assist Stream2"}));
    QCOMPARE(streams.count(), 1);
    // The last number is the place of the chosen stream in the sub-menu: 0 for main, 1 for the
    // first assist stream, 2 for the second.
    QCOMPARE(streams.at(0), QVariantList({qint64(7), 2, 2}));
    // A channel entry offers no third stream unless its device is of type 8.
    QCOMPARE(menuAt("Yard channel", "Preview").filter("Stream Type/").size(), 2);
    QCOMPARE(previews.at(0), QVariantList({qint64(9), 1}));
    // The default favourite can be neither renamed nor deleted, so its menu has no entry for
    // either.
    QCOMPARE(menuAt("Default Favorite", "Stream Type/Assist Stream1"),
             QStringList({"Stream Type", "Stream Type/Main Stream", "Stream Type/Assist Stream1", "Manage Favorite"}));
    QCOMPARE(groups.at(0), QVariantList({0, 1}));
    QCOMPARE(menuAt("Yard", "").first(), QStringLiteral("Change Favorite Name"));
    QCOMPARE(menuAt("", ""), QStringList({"Manage Favorite"}));

    // Deleting asks first; only the confirmation deletes.
    m_fixture->Env().Boxes().QueueAnswer(8192);
    menuAt("Yard channel", "Delete Item");
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Are you sure to delete this channel?"));
    QVERIFY(FavoriteFixture::RowNamed(tree, "Yard channel") != nullptr);
    menuAt("Yard channel", "Delete Item");
    QVERIFY(FavoriteFixture::RowNamed(tree, "Yard channel") == nullptr);
    // "Yard" still holds its camera at this point; a group does not have to be empty to be
    // deleted.
    menuAt("Yard", "Delete Favorite");
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Are you sure to delete this favorite?"));
    QCOMPARE(TopTexts(tree), QStringList({"Default Favorite", "New Favorite"}));
}

void TestFavoriteTree::groupRenamedInPlace()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    const int yard = store->AddFavoriteGroup("Yard");
    store->AddFavoriteGroup("Gate");
    tree->resize(240, 300);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    QTreeWidgetItem* row = FavoriteFixture::RowNamed(tree.get(), "Yard");
    auto rename = [&](const QString& text) {
        // editItem opens an editor only on a row with the editable flag. The tree clears the flag
        // after each edit, so it is set again for every rename.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        tree->editItem(row, 0);
        // An item view makes its editor a child of the viewport. No editor there means the edit
        // did not start, which the caller sees as false.
        QLineEdit* editor = tree->viewport()->findChild<QLineEdit*>();
        if (!editor)
            return false;
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the edit from its event queue.
        QCoreApplication::processEvents();
        // processEvents does not carry out deferred deletions. Without this line the old editor
        // could still be a child of the viewport and be found by the next rename.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    };
    // A name of blanks counts as empty. The row gets its old text back and can no longer be
    // edited.
    QVERIFY(rename("   "));
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("The favorite name shouldn't be empty!"));
    QCOMPARE(row->text(0), QStringLiteral("Yard"));
    QVERIFY(!(row->flags() & Qt::ItemIsEditable));
    QVERIFY(rename("Gate"));
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Favorite name is already exit!"));
    QCOMPARE(row->text(0), QStringLiteral("Yard"));
    // The box must be emptied first, as the earlier messages would otherwise count in the next
    // check.
    m_fixture->Env().Boxes().Clear();
    // Without its blanks this is the group's present name. That is no clash with another group, so
    // no message may come.
    QVERIFY(rename(" Yard "));
    QVERIFY(m_fixture->Env().Boxes().Shown().isEmpty());
    QVERIFY(rename("  Back yard "));
    QCOMPARE(row->text(0), QStringLiteral("Back yard"));
    QCOMPARE(store->GroupMap().at(yard).GroupName, QStringLiteral("Back yard"));
    QVERIFY(FavoriteFixture::FileText().contains("GroupName=\"Back yard\""));
}

void TestFavoriteTree::changesTheFileDoesNotTakeAreToldAndTakenBack()
{
    FavoriteTreeCtrl panel;
    panel.Init();
    panel.resize(240, 360);
    FavoriteTree* tree = panel.Tree();
    FavoriteManager* store = FavoriteManager::GetInstance();
    QCOMPARE(store->AddFavoriteGroup("Yard"), 1);
    QCOMPARE(tree->AddChannelToFavorite(Entry(7, 7, "Yard camera", 0, 2), "Yard"), 0);
    tree->expandAll();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Taken before the limit is set: the file and the rows must be exactly these again once every
    // failed change has been undone.
    const QString stored = FavoriteFixture::FileText();
    const QStringList rows = TopTexts(tree);
    QCOMPARE(rows, QStringList({"Default Favorite", "Yard", "New Favorite"}));
    KorvaneTestEnv& env = m_fixture->Env();
    env.Boxes().Clear();
    const QString notSaved = QStringLiteral("The favorites are not saved: the file %1 could not be written.")
                                 .arg(QDir::toNativeSeparators(FavoriteManager::FilePath()));
    int told = 0;
    // The message may go on after this beginning, hence startsWith. Clearing the boxes after each
    // hit makes the next check depend on a new message.
    auto toldNotSaved = [&] {
        if (!env.Boxes().LastText().startsWith(notSaved))
            return false;
        ++told;
        env.Boxes().Clear();
        return true;
    };
    auto menuAt = [&](const QString& row, const QString& choice) {
        QStringList entries;
        OnNextMenu(&entries, choice);
        tree->OnFavoriteMenu(tree->visualItemRect(FavoriteFixture::RowNamed(tree, row)).center());
    };
    {
        // The file is larger than the disk takes now.
        const FileSizeLimit full(64);
        QVERIFY(full.IsSet());
        // The dialog is modal and would block the test, so its answer is set up before the click
        // that opens it. Any dialog other than QAddFavorite is answered with 0.
        LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
            auto* dialog = qobject_cast<QAddFavorite*>(shown);
            if (!dialog)
                return 0;
            dialog->NameEdit()->setText(QStringLiteral("Gate"));
            QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton);
            return dialog->result();
        });
        emit tree->itemClicked(FavoriteFixture::RowNamed(tree, "New Favorite"), 0);
        // The hook is static and would go on answering dialogs in later tests.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        QVERIFY(toldNotSaved());
        QCOMPARE(TopTexts(tree), rows);
        // Here the failed write shows in the return value: -3, as against -2 for a name already in
        // the group. No call to toldNotSaved follows, so this attempt is not part of the count
        // below.
        QCOMPARE(tree->AddChannelToFavorite(Entry(9, 3, "Yard channel", 1, 1), "Yard"), -3);
        // The question whether to delete comes first and gets the usual confirming answer. The
        // message about the file must come after it, since only the last text is looked at.
        menuAt("Yard camera", "Delete Item");
        QVERIFY(toldNotSaved());
        QVERIFY(FavoriteFixture::RowNamed(tree, "Yard camera") != nullptr);
        menuAt("Yard", "Delete Favorite");
        QVERIFY(toldNotSaved());
        // The row is looked up only now, because undoing the deletion just before may have put a
        // new row in the place of the old one.
        QTreeWidgetItem* yard = FavoriteFixture::RowNamed(tree, "Yard");
        yard->setFlags(yard->flags() | Qt::ItemIsEditable);
        tree->editItem(yard, 0);
        QLineEdit* editor = tree->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setText(QStringLiteral("Back yard"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(toldNotSaved());
        QCOMPARE(yard->text(0), QStringLiteral("Yard"));
    }
    // One message each for the new group, the deleted entry, the deleted group and the rename.
    QCOMPARE(told, 4);
    QCOMPARE(FavoriteFixture::FileText(), stored);
    QCOMPARE(TopTexts(tree), rows);
    QCOMPARE(FavoriteFixture::RowNamed(tree, "Yard")->childCount(), 1);

    // The store holds what the file and the tree hold.
    store->ClearForTest();
    QCOMPARE(store->LoadFavorite(), 0);
    QStringList names;
    store->GetGroupNames(names);
    QCOMPARE(names, QStringList({"Default Favorite", "Yard"}));
    // Just "Yard camera" is left, so the refused "Yard channel" has not reached the file.
    QCOMPARE(store->ItemMap().size(), size_t(1));
}

void TestFavoriteTree::damagedFileIsKeptAsideAndToldOf_data()
{
    const QByteArray good = GoodFavoriteFile();
    // The cut text ends inside the Channel tag, right after ITEMID="3". "another root" is
    // well-formed XML with the wrong root. 99999999999 is above the int limit of 2147483647, and
    // the 20-digit device id is above the 64-bit limit of 9223372036854775807. replace() works in
    // place, so it is given a copy of the good text. The test needs the columns "damaged" and
    // "backup" from AddRows.
    DamageCases::AddRows({
        {"emptied", QByteArray()},
        {"cut", good.left(good.indexOf("ChannelName"))},
        {"garbage", TestFiles::Garbage()},
        {"another root", "<?xml version=\"1.0\"?><WndSplit><Group GroupName=\"x\" GroupID=\"1\"/></WndSplit>"},
        {"huge group id", QByteArray(good).replace("GroupID=\"5\"", "GroupID=\"99999999999\"")},
        {"huge device id", QByteArray(good).replace("DeviceID=\"4294967297\"", "DeviceID=\"99999999999999999999\"")},
    });
}

void TestFavoriteTree::damagedFileIsKeptAsideAndToldOf()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, backup);
    const QString path = FavoriteManager::FilePath();
    // A run that held the Lobby favourite, and its exit, which keeps the last good copy.
    FavoriteFixture::WriteFile(GoodFavoriteFile());
    // The backup is taken while the good file is still in place; after the next write there would
    // be only damaged text to copy.
    if (backup)
        Facetta::VudeveFun::BackupConfigFile(path);
    FavoriteFixture::WriteFile(damaged);
    // Clears what the steps before may have left, so that the one message counted below stems from
    // opening the panel.
    Facetta::DamagedStores::TakeNotes();
    m_fixture->Env().Boxes().Clear();

    FavoriteTreeCtrl panel;
    panel.Init();
    // One copy and no more, with the damaged bytes unchanged, so the operator can still get at
    // what was in the file.
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    QCOMPARE(m_fixture->Env().Boxes().Shown().size(), 1);
    // NoteMismatch gives an empty text when the message fits the case, and otherwise a text that
    // is printed with the failure.
    const QString wrong = DamageCases::NoteMismatch(m_fixture->Env().Boxes().LastText(), path, backup);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (backup) {
        QCOMPARE(TopTexts(panel.Tree()), QStringList({"Default Favorite", "Lobby", "New Favorite"}));
        // The backup brings back the whole id, not just the group: a value cut to 32 bits would be
        // 1.
        QCOMPARE(FavoriteManager::GetInstance()->ItemMap().at(3).DeviceID, int64_t(4294967297));
    } else {
        // With nothing to read back, the panel shows the same rows as on a first start.
        QCOMPARE(TopTexts(panel.Tree()), QStringList({"Default Favorite", "New Favorite"}));
    }

    // The first change writes a new file; the kept one stays as it was, and no second copy is made.
    QVERIFY(FavoriteManager::GetInstance()->AddFavoriteGroup(QStringLiteral("Gate")) >= 0);
    QVERIFY(FavoriteFixture::FileText().contains(QStringLiteral("GroupName=\"Gate\"")));
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
}

void TestFavoriteTree::aFolderInPlaceOfTheFileIsToldOfAtStart_data()
{
    // Both cases meet the same folder; they differ in whether the groups can still be read from a
    // backup.
    QTest::addColumn<bool>("backup");
    QTest::newRow("good backup") << true;
    QTest::newRow("no backup") << false;
}

void TestFavoriteTree::aFolderInPlaceOfTheFileIsToldOfAtStart()
{
    QFETCH(bool, backup);
    const QString path = FavoriteManager::FilePath();
    FavoriteFixture::WriteFile(GoodFavoriteFile());
    if (backup)
        Facetta::VudeveFun::BackupConfigFile(path);
    // The file has to go first, as a folder cannot be made under a name that is in use.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    Facetta::DamagedStores::TakeNotes();
    m_fixture->Env().Boxes().Clear();

    // The panel that opens the store tells the operator why no change will be saved, and what to do.
    FavoriteTreeCtrl panel;
    panel.Init();
    QCOMPARE(m_fixture->Env().Boxes().Shown().size(), 1);
    const QString told = m_fixture->Env().Boxes().LastText();
    QVERIFY2(told.contains(QStringLiteral("In place of the file %1 there is a folder").arg(QDir::toNativeSeparators(path))),
             qPrintable(told));
    // The message has to say which of the two happened, so that the operator knows whether the
    // groups shown are the saved ones.
    QVERIFY2(told.contains(backup ? QStringLiteral("Its backup copy is read instead") : QStringLiteral("no usable backup")),
             qPrintable(told));
    // Case is ignored because the advice may stand at the start of a sentence or within one.
    QVERIFY2(told.contains(QStringLiteral("Remove or rename the folder"), Qt::CaseInsensitive), qPrintable(told));
    QCOMPARE(TopTexts(panel.Tree()), backup ? QStringList({"Default Favorite", "Lobby", "New Favorite"})
                                            : QStringList({"Default Favorite", "New Favorite"}));
    // The folder is left alone: it is neither removed nor moved aside, unlike a damaged file.
    QVERIFY(QFileInfo(path).isDir());
}

// Widgets need a QApplication, which this macro creates because the Widgets module is in use. The
// moc file is included after it because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestFavoriteTree)
#include "tst_favoritetree.moc"
