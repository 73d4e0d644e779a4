// End to end: the operator adds the site's Gate Door Station and opens the intercom module; the site's
// schedule then rings from the station, calls from room 101's indoor monitor and raises a smoke alarm of
// room 102, with no test raising them. The ring the operator lets go is marked missed in the intercom page's
// call list and called back from its row; the room's call is answered and talked through; the smoke alarm
// comes up in the intercom alarm pop-up.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "VideoTalk/videotalkalarmdialog.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "lxgui/lxtoollistview.h"
#include "qtalclientapp.h"
#include "sim/simschedule.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/namedchild.h"
#include "support/scheduledsite.h"
#include "support/whenshown.h"

namespace {

using namespace GateDoorStation;

const char kRoomAddress[] = "192.168.1.131";
const char kRoomNumber[] = "1#1#101";
constexpr int kRoleNumber = 257;
constexpr int kRoleMissed = 258;

// One run of the call dialog: how it came up, and how it ended.
struct DialogRun
{
    QString timeLabel;       // "Accept Time:" while a station rings
    bool acceptOffered = false;
    bool accepted = false;
    bool heard = false;      // the caller received the operator's audio
    bool endedByCaller = false;
    bool hungUp = false;     // the operator hung up (or stopped the shout and closed the window)
    QString seen;            // what the dialog showed when it could not be hung up
};

QAbstractButton* Button(QWidget* parent, const char* name)
{
    return parent->findChild<QAbstractButton*>(QLatin1String(name));
}

bool Shown(QAbstractButton* button, int timeout)
{
    return button != nullptr && QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, timeout);
}

} // namespace

class TestSiteScheduleIntercom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRingLetGoIsMarkedMissed();
    void roomCallIsAnsweredAndTalked();
    void smokeAlarmPopsUp();
    void theMissedRingIsCalledBackFromItsRow();

private:
    QStandardItemModel* Rows() const { return qobject_cast<QStandardItemModel*>(Table()->model()); }
    LXGUI::LXTableView* Table() const { return m_page->findChild<LXGUI::LXTableView*>(QStringLiteral("tbvRecordList")); }
    // The calls of the list, newest first, as number and whether missed.
    QList<QPair<QString, bool>> Calls() const;

    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    std::unique_ptr<WhenShown> m_ringing;
    VideoTalkIntercomWidget* m_page = nullptr;
    QList<DialogRun> m_runs;
    // How the next run of the call dialog is answered: true accepts and hangs up after talking.
    bool m_answer = false;
};

QList<QPair<QString, bool>> TestSiteScheduleIntercom::Calls() const
{
    QList<QPair<QString, bool>> calls;
    for (int row = 0; Rows() != nullptr && row < Rows()->rowCount(); ++row)
        calls << qMakePair(Rows()->item(row, 0)->data(kRoleNumber).toString(), Rows()->item(row, 0)->data(kRoleMissed).toBool());
    return calls;
}

void TestSiteScheduleIntercom::initTestCase()
{
    // The station rings at once and hangs up after 5 s, the room calls at 12 s (for up to 20 s; the
    // operator takes it at once), the smoke alarm comes at 20 s, once the call is over; its pop-up stays
    // until the operator confirms it, whenever it comes. Nothing again within the test.
    const QString site = ScheduledSite(m_dir.path(), {{QStringLiteral("ring"), 1, 300, 5},
                                                      {QStringLiteral("call"), 12, 300, 20},
                                                      {QStringLiteral("intercomalarm"), 20, 300, 3}});
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);

    auto* module = qobject_cast<VideoTalkMainWidget*>(E2EClient::OpenModule(VDP_MODULE));
    QVERIFY(module != nullptr);
    // The first start asks for the server's address; the one offered is kept.
    VideoTalkServerSettingDialog* server = nullptr;
    QTRY_VERIFY((server = module->findChild<VideoTalkServerSettingDialog*>()) != nullptr && server->isVisible());
    QTest::mouseClick(server->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(module->findChild<VideoTalkServerSettingDialog*>() == nullptr);
    LXGUI::LXToolListView* tools = module->GetToolList();
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->ItemRect(VideoTalkMainWidget::ToolIntercom).center());
    m_page = qobject_cast<VideoTalkIntercomWidget*>(module->GetStack()->currentWidget());
    QVERIFY(m_page != nullptr);
    QVERIFY(Table() != nullptr && Rows() != nullptr);
    QCOMPARE(Rows()->rowCount(), 0);

    QDialog* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(callDialog != nullptr);
    // Each call shows the dialog by itself.
    m_ringing.reset(new WhenShown(callDialog, [this](QWidget* shown) {
        auto* dialog = static_cast<QDialog*>(shown);
        DialogRun run;
        run.timeLabel = Named<QLabel>(dialog, "lblTalkTime")->text();
        QAbstractButton* accept = Button(dialog, "btnAccept");
        run.acceptOffered = Shown(accept, 5000);
        if (m_answer) {
            const int64_t roomHeard = Sim::Site::Instance()->TalkAudioReceived(kRoomAddress);
            const int64_t stationHeard = Sim::Site::Instance()->TalkAudioReceived(kStationAddress);
            if (run.acceptOffered) {
                QTest::mouseClick(accept, Qt::LeftButton);
                run.accepted = true;
            }
            run.heard = QTest::qWaitFor(
                [&] {
                    return Sim::Site::Instance()->TalkAudioReceived(kRoomAddress) > roomHeard ||
                           Sim::Site::Instance()->TalkAudioReceived(kStationAddress) > stationHeard;
                },
                KorvaneTest::WaitMs(10000));
            // A call to a station is a shout: its own button stops it and the window is closed after it.
            QAbstractButton* hangUp = Button(dialog, "btnHangUp");
            QAbstractButton* stopShout = Button(dialog, "btnStopShout");
            if (Shown(hangUp, 3000)) {
                QTest::mouseClick(hangUp, Qt::LeftButton);
                run.hungUp = true;
            } else if (Shown(stopShout, 3000)) {
                QTest::mouseClick(stopShout, Qt::LeftButton);
                QTest::mouseClick(Button(dialog, "LXDialogCloseButton"), Qt::LeftButton);
                run.hungUp = true;
            } else {
                run.seen = Named<QLabel>(dialog, "lblTalkTime")->text() + QLatin1Char('|') +
                           Named<QLabel>(dialog, "lblReDialTalk")->text();
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                    if (button->isVisible())
                        run.seen += QLatin1Char('|') + button->objectName();
            }
        }
        run.endedByCaller = !run.hungUp;
        if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000)))
            run.seen += QStringLiteral(" (still shown)");
        m_runs << run;
    }));
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest& request) {
        return (request.buttons & 0x400) != 0 ? 0x400 : 0x4000;
    });
    Sim::SiteSchedule::SetEnabled(true);
}

void TestSiteScheduleIntercom::cleanupTestCase()
{
    Sim::SiteSchedule::SetEnabled(false);
    m_ringing.reset();
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestSiteScheduleIntercom::aRingLetGoIsMarkedMissed()
{
    // The station rings; the operator lets it ring until the station gives up.
    QTRY_COMPARE_WITH_TIMEOUT(m_runs.size(), 1, 20000);
    const DialogRun ring = m_runs.first();
    QCOMPARE(ring.timeLabel, QStringLiteral("Accept Time:"));
    QVERIFY(ring.acceptOffered);
    QVERIFY(ring.endedByCaller);
    QCOMPARE(Calls().size(), 1);
    QVERIFY2(Calls().first().second, "the ring is marked missed");
    QVERIFY(!Calls().first().first.isEmpty());
    auto* redDot = m_page->findChild<QToolButton*>(QStringLiteral("btnRedDot"));
    QVERIFY(redDot != nullptr && redDot->isVisible());
}

void TestSiteScheduleIntercom::roomCallIsAnsweredAndTalked()
{
    m_answer = true;
    QTRY_COMPARE_WITH_TIMEOUT(m_runs.size(), 2, 30000);
    m_answer = false;
    const DialogRun call = m_runs.at(1);
    QVERIFY2(call.accepted, "the room's call offers Accept");
    QVERIFY2(call.heard, "the room hears the operator");
    QVERIFY2(call.hungUp && call.seen.isEmpty(), qPrintable(call.seen));
    // The room's call heads the list, taken; the station's ring below it stays missed.
    QTRY_COMPARE(Calls().size(), 2);
    QCOMPARE(Calls().first(), qMakePair(QString::fromLatin1(kRoomNumber), false));
    QVERIFY(Calls().at(1).second);
}

void TestSiteScheduleIntercom::smokeAlarmPopsUp()
{
    auto* popup = TalClientApp().m_pMainWnd->findChild<VideoTalkAlarmDialog*>();
    QVERIFY(popup != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 40000);
    QCOMPARE(Named<QLabel>(popup, "lblNameText")->text(), QLatin1String(kStationName));
    const QString type = Named<QLabel>(popup, "lblTypeText")->text();
    QVERIFY2(type.contains(QStringLiteral("Smoking")), qPrintable(type));
    const QString address = Named<QLabel>(popup, "lblAddressText")->text();
    QVERIFY2(address.contains(QStringLiteral("102")), qPrintable(address));
    QTest::mouseClick(Named<QAbstractButton>(popup, "btnOk"), Qt::LeftButton);
    QTRY_VERIFY(!popup->isVisible());
}

void TestSiteScheduleIntercom::theMissedRingIsCalledBackFromItsRow()
{
    // The row's call button dials the station back; the operator talks and hangs up.
    m_answer = true;
    const QModelIndex cell = Rows()->index(1, 1);
    Table()->scrollTo(cell);
    const QVector<LXGUI::LXPixmapItemDelegate::Button> buttons =
        LXGUI::LXPixmapItemDelegate::Buttons(cell, Table()->visualRect(cell));
    QCOMPARE(buttons.size(), 1);
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, buttons.first().rect.center());
    QTRY_COMPARE_WITH_TIMEOUT(m_runs.size(), 3, 30000);
    m_answer = false;
    QVERIFY2(m_runs.at(2).heard, "the station hears the operator");
    QVERIFY2(m_runs.at(2).hungUp && m_runs.at(2).seen.isEmpty(), qPrintable(m_runs.at(2).seen));
}

QTEST_MAIN(TestSiteScheduleIntercom)
#include "tst_siteschedule_intercom.moc"
