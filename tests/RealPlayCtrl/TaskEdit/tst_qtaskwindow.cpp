// The task editor against the simulated site: default names, binding from the group tree into
// consecutive windows, saving only the windows of the split, the apply-to-all stay time, the task time's
// bounds, refused saves and the identifiers written for cameras, channels and maps.

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qchnlview.h"
#include "RealPlayCtrl/TaskEdit/qhorizontalheaderbutton.h"
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"
#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/taskschemefixture.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridmodel/regiontreemodel.h"
#include "meridcomponent/splittoolbar.h"
#include "support/treecheckbox.h"
#include "taskeditsite.h"

using namespace TaskSchemeXml;

namespace {
// An empty history gives an empty string, so last() is not called on an empty list and a
// comparison in a test fails instead of the process stopping.
QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}
} // namespace

// The simulated site runs for the whole test case, while the task store and the window are rebuilt
// for each test. Tests drive the window through real mouse and key events where the path from the
// widget matters, and call its Bind methods directly where only the resulting list matters. They
// then check WorkingTask(), the task being edited, or Stored(), the task as saved.
class TestQTaskWindow : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the test functions, so none of them has to cope
    // with a site that did not start.
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void init();
    void cleanup();
    void newTaskTakesFreeNameAndClosesUntouched();
    void groupBoundFromWindowTwoKeepsWindowsOfTheSplit();
    void bulkStayTimeOnlyWithinBounds_data();
    void bulkStayTimeOnlyWithinBounds();
    void taskTimeOutsideBoundsKeepsDialogOpen_data();
    void taskTimeOutsideBoundsKeepsDialogOpen();
    void refusedSaveKeepsDialogOpen_data();
    void refusedSaveKeepsDialogOpen();
    void boundIdentifiers();
    void treeDoubleClicks();
    void smallerSplitKeepsBindingsUntilSaved();
    void savedViewReplacesTheTask();
    void windowsExchangeAndLoseTheirBinds();
    void nameCommitTrimsAndRestores();
    void regionTreeBindsVideoChannels();

private:
    // An empty task name starts a new task; Open("Tour") on the fixture of init() gives "Task 2".
    // A second call within one test replaces the window. The QVERIFY at the end returns only from
    // this helper, so the calling test goes on to its next line after a failure here.
    void Open(const QString& plan, const QString& task = QString(), bool edit = false)
    {
        m_window.reset(new QTaskWindow);
        m_window->SetEditMode(edit);
        m_window->SetReplaceExisting(false);
        // The window gets a plain pointer while m_scheme keeps ownership, so the fixture must
        // outlive the window.
        m_window->SetSchemeManager(m_scheme->store.get());
        m_window->SetTask(plan, task);
        m_window->show();
        // Later clicks and visibility checks need the window on screen, and show() alone does not
        // wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    QPushButton* SaveButton() const { return m_window->GetButton(LXGUI::LXCustomDialog::Ok); }
    // Window numbers are zero-based here and in the other helpers: a split of 4 has windows 0 to
    // 3.
    QString WndText(int wnd) const { return m_window->SplitWindow()->GetPane(wnd)->GetPlayWnd()->GetText(); }
    // Selects by clicking the play surface rather than by a setter. The selection matters because
    // it decides where a bind with window -1 goes and which list the table shows.
    void SelectWindow(int wnd)
    {
        QTest::mouseClick(m_window->SplitWindow()->GetPane(wnd)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(20, 20));
        QCOMPARE(m_window->SplitWindow()->GetSelectedWnd(), wnd);
    }
    // Answers the next menu that pops up from inside its own loop: takes the entry of that text (chosen turns
    // true), or closes the menu when it has none.
    void AnswerNextMenu(const QString& choice, bool* chosen)
    {
        // A popup menu can hold the caller in a nested event loop, so the lines after the click
        // would not run until it closes. The timer still fires inside that loop, and must
        // therefore be started before the click that opens the menu. The caller's flag is held by
        // pointer and must live until the menu has been answered.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, choice, chosen] {
            // With no popup up yet, or one that is not a QMenu, the timer keeps polling every 5
            // ms.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before the entry is triggered, since its action may run an event loop of its
            // own in which this slot would fire again. deleteLater() is used because the timer is
            // still emitting the signal being handled.
            poll->stop();
            poll->deleteLater();
            for (QAction* action : menu->actions()) {
                // The comparison is exact, so case and any ampersand in the action's text count.
                if (action->text() == choice) {
                    menu->setActiveAction(action);
                    // Return triggers the active action. The flag set after it says that the entry
                    // was found and the key sent, not that the action had an effect; the tests
                    // check the effect themselves.
                    QTest::keyClick(menu, Qt::Key_Return);
                    *chosen = true;
                    return;
                }
            }
            // Without this the nested loop of a menu lacking the entry would never end. The flag
            // stays false, so the caller's wait times out and the test fails.
            menu->close();
        });
        poll->start(5);
    }
    // Right-clicks a group-tree node and picks the menu entry.
    void ChooseInTreeMenu(int kind, qint64 id, const QString& choice, MeridComponent::DeviceTreeCtrl* tree = nullptr)
    {
        // No tree given means the group tree; the region tree test passes its own. The kind
        // numbers depend on the tree: a channel is kind 3 in the group tree but kind 2 in the
        // region model.
        if (!tree)
            tree = m_window->GroupTree();
        tree->expandAll();
        QModelIndex index;
        // The lambda stores each attempt in index, so the loop ends with the valid index in hand.
        // Waiting processes events, which lets nodes that arrive late appear.
        QVERIFY(QTest::qWaitFor([&] { return (index = TreeCheckBox::Shown(tree, kind, id)).isValid(); }));
        // visualRect() is in viewport coordinates and can lie outside the visible part, so the
        // node is scrolled into view before its centre is taken.
        tree->scrollTo(index);
        const QPoint place = tree->visualRect(index).center();
        bool chosen = false;
        AnswerNextMenu(choice, &chosen);
        // Item views take mouse events on their viewport, so the events go there and not to the
        // tree widget.
        QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, place);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, Qt::NoModifier, place);
        QVERIFY(QTest::qWaitFor([&] { return chosen; }));
    }
    // In the group tree the tests use kind 1 for a group, 2 for a device and 3 for a channel.
    // Whether the double click binds anything is left to the caller to check.
    void DoubleClickNode(int kind, qint64 id)
    {
        MeridComponent::GroupTreeCtrl* tree = m_window->GroupTree();
        tree->expandAll();
        QModelIndex index;
        QVERIFY(QTest::qWaitFor([&] { return (index = TreeCheckBox::Shown(tree, kind, id)).isValid(); }));
        tree->scrollTo(index);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    }
    void ChooseLayout(int windows)
    {
        // The toolbar button is looked up by its number of windows; a layout without a button
        // gives null and fails here before the click.
        QToolButton* button = m_window->SplitToolBar()->ToolBar()->SplitButton(windows);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_window->SplitWindow()->GetWndCount(), windows);
    }
    // Right-clicks a window and picks the entry of its menu.
    void ChooseInWindowMenu(int wnd, const QString& choice)
    {
        // Must stay alive until the wait below has seen it, since the poll writes through its
        // address.
        bool chosen = false;
        AnswerNextMenu(choice, &chosen);
        QTest::mouseClick(m_window->SplitWindow()->GetPane(wnd)->GetPlayWnd(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, 20));
        QVERIFY(QTest::qWaitFor([&] { return chosen; }));
    }
    // Drags window a onto window b with the mouse.
    void DragWindow(int a, int b)
    {
        // Only the start of the drag goes through mouse events. The drop is handed straight to the
        // target pane, so the test does not depend on the platform's drag and drop.
        QSinglePlayMnger* pane = m_window->SplitWindow()->GetPane(a);
        QPlayWnd* surface = pane->GetPlayWnd();
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        // Built by hand to carry the held left button. The position is shifted by surface->pos()
        // because the event goes to the pane while the press was on the surface. It lies 35 pixels
        // right of the press, from x 20 to x 55, far enough to count as a drag and not as a click.
        QMouseEvent move(QEvent::MouseMove, QPoint(55, 20) + surface->pos(), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
        const QList<QDrag*> drags = pane->findChildren<QDrag*>();
        QVERIFY(!drags.isEmpty());
        QVERIFY(m_window->SplitWindow()->GetPane(b)->HandleDrop(drags.last()->mimeData(), pane));
        // Deleting the drags leaves the pane without old ones, so a later drag from the same pane
        // cannot pick up their data.
        qDeleteAll(drags);
    }
    // Reads from the store and not from the window, so a test sees what the save really wrote.
    MonitorTask_t Stored(const QString& plan, const QString& task) const
    {
        MonitorTask_t stored;
        m_scheme->store->GetTask(plan, task, &stored);
        return stored;
    }

    TaskEditSite m_site;
    std::unique_ptr<TaskSchemeFixture> m_scheme;
    std::unique_ptr<QTaskWindow> m_window;
    std::unique_ptr<MeridModel::RegionTreeModel> m_regions;
};

void TestQTaskWindow::init()
{
    // The gap between "Task 1" and "Task 3" is deliberate: the first free name is then "Task 2",
    // which many tests rely on when they read the saved task.
    m_scheme.reset(new TaskSchemeFixture(
        {Plan(QStringLiteral("Tour"), {Task(QStringLiteral("Task 1"), 4, 10, {}), Task(QStringLiteral("Task 3"), 4, 10, {})})}));
    // Without this, LastText() and Shown() would still report message boxes of the previous test.
    m_site.Env().Boxes().Clear();
}

// Runs after a failed test too, so it undoes what any test may have changed. The window goes first
// because it uses the store and perhaps the region model. The application's pointer is cleared
// before the model it points to is deleted, and tree type 0 gives the next test the group tree
// again.
void TestQTaskWindow::cleanup()
{
    m_window.reset();
    TalClientApp().m_pRegionTreeModel = nullptr;
    m_regions.reset();
    QSystem::GetInstance()->m_SystemConfig.DeviceTreeTypeInUse = 0;
    m_scheme.reset();
}

void TestQTaskWindow::newTaskTakesFreeNameAndClosesUntouched()
{
    Open(QStringLiteral("Tour"));
    QCOMPARE(m_window->NameField()->text(), QStringLiteral("Task 2"));
    QCOMPARE(m_window->TimeField()->text(), QStringLiteral("10"));
    QCOMPARE(m_window->SplitWindow()->GetWndCount(), 4);
    QCOMPARE(WndText(0), QStringLiteral("No Channels"));
    // Escape does not close it; an untouched task closes without a question.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // The event loop has not been left, so a dialog closed by Escape would already be hidden here.
    QVERIFY(m_window->isVisible());
    QTest::mouseClick(m_window->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    // An empty list shows that Cancel closed the dialog without asking.
    QVERIFY(m_site.Env().Boxes().Shown().isEmpty());

    // A name another task has is refused and the dialog stays.
    Open(QStringLiteral("Tour"));
    m_window->NameField()->setText(QStringLiteral("Task 3"));
    // The spy must exist before the click, as it records only later signals.
    QSignalSpy saved(m_window.get(), &QTaskWindow::SignalSaveTaskSuccessfully);
    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Task name is existed."));
    // A refused save still emits the signal, once, with false as its first argument. A listener
    // has to read that argument and not take the signal itself as success.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
    QVERIFY(m_window->isVisible());
    // A changed task asks before it is dropped.
    m_site.Env().Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    // The answer was queued beforehand because the question is answered during this click. Cancel
    // as the answer means not quitting, so the dialog stays.
    QTest::mouseClick(m_window->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to quit without saving? "));
    QVERIFY(m_window->isVisible());
}

void TestQTaskWindow::groupBoundFromWindowTwoKeepsWindowsOfTheSplit()
{
    Open(QStringLiteral("Tour"));
    // Window 2 is the third of four, which leaves room for only two channels inside the split.
    SelectWindow(2);
    ChooseInTreeMenu(1, m_site.Group(), QStringLiteral("Bind All Channels"));
    // One channel per window from the selected one on, also beyond the last window of the split.
    const MonitorTask_t& task = m_window->WorkingTask();
    // The group's six channels fill windows 2 to 7, although the split ends at window 3. The bind
    // may finish after the menu closes, hence the retry; task is a reference, so each attempt sees
    // the current map.
    QTRY_COMPARE(task.mapWndChnls.keys(), (QList<int>{2, 3, 4, 5, 6, 7}));
    for (const QList<ChnlInfo_t>& list : task.mapWndChnls)
        QCOMPARE(list.size(), 1);
    QCOMPARE(WndText(2), QStringLiteral("1 Channel"));
    QCOMPARE(WndText(3), QStringLiteral("1 Channel"));
    QCOMPARE(WndText(1), QStringLiteral("No Channels"));
    // The table lists the selected window only, so it has the one channel of window 2, not all
    // six.
    QCOMPARE(m_window->TableModel()->rowCount(), 1);
    // Copied before saving, to prove that the save keeps the content of a window and not just its
    // key.
    const QList<ChnlInfo_t> second = task.mapWndChnls.value(3);

    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    const MonitorTask_t stored = Stored(QStringLiteral("Tour"), QStringLiteral("Task 2"));
    QCOMPARE(stored.nWindows, 4);
    // Saving drops the keys from nWindows upward: of 2 to 7 with 4 windows, 2 and 3 remain.
    QCOMPARE(stored.mapWndChnls.keys(), (QList<int>{2, 3}));
    QCOMPARE(stored.mapWndChnls.value(3), second);
}

// Both bounds are inclusive: 5 and 43200 are taken. One step outside, 4 or 43201, leaves the
// default of 10 in place.
void TestQTaskWindow::bulkStayTimeOnlyWithinBounds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("below") << QStringLiteral("4") << 10;
    QTest::newRow("above") << QStringLiteral("43201") << 10;
    QTest::newRow("lowest") << QStringLiteral("5") << 5;
    QTest::newRow("highest") << QStringLiteral("43200") << 43200;
}

void TestQTaskWindow::bulkStayTimeOnlyWithinBounds()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Open(QStringLiteral("Tour"));
    // Window -1 stands for the selected window, which is window 0 in a freshly opened dialog.
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 0), -1);
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 1), -1);
    QCOMPARE(m_window->TableModel()->rowCount(), 2);

    QHorizontalHeaderButton* button = m_window->TimeSpanHeaderButton();
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // The popup is a child of the header button and deletes itself after OK. QPointer turns null
    // at that moment, which is what the retry below waits for.
    QPointer<QTimeAndStreamEditor> popup = button->findChild<QTimeAndStreamEditor*>();
    QVERIFY(popup);
    QCOMPARE(popup->EditTypeValue(), int(QTimeAndStreamEditor::EditTimeSpan));
    // The field's validator stops 43201 at the keyboard; a pasted or half-typed value still reaches OK.
    popup->TimeField()->setText(typed);
    QTest::mouseClick(popup->OkButton(), Qt::LeftButton);
    QTRY_VERIFY(popup.isNull());
    // Two channels are bound so that the loop shows the value reaching the whole list, not just
    // one row. For "4" both keep 10.
    for (const ChnlInfo_t& chnl : m_window->WorkingTask().mapWndChnls.value(0))
        QCOMPARE(chnl.nTimeSpan, stored);
}

void TestQTaskWindow::taskTimeOutsideBoundsKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    QTest::newRow("half-typed") << QStringLiteral("3");
    QTest::newRow("above") << QStringLiteral("43201");
}

// Checks first that a refused time writes nothing, then that the same dialog still saves once the
// time is corrected.
void TestQTaskWindow::taskTimeOutsideBoundsKeepsDialogOpen()
{
    QFETCH(QString, typed);
    Open(QStringLiteral("Tour"));
    m_window->TimeField()->setText(typed);
    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QVERIFY(m_window->isVisible());
    // The notification has to name both limits, so the user learns the valid range.
    QVERIFY(LastNotification().contains(QStringLiteral("5")));
    QVERIFY(LastNotification().contains(QStringLiteral("43200")));
    QStringList names;
    m_scheme->store->GetAllTaskNames(QStringLiteral("Tour"), &names);
    // Only "Task 1" and "Task 3" from the fixture; a third name would mean the task was saved
    // despite the refusal.
    QCOMPARE(names.size(), 2);

    m_window->TimeField()->setText(QStringLiteral("600"));
    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(Stored(QStringLiteral("Tour"), QStringLiteral("Task 2")).nSpanTime, 600);
}

// Neither plan problem stops the dialog from opening; both are found only on saving. "Gone" is a
// name no plan in the test has.
void TestQTaskWindow::refusedSaveKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("message");
    QTest::newRow("plan gone") << QStringLiteral("Gone") << QStringLiteral("The plan does not exist.");
    QTest::newRow("plan full") << QStringLiteral("Full") << QStringLiteral("A plan holds at most 50 tasks.");
}

void TestQTaskWindow::refusedSaveKeepsDialogOpen()
{
    QFETCH(QString, plan);
    QFETCH(QString, message);
    QStringList tasks;
    // Fills the plan exactly to its limit, so the one new task is already too many. The limit
    // comes from the manager, while the expected message spells it out as 50.
    for (int i = 0; i < TaskPlanSchemeManager::MaxTaskCount; ++i)
        tasks << Task(QStringLiteral("T%1").arg(i), 1, 10, {});
    QVERIFY(m_scheme->Load({Plan(QStringLiteral("Full"), tasks)}));
    Open(plan);
    QSignalSpy saved(m_window.get(), &QTaskWindow::SignalSaveTaskSuccessfully);
    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), message);
    QVERIFY(m_window->isVisible());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toBool(), false);
}

void TestQTaskWindow::boundIdentifiers()
{
    // The four binds below all go to window 0 in this order, and the list positions checked later
    // depend on it.
    Open(QStringLiteral("Tour"));
    // A device id beyond 32 bits stays whole.
    m_window->BindIpc(0x100000007LL, -1);
    // A channel node the device manager does not know is not bound.
    m_window->BindChannel(987654321, -1);
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 4), -1);
    m_window->BindEmap(55, -1);
    const QList<ChnlInfo_t> list = m_window->WorkingTask().mapWndChnls.value(0);
    // Four binds but three entries, because the unknown channel node was skipped without leaving a
    // gap.
    QCOMPARE(list.size(), 3);
    // 0x100000007 is 4294967296 + 7. Cut to 32 bits it would be 7, and the identifier would start
    // with "7$".
    QCOMPARE(QString::fromStdString(list.at(0).strChnlId), QStringLiteral("4294967303$1$0$0"));
    QCOMPARE(list.at(1).strChnlId, m_site.Source(TaskEditSite::Recorder, 4));
    QCOMPARE(list.at(2).strChnlId, std::string("55$1$0$0"));
    // These are the defaults a new bind gets: stream type 2, a stay of 10 and -1 as the preset
    // position field. A map differs by its stream type, -2.
    QCOMPARE(list.at(0).nStreamType, 2);
    QCOMPARE(list.at(0).nTimeSpan, 10);
    QCOMPARE(list.at(0).nPrePosition, -1);
    QCOMPARE(list.at(2).nStreamType, -2);
    QCOMPARE(WndText(0), QStringLiteral("3 Channels"));

    // A picture with the client's theme, for a person to look at.
    QFile theme(QStringLiteral("Skin/theme1/Tal_Style.css"));
    // The path is relative, so the test must run from a directory that holds the Skin folder.
    QVERIFY(theme.open(QIODevice::ReadOnly | QIODevice::Text));
    qApp->setStyleSheet(QString::fromUtf8(theme.readAll()));
    m_window->resize(1024, 725);
    // The result is kept and checked only after the style sheet is reset. The sheet applies to the
    // whole application, and a failing QVERIFY here would return early and leave it on for the
    // later tests.
    const bool saved = m_window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/taskplan_task_editor.png"));
    qApp->setStyleSheet(QString());
    QVERIFY(saved);
}

void TestQTaskWindow::treeDoubleClicks()
{
    Open(QStringLiteral("Tour"));
    // A recorder takes its channels through the menu only; its channel and a camera bind at once.
    DoubleClickNode(2, m_site.Id(TaskEditSite::Recorder));
    // Checked right after the recorder's double click, before other binds could hide an unwanted
    // one.
    QVERIFY(m_window->WorkingTask().mapWndChnls.isEmpty());
    DoubleClickNode(3, m_site.Channel(TaskEditSite::Recorder, 2));
    DoubleClickNode(2, m_site.Id(TaskEditSite::Camera));
    DoubleClickNode(3, m_site.Channel(TaskEditSite::Recorder, 2));
    const QList<ChnlInfo_t> list = m_window->WorkingTask().mapWndChnls.value(0);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).strChnlId, m_site.Source(TaskEditSite::Recorder, 2));
    QCOMPARE(list.at(1).strChnlId, m_site.Source(TaskEditSite::Camera, 0));
    // The same channel was double-clicked twice, and both entries stay: a list may hold
    // duplicates, in the order they were bound.
    QCOMPARE(list.at(2), list.at(0));
    QCOMPARE(m_window->TableModel()->rowCount(), 3);
}

void TestQTaskWindow::smallerSplitKeepsBindingsUntilSaved()
{
    Open(QStringLiteral("Tour"));
    ChooseLayout(9);
    // Window 7 exists only in the split of 9, while window 1, used next, exists in both. One bind
    // is thus lost on saving with 4 windows and the other kept.
    SelectWindow(7);
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 0), -1);
    SelectWindow(1);
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 1), -1);
    SelectWindow(7);
    ChooseLayout(4);
    // The selected window 7 is gone in the split of 4, so the selection falls back to the last
    // window, 3.
    QCOMPARE(m_window->SplitWindow()->GetSelectedWnd(), 3);
    QCOMPARE(m_window->WorkingTask().nWindows, 4);
    ChooseLayout(9);
    // Going back to 9 windows shows the bind again: changing the layout only hides it, and the
    // working task still holds it.
    QCOMPARE(WndText(7), QStringLiteral("1 Channel"));
    ChooseLayout(4);
    QTest::mouseClick(SaveButton(), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    // The window was saved with 4 windows, so key 7 is dropped now and key 1 stays.
    QCOMPARE(Stored(QStringLiteral("Tour"), QStringLiteral("Task 2")).mapWndChnls.keys(), QList<int>{1});
}

void TestQTaskWindow::savedViewReplacesTheTask()
{
    // Uses the first and last of nine windows, 0 and 8, so that a wrong window count or shifted
    // index shows.
    ViewItemData view;
    view.strName = QStringLiteral("Gates");
    view.stSplitInfo = QWndManager::GetNormalSplit(9);
    ViewChnlInfo_t first;
    first.nWndIndex = 0;
    first.nStreamType = 1;
    first.strSource = QString::fromStdString(m_site.Source(TaskEditSite::Recorder, 3));
    // Copied from first, so it keeps stream type 1, which differs from the bind default of 2 and
    // shows that the type comes from the view.
    ViewChnlInfo_t last = first;
    last.nWndIndex = 8;
    last.strSource = QString::fromStdString(m_site.Source(TaskEditSite::Camera, 0));
    view.lstChnls << first << last;
    QVERIFY(ViewDataManager::GetInstance()->AddView(view, QString()) >= 0);

    Open(QStringLiteral("Tour"));
    // Two channels are put in window 0 beforehand. If the view were merged and not replacing the
    // task, that window would end with three entries instead of one.
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 0), -1);
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 1), -1);
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("btnView")), Qt::LeftButton);
    QViewListCtrl* tree = m_window->ViewTree();
    QVERIFY(tree && tree->isVisible());
    tree->expandAll();
    const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("Gates"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QRect place;
    // The item's rectangle can change while the tree lays itself out, so it is read again on each
    // attempt until its centre lies in the viewport.
    QVERIFY(QTest::qWaitFor([&] {
        place = tree->visualItemRect(found.first());
        return tree->viewport()->rect().contains(place.center());
    }));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());

    const MonitorTask_t& task = m_window->WorkingTask();
    QTRY_COMPARE(task.strName, QStringLiteral("Gates"));
    QCOMPARE(m_window->NameField()->text(), QStringLiteral("Gates"));
    QCOMPARE(task.nWindows, 9);
    QCOMPARE(m_window->SplitWindow()->GetWndCount(), 9);
    QCOMPARE(task.mapWndChnls.keys(), (QList<int>{0, 8}));
    QCOMPARE(task.mapWndChnls.value(0).size(), 1);
    QCOMPARE(task.mapWndChnls.value(8).at(0).strChnlId, m_site.Source(TaskEditSite::Camera, 0));
    QCOMPARE(task.mapWndChnls.value(8).at(0).nStreamType, 1);
    // The view gives no stay time, so its channels get the default of 10.
    QCOMPARE(task.mapWndChnls.value(8).at(0).nTimeSpan, 10);
    QCOMPARE(m_window->TableModel()->rowCount(), 1);
    // The window with its view tree goes before the manager is released. cleanup() resets m_window
    // again, which does nothing on an empty pointer.
    m_window.reset();
    ViewDataManager::ReleaseInstance();
}

void TestQTaskWindow::windowsExchangeAndLoseTheirBinds()
{
    Open(QStringLiteral("Tour"));
    // Window 0 gets three channels and window 1 gets one, so the counts alone tell the two lists
    // apart after each drag.
    for (int number = 0; number < 3; ++number)
        m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, number), -1);
    SelectWindow(1);
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 5), -1);

    // Onto an empty window the list moves; between two lists they swap.
    DragWindow(0, 2);
    QCOMPARE(WndText(0), QStringLiteral("No Channels"));
    QCOMPARE(WndText(2), QStringLiteral("3 Channels"));
    // The selection follows the drop to the target window, and with it the table, which now shows
    // the three moved rows.
    QCOMPARE(m_window->SplitWindow()->GetSelectedWnd(), 2);
    QCOMPARE(m_window->TableModel()->rowCount(), 3);
    DragWindow(1, 2);
    // Window 1 had one channel and window 2 three; after the swap it is the other way round.
    QCOMPARE(WndText(1), QStringLiteral("3 Channels"));
    QCOMPARE(WndText(2), QStringLiteral("1 Channel"));
    QCOMPARE(m_window->WorkingTask().mapWndChnls.value(2).at(0).strChnlId, m_site.Source(TaskEditSite::Recorder, 5));
    QCOMPARE(m_window->TableModel()->rowCount(), 1);

    // The right click also makes window 1 the current one: the table falls to 0 rows although
    // window 2 still holds its channel.
    ChooseInWindowMenu(1, QStringLiteral("Remove Binds"));
    QCOMPARE(WndText(1), QStringLiteral("No Channels"));
    QCOMPARE(WndText(2), QStringLiteral("1 Channel"));
    QCOMPARE(m_window->TableModel()->rowCount(), 0);
    ChooseInWindowMenu(2, QStringLiteral("Remove All Binds"));
    QCOMPARE(WndText(2), QStringLiteral("No Channels"));
    // Either form of empty is accepted, a map without the key or a key with an empty list. value()
    // returns an empty list for a missing key, so consumers see no difference.
    QVERIFY(m_window->WorkingTask().mapWndChnls.isEmpty() || m_window->WorkingTask().mapWndChnls.value(2).isEmpty());
    // The table follows the selected window's new empty list.
    m_window->BindChannel(m_site.Channel(TaskEditSite::Recorder, 4), -1);
    QCOMPARE(m_window->TableModel()->rowCount(), 1);
}

void TestQTaskWindow::nameCommitTrimsAndRestores()
{
    Open(QStringLiteral("Tour"));
    QLineEdit* name = m_window->NameField();
    name->setFocus();
    // Blanks and tabs at the ends are to go, but the no-break space inside must stay.
    // QString::simplified() would turn it into a plain space, so only the ends may be trimmed.
    name->setText(QStringLiteral("  Gate\u00a0round\t "));
    // setText() does not commit by itself; Return makes the field pass its text to the task.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(m_window->WorkingTask().strName, QStringLiteral("Gate\u00a0round"));
    QCOMPARE(name->text(), QStringLiteral("Gate\u00a0round"));

    name->setFocus();
    // Only blanks, so trimming leaves nothing. The commit is refused, and the field goes back to
    // the last committed name so that it matches the task again.
    name->setText(QStringLiteral(" \t "));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(LastNotification(), QStringLiteral("Task name can not be empty."));
    QCOMPARE(name->text(), QStringLiteral("Gate\u00a0round"));
    QCOMPARE(m_window->WorkingTask().strName, QStringLiteral("Gate\u00a0round"));
}

void TestQTaskWindow::regionTreeBindsVideoChannels()
{
    // The model, the application's pointer to it and the tree type are all in place before Open(),
    // because the window is expected to come up with the region tree already showing.
    m_regions.reset(new MeridModel::RegionTreeModel(TaskEditSite::Logic(), 1));
    TalClientApp().m_pRegionTreeModel = m_regions.get();
    QSystem::GetInstance()->m_SystemConfig.DeviceTreeTypeInUse = 1;
    Open(QStringLiteral("Tour"));
    QVERIFY(!m_window->IsGroupTreeMode());
    QVERIFY(m_window->RegionTree()->isVisible());
    QVERIFY(!m_window->GroupTree()->isVisible());
    // The region model may fill after its construction, so the test waits until the camera's
    // channel is there before opening the menu.
    QTRY_VERIFY(m_regions->GetItem(2, m_site.Channel(TaskEditSite::Camera, 0)) != nullptr);

    SelectWindow(1);
    ChooseInTreeMenu(1, 1, QStringLiteral("Bind All Channels"), m_window->RegionTree());
    // Every video channel of the default region, one per window from window 1 on.
    const MonitorTask_t& task = m_window->WorkingTask();
    // Seven channels from window 1 on fill windows 1 to 7, again past the split of 4.
    QTRY_COMPARE(task.mapWndChnls.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QStringList bound;
    for (const QList<ChnlInfo_t>& list : task.mapWndChnls)
        bound << QString::fromStdString(list.at(0).strChnlId);
    // Only membership is checked, since the order within the region is not part of the rule. The
    // recorder's channel 5 is its sixth, counted from 0.
    QVERIFY(bound.contains(QString::fromStdString(m_site.Source(TaskEditSite::Camera, 0))));
    QVERIFY(bound.contains(QString::fromStdString(m_site.Source(TaskEditSite::Recorder, 5))));
}

// Creates the QApplication the widgets need and runs the slots. The class with Q_OBJECT is
// declared in this source file, so its moc output has to be included below it.
QTEST_MAIN(TestQTaskWindow)
#include "tst_qtaskwindow.moc"
