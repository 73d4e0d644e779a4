// End to end on an X server of the test's own, without a window manager and with openbox: every window the
// operator has to see and answer is stacked where the operator sees it, read from the X server, and takes the
// operator's click through the server. Each row starts from the operator's action and lets the client open
// its windows itself: a dialog opened from a page lies above the main window; a notice lies above the main
// window that covers the screen; the call window and its own question, a question open when the gate rings,
// and the access-event pop-up after a file dialog closed by Enter lie where they can be answered.
// ctest-x-lanes: nowm openbox
#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"
#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "meridlogic/idevicemanager.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtoollistview.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/gatedoorstation.h"
#include "support/acseventarming.h"
#include "support/doorgrouprows.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

enum class Row { CallAndItsQuestion, QuestionThenRing, FileDialogThenEvents, DoorGroupEditor, NoticeOverFullScreen };

using namespace GateDoorStation;

const char kNoticeClass[] = "LXMessageNotify";
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kCard[] = "10000001";
// The access event of a door opened by a card.
constexpr int kCardOpen = 109;
constexpr int kPersonsEntry = 1;
constexpr unsigned long kReturnKey = 0xff0d;
// The navigation list's authority entry, after the visitor entry.
constexpr int kAuthorityEntry = 3;
// The authority manager's kind of key of a door group.
constexpr int kObjectDoorGroup = 3;

// Runs the step from the event loop once a window of the kind shows, as the operator meets it: inside the
// modal loop that shows it, when it is a dialog run by exec.
class OnShown : public QObject
{
public:
    OnShown(std::function<bool(QWidget*)> kind, std::function<void(QWidget*)> step)
        : m_kind(std::move(kind)), m_step(std::move(step))
    {
        qApp->installEventFilter(this);
    }
    ~OnShown() override { qApp->removeEventFilter(this); }
    bool Ran() const { return m_ran; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || m_started)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !m_kind(window))
            return false;
        m_started = true;
        QPointer<QWidget> shown(window);
        QTimer::singleShot(0, this, [this, shown] {
            if (shown != nullptr)
                m_step(shown);
            m_ran = true;
        });
        return false;
    }

private:
    std::function<bool(QWidget*)> m_kind;
    std::function<void(QWidget*)> m_step;
    bool m_started = false;
    bool m_ran = false;
};

// Clicks the widget where the X server shows it, once the widget's window is the one in front there and the
// widget has kept its place for a moment (a layout that has just shown it moves it yet). The widget is found
// again each time: a list that refills itself puts new buttons in its rows.
bool ClickWhereShown(const std::function<QWidget*()>& find)
{
    XScreen& screen = XScreen::Instance();
    QPointer<QWidget> widget;
    QPoint last(-1, -1);
    auto settled = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* now = find();
        const QPoint at = now != nullptr ? screen.ScreenCenter(now) : QPoint(-1, -1);
        const bool same = now == widget && at == last;
        widget = now;
        last = at;
        return now != nullptr && now->isVisible() && same && screen.InFront(now);
    };
    return QTest::qWaitFor(settled, 10000) && widget != nullptr && screen.Click(widget);
}

bool ClickWhereShown(QWidget* shown)
{
    QPointer<QWidget> widget(shown);
    return ClickWhereShown([widget]() -> QWidget* { return widget; });
}

// The operator's road to an authority page: the access-control tile, the navigation list's authority entry
// and the menu's entry of that text, each clicked where the X server shows it. The page once it shows.
template <typename Page>
Page* OpenAuthorityPageOnScreen(const QString& entry, Page* (ACSMainWidget::*pageOf)() const)
{
    XScreen& screen = XScreen::Instance();
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    if (frame == nullptr) {
        qWarning("the access-control tile opened no access-control page");
        return nullptr;
    }
    LXGUI::LXToolListView* entries = frame->GetToolList();
    if (!QTest::qWaitFor([&] { return entries->isVisible() && screen.InFront(entries); }, 10000)) {
        qWarning("the navigation list is not in front");
        return nullptr;
    }
    bool taken = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() != entry)
                continue;
            const QPoint at = screen.ScreenPoint(menu, menu->actionGeometry(action).center());
            if (screen.ClientAt(at) != XScreen::ClientOf(menu))
                return;
            answer.stop();
            taken = screen.ClickAt(at);
        }
    });
    answer.start();
    if (!screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kAuthorityEntry).center())))
        return nullptr;
    Page* page = (frame->*pageOf)();
    const bool shown = QTest::qWaitFor([&] { return taken && page != nullptr && page->isVisible(); }, 10000);
    answer.stop();
    if (!shown)
        qWarning("menu entry %s taken: %d, page shown: %d", qPrintable(entry), taken, page != nullptr && page->isVisible());
    return shown ? page : nullptr;
}

// The message box's button of that answer.
QAbstractButton* BoxButton(QWidget* box, int code)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->property("lxButtonCode").toInt() == code)
            return button;
    }
    return nullptr;
}

QPushButton* OperationButton(QWidget* cell, int type)
{
    auto* operations = qobject_cast<ACSTableOperateItemWidget*>(cell);
    return operations != nullptr ? operations->GetOperateButton(type) : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestStacking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowsLieWhereTheOperatorAnswersThem_data();
    void windowsLieWhereTheOperatorAnswersThem();

private:
    void DoorGroupEditorOverMainWindow();
    void CallWindowAndItsUnlockQuestion();
    void QuestionOpenWhenTheGateRings();
    void AccessEventsAfterAFileDialogClosedByEnter();
    // Rings the gate; the call window once it shows.
    QDialog* Ring();
    // Hangs up where the X server shows the call window.
    bool HangUp(QDialog* call);
    void NoticeOverFullScreenMainWindow();

    std::unique_ptr<E2EClient> m_client;
    QPointer<QSingleMainDlg> m_window;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
};

void TestStacking::initTestCase()
{
    QVERIFY2(XScreen::Instance().Available(), "the test runs on an X server of its own");
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The notification program, as the program's start starts it.
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notify->SetProgramPath(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/LXMessageNotify"));
    QVERIFY(notify->StartMessageProcess());
    m_window = E2EClient::MainWindow();
    QVERIFY(m_window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0);
}

void TestStacking::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->StopMessageProcess();
}

void TestStacking::init()
{
    // The questions show for real: the operator answers them with a click through the server.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestStacking::cleanup()
{
    if (QTest::currentTestFailed()) {
        qWarning("%s", qPrintable(XScreen::Instance().Describe()));
        XScreen::Instance().SaveScreenshot(QStringLiteral("e2e_stacking_failed_%1_%2")
                                               .arg(QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment())),
                                                    QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
    m_client->Env().Boxes().Install();
    // A row that failed leaves nothing over the next one's windows.
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    if (popup != nullptr && popup->isVisible())
        popup->hide();
}

void TestStacking::windowsLieWhereTheOperatorAnswersThem_data()
{
    QTest::addColumn<Row>("row");
    QTest::newRow("the call window and its own unlock question") << Row::CallAndItsQuestion;
    QTest::newRow("a question open, then a ring") << Row::QuestionThenRing;
    QTest::newRow("Edit DoorGroup opened from its page") << Row::DoorGroupEditor;
    QTest::newRow("a notice over the full-screen main window") << Row::NoticeOverFullScreen;
    // Last: the armed door keeps raising events for a while after the row.
    QTest::newRow("a file dialog closed by Enter, then an access event, then a second event") << Row::FileDialogThenEvents;
}

void TestStacking::windowsLieWhereTheOperatorAnswersThem()
{
    QFETCH(Row, row);
    switch (row) {
    case Row::CallAndItsQuestion: CallWindowAndItsUnlockQuestion(); break;
    case Row::QuestionThenRing: QuestionOpenWhenTheGateRings(); break;
    case Row::FileDialogThenEvents: AccessEventsAfterAFileDialogClosedByEnter(); break;
    case Row::DoorGroupEditor: DoorGroupEditorOverMainWindow(); break;
    case Row::NoticeOverFullScreen: NoticeOverFullScreenMainWindow(); break;
    }
}

QDialog* TestStacking::Ring()
{
    auto* call = TalClientApp().m_pVideoTalkCommunicateDialog;
    if (call == nullptr || !Sim::Site::Instance()->RingDoorStation(kStationSerial))
        return nullptr;
    return QTest::qWaitFor([call] { return call->isVisible(); }, 10000) ? call : nullptr;
}

bool TestStacking::HangUp(QDialog* call)
{
    auto* hangUp = call->findChild<QAbstractButton*>(QStringLiteral("btnHangUp"));
    const bool ended = ClickWhereShown(hangUp) && QTest::qWaitFor([call] { return !call->isVisible(); }, 10000);
    if (!ended && call->isVisible())
        static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
    return ended;
}

// The gate rings, the operator accepts and clicks the blue Unlock: "Are you sure to unlock?" lies above the
// call window, takes the click on OK, and the gate opens; Hang up then ends the call.
void TestStacking::CallWindowAndItsUnlockQuestion()
{
    XScreen& screen = XScreen::Instance();
    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    QVERIFY2(screen.WaitStackedAbove(call, m_window), "the call window lies above the main window");
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    bool above = false;
    bool answered = false;
    QString order;
    OnShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                     [&](QWidget* window) {
                         auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                         above = screen.WaitStackedAbove(box, call);
                         order = screen.Describe();
                         answered = above && box->Text() == QStringLiteral("Are you sure to unlock?") &&
                                    ClickWhereShown(BoxButton(box, LXGUI::LXMessageBox::Ok)) &&
                                    QTest::qWaitFor([box] { return !box->isVisible(); }, 5000);
                         if (box->isVisible())
                             box->done(0);
                     });
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnUnlock"))));
    QVERIFY2(QTest::qWaitFor([&] { return question.Ran(); }, 20000), "Unlock asks");
    QVERIFY2(above, qPrintable(QStringLiteral("the question lies above the call window; ") + order));
    QVERIFY2(answered, "the question's OK takes the click");
    QVERIFY2(QTest::qWaitFor([] { return GateLockOpen(); }, 10000), "the gate opens");
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

// A centred question is open ("Are you sure to delete this timezone?") when the gate rings: the call window
// does not cover it, the question takes the operator's click, and the call is taken after it.
void TestStacking::QuestionOpenWhenTheGateRings()
{
    XScreen& screen = XScreen::Instance();
    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY(zones != nullptr);
    if (zones->Model()->rowCount() == 0) {
        QVERIFY(ClickWhereShown(zones->AddButton()));
        QVERIFY(ClickWhereShown(zones->WeekEditor()->SaveButton()));
        QVERIFY(QTest::qWaitFor([zones] { return zones->Model()->rowCount() > 0; }, 5000));
    }
    const int zonesBefore = zones->Model()->rowCount();
    QDialog* call = nullptr;
    bool aboveCall = false;
    bool inFront = false;
    bool answered = false;
    QString order;
    QString picture;
    OnShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                     [&](QWidget* window) {
                         auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                         call = Ring();
                         if (call == nullptr) {
                             box->done(0);
                             return;
                         }
                         aboveCall = screen.WaitStackedAbove(box, call);
                         QAbstractButton* cancel = BoxButton(box, LXGUI::LXMessageBox::Cancel);
                         inFront = QTest::qWaitFor([&] { return screen.InFront(cancel); }, 5000);
                         order = screen.Describe();
                         if (XTestServer::LaneFromEnvironment() == XTestServer::Lane::Openbox) {
                             // Once the station's picture plays in the call window beneath the question.
                             if (!QTest::qWaitFor([call] { return ShowsStationPicture(call); }, 10000))
                                 qWarning("the station's picture did not come up");
                             picture = screen.SaveScreenshot(QStringLiteral("e2e_stacking_question_over_ringing_call_openbox"));
                         }
                         answered = inFront && ClickWhereShown(cancel) &&
                                    QTest::qWaitFor([box] { return !box->isVisible(); }, 5000);
                         if (box->isVisible())
                             box->done(0);
                     });
    QVERIFY(ClickWhereShown([zones]() -> QWidget* {
        return OperationButton(zones->OperationCell(0), ACSTableOperateItemWidget::BtnDelete);
    }));
    QVERIFY2(QTest::qWaitFor([&] { return question.Ran(); }, 30000), "the zone's delete asks");
    QVERIFY2(call != nullptr, "the gate's ring shows the call window while the question is open");
    QVERIFY2(aboveCall, qPrintable(QStringLiteral("the question lies above the call window; ") + order));
    QVERIFY2(inFront, qPrintable(QStringLiteral("the question's Cancel is in front; ") + order));
    QVERIFY2(answered, "the question's Cancel takes the click");
    QCOMPARE(zones->Model()->rowCount(), zonesBefore);
    if (XTestServer::LaneFromEnvironment() == XTestServer::Lane::Openbox)
        QVERIFY(!picture.isEmpty());
    QVERIFY2(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))),
             "the call window's Accept takes the click once the question is answered");
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

// The main door is armed for card openings with the entrance camera; on the persons page the operator clicks
// Export, and a card opens the main door while the file dialog is open: the access-event pop-up comes over
// the dialog. Enter closes the dialog at once: the pop-up lies above the main window, in front. A second
// card opening refreshes it, raised: still above the main window, and its OK takes the click.
void TestStacking::AccessEventsAfterAFileDialogClosedByEnter()
{
    XScreen& screen = XScreen::Instance();
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, 5000));
    QVERIFY(ArmDoorEventWithCamera(frame, E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0), kCardOpen,
                                   m_camera));
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(popup != nullptr);
    LXGUI::LXToolListView* entries = frame->GetToolList();
    QVERIFY(screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kPersonsEntry).center())));
    ACSUserManagerWidget* persons = frame->GetPersonsPage();
    QVERIFY(QTest::qWaitFor([persons] { return persons->isVisible(); }, 5000));

    bool overDialog = false;
    bool closedByEnter = false;
    QString order;
    OnShown files([](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                  [&](QWidget* window) {
                      auto* dialog = static_cast<QFileDialog*>(window);
                      if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 5000))
                          qWarning("the file dialog did not get the keyboard");
                      if (!Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard) ||
                          !QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000)) {
                          dialog->reject();
                          return;
                      }
                      overDialog = screen.WaitStackedAbove(popup, dialog);
                      order = screen.Describe();
                      // The operator, typing in the dialog, presses Enter: the dialog closes within half a second.
                      if (!dialog->isActiveWindow())
                          dialog->activateWindow();
                      closedByEnter = QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 5000) &&
                                      screen.PressKey(kReturnKey) &&
                                      QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 500);
                      if (dialog->isVisible())
                          dialog->reject();
                  });
    QVERIFY(ClickWhereShown(persons->Form()->m_btnExport));
    QVERIFY2(QTest::qWaitFor([&] { return files.Ran(); }, 30000), "Export opens the file dialog");
    QVERIFY2(overDialog, qPrintable(QStringLiteral("the pop-up lies over the file dialog; ") + order));
    QVERIFY2(closedByEnter, "Enter closes the file dialog at once");
    QVERIFY2(screen.WaitStackedAbove(popup, m_window),
             qPrintable(QStringLiteral("the pop-up lies above the main window once the dialog is gone; ") + screen.Describe()));
    QAbstractButton* ok = popup->findChild<QAbstractButton*>(QStringLiteral("m_btnOk"));
    QVERIFY(ok != nullptr);
    QVERIFY2(QTest::qWaitFor([&] { return screen.InFront(ok); }, 5000), qPrintable(screen.Describe()));

    // The operator works on in the main window, which the window system may raise; a second event brings the
    // pop-up up again.
    QVERIFY(screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kPersonsEntry).center())));
    QVERIFY(Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false));
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard));
    QVERIFY2(screen.WaitStackedAbove(popup, m_window),
             qPrintable(QStringLiteral("the second event's pop-up lies above the main window; ") + screen.Describe()));
    // Each OK answers the event shown; events that came together are shown one after another.
    int clicks = 0;
    connect(ok, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
    for (int shown = 0; shown < 5 && popup->isVisible(); ++shown) {
        const int before = clicks;
        QVERIFY2(ClickWhereShown(ok), qPrintable(QStringLiteral("the pop-up's OK is in front; ") + screen.Describe()));
        QVERIFY2(QTest::qWaitFor([&] { return clicks > before; }, 5000), "the pop-up's OK takes the click");
        if (QTest::qWaitFor([popup] { return !popup->isVisible(); }, 1000))
            break;
    }
    QVERIFY2(!popup->isVisible(), "OK closes the pop-up");
}

// Authority > Timezone setting > a zone's pencil, Cancel, and a day's pencil, Cancel; then Door Group > a
// group's pencil: "Edit DoorGroup" opens above the main window and its Cancel takes the click, twice.
void TestStacking::DoorGroupEditorOverMainWindow()
{
    XScreen& screen = XScreen::Instance();
    RightManagerAnalyse* rights = TalClientApp().m_pRightManagerAnalyse;
    QVERIFY(rights != nullptr);
    const uint32_t groupId = rights->GetNewKeyID(kObjectDoorGroup);
    QCOMPARE(rights->AddDoorGroup(DoorGroupRows::Group(groupId, QStringLiteral("Gate Doors"))), 0);

    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY(zones != nullptr);
    // A fresh installation has no time zone: the operator adds one first.
    if (zones->Model()->rowCount() == 0) {
        QVERIFY(ClickWhereShown(zones->AddButton()));
        QVERIFY(ClickWhereShown(zones->WeekEditor()->SaveButton()));
        QVERIFY(QTest::qWaitFor([zones] { return zones->Model()->rowCount() > 0; }, 5000));
    }
    // The zone's pencil puts it under modification, and Cancel takes it back.
    QVERIFY(ClickWhereShown([zones]() -> QWidget* {
        return OperationButton(zones->OperationCell(0), ACSTableOperateItemWidget::BtnEdit);
    }));
    QVERIFY(QTest::qWaitFor([zones] { return zones->Mode() == Nexa::OperatorModify; }, 5000));
    QVERIFY(ClickWhereShown(zones->WeekEditor()->CancelButton()));
    QVERIFY(QTest::qWaitFor([zones] { return zones->Mode() != Nexa::OperatorModify; }, 5000));
    // A day's pencil opens the time input, which the operator cancels.
    bool inputCancelled = false;
    OnShown input([](QWidget* window) { return qobject_cast<TimeZoneTimeInputDlg*>(window) != nullptr; },
                  [&](QWidget* window) {
                      auto* dialog = static_cast<TimeZoneTimeInputDlg*>(window);
                      inputCancelled = screen.WaitStackedAbove(dialog, m_window) &&
                                       ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                       QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000);
                      if (dialog->isVisible())
                          dialog->reject();
                  });
    QVERIFY(ClickWhereShown(zones->WeekEditor()->RowButton(0)));
    QVERIFY2(QTest::qWaitFor([&] { return input.Ran(); }, 20000), "the day's pencil opens the time input");
    QVERIFY2(inputCancelled, "the time input lies above the main window and its Cancel closes it");

    auto* groups = OpenAuthorityPageOnScreen(QStringLiteral("Door Group"), &ACSMainWidget::GetDoorGroupPage);
    QVERIFY(groups != nullptr);
    QVERIFY(ClickWhereShown(groups->findChild<QAbstractButton*>(QStringLiteral("btnQuery"))));
    QVERIFY(QTest::qWaitFor([groups] { return groups->Model()->rowCount() > 0; }, 5000));

    // Opened twice: the page keeps its editor for the next opening.
    for (int opening = 1; opening <= 2; ++opening) {
        bool above = false;
        bool inFront = false;
        bool cancelled = false;
        QString order;
        OnShown editing([](QWidget* window) { return qobject_cast<DoorGroupEditWidget*>(window) != nullptr; },
                        [&](QWidget* window) {
                            auto* editor = static_cast<DoorGroupEditWidget*>(window);
                            above = screen.WaitStackedAbove(editor, m_window);
                            QAbstractButton* cancel = editor->GetButton(LXGUI::LXCustomDialog::Cancel);
                            inFront = QTest::qWaitFor([&] { return screen.InFront(cancel); }, 5000);
                            order = screen.Describe();
                            cancelled = inFront && screen.Click(cancel) &&
                                        QTest::qWaitFor([editor] { return !editor->isVisible(); }, 5000);
                            if (editor->isVisible())
                                editor->reject();
                        });
        // The main window comes up after the editor was last shown (something raised it): the kept editor,
        // mapped again, still opens above it.
        if (opening == 2) {
            QVERIFY(screen.Raise(m_window));
            QVERIFY(QTest::qWaitFor([&] { return screen.InFront(m_window); }, 5000));
        }
        QVERIFY(ClickWhereShown([groups]() -> QWidget* {
            const QModelIndex cell = groups->Table()->model()->index(0, DoorGroupListWidget::ColOperation);
            return OperationButton(groups->Table()->indexWidget(cell), ACSTableOperateItemWidget::BtnEdit);
        }));
        QVERIFY2(QTest::qWaitFor([&] { return editing.Ran(); }, 20000), "the pencil opens Edit DoorGroup");
        QVERIFY2(above, qPrintable(QStringLiteral("Edit DoorGroup lies above the main window; ") + order));
        QVERIFY2(inFront, qPrintable(QStringLiteral("Edit DoorGroup's Cancel is in front; ") + order));
        QVERIFY2(cancelled, "a click on Cancel closes Edit DoorGroup");
    }
    QVERIFY2(ClickWhereShown(groups->findChild<QAbstractButton*>(QStringLiteral("btnQuery"))),
             "the main window takes clicks again");
}

// The operator makes the main window cover the screen with its Max button; a notice ("Please create a
// Holiday at least!", from a new time zone's Special days without a holiday) lies above it, and goes with a
// click on it.
void TestStacking::NoticeOverFullScreenMainWindow()
{
    XScreen& screen = XScreen::Instance();
    QTalToolBar* bar = m_window->GetToolBar();
    if (!m_window->IsMaximized())
        QVERIFY(ClickWhereShown(bar->MaxButton()));
    const QRect full = m_window->screen()->geometry();
    QVERIFY2(QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(m_window)) == full; }, 5000),
             "the Max button makes the main window cover the screen");

    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY(zones != nullptr);
    QVERIFY(ClickWhereShown(zones->AddButton()));
    // An earlier row's notice may still be up for its last seconds: the one to follow is the new one.
    const auto before = screen.WindowsOfClass(QLatin1String(kNoticeClass));
    QVERIFY(ClickWhereShown(zones->SpecialButton()));
    QVERIFY2(QTest::qWaitFor([zones] { return zones->IsSpecial(); }, 5000), "Special shows the special days");
    unsigned long notice = 0;
    QVERIFY2(QTest::qWaitFor([&] {
        for (unsigned long shown : screen.WindowsOfClass(QLatin1String(kNoticeClass))) {
            if (std::find(before.begin(), before.end(), shown) == before.end()) {
                notice = shown;
                return true;
            }
        }
        return false;
    }, 10000), qPrintable(QStringLiteral("the notice shows; told: ") + NoticeTexts().join(QLatin1Char('|')) +
                          QStringLiteral("; program running: ") +
                          QString::number(LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->IsMessageProcessRunning())));
    QVERIFY2(QTest::qWaitFor([&] { return screen.StackedAbove(notice, XScreen::ClientOf(m_window)); }, 5000),
             qPrintable(QStringLiteral("the notice lies above the main window; ") + screen.Describe()));
    const QPoint middle = screen.Geometry(notice).center();
    QCOMPARE(screen.ClientAt(middle), notice);
    // The operator works on in the main window: the notice stays above it.
    QVERIFY(ClickWhereShown(zones->NormalButton()));
    QTest::qWait(200);
    QVERIFY2(screen.StackedAbove(notice, XScreen::ClientOf(m_window)),
             qPrintable(QStringLiteral("the notice stays above the main window clicked; ") + screen.Describe()));
    QVERIFY(screen.ClickAt(middle));
    QVERIFY2(QTest::qWaitFor([&] { return screen.WindowsOfClass(QLatin1String(kNoticeClass)).empty(); }, 5000),
             "a click on the notice closes it");
    QVERIFY(ClickWhereShown(zones->WeekEditor()->CancelButton()));
    QVERIFY(ClickWhereShown(bar->MaxButton()));
}

KORVANE_X_TEST_MAIN(TestStacking)
#include "tst_stacking.moc"
