// The live-view page's keyboard console and module events: key sequences and the selection, split, stream
// and PTZ command they give, the closing warning and the window commands of the main frame.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/livekeyconsole.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/qtaluievent.h"
#include "View/wndsplitconfig.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "nexa/imagiopicrec.h"
#include "support/korvanetestenv.h"

// Checks the live page's keyboard handling at two levels. Data rows hold key sequences as
// space-separated tokens, which ParseToken turns into key codes. One test feeds them to a bare
// LiveKeyConsole and compares the commands that come out. The others send key events or UI events
// to a shown page and read the selection, window count, split view and play records back from its
// play control. The test functions share the three fixtures that init builds and cleanup releases,
// so no window or login state passes from one data row to the next.
class TestLiveViewKeys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ptzCommandsOfKeys_data();
    void ptzCommandsOfKeys();
    void windowKeys_data();
    void windowKeys();
    void streamAndCloseKeys();
    void closingWarning();
    void windowCommands_data();
    void windowCommands();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
};

// The order matters: the loan takes the fixture by reference and the program folder from the
// environment, so both must exist before it. The login comes before the loan too.
void TestLiveViewKeys::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore, m_env->ProgramDir()));
    QVERIFY(m_loan->Loaded());
}

// The record component pointer is cleared first, because closingWarning returns early when a check
// fails and could leave the application pointing at a component of its local instance. The
// fixtures then go in the reverse order of their building.
void TestLiveViewKeys::cleanup()
{
    TalClientApp().m_pRecordAccessComponent = nullptr;
    m_loan.reset();
    m_live.reset();
    m_env.reset();
}

namespace {

// One token of a key sequence: "kp3" keypad digit, "5" top-row digit, "^Key" a release, "~Key" an
// auto-repeated release, else the key's name ("W", "PgUp", "Home", "Ins", "Del", "Space", "[", ",", ...).
struct KeyToken
{
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool release = false;
    bool autoRepeat = false;
};

// Takes the token by value because it strips the release mark before looking at the key itself.
// "^PgUp" becomes Key_PageUp with release set, and "~PgUp" has autoRepeat set as well.
KeyToken ParseToken(QString token)
{
    KeyToken out;
    if (token.startsWith(QLatin1Char('^')) || token.startsWith(QLatin1Char('~'))) {
        out.release = true;
        out.autoRepeat = token.startsWith(QLatin1Char('~'));
        token.remove(0, 1);
    }
    // These names are looked up before QKeySequence is tried. The comma needs that most, since
    // QKeySequence text also uses it to separate key strokes.
    static const QMap<QString, int> named = {
        {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
        {"Ins", Qt::Key_Insert}, {"Del", Qt::Key_Delete}, {"Space", Qt::Key_Space}, {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"BS", Qt::Key_Backspace},
        {"[", Qt::Key_BracketLeft}, {"]", Qt::Key_BracketRight}, {",", Qt::Key_Comma}, {".", Qt::Key_Period}};
    if (token.startsWith(QLatin1String("kp"))) {
        // Works because Qt numbers the digit keys consecutively: "kp3" gives Key_0 + 3, which is
        // Key_3. Just one digit may follow, so twelve is written "kp1 kp2".
        out.key = Qt::Key_0 + token.mid(2).toInt();
        // The modifier is the sole difference between "kp5" and "5", which share a key code. The
        // console relies on it to tell a number being typed from a speed.
        out.modifiers = Qt::KeypadModifier;
    } else if (named.contains(token)) {
        out.key = named.value(token);
    } else {
        // Letters and top-row digits are parsed by Qt. The count is tested first so that text
        // giving an empty sequence yields key 0 instead of indexing into nothing.
        out.key = QKeySequence(token).count() > 0 ? QKeySequence(token)[0] : 0;
    }
    return out;
}

// Turns an outcome into the text used in the tables: a sent command as "17:3", else a selection
// move as "move0". A command wins if both are set, a negative moveSelection means no move, and an
// empty string means the key did nothing.
QString Sent(const LiveKeyConsole::Outcome& outcome)
{
    if (outcome.send)
        return QStringLiteral("%1:%2").arg(outcome.command).arg(outcome.parameter);
    if (outcome.moveSelection >= 0)
        return QStringLiteral("move%1").arg(outcome.moveSelection);
    return QString();
}

} // namespace

// A key that sends nothing leaves no entry in the sent column, so a row may list more keys than
// results. Numbers are typed on the keypad and used up by the next command key.
void TestLiveViewKeys::ptzCommandsOfKeys_data()
{
    QTest::addColumn<bool>("lens");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("sent"); // what each key sent, in order
    // The console remembers the direction: W sends 0:-1, then the top-row digits 5 and 0 repeat
    // command 0 with themselves as the parameter.
    QTest::newRow("direction, then speeds") << false << "W 5 0" << "0:-1 0:5 0:0";
    QTest::newRow("every direction") << false << "S A D Q E Z F" << "1:-1 2:-1 3:-1 4:-1 5:-1 6:-1 7:-1";
    QTest::newRow("speed after zoom sends nothing") << false << "PgDn 5" << "8:1";
    QTest::newRow("zoom stops on release") << false << "PgUp ^PgUp" << "9:1 9:-1";
    // The two auto-repeated releases that a held key produces are dropped, and just the real
    // release sends the stop 9:-1.
    QTest::newRow("auto-repeat does not stop") << false << "PgUp ~PgUp ~PgUp ^PgUp" << "9:1 9:-1";
    QTest::newRow("preset go") << false << "kp3 R" << "17:3";
    // Keypad digits add up in decimal, so 1 and 2 make 12. Without digits the parameter is -1, as
    // the row after this one expects.
    QTest::newRow("preset set in lens mode") << true << "kp1 kp2 R" << "18:12";
    QTest::newRow("preset without number") << false << "R" << "17:-1";
    QTest::newRow("I with number") << false << "kp2 I" << "56:2";
    QTest::newRow("I beyond five") << false << "kp9 I" << "57:1";
    // The first T uses up the 8 and sends 52:8, so the second finds no number and sends 53:1. U
    // sends 24:4 for 4, but 25:1 for 9.
    QTest::newRow("T and U") << false << "kp8 T T kp4 U kp9 U" << "52:8 53:1 24:4 25:1";
    QTest::newRow("Y alternates") << false << "Y Y Y" << "36:1 37:1 36:1";
    QTest::newRow("brackets in window mode") << false << "[ ]" << "9:0 8:1";
    QTest::newRow("brackets in lens mode") << true << "[ [ ]" << "35:1 35:0 34:1";
    // In window mode these four keys move the selection and send no command. The release of Home
    // adds nothing, hence four results from five tokens.
    QTest::newRow("window mode moves the selection") << false << "Ins Del Home End ^Home"
                                                     << "move0 move1 move2 move3";
    // The stops differ by key: an auto-repeated release of End sends nothing, while one of Ins
    // still sends 13:-1. That is why eight tokens give seven results.
    QTest::newRow("lens keys and their stops") << true << "Home ^Home End ~End Ins ~Ins Del ^Del"
                                               << "11:1 11:-1 10:1 13:1 13:-1 12:1 12:-1";
    QTest::newRow("page keys do not stop in lens mode") << true << "PgUp ^PgUp" << "9:1";
    // 4 and 7 make 47, Backspace leaves 4, and T sends 52:4.
    QTest::newRow("backspace takes a digit back") << false << "kp4 kp7 BS T" << "52:4";
    // The top-row 3 discards the keypad 4, so T runs without a number and sends 53:1.
    QTest::newRow("top-row digit clears the buffer") << false << "kp4 3 T" << "53:1";
}

// Each row gets a new console, so remembered directions, digits and toggles start afresh. A press
// goes through Press and then KeyToPtzCommand, a release through Release alone, and a release that
// is not taken is skipped. Comparing the joined text checks the order and catches extra commands
// as well as absent ones.
void TestLiveViewKeys::ptzCommandsOfKeys()
{
    QFETCH(bool, lens);
    QFETCH(QString, keys);
    QFETCH(QString, sent);
    LiveKeyConsole console;
    console.SetLensMode(lens);
    QStringList got;
    for (const QString& token : keys.split(QLatin1Char(' '))) {
        const KeyToken key = ParseToken(token);
        LiveKeyConsole::Outcome outcome;
        if (key.release) {
            if (!console.Release(key.key, key.modifiers, key.autoRepeat, &outcome))
                continue;
        } else {
            console.Press(key.key);
            outcome = console.KeyToPtzCommand(key.key, key.modifiers, false);
        }
        if (!Sent(outcome).isEmpty())
            got << Sent(outcome);
    }
    QCOMPARE(got.join(QLatin1Char(' ')), sent);
}

// Each row starts with 16 windows and window 0 selected. Typed numbers count from one while the
// selected column counts from zero, so 12 ends at 11.
void TestLiveViewKeys::windowKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("keypad 12 space maximises the twelfth") << "kp1 kp2 Space" << 11 << 16 << true;
    QTest::newRow("again restores") << "kp1 kp2 Space kp1 kp2 Space" << 11 << 16 << false;
    QTest::newRow("space without number") << "Space" << 0 << 16 << false;
    QTest::newRow("H selects") << "kp3 H" << 2 << 16 << false;
    QTest::newRow("Right selects") << "kp1 kp0 Right" << 9 << 16 << false;
    QTest::newRow("H zero ignored") << "kp0 H" << 0 << 16 << false;
    // The selection goes 0, 1, 2 and back to 1.
    QTest::newRow("next and previous") << "End End Home" << 1 << 16 << false;
    QTest::newRow("previous wraps") << "Home" << 15 << 16 << false;
    // With 16 windows a row holds four, so one row down from window 0 is window 4.
    QTest::newRow("row down") << "Del" << 4 << 16 << false;
    // Before Left the number is a window count, not a window. 4 is accepted, while the 7 of the
    // next row leaves all 16 windows in place.
    QTest::newRow("four windows") << "kp4 Left" << 0 << 4 << false;
    QTest::newRow("seven windows changes nothing") << "kp7 Left" << 0 << 16 << false;
    // The full stop enters lens mode, where End does not move the selection. The comma leaves it,
    // so just the second End counts and the selection ends at 1.
    QTest::newRow("lens mode steers instead") << ". End , End" << 1 << 16 << false;
    QTest::newRow("other keys keep the number") << "kp3 X H" << 2 << 16 << false;
}

void TestLiveViewKeys::windowKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, selected);
    QFETCH(int, windows);
    QFETCH(bool, maximised);
    QRealMonitorDlg page(nullptr);
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QRealPlayCtrl* video = page.GetPlayCtrl();
    page.OnNormalSplit(6);
    QCOMPARE(video->SetSelectedWnd(0), 0);
    for (const QString& token : keys.split(QLatin1Char(' '))) {
        const KeyToken key = ParseToken(token);
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers);
        // Every press in the table must be reported as taken, even one that changes nothing, such
        // as Space without a number or X.
        QVERIFY(page.OnKeyPress(&event));
    }
    int wnd = -1;
    quint64 handle = 0;
    QCOMPARE(video->GetSelectedWnd(&wnd, &handle), 0);
    QCOMPARE(wnd, selected);
    QCOMPARE(video->GetWndCount(), windows);
    // A maximised window shows in the split view flag alone: GetWndCount still gives 16.
    QCOMPARE(!video->GetVideoPlayDlg()->IsSplitView(), maximised);
}

void TestLiveViewKeys::streamAndCloseKeys()
{
    QRealMonitorDlg page(nullptr);
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QRealPlayCtrl* video = page.GetPlayCtrl();
    page.OnNormalSplit(1);
    LivePlayFixture::Play(video, 1, LivePlayFixture::Channel(5), 1);
    QCOMPARE(video->SetSelectedWnd(1), 0);
    // Returns what the page answers, so each call also checks whether the key was taken.
    auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return page.OnKeyPress(&event);
    };
    QVERIFY(press(Qt::Key_K));
    // The stream change need not be finished when OnKeyPress returns, so both the stream type and
    // the playing state are waited for.
    QTRY_COMPARE(LivePlayFixture::Record(video, 1).nStreamType, 2);
    QTRY_COMPARE(LivePlayFixture::Record(video, 1).nState, 1);
    QVERIFY(press(Qt::Key_J));
    QTRY_COMPARE(LivePlayFixture::Record(video, 1).nStreamType, 1);
    QTRY_COMPARE(LivePlayFixture::Record(video, 1).nState, 1);
    // Down without digits looks for channel number -1: nothing opens, nothing closes.
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(LivePlayFixture::Record(video, 1).nState, 1);
    // With a typed 0, Down closes the selected window. The session count then shows that the
    // stream itself was ended and not just the window's record.
    QVERIFY(press(Qt::Key_0, Qt::KeypadModifier));
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(LivePlayFixture::Record(video, 1).nState, 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);

    // Only the keys that stop a command are taken on release.
    QKeyEvent releaseA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QVERIFY(!page.OnKeyRelease(&releaseA));
    QKeyEvent releasePageUp(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QVERIFY(page.OnKeyRelease(&releasePageUp));
    // The last argument marks the release as auto-repeated. The same key is taken without it and
    // refused with it.
    QKeyEvent repeatedPageUp(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier, QString(), true);
    QVERIFY(!page.OnKeyRelease(&repeatedPageUp));
}

void TestLiveViewKeys::closingWarning()
{
    // Declared outside the page's block so that the component outlives the page that uses it.
    Nexa::CRecordAccessInstance recordInstance;
    Nexa::IRecordAccessComponent* records =
        recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(records != nullptr);
    TalClientApp().m_pRecordAccessComponent = records;
    {
        QRealMonitorDlg page(nullptr);
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QRealPlayCtrl* video = page.GetPlayCtrl();
        LivePlayFixture::Play(video, 3, LivePlayFixture::Channel(2));
        QString warning;
        SendUIEvent<UIEVENT_CLOSE_WARNING>(&page, &warning);
        // Playing alone gives no warning, so the text that follows comes from the recording flag.
        QVERIFY(warning.isEmpty());

        WndPlayInfo_t record = LivePlayFixture::Record(video, 3);
        // The flag is written straight into the window's record, so no real recording has to run.
        // It is cleared again before the page is destroyed.
        record.bRecording = 1;
        video->SetWndPlayInfo(3, record);
        SendUIEvent<UIEVENT_CLOSE_WARNING>(&page, &warning);
        QCOMPARE(warning, QStringLiteral("Some video is videotaping. Shutting down the realmonitor module will stop "
                                         "the videotaping task."));
        record.bRecording = 0;
        video->SetWndPlayInfo(3, record);
    }
    TalClientApp().m_pRecordAccessComponent = nullptr;
    // Without the record component the caller's text stays as it was.
    QRealMonitorDlg page(nullptr);
    WndPlayInfo_t record = LivePlayFixture::Record(page.GetPlayCtrl(), 0);
    record.bRecording = 1;
    page.GetPlayCtrl()->SetWndPlayInfo(0, record);
    QString warning;
    SendUIEvent<UIEVENT_CLOSE_WARNING>(&page, &warning);
    QVERIFY(warning.isEmpty());
    record.bRecording = 0;
    page.GetPlayCtrl()->SetWndPlayInfo(0, record);
}

// The value has two meanings. With the pointer it is a step for 0 and below, or a window number
// counted from one; without it, a window count.
void TestLiveViewKeys::windowCommands_data()
{
    QTest::addColumn<bool>("withPointer");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("selected"); // from window 5 of 16
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("next") << true << qint64(0) << 6 << 16 << false;
    QTest::newRow("previous") << true << qint64(-1) << 4 << 16 << false;
    // Rows hold four windows, so up from 5 gives 5 - 4 = 1 and down gives 5 + 4 = 9.
    QTest::newRow("row up") << true << qint64(-2) << 1 << 16 << false;
    QTest::newRow("row down") << true << qint64(-3) << 9 << 16 << false;
    QTest::newRow("double click") << true << qint64(-4) << 5 << 16 << true;
    QTest::newRow("window 12") << true << qint64(12) << 11 << 16 << false;
    QTest::newRow("other negative") << true << qint64(-5) << 5 << 16 << false;
    // A selected value of -1 tells the test to skip the selection check, as these rows are about
    // the window count.
    QTest::newRow("count 9") << false << qint64(9) << -1 << 9 << false;
    QTest::newRow("count 4") << false << qint64(4) << -1 << 4 << false;
    // Unlike the keyboard, where 7 changes nothing, this command turns 7 into four windows.
    QTest::newRow("count 7 is four") << false << qint64(7) << -1 << 4 << false;
    QTest::newRow("count 64") << false << qint64(64) << -1 << 64 << false;
}

void TestLiveViewKeys::windowCommands()
{
    QFETCH(bool, withPointer);
    QFETCH(qint64, value);
    QFETCH(int, selected);
    QFETCH(int, windows);
    QFETCH(bool, maximised);
    QRealMonitorDlg page(nullptr);
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QRealPlayCtrl* video = page.GetPlayCtrl();
    page.OnNormalSplit(6);
    QCOMPARE(video->SetSelectedWnd(5), 0);
    SendUIEvent<UIEVENT_WINDOW_COMMAND>(&page, value, withPointer);
    QCOMPARE(video->GetWndCount(), windows);
    if (selected >= 0) {
        int wnd = -1;
        quint64 handle = 0;
        QCOMPARE(video->GetSelectedWnd(&wnd, &handle), 0);
        QCOMPARE(wnd, selected);
    }
    QCOMPARE(!video->GetVideoPlayDlg()->IsSplitView(), maximised);
}

// Generates the main function that runs the private slots. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLiveViewKeys)
#include "tst_liveviewkeys.moc"
