// End to end: the desktop session ends while a question is open over the main window, nobody there to answer
// it. The quit signal ends the question unanswered, and the client's windows and loops with it, so that the
// client goes on to its end at once; the end saves the window layout as every end does.
#include <csignal>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include "support/testdeadline.h"

#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "quitsignalwatcher.h"
#include "support/e2eclient.h"

class TestQuitWithABoxOpen : public QObject
{
    Q_OBJECT
private slots:
    void aQuitSignalEndsAnOpenQuestion();
};

void TestQuitWithABoxOpen::aQuitSignalEndsAnOpenQuestion()
{
    E2EClient client;
    const QString failure = client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The box shows itself and waits, as for the operator.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    const QString layout = WindowLayoutFilePath();
    QFile::remove(layout);

    QuitSignalWatcher watcher;
    bool returned = false;
    bool shownWhenSignalled = false;
    int answer = -1;
    // The box runs its own loop: the signal comes from within it, once the box is up.
    QTimer signaller;
    signaller.setInterval(20);
    QObject::connect(&signaller, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr && window->isVisible()) {
                signaller.stop();
                shownWhenSignalled = true;
                ::raise(SIGTERM);
                return;
            }
        }
    });
    signaller.start();
    // Should the signal end nothing, the box is closed for it, so that the test fails instead of hanging.
    bool closedByTest = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr && window->isVisible()) {
                closedByTest = true;
                window->close();
            }
        }
    });
    guard.start(KorvaneTest::WaitMs(10000));
    QTimer::singleShot(0, [&] {
        answer = LXGUI::LXMessageBox::ShowInformation(E2EClient::MainWindow(), QStringLiteral("Prompt"),
                                                      QStringLiteral("Are you sure?"),
                                                      LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        returned = true;
    });
    QTRY_VERIFY(returned);
    QVERIFY(shownWhenSignalled);
    QVERIFY2(!closedByTest, "the quit signal ended the open question");
    QVERIFY(watcher.IsQuitRequested());
    QVERIFY2(answer != LXGUI::LXMessageBox::Ok, "the question ended unanswered, not confirmed");
    QTRY_VERIFY(!E2EClient::MainWindow()->isVisible());
    QCOMPARE(client.Stop(), 0);
    QVERIFY2(QFileInfo::exists(layout), "the end saved the window layout");
}

QTEST_MAIN(TestQuitWithABoxOpen)
#include "tst_quitwithaboxopen.moc"
