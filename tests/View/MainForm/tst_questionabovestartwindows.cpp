// The client's small windows that lie over others (the floating alarm counter, the module waiting indicator,
// the start's restoring progress) on an X server of the test's own, with no window manager and with openbox,
// the order read from the server: a question opened while one shows lies above it and takes the operator's
// click; the counter comes up over the window raised over it when a new alarm counts.
// ctest-x-lanes: nowm openbox
#include <memory>

#include <QAbstractButton>
#include <QtTest>

#include "View/Common/qmodulewaiting.h"
#include "View/MainForm/alarmcountnotify.h"
#include "View/MainForm/alarmwidget.h"
#include "View/MainForm/openstartwindows.h"
#include "lxgui/lxmessagebox.h"
#include "support/korvanetestenv.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

enum class Kind { AlarmCounter, ModuleWaiting, RestoringProgress };

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestQuestionAboveStartWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aQuestionOpenedWhileItShowsLiesAboveIt_data();
    void aQuestionOpenedWhileItShowsLiesAboveIt();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestQuestionAboveStartWindows::initTestCase()
{
    QVERIFY(XScreen::Instance().Available());
    // The counter keeps its place in the configuration folder: the test's own.
    m_env.reset(new KorvaneTestEnv);
    // The skin the windows draw, read from the program folder.
    m_env->UseAsProgramFolder();
}

void TestQuestionAboveStartWindows::aQuestionOpenedWhileItShowsLiesAboveIt_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("the floating alarm counter") << Kind::AlarmCounter;
    QTest::newRow("the module waiting indicator") << Kind::ModuleWaiting;
    QTest::newRow("the restoring progress") << Kind::RestoringProgress;
}

void TestQuestionAboveStartWindows::aQuestionOpenedWhileItShowsLiesAboveIt()
{
    QFETCH(Kind, kind);
    XScreen& screen = XScreen::Instance();
    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.setGeometry(0, 0, 1280, 800);
    main.show();
    main.activateWindow();
    QVERIFY(screen.WaitShown(&main));

    std::unique_ptr<QWidget> owned;
    std::unique_ptr<QModuleWaiting> waiting;
    QWidget* window = nullptr;
    switch (kind) {
    case Kind::AlarmCounter:
        owned.reset(new AlarmWidget);
        owned->show();
        window = owned.get();
        break;
    case Kind::ModuleWaiting:
        waiting.reset(new QModuleWaiting(&main));
        waiting->StartWaiting();
        window = waiting->Dialog();
        break;
    case Kind::RestoringProgress:
        owned.reset(new QRecoverProgress(0, 5));
        owned->show();
        window = owned.get();
        break;
    }
    QVERIFY(screen.WaitShown(window));
    QVERIFY2(screen.WaitStackedAbove(window, &main), qPrintable(screen.Describe()));
    if (kind == Kind::AlarmCounter) {
        // Something raised the main window over the counter; a new alarm brings the counter up again.
        QVERIFY(screen.Raise(&main));
        WaitStackingSettled();
        auto* counter = static_cast<AlarmWidget*>(window);
        AlarmCountNotify::GetInstance()->NotifyAlarmCount(counter->Count() + 1);
        QVERIFY2(screen.WaitStackedAbove(window, &main), qPrintable(screen.Describe()));
    }

    // A window manager moves a window it has just mapped (over its parent) while Qt may still tell the old
    // place: the places are the X server's, and the question is placed once the window has kept its own.
    const auto shownPlace = [&](const QWidget* shown) {
        return QRect(screen.ScreenPoint(shown, QPoint(0, 0)), shown->size());
    };
    QRect lastPlace;
    const auto keptItsPlace = [&] {
        const QRect now = shownPlace(window);
        const bool same = now == lastPlace && now.topLeft() != QPoint(-1, -1);
        lastPlace = now;
        return same;
    };
    QVERIFY2(QTest::qWaitFor(keptItsPlace, KorvaneTest::WaitMs(10000)), qPrintable(screen.Describe()));

    // Over the window, as a question may come where the window lies, and all on the screen.
    LXGUI::LXMessageBox question(&main, QStringLiteral("Prompt"), QStringLiteral("Are you sure to delete it?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.setWindowModality(Qt::ApplicationModal);
    question.adjustSize();
    QRect place(QPoint(0, 0), question.size());
    place.moveCenter(lastPlace.center());
    place.moveRight(qMin(place.right(), main.geometry().right()));
    place.moveBottom(qMin(place.bottom(), main.geometry().bottom()));
    question.move(place.topLeft());
    question.show();
    QVERIFY(screen.WaitShown(&question));
    QVERIFY2(screen.WaitStackedAbove(&question, window), qPrintable(screen.Describe()));
    QTRY_VERIFY2(shownPlace(&question).intersects(shownPlace(window)), "the question covers the window");
    if (waiting != nullptr)
        waiting->OnIncrement();
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(&question, window), qPrintable(screen.Describe()));
    auto* ok = question.findChild<QAbstractButton*>(QStringLiteral("LXMessageBoxButton_400"));
    QVERIFY(ok != nullptr);
    QVERIFY2(screen.InFront(ok), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(ok));
    QTRY_COMPARE_WITH_TIMEOUT(question.Answer(), int(LXGUI::LXMessageBox::Ok), XScreen::kWaitMs);
    if (waiting != nullptr)
        waiting->StopWaiting();
}

KORVANE_X_TEST_MAIN(TestQuestionAboveStartWindows)
#include "tst_questionabovestartwindows.moc"
