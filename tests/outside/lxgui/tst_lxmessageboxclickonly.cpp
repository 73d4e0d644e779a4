// A click-only box on an X server of the test's own, with no window manager and with openbox, driven through
// the server as the operator's keyboard and mouse are: no key it is given answers it, at once or after a press
// on OK that slid off OK before the button was let go; only a click does.
// ctest-x-lanes: nowm openbox
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {
constexpr unsigned long kSpace = 0x20;
constexpr unsigned long kReturn = 0xff0d;
constexpr unsigned long kPadEnter = 0xff8d;
} // namespace

class TestLXMessageBoxClickOnly : public QObject
{
    Q_OBJECT
private slots:
    void noKeyAnswersIt_data();
    void noKeyAnswersIt();
};

void TestLXMessageBoxClickOnly::noKeyAnswersIt_data()
{
    QTest::addColumn<bool>("slidOff");
    QTest::addColumn<quint64>("key");
    for (const bool slidOff : {false, true}) {
        const char* when = slidOff ? "after a press slid off OK" : "at once";
        QTest::addRow("Space %s", when) << slidOff << quint64(kSpace);
        QTest::addRow("Return %s", when) << slidOff << quint64(kReturn);
        QTest::addRow("pad Enter %s", when) << slidOff << quint64(kPadEnter);
    }
}

void TestLXMessageBoxClickOnly::noKeyAnswersIt()
{
    QFETCH(bool, slidOff);
    QFETCH(quint64, key);
    XScreen& screen = XScreen::Instance();
    QVERIFY(screen.Available());
    bool keyboard = false;
    bool slid = !slidOff;
    bool openAfterKey = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* box) {
        if (!screen.WaitShown(box) || !screen.WaitInFront(box))
            return int(QDialog::Rejected);
        // The box has the keyboard, as it has when it comes up before the operator.
        keyboard = QTest::qWaitFor([box] { return QGuiApplication::focusWindow() == box->windowHandle(); }, KorvaneTest::WaitMs(5000));
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"));
        auto* cancel = box->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_2000"));
        if (slidOff) {
            // OK goes down under the press and up again as the mouse leaves it: the server's events have come.
            QSignalSpy pressed(ok, &QPushButton::pressed);
            QSignalSpy released(ok, &QPushButton::released);
            screen.PressAndSlideOff(screen.ScreenCenter(ok), screen.ScreenPoint(box, QPoint(12, box->height() / 2)));
            slid = QTest::qWaitFor([&] { return pressed.count() == 1 && released.count() == 1; }, KorvaneTest::WaitMs(5000));
        }
        screen.PressKey(key);
        // Had the key answered, the box would have gone well within this.
        openAfterKey = !QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
        screen.SaveScreenshot(QStringLiteral("lxmessageboxclickonly-%1").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                                .replace(QLatin1Char(' '), QLatin1Char('-'))));
        if (openAfterKey) {
            screen.Click(cancel);
            (void)QTest::qWaitFor([box] { return !box->isVisible(); }, KorvaneTest::WaitMs(5000));
        }
        return box->result();
    });
    const int answer = LXGUI::LXMessageBox::ShowClickOnly(nullptr, QStringLiteral("Prompt"),
                                                          QStringLiteral("Are you sure to keep all doors always open?"),
                                                          LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(keyboard, "the box never had the keyboard");
    QVERIFY2(slid, "the press never reached OK");
    QVERIFY2(openAfterKey, "a key answered the box");
    QCOMPARE(answer, int(LXGUI::LXMessageBox::Cancel));
}

KORVANE_X_TEST_MAIN(TestLXMessageBoxClickOnly)
#include "tst_lxmessageboxclickonly.moc"
