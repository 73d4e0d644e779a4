// The window menu of the live-view page: what it offers for an empty, a playing and an e-map window, which
// entries are greyed or checked, and that choosing an entry runs its command.

#include <functional>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "Emap/qemapview.h"
#include "commandpagefixture.h"
#include "support/testfiles.h"

// Each test gets a freshly set up live-view page from the fixture and drives the real menu by
// keyboard through RunMenu(). Describe() turns a menu into text to compare, and Find() gives the
// action to pick.
class TestWndContextMenu : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_fixture.SetUp()); }
    void cleanup() { m_fixture.TearDown(); }
    void emptyWindow();
    void playingWindowRunsTheChosenCommand();
    void streamEntrySwitchesTheStream();
    void emapWindowGetsTheMapMenu();

private:
    // Opens the selected window's menu; choose gets the open menu and gives the action to pick (null: the
    // menu is dismissed).
    void RunMenu(const std::function<QAction*(QMenu*)>& choose);
    static QStringList Describe(QMenu* menu);
    static QAction* Find(QMenu* menu, const QString& text);

    CommandPageFixture m_fixture;
};

void TestWndContextMenu::RunMenu(const std::function<QAction*(QMenu*)>& choose)
{
    // ShowWndContextMenu() returns only once the menu has closed, so the menu must be worked from
    // a timer that fires while it is open. This flag tells afterwards whether a menu came up at
    // all.
    bool handled = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The timer goes on firing while the menu opens and while a submenu is waited for. Only
        // the first tick that finds a menu may act, so the flag is set before choose runs.
        if (menu == nullptr || handled)
            return;
        handled = true;
        QAction* action = choose(menu);
        // Find() gives null for a missing entry, so the menu closes and the test fails on its
        // checks instead of hanging in an open menu.
        if (action == nullptr) {
            menu->close();
            return;
        }
        // An action's parent is taken to be the menu that holds it; another menu than the open one
        // means a submenu. Only submenus directly below the open menu can be reached this way.
        auto* owner = qobject_cast<QMenu*>(action->parent());
        if (owner != nullptr && owner != menu) {
            // An entry of a submenu: open it from its title, then pick the entry there.
            menu->setActiveAction(owner->menuAction());
            QTest::keyClick(menu, Qt::Key_Right);
            // The submenu may open with a delay, and a key sent before it is visible would not
            // reach the entry.
            QTRY_VERIFY(owner->isVisible());
            owner->setActiveAction(action);
            QTest::keyClick(owner, Qt::Key_Return);
            return;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    m_fixture.page->ShowWndContextMenu();
    // A failed check here ends only this helper; the calling test runs on with whatever choose has
    // filled in.
    QVERIFY(handled);
}

// Entries in order: a separator as "-" (runs shown once), a greyed entry with " (off)", a checked one with " *".
QStringList TestWndContextMenu::Describe(QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            // A separator at the very start is left out, but one at the end stays, which is why
            // the expected lists end with "-".
            if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
                entries << QStringLiteral("-");
            continue;
        }
        QString entry = action->text();
        if (!action->isEnabled())
            entry += QStringLiteral(" (off)");
        if (action->isChecked())
            entry += QStringLiteral(" *");
        entries << entry;
    }
    return entries;
}

QAction* TestWndContextMenu::Find(QMenu* menu, const QString& text)
{
    // The text must match exactly, without the marks that Describe() adds. A submenu's title is
    // compared before its entries, and the first match in menu order wins.
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = Find(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

void TestWndContextMenu::emptyWindow()
{
    // With this setting on, the menu has an "Ivs Rule" entry; the next test turns it off and
    // expects none.
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = true;
    m_fixture.Video()->SetSelectedWnd(0);
    QStringList entries;
    QStringList scales;
    RunMenu([&](QMenu* menu) -> QAction* {
        entries = Describe(menu);
        // Submenus are read while the menu is open, since its popups are destroyed after it
        // closes.
        scales = Describe(Find(menu, QStringLiteral("Scale Type"))->menu());
        return nullptr;
    });
    // Commands that need a picture in the window are greyed. Those for the whole page, the scale
    // and full screen stay enabled.
    const QStringList expected = {
        "Close Video (off)", "Close All Video", "-", "Start Audio (off)", "Start Talk (off)", "Start Record (off)",
        "Capture Picture (off)", "Continue Capture Picture (off)", "-", "Start Replay (off)", "Playback (off)", "-",
        "Scale Type", "-", "Stream Type (off)", "Image Adjust (off)", "-", "Ivs Rule (off)", "-", "Full Screen", "-"};
    QCOMPARE(entries, expected);
    QCOMPARE(scales.first(), QStringLiteral("Original Scale *"));
    QCOMPARE(scales.size(), 11);
    // The menu and its popups are gone once it closes.
    QTRY_VERIFY(m_fixture.page->findChildren<QMenu*>().isEmpty());
}

void TestWndContextMenu::playingWindowRunsTheChosenCommand()
{
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = false;
    m_fixture.PlayAndSelect(1, 3);
    // A recorder of type 3 has one more entry, "Start Remote Talk", which goes between "Start
    // Talk" and "Start Record" in the expected list.
    const bool remoteTalk = LivePlayFixture::Devices()->GetDeviceType(m_fixture.recorderId) == 3;
    QStringList entries;
    RunMenu([&](QMenu* menu) {
        entries = Describe(menu);
        return Find(menu, QStringLiteral("Start Audio"));
    });
    QStringList expected = {"Close Video", "Close All Video", "-", "Start Audio", "Start Talk", "Start Record",
                            "Capture Picture", "Continue Capture Picture", "-", "Start Replay", "Playback", "-",
                            "Video Split", "Scale Type", "-", "Stream Type", "Image Adjust", "-", "Full Screen", "-"};
    if (remoteTalk)
        expected.insert(expected.indexOf("Start Record"), "Start Remote Talk");
    QCOMPARE(entries, expected);
    QTRY_COMPARE(m_fixture.Record(1).bSoundOpen, 1);

    // The next menu says what is on now, and closing the window runs the close command.
    QStringList split;
    RunMenu([&](QMenu* menu) {
        entries = Describe(menu);
        split = Describe(Find(menu, QStringLiteral("Video Split"))->menu());
        return Find(menu, QStringLiteral("Close Video"));
    });
    QVERIFY(entries.contains(QStringLiteral("Stop Audio")));
    QCOMPARE(split, (QStringList{"Normal Mode *", "1+3 Mode", "1+5 Mode"}));
    // State 0 is that of a window with nothing in it; it is polled, as closing need not be done
    // when the menu returns.
    QTRY_COMPARE(m_fixture.Record(1).nState, 0);
}

void TestWndContextMenu::streamEntrySwitchesTheStream()
{
    m_fixture.PlayAndSelect(0, 6);
    // The spy is made after playing has started, so it counts only changes that the menu brings
    // about.
    QSignalSpy streamChanges(m_fixture.page.get(), &QRealMonitorDlg::SignalStreamChanged);
    QStringList streams;
    RunMenu([&](QMenu* menu) {
        streams = Describe(Find(menu, QStringLiteral("Stream Type"))->menu());
        // This entry sits in a submenu, so choosing it goes through the submenu branch of
        // RunMenu().
        return Find(menu, QStringLiteral("Assist Stream"));
    });
    QCOMPARE(streams, (QStringList{"Main Stream *", "Assist Stream"}));
    QCOMPARE(streamChanges.count(), 1);
    // The record first takes on stream type 2 and then has to be back in state 1, playing, on the
    // new stream.
    QTRY_COMPARE(m_fixture.Record(0).nStreamType, 2);
    QTRY_COMPARE(m_fixture.Record(0).nState, 1);

    // Full screen is not a stream change.
    RunMenu([&](QMenu* menu) { return Find(menu, QStringLiteral("Full Screen")); });
    QCOMPARE(streamChanges.count(), 1);
}

void TestWndContextMenu::emapWindowGetsTheMapMenu()
{
    // The map refers to its background by path, so the picture has to be on disk before the map is
    // opened.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString folder = GetConfigDirectory() + QStringLiteral("/Emap");
    QVERIFY(QDir().mkpath(folder));
    const QString picturePath = folder + QStringLiteral("/Image_1.png");
    QVERIFY(picture.save(picturePath));
    const QString mapPath = folder + QStringLiteral("/Emap_1.xml");
    // One camera of the online recorder, so that the map has a channel to play.
    QVERIFY(TestFiles::WriteAll(mapPath, QStringLiteral("<EMAP background=\"%1\" opacity=\"70\"><Channel type=\"0\" "
                                                        "dev=\"%2\" channel=\"0\" chtype=\"0\" x=\"100\" y=\"100\"/></EMAP>")
                                             .arg(picturePath)
                                             .arg(m_fixture.recorderId)
                                             .toUtf8()));
    const qint64 mapId = LivePlayFixture::Devices()->AddEmapItem(-1, 1, 1, "Ground Floor", mapPath.toStdString(),
                                                                 picturePath.toStdString());
    QVERIFY(mapId > 0);
    QCOMPARE(m_fixture.Video()->OpenEmap(mapId, 2, false), 0);
    // State 4 marks a window that shows a map. The view pointer is read only after the window has
    // reached it.
    QTRY_COMPARE(m_fixture.Record(2).nState, 4);
    m_fixture.Video()->SetSelectedWnd(2);
    QEmapView* view = m_fixture.Record(2).pEmapView;
    QVERIFY(view != nullptr);

    QStringList entries;
    RunMenu([&](QMenu* menu) {
        entries = Describe(menu);
        return Find(menu, QStringLiteral("Open All Channels"));
    });
    QCOMPARE(entries, (QStringList{"Close Video", "Close All Video", "-", "Open All Channels", "TV Wall", "-",
                                   "Full Screen", "-"}));
    // Opening the channels shows in the map's task view, and the next menu offers the opposite
    // command in the same way as "Stop Audio" does for a playing window.
    QVERIFY(view->IsTaskViewOpened());
    RunMenu([&](QMenu* menu) {
        entries = Describe(menu);
        return nullptr;
    });
    QVERIFY(entries.contains(QStringLiteral("Close All Channels")));
    // The window is still a map window; opening the map's channels must not turn it into a playing
    // one.
    QCOMPARE(m_fixture.Record(2).nState, 4);
}

QTEST_MAIN(TestWndContextMenu)
#include "tst_wndcontextmenu.moc"
