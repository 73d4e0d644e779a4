// The call window on an X server of the test's own, with no window manager and with openbox, the order read
// from the server: a question of the main window's that is open when a call comes stays above the call window
// and takes the operator's click; the call window lies over the main window; the call window's own question
// lies above it and takes the click, also after the call window came up again with something new to show.
// ctest-x-lanes: nowm openbox
#include <QAbstractButton>
#include <QtTest>

#include "VideoTalk/videotalkcallservices.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/popuppolicy.h"
#include "lxgui/lxmessagebox.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

class TestCallWindowStacking : public QObject
{
    Q_OBJECT
private slots:
    void aQuestionOpenWhenTheCallComesStaysAboveIt();
    void itsOwnQuestionStaysAboveItWhenItComesUpAgain();
};

void TestCallWindowStacking::aQuestionOpenWhenTheCallComesStaysAboveIt()
{
    XScreen& screen = XScreen::Instance();
    QVERIFY(screen.Available());
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.setGeometry(0, 0, 1000, 740);
    main.show();
    main.activateWindow();
    QVERIFY(screen.WaitShown(&main));
    LXGUI::LXMessageBox question(&main, QStringLiteral("Prompt"), QStringLiteral("Are you sure to delete it?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.show();
    QVERIFY2(screen.WaitStackedAbove(&question, &main), qPrintable(screen.Describe()));

    VideoTalkCommunicateDialog call(&main, VideoTalkCallServices());
    // Centred over the question, as the call window comes up over a centred question.
    call.move(question.geometry().center() - call.rect().center());
    call.show();
    QVERIFY2(screen.WaitStackedAbove(&call, &main), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&question, &call), qPrintable(screen.Describe()));
    QVERIFY(!screen.SaveScreenshot(QStringLiteral("callwindow_question_stacking_%1")
                                       .arg(QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment()))))
                 .isEmpty());
    auto* ok = question.findChild<QAbstractButton*>(QStringLiteral("LXMessageBoxButton_400"));
    QVERIFY(ok != nullptr);
    QVERIFY2(screen.InFront(ok), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(ok));
    QTRY_COMPARE_WITH_TIMEOUT(question.Answer(), int(LXGUI::LXMessageBox::Ok), XScreen::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!question.isVisible(), XScreen::kWaitMs);
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&call, &main), qPrintable(screen.Describe()));
    call.hide();
}

// "Are you sure to unlock?" is the call window's own: it lies over the call window, and stays there when the
// call window is brought up again (the station's next event), also when the main window was raised between.
void TestCallWindowStacking::itsOwnQuestionStaysAboveItWhenItComesUpAgain()
{
    XScreen& screen = XScreen::Instance();
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.setGeometry(0, 0, 1000, 740);
    main.show();
    main.activateWindow();
    QVERIFY(screen.WaitShown(&main));
    VideoTalkCommunicateDialog call(&main, VideoTalkCallServices());
    auto* policy = call.findChild<PopupPolicy*>();
    QVERIFY(policy != nullptr);
    call.show();
    QVERIFY(screen.WaitShown(&call));
    QVERIFY2(screen.WaitStackedAbove(&call, &main), qPrintable(screen.Describe()));
    LXGUI::LXMessageBox question(&call, QStringLiteral("Prompt"), QStringLiteral("Are you sure to unlock?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.show();
    QVERIFY(screen.WaitShown(&question));
    QVERIFY2(screen.WaitStackedAbove(&question, &call), qPrintable(screen.Describe()));
    // The window manager keeps it over the call window by the window it names.
    QCOMPARE(screen.TransientFor(&question), XScreen::ClientOf(&call));

    for (const bool mainRaised : {false, true}) {
        if (mainRaised) {
            QVERIFY(screen.Raise(&main));
            WaitStackingSettled();
        }
        policy->Present();
        WaitStackingSettled();
        QVERIFY2(screen.StackedAbove(&call, &main), qPrintable(screen.Describe()));
        QVERIFY2(screen.StackedAbove(&question, &call),
                 qPrintable(QStringLiteral("main raised %1; ").arg(mainRaised) + screen.Describe()));
    }
    auto* ok = question.findChild<QAbstractButton*>(QStringLiteral("LXMessageBoxButton_400"));
    QVERIFY(ok != nullptr);
    QVERIFY2(screen.InFront(ok), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(ok));
    QTRY_COMPARE_WITH_TIMEOUT(question.Answer(), int(LXGUI::LXMessageBox::Ok), XScreen::kWaitMs);
    call.hide();
}

KORVANE_X_TEST_MAIN(TestCallWindowStacking)
#include "tst_callwindowstacking.moc"
