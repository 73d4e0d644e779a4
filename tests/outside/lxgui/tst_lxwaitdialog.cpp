/*
 * Runs work through the wait box's watcher and checks that it happens on another thread while a
 * box is visible, and that the work's bool comes back. The test gathers its evidence in captured
 * locals and asserts only after the call has returned. A second test checks the box alone, stopped
 * before and during exec.
 */
#include <QThread>
#include <QtTest>

#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxwaitdialog.h"

// The wait box runs while background work goes on and ends with it; it never reaches a test's answerer.
class TestLXWaitDialog : public QObject
{
    Q_OBJECT
private slots:
    void runsTheWorkOffTheGuiThreadUnderAShownBox();
    void stopBeforeExecReturnsAtOnce();
};

void TestLXWaitDialog::runsTheWorkOffTheGuiThreadUnderAShownBox()
{
    bool answererReached = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        answererReached = true;
        return 0;
    });
    QWidget parent;
    parent.show();
    QThread* workThread = nullptr;
    bool boxShownMeanwhile = false;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<LXGUI::LXWaitDialog*>(top) != nullptr && top->isVisible())
                boxShownMeanwhile = true;
        }
    });
    probe.start();
    QSemaphore release;
    QTimer::singleShot(50, [&] { release.release(); });
    // The 50 ms timer can release the semaphore only if the GUI thread's loop runs during this
    // call. A blocked GUI thread would let tryAcquire time out after 5000 ms, and result would be
    // false.
    const bool result = LXGUI::LXSingleton<LXGUI::LXWaitDialogWatcher>::Instance()->RunInBackground(&parent, [&] {
        workThread = QThread::currentThread();
        // Held until the GUI thread has run its loop for a while, so the box is seen.
        return release.tryAcquire(1, 5000);
    });
    // Removed before the first QVERIFY, which returns on failure: the answerer refers to a local
    // of this function.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(result);
    QVERIFY(workThread != nullptr && workThread != QThread::currentThread());
    QVERIFY(boxShownMeanwhile);
    QVERIFY(!answererReached);
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(qobject_cast<LXGUI::LXWaitDialog*>(top) == nullptr || !top->isVisible());

    QVERIFY(!LXGUI::LXSingleton<LXGUI::LXWaitDialogWatcher>::Instance()->RunInBackground(&parent, [] { return false; }));
}

void TestLXWaitDialog::stopBeforeExecReturnsAtOnce()
{
    LXGUI::LXWaitDialog wait;
    wait.OnStopWaitImmediately();
    wait.exec();
    QVERIFY(!wait.isVisible());
    QVERIFY(!wait.IsWaiting());
    // Esc does not end a running wait.
    LXGUI::LXWaitDialog second;
    // The zero timer fires only once exec below runs its loop, so the key reaches a box that is
    // already waiting.
    QTimer::singleShot(0, &second, [&] {
        QTest::keyClick(&second, Qt::Key_Escape);
        QVERIFY(second.isVisible());
        second.OnStopWaitImmediately();
    });
    second.exec();
    QVERIFY(!second.isVisible());
}

QTEST_MAIN(TestLXWaitDialog)
#include "tst_lxwaitdialog.moc"
