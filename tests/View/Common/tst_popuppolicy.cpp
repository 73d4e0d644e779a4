// The pop-up policy with plain windows: a pop-up over an open modal dialog takes clicks; a dialog opened
// after it holds the input until the pop-up's next event, which brings the pop-up over it; a question stays
// above it, also once a second modal window has come and gone over the question; keys that reach the pop-up
// before the operator clicked into it land in the window the operator types in, and press none of its
// buttons; clicked into, its button takes Space and never Return. Clicks and keys go through the windows, as
// the window system delivers them, so that modality takes effect. Offscreen, where nothing is stacked, the
// policy asks for no raise.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/modalstack.h"
#include "View/Common/popuppolicy.h"
#include "lxgui/lxmessagebox.h"
#include "support/windowclick.h"

namespace {

// A pop-up with one button, as the client's are: a window of its own under the main window.
struct Popup
{
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Unlock"), &window);
    int pressed = 0;
    PopupPolicy* policy = nullptr;

    explicit Popup(QWidget* owner) : window(owner, Qt::Window)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
        window.setGeometry(500, 300, 200, 80);
        policy = new PopupPolicy(&window);
    }
};

// A modal window, shown as exec shows it, without a loop of its own.
void ShowModal(QWidget* window)
{
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

// Whether the window lies over the other: the other is in its chain of transient parents.
bool LiesOver(const QWidget* window, const QWidget* other)
{
    for (const QWindow* handle = window->windowHandle(); handle != nullptr; handle = handle->transientParent()) {
        if (handle->transientParent() == other->windowHandle())
            return true;
    }
    return false;
}

} // namespace

class TestPopupPolicy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupTakesClicksOverOpenDialogs();
    void questionStaysAbovePopup();
    void screenLockHoldsAShownPopupBack();
    void keysBeforeClickGoToOperatorsWindow_data();
    void keysBeforeClickGoToOperatorsWindow();
    void clickedButtonTakesSpaceNotReturn_data();
    void clickedButtonTakesSpaceNotReturn();
    void aPopupGoneDuringAnEventLeavesTheOthersWorking();
    void noRaiseAskedWhereNothingIsStacked();

private:
    std::unique_ptr<QWidget> m_main;
    QLineEdit* m_field = nullptr;
};

void TestPopupPolicy::init()
{
    m_main.reset(new QWidget);
    m_main->setGeometry(0, 0, 900, 700);
    m_field = new QLineEdit(m_main.get());
    m_main->show();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    m_field->setFocus();
}

void TestPopupPolicy::cleanup()
{
    QSystem::GetInstance()->SetScreenLocked(false);
    m_main.reset();
}

void TestPopupPolicy::popupTakesClicksOverOpenDialogs()
{
    QDialog config(m_main.get());
    config.setGeometry(100, 100, 400, 300);
    ShowModal(&config);
    Popup popup(m_main.get());
    popup.policy->Show();
    QVERIFY(popup.window.isVisible());
    QVERIFY(LiesOver(&popup.window, &config));
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 1);

    // A dialog the operator opens over the first while the pop-up shows lies above it and holds the input
    // until the pop-up's next event, which brings the pop-up over it; closed, it leaves the pop-up over the
    // first.
    QDialog card(&config);
    card.setGeometry(150, 150, 300, 200);
    ShowModal(&card);
    QVERIFY(!LiesOver(&popup.window, &card));
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 1);
    popup.policy->Present();
    QVERIFY(LiesOver(&popup.window, &card));
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 2);
    card.hide();
    QCOMPARE(popup.window.windowHandle()->transientParent(), config.windowHandle());
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 3);
    // The dialogs themselves still take their clicks.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &config);
    cancel->show();
    connect(cancel, &QPushButton::clicked, &config, &QDialog::reject);
    QVERIFY(ClickThroughWindow(cancel));
    QTRY_VERIFY(!config.isVisible());
    QVERIFY(!LiesOver(&popup.window, &config));
}

void TestPopupPolicy::questionStaysAbovePopup()
{
    QDialog config(m_main.get());
    config.setGeometry(100, 100, 400, 300);
    ShowModal(&config);
    LXGUI::LXMessageBox question(&config, QStringLiteral("Prompt"), QStringLiteral("Quit without saving?"),
                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    question.show();
    Popup popup(m_main.get());
    popup.policy->Show();
    QVERIFY(popup.window.isVisible());
    QVERIFY2(!LiesOver(&popup.window, &question), "a pop-up that comes while a question is open lies beneath it");
    QVERIFY(LiesOver(&popup.window, &config));

    // A second modal window comes over the question and goes; the pop-up is refreshed.
    QDialog second(&question);
    ShowModal(&second);
    QVERIFY(!LiesOver(&popup.window, &second));
    second.hide();
    popup.policy->Present();
    QVERIFY2(!LiesOver(&popup.window, &question), "a refreshed pop-up stays beneath the question");
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&question));
    // The question holds the input until it is answered, by a click.
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 0);
    auto* ok = question.findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"));
    QVERIFY(ok != nullptr);
    QVERIFY(ClickThroughWindow(ok));
    QCOMPARE(question.Answer(), int(LXGUI::LXMessageBox::Ok));
    QTRY_VERIFY(!question.isVisible());
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 1);
}

// Shown before the screen was locked, the pop-up stays beneath the lock's dialog: its buttons take no click
// until the operator has unlocked.
void TestPopupPolicy::screenLockHoldsAShownPopupBack()
{
    Popup popup(m_main.get());
    popup.policy->Show();
    QVERIFY(popup.window.isVisible());
    QSystem::GetInstance()->SetScreenLocked(true);
    QDialog unlock(m_main.get());
    unlock.setGeometry(100, 100, 300, 200);
    ShowModal(&unlock);
    popup.policy->Present();
    QVERIFY(!LiesOver(&popup.window, &unlock));
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 0);
    QSystem::GetInstance()->SetScreenLocked(false);
    unlock.hide();
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 1);
}

void TestPopupPolicy::keysBeforeClickGoToOperatorsWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::newRow("space") << int(Qt::Key_Space) << QStringLiteral(" ");
    QTest::newRow("return") << int(Qt::Key_Return) << QString();
    QTest::newRow("enter") << int(Qt::Key_Enter) << QString();
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a");
}

void TestPopupPolicy::keysBeforeClickGoToOperatorsWindow()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QTest::keyClicks(m_field, QStringLiteral("gate"));
    int returns = 0;
    connect(m_field, &QLineEdit::returnPressed, this, [&returns] { ++returns; });
    Popup popup(m_main.get());
    // The offscreen window system hands the new window the keyboard: a key typed at that moment reaches it.
    bool handed = false;
    const QMetaObject::Connection typing =
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow* window) {
            if (handed || window != popup.window.windowHandle())
                return;
            handed = true;
            QTest::keyClick(window, Qt::Key(key));
        });
    popup.policy->Show();
    QTRY_VERIFY(handed);
    disconnect(typing);
    QCOMPARE(popup.pressed, 0);
    QCOMPARE(m_field->text(), QStringLiteral("gate") + typed);
    QCOMPARE(returns, typed.isEmpty() ? 1 : 0);
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_main->windowHandle());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
    QCOMPARE(popup.pressed, 0);

    // Clicked, the pop-up has the keyboard; a key presses the button the operator clicked.
    QVERIFY(ClickThroughWindow(popup.button));
    QCOMPARE(popup.pressed, 1);
    QTRY_COMPARE(QGuiApplication::focusWindow(), popup.window.windowHandle());
    QTest::keyClick(popup.window.windowHandle(), Qt::Key_Space);
    QCOMPARE(popup.pressed, 2);
}

void TestPopupPolicy::clickedButtonTakesSpaceNotReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

// A dialog's push button turns default as it takes the focus, unless told otherwise: also one the pop-up got
// after it showed (a command that comes with the call's state) takes no Return.
void TestPopupPolicy::clickedButtonTakesSpaceNotReturn()
{
    QFETCH(int, key);
    QDialog popup(m_main.get());
    popup.setGeometry(500, 300, 200, 80);
    new PopupPolicy(&popup);
    auto* layout = new QVBoxLayout(&popup);
    auto* shown = new QPushButton(QStringLiteral("Hang up"), &popup);
    layout->addWidget(shown);
    popup.show();
    auto* later = new QPushButton(QStringLiteral("Unlock"), &popup);
    layout->addWidget(later);
    later->show();
    int presses = 0;
    for (QPushButton* button : {shown, later})
        connect(button, &QPushButton::clicked, this, [&presses] { ++presses; });
    for (QPushButton* button : {shown, later}) {
        presses = 0;
        QVERIFY(ClickThroughWindow(button));
        QCOMPARE(presses, 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
        QTest::keyClick(popup.windowHandle(), Qt::Key(key));
        QCOMPARE(presses, 1);
        QTest::keyClick(popup.windowHandle(), Qt::Key_Space);
        QCOMPARE(presses, 2);
    }
    QVERIFY(popup.isVisible());
}

// Every pop-up's policy watches the application's events through the one filter, after the stack of modal
// windows: a pop-up deleted while the filter hands an event round (by what a dialog's showing sets off)
// takes its policy out at once, and the pop-up after it still comes over the dialog and keeps its keys.
void TestPopupPolicy::aPopupGoneDuringAnEventLeavesTheOthersWorking()
{
    auto first = std::make_unique<Popup>(m_main.get());
    Popup second(m_main.get());
    second.window.move(500, 420);
    first->policy->Show();
    second.policy->Show();
    const QMetaObject::Connection closing =
        connect(ModalStack::Instance(), &ModalStack::SignalShown, this, [&first] { first.reset(); });
    QDialog config(m_main.get());
    config.setGeometry(100, 100, 400, 300);
    ShowModal(&config);
    disconnect(closing);
    QVERIFY(first == nullptr);
    second.policy->Present();
    QVERIFY(LiesOver(&second.window, &config));
    QVERIFY(ClickThroughWindow(second.button));
    QCOMPARE(second.pressed, 1);
}

namespace {
QStringList g_warnings;
void CollectWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_warnings << text;
}
} // namespace

// Shown, refreshed, over a dialog that opens and closes: the offscreen platform, which stacks nothing, is
// asked for nothing it would only answer with a warning.
void TestPopupPolicy::noRaiseAskedWhereNothingIsStacked()
{
    Popup popup(m_main.get());
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    popup.policy->Show();
    QDialog config(m_main.get());
    ShowModal(&config);
    popup.policy->Present();
    QCoreApplication::processEvents();
    config.hide();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    QVERIFY(popup.window.isVisible());
    QVERIFY2(g_warnings.filter(QStringLiteral("raise")).isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPopupPolicy)
#include "tst_popuppolicy.moc"
