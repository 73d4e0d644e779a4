// Pop-ups and questions on an X server of the test's own, with no window manager and with openbox, the order
// read from the server: a pop-up's own question lies above it, also once the pop-up is refreshed; a question
// open when a pop-up comes stays above it; a pop-up comes over the dialog the operator works in and, that
// dialog closed, stays over the main window and comes up again each time it is presented. Questions and
// notices of other windows lie above every pop-up and are never a pop-up's own window; a window opened after
// the event stays above the pop-up when the operator clicks back into the dialog beneath. Each is checked by the operator's click on what must be
// in front.
// ctest-x-lanes: nowm openbox
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "View/Common/popuppolicy.h"
#include "View/Common/windoworder.h"
#include "lxgui/lxmessagebox.h"
#include "support/xserver/clickwhereshown.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/xpopupdriving.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

// A pop-up as the client's are: a dialog of its own that blocks nothing, with one button.
struct Popup
{
    QDialog window;
    QPushButton* button = new QPushButton(QStringLiteral("Unlock"), &window);
    int pressed = 0;
    PopupPolicy* policy = nullptr;

    explicit Popup(QWidget* owner) : window(owner, Qt::Dialog | Qt::FramelessWindowHint)
    {
        window.setWindowTitle(QStringLiteral("pop-up"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
        window.setGeometry(420, 260, 300, 200);
        policy = new PopupPolicy(&window);
    }
};


QPushButton* OkOf(LXGUI::LXMessageBox* question)
{
    return question->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"));
}

} // namespace

class TestPopupStacking : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aPopupsOwnQuestionIsAboveIt();
    void aQuestionOpenWhenAPopupComesStaysAboveIt();
    void aPopupOverAClosedDialogComesUpAgainOverTheMainWindow();
    void aDialogsQuestionStaysAboveAPopupOverThatDialog();
    void aNoticeWithoutParentStaysAboveAPopup();
    void aWindowOpenedAfterTheEventStaysAboveWhenTheDialogBeneathIsClicked();
    void aCallInTalkStaysUnderADialogOpenedLaterAtAnotherEvent();

private:
    std::unique_ptr<QWidget> m_main;
};

void TestPopupStacking::init()
{
    QVERIFY(XScreen::Instance().Available());
    m_main.reset(new QWidget);
    m_main->setWindowTitle(QStringLiteral("main"));
    m_main->setGeometry(0, 0, 1000, 740);
    m_main->show();
    m_main->activateWindow();
    QVERIFY(XScreen::Instance().WaitShown(m_main.get()));
}

void TestPopupStacking::cleanup()
{
    m_main.reset();
}

// The call window's Unlock asks its question as a window of the call window's: the question lies over it
// and takes the click, also after the call window is brought forward with something new.
void TestPopupStacking::aPopupsOwnQuestionIsAboveIt()
{
    XScreen& screen = XScreen::Instance();
    Popup popup(m_main.get());
    popup.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, m_main.get()), qPrintable(screen.Describe()));
    LXGUI::LXMessageBox question(&popup.window, QStringLiteral("Prompt"), QStringLiteral("Are you sure to unlock?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.show();
    QVERIFY2(screen.WaitStackedAbove(&question, &popup.window), qPrintable(screen.Describe()));
    popup.policy->Present();
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&question, &popup.window), qPrintable(screen.Describe()));
    QVERIFY2(screen.InFront(OkOf(&question)), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(OkOf(&question)));
    QTRY_COMPARE_WITH_TIMEOUT(question.Answer(), int(LXGUI::LXMessageBox::Ok), XScreen::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!question.isVisible(), XScreen::kWaitMs);
    QVERIFY2(screen.WaitInFront(popup.button), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(popup.button));
    QTRY_COMPARE_WITH_TIMEOUT(popup.pressed, 1, XScreen::kWaitMs);
}

// A question of the main window's is open when the pop-up comes (a call that rings): the question stays
// above the pop-up and takes the click; the pop-up lies over the main window.
void TestPopupStacking::aQuestionOpenWhenAPopupComesStaysAboveIt()
{
    XScreen& screen = XScreen::Instance();
    LXGUI::LXMessageBox question(m_main.get(), QStringLiteral("Prompt"), QStringLiteral("Are you sure to delete it?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.show();
    QVERIFY2(screen.WaitStackedAbove(&question, m_main.get()), qPrintable(screen.Describe()));
    Popup popup(m_main.get());
    // Over the question's middle, as the call window covers a centred question.
    popup.window.setGeometry(QRect(QPoint(0, 0), QSize(500, 390)));
    popup.window.move(question.geometry().center() - QPoint(250, 195));
    popup.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, m_main.get()), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&question, &popup.window), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(OkOf(&question)));
    QTRY_COMPARE_WITH_TIMEOUT(question.Answer(), int(LXGUI::LXMessageBox::Ok), XScreen::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!question.isVisible(), XScreen::kWaitMs);
    QVERIFY2(screen.WaitInFront(popup.button), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(popup.button));
    QTRY_COMPARE_WITH_TIMEOUT(popup.pressed, 1, XScreen::kWaitMs);
}

// The pop-up came over a modal dialog (a file dialog); the dialog closes: the pop-up stays over the main
// window, and when the main window has come over it, the next thing it shows brings it up again.
void TestPopupStacking::aPopupOverAClosedDialogComesUpAgainOverTheMainWindow()
{
    XScreen& screen = XScreen::Instance();
    QDialog files(m_main.get());
    files.setWindowTitle(QStringLiteral("files"));
    files.setGeometry(200, 150, 600, 400);
    files.setWindowModality(Qt::ApplicationModal);
    files.show();
    QVERIFY2(screen.WaitStackedAbove(&files, m_main.get()), qPrintable(screen.Describe()));
    Popup popup(m_main.get());
    popup.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, &files), qPrintable(screen.Describe()));
    // Where the button has settled: a click sent to the place Qt told before the window manager placed the
    // new window lands beside the button.
    QVERIFY2(ClickWhereShown(popup.button), qPrintable(screen.Describe()));
    QTRY_COMPARE_WITH_TIMEOUT(popup.pressed, 1, XScreen::kWaitMs);
    files.accept();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, m_main.get()), qPrintable(screen.Describe()));
    // The operator works in the main window, which a window system without a manager stacks over the pop-up.
    m_main->raise();
    m_main->activateWindow();
    WaitStackingSettled();
    popup.policy->Present();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, m_main.get()), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(ClickWhereShown(popup.button), qPrintable(screen.Describe()));
    QTRY_COMPARE_WITH_TIMEOUT(popup.pressed, 2, XScreen::kWaitMs);
}

// A dialog is open with its own question ("Import need to restart software. Are you sure to go on?") when an
// alarm comes: the question lies above the alarm, which does not belong to it, and the alarm above the
// dialog; the question's Cancel, then the alarm's button, take the click.
void TestPopupStacking::aDialogsQuestionStaysAboveAPopupOverThatDialog()
{
    XScreen& screen = XScreen::Instance();
    QDialog config(m_main.get());
    config.setWindowTitle(QStringLiteral("System Config"));
    config.setGeometry(150, 100, 700, 500);
    config.setWindowModality(Qt::ApplicationModal);
    config.show();
    QVERIFY2(screen.WaitStackedAbove(&config, m_main.get()), qPrintable(screen.Describe()));
    LXGUI::LXMessageBox question(&config, QStringLiteral("Prompt"), QStringLiteral("Are you sure to go on?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    QVERIFY2(screen.WaitStackedAbove(&question, &config), qPrintable(screen.Describe()));
    Popup popup(m_main.get());
    popup.window.move(question.geometry().center() - QPoint(150, 100));
    popup.policy->Show();
    QVERIFY2(screen.WaitShown(&popup.window), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&question, &popup.window), qPrintable(screen.Describe()));
    QVERIFY2(screen.StackedAbove(&popup.window, &config), qPrintable(screen.Describe()));
    QVERIFY(screen.TransientFor(&popup.window) != XScreen::ClientOf(&question));
    // The operator clicks the blocked dialog: a window manager raises it with its family, the pop-up comes
    // back over it, beneath the question.
    QVERIFY(screen.ClickAt(screen.ScreenPoint(&config, QPoint(20, config.height() - 20))));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&question, &popup.window), qPrintable(screen.Describe()));
    QVERIFY2(screen.StackedAbove(&popup.window, &config), qPrintable(screen.Describe()));
    QVERIFY2(ClickWhereShown(question.findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_2000"))),
             qPrintable(screen.Describe()));
    QTRY_VERIFY_WITH_TIMEOUT(!question.isVisible(), XScreen::kWaitMs);
    QVERIFY2(screen.WaitStackedAbove(&popup.window, &config), qPrintable(screen.Describe()));
    QVERIFY2(ClickWhereShown(popup.button), qPrintable(screen.Describe()));
    QTRY_COMPARE_WITH_TIMEOUT(popup.pressed, 1, XScreen::kWaitMs);
}

// A notice without a parent (the local NVR's "stopped") has the keyboard when a pop-up without a parent comes
// over it: the notice stays above the pop-up, which does not belong to it, and its OK takes the click.
void TestPopupStacking::aNoticeWithoutParentStaysAboveAPopup()
{
    XScreen& screen = XScreen::Instance();
    LXGUI::LXMessageBox notice(nullptr, QStringLiteral("Prompt"), QStringLiteral("The local NVR stopped."),
                               LXGUI::LXMessageBox::Ok);
    notice.show();
    QVERIFY2(screen.WaitStackedAbove(&notice, m_main.get()), qPrintable(screen.Describe()));
    notice.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(notice.isActiveWindow(), XScreen::kWaitMs);
    // Without a parent too, as the access pop-up is.
    Popup popup(nullptr);
    popup.window.move(notice.geometry().center() - QPoint(150, 100));
    popup.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, m_main.get()), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&notice, &popup.window), qPrintable(screen.Describe()));
    QVERIFY(screen.TransientFor(&popup.window) != XScreen::ClientOf(&notice));
    QVERIFY2(ClickWhereShown(OkOf(&notice)), qPrintable(screen.Describe()));
    QTRY_COMPARE_WITH_TIMEOUT(notice.Answer(), int(LXGUI::LXMessageBox::Ok), XScreen::kWaitMs);
}

// A pop-up comes over the modal dialog the operator works in; the operator opens a dialog that blocks nothing
// and, within a moment, clicks back into the dialog beneath: the later dialog stays above the pop-up. Without
// a window manager another program's window stays above it in the same way.
void TestPopupStacking::aWindowOpenedAfterTheEventStaysAboveWhenTheDialogBeneathIsClicked()
{
    XScreen& screen = XScreen::Instance();
    QDialog files(m_main.get());
    files.setWindowTitle(QStringLiteral("files"));
    files.setGeometry(100, 100, 800, 560);
    files.setWindowModality(Qt::ApplicationModal);
    files.show();
    QVERIFY2(screen.WaitStackedAbove(&files, m_main.get()), qPrintable(screen.Describe()));
    Popup popup(m_main.get());
    popup.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&popup.window, &files), qPrintable(screen.Describe()));
    QDialog tool(&files);
    tool.setWindowTitle(QStringLiteral("tracking"));
    tool.setGeometry(380, 220, 360, 300);
    tool.show();
    QVERIFY2(screen.WaitStackedAbove(&tool, &popup.window), qPrintable(screen.Describe()));
    const bool withoutManager = XTestServer::LaneFromEnvironment() == XTestServer::Lane::NoWindowManager;
    std::unique_ptr<ForeignWindow> other;
    if (withoutManager) {
        other.reset(new ForeignWindow(QRect(400, 240, 200, 200)));
        QVERIFY(other->WaitMapped());
    }
    // A corner of the dialog beneath that nothing covers.
    QVERIFY(screen.ClickAt(screen.ScreenPoint(&files, QPoint(20, files.height() - 20))));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&tool, &popup.window), qPrintable(screen.Describe()));
    if (other != nullptr)
        QVERIFY2(screen.StackedAbove(other->Id(), XScreen::ClientOf(&popup.window)), qPrintable(screen.Describe()));
}

// The call window, answered and in talk, lies where its ring left it; the operator opens a dialog that
// blocks nothing (the tracking window) over it. An analysis alarm comes: its pop-up lies above the dialog,
// and the call window stays beneath the dialog, which takes the click. The next ring brings the call window
// above them all.
void TestPopupStacking::aCallInTalkStaysUnderADialogOpenedLaterAtAnotherEvent()
{
    XScreen& screen = XScreen::Instance();
    WindowOrder* order = WindowOrder::Instance();
    Popup call(m_main.get());
    call.window.setWindowTitle(QStringLiteral("call"));
    call.window.setGeometry(300, 200, 400, 320);
    order->SetRinging(&call.window, true);
    call.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&call.window, m_main.get()), qPrintable(screen.Describe()));
    order->SetRinging(&call.window, false);
    QDialog tracking(m_main.get());
    tracking.setWindowTitle(QStringLiteral("tracking"));
    tracking.setGeometry(150, 120, 700, 500);
    tracking.show();
    QVERIFY2(screen.WaitStackedAbove(&tracking, &call.window), qPrintable(screen.Describe()));
    Popup analysis(nullptr);
    analysis.window.setWindowTitle(QStringLiteral("analysis"));
    analysis.window.setGeometry(600, 420, 300, 200);
    analysis.policy->Show();
    QVERIFY2(screen.WaitStackedAbove(&analysis.window, &tracking), qPrintable(screen.Describe()));
    analysis.policy->Present();
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&tracking, &call.window), qPrintable(screen.Describe()));
    QVERIFY2(screen.StackedAbove(&analysis.window, &tracking), qPrintable(screen.Describe()));
    QVERIFY(screen.TransientFor(&call.window) != XScreen::ClientOf(&tracking));
    // Where the call window's button lies, the dialog is in front and takes the click.
    QVERIFY(screen.ClickAt(screen.ScreenPoint(call.button, call.button->rect().center())));
    WaitStackingSettled();
    QCOMPARE(call.pressed, 0);
    QVERIFY2(screen.StackedAbove(&tracking, &call.window), qPrintable(screen.Describe()));
    order->SetRinging(&call.window, true);
    call.policy->Present();
    QVERIFY2(screen.WaitStackedAbove(&call.window, &analysis.window), qPrintable(screen.Describe()));
    QVERIFY2(screen.WaitStackedAbove(&call.window, &tracking), qPrintable(screen.Describe()));
    QVERIFY2(ClickWhereShown(call.button), qPrintable(screen.Describe()));
    QTRY_COMPARE_WITH_TIMEOUT(call.pressed, 1, XScreen::kWaitMs);
    order->SetRinging(&call.window, false);
}

KORVANE_X_TEST_MAIN(TestPopupStacking)
#include "tst_popupstacking.moc"
