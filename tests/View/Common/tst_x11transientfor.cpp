// The window a shown window names to the window manager as the one it lies over, read from an X server of the
// test's own: its transient parent now, and never a window that is gone or no longer its parent.
// ctest-x-lanes: nowm
#include <memory>

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "View/Common/x11transientfor.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

enum class Change { Moved, TakenAway, ParentDestroyed };

std::unique_ptr<QWidget> ShownWindow(const QString& title, const QRect& place)
{
    std::unique_ptr<QWidget> window(new QWidget);
    window->setWindowTitle(title);
    window->setGeometry(place);
    window->show();
    return window;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestX11TransientFor : public QObject
{
    Q_OBJECT
private slots:
    void namesTheParentItHasNow_data();
    void namesTheParentItHasNow();
};

void TestX11TransientFor::namesTheParentItHasNow_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("moved over another window") << Change::Moved;
    QTest::newRow("the parent taken away") << Change::TakenAway;
    QTest::newRow("the parent destroyed") << Change::ParentDestroyed;
}

void TestX11TransientFor::namesTheParentItHasNow()
{
    QFETCH(Change, change);
    XScreen& screen = XScreen::Instance();
    QVERIFY(screen.Available());
    std::unique_ptr<QWidget> first = ShownWindow(QStringLiteral("first"), QRect(0, 0, 600, 400));
    std::unique_ptr<QWidget> second = ShownWindow(QStringLiteral("second"), QRect(500, 300, 600, 400));
    std::unique_ptr<QWidget> popup = ShownWindow(QStringLiteral("pop-up"), QRect(300, 200, 300, 200));
    QVERIFY(screen.WaitShown(first.get()) && screen.WaitShown(second.get()) && screen.WaitShown(popup.get()));
    QWindow* handle = popup->windowHandle();
    const unsigned long firstWindow = XScreen::ClientOf(first.get());

    handle->setTransientParent(first->windowHandle());
    WriteTransientFor(handle);
    QVERIFY(screen.Sync());
    QCOMPARE(screen.TransientFor(popup.get()), firstWindow);

    unsigned long expected = firstWindow;
    switch (change) {
    case Change::Moved:
        handle->setTransientParent(second->windowHandle());
        WriteTransientFor(handle);
        expected = XScreen::ClientOf(second.get());
        break;
    case Change::TakenAway:
        handle->setTransientParent(nullptr);
        WriteTransientFor(handle);
        expected = 0;
        break;
    case Change::ParentDestroyed:
        first.reset();
        expected = 0;
        break;
    }
    QVERIFY(screen.Sync());
    QCOMPARE(screen.TransientFor(popup.get()), expected);
    if (change == Change::ParentDestroyed)
        QVERIFY(!screen.Exists(firstWindow));
    // Once moved on, the window it lay over may go without its going touching what it names now.
    if (change == Change::Moved) {
        first.reset();
        QVERIFY(screen.Sync());
        QCOMPARE(screen.TransientFor(popup.get()), expected);
    }
}

KORVANE_X_TEST_MAIN(TestX11TransientFor)
#include "tst_x11transientfor.moc"
