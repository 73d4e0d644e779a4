// Group and region management of the live-view right bar over the simulated site: new groups and regions
// through the name dialog (name rule, "Save and Continue", Cancel, the operation log), rename committed to
// the device logic, deletion after confirmation, sorting from the empty-area menu, the alarm-output submenu
// switching the site's outputs, new e-maps written and registered, and map deletion that only ever removes
// the client's own map files, each map once.

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItem>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include "Emap/addnewmapdlg.h"
#include "Emap/createemap.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "Emap/qtemapeditdlg.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "View/Common/addgroup.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "sim/simsite.h"
#include "support/shownnode.h"

namespace {

// Records the maps the register reports removed, in order (the reports arrive on the logic's thread), for as
// long as it lives.
struct RemovedMaps : MeridLogic::IMeridLogicObserver
{
    // Guards ids: the observer's callback appends on one thread while the test polls Ids() on
    // another.
    std::mutex mutex;
    std::vector<qint64> ids;

    // Registers from the moment it is built, so a test must create it before the deletion it wants
    // to see. As a local it unregisters when the test function ends, which is before cleanup takes
    // the device manager down.
    RemovedMaps() { LivePlayFixture::Devices()->AddObserver(this); }
    ~RemovedMaps() { LivePlayFixture::Devices()->RemoveObserver(this); }

    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        // The id decides the event's real type, so it has to be checked before the cast to
        // EmapEvent. Other events are passed over.
        if (event != nullptr && event->m_eventId == MeridLogic::EventEmapDeleted) {
            std::lock_guard<std::mutex> lock(mutex);
            ids.push_back(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId);
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    // Hands out a copy taken under the lock, so a test can compare or index it while further
    // reports arrive.
    std::vector<qint64> Ids()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ids;
    }
};

// Picks an entry of the menu that is about to run.
void PickMenuEntry(const QString& entry)
{
    // Running a menu blocks its caller, so the pick is queued first and fires from the menu's own
    // event loop. PickMenuEntry therefore has to be called before the call that shows the menu.
    // The entry text is captured by value because this function has returned by then.
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The entry is made active and confirmed with Return, so it is triggered the way the
        // keyboard would do it and the menu's run ends with that entry chosen.
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        // With no such entry the menu is closed all the same; otherwise its loop would never end
        // and the test would hang instead of failing at its next check.
        menu->close();
    });
}

// The button argument is one of the LXCustomDialog ids: in these dialogs Ok hands over and closes,
// Other hands over and stays open, Cancel closes.
void Click(LXGUI::LXCustomDialog* dialog, int button)
{
    QTest::mouseClick(dialog->GetButton(button), Qt::LeftButton);
}

void TypeName(Facetta::VoAddGroup* dialog, const QString& name)
{
    // Typed key by key, not set as a whole, so the field's input rule judges each character.
    // Clearing first keeps a previous name from being joined to the new one.
    dialog->NameEdit()->clear();
    QTest::keyClicks(dialog->NameEdit(), name);
}

std::vector<MeridLogic::OrganizationNode> Groups()
{
    // The tree comes as a flat list; the nesting lies in each node's m_parentId.
    std::vector<MeridLogic::OrganizationNode> nodes;
    LivePlayFixture::Devices()->GetOrganizationTree(nodes);
    return nodes;
}

// The id of the group with that name below the parent; -1 when there is none.
qint64 GroupId(const char* name, qint64 parent = -1)
{
    // Name and parent must both match. Without a parent argument this searches the top level, so a
    // group "Inner" below "Alpha" is reported as -1 unless Alpha's id is given.
    for (const auto& node : Groups()) {
        if (node.m_name == name && node.m_parentId == parent)
            return node.m_id;
    }
    return -1;
}

qint64 RegionId(const char* name, qint64 parent = -1)
{
    // Same lookup as GroupId, over the regions: -1 as the parent means the top level, -1 as the
    // result means not found.
    std::vector<MeridLogic::RegionInfo_t> regions;
    LivePlayFixture::Devices()->GetRegionTree(regions);
    for (const auto& region : regions) {
        if (region.m_name == name && region.m_parentId == parent)
            return region.m_id;
    }
    return -1;
}

// The details of the operation-log entries of a type, in order.
QStringList LogDetails(Nexa::IClientLogSearchComponent* log, int type)
{
    QStringList details;
    // The order of the log is kept, so a test can compare the whole list and thereby also prove
    // that nothing else of that type was logged.
    for (const Nexa::ClientLogInfo& entry : log->GetLogs()) {
        if (entry.nLogType == type)
            details << QString::fromUtf8(entry.szDetail);
    }
    return details;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed write returns -1 and a short one fewer bytes, so both give false. The file is
    // closed when the function returns, so the client code finds the bytes on disk.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs init before and cleanup after each test slot, so each test works on a newly built
// fixture, page and bar.
class TestRightBarGroups : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newGroupThroughTheDialog();
    void newGroupCancelledKeepsOnlyWhatWasSaved();
    void newRegionIsNotLogged();
    void renameIsCommittedToTheLogic();
    void deleteAsksFirst();
    void sortFollowsTheShownTree();
    void alarmOutputSwitchedOnTheSite();
    void newMapWritesItsFilesAndRegisters();
    void mapDialogChecksItsInput();
    void deleteMapRemovesOnlyTheClientsFilesEachMapOnce();
    void damagedRegisterDeletesEachMapOnce();

private:
    // Types into the in-place editor the tree has open and presses Enter; false when none is open.
    bool TypeIntoEditor(MeridComponent::DeviceTreeCtrl* tree, const QString& name);
    // Enters a map in the register directly, without the dialog and without creating its files.
    // Gives the new map's id, or -1 when the register refuses it or does not list it afterwards.
    qint64 RegisterMap(const char* name, qint64 parent, const QString& mapPath, const QString& picturePath);
    Nexa::IClientLogSearchComponent* Log() { return m_live->login.log; }
    MessageBoxAnswerer& Boxes() { return m_live->login.env.Boxes(); }
    QString EmapDir() const { return m_live->login.env.ConfigDir() + QStringLiteral("/Emap"); }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_lent;
    std::unique_ptr<QRealMonitorDlg> m_page;
    // Created with the page as its parent and not deleted here; cleanup clears the pointer once
    // the page is gone.
    QRealRightBar* m_bar = nullptr;
    // The id of the recorder that init brings online; the alarm-output test builds its menu for
    // it.
    qint64 m_recorder = -1;
};

void TestRightBarGroups::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_live->LogIn(true);
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);
    // The loan is taken before the page is built and given back after the page is destroyed, so
    // the page never exists without it.
    m_lent.reset(new LiveAppLoan(*m_live, LiveAppLoan::TreeModels));
    m_page.reset(new QRealMonitorDlg);
    m_bar = new QRealRightBar(m_page.get());
    m_page->SetRightBar(m_bar);
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Four windows, so that window 1 exists for the test that shows a map in it.
    QCOMPARE(m_page->GetPlayCtrl()->SetSplitNum(4), 0);
}

void TestRightBarGroups::cleanup()
{
    // Removed first, because the answerers capture locals of the test function by reference. A
    // dialog shown during the teardown would otherwise call into variables that are gone.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // Taken down in the reverse order of init: page with its bar, then the loan, then the fixture.
    m_page.reset();
    m_bar = nullptr;
    m_lent.reset();
    LivePlayFixture::TearDown(m_live);
}

bool TestRightBarGroups::TypeIntoEditor(MeridComponent::DeviceTreeCtrl* tree, const QString& name)
{
    // A closed editor lingers until its deferred deletion: take the one that shows.
    QLineEdit* editor = nullptr;
    // Item views make their editors children of the viewport, so that is where to look. The tree
    // itself has to be visible, or no editor counts as visible either.
    for (QLineEdit* child : tree->viewport()->findChildren<QLineEdit*>()) {
        if (child->isVisible())
            editor = child;
    }
    if (editor == nullptr)
        return false;
    // The text is set whole, but the Return key is what makes the view commit it to the model and
    // close the editor.
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

qint64 TestRightBarGroups::RegisterMap(const char* name, qint64 parent, const QString& mapPath,
                                      const QString& picturePath)
{
    MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
    std::vector<MeridLogic::EmapInfo_t> before;
    devices->GetEmapList(before);
    if (devices->AddEmapItem(parent, 1, 1, name, mapPath.toStdString(), picturePath.toStdString()) < 0)
        return -1;
    // The add call's result is used just as a success flag; the id is found by name. The first
    // match wins, so a test must give its maps different names.
    std::vector<MeridLogic::EmapInfo_t> after;
    devices->GetEmapList(after);
    for (const auto& map : after) {
        if (map.m_name == name)
            return map.m_id;
    }
    return -1;
}

void TestRightBarGroups::newGroupThroughTheDialog()
{
    // The answerer runs while the dialog is open, inside the call that shows the menu. It returns
    // an int, so the QVERIFY macros, which return without a value, cannot be used in it: what it
    // sees is stored here and checked afterwards.
    qint64 groupAWhileOpen = -1;
    qint64 groupBWhileOpen = -1;
    bool refusedStayedOpen = false;
    QString typedWithoutRefused;
    QString title;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<AddGroup*>(shown);
        // A different dialog is rejected at once, so its modal loop ends and the checks below fail
        // instead of the test hanging.
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        title = dialog->GetTitle();
        // The name rule refuses "#": it is never taken into the field. An empty name is refused aloud: nothing
        // is handed over, the dialog stays.
        TypeName(dialog, QStringLiteral("Lobby #2"));
        typedWithoutRefused = dialog->NameEdit()->text();
        dialog->NameEdit()->clear();
        // Emptied just before the two clicks, so a box found afterwards can come from nothing but
        // the refusal of the empty name.
        Boxes().Clear();
        Click(dialog, LXGUI::LXCustomDialog::Ok);
        Click(dialog, LXGUI::LXCustomDialog::Other);
        refusedStayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted && !Boxes().Shown().isEmpty();
        TypeName(dialog, QStringLiteral("Alpha"));
        // Saves and leaves the dialog open. The id is looked up right here, before Ok is pressed,
        // which proves that the group does not wait for the dialog to close.
        Click(dialog, LXGUI::LXCustomDialog::Other);
        groupAWhileOpen = GroupId("Alpha");
        TypeName(dialog, QStringLiteral("Beta"));
        Click(dialog, LXGUI::LXCustomDialog::Other);
        groupBWhileOpen = GroupId("Beta");
        TypeName(dialog, QStringLiteral("Gamma"));
        Click(dialog, LXGUI::LXCustomDialog::Ok);
        return dialog->result();
    });
    // From the empty area of the group tree: a top-level group.
    PickMenuEntry(QStringLiteral("New Group"));
    // Returns after both the menu and the dialog have ended. True stands for the group tree's
    // menu; the region tests pass false.
    m_bar->ShowTreeBlankMenu(true);

    QCOMPARE(title, QStringLiteral("New Group"));
    // Of the eight typed characters of "Lobby #2" the "#" is dropped and the other seven stay.
    QCOMPARE(typedWithoutRefused, QStringLiteral("Lobby 2"));
    QVERIFY(refusedStayedOpen);
    QVERIFY(groupAWhileOpen > 0);
    QVERIFY(groupBWhileOpen > 0);
    QVERIFY(GroupId("Gamma") > 0);
    QCOMPARE(GroupId("Lobby #2"), -1);
    // One entry for each saved group, in the order saved, whether it was saved with Other or with
    // Ok. The two refused clicks left none.
    QCOMPARE(LogDetails(Log(), 11), QStringList({"Alpha", "Beta", "Gamma"}));
    // The tree learns of a new group later than the logic does, so the node is waited for.
    QVERIFY(WaitForShownNode(m_bar->GetGroupTree()->model(), QStringLiteral("Gamma")).isValid());

    // Below a group: the dialog's parent id reaches the logic.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<AddGroup*>(shown);
        TypeName(dialog, QStringLiteral("Inner"));
        Click(dialog, LXGUI::LXCustomDialog::Other);
        TypeName(dialog, QStringLiteral("Inner 2"));
        Click(dialog, LXGUI::LXCustomDialog::Ok);
        return dialog->result();
    });
    // Both ways of saving must pass the parent on: "Inner" goes through Other, "Inner 2" through
    // Ok. GroupId finds them just when their parent is Alpha.
    m_bar->ShowNewGroupDialog(groupAWhileOpen);
    QVERIFY(GroupId("Inner", groupAWhileOpen) > 0);
    QVERIFY(GroupId("Inner 2", groupAWhileOpen) > 0);
}

void TestRightBarGroups::newGroupCancelledKeepsOnlyWhatWasSaved()
{
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<AddGroup*>(shown);
        TypeName(dialog, QStringLiteral("Kept"));
        Click(dialog, LXGUI::LXCustomDialog::Other);
        TypeName(dialog, QStringLiteral("Dropped"));
        // Cancel throws away the name still in the field and does not take back what Other has
        // saved.
        Click(dialog, LXGUI::LXCustomDialog::Cancel);
        return dialog->result();
    });
    // Enters the command directly, with no menu run, so no entry needs to be picked beforehand.
    m_bar->DealTreeBlankCommand(31);
    QVERIFY(GroupId("Kept") > 0);
    QCOMPARE(GroupId("Dropped"), -1);
    QCOMPARE(LogDetails(Log(), 11), QStringList({"Kept"}));
}

void TestRightBarGroups::newRegionIsNotLogged()
{
    // Changes from the group tree to the region tree. The region menu and dialog below are then
    // used with their own tree showing.
    m_bar->OnSwitchTreeMode();
    QVERIFY(m_bar->GetRegionTree()->isVisible());
    QString title;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<AddGroup*>(shown);
        title = dialog->GetTitle();
        TypeName(dialog, QStringLiteral("North Wing"));
        Click(dialog, LXGUI::LXCustomDialog::Ok);
        return dialog->result();
    });
    PickMenuEntry(QStringLiteral("New Region"));
    m_bar->ShowTreeBlankMenu(false);
    QCOMPARE(title, QStringLiteral("New Region"));
    const qint64 north = RegionId("North Wing");
    QVERIFY(north > 0);
    QVERIFY(WaitForShownNode(m_bar->GetRegionTree()->model(), QStringLiteral("North Wing")).isValid());

    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<AddGroup*>(shown);
        TypeName(dialog, QStringLiteral("Stairs"));
        // Saved by Other and then cancelled: "Stairs" has to exist below "North Wing" all the
        // same.
        Click(dialog, LXGUI::LXCustomDialog::Other);
        Click(dialog, LXGUI::LXCustomDialog::Cancel);
        return dialog->result();
    });
    m_bar->ShowNewRegionDialog(north);
    QVERIFY(RegionId("Stairs", north) > 0);
    // Empty after a save by Ok and one by Other, so neither path logs a region.
    QCOMPARE(LogDetails(Log(), 11), QStringList());
}

void TestRightBarGroups::renameIsCommittedToTheLogic()
{
    MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
    // Added through the logic, not through the bar, so the node has to be waited for before there
    // is an index to rename.
    const qint64 group = devices->AddGroup(-1, "Old Wing");
    QVERIFY(group > 0);
    QModelIndex node = WaitForShownNode(m_bar->GetGroupTree()->model(), QStringLiteral("Old Wing"));
    QVERIFY(node.isValid());
    // Opens the in-place editor; the next line has to find it at once, or TypeIntoEditor gives
    // false.
    m_bar->RenameGroup(node);
    QVERIFY(TypeIntoEditor(m_bar->GetGroupTree(), QStringLiteral("New Wing")));
    MeridLogic::GroupInfo_t info;
    // The new name is asked of the logic, not of the tree, which would show the typed text even if
    // it were never committed. The info is read just when the call has filled it.
    QTRY_VERIFY(devices->GetGroupInfo(group, info) == 0 && info.m_name == "New Wing");
    QVERIFY(WaitForShownNode(m_bar->GetGroupTree()->model(), QStringLiteral("New Wing")).isValid());

    // A map node is renamed in the tree it lies in.
    const qint64 map = RegisterMap("Plan A", -1, QString(), QString());
    QVERIFY(map > 0);
    // The registration's notices may rebuild the tree after the node first shows, and a rebuild closes an
    // open editor unsaved (as it would under an operator's hands): rename again until the name is committed.
    MeridLogic::EmapInfo_t mapInfo;
    // The lambda is called anew in each round of the wait, so every round first looks for the
    // committed name and otherwise starts one more attempt, for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (devices->GetEmapInfo(map, mapInfo) == 0 && mapInfo.m_name == "Plan B")
                return true;
            // Fetched again in each round: a rebuild of the tree makes an index from an earlier
            // round invalid.
            node = WaitForShownNode(m_bar->GetGroupTree()->model(), QStringLiteral("Plan A"));
            if (node.isValid()) {
                m_bar->RenameMap(node, true);
                // The result is left unused on purpose: if the editor has already been closed, the
                // next round opens it again.
                TypeIntoEditor(m_bar->GetGroupTree(), QStringLiteral("Plan B"));
            }
            return false;
        }(),
        10000);
}

void TestRightBarGroups::deleteAsksFirst()
{
    MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
    const qint64 group = devices->AddGroup(-1, "Temporary");
    QVERIFY(group > 0);

    Boxes().Clear();
    // Answers are queued before the call, because the question blocks inside DeleteGroup. The
    // answer 0x2000 leaves the group in place; 0x400, used further down, deletes it.
    Boxes().QueueAnswer(0x2000);
    m_bar->DeleteGroup(group);
    QCOMPARE(Boxes().Shown().size(), 1);
    QCOMPARE(Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(Boxes().Shown().first().text, QStringLiteral("Are you sure to delete the group?"));
    QCOMPARE(Boxes().Shown().first().buttons, 0x400 | 0x2000);
    // Still there under the same id, so it was not deleted and added again.
    QVERIFY(GroupId("Temporary") == group);

    Boxes().QueueAnswer(0x400);
    m_bar->DeleteGroup(group);
    // Checked without waiting: the group is gone from the logic by the time DeleteGroup returns.
    QCOMPARE(GroupId("Temporary"), -1);
    QCOMPARE(LogDetails(Log(), 12), QStringList({"Temporary"}));
    // A group that is gone: neither deleted nor logged again.
    Boxes().QueueAnswer(0x400);
    // The question is confirmed again, but the log keeps its single entry: a confirmation without
    // a deletion is not logged.
    m_bar->DeleteGroup(group);
    QCOMPARE(LogDetails(Log(), 12), QStringList({"Temporary"}));

    const qint64 region = devices->AddRegion(-1, "Annex");
    QVERIFY(region > 0);
    Boxes().Clear();
    Boxes().QueueAnswer(0x2000);
    m_bar->DeleteRegion(region);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the region?"));
    QCOMPARE(RegionId("Annex"), region);
    Boxes().QueueAnswer(0x400);
    m_bar->DeleteRegion(region);
    QCOMPARE(RegionId("Annex"), -1);
    // Still just the group's entry: the region's deletion leaves none of this type.
    QCOMPARE(LogDetails(Log(), 12), QStringList({"Temporary"}));
}

void TestRightBarGroups::sortFollowsTheShownTree()
{
    // By type gives 1, by name gives 0. Type is chosen first, so the 0 afterwards is a real change
    // and not merely the order the tree started with.
    PickMenuEntry(QStringLiteral("Sort By Type"));
    m_bar->ShowTreeBlankMenu(true);
    QCOMPARE(m_bar->GetGroupTree()->GetSortType(), 1);
    PickMenuEntry(QStringLiteral("Sort By Name"));
    m_bar->ShowTreeBlankMenu(true);
    QCOMPARE(m_bar->GetGroupTree()->GetSortType(), 0);

    // With the region tree shown the region tree sorts; the group tree keeps its order.
    m_bar->OnSwitchTreeMode();
    // Remembered so that the later check can show that the 1 came from this menu choice and was
    // not there before.
    const int regionBefore = m_bar->GetRegionTree()->GetSortType();
    PickMenuEntry(QStringLiteral("Sort By Type"));
    m_bar->ShowTreeBlankMenu(false);
    QCOMPARE(m_bar->GetRegionTree()->GetSortType(), 1);
    QVERIFY(regionBefore != 1);
    // The region tree is now at 1 while the group tree is still at 0: the choice reached one tree
    // alone.
    QCOMPARE(m_bar->GetGroupTree()->GetSortType(), 0);

    // Nothing chosen: nothing happens.
    QTimer::singleShot(0, [] {
        // Waits for the popup and closes it without choosing, which is what ends the blocking call
        // below.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QApplication::activePopupWidget()->close();
    });
    m_bar->ShowTreeBlankMenu(false);
    QCOMPARE(m_bar->GetRegionTree()->GetSortType(), 1);
}

void TestRightBarGroups::alarmOutputSwitchedOnTheSite()
{
    // Reads the state from the simulated site's own record, not from the client, so it proves that
    // the command arrived. An unknown recorder or an index past the outputs gives false without
    // touching the vector.
    auto outputOn = [](int index) {
        Sim::DeviceRecord device;
        return Sim::Site::Instance()->FindBySerial(LivePlayFixture::kRecorderSerial, &device)
               && index < int(device.alarmOutputActive.size()) && device.alarmOutputActive[size_t(index)];
    };
    // Adds an entry to the menu and has the bar hang the outputs' submenu on it. The holder and
    // the entries go back to the caller through the references.
    auto build = [&](qint64 deviceId, QMenu& menu, QAction*& holder, QList<QAction*>& entries) {
        holder = menu.addAction(QStringLiteral("AlarmOut"));
        m_bar->BuildAlarmOutMenu(holder, &menu, deviceId, entries);
    };

    // The skin's pictures are read from the program folder, as the client runs.
    QDir::setCurrent(m_live->login.env.ProgramDir());
    // The menus of this test live until its end, because they own the actions that holder points
    // to.
    QMenu menu;
    QAction* holder = nullptr;
    QList<QAction*> entries;
    build(m_recorder, menu, holder, entries);
    QVERIFY(holder->isEnabled());
    QVERIFY(holder->menu() != nullptr);
    // The returned list holds the submenu's own actions in the same order, so checking the entries
    // checks the menu.
    QCOMPARE(holder->menu()->actions(), entries);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), QStringLiteral("Alarm Out 1"));
    QCOMPARE(entries[1]->text(), QStringLiteral("Alarm Out 2"));
    std::vector<int64_t> channels;
    LivePlayFixture::Devices()->GetDeviceChannels(m_recorder, channels);
    // The channel behind the second entry. Numbers count from 0 and labels from 1, so number 1
    // belongs to "Alarm Out 2" and to index 1 on the site.
    qint64 second = -1;
    for (int64_t id : channels) {
        MeridLogic::ChannelRecord record;
        if (LivePlayFixture::Devices()->GetChannel(id, record) == 0 && record.m_kind == 4 && record.m_number == 1)
            second = id;
    }
    QVERIFY(second >= 0);
    // An entry carries its channel id plus 1000000: channel 57 would be stored as 1000057.
    // ToggleAlarmOut takes the plain id, so the offset has to be taken off again before the call.
    QCOMPARE(entries[1]->data().toLongLong(), second + 1000000);
    for (QAction* entry : entries)
        QVERIFY(entry->isCheckable() && !entry->isChecked() && !entry->icon().isNull());

    // Switching the second output on reaches the site; the next menu shows it checked.
    m_bar->ToggleAlarmOut(entries[1]->data().toLongLong() - 1000000, true);
    // The command takes a while to reach the site, so the state is polled. The first output must
    // have stayed off.
    QTRY_VERIFY(outputOn(1));
    QVERIFY(!outputOn(0));
    // A second menu is built because the check marks show the outputs' state at the time of
    // building.
    QMenu again;
    build(m_recorder, again, holder, entries);
    QVERIFY(!entries[0]->isChecked());
    QVERIFY(entries[1]->isChecked());
    // The pictures are compared as well: a switched-on output has an icon of its own, not just a
    // check mark.
    QVERIFY(entries[1]->icon().pixmap(16, 16).toImage() != entries[0]->icon().pixmap(16, 16).toImage());
    m_bar->ToggleAlarmOut(second, false);
    QTRY_VERIFY(!outputOn(1));
    // An id that is no channel does nothing.
    m_bar->ToggleAlarmOut(0x7FFFFFFFFFFFLL, true);

    // A camera without alarm outputs: an empty submenu, the entry disabled.
    const qint64 dome = m_live->AddOnlineDevice("Corridor Dome", "192.168.1.65", "KVC4D0003", 1);
    QVERIFY(dome >= 0);
    QMenu none;
    // The list still holds the two entries of the menu before, so finding it empty afterwards also
    // shows that the call resets it.
    build(dome, none, holder, entries);
    QVERIFY(entries.isEmpty());
    QVERIFY(holder->menu() != nullptr && holder->menu()->actions().isEmpty());
    QVERIFY(!holder->isEnabled());
}

void TestRightBarGroups::newMapWritesItsFilesAndRegisters()
{
    const QString picture = m_live->login.env.ConfigDir() + QStringLiteral("/plan.jpg");
    QImage plan(64, 48, QImage::Format_RGB32);
    plan.fill(Qt::darkCyan);
    QVERIFY(plan.save(picture, "JPG"));
    const qint64 group = LivePlayFixture::Devices()->AddGroup(-1, "Site");
    QVERIFY(group > 0);

    // Sets up the next dialog to be filled in and confirmed. The inner lambda copies the name and
    // the picture path, because it runs long after this one has returned.
    auto answerWith = [&](const QString& name) {
        LXGUI::LXModalHook::SetDialogAnswerer([=](QDialog* shown) {
            auto* dialog = qobject_cast<AddNewMapDLG*>(shown);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            dialog->PictureEdit()->setText(picture);
            QTest::keyClicks(dialog->NameEdit(), name);
            Click(dialog, LXGUI::LXCustomDialog::Ok);
            return dialog->result();
        });
    };
    // The blanks around the name must be cut off: the register is expected to hold "Ground Floor"
    // further down.
    answerWith(QStringLiteral("  Ground Floor "));
    m_bar->NewMap(group, true);
    // Read straight after the call, while the request is still open: the register's report sets it
    // back to -1 later. Both files are already written at this point.
    const qint64 firstRequest = m_bar->m_pendingEmapRequest;
    QVERIFY(firstRequest >= 0);

    const QString mapFile = EmapDir() + QStringLiteral("/Emap_1.xml");
    const QString imageFile = EmapDir() + QStringLiteral("/Image_1.png");
    QVERIFY(QFile::exists(mapFile));
    // The source is a JPEG and the copy a PNG. Just the size is compared, since JPEG does not keep
    // pixel values exactly.
    QCOMPARE(QImage(imageFile).size(), QSize(64, 48));
    QFile xmlFile(mapFile);
    QVERIFY(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&xmlFile);
    // Moves to the root element. Its attributes have to be read before the reader goes on; the
    // last call then finds no child element, so a new map starts empty.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("EMAP"));
    QCOMPARE(xml.attributes().value("background").toString(), imageFile);
    QCOMPARE(xml.attributes().value("opacity").toString(), QStringLiteral("70"));
    QVERIFY(!xml.readNextStartElement());

    std::vector<MeridLogic::EmapInfo_t> maps;
    // The list is filled again in each round, and its size is part of the condition, so the lines
    // below can use maps[0].
    QTRY_VERIFY(LivePlayFixture::Devices()->GetEmapList(maps) == 0 && maps.size() == 1);
    QCOMPARE(maps[0].m_name, std::string("Ground Floor"));
    QCOMPARE(maps[0].m_groupId, group);
    // A map made under a group gets region 1, as one made under a region gets group 1 further
    // down.
    QCOMPARE(maps[0].m_regionId, qint64(1));
    QCOMPARE(maps[0].m_parentId, qint64(-1));
    QCOMPARE(QString::fromStdString(maps[0].m_mapPath), mapFile);
    QCOMPARE(QString::fromStdString(maps[0].m_picturePath), imageFile);
    // The register's report of this request opens the editor on the new map and clears the request.
    QtEmapEditDLG* editor = nullptr;
    // The bar gives out no pointer to the editor, so it is searched for among all widgets. It must
    // be visible, since a closed one may still exist.
    QTRY_VERIFY([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* candidate = qobject_cast<QtEmapEditDLG*>(widget);
            if (candidate != nullptr && candidate->isVisible())
                editor = candidate;
        }
        return editor != nullptr;
    }());
    QCOMPARE(editor->GetMapId(), maps[0].m_id);
    QCOMPARE(m_bar->m_pendingEmapRequest, qint64(-1));

    // Under a region: group 1 and the region; the next free numbers.
    answerWith(QStringLiteral("Roof"));
    m_bar->NewMap(5, false);
    // Number 1 is taken for both kinds of file, so both get 2.
    QVERIFY(QFile::exists(EmapDir() + QStringLiteral("/Emap_2.xml")));
    QVERIFY(QFile::exists(EmapDir() + QStringLiteral("/Image_2.png")));
    QTRY_VERIFY(LivePlayFixture::Devices()->GetEmapList(maps) == 0 && maps.size() == 2);
    QCOMPARE(maps[1].m_groupId, qint64(1));
    QCOMPARE(maps[1].m_regionId, qint64(5));

    // Numbers are counted on their own for map files and pictures; node ids keep all 64 bits.
    QVERIFY(QFile::remove(EmapDir() + QStringLiteral("/Emap_1.xml")));
    QVERIFY(WriteFile(EmapDir() + QStringLiteral("/Image_3.png"), "x"));
    // Cut to 32 bits this id would turn into 5, so the comparison below fails if any step on the
    // way narrows it.
    const qint64 wideGroup = 0x100000005LL;
    // Called directly, without the bar and the dialog, since just the numbering and the id's way
    // into the register matter here.
    QVERIFY(CreateEmap(QStringLiteral("Wide"), picture, -1, wideGroup, 1) >= 0);
    QVERIFY(QFile::exists(EmapDir() + QStringLiteral("/Emap_1.xml")));
    QVERIFY(QFile::exists(EmapDir() + QStringLiteral("/Image_4.png")));
    QTRY_VERIFY(LivePlayFixture::Devices()->GetEmapList(maps) == 0 && maps.size() == 3);
    QCOMPARE(maps[2].m_groupId, wideGroup);

    // A cancelled dialog creates nothing.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        Click(qobject_cast<LXGUI::LXCustomDialog*>(shown), LXGUI::LXCustomDialog::Cancel);
        return shown->result();
    });
    m_bar->NewMap(group, true);
    // Emap_1 and Emap_2 exist, so 3 is the number a map would have received.
    QVERIFY(!QFile::exists(EmapDir() + QStringLiteral("/Emap_3.xml")));

    // Edit: the editor opens at once on an existing map.
    m_bar->EditMap(maps[1].m_id);
    // The editor of the first map may still be open, so the map's id has to match too.
    QTRY_VERIFY([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* candidate = qobject_cast<QtEmapEditDLG*>(widget);
            if (candidate != nullptr && candidate->isVisible() && candidate->GetMapId() == maps[1].m_id)
                return true;
        }
        return false;
    }());
}

void TestRightBarGroups::mapDialogChecksItsInput()
{
    const QString picture = m_live->login.env.ConfigDir() + QStringLiteral("/plan.png");
    QImage plan(8, 8, QImage::Format_RGB32);
    plan.fill(Qt::red);
    QVERIFY(plan.save(picture, "PNG"));
    const QString text = m_live->login.env.ConfigDir() + QStringLiteral("/notes.png");
    QVERIFY(WriteFile(text, "not a picture"));

    AddNewMapDLG dialog;
    // Shown without its modal loop, so the test can click and look at it step by step. An attempt
    // counts as refused while the dialog stays visible and is not accepted.
    dialog.show();
    // Nothing chosen: only the picture is asked for.
    Click(&dialog, LXGUI::LXCustomDialog::Ok);
    QVERIFY(dialog.isVisible() && dialog.result() != QDialog::Accepted);
    // Blank name.
    dialog.PictureEdit()->setText(picture);
    // Three blanks are not an empty text; they must be refused because nothing is left once they
    // are trimmed.
    QTest::keyClicks(dialog.NameEdit(), QStringLiteral("   "));
    Click(&dialog, LXGUI::LXCustomDialog::Ok);
    QVERIFY(dialog.isVisible() && dialog.result() != QDialog::Accepted);
    // Forbidden characters never reach the field; 31 UTF-8 bytes at most.
    dialog.NameEdit()->clear();
    QTest::keyClicks(dialog.NameEdit(), QStringLiteral("a:b*c?d\\e"));
    // Of the nine typed characters the colon, asterisk, question mark and backslash are dropped.
    QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("abcde"));
    dialog.NameEdit()->clear();
    // This character takes three bytes in UTF-8. Ten of them make 30 bytes and fit; the eleventh
    // would make 33, past the limit of 31, so it is left out whole and not cut.
    for (int i = 0; i < 11; ++i)
        QTest::sendKeyEvent(QTest::KeyAction::Click, dialog.NameEdit(), Qt::Key_unknown, QString(QChar(0x4E2D)),
                            Qt::NoModifier);
    QCOMPARE(dialog.NameEdit()->text(), QString(10, QChar(0x4E2D)));
    // A file that is no picture keeps the dialog open; a picture then is accepted.
    dialog.NameEdit()->clear();
    QTest::keyClicks(dialog.NameEdit(), QStringLiteral(" Hall "));
    // The file's name ends in .png, but its content is plain text, so the dialog has to look into
    // the file to refuse it.
    dialog.PictureEdit()->setText(text);
    Click(&dialog, LXGUI::LXCustomDialog::Ok);
    QVERIFY(dialog.isVisible() && dialog.result() != QDialog::Accepted);
    dialog.PictureEdit()->setText(picture);
    Click(&dialog, LXGUI::LXCustomDialog::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The typed blanks around "Hall" are gone, while the picture path comes back unchanged.
    QCOMPARE(dialog.GetName(), QStringLiteral("Hall"));
    QCOMPARE(dialog.GetPicturePath(), picture);
}

void TestRightBarGroups::deleteMapRemovesOnlyTheClientsFilesEachMapOnce()
{
    QVERIFY(QDir().mkpath(EmapDir()));
    const QString config = m_live->login.env.ConfigDir();
    // Writes a file directly in the map folder and gives its path, ready to be put into the
    // register; an empty path when writing fails.
    auto own = [&](const char* name) {
        const QString path = EmapDir() + QLatin1Char('/') + QLatin1String(name);
        return WriteFile(path, "map") ? path : QString();
    };
    // Files of others that a register entry names: beside the map folder, through "..", in a sub-folder.
    const QString settings = config + QStringLiteral("/Settings.ini");
    // Begins with the map folder's path but leads to victim.png beside it, so comparing just the
    // beginning of the path would take it for one of the client's own.
    const QString sneaky = EmapDir() + QStringLiteral("/../victim.png");
    QVERIFY(QDir().mkpath(EmapDir() + QStringLiteral("/nested")));
    // Lies below the map folder, but not directly in it.
    const QString nested = EmapDir() + QStringLiteral("/nested/deep.png");
    QVERIFY(WriteFile(settings, "keep") && WriteFile(config + QStringLiteral("/victim.png"), "keep")
            && WriteFile(nested, "keep"));

    RemovedMaps removed;
    // Campus holds East and West, East holds Cellar, and Other stands alone. East and Cellar each
    // pair an own file with a foreign one, which shows that each file is judged by itself:
    // Emap_2.xml goes and Settings.ini stays, nested/deep.png stays and Image_4.png goes.
    const qint64 root = RegisterMap("Campus", -1, own("Emap_1.xml"), own("Image_1.png"));
    const qint64 east = RegisterMap("East", root, own("Emap_2.xml"), settings);
    const qint64 west = RegisterMap("West", root, own("Emap_3.xml"), sneaky);
    const qint64 cellar = RegisterMap("Cellar", east, nested, own("Image_4.png"));
    const qint64 other = RegisterMap("Other", -1, own("Emap_5.xml"), own("Image_5.png"));
    QVERIFY(root > 0 && east > 0 && west > 0 && cellar > 0 && other > 0);

    // The map shown in a window closes with it.
    QCOMPARE(m_bar->OpenEmapInWnd(root, 1), 0);
    QCOMPARE(m_bar->AddOpenVideoInfo(1, QByteArray::number(root).toStdString(), -2), 0);
    // The map has to be showing before it is deleted; otherwise the later wait for state 0 would
    // prove nothing.
    QTRY_COMPARE(LivePlayFixture::Record(m_page->GetPlayCtrl(), 1).nState, 4);

    m_bar->DeleteMap(root);
    // Four reports: Campus, East, West and Cellar. Waiting for the count makes the order below
    // complete.
    QTRY_COMPARE(removed.Ids().size(), size_t(4));
    // Descendants first, the chosen map last.
    const std::vector<qint64> order = removed.Ids();
    QCOMPARE(order.back(), root);
    // Gives a map's position in the reports, or 4 when it is missing. West below 3 therefore means
    // that it was reported, and before Campus at position 3.
    const auto at = [&](qint64 id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    QVERIFY(at(cellar) < at(east));
    QVERIFY(at(west) < 3);
    for (const char* name : {"Emap_1.xml", "Image_1.png", "Emap_2.xml", "Emap_3.xml", "Image_4.png"})
        QVERIFY2(!QFile::exists(EmapDir() + QLatin1Char('/') + QLatin1String(name)), name);
    QVERIFY(QFile::exists(settings));
    QVERIFY(QFile::exists(config + QStringLiteral("/victim.png")));
    QVERIFY(QFile::exists(nested));
    QVERIFY(QFile::exists(EmapDir() + QStringLiteral("/Emap_5.xml")));
    MeridLogic::EmapInfo_t info;
    QCOMPARE(LivePlayFixture::Devices()->GetEmapInfo(other, info), 0);
    // The window is emptied by the deletion without a call to close it.
    QTRY_COMPARE(LivePlayFixture::Record(m_page->GetPlayCtrl(), 1).nState, 0);

    // Unknown to the register: no file touched, the removal still asked for.
    m_bar->DeleteMap(other + 100);
    // The highest numbered map left keeps its file after a deletion with an id that belongs to no
    // map.
    QVERIFY(QFile::exists(EmapDir() + QStringLiteral("/Emap_5.xml")));
}

void TestRightBarGroups::damagedRegisterDeletesEachMapOnce()
{
    // A register whose maps list each other as parents (edited by hand, or half written by an older
    // installation): deletion must end, and handle each map once.
    const QString config = m_live->login.env.ConfigDir();
    QVERIFY(QDir().mkpath(EmapDir()));
    QVERIFY(WriteFile(EmapDir() + QStringLiteral("/Emap_7.xml"), "map"));
    // Maps 7 and 8 name each other as parent and 9 names itself, so a walk down the children that
    // does not remember where it has been would never end.
    const QByteArray reg = "<?xml version=\"1.0\"?>\n<Emaps version=\"1\">\n"
                           "<Emap id=\"7\" parent=\"8\" group=\"1\" region=\"1\" name=\"Loop A\" map=\""
                           + (EmapDir() + QStringLiteral("/Emap_7.xml")).toUtf8()
                           + "\" picture=\"\"/>\n"
                             "<Emap id=\"8\" parent=\"7\" group=\"1\" region=\"1\" name=\"Loop B\" map=\"\" picture=\"\"/>\n"
                             "<Emap id=\"9\" parent=\"9\" group=\"1\" region=\"1\" name=\"Self\" map=\"\" picture=\"\"/>\n"
                             "</Emaps>\n";
    QVERIFY(QDir().mkpath(config + QStringLiteral("/MeridLogic")));
    QVERIFY(WriteFile(config + QStringLiteral("/MeridLogic/Emap.xml"), reg));
    // Reads the register again; the file has to be in place before this call.
    LivePlayFixture::Devices()->LoadDevices();
    MeridLogic::EmapInfo_t info;
    QCOMPARE(LivePlayFixture::Devices()->GetEmapInfo(7, info), 0);
    // The loop must have survived the loading, or the deletions below would run on an ordinary
    // tree and prove nothing.
    QCOMPARE(info.m_children.count(8), size_t(1));

    RemovedMaps removed;
    m_bar->DeleteMap(7);
    m_bar->DeleteMap(9);
    // From 7 the walk goes to its child 8, whose child 7 has been met already, so 8 is removed
    // first and 7 after it. Map 9 is its own child and is reported once.
    QTRY_COMPARE(removed.Ids(), std::vector<qint64>({8, 7, 9}));
    QVERIFY(!QFile::exists(EmapDir() + QStringLiteral("/Emap_7.xml")));
}

QTEST_MAIN(TestRightBarGroups)
#include "tst_rightbargroups.moc"
