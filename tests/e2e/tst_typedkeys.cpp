// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QApplication>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "VideoWall/videowallwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/Common/qtaluievent.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_messages << text;
    if (g_previous != nullptr)
        g_previous(type, context, text);
}

// Everything the client writes to the error output and its log while the keys are typed.
struct MessageCapture
{
    MessageCapture()
    {
        g_messages.clear();
        g_previous = qInstallMessageHandler(Collect);
    }
    ~MessageCapture() { qInstallMessageHandler(g_previous); }
};

// Types on the main window as the operator does: the window active, no text field holding the keyboard.
void TypeOnWindow(QWidget* window, const QString& text)
{
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QTest::keyClicks(window, text);
}

// What of the typed text, or of a key log line, the messages hold.
QStringList Leaks(const QStringList& typed)
{
    QStringList leaks;
    for (const QString& message : qAsConst(g_messages)) {
        if (message.contains(QLatin1String("KeyPressInfo")) || message.contains(QLatin1String("KeyReleaseInfo")))
            leaks << message;
        for (const QString& word : typed) {
            if (message.contains(word))
                leaks << message;
        }
    }
    return leaks;
}
} // namespace

// End to end: the operator types on the live view and on the video wall, where the keys work the page (the
// live view's keypad split, the wall's key buffer), and types a path and a PIN there by mistake. Nothing of
// what was typed reaches the error output or the log.
class TestTypedKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedKeysAreNotWritten();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestTypedKeys::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTypedKeys::cleanupTestCase()
{
    m_client.reset();
}

void TestTypedKeys::typedKeysAreNotWritten()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    const QStringList typed{QStringLiteral("secret"), QStringLiteral("4711")};

    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QTRY_VERIFY(live->isVisible());
    {
        MessageCapture capture;
        TypeOnWindow(window, QStringLiteral("/home/op/secret.txt 4711"));
        // The keys reached the page: keypad 4 then Left gives four windows.
        QTest::keyClick(window, Qt::Key_4, Qt::KeypadModifier);
        QTest::keyClick(window, Qt::Key_Left);
        QTRY_COMPARE(live->GetPlayCtrl()->GetWndCount(), 4);
        const QStringList leaks = Leaks(typed);
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));
    }

    auto* wall = qobject_cast<VideoWallWidget*>(E2EClient::ClickHomeTile(TVWALL_MODULE));
    QVERIFY(wall != nullptr);
    QTRY_VERIFY(wall->isVisible());
    {
        MessageCapture capture;
        TypeOnWindow(window, QStringLiteral("secret 4711"));
        // The wall takes the keys: a keypad digit waits in its buffer for a command key.
        QTest::keyClick(window, Qt::Key_7, Qt::KeypadModifier);
        QCOMPARE(wall->KeyBuffer(), QList<int>{Qt::Key_7});
        const QStringList leaks = Leaks(typed);
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char('\n'))));
    }
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_typedkeys.png")));
}

QTEST_MAIN(TestTypedKeys)
#include "tst_typedkeys.moc"
