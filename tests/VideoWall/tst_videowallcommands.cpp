// The video-wall page's commands against the simulated wall controller and split decoder: a channel double
// clicked in the device tree lands in the next free cell, the layout, delete, clear and reload commands reach
// the wall device and the canvas, the keyboard commands act as a wall keyboard does, and without a current
// wall nothing is sent at all.

#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include "DeviceManager/devchlnumdefinedmanager.h"
#include "VideoWall/favoritemanager.h"
#include "VideoWall/favoritetree.h"
#include "VideoWall/favoritetreectrl.h"
#include "VideoWall/openwidgetdialog.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/tvthumbnail.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "meridcomponent/regiontreectrl.h"
#include "System/qsystem.h"
#include "qtalclientapp.h"
#include "support/testdeadline.h"
#include "support/videowallsite.h"

namespace {

// The side of a whole screen in wall coordinates, whatever its pixel size. The expected values in
// the tests fit 8192: two thirds of it is 5461 and two thirds of half of it is 2731, each rounded
// to the nearest whole number.
constexpr int kUnits = MeridLogic::kVideoWallRectUnits;

// Takes the four edges, not a position and a size: the right half of a screen is Rect(kUnits / 2,
// 0, kUnits, kUnits).
MeridLogic::VideoWallRect_t Rect(int left, int top, int right, int bottom)
{
    MeridLogic::VideoWallRect_t rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

// Edges must match exactly, with no tolerance, so a change in the rounding of a layout makes the
// tests fail.
bool SameRect(const MeridLogic::VideoWallRect_t& a, const MeridLogic::VideoWallRect_t& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

// The tests share one pattern: open the page on the controller's wall, act through a button, key
// or tree signal, then compare what the wall device answered, as recorded in m_log, with what the
// canvas shows. Device answers arrive through the event loop, so expected changes are polled for,
// and a check that nothing happened needs Settle or SettleQuiet before it.
class TestVideoWallCommands : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each test function, and for a data-driven one around
    // each row, so no wall, page or log entry is carried over.
    void init();
    void cleanup();
    void doubleClickBindsIntoNextFreeCell();
    void regionTreeBindsIntoNextFreeCell();
    void fullScreenLeavesNoBindPending();
    void favouritesBindWithTheirStream();
    void refusalsOfTheLeftBar();
    void groupTreeMenus();
    void commandsReachWallAndCanvas();
    void keyboardCommands_data();
    void keyboardCommands();
    void keyboardSpaceEnlargesAndRestores();
    void keyboardPtzNeedsWindowWithSources();
    void keyboardSwitchesWallAndStream();
    void keyboardChannelByNumber();
    void nothingSentWithoutCurrentWall();
    void wallByNumberWithoutCurrentWall();
    void nothingBoundWithoutWallRight();

private:
    // The page works on the site's devices and module, so the site has to outlive it. cleanup
    // resets them in that order, and the order of declaration gives the same on destruction.
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
    // Registered with the site's module in init. It has to be taken off again before the site is
    // destroyed.
    WallEventLog m_log;
    int64_t m_recorder = -1;
    // Texts of the message boxes shown since the last clear, in order.
    QStringList m_prompts;

    // Valid only after OpenOnControllerWall has built the page, as is Canvas below.
    VideoWallWidgetForm* Ui() const { return m_page->Form(); }
    VideoWallOperateWidget* Canvas() const { return Ui()->pTVWallOperateWnd; }
    // Opens the page with the controller's wall shown and its windows closed.
    bool OpenOnControllerWall(bool regionTree = false);
    // Every answer the wall device gave for what was sent so far, delivered to the page.
    void Settle();
    // The same until the device stays silent: the requests that answers set off are answered too.
    void SettleQuiet();
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The characters must be digits; an empty string types nothing.
    void Type(const char* keys);   // keypad digits
    int64_t RecorderChannel(int number) const;
    bool BindChannelToWindow(int window, int channelNumber);
    QModelIndex TreeIndex(qint64 id, int kind) const;
    // What the right click on a tree node offers ("Entry" or "Menu>Entry"), the menu then dismissed.
    QStringList RightClickMenu(const QModelIndex& index);
    // Chooses "Menu>Entry" of the right click's menu with the keyboard.
    void ChooseFromMenu(const QModelIndex& index, const QString& menuText, const QString& entryText);
};

void TestVideoWallCommands::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    m_recorder = m_site->AddOnline("192.168.1.108");
    QVERIFY(m_recorder > 0);
    // Made before the page is opened, because the page's device tree shows it. The application
    // object holds a plain pointer, so cleanup deletes the model.
    TalClientApp().m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_site->Devices(), 1, nullptr);
    m_site->Module()->AddObserver(&m_log);
    m_prompts.clear();
    // A message box would otherwise wait for a user and block the test. The answerer notes its
    // text and answers at once. It captures this, so cleanup removes it again.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_prompts << request.text;
        return 0x4000;
    });
}

void TestVideoWallCommands::cleanup()
{
    // The page goes first, while the module, the models and the devices it uses still exist.
    m_page.reset();
    if (m_site)
        m_site->Module()->RemoveObserver(&m_log);
    m_log.Clear();
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    TalClientApp().m_pDevChlNumManager = nullptr;
    // The tree models were built on the site's devices, so they are deleted before the site is
    // reset. Deleting the region model is harmless in the tests that never set one, since the
    // pointer is then null.
    delete TalClientApp().m_pGroupTreeModel;
    TalClientApp().m_pGroupTreeModel = nullptr;
    delete TalClientApp().m_pRegionTreeModel;
    TalClientApp().m_pRegionTreeModel = nullptr;
    m_site.reset();
}

void TestVideoWallCommands::Settle()
{
    // Handling an answer can send a further request or post an event, so one pass is not enough.
    // Three rounds follow such a chain a few steps but do not prove that the device has gone
    // silent; SettleQuiet is for that.
    for (int round = 0; round < 3; ++round) {
        m_site->Site().Flush();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

void TestVideoWallCommands::SettleQuiet()
{
    // No real count equals this start value, so the first round can't be taken for a calm one.
    size_t seen = size_t(-1);
    // Ends after three rounds in a row without a new log entry. With counts 5, 5, 7, 7, 7, 7 calm
    // runs 0, 1, 0, 1, 2, 3 and the loop stops after six rounds. The limit of 200 keeps a device
    // that never falls silent from hanging the test.
    for (int calm = 0, round = 0; calm < 3 && round < 200; ++round) {
        Settle();
        QTest::qWait(20);
        const size_t now = m_log.Entries().size();
        calm = now == seen ? calm + 1 : 0;
        seen = now;
    }
}

// Returns a bool instead of using QVERIFY, since a failed QVERIFY would only leave this helper and
// the calling test would run on. Callers wrap the call in QVERIFY.
bool TestVideoWallCommands::OpenOnControllerWall(bool regionTree)
{
    m_site->Env().UseAsProgramFolder();
    SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    // The configuration is shared by the whole process. The tree type is changed just for the
    // construction of the page, which picks its tree then, and is put back straight afterwards.
    const int treeType = config.DeviceTreeTypeInUse;
    if (regionTree)
        config.DeviceTreeTypeInUse = 1;
    m_page.reset(new VideoWallWidget(nullptr));
    config.DeviceTreeTypeInUse = treeType;
    m_page->resize(1280, 800);
    m_page->show();
    const int64_t controller = m_site->Controller();
    // The strip learns of the walls through events, so selecting one has to wait until it is
    // listed.
    if (!QTest::qWaitFor([&] { return m_page->HasWall(controller, 1); }, KorvaneTest::WaitMs(5000)))
        return false;
    // Two separate steps: SelectWall makes the wall the current one of the strip, which commands
    // depend on, and OnScreenShow puts it on the canvas.
    Ui()->wgtVideoConfig->SelectWall(controller, 1);
    m_page->OnScreenShow(controller, 1, QStringLiteral("Controller wall"));
    if (!QTest::qWaitFor([&] { return Canvas()->GetDeviceID() == controller && Canvas()->GetScreenCount() == 3; },
                         KorvaneTest::WaitMs(5000)))
        return false;
    Settle();
    // Start from empty screens, once the wall device has answered.
    const int cleared = m_log.Count(MeridLogic::EventVideoWallWindowsCleared);
    // The count was taken before this call, so an earlier clear can't be mistaken for the answer
    // waited for below.
    Canvas()->OnClearAllOpenWindowBtnClicked();
    if (!QTest::qWaitFor([&] { return m_log.Count(MeridLogic::EventVideoWallWindowsCleared) > cleared; }, KorvaneTest::WaitMs(5000)))
        return false;
    Settle();
    // The device's answer and the emptying of the canvas are separate steps, so the canvas is
    // polled too, screen by screen.
    if (!QTest::qWaitFor([&] {
            for (int screen = 0; screen < Canvas()->GetScreenCount(); ++screen)
                if (Canvas()->GetWindowCount(screen) > 0)
                    return false;
            return true;
        }, KorvaneTest::WaitMs(5000)))
        return false;
    // Tests count on the first screen being selected, and on a log that starts empty: they compare
    // absolute numbers of events.
    Canvas()->SetSelectedScreenIndex(0);
    Settle();
    m_log.Clear();
    return true;
}

// Sends a complete tap, press and release. A test that needs a key held down has to build the two
// events itself, as the PageUp check does.
void TestVideoWallCommands::Press(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // The page must report the key as handled. A failure is recorded here but ends only this
    // helper, not the calling test.
    QVERIFY(m_page->HandleKeyPress(&press));
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    m_page->HandleKeyRelease(&release);
}

// The keypad modifier matters: these digits are collected as a number for the next command, while
// Press(Qt::Key_3) without it sets a PTZ speed. '7' becomes Qt::Key_0 + 7.
void TestVideoWallCommands::Type(const char* keys)
{
    for (const char* c = keys; *c; ++c)
        Press(Qt::Key_0 + (*c - '0'), Qt::KeypadModifier);
}

// Turns a channel number, counted from 0, into the id under which the device tree and the page
// know that channel.
int64_t TestVideoWallCommands::RecorderChannel(int number) const
{
    return m_site->VideoChannelOf(m_recorder, number);
}

// Binds with the main stream and returns true once the wall manager reports the channel for that
// window, false after the time limit. window is an index on the selected screen.
bool TestVideoWallCommands::BindChannelToWindow(int window, int channelNumber)
{
    Canvas()->SetStreamType(0);
    Canvas()->BindChannel(window, RecorderChannel(channelNumber));
    const int screen = Canvas()->GetSelectedScreenIndex();
    const QString composite = Canvas()->GetSelectedCompositeID();
    // The canvas counts windows by index, the device names them by id. The id is kept as the
    // window's user data and is what the wall manager has to be asked for.
    const int windowId = Canvas()->GetWindowUserData(screen, window).toInt();
    return QTest::qWaitFor([&] {
        // Declared inside the poll, so each try starts from a fresh value and cannot pass on what
        // an earlier one left behind.
        MeridLogic::VideoWallSource_t source;
        m_page->GetVideoWallManager()->GetWindowSource(m_site->Controller(), composite, windowId, source);
        return source.bValid && source.iChannel == channelNumber;
    }, KorvaneTest::WaitMs(5000));
}

// Role 1057 holds a node's id and role 1058 its kind. An id alone need not settle which node is
// meant, so all matches are fetched and the kind decides: 1 for a group, 2 for a device, 3 for a
// channel in this tree. Without a match the index is invalid.
QModelIndex TestVideoWallCommands::TreeIndex(qint64 id, int kind) const
{
    QAbstractItemModel* model = Ui()->wgtGroupTree->model();
    for (const QModelIndex& index : model->match(model->index(0, 0), 1057, QVariant::fromValue<qint64>(id), -1,
                                                 Qt::MatchRecursive | Qt::MatchExactly))
        if (index.data(1058).toInt() == kind)
            return index;
    return QModelIndex();
}

QStringList TestVideoWallCommands::RightClickMenu(const QModelIndex& index)
{
    QStringList entries;
    // Armed before the click is signalled, because the menu runs its own event loop inside the
    // emit below. The timer fires in that loop, reads the entries and closes the menu, which lets
    // the emit return.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions()) {
            // An action without a submenu is listed by its own text, the entries of a submenu as
            // "Menu>Entry".
            if (action->menu() == nullptr) {
                entries << action->text();
                continue;
            }
            for (QAction* entry : action->menu()->actions())
                entries << action->text() + QLatin1Char('>') + entry->text();
        }
        menu->close();
    });
    emit Ui()->wgtGroupTree->SignalClicked(index, 2);
    // For a node without a menu the timer is still pending at this point. It has to run now,
    // finding no popup, because it refers to entries, which ends with this function.
    QCoreApplication::processEvents();
    return entries;
}

void TestVideoWallCommands::ChooseFromMenu(const QModelIndex& index, const QString& menuText,
                                           const QString& entryText)
{
    // The menu blocks the emit below, so the choice is made from a timer running in the menu's own
    // loop. If the wanted entry isn't there, the menu is closed with nothing chosen and the
    // caller's next check fails.
    QTimer::singleShot(0, [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() != menuText || action->menu() == nullptr)
                continue;
            QMenu* sub = action->menu();
            menu->setActiveAction(action);
            // The submenu is opened beside its action and the entry made active, so that Return
            // triggers it as it would for a user at the keyboard.
            sub->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
            for (QAction* entry : sub->actions()) {
                if (entry->text() == entryText) {
                    sub->setActiveAction(entry);
                    QTest::keyClick(sub, Qt::Key_Return);
                    return;
                }
            }
        }
        menu->close();
    });
    emit Ui()->wgtGroupTree->SignalClicked(index, 2);
}

void TestVideoWallCommands::groupTreeMenus()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    // The favourites live in a singleton that outlasts the page and the site, so they are emptied
    // at the start of the test and again at its end.
    store->ClearForTest();
    QVERIFY(OpenOnControllerWall());
    QVERIFY(store->AddFavoriteGroup(QStringLiteral("Gate")) >= 0);
    // The tree is filled as devices report their channels, so the node is waited for before its
    // menu is asked for.
    QTRY_VERIFY(TreeIndex(RecorderChannel(1), 3).isValid());

    // A recorder: only its streams. A split decoder: only the preview stream. A group: no menu.
    QCOMPARE(RightClickMenu(TreeIndex(m_recorder, 2)),
             (QStringList{QStringLiteral("Stream Type>Main Stream"), QStringLiteral("Stream Type>Assist Stream")}));
    QCOMPARE(RightClickMenu(TreeIndex(m_site->Decoder(), 2)),
             QStringList{QStringLiteral("Stream Type>Preview Stream")});
    // Checked first, since an invalid index might also give an empty list and the next check would
    // then prove nothing.
    QVERIFY(TreeIndex(1, 1).isValid());
    QVERIFY(RightClickMenu(TreeIndex(1, 1)).isEmpty());
    // A recorder's channel: preview, the favourite groups and the streams.
    const QStringList channel = RightClickMenu(TreeIndex(RecorderChannel(1), 3));
    QVERIFY(channel.contains(QStringLiteral("Preview")));
    QVERIFY(channel.contains(QStringLiteral("AddToFavorite>Gate")));
    QVERIFY(channel.contains(QStringLiteral("Stream Type>Main Stream")));
    QVERIFY(channel.contains(QStringLiteral("Stream Type>Assist Stream")));
    // Dismissed menus bind nothing and file nothing.
    Settle();
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 0);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    QVERIFY(store->ItemMap().empty());

    // "Assist Stream" with no window selected: a window opens and shows the channel's assist stream; a
    // plain double click afterwards starts again from the main stream.
    ChooseFromMenu(TreeIndex(RecorderChannel(1), 3), QStringLiteral("Stream Type"), QStringLiteral("Assist Stream"));
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    // Stream type 1 is the assist stream, 0 the main stream.
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallWindowSourceBound).sources.front().iStreamType, 1);
    // The stream chosen in the menu must hold for that one bind only; this plain double click has
    // to come out with type 0.
    emit Ui()->wgtGroupTree->SignalDblClicked(TreeIndex(RecorderChannel(2), 3));
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 2);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallWindowSourceBound).sources.front().iStreamType, 0);
    // A favourite group chosen in the menu files the channel there.
    ChooseFromMenu(TreeIndex(RecorderChannel(1), 3), QStringLiteral("AddToFavorite"), QStringLiteral("Gate"));
    QTRY_COMPARE(int(store->ItemMap().size()), 1);
    QCOMPARE(store->ItemMap().begin()->second.ChannelID, RecorderChannel(1));
    store->ClearForTest();
}

void TestVideoWallCommands::doubleClickBindsIntoNextFreeCell()
{
    QVERIFY(OpenOnControllerWall());
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    QVERIFY(tree->isVisible());
    const QString composite = Canvas()->GetSelectedCompositeID();

    // Double clicks on two of the recorder's channel nodes, no window selected.
    for (int number : {1, 2}) {
        const int64_t channelId = RecorderChannel(number);
        QVERIFY(channelId > 0);
        QModelIndex index;
        // The lambda stands in an extra pair of parentheses because the preprocessor would
        // otherwise split the macro argument at the commas inside it.
        QTRY_VERIFY(([&] {
            const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), 1057,
                                                               QVariant::fromValue<qint64>(channelId), 1,
                                                               Qt::MatchRecursive | Qt::MatchExactly);
            index = found.value(0);
            return index.isValid();
        }()));
        // visualRect describes a place inside the viewport only for a node that is scrolled into
        // view, and the click below needs a real position.
        tree->scrollTo(index);
        QCoreApplication::processEvents();
        const QRect cell = tree->visualRect(index);
        QVERIFY(cell.isValid());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // Waiting for the bind before the next double click fixes the order: the first window is
        // then in place when the next free cell is looked for.
        QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), number);
    }

    // Two windows opened one cell after the other, each showing the channel it was opened for.
    const auto entries = m_log.Entries();
    std::vector<WallEventLog::Entry> opened, bound;
    for (const auto& entry : entries) {
        if (entry.id == MeridLogic::EventVideoWallWindowsOpened)
            opened.push_back(entry);
        if (entry.id == MeridLogic::EventVideoWallWindowSourceBound)
            bound.push_back(entry);
    }
    QCOMPARE(int(opened.size()), 2);
    QCOMPARE(int(bound.size()), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(opened[i].result, 0);
        QCOMPARE(QString::fromStdString(opened[i].composite), composite);
        QCOMPARE(int(opened[i].windows.size()), 1);
        QCOMPARE(bound[i].result, 0);
        // The link between the two requests: the source must go to the very window that was opened
        // for this double click.
        QCOMPARE(bound[i].window, opened[i].windows.front().iWindowID);
        QCOMPARE(int(bound[i].sources.size()), 1);
        // The channels were double clicked in the order 1, 2, so entry i belongs to channel i + 1.
        QCOMPARE(bound[i].sources.front().iChannel, i + 1);
        QCOMPARE(bound[i].sources.front().strIP, std::string("192.168.1.108"));
    }
    QCOMPARE(opened[0].windows.front().stRect.left, 0);
    QCOMPARE(opened[0].windows.front().stRect.top, 0);
    // Screen A spans two by two cells: the first two cells of its top row.
    QVERIFY(SameRect(opened[0].windows.front().stRect, Rect(0, 0, kUnits / 2, kUnits / 2)));
    // With a cell of 4096 units the second window spans 4096 to 8192 across and 0 to 4096 down,
    // right beside the first.
    QVERIFY(SameRect(opened[1].windows.front().stRect, Rect(kUnits / 2, 0, kUnits, kUnits / 2)));
    QVERIFY(m_prompts.isEmpty());
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 2);
    // The wall manager keeps what each window shows.
    QTRY_VERIFY(([&] {
        MeridLogic::VideoWallSource_t source;
        m_page->GetVideoWallManager()->GetWindowSource(m_site->Controller(), composite,
                                                      opened[1].windows.front().iWindowID, source);
        return source.bValid && source.iChannel == 2;
    }()));
}

void TestVideoWallCommands::regionTreeBindsIntoNextFreeCell()
{
    // A page set to show the region tree: its channels are bound the same way.
    QTalClientApp& app = TalClientApp();
    // Set before the page is built, so that the region tree has a model to show. cleanup deletes
    // it.
    app.m_pRegionTreeModel = new MeridModel::RegionTreeModel(m_site->Devices(), 1, nullptr);
    QVERIFY(OpenOnControllerWall(true));
    QCOMPARE(Ui()->btnTree->text(), QStringLiteral("Region Tree"));
    MeridComponent::RegionTreeCtrl* tree = Ui()->wgtRegionTree;
    QVERIFY(tree->isVisible());
    QVERIFY(!Ui()->wgtGroupTree->isVisible());
    QModelIndex index;
    QTRY_VERIFY(([&] {
        // Asks for all matches and keeps the one of kind 2. In this tree that is the kind of a
        // channel, whereas the group tree uses 3 for it.
        for (const QModelIndex& found : tree->model()->match(tree->model()->index(0, 0), 1057,
                                                             QVariant::fromValue<qint64>(RecorderChannel(3)), -1,
                                                             Qt::MatchRecursive | Qt::MatchExactly))
            if (found.data(1058).toInt() == 2)
                index = found;
        return index.isValid();
    }()));
    // The signal is emitted directly, so this test covers what the page does with a double click
    // and not the tree's own mouse handling.
    emit tree->SignalDblClicked(index);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    const auto opened1 = m_log.Last(MeridLogic::EventVideoWallWindowsOpened);
    const auto bound = m_log.Last(MeridLogic::EventVideoWallWindowSourceBound);
    QCOMPARE(bound.window, opened1.windows.front().iWindowID);
    QCOMPARE(bound.sources.front().iChannel, 3);
    QCOMPARE(bound.sources.front().iStreamType, 0);
}

void TestVideoWallCommands::fullScreenLeavesNoBindPending()
{
    QVERIFY(OpenOnControllerWall());
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), 1057,
                                                       QVariant::fromValue<qint64>(RecorderChannel(1)), 1,
                                                       Qt::MatchRecursive | Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // Screen A has four cells: four double clicks fill them, the fifth finds none.
    for (int i = 1; i <= 4; ++i) {
        emit tree->SignalDblClicked(found.first());
        // Each bind is awaited, so the next double click sees the cell as taken. The same channel
        // may fill several windows.
        QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), i);
    }
    Settle();
    emit tree->SignalDblClicked(found.first());
    // Compared without waiting: the refusal is given within the double click itself.
    QCOMPARE(m_prompts, QStringList{QStringLiteral("Please Select One Window!")});
    Settle();
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 4);

    // A window opened afterwards by a layout stays empty.
    QTest::mouseClick(Ui()->pLayout1Btn, Qt::LeftButton);
    // With no window selected the layout opens one more window beside the four, full screen or
    // not.
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 5);
    Settle();
    // Had the refused fifth double click left its channel waiting for the next window to open,
    // this window would have taken it and the count would be 5.
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 4);
}

void TestVideoWallCommands::favouritesBindWithTheirStream()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    store->ClearForTest();
    QVERIFY(OpenOnControllerWall());
    const int group = store->AddFavoriteGroup(QStringLiteral("Lobby"));
    QVERIFY(group >= 0);
    for (int number : {1, 2}) {
        // Channel 2 is filed after channel 1; the tour list further down is expected in the same
        // order.
        FavoriteChannel_t entry;
        entry.ChannelID = RecorderChannel(number);
        entry.DeviceID = m_recorder;
        entry.ChannelName = QByteArray("Camera ") + QByteArray::number(number);
        entry.ChannelNum = number;
        entry.ChannelType = 1;
        QVERIFY(store->AddFavoriteChannel(entry, QStringLiteral("Lobby")) >= 0);
    }

    // The first assist stream of one entry, no window selected: a window opens and shows it.
    FavoriteTreeCtrl* favorites = Ui()->wgtFavorite;
    QVERIFY(favorites->Tree() != nullptr);
    // The second argument is the stream type, which must reappear in the bind below.
    favorites->OnAssistStreamVideo(RecorderChannel(2), 1);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    const auto opened = m_log.Last(MeridLogic::EventVideoWallWindowsOpened);
    auto bound = m_log.Last(MeridLogic::EventVideoWallWindowSourceBound);
    QCOMPARE(bound.window, opened.windows.front().iWindowID);
    QCOMPARE(bound.sources.front().iChannel, 2);
    QCOMPARE(bound.sources.front().iStreamType, 1);

    // The whole group, still no window selected: the next window takes the group, not the entry before.
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 1);
    favorites->OnGroupMainStreamVideo(group, 0);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 1);
    const auto second = m_log.Last(MeridLogic::EventVideoWallWindowsOpened);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 2);
    auto list = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet);
    QCOMPARE(list.window, second.windows.front().iWindowID);
    QCOMPARE(int(list.sources.size()), 2);
    // Still the single bind of the entry before: the second window received a tour list and not
    // that channel as well.
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);

    // The whole group into the selected window: both channels as its tour list, the tour started.
    Canvas()->SetSelectedWindowIndexs(0, Canvas()->FindWindowIndex(0, opened.windows.front().iWindowID), true);
    favorites->OnGroupMainStreamVideo(group, 0);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 2);
    list = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet);
    QCOMPARE(list.window, opened.windows.front().iWindowID);
    QCOMPARE(int(list.sources.size()), 2);
    QCOMPARE(list.sources[0].iChannel, 1);
    QCOMPARE(list.sources[1].iChannel, 2);
    // Two in all: one tour start for each of the two lists that were set.
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourEnabled), 2);
    // With a window selected the group goes into it, so no third window is opened.
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 2);
    store->ClearForTest();
}

void TestVideoWallCommands::refusalsOfTheLeftBar()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    store->ClearForTest();
    QVERIFY(OpenOnControllerWall());

    // A channel filed twice into the same favourite group.
    QVERIFY(store->AddFavoriteGroup(QStringLiteral("Gate")) >= 0);
    const qint64 channel = RecorderChannel(1);
    // Called by name through the meta-object. invokeMethod returns false if no such slot with
    // these argument types exists, so a renamed slot fails here. In one thread the call is direct
    // and the prompts can be read right after it.
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "OnAddChnlToFavorite", Q_ARG(qint64, channel), Q_ARG(int, 3),
                                      Q_ARG(QString, QStringLiteral("Gate"))));
    QVERIFY(m_prompts.isEmpty());
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "OnAddChnlToFavorite", Q_ARG(qint64, channel), Q_ARG(int, 3),
                                      Q_ARG(QString, QStringLiteral("Gate"))));
    QCOMPARE(m_prompts, QStringList{QStringLiteral("Channel name is already exit!")});

    // An empty preview window dropped on a wall window.
    m_prompts.clear();
    emit Canvas()->SignalBindPreview(0, 0);
    QTRY_COMPARE(m_prompts, QStringList{QStringLiteral("Please bind a video source!")});

    // On the split decoder's wall a double click needs a selected tile: no window is opened.
    m_prompts.clear();
    const int64_t decoder = m_site->Decoder();
    // The same two steps as in OpenOnControllerWall, here to make the decoder's wall current and
    // show it.
    Ui()->wgtVideoConfig->SelectWall(decoder, 1);
    m_page->OnScreenShow(decoder, 1, QStringLiteral("Decoder wall"));
    QTRY_COMPARE(Canvas()->GetDeviceID(), decoder);
    Settle();
    // Showing a wall brings answers of its own; they must not count in the checks that follow.
    m_log.Clear();
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), 1057,
                                                       QVariant::fromValue<qint64>(channel), 1,
                                                       Qt::MatchRecursive | Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // The controller's wall would open a window for this double click. Here the user is asked to
    // select one instead.
    emit tree->SignalDblClicked(found.first());
    QCOMPARE(m_prompts, QStringList{QStringLiteral("Please Select One Window!")});
    Settle();
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 0);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    store->ClearForTest();
}

void TestVideoWallCommands::commandsReachWallAndCanvas()
{
    QVERIFY(OpenOnControllerWall());
    const int64_t controller = m_site->Controller();

    // Four windows over the whole screen.
    QVERIFY(Ui()->pLayout4Btn->isEnabled());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 4);
    auto opened = m_log.Last(MeridLogic::EventVideoWallWindowsOpened);
    QCOMPARE(opened.device, controller);
    QCOMPARE(int(opened.windows.size()), 4);
    QVERIFY(SameRect(opened.windows[0].stRect, Rect(0, 0, kUnits / 2, kUnits / 2)));
    // Windows come row by row, so index 3 is the bottom right quarter.
    QVERIFY(SameRect(opened.windows[3].stRect, Rect(kUnits / 2, kUnits / 2, kUnits, kUnits)));

    // One of them replaced by the six-window layout: the big window covers two thirds of it.
    Canvas()->SetSelectedWindowIndexs(0, 0, true);
    QTest::mouseClick(Ui()->pLayout6Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 9);
    opened = m_log.Last(MeridLogic::EventVideoWallWindowsOpened);
    QCOMPARE(int(opened.windows.size()), 6);
    QCOMPARE(int(opened.ints.size()), 1);
    // The replaced window was 4096 units wide and high. Two thirds of that is 2730.67, rounded to
    // 2731.
    QVERIFY(SameRect(opened.windows[0].stRect, Rect(0, 0, 2731, 2731)));

    // Rows by columns from the grid dialog, over a fresh screen.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        // The answerer runs in place of waiting for a user, so it must be installed before the
        // click that opens the dialog. A dialog of another type is answered with 0.
        auto* grid = qobject_cast<OpenWidgetDialog*>(dialog);
        if (grid == nullptr)
            return 0;
        grid->RowEdit()->setText(QStringLiteral("2"));
        grid->ColumnEdit()->setText(QStringLiteral("3"));
        QTest::mouseClick(grid->OkButton(), Qt::LeftButton);
        // The click on OK has set the dialog's result, so the page gets the same value as from a
        // user.
        return grid->result();
    });
    Canvas()->SetSelectedScreenIndex(1);
    QTest::mouseClick(Ui()->pLayoutMxNBtn, Qt::LeftButton);
    // Taken away at once, so that a later dialog is not filled in by accident.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QTRY_COMPARE(Canvas()->GetWindowCount(1), 6);
    opened = m_log.Last(MeridLogic::EventVideoWallWindowsOpened);
    QCOMPARE(QString::fromStdString(opened.composite), Canvas()->GetScreenUserData(1).toString());
    // Two rows of three: the third window begins at two thirds of 8192, 5461 after rounding, ends
    // at the right edge and is half a screen high.
    QVERIFY(SameRect(opened.windows[2].stRect, Rect(5461, 0, kUnits, kUnits / 2)));

    // Two selected windows deleted: two close requests, single selection again.
    QTest::mouseClick(Ui()->pMultiSelectBtn, Qt::LeftButton);
    // Mode 2 lets several windows be selected together, mode 1 one at a time. The tooltip names
    // the mode the next click would switch to.
    QCOMPARE(Canvas()->GetWindowSelectionMode(), 2);
    QCOMPARE(Ui()->pMultiSelectBtn->toolTip(), QStringLiteral("Single Selected"));
    Canvas()->SetSelectedWindowIndexs(1, 0, true);
    Canvas()->SetSelectedWindowIndexs(1, 1, true);
    QCOMPARE(Canvas()->GetSelectedWindowIndexs().size(), 2);
    // A disabled button ignores mouse clicks, so the test does not depend on the selection having
    // enabled it.
    Ui()->pDeleteWindowBtn->setEnabled(true);
    QTest::mouseClick(Ui()->pDeleteWindowBtn, Qt::LeftButton);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowClosed), 2);
    // Six windows less the two closed.
    QTRY_COMPARE(Canvas()->GetWindowCount(1), 4);
    QCOMPARE(Canvas()->GetWindowSelectionMode(), 1);

    // Numbers shown and hidden.
    QTest::mouseClick(Ui()->btnShowNum, Qt::LeftButton);
    QVERIFY(Canvas()->IsWindowTitleShown());
    QCOMPARE(Ui()->btnShowNum->toolTip(), QStringLiteral("Hide Window and Screen Num"));
    QTest::mouseClick(Ui()->btnShowNum, Qt::LeftButton);
    QVERIFY(!Canvas()->IsWindowTitleShown());

    // Clear the wall: one request for the wall, the canvas empties.
    QTest::mouseClick(Ui()->pLayoutClearBtn, Qt::LeftButton);
    // Windows on two screens go with a single request, not one for each window or screen.
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsCleared), 1);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallWindowsCleared).layout, 1);
    QTRY_COMPARE(Canvas()->GetWindowCount(0) + Canvas()->GetWindowCount(1), 0);

    // Reload: the device reloads its walls and the wall is opened again with a fresh scene.
    const int scenes = m_log.Count(MeridLogic::EventVideoWallScenesReported);
    QTest::mouseClick(Ui()->pReloadTVWallBtn, Qt::LeftButton);
    QTRY_COMPARE(m_log.Last(MeridLogic::EventVideoWallReloaded).device, controller);
    QTRY_VERIFY(m_log.Count(MeridLogic::EventVideoWallScenesReported) > scenes);
    QTRY_COMPARE(Canvas()->GetScreenCount(), 3);
}

void TestVideoWallCommands::keyboardCommands_data()
{
    // Keys typed on a wall with four windows on screen 1; what the wall device and the canvas then show.
    QTest::addColumn<QString>("keys");     // keypad digits and command letters
    QTest::addColumn<int>("windows");      // windows of screen 1 afterwards
    QTest::addColumn<int>("selected");     // first selected window, -1 none
    QTest::addColumn<int>("screen");       // selected screen afterwards
    QTest::addColumn<int>("cleared");      // clear-wall answers
    // Users count from 1, the canvas from 0: the number 2 selects index 1.
    QTest::newRow("2 H selects window 2") << "2H" << 4 << 1 << 0 << 0;
    QTest::newRow("9 H is more than the windows") << "9H" << 4 << -1 << 0 << 0;
    // A command without a number has no target, so neither windows nor selection change.
    QTest::newRow("H alone does nothing") << "H" << 4 << -1 << 0 << 0;
    QTest::newRow("0 H clears the wall") << "0H" << 0 << -1 << 0 << 1;
    // With no window selected a layout opens its windows over the whole screen, beside those there.
    QTest::newRow("9 Left opens nine more") << "9L" << 13 << -1 << 0 << 0;
    QTest::newRow("1 Left opens one more") << "1L" << 5 << -1 << 0 << 0;
    QTest::newRow("5 Left is no layout") << "5L" << 4 << -1 << 0 << 0;
    // The windows column goes on counting screen 1, which keeps its four, while the selected
    // screen becomes index 1.
    QTest::newRow("2 Up selects screen 2") << "2U" << 4 << -1 << 1 << 0;
    QTest::newRow("4 Up is more than the screens") << "4U" << 4 << -1 << 0 << 0;
    // Closes the windows of one screen. Unlike 0 H it gives no clear-wall answer, so cleared stays
    // 0.
    QTest::newRow("0 Up closes the screen's windows") << "0U" << 0 << -1 << 0 << 0;
    // The X stays in the buffer between the digits, so they do not form a number and H does
    // nothing. The buffer is emptied all the same.
    QTest::newRow("digits around another key: 1 X 2 H") << "1X2H" << 4 << -1 << 0 << 0;
}

void TestVideoWallCommands::keyboardCommands()
{
    QFETCH(QString, keys);
    QFETCH(int, windows);
    QFETCH(int, selected);
    QFETCH(int, screen);
    QFETCH(int, cleared);
    QVERIFY(OpenOnControllerWall());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 4);
    Settle();
    // The setup has left entries of its own; from here on the log holds only what the typed keys
    // cause.
    m_log.Clear();

    // L and U stand for the arrow keys. Other letters are passed by their character code, which
    // for capitals is also the Qt key code.
    for (const QChar c : keys) {
        if (c.isDigit())
            Press(Qt::Key_0 + c.digitValue(), Qt::KeypadModifier);
        else if (c == QLatin1Char('L'))
            Press(Qt::Key_Left);
        else if (c == QLatin1Char('U'))
            Press(Qt::Key_Up);
        else
            Press(c.toLatin1());
    }
    // Rows that expect no change would pass at once, before a wrong command could take effect, so
    // the answers are awaited first.
    Settle();
    // Every command empties what was typed.
    QVERIFY(m_page->KeyBuffer().isEmpty());
    QTRY_COMPARE(Canvas()->GetWindowCount(0), windows);
    QCOMPARE(Canvas()->GetSelectedScreenIndex(), screen);
    const QList<int> chosen = Canvas()->GetSelectedWindowIndexs();
    QCOMPARE(chosen.isEmpty() ? -1 : chosen.first(), selected);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsCleared), cleared);
}

void TestVideoWallCommands::keyboardSpaceEnlargesAndRestores()
{
    QVERIFY(OpenOnControllerWall());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 4);
    Settle();

    // The buffer: Backspace on nothing, NumLock never kept, a key that is no command stays.
    Press(Qt::Key_Backspace);
    Press(Qt::Key_NumLock);
    QVERIFY(m_page->KeyBuffer().isEmpty());
    // X is no command, so it is kept until Backspace takes it out again; a command key would have
    // emptied the buffer.
    Press(Qt::Key_X);
    QCOMPARE(m_page->KeyBuffer(), QList<int>{Qt::Key_X});
    Press(Qt::Key_Backspace);
    QVERIFY(m_page->KeyBuffer().isEmpty());

    // 4 Space: the fourth window fills the screen; Space again puts it back.
    Type("4");
    Press(Qt::Key_Space);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowMoved), 1);
    QVERIFY(SameRect(m_log.Last(MeridLogic::EventVideoWallWindowMoved).rect, Rect(0, 0, kUnits, kUnits)));
    LXGUI::StructScaleRect rect;
    // The comma expression reads the rectangle anew at each poll and then tests it. The inner
    // parentheses keep the macro from taking the comma as a separator between arguments.
    QTRY_VERIFY((Canvas()->GetWindowScale(0, 3, rect), rect.dLeft == 0 && rect.dRight == 1));
    // No number this time: the enlarged window is remembered, and so is its former place, (4096,
    // 4096) to (8192, 8192).
    Press(Qt::Key_Space);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowMoved), 2);
    QVERIFY(SameRect(m_log.Last(MeridLogic::EventVideoWallWindowMoved).rect,
                     Rect(kUnits / 2, kUnits / 2, kUnits, kUnits)));

    // Comma and Period switch the PTZ key set.
    Press(Qt::Key_Period);
    QVERIFY(m_page->IsPtzLensMode());
    Press(Qt::Key_Comma);
    QVERIFY(!m_page->IsPtzLensMode());
}

void TestVideoWallCommands::keyboardPtzNeedsWindowWithSources()
{
    QVERIFY(OpenOnControllerWall());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 4);
    Settle();

    // No selected window: a direction and a speed send nothing.
    Press(Qt::Key_W);
    Press(Qt::Key_3);
    // -1 stands for no PTZ command so far.
    QCOMPARE(m_page->LastPtzCommand(), -1);

    // A window with a source: W chooses up, 3 starts it at speed 3, a repeat changes nothing, 0 stops it.
    Canvas()->SetSelectedWindowIndexs(0, 0, true);
    // PTZ needs a camera behind the window, so the source must be known to the wall manager before
    // a direction key is tried.
    QVERIFY(BindChannelToWindow(0, 1));
    Press(Qt::Key_W);
    QCOMPARE(m_page->LastPtzCommand(), 0);
    // A direction alone does not move anything; the digit that follows gives the speed and starts
    // it.
    QCOMPARE(m_page->LastPtzSpeed(), 0);
    Press(Qt::Key_3);
    QCOMPARE(m_page->LastPtzSpeed(), 3);
    // These digits carry no keypad modifier and act as speeds, so they must not pile up as a
    // number for the next command.
    QVERIFY(m_page->KeyBuffer().isEmpty());
    Press(Qt::Key_0);
    QCOMPARE(m_page->LastPtzSpeed(), 0);

    // PageUp zooms out at speed 1 while held, and stops on release in the first key set.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    m_page->HandleKeyPress(&press);
    QCOMPARE(m_page->LastPtzCommand(), 11);
    QCOMPARE(m_page->LastPtzSpeed(), 1);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QVERIFY(m_page->HandleKeyRelease(&release));
    QCOMPARE(m_page->LastPtzSpeed(), 0);

    // G on the selected window starts its tour... a window of one source tours too.
    Type("3");
    Press(Qt::Key_G);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourEnabled), 1);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallWindowTourEnabled).value, 1);
}

void TestVideoWallCommands::keyboardSwitchesWallAndStream()
{
    QVERIFY(OpenOnControllerWall());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 4);
    Settle();
    m_log.Clear();

    // J on a window without a source is refused: nothing sent, no busy dialog.
    Canvas()->SetSelectedWindowIndexs(0, 0, true);
    Press(Qt::Key_J);
    // A count of 0 means something only after the device has had time to answer.
    Settle();
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);

    // 0 Down empties the selected window of its source.
    QVERIFY(BindChannelToWindow(0, 2));
    Settle();
    // The bind that gave the window its source is logged under the same event as the emptying
    // below, so it is cleared away first.
    m_log.Clear();
    Type("0");
    Press(Qt::Key_Down);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    // Emptying a window is reported as a bind too, but with a source that is not valid.
    QVERIFY(!m_log.Last(MeridLogic::EventVideoWallWindowSourceBound).sources.front().bValid);

    // Wall by number: "2 B" names no wall (no V); "<decoder> V 1 B" shows the decoder's wall.
    VideoWallThumbnailWidget* strip = Ui()->wgtVideoConfig;
    int decoderAt = -1;
    // The position of the decoder's wall is looked up and not assumed. The keyboard counts from 1,
    // so decoderAt + 1 is typed.
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        int64_t device = 0;
        int layout = 0;
        if (strip->GetWallAt(i, device, layout) && device == m_site->Decoder())
            decoderAt = i;
    }
    QVERIFY(decoderAt >= 0);
    Type("2");
    Press(Qt::Key_B);
    // The number without V must leave the controller's wall on show.
    QCOMPARE(m_page->ShownWallDevice(), m_site->Controller());
    Type(QByteArray::number(decoderAt + 1).constData());
    Press(Qt::Key_V);
    Type("1");
    Press(Qt::Key_B);
    QVERIFY(m_page->KeyBuffer().isEmpty());
    QCOMPARE(m_page->ShownWallDevice(), m_site->Decoder());
    QVERIFY(strip->IsSelectedAt(decoderAt));
    QTRY_COMPARE(Canvas()->GetDeviceID(), m_site->Decoder());
    QTRY_COMPARE(Canvas()->GetScreenCount(), 4);

    // "N <decoder> V 2 B" from another wall: the decoder's wall is shown and, once its plans are known,
    // its first plan is loaded onto it.
    QVERIFY(m_site->Module()->SavePlan(m_site->Decoder(), 1, "Night") == 0);
    // The plan list follows the device's answer, so it is polled before a position in it is taken.
    QTRY_VERIFY(Ui()->wgtPlan->HasPlanItem(QStringLiteral("Night")));
    // The plan just saved is expected at the end of the list. Its position comes from the count,
    // so the number typed later fits however many plans stand before it.
    const int nightAt = Ui()->wgtPlan->PlanItemCount() - 1;
    int controllerAt = -1;
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        int64_t device = 0;
        int layout = 0;
        if (strip->GetWallAt(i, device, layout) && device == m_site->Controller())
            controllerAt = i;
    }
    QVERIFY(controllerAt >= 0);
    Type(QByteArray::number(controllerAt + 1).constData());
    Press(Qt::Key_V);
    Type("1");
    Press(Qt::Key_B);
    // The controller's wall has to be on the canvas first, so that the N command really changes
    // the wall and must wait for the decoder's plans.
    QTRY_COMPARE(Canvas()->GetDeviceID(), m_site->Controller());
    Settle();
    m_log.Clear();
    Press(Qt::Key_N);
    Type(QByteArray::number(decoderAt + 1).constData());
    Press(Qt::Key_V);
    Type(QByteArray::number(nightAt + 1).constData());
    Press(Qt::Key_B);
    QCOMPARE(m_page->ShownWallDevice(), m_site->Decoder());
    // Exactly one load: neither the change of wall nor the arrival of the plan list may trigger a
    // second.
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallPlanLoaded), 1);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallPlanLoaded).device, m_site->Decoder());
    QTRY_COMPARE(Ui()->btnPlan->toolTip(), QStringLiteral("Night"));
    QVERIFY(Ui()->wgtPlan->IsPlanSelectedAt(nightAt));
    QTRY_COMPARE(Canvas()->GetDeviceID(), m_site->Decoder());
}

void TestVideoWallCommands::keyboardChannelByNumber()
{
    // The recorder's channels 0, 1 and 2 carry the user numbers 120, 121 and 122.
    std::unique_ptr<DevChlNumDefinedManager> numbers(new DevChlNumDefinedManager);
    // The application object only borrows the manager, which the local pointer owns, so the
    // borrowed pointer is cleared at the end of the test.
    TalClientApp().m_pDevChlNumManager = numbers.get();
    emit numbers->SignalUpdateDeviceChlNum(m_recorder);
    QVector<DefinedChannelInfo> entries;
    for (int number = 0; number < 3; ++number) {
        DefinedChannelInfo entry;
        entry.idUnique = RecorderChannel(number);
        entry.No = number;
        // The user numbers run beside the device's own: channel 0 is 120, channel 2 is 122.
        entry.DefinedNumber = QString::number(120 + number);
        entries.append(entry);
    }
    QVERIFY(numbers->SetDeviceChlNum(m_recorder, entries));

    QVERIFY(OpenOnControllerWall());
    QTest::mouseClick(Ui()->pLayout1Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 1);
    Settle();
    Canvas()->SetSelectedWindowIndexs(0, 0, true);
    const QString composite = Canvas()->GetSelectedCompositeID();
    const int windowId = Canvas()->GetWindowUserData(0, 0).toInt();
    // Asks the wall manager which channel the window shows now, -1 for none. The window is fixed
    // by the composite and the id read above.
    auto shown = [&] {
        MeridLogic::VideoWallSource_t source;
        m_page->GetVideoWallManager()->GetWindowSource(m_site->Controller(), composite, windowId, source);
        return source.bValid ? source.iChannel : -1;
    };
    struct Step { const char* typed; int key; int channel; };
    const Step steps[] = {
        {"121", Qt::Key_Down, 1},        // by number
        {"", Qt::Key_Enter, 2},          // next number
        {"", Qt::Key_Backslash, 1},      // previous number
        {"", Qt::Key_Backslash, 0},
        {"", Qt::Key_Backslash, 0},      // below the lowest: the same channel again
        {"130", Qt::Key_Down, 0},        // a number nobody has: nothing changes
    };
    // Binds expected so far. The first five steps each bring one, also the one that stays at
    // channel 0, as the same channel is bound again. The unknown number 130 brings none, so the
    // total ends at 5.
    int answers = 0;
    for (const Step& step : steps) {
        Type(step.typed);
        // A step with nothing typed moves from the channel shown: 121 gives channel 1, Enter goes
        // to 122 and so to channel 2, and each Backslash goes one number back, down to channel 0.
        Press(step.key);
        Settle();
        if (QByteArray(step.typed) != "130") {
            ++answers;
            QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), answers);
        }
        QTRY_COMPARE(shown(), step.channel);
        QVERIFY(m_page->KeyBuffer().isEmpty());
    }
    // Checked once more after the last step, which must not have sent a bind.
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), answers);
    TalClientApp().m_pDevChlNumManager = nullptr;
}

void TestVideoWallCommands::nothingSentWithoutCurrentWall()
{
    QVERIFY(OpenOnControllerWall());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 4);
    // A window stays selected: selecting one reads its sources, which is no command.
    Canvas()->SetSelectedWindowIndexs(0, 0, true);
    // Selecting the window sets off requests whose answers set off more. They have to be over
    // before the log is cleared, or they would look like commands sent later.
    SettleQuiet();
    // The canvas keeps the wall and its windows, but no thumbnail is selected any more, so no wall
    // is current.
    Ui()->wgtVideoConfig->ClearSelection();
    // The window is still selected, so the commands below do have a target and only the missing
    // wall can hold them back.
    QCOMPARE(Canvas()->GetSelectedWindowIndexs(), QList<int>{0});
    m_log.Clear();

    // Keys, layout slots and clicks with no thumbnail selected.
    for (const char* keys : {"0", "4"}) {
        // With a current wall 0 would clear the wall or close windows, and 4 would select a
        // window, open a layout or change the screen.
        Type(keys);
        Press(Qt::Key_H);
        Type(keys);
        Press(Qt::Key_Left);
        Type(keys);
        Press(Qt::Key_Up);
    }
    Type("3");
    Press(Qt::Key_G);
    Press(Qt::Key_Space);
    for (QToolButton* button : {Ui()->pLayout1Btn, Ui()->pLayout6Btn, Ui()->pLayoutClearBtn,
                                Ui()->pDeleteWindowBtn, Ui()->pReloadTVWallBtn}) {
        // A disabled button would swallow the click and the check would pass without the command
        // having been tried.
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), 1057,
                                                       QVariant::fromValue<qint64>(RecorderChannel(1)), 1,
                                                       Qt::MatchRecursive | Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    emit tree->SignalDblClicked(found.first());
    Settle();
    QVERIFY(m_page->KeyBuffer().isEmpty());
    QStringList answers;
    for (const auto& entry : m_log.Entries()) {
        // Only entries of kind 1 count as answers to something sent. On failure their event ids
        // are printed, which tells which command got through.
        if (entry.kind == 1)
            answers << QString::number(entry.id);
    }
    QVERIFY2(answers.isEmpty(), qPrintable(answers.join(QLatin1Char(' '))));
    QCOMPARE(Canvas()->GetWindowCount(0), 4);
}

// With every wall switched off no wall is current and the canvas is empty; "wall V 1 B" still names a wall
// of the strip: it is switched on and shown, as its thumbnail's switch and a click would.
void TestVideoWallCommands::wallByNumberWithoutCurrentWall()
{
    QVERIFY(OpenOnControllerWall());
    VideoWallThumbnailWidget* strip = Ui()->wgtVideoConfig;
    int controllerAt = -1;
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        int64_t device = 0;
        int layout = 0;
        if (strip->GetWallAt(i, device, layout) && device == m_site->Controller())
            controllerAt = i;
        // The click toggles the switch, so it is used only on walls that are on; on the others it
        // would switch them on.
        if (strip->IsWallEnabledAt(i))
            strip->ThumbnailAt(i)->EnableSwitch()->click();
    }
    QVERIFY(controllerAt >= 0);
    QTRY_VERIFY([&] {
        for (int i = 0; i < strip->GetWallCount(); ++i)
            if (strip->IsWallEnabledAt(i))
                return false;
        return true;
    }());
    int64_t device = 0;
    int layout = 0;
    QString name;
    // False means that no wall is selected. The current wall and the canvas follow the switches
    // later, so both are polled.
    QTRY_VERIFY(!strip->GetSelectedWallInfo(device, layout, name));
    QTRY_COMPARE(Canvas()->GetScreenCount(), 0);
    // Late answers to the switching off would otherwise be counted with the single enabling
    // expected below.
    SettleQuiet();
    m_log.Clear();

    Type(QByteArray::number(controllerAt + 1).constData());
    Press(Qt::Key_V);
    Type("1");
    Press(Qt::Key_B);
    QVERIFY(m_page->KeyBuffer().isEmpty());
    // One request switches the wall on; the checks after it follow the strip and then the canvas
    // as they catch up.
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallEnabled), 1);
    QTRY_VERIFY(strip->IsWallEnabledAt(controllerAt));
    // The order matters: device is compared only when the call has succeeded and filled it in.
    QTRY_VERIFY(strip->GetSelectedWallInfo(device, layout, name) && device == m_site->Controller());
    QTRY_COMPARE(Canvas()->GetDeviceID(), m_site->Controller());
    QTRY_COMPARE(Canvas()->GetScreenCount(), 3);
}

// The main function made here needs only the class declaration, so the last test can be defined
// below it. The moc output has to be included in this source, because the class with Q_OBJECT is
// declared here and not in a header.
QTEST_MAIN(TestVideoWallCommands)
void TestVideoWallCommands::nothingBoundWithoutWallRight()
{
    std::unique_ptr<DevChlNumDefinedManager> numbers(new DevChlNumDefinedManager);
    TalClientApp().m_pDevChlNumManager = numbers.get();
    emit numbers->SignalUpdateDeviceChlNum(m_recorder);
    DefinedChannelInfo entry;
    entry.idUnique = RecorderChannel(1);
    entry.No = 1;
    entry.DefinedNumber = QStringLiteral("121");
    // The number is defined so that the keyboard command further down can find its channel; the
    // refusal then comes from the missing right and not from an unknown number.
    QVERIFY(numbers->SetDeviceChlNum(m_recorder, {entry}));
    QVERIFY(OpenOnControllerWall());
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    QTRY_VERIFY(TreeIndex(RecorderChannel(1), 3).isValid());
    // Withdrawn only after the page has opened, since opening clears the wall through the same
    // device.
    QVERIFY(m_site->WithdrawWallRight());
    // The notes are kept in a singleton, so those of earlier tests are dropped before they are
    // counted.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();

    // A double click on a channel with no window selected would open one in the next free cell.
    const QModelIndex index = TreeIndex(RecorderChannel(1), 3);
    tree->scrollTo(index);
    QCoreApplication::processEvents();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    SettleQuiet();
    // The refusal must come before the window is opened, or an empty one would be left on the
    // wall.
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), 0);
    QCOMPARE(Canvas()->GetWindowCount(0), 0);
    // The keyboard's channel number on a selected window.
    QTest::mouseClick(Ui()->pLayout1Btn, Qt::LeftButton);
    // The layout still opens its window without the right. That gives the keyboard command a
    // selected window to be refused on.
    QTRY_COMPARE(Canvas()->GetWindowCount(0), 1);
    Settle();
    Canvas()->SetSelectedWindowIndexs(0, 0, true);
    SettleQuiet();
    m_log.Clear();
    Type("121");
    Press(Qt::Key_Down);
    SettleQuiet();

    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    // One note from the double click and one from the channel number.
    QCOMPARE(history.size(), 2);
    for (const auto& note : history)
        QCOMPARE(note.text, QStringLiteral("You do not have video wall right."));
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    QCOMPARE(Canvas()->GetWindowCount(0), 1);
    MeridLogic::VideoWallSource_t source;
    m_page->GetVideoWallManager()->GetWindowSource(m_site->Controller(), Canvas()->GetSelectedCompositeID(),
                                                   Canvas()->GetWindowUserData(0, 0).toInt(), source);
    // Asked of the wall manager as well, so that a source kept on the page's side without an
    // answer from the device would show up.
    QVERIFY(!source.bValid);
    TalClientApp().m_pDevChlNumManager = nullptr;
}

#include "tst_videowallcommands.moc"
