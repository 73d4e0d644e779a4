// End to end: the operator adds the site's Gate Door Station through the device list and opens the intercom
// module from the home page's tile. (1) The module starts its server on its first start and asks for the
// server address; the operator confirms one. (2) The station raises a door alarm for room 101: the alarm
// pop-up comes up over the tab and is kept as a picture. (3) The operator unlocks the station from the
// monitoring page and issues a card to a new resident on the resident page, which opens the Gate Lock at
// the Gate Reader. (4) Today's unlock records of the station show both unlocks, the card one with the
// resident's name; the page is kept as a picture and the list is exported under its default name, which has no
// suffix; the residents are exported under a name typed without one, too.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QtTest>

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "VideoTalk/videotalkunlockquerywidget.h"
#include "View/Common/qtaluievent.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/e2eclient.h"
#include "support/filedialoganswer.h"
#include "support/gatedoorstation.h"
#include "support/intercomcardissue.h"
#include "support/korvanetestenv.h"
#include "support/monitorstationwindow.h"
#include "support/namedchild.h"
#include "support/recordquerydriving.h"
#include "support/stationswipelog.h"
#include "support/treecheckbox.h"

namespace {

using namespace GateDoorStation;

// The address the operator gives the intercom server.
const char kServerAddress[] = "192.168.1.20";
// A door contact of room 101's indoor monitor, as the station reports it.
const int kDoorMagnetism = 0;
const int kRoom = 101;

const IntercomCardHolder kNora = {"Nora Vale", "0101", "41000001"};

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

} // namespace

class TestIntercomModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theFirstStartAsksForTheServerAddress();
    void aDoorAlarmPopsUpOverTheTab();
    void theStationIsUnlockedTwice();
    void todaysUnlockRecordsShowBothAndExport();

private:
    QString Seen() const { return m_boxes.join(QLatin1String(" | ")); }

    std::unique_ptr<E2EClient> m_client;
    qint64 m_station = -1;
    VideoTalkMainWidget* m_module = nullptr;
    QStringList m_boxes;
    std::unique_ptr<StationSwipeLog> m_swipes;
    // When each unlock was made, to find its record.
    QDateTime m_remoteUnlockAt;
    QDateTime m_cardUnlockAt;
};

void TestIntercomModule::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_station = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_station >= 0);
    m_swipes.reset(new StationSwipeLog(kStationSerial));
    // Questions are confirmed, notices acknowledged; every text is kept.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return (request.buttons & 0x400) != 0 ? 0x400 : 0x4000;
    });
}

void TestIntercomModule::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_swipes.reset();
    m_client.reset();
}

void TestIntercomModule::theFirstStartAsksForTheServerAddress()
{
    MeridLogic::IVideoTalkManager* intercom = TalClientApp().m_pVideoTalkManager;
    QVERIFY(intercom != nullptr);
    QCOMPARE(QString::fromStdString(intercom->GetServerAddress()), QStringLiteral("127.0.0.1"));

    m_module = qobject_cast<VideoTalkMainWidget*>(E2EClient::OpenModule(VDP_MODULE));
    QVERIFY(m_module != nullptr);
    // The module opens on its management centres with the address dialog in front.
    QCOMPARE(m_module->GetStack()->currentIndex(), int(VideoTalkMainWidget::PageSupervisor));
    VideoTalkServerSettingDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_module->findChild<VideoTalkServerSettingDialog*>()) != nullptr && dialog->isVisible());
    auto* address = dialog->findChild<QLineEdit*>();
    QVERIFY(address != nullptr);
    address->selectAll();
    QTest::keyClicks(address, QLatin1String(kServerAddress));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(m_module->findChild<VideoTalkServerSettingDialog*>() == nullptr);
    QCOMPARE(QString::fromStdString(intercom->GetServerAddress()), QLatin1String(kServerAddress));
}

void TestIntercomModule::aDoorAlarmPopsUpOverTheTab()
{
    QVERIFY(m_module != nullptr);
    auto* popup = TalClientApp().m_pMainWnd->findChild<VideoTalkAlarmDialog*>();
    QVERIFY(popup != nullptr);
    QVERIFY(!popup->isVisible());

    Sim::SiteAlarm alarm;
    alarm.type = kDoorMagnetism;
    alarm.channel = kRoom;
    QVERIFY(Sim::Site::Instance()->RaiseAlarm(kStationSerial, alarm));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
    QCOMPARE(Named<QLabel>(popup, "lblAddressText")->text(), QStringLiteral("Building 1 Unit 1 Room 101"));
    QCOMPARE(Named<QLabel>(popup, "lblNameText")->text(), QLatin1String(kStationName));
    QVERIFY2(Named<QLabel>(popup, "lblTypeText")->text().contains(QStringLiteral("Door Magnetism")),
             qPrintable(Named<QLabel>(popup, "lblTypeText")->text()));

    // The pop-up as the operator sees it: over the middle of the intercom tab.
    QWidget* window = m_module->window();
    QPixmap picture = window->grab();
    {
        QPainter painter(&picture);
        const QPixmap shown = popup->grab();
        painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown);
    }
    QVERIFY(picture.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomalarm.png")));

    QTest::mouseClick(Named<QAbstractButton>(popup, "btnOk"), Qt::LeftButton);
    QTRY_VERIFY(!popup->isVisible());
}

void TestIntercomModule::theStationIsUnlockedTwice()
{
    QVERIFY(m_module != nullptr);
    // From the monitoring page: the station opened in the selected window, then Unlock.
    ClickEntry(m_module->GetToolList(), VideoTalkMainWidget::ToolMonitor);
    auto* monitor = qobject_cast<VideoTalkMonitorWidget*>(m_module->GetStack()->currentWidget());
    QVERIFY(monitor != nullptr);
    QVERIFY(OpenStationInWindow0(monitor, m_station));
    auto* unlock = Named<QAbstractButton>(monitor, "btnUnlock");
    m_boxes.clear();
    m_remoteUnlockAt = QDateTime::currentDateTime();
    QTest::mouseClick(unlock, Qt::LeftButton);
    QVERIFY2(m_boxes.contains(QStringLiteral("Are you sure to unlock?")), qPrintable(Seen()));
    QTRY_VERIFY_WITH_TIMEOUT(GateLockOpen(), 10000);

    // A new resident's card, issued at the station on the resident page, opens it again at the Gate Reader.
    ClickEntry(m_module->GetToolList(), VideoTalkMainWidget::ToolCardManager);
    auto* residents = qobject_cast<VideoTalkPersonManager*>(m_module->GetStack()->currentWidget());
    QVERIFY(residents != nullptr);
    m_boxes.clear();
    const QString failure = IssueIntercomCards(residents, m_station, {kNora}, [this] { return Seen(); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTRY_VERIFY_WITH_TIMEOUT(!GateLockOpen(), 10000);
    m_cardUnlockAt = QDateTime::currentDateTime();
    QCOMPARE(m_swipes->Swipe(kGateLock, kGateReader, kNora.card), 1);
    QTRY_VERIFY_WITH_TIMEOUT(GateLockOpen(), 5000);

    // The residents exported under a name typed without a suffix: the workbook gets the chosen filter's.
    const QString typed = QDir::cleanPath(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomresidents"));
    QFile::remove(typed + QStringLiteral(".xlsx"));
    QFile::remove(typed);
    m_boxes.clear();
    AnswerFileDialogs(typed);
    QTest::mouseClick(Named<QAbstractButton>(residents, "m_btnExport"), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(typed + QStringLiteral(".xlsx")).size() > 0, qPrintable(Seen()), 15000);
    QTRY_VERIFY2_WITH_TIMEOUT(Seen().contains(QStringLiteral("It's successful to export.")), qPrintable(Seen()), 15000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(!QFileInfo::exists(typed));
    Facetta::ZrExcelFunction workbook;
    QVERIFY(workbook.OpenExcel(typed + QStringLiteral(".xlsx"), false));
    QStringList cells;
    for (int row = 1; row <= workbook.GetRowCout(); ++row) {
        QStringList values;
        workbook.GetRowValue(row, values);
        cells << values;
    }
    QVERIFY2(cells.contains(QLatin1String(kNora.name)), qPrintable(cells.join(QLatin1Char(','))));
}

void TestIntercomModule::todaysUnlockRecordsShowBothAndExport()
{
    QVERIFY(m_module != nullptr);
    // "UnLock Query" from the query entry's menu.
    const MenuAnswer menu = AnswerMenuOpenedBy([&] { ClickEntry(m_module->GetToolList(), VideoTalkMainWidget::ToolQuery); },
                                               [](QMenu* shown) {
                                                   for (QAction* action : shown->actions())
                                                       if (action->data().toInt() == 1)
                                                           return action;
                                                   return static_cast<QAction*>(nullptr);
                                               });
    QVERIFY(menu.opened);
    QCOMPARE(menu.texts, (QStringList{"Alarm Query", "UnLock Query", "Communicate Query"}));
    auto* page = qobject_cast<VideoTalkUnlockQueryWidget*>(m_module->GetStack()->currentWidget());
    QVERIFY(page != nullptr);

    // The station from the device picker, and today in the calendar: the day of the unlocks, from its
    // start to its end (both days should midnight have passed between them). The results arrive in
    // batches until Query can be pressed again.
    QVERIFY(RecordQueryDriving::PickDevice(page, QLatin1String(kStationName)));
    RecordQueryDriving::SetSpan(page, QDateTime(m_remoteUnlockAt.date(), QTime(0, 0, 0)),
                                QDateTime(m_cardUnlockAt.date(), QTime(23, 59, 59)));
    m_boxes.clear();
    QVERIFY(RecordQueryDriving::Query(page, 20000));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(Seen()));
    const QString name = QString::fromUtf8(kNora.name);
    const QString card = QLatin1String(kNora.card);
    // Both unlocks arrived last, so page 1 holds them.
    QList<QStringList> rows;
    QTRY_VERIFY_WITH_TIMEOUT((rows = RecordQueryDriving::ShownRows(page)).size() >= 2, 5000);
    const auto shown = [&rows] {
        QStringList texts;
        for (const QStringList& row : rows)
            texts << row.join(QLatin1Char('|'));
        return texts.join(QLatin1Char('\n'));
    };
    const auto found = [&](const QString& type, const QString& who, const QString& cardText, const QDateTime& at) {
        for (const QStringList& cells : rows) {
            const QDateTime time = QDateTime::fromString(cells.value(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            if (cells.value(2) == type && cells.value(4) == who && cells.value(5) == cardText &&
                cells.value(6) == QStringLiteral("Successful") && qAbs(time.secsTo(at)) <= 5)
                return true;
        }
        return false;
    };
    QVERIFY2(found(QStringLiteral("Remote Unlock"), QString(), QString(), m_remoteUnlockAt), qPrintable(shown()));
    QVERIFY2(found(QStringLiteral("Card Unlock"), name, card, m_cardUnlockAt), qPrintable(shown()));
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomrecords.png")));

    // Export under the name the page offers, which has no suffix, into the artefacts folder: the workbook gets
    // the suffix of the dialog's filter.
    m_boxes.clear();
    const QString exported = RecordQueryDriving::ExportUnderProposedName(page, KorvaneTestEnv::ArtefactDir());
    QCOMPARE(m_boxes, QStringList{QStringLiteral("It's successful to operation.")});
    QVERIFY2(QFileInfo(exported).fileName().startsWith(QStringLiteral("UnlockRecord_")), qPrintable(exported));
    QVERIFY2(QFileInfo::exists(exported), qPrintable(exported));
    QVERIFY(!QFileInfo::exists(exported.chopped(4)));
    bool cardRowWritten = false;
    for (const QStringList& cells : RecordQueryDriving::ExportedRows(exported))
        cardRowWritten = cardRowWritten || (cells.value(2) == QStringLiteral("Card Unlock") && cells.value(4) == name);
    QVERIFY(cardRowWritten);
}

QTEST_MAIN(TestIntercomModule)
#include "tst_intercommodule.moc"
