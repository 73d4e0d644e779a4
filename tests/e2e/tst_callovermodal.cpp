// End to end: a call does not wait for the dialog the operator has open. The administrator adds the site's
// Gate Door Station through the device list and opens System Config from the title bar; the station rings
// while it is open. The call dialog comes up above System Config, as a window of its own over it that
// blocks nothing, and leaves the keyboard where it was until the operator clicks into it; System Config
// stays the modal dialog and takes its clicks meanwhile (its navigation scrolls), Accept answers the call,
// gives the call the keyboard, and the station hears the operator. After Hang Up System Config's Cancel
// closes it. The call dialog over System Config is kept as a picture. Every click goes through the window
// system's path, where a modal window takes away what is not its own.
#include <QAbstractButton>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/whenshown.h"
#include "support/windowclick.h"

namespace {

using namespace GateDoorStation;

// Clicks the dialog's button of that name through its window once it shows; false when it did not show
// within 10 s.
bool ClickThroughWindowWhenShown(QDialog* dialog, const char* name)
{
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    if (button == nullptr || !QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, KorvaneTest::WaitMs(10000)))
        return false;
    return ClickThroughWindow(button);
}

} // namespace

class TestCallOverModal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theCallComesAboveSystemConfig();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestCallOverModal::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
}

void TestCallOverModal::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestCallOverModal::theCallComesAboveSystemConfig()
{
    QPointer<QSingleMainDlg> window = E2EClient::MainWindow();
    QVERIFY(window);
    QTalToolBar* bar = window->GetToolBar();
    auto* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(callDialog != nullptr);
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_callovermodal.png");
    QFile::remove(picture);

    QPointer<QSystemConfigDlg> config;
    bool configModal = false;
    bool rang = false;
    bool called = false;
    bool above = false;
    bool modal = true;
    bool keyboardStayed = false;
    bool active = false;
    bool accepted = false;
    bool talked = false;
    bool ended = false;
    bool configBack = false;
    bool configScrolled = false;
    bool configClosed = false;

    // Once the call has ended: System Config is the modal dialog still, and closes.
    auto afterCall = [&] {
        configBack = QApplication::activeModalWidget() == config;
        configClosed = ClickThroughWindow(config->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                       QTest::qWaitFor([&] { return !config->isVisible(); }, KorvaneTest::WaitMs(5000));
    };
    // The operator in front of the call dialog, while System Config is open beneath it.
    auto duringCall = [&](QDialog* dialog) {
        called = true;
        above = dialog->windowHandle() != nullptr && dialog->windowHandle()->transientParent() == config->windowHandle();
        modal = dialog->isModal() || QApplication::activeModalWidget() != config;
        keyboardStayed = QTest::qWaitFor([&] { return QApplication::activeWindow() == config; }, KorvaneTest::WaitMs(5000));
        // System Config takes the operator's clicks while the call rings: its navigation scrolls.
        const int index = config->IndexOfButton(QStringLiteral("btnHotKeys"));
        const int target = config->PageScrollValue(index);
        QScrollBar* scroll = config->ScrollArea()->verticalScrollBar();
        configScrolled = scroll->value() != target && ClickThroughWindow(config->NavigationButtons().at(index)) &&
                         QTest::qWaitFor([&] { return scroll->value() == target; }, KorvaneTest::WaitMs(5000));
        // The picture once the station's video plays.
        if (!QTest::qWaitFor([dialog] { return ShowsStationPicture(dialog); }, KorvaneTest::WaitMs(10000)))
            qWarning("the station's video did not come up");
        GrabScreen(window->frameGeometry().united(config->frameGeometry()).united(dialog->frameGeometry())).save(picture);
        accepted = ClickThroughWindowWhenShown(dialog, "btnAccept");
        active = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, KorvaneTest::WaitMs(5000));
        talked = accepted && QTest::qWaitFor([] { return Sim::Site::Instance()->TalkAudioReceived(kStationAddress) > 0; }, KorvaneTest::WaitMs(10000));
        ended = ClickThroughWindowWhenShown(dialog, "btnHangUp") &&
                QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(10000));
        if (!ended)
            callDialog->OnClose();
    };
    // The ringing call shows by itself, while System Config runs its own modal loop.
    WhenShown ringing(callDialog, [&](QWidget* dialog) {
        duringCall(static_cast<QDialog*>(dialog));
        afterCall();
        if (config != nullptr && config->isVisible())
            config->done(QDialog::Rejected);
    });
    // System Config is open and runs its own modal loop; the station rings.
    QTimer::singleShot(0, this, [&] {
        config = bar->SystemConfigDialog();
        configModal = config != nullptr && QApplication::activeModalWidget() == config;
        if (!configModal) {
            if (config != nullptr)
                config->done(QDialog::Rejected);
            return;
        }
        rang = Sim::Site::Instance()->RingDoorStation(kStationSerial);
        if (!rang)
            config->done(QDialog::Rejected);
    });
    // Nothing is left open when a step never comes.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&] {
        if (callDialog->isVisible())
            callDialog->OnClose();
        if (config != nullptr && config->isVisible())
            config->done(QDialog::Rejected);
    });
    guard.start(60000);
    bar->ConfigButton()->click();
    guard.stop();

    QVERIFY2(configModal, "System Config runs modally");
    QVERIFY2(rang, "the station rings");
    QVERIFY2(called, "the call dialog comes up while System Config is open");
    QVERIFY2(above, "the call dialog is put above System Config");
    QVERIFY2(!modal, "the call dialog blocks nothing: System Config stays the modal dialog");
    QVERIFY2(keyboardStayed, "the call dialog leaves the keyboard with System Config until it is clicked");
    QVERIFY2(active, "the click on Accept gives the call dialog the keyboard");
    QVERIFY2(configScrolled, "System Config's navigation works while the call rings");
    QVERIFY(QFile::exists(picture));
    QVERIFY2(accepted && talked, "Accept answers the call and the station hears the operator");
    QVERIFY2(ended, "Hang Up ends the call and the dialog closes");
    QVERIFY2(configBack, "System Config is the modal dialog after the call");
    QVERIFY2(configClosed, "System Config's Cancel closes it");
}

QTEST_MAIN(TestCallOverModal)
#include "tst_callovermodal.moc"
