// The access event pop-up on an X server of the test's own, with no window manager and with openbox, the order
// read from the server: a swipe that comes while a file dialog is open shows over it; the dialog closed by
// Enter, the pop-up lies over the main window, and the window it names to the window manager (read from the
// server) is never the dialog that is gone; when the main window has come over it, the next swipe, shown in the pop-up
// that is still up, brings it up again, and the operator's click reaches its OK.
// ctest-x-lanes: nowm openbox
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "meridlogic/ilogicmodules.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

#include <X11/Xlib.h>

namespace {
const char kDoors[] = "Office Doors";
const char kCamera[] = "Entrance Bullet";
constexpr int kCardOpen = 109;
constexpr unsigned long kReturnKey = 0xff0d;

QString NameShown(QWidget* popup)
{
    auto* label = popup->findChild<QLabel*>(QStringLiteral("lblNameText"));
    return label ? label->text() : QString();
}

// Puts the window under the other as a window system without a manager may leave it, over a connection of
// the test's own: the program asks for nothing.
void BuryUnder(const QWidget* window, const QWidget* over)
{
    Display* display = XOpenDisplay(nullptr);
    QVERIFY(display != nullptr);
    XRaiseWindow(display, Window(over->winId()));
    XLowerWindow(display, Window(window->winId()));
    XSync(display, False);
    XCloseDisplay(display);
}

// The window the pop-up names to the window manager as the one it lies over, read from the server, is one
// the server still shows, or none: never the closed dialog's, whose number the server may give to another.
bool NamesAShownWindow(const QWidget* popup)
{
    XScreen& screen = XScreen::Instance();
    const unsigned long named = screen.TransientFor(popup);
    return named == 0 || screen.Geometry(named).isValid();
}

} // namespace

class TestEventLinkVideoStacking : public QObject
{
    Q_OBJECT
private slots:
    void aSwipeInTheShownPopupBringsItUpAgain();
};

void TestEventLinkVideoStacking::aSwipeInTheShownPopupBringsItUpAgain()
{
    XScreen& screen = XScreen::Instance();
    QVERIFY(screen.Available());
    AlarmSite site({kDoors, kCamera});
    QVERIFY(site.Ready());
    site.AddPerson(1, "1001", "10000001", 0);
    site.AddPerson(2, "1002", "10000002", 0);
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(access);
    access->SetDeviceManager(AlarmSite::Logic());
    TalClientApp().m_pAccessControl = access;
    site.StartHub();
    EventLinkVideo* popup = site.Hub()->GetEventLinkVideo();
    QVERIFY(popup);
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    scheme.stLinkVideoInfo.stSplitInfo.row = 1;
    scheme.stLinkVideoInfo.stSplitInfo.col = 1;
    scheme.stLinkVideoInfo.stSplitInfo.count = 1;
    LinkVideoChannel_t link;
    link.strLinkDevID = QStringLiteral("%1$1$0$0").arg(site.Device(kCamera));
    link.StreamType = 1;
    link.Time = 30;
    scheme.stLinkVideoInfo.mapLinkVideo.insert(0, link);
    const AlarmEventKey_t key(site.Source(kDoors, MeridLogic::ChannelDoor, 0), kCardOpen);
    QCOMPARE(AlarmSchemeManager::GetInstance()->SetAlarmScheme(key, scheme), 0);

    QWidget main;
    main.setWindowTitle(QStringLiteral("main"));
    main.setGeometry(0, 0, 1000, 740);
    main.show();
    main.activateWindow();
    QVERIFY(screen.WaitShown(&main));
    // Heap-held: a file dialog is gone once it has closed, as the static file dialogs' is.
    QPointer<QDialog> files = new QDialog(&main);
    files->setWindowTitle(QStringLiteral("Export"));
    files->setGeometry(250, 200, 500, 340);
    files->setWindowModality(Qt::ApplicationModal);
    auto* save = new QPushButton(QStringLiteral("Save"), files);
    save->setDefault(true);
    QObject::connect(save, &QPushButton::clicked, files, &QDialog::accept);
    files->show();
    files->activateWindow();
    QVERIFY2(screen.WaitStackedAbove(files, &main), qPrintable(screen.Describe()));

    const std::string serial = AlarmSite::Serial(kDoors);
    QVERIFY(site.Site()->SwipeCard(serial, 0, 0, "10000001", 10));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), XScreen::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(NameShown(popup), QStringLiteral("Person 1001"), XScreen::kWaitMs);
    QVERIFY2(screen.WaitStackedAbove(popup, files), qPrintable(screen.Describe()));
    // The window manager is told what the pop-up lies over, read from the server.
    const unsigned long dialogWindow = XScreen::ClientOf(files);
    QCOMPARE(screen.TransientFor(popup), dialogWindow);
    // The operator, typing in the dialog, presses Enter on the keyboard: the dialog closes and goes.
    QTRY_VERIFY_WITH_TIMEOUT(files->isActiveWindow(), XScreen::kWaitMs);
    QVERIFY(screen.PressKey(kReturnKey));
    QTRY_VERIFY_WITH_TIMEOUT(files == nullptr || !files->isVisible(), XScreen::kWaitMs);
    delete files;
    QVERIFY2(screen.WaitStackedAbove(popup, &main), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY(!screen.Exists(dialogWindow));
    QVERIFY2(NamesAShownWindow(popup), qPrintable(QStringLiteral("names 0x%1; ").arg(screen.TransientFor(popup), 0, 16) + screen.Describe()));

    // The pop-up has gone under the main window, as a window system without a manager may leave it (a window
    // manager keeps it over the main window, for which it is transient).
    WaitStackingSettled();
    BuryUnder(popup, &main);
    WaitStackingSettled();
    if (!screen.WindowManaged())
        QVERIFY2(screen.StackedAbove(&main, popup), qPrintable(screen.Describe()));
    QVERIFY(site.Site()->SwipeCard(serial, 0, 0, "10000002", 10));
    QTRY_COMPARE_WITH_TIMEOUT(NameShown(popup), QStringLiteral("Person 1002"), XScreen::kWaitMs);
    QVERIFY2(screen.WaitStackedAbove(popup, &main), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(NamesAShownWindow(popup), qPrintable(QStringLiteral("names 0x%1; ").arg(screen.TransientFor(popup), 0, 16) + screen.Describe()));
    auto* ok = popup->findChild<QPushButton*>(QStringLiteral("m_btnOk"));
    QVERIFY(ok != nullptr);
    QVERIFY2(screen.InFront(ok), qPrintable(screen.Describe()));
    QVERIFY(screen.Click(ok));
    QTRY_COMPARE_WITH_TIMEOUT(NameShown(popup), QStringLiteral("Person 1001"), XScreen::kWaitMs);
    popup->hide();
    TalClientApp().m_pAccessControl = nullptr;
}

KORVANE_X_TEST_MAIN(TestEventLinkVideoStacking)
#include "tst_eventlinkvideostacking.moc"
