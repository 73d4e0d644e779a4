// A player the window system minimised comes back through the window order when the operator plays another
// record in it: no longer minimised, shown, and above a pop-up whose event came while it lay minimised.
#include <QDialog>
#include <QtTest>

#include "View/Common/windoworder.h"

class TestWindowOrderRestore : public QObject
{
    Q_OBJECT
private slots:
    void aMinimisedPlayerComesBackAboveAnEarlierPopup();
};

void TestWindowOrderRestore::aMinimisedPlayerComesBackAboveAnEarlierPopup()
{
    WindowOrder* order = WindowOrder::Instance();
    QWidget main;
    main.resize(400, 300);
    order->AddMainWindow(&main);
    main.show();
    QDialog player(&main);
    player.resize(200, 150);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    player.setWindowState(player.windowState() | Qt::WindowMinimized);
    QWidget popup;
    popup.resize(100, 80);
    order->AddPopup(&popup);
    order->Show(&popup);
    order->PopupEvent(&popup);

    order->Restore(&player);
    QVERIFY(!(player.windowState() & Qt::WindowMinimized));
    QVERIFY(player.isVisible());
    const QList<QWidget*> shown = order->Order();
    QVERIFY(shown.indexOf(&player) > shown.indexOf(&popup));
    order->Restore(nullptr);
}

QTEST_MAIN(TestWindowOrderRestore)
#include "tst_windoworderrestore.moc"
