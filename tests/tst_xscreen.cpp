// The X server lane's own harness: the test's server and window manager are there, the stacking order read
// from the server follows what is raised, a click goes to the window in front at its point, and the picture of
// the screen shows the windows where the server has them, and a key held down is typed once.
// ctest-x-lanes: nowm openbox
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"
#include "support/xserver/xtestserver.h"

namespace {

// A plain window of that colour with one button filling it, shown at the place.
struct ColouredWindow
{
    QWidget window;
    QPushButton* button = nullptr;
    int clicks = 0;

    ColouredWindow(const QString& title, const QColor& colour, const QRect& place)
    {
        window.setWindowTitle(title);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, colour);
        window.setPalette(palette);
        button = new QPushButton(title, &window);
        button->setGeometry(QRect(place.width() / 4, place.height() / 4, place.width() / 2, place.height() / 2));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.setGeometry(place);
        window.show();
    }
};

} // namespace

class TestXScreen : public QObject
{
    Q_OBJECT
private slots:
    void theLanesServerRuns();
    void raisingChangesTheOrderTheServerKeeps();
    void aClickGoesToTheWindowInFront();
    void theScreenshotShowsTheScreen();
    void aHeldKeyIsTypedOnce();
};

void TestXScreen::theLanesServerRuns()
{
    XScreen& screen = XScreen::Instance();
    QVERIFY2(screen.Available(), "the test runs on its own X server");
    QCOMPARE(screen.WindowManaged(), XTestServer::LaneFromEnvironment() == XTestServer::Lane::Openbox);
    // The window manager answers from its event loop: the waits that go through it end.
    QVERIFY(screen.Sync());
}

void TestXScreen::raisingChangesTheOrderTheServerKeeps()
{
    XScreen& screen = XScreen::Instance();
    ColouredWindow lower(QStringLiteral("lower"), Qt::darkBlue, QRect(100, 100, 400, 300));
    QVERIFY(screen.WaitShown(&lower.window));
    ColouredWindow upper(QStringLiteral("upper"), Qt::darkGreen, QRect(200, 150, 400, 300));
    QVERIFY(screen.WaitShown(&upper.window));
    QVERIFY2(screen.WaitStackedAbove(&upper.window, &lower.window), qPrintable(screen.Describe()));
    lower.window.raise();
    lower.window.activateWindow();
    QVERIFY2(screen.WaitStackedAbove(&lower.window, &upper.window), qPrintable(screen.Describe()));
    upper.window.hide();
    QVERIFY(QTest::qWaitFor([&] { return screen.StackIndex(&upper.window) < 0; }, XScreen::kWaitMs));
}

void TestXScreen::aClickGoesToTheWindowInFront()
{
    XScreen& screen = XScreen::Instance();
    const QRect place(300, 200, 400, 300);
    ColouredWindow under(QStringLiteral("under"), Qt::darkRed, place);
    QVERIFY(screen.WaitShown(&under.window));
    ColouredWindow over(QStringLiteral("over"), Qt::darkCyan, place);
    QVERIFY(screen.WaitShown(&over.window));
    QVERIFY2(screen.WaitStackedAbove(&over.window, &under.window), qPrintable(screen.Describe()));
    QVERIFY2(screen.WaitInFront(over.button), qPrintable(screen.Describe()));
    // The operator clicks where the covered window's button is: the window in front takes it.
    QCOMPARE(screen.ClientAt(screen.ScreenCenter(under.button)), XScreen::ClientOf(&over.window));
    QVERIFY(screen.Click(under.button));
    QVERIFY(QTest::qWaitFor([&] { return over.clicks == 1; }, XScreen::kWaitMs));
    QCOMPARE(under.clicks, 0);
    // Raised, the other window is in front there and takes the next click.
    under.window.raise();
    QVERIFY2(screen.WaitInFront(under.button), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(under.button));
    QVERIFY(QTest::qWaitFor([&] { return under.clicks == 1; }, XScreen::kWaitMs));
    QCOMPARE(over.clicks, 1);
}

void TestXScreen::theScreenshotShowsTheScreen()
{
    XScreen& screen = XScreen::Instance();
    ColouredWindow shown(QStringLiteral("shown"), QColor(255, 0, 0), QRect(50, 60, 300, 200));
    QVERIFY(screen.WaitShown(&shown.window));
    QVERIFY(screen.WaitInFront(&shown.window));
    const QPoint corner = screen.ScreenCenter(&shown.window) - QPoint(140, 90);
    QImage picture;
    QVERIFY(QTest::qWaitFor([&] {
        picture = screen.Grab();
        return !picture.isNull() && picture.pixelColor(corner) == QColor(255, 0, 0);
    }, XScreen::kWaitMs));
    QCOMPARE(picture.size(), QSize(1280, 800));
    const QString path = screen.SaveScreenshot(QStringLiteral("xscreen_%1").arg(QLatin1String(
        XTestServer::LaneName(XTestServer::LaneFromEnvironment()))));
    QVERIFY(!path.isEmpty());
    QCOMPARE(QImage(path).pixelColor(corner), QColor(255, 0, 0));
}

void TestXScreen::aHeldKeyIsTypedOnce()
{
    // A press and its release that reach a loaded server far apart are what a held key is to it.
    QVERIFY2(XTestServer::AutoRepeatIsOff(), "the test's X server repeats held keys");
    XScreen& screen = XScreen::Instance();
    QLineEdit field;
    field.setGeometry(QRect(200, 200, 300, 40));
    field.show();
    QVERIFY(screen.WaitShown(&field));
    QVERIFY(screen.Click(&field));
    QTRY_VERIFY(field.hasFocus() && screen.FocusedClient() == XScreen::ClientOf(&field));
    Display* display = XOpenDisplay(nullptr);
    QVERIFY(display != nullptr);
    const KeyCode key = XKeysymToKeycode(display, XK_a);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XSync(display, False);
    // Well past the usual repeat delay (660 ms) and several of its intervals: a held key, not a slow one.
    QTest::qWait(1500);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    QTRY_COMPARE(field.text(), QStringLiteral("a"));
    QTest::qWait(200);
    QCOMPARE(field.text(), QStringLiteral("a"));
}

KORVANE_X_TEST_MAIN(TestXScreen)
#include "tst_xscreen.moc"
