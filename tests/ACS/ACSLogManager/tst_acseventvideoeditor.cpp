// The video and door linkage page of the event linkage editor over simulated cameras and controllers:
// tree nodes bound to the preview's windows by double click and drop, bindings parked by a smaller layout,
// and the door half, whose door map keeps each door's choice while rows come and go through the tree.

#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/wndsplitconfig.h"
#include "View/Common/qstyletableview.h"
#include "lxgui/lxcombobox.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/korvanetestenv.h"
#include "support/splitstorefixture.h"
#include "support/treecheckbox.h"

namespace {
// initTestCase hands exactly these four names to AcsReaderSite, and Device() and Channel() look
// ids up by them. The window captions and row names compared below also depend on them.
const char kOffice[] = "Office Doors";
const char kKiosk[] = "Kiosk Doors";
const char kRecorder[] = "Lobby Recorder";
const char kCamera[] = "Entrance Bullet";
// Node kinds of the tree, passed with an id to find a node. kChannelNode is also written into a
// hand-made item under TreeRoleNodeKind, so the values must agree with the kinds the group tree
// model uses.
constexpr int kDeviceNode = 2;
constexpr int kChannelNode = 3;

// What a window is bound to, as (source, stream type).
using Bound = QPair<QString, int>;
using Windows = QMap<int, Bound>;
// A door row as shown: number, door identifier, name, control.
using DoorRow = QStringList;
} // namespace

// The site, group model and split store are built once and shared by all tests, while init() makes
// a fresh page for each. A test that changes a shared object therefore has to put it back before
// it ends.
class TestACSEventVideoEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // The page was given a raw pointer to the shared group model, so it goes after each test, well
    // before cleanupTestCase frees that model.
    void cleanup() { m_page.reset(); }
    void bindsTreeNodesIntoTheWindowsFromTheSelectedOne();
    void channelThatCannotBindLeavesItsWindowFree();
    void smallerLayoutParksBindingsUntilAnotherSchemeLoads();
    void doorHalfOnlyForAlarmInputsAndDoorsSurviveUnseen();
    void doorMapKeepsChoicesAsRowsComeAndGo();
    void offlineControllerDoorsAndHiddenDoors();
    void editorSavesTheAlarmInputsWindowsAndDoors();

private:
    const ACSEventVideoEditor::Form& Ui() const { return m_page->GetForm(); }
    QVideoWindow* Preview() const { return Ui().wndSplitWindow; }
    QSinglePlayMnger* Pane(int window) const { return Preview()->GetPane(window); }
    QString Text(int window) const { return Pane(window)->GetPlayWnd()->GetText(); }
    // Channel numbers count from 0 while the default names count from 1, so Video(kRecorder, 5) is
    // the id of the channel captioned "Camera 6".
    qint64 Video(const char* name, int number) const
    {
        return m_site->Channel(name, MeridLogic::ChannelVideo, number);
    }
    // Builds the text a binding stores for a camera: the device id and the channel's number, not
    // its channel id. For a device id of 7 and number 5 it gives "7$1$0$5".
    QString VideoSource(const char* name, int number) const
    {
        return QStringLiteral("%1$1$0$%2").arg(m_site->Device(name)).arg(number);
    }
    // The index counts from 0 within the controller: Door(kKiosk, 1) is the door listed as "Kiosk
    // 2".
    qint64 Door(const char* name, int index) const { return m_site->Channel(name, MeridLogic::ChannelDoor, index); }
    QString DoorId(const char* name, int index) const { return QString::number(Door(name, index)); }

    // Reads the windows through the page's own read-back, so parked bindings are absent. Keys are
    // window numbers from 0, and Time is left out, so tests that care about it read
    // LinkVideoInfo_t themselves.
    Windows Bindings() const
    {
        LinkVideoInfo_t info;
        m_page->GetLinkVideoInfo(info);
        Windows windows;
        for (auto it = info.mapLinkVideo.constBegin(); it != info.mapLinkVideo.constEnd(); ++it)
            windows.insert(it.key(), {it.value().strLinkDevID, it.value().StreamType});
        return windows;
    }
    // The window column shows numbers from 1, so window 1 appears here as "2" although Bindings()
    // and Pane() call it 1.
    QStringList TableWindows() const
    {
        QStringList windows;
        for (int row = 0; row < m_page->VideoModel()->rowCount(); ++row)
            windows << m_page->VideoModel()->index(row, QAlarmVideoModel::ColWindow).data().toString();
        return windows;
    }
    // The door identifier sits under Qt::UserRole in the number column and is put second in the
    // result. Positions after it are thus one higher than the model's columns: the control is
    // at(3) here but column 2 in the table.
    QList<DoorRow> DoorRows() const
    {
        QList<DoorRow> rows;
        QStandardItemModel* model = m_page->DoorTableModel();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << DoorRow{model->index(row, 0).data().toString(), model->index(row, 0).data(Qt::UserRole).toString(),
                            model->index(row, 1).data().toString(), model->index(row, 2).data().toString()};
        return rows;
    }
    // Keeps the order GetLinkDoorInfo delivers, which is text order of the identifiers, so "10"
    // comes before "9". Callers with several doors sort their expected list the same way.
    QList<QPair<QString, bool>> ReadBack() const
    {
        QList<LinkDoor_t> doors;
        m_page->GetLinkDoorInfo(doors);
        QList<QPair<QString, bool>> read;
        for (const LinkDoor_t& door : doors)
            read << qMakePair(door.strDoorID, door.bAlwaysOpen);
        return read;
    }
    // The row of a door in the door table of a page (this test's page unless another is named).
    int RowOfDoor(const QString& doorId, ACSEventVideoEditor* page = nullptr) const
    {
        QStandardItemModel* model = (page != nullptr ? page : m_page.get())->DoorTableModel();
        // The first match wins, which matters while a search lists a door twice. A door without a
        // row gives -1, and DeleteRow waits for just that value.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(Qt::UserRole).toString() == doorId)
                return row;
        }
        return -1;
    }

    // A failed QVERIFY or QCOMPARE returns only from the function it stands in. In this and the
    // other helpers the test is marked as failed, but its body carries on after the call.
    void SelectWindow(int window)
    {
        QTest::mouseClick(Pane(window)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(Preview()->GetSelectedWnd(), window);
    }
    void DoubleClick(int kind, qint64 id)
    {
        MeridComponent::GroupTreeCtrl* tree = m_page->DeviceTree();
        const QModelIndex index = TreeCheckBox::Shown(tree, kind, id);
        QVERIFY(index.isValid());
        // visualRect is relative to the viewport, so a node scrolled out of view would put the
        // click outside it. Scrolling first keeps the centre of the row clickable.
        tree->scrollTo(index);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    }
    // Drops a node of the device tree on a pane, as a drag from the tree carries it.
    void DropNode(int kind, qint64 id, int window)
    {
        MeridComponent::GroupTreeCtrl* tree = m_page->DeviceTree();
        const QModelIndex index = TreeCheckBox::Shown(tree, kind, id);
        QVERIFY(index.isValid());
        // mimeData returns a new object that belongs to the caller, hence the unique_ptr. Handing
        // it straight to HandleDrop avoids running a real drag loop, and the target is the given
        // pane, whichever window is selected.
        std::unique_ptr<QMimeData> mime(tree->model()->mimeData({index}));
        QVERIFY(mime);
        QVERIFY(Pane(window)->HandleDrop(mime.get(), tree->viewport()));
    }
    // Goes through the toolbar button as a user would, so the count must be one the toolbar offers
    // from the split store loaded in initTestCase.
    void ChooseLayout(int windows)
    {
        QToolButton* button = Ui().wndSplitToolBar->ToolBar()->SplitButton(windows);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(Preview()->GetWndCount(), windows);
    }
    void OpenDoorHalf()
    {
        // The order counts: the door button is hidden until the page is enabled, and the door tree
        // is expected to exist only once the button has been clicked.
        m_page->SetDoorPageEnabled(true);
        QVERIFY(Ui().btnDoor->isVisible());
        QTest::mouseClick(Ui().btnDoor, Qt::LeftButton);
        QVERIFY(m_page->DoorTree() && m_page->CurrentTree() == m_page->DoorTree());
        m_page->DoorTree()->expandAll();
        // Tree rows may arrive after the click, so wait for a known door before a test clicks on
        // any.
        QTRY_VERIFY(TreeCheckBox::Shown(m_page->DoorTree(), kChannelNode, Door(kKiosk, 3)).isValid());
    }
    void CheckDoor(const char* name, int index)
    {
        // Doors under a collapsed controller have no row to click, so expand again before every
        // click in case the tree has changed since.
        m_page->DoorTree()->expandAll();
        QVERIFY(TreeCheckBox::Click(m_page->DoorTree(), kChannelNode, Door(name, index)));
    }
    // Opens the choice box of a door's row by a click and picks an entry (0 "Always Open", 1 "Always Close").
    void ChooseControl(const QString& doorId, int choice, ACSEventVideoEditor* page = nullptr)
    {
        page = page != nullptr ? page : m_page.get();
        const int row = RowOfDoor(doorId, page);
        QVERIFY(row >= 0);
        const QModelIndex cell = page->DoorTableModel()->index(row, 2);
        // The choice box does not stand in the cell permanently: this click makes it appear as the
        // cell's index widget, and it must open on the choice the cell shows.
        QTest::mouseClick(page->DoorTable()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          page->DoorTable()->visualRect(cell).center());
        auto* box = qobject_cast<LXGUI::LXComboBox*>(page->DoorTable()->indexWidget(cell));
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), cell.data().toString() == QStringLiteral("Always Open") ? 0 : 1);
        box->setCurrentIndex(choice);
        // The box is gone only after the choice has been taken over, so waiting for the empty cell
        // lets callers read the new text from the model right away.
        QTRY_VERIFY(page->DoorTable()->indexWidget(cell) == nullptr);
    }
    void DeleteRow(const QString& doorId)
    {
        const int row = RowOfDoor(doorId);
        QVERIFY(row >= 0);
        // Column 3 holds a container widget rather than the button itself, so the button is looked
        // up inside it by type.
        QWidget* cell = m_page->DoorTable()->indexWidget(m_page->DoorTableModel()->index(row, 3));
        QVERIFY(cell);
        auto* button = cell->findChild<PixmapButtonEx*>();
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->size(), QSize(18, 18));
        QCOMPARE(button->toolTip(), QStringLiteral("Delete"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The row may leave the table only after the click has returned, so wait for it before the
        // caller counts rows.
        QTRY_COMPARE(RowOfDoor(doorId), -1);
    }

    // Members are destroyed in reverse order, so even without the explicit resets the page would
    // go first and the site last, after everything built on it.
    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_groupModel;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<ACSEventVideoEditor> m_page;
};

void TestACSEventVideoEditor::initTestCase()
{
    // The site comes first because the group model is built on its logic and the split store is
    // loaded from its environment.
    m_site.reset(new AcsReaderSite({kOffice, kKiosk, kRecorder, kCamera}));
    QVERIFY(m_site->Ready());
    m_groupModel.reset(new MeridModel::GroupTreeModel(AcsReaderSite::Logic(), 1));
    m_splits.reset(new CWndSplitConfig);
    QVERIFY(SplitStoreFixture::LoadDefault(*m_splits, m_site->Env()));
    // The layout chooser and the standard layouts read the application's split store.
    TalClientApp().m_pWndSplitConfig = m_splits.get();
}

void TestACSEventVideoEditor::cleanupTestCase()
{
    // The application holds a plain pointer to the split store. It is cleared before the store is
    // freed so that it never points at a deleted object.
    TalClientApp().m_pWndSplitConfig = nullptr;
    m_splits.reset();
    m_groupModel.reset();
    m_site.reset();
}

void TestACSEventVideoEditor::init()
{
    ACSServices services = m_site->Services();
    services.groupTreeModel = m_groupModel.get();
    m_page.reset(new ACSEventVideoEditor(services));
    // Each test starts from an empty scheme: no bindings, no doors and the door half switched off.
    // Tests that need more load it themselves.
    m_page->SetLinkVideoInfo(LinkVideoInfo_t());
    m_page->SetLinkDoorInfo({});
    m_page->SetDoorPageEnabled(false);
    m_page->resize(940, 710);
    m_page->show();
    // Later steps send mouse clicks and check visibility, which need a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->DeviceTree()->expandAll();
    // Waiting for camera number 15 shows that the recorder's channels have arrived. It also means
    // the recorder has at least sixteen cameras, far more than a four-window layout can take.
    QTRY_VERIFY(TreeCheckBox::Shown(m_page->DeviceTree(), kChannelNode, Video(kRecorder, 15)).isValid());
}

void TestACSEventVideoEditor::bindsTreeNodesIntoTheWindowsFromTheSelectedOne()
{
    // A scheme without a layout opens with four windows; the tree offers cameras, not doors or alarm inputs.
    QCOMPARE(Preview()->GetWndCount(), 4);
    LinkVideoInfo_t info;
    QCOMPARE(m_page->GetLinkVideoInfo(info), 0);
    QCOMPARE(info.stSplitInfo.count, 4);
    QVERIFY(!TreeCheckBox::Shown(m_page->DeviceTree(), kDeviceNode, m_site->Device(kOffice)).isValid());
    QVERIFY(!TreeCheckBox::Shown(m_page->DeviceTree(), kChannelNode,
                                 m_site->Channel(kRecorder, MeridLogic::ChannelAlarmInput, 0))
                 .isValid());

    // A single-channel camera binds on a double click, a recorder does not.
    SelectWindow(1);
    DoubleClick(kDeviceNode, m_site->Device(kCamera));
    DoubleClick(kDeviceNode, m_site->Device(kRecorder));
    // Only the first double click has an effect. The recorder's leaves no trace, neither in the
    // selected window nor in a free one.
    QCOMPARE(Bindings(), (Windows{{1, {VideoSource(kCamera, 0), 2}}}));
    QCOMPARE(Text(1), QStringLiteral("Entrance Bullet: Entrance 1"));
    QCOMPARE(TableWindows(), QStringList{"2"});

    // Dropped, the recorder fills the windows from the drop window on; its other cameras find none.
    DropNode(kDeviceNode, m_site->Device(kRecorder), 2);
    // Windows 2 and 3 take cameras 0 and 1, and then the layout ends. The filling does not wrap
    // round, so window 0 stays empty and window 1 keeps its camera.
    QCOMPARE(Bindings(), (Windows{{1, {VideoSource(kCamera, 0), 2}},
                                  {2, {VideoSource(kRecorder, 0), 2}},
                                  {3, {VideoSource(kRecorder, 1), 2}}}));
    // A channel replaces what its window showed.
    SelectWindow(1);
    DoubleClick(kChannelNode, Video(kRecorder, 5));
    QCOMPARE(Bindings().value(1), Bound(VideoSource(kRecorder, 5), 2));
    QCOMPARE(Text(1), QStringLiteral("Lobby Recorder: Camera 6"));

    // Table and preview select each other; a window without a binding leaves no current row.
    QTest::mouseClick(m_page->GetForm().tableView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Ui().tableView->visualRect(m_page->VideoModel()->index(2, QAlarmVideoModel::ColWindow)).center());
    // Rows follow window order, so with windows 1, 2 and 3 bound the clicked row 2 stands for
    // window 3.
    QCOMPARE(Preview()->GetSelectedWnd(), 3);
    SelectWindow(0);
    QVERIFY(!Ui().tableView->currentIndex().isValid());

    // Window 3 moved onto the empty window 0, then window 0 and 2 trade places.
    emit Preview()->sgnChangeWndOrder(3, 0);
    QCOMPARE(TableWindows(), (QStringList{"1", "2", "3"}));
    QCOMPARE(Text(3), QString());
    QCOMPARE(Preview()->GetSelectedWnd(), 0);
    // Both windows are bound this time, so neither binding may be lost: camera 0 goes to window 0
    // and camera 1 to window 2, while window 1 keeps camera 5.
    emit Preview()->sgnChangeWndOrder(0, 2);
    QCOMPARE(Bindings(), (Windows{{0, {VideoSource(kRecorder, 0), 2}},
                                  {1, {VideoSource(kRecorder, 5), 2}},
                                  {2, {VideoSource(kRecorder, 1), 2}}}));
    QCOMPARE(Text(2), QStringLiteral("Lobby Recorder: Camera 2"));

    // A row's delete button, then "Remove Bind" of the selected window.
    auto* del = Ui().tableView->indexWidget(m_page->VideoModel()->index(0, QAlarmVideoModel::ColOperation))
                    ->findChild<QPushButton*>(QStringLiteral("btnDel"));
    QVERIFY(del);
    QTest::mouseClick(del, Qt::LeftButton);
    // Row 0 was window 0, shown as "1". The other rows keep their window numbers, since deleting a
    // binding does not move the rest up.
    QCOMPARE(TableWindows(), (QStringList{"2", "3"}));
    QCOMPARE(Text(0), QString());
    SelectWindow(2);
    // Acts on the window selected in the preview, not on a table row, so window 2 is selected
    // first.
    m_page->OnRemoveBinds();
    QCOMPARE(Bindings(), (Windows{{1, {VideoSource(kRecorder, 5), 2}}}));
    QCOMPARE(Text(2), QString());
}

void TestACSEventVideoEditor::channelThatCannotBindLeavesItsWindowFree()
{
    // The tree still lists a camera the device manager no longer reports, first under the recorder.
    QStandardItem* recorder = m_groupModel->GetItem(kDeviceNode, m_site->Device(kRecorder));
    QVERIFY(recorder);
    auto* gone = new QStandardItem(QStringLiteral("Removed camera"));
    // An id unknown to the device manager is what makes binding fail. Kind and channel type are
    // set as for a real camera, so the tree's filter still lists the node.
    gone->setData(qint64(987654321), MeridModel::TreeRoleNodeId);
    gone->setData(kChannelNode, MeridModel::TreeRoleNodeKind);
    gone->setData(int(MeridLogic::ChannelVideo), MeridModel::TreeRoleChannelType);
    // At row 0 the node is the first one a drop of the recorder tries. The model owns the item
    // from here on.
    recorder->insertRow(0, gone);
    // The group model is shared by all tests, so the extra row must go even when a check fails and
    // returns early. The destructor removes row 0 on every way out.
    struct Removal
    {
        QStandardItem* parent;
        ~Removal() { parent->removeRow(0); }
    } removal{recorder};
    m_page->DeviceTree()->expandAll();
    QVERIFY(TreeCheckBox::Shown(m_page->DeviceTree(), kChannelNode, 987654321).isValid());

    DropNode(kDeviceNode, m_site->Device(kRecorder), 0);
    // The failed channel uses up no window: camera 0 still lands in window 0, and the four windows
    // hold cameras 0 to 3. Had it kept its place, each camera would sit one window later.
    QCOMPARE(Bindings(), (Windows{{0, {VideoSource(kRecorder, 0), 2}},
                                  {1, {VideoSource(kRecorder, 1), 2}},
                                  {2, {VideoSource(kRecorder, 2), 2}},
                                  {3, {VideoSource(kRecorder, 3), 2}}}));
    QCOMPARE(Text(0), QStringLiteral("Lobby Recorder: Camera 1"));
}

void TestACSEventVideoEditor::smallerLayoutParksBindingsUntilAnotherSchemeLoads()
{
    ChooseLayout(16);
    SelectWindow(10);
    // Dropped at window 10 of 16, the recorder fills windows 10 to 15 with cameras 0 to 5. These
    // are the rows "11" to "16" expected below.
    DropNode(kDeviceNode, m_site->Device(kRecorder), 10);
    SelectWindow(1);
    DoubleClick(kDeviceNode, m_site->Device(kCamera));
    QCOMPARE(TableWindows(), (QStringList{"2", "11", "12", "13", "14", "15", "16"}));
    // The time of a parked window is kept with it.
    QAlarmVideoModel* model = m_page->VideoModel();
    // The row has to be looked up because it differs from the window number: with windows 1, 10,
    // 11 and 12 bound first, window 12 is row 3.
    QVERIFY(model->setData(model->index(model->GetRowOfWindow(12), QAlarmVideoModel::ColTime), 600));
    SelectWindow(13);

    ChooseLayout(4);
    QCOMPARE(TableWindows(), QStringList{"2"});
    // Window 13 does not exist among four windows, so the selection moves to the last one, 3.
    QCOMPARE(Preview()->GetSelectedWnd(), 3);
    // Parked bindings are not part of what would be saved: after shrinking, only window 1 is read
    // back.
    LinkVideoInfo_t shrunk;
    m_page->GetLinkVideoInfo(shrunk);
    QCOMPARE(shrunk.stSplitInfo.count, 4);
    QCOMPARE(shrunk.mapLinkVideo.keys(), QList<int>{1});

    ChooseLayout(16);
    QCOMPARE(TableWindows(), (QStringList{"2", "11", "12", "13", "14", "15", "16"}));
    // Window 15 got camera 5 from the drop at window 10, and it comes back to the same window. The
    // 600 checked next differs from the 20 a new binding gets, so it shows that the edited time
    // was kept.
    QCOMPARE(Bindings().value(15), Bound(VideoSource(kRecorder, 5), 2));
    LinkVideoInfo_t grown;
    m_page->GetLinkVideoInfo(grown);
    QCOMPARE(grown.mapLinkVideo.value(12).Time, 600);
    QCOMPARE(Text(15), QStringLiteral("Lobby Recorder: Camera 6"));

    // Parked again, then another scheme is loaded: its own layout, none of the parked bindings.
    ChooseLayout(4);
    LinkVideoInfo_t other;
    // The other scheme reuses the 16-window layout and puts the single camera from window 1 into
    // window 0, so its bindings cannot be mistaken for the parked ones.
    other.stSplitInfo = grown.stSplitInfo;
    other.mapLinkVideo.insert(0, grown.mapLinkVideo.value(1));
    m_page->SetLinkVideoInfo(other);
    QCOMPARE(Preview()->GetWndCount(), 16);
    // Shrinking and growing is what brings parked bindings back. If loading had not dropped the
    // old ones, windows 10 to 15 would fill again here.
    ChooseLayout(4);
    ChooseLayout(16);
    QCOMPARE(TableWindows(), QStringList{"1"});
    QCOMPARE(Text(0), QStringLiteral("Entrance Bullet: Entrance 1"));
    QCOMPARE(Text(11), QString());
}

void TestACSEventVideoEditor::doorHalfOnlyForAlarmInputsAndDoorsSurviveUnseen()
{
    QVERIFY(!Ui().btnVideo->isVisible() && !Ui().btnDoor->isVisible());
    QVERIFY(m_page->DoorTree() == nullptr);

    // Loaded and read back at once, without the door half ever shown: every door, in text order.
    const QString a = DoorId(kOffice, 2);
    const QString b = DoorId(kKiosk, 0);
    m_page->SetLinkDoorInfo({{b, true}, {a, false}});
    QList<QPair<QString, bool>> expected{{a, false}, {b, true}};
    // Which identifier sorts first depends on the ids the site hands out, so the expected list is
    // sorted instead of written in a fixed order. The pairs compare by identifier text first.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ReadBack(), expected);

    // Schemes loaded one after the other in the same turn: the table shows only the last one's doors.
    m_page->SetLinkDoorInfo({{a, false}});
    m_page->SetLinkDoorInfo({{b, false}, {QStringLiteral("999999"), true},
                             {QString::number(m_site->Channel(kOffice, MeridLogic::ChannelAlarmInput, 0)), true}});
    // The table is filled later than the call that loads the doors, hence the wait. All three
    // entries get a row, the unknown channel and the alarm input included; they are left out only
    // when doors are read back.
    QTRY_COMPARE(DoorRows().size(), 3);
    QVERIFY(RowOfDoor(a) < 0);
    // mid(1) skips the row number, because the order of the three rows is not being tested.
    QCOMPARE(DoorRows().at(RowOfDoor(b)).mid(1), (QStringList{b, "Kiosk 1", "Always Close"}));
    // Neither a channel the device manager does not know nor an alarm input comes back as a door.
    QCOMPARE(ReadBack(), (QList<QPair<QString, bool>>{{b, false}}));

    // Offered, the switch shows both halves and starts on Video.
    m_page->SetDoorPageEnabled(true);
    QVERIFY(Ui().btnVideo->isVisible() && Ui().btnDoor->isVisible());
    QVERIFY(Ui().btnVideo->isChecked() && !Ui().btnDoor->isChecked());
    QCOMPARE(Ui().btnDoor->text(), QStringLiteral("    Door"));
    QCOMPARE(m_page->CurrentTree(), m_page->DeviceTree());
    m_page->SetDoorPageEnabled(false);
    QVERIFY(!Ui().btnDoor->isVisible());
}

void TestACSEventVideoEditor::doorMapKeepsChoicesAsRowsComeAndGo()
{
    const QString main = DoorId(kOffice, 0);
    const QString store = DoorId(kOffice, 2);
    const QString kiosk = DoorId(kKiosk, 1);
    m_page->SetLinkDoorInfo({{store, false}});
    OpenDoorHalf();
    // Nothing was checked: the loaded door is listed with its choice and checked in the tree.
    QTRY_COMPARE(DoorRows(), (QList<DoorRow>{{"1", store, "Store Door", "Always Close"}}));
    QCOMPARE(TreeCheckBox::Mark(m_page->DoorTree(), kChannelNode, Door(kOffice, 2)), int(Qt::Checked));
    QVERIFY(m_page->DoorTable()->isVisible());
    // Both tables share one area, so switching halves changes which of them is seen, not the
    // layout.
    QCOMPARE(m_page->DoorTable()->geometry(), Ui().tableView->geometry());
    QCOMPARE(m_page->DoorTable()->header()->sectionSize(1), 260);

    // Doors checked in the tree are listed in tree order, new ones "Always Open".
    CheckDoor(kKiosk, 1);
    CheckDoor(kOffice, 0);
    QTRY_COMPARE(DoorRows().size(), 3);
    // The kiosk door was checked first but comes last, because the rows follow the tree: the
    // office doors stand before the kiosk doors. The loaded door keeps its "Always Close".
    QCOMPARE(DoorRows().at(0), (DoorRow{"1", main, "Main Door", "Always Open"}));
    QCOMPARE(DoorRows().at(1), (DoorRow{"2", store, "Store Door", "Always Close"}));
    QCOMPARE(DoorRows().at(2), (DoorRow{"3", kiosk, "Kiosk 2", "Always Open"}));

    // Closed, deleted and checked again: the door map remembers "Always Close".
    ChooseControl(kiosk, 1);
    QCOMPARE(DoorRows().at(2).at(3), QStringLiteral("Always Close"));
    DeleteRow(kiosk);
    QCOMPARE(TreeCheckBox::Mark(m_page->DoorTree(), kChannelNode, Door(kKiosk, 1)), int(Qt::Unchecked));
    CheckDoor(kKiosk, 1);
    QTRY_COMPARE(DoorRows().size(), 3);
    QCOMPARE(DoorRows().at(2).at(3), QStringLiteral("Always Close"));

    // Deleting the middle row leaves the numbers 1 and 3.
    DeleteRow(store);
    QCOMPARE(DoorRows().at(0).at(0), QStringLiteral("1"));
    QCOMPARE(DoorRows().at(1).at(0), QStringLiteral("3"));

    // A search lists the checked doors once more; each is read back once, with its choice.
    m_page->DoorTree()->SetSearchText(QStringLiteral("Kiosk"));
    // Two doors are left, numbered "1" and "3". The search adds a second row for the kiosk door it
    // matches, which makes three rows.
    QTRY_COMPARE(DoorRows().size(), 3);
    QCOMPARE(DoorRows().at(2), (DoorRow{"3", kiosk, "Kiosk 2", "Always Close"}));
    m_page->DoorTree()->SetSearchText(QString());
    QList<QPair<QString, bool>> expected{{main, true}, {kiosk, false}};
    std::sort(expected.begin(), expected.end());
    // In the door map true stands for "Always Open", so the main door reads back as true. The
    // kiosk door appears once and keeps the false chosen before its row was deleted.
    QCOMPARE(ReadBack(), expected);

    // Back on Video the device tree returns and the door table lies under the video table.
    QTest::mouseClick(Ui().btnVideo, Qt::LeftButton);
    QCOMPARE(m_page->CurrentTree(), m_page->DeviceTree());
    QVERIFY(m_page->DeviceTree()->isVisible() && !m_page->DoorTree()->isVisible());
    QVERIFY(Ui().btnVideo->isChecked() && !Ui().btnDoor->isChecked());
}

void TestACSEventVideoEditor::offlineControllerDoorsAndHiddenDoors()
{
    const QString kiosk0 = DoorId(kKiosk, 0);
    m_page->SetLinkDoorInfo({{kiosk0, true}});
    OpenDoorHalf();
    QTRY_COMPARE(DoorRows().size(), 1);

    // Clicks on an offline controller's doors, or on the controller, change no listing.
    QVERIFY(m_site->SetOnline(kKiosk, false));
    // Going offline may change the tree's rows, so wait for the door and expand again before
    // clicking.
    QTRY_VERIFY(TreeCheckBox::Shown(m_page->DoorTree(), kChannelNode, Door(kKiosk, 1)).isValid());
    m_page->DoorTree()->expandAll();
    QVERIFY(TreeCheckBox::Click(m_page->DoorTree(), kChannelNode, Door(kKiosk, 1)));
    QVERIFY(TreeCheckBox::Click(m_page->DoorTree(), kChannelNode, Door(kKiosk, 0)));
    QVERIFY(TreeCheckBox::Click(m_page->DoorTree(), kDeviceNode, m_site->Device(kKiosk)));
    // Nothing is expected to change, so a retrying check would pass at once. Delivering the
    // pending events first gives a wrong change the chance to show.
    QCoreApplication::processEvents();
    QCOMPARE(DoorRows().size(), 1);
    QCOMPARE(DoorRows().first().at(1), kiosk0);
    QCOMPARE(TreeCheckBox::Mark(m_page->DoorTree(), kChannelNode, Door(kKiosk, 0)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(m_page->DoorTree(), kChannelNode, Door(kKiosk, 1)), int(Qt::Unchecked));
    // The site is shared with the tests that follow, so the controller goes back online.
    QVERIFY(m_site->SetOnline(kKiosk, true));

    // A door switched off in its door settings is hidden in the tree shown when the page comes up.
    QCOMPARE(m_site->Rights()->InitDoorReaderInfo(), 0);
    MeridModel::_AcsReaderInfo reader;
    // This call is expected to return non-zero when the door is found, while the two calls around
    // it return 0 on success. The record is read first so that only bEnable changes when it is
    // stored again.
    QVERIFY(m_site->Rights()->GetDoorReaderInfo(static_cast<uint64_t>(Door(kOffice, 3)), reader) != 0);
    reader.bEnable = false;
    QCOMPARE(m_site->Rights()->AddDoorReader(Door(kOffice, 3), reader), 0);
    // Hiding and showing makes the page come up anew, which is when it applies the door settings
    // to the tree.
    m_page->hide();
    m_page->show();
    m_page->DoorTree()->expandAll();
    QTRY_VERIFY(!TreeCheckBox::Shown(m_page->DoorTree(), kChannelNode, Door(kOffice, 3)).isValid());
    QVERIFY(TreeCheckBox::Shown(m_page->DoorTree(), kChannelNode, Door(kOffice, 2)).isValid());
    // Later tests share this site and its door settings, so the door is switched on again.
    reader.bEnable = true;
    QCOMPARE(m_site->Rights()->AddDoorReader(Door(kOffice, 3), reader), 0);
}

void TestACSEventVideoEditor::editorSavesTheAlarmInputsWindowsAndDoors()
{
    // This test uses the page inside the full editor, so the stand-alone one from init() is
    // dropped. Helpers that work on m_page must not be called from here on unless they are given
    // another page.
    m_page.reset();
    const QString storePath = m_site->ConfigDir() + QStringLiteral("/AlarmScheme.db");
    // A store left by an earlier run could already hold a scheme for this input, so the file is
    // removed before the manager is created.
    QFile::remove(storePath);
    AlarmSchemeManager::Create();
    ACSServices services = m_site->Services();
    services.groupTreeModel = m_groupModel.get();
    auto editor = std::make_unique<ACSEventSchemeEditor>(services);
    editor->resize(1280, 820);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->Init();
    const ACSEventSchemeEditor::Form& ui = editor->GetForm();

    // The controller's first alarm input, armed, with two windows and a door kept closed.
    MeridComponent::GroupTreeCtrl* sources = editor->DeviceTree();
    QModelIndex office;
    // The macro evaluates its expression again on each try, so the assignment inside it fetches a
    // fresh index until the controller shows up.
    QTRY_VERIFY((office = TreeCheckBox::Shown(sources, kDeviceNode, m_site->Device(kOffice))).isValid());
    sources->scrollTo(office);
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, Qt::NoModifier, sources->visualRect(office).center());
    // Unlike a camera source, which ends in the channel's number, this source text ends in the
    // alarm input's channel id.
    const AlarmEventKey_t input(QStringLiteral("%1$3$1$%2")
                                    .arg(m_site->Device(kOffice))
                                    .arg(m_site->Channel(kOffice, MeridLogic::ChannelAlarmInput, 0)),
                                2);
    QTRY_COMPARE(editor->AlarmInKey(), input);
    QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    ACSEventVideoEditor* page = editor->VideoEditor();
    QTRY_VERIFY(page->isVisible() && page->GetForm().btnDoor->isVisible());

    page->DeviceTree()->expandAll();
    // SelectWindow and DoubleClick work on m_page, which is empty here, so the same two steps are
    // repeated for the editor's own page.
    const auto bind = [&](int window, int kind, qint64 id) {
        QSinglePlayMnger* pane = page->GetForm().wndSplitWindow->GetPane(window);
        QTest::mouseClick(pane->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        const QModelIndex node = TreeCheckBox::Shown(page->DeviceTree(), kind, id);
        QVERIFY(node.isValid());
        page->DeviceTree()->scrollTo(node);
        QTest::mouseDClick(page->DeviceTree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           page->DeviceTree()->visualRect(node).center());
    };
    bind(0, kDeviceNode, m_site->Device(kCamera));
    bind(3, kChannelNode, Video(kRecorder, 2));
    QVERIFY(editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acs_event_linkvideo_page.png")));
    QTest::mouseClick(page->GetForm().btnDoor, Qt::LeftButton);
    QTRY_VERIFY(TreeCheckBox::Shown(page->DoorTree(), kChannelNode, Door(kKiosk, 2)).isValid());
    page->DoorTree()->expandAll();
    QVERIFY(TreeCheckBox::Click(page->DoorTree(), kChannelNode, Door(kKiosk, 2)));
    QTRY_COMPARE(page->DoorTableModel()->rowCount(), 1);
    // A newly checked door starts as "Always Open", so picking entry 1 makes the saved value
    // differ from the default.
    ChooseControl(DoorId(kKiosk, 2), 1, page);
    QVERIFY(editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acs_event_linkdoor_page.png")));

    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    // The editor goes before the manager it saved through, and the manager before the store is
    // opened again.
    editor.reset();
    AlarmSchemeManager::Destroy();
    QMap<AlarmEventKey_t, AlarmScheme_t> saved;
    // A separate manager reads the file afresh, so the checks below see what was written to disk
    // rather than what the editor held in memory.
    AlarmSchemeManager(storePath).GetAllAlarmSchemes(saved);
    QVERIFY(saved.contains(input));
    const AlarmScheme_t scheme = saved.value(input);
    QVERIFY(scheme.bOpen);
    QCOMPARE(scheme.stLinkVideoInfo.stSplitInfo.count, 4);
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.keys(), (QList<int>{0, 3}));
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.value(0).strLinkDevID, VideoSource(kCamera, 0));
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.value(3).strLinkDevID, VideoSource(kRecorder, 2));
    // No time was set in this test, so 20 is what a new binding gets by itself.
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.value(3).Time, 20);
    QCOMPARE(scheme.lstLinkDoor.size(), 1);
    QCOMPARE(scheme.lstLinkDoor.first().strDoorID, DoorId(kKiosk, 2));
    QVERIFY(!scheme.lstLinkDoor.first().bAlwaysOpen);
}

// The test drives real widgets, so it needs the application object this macro creates. The class
// is declared in a source file, which is why the generated moc code is included after it.
QTEST_MAIN(TestACSEventVideoEditor)
#include "tst_acseventvideoeditor.moc"
