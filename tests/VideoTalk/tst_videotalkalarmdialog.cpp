// The intercom alarm pop-up over a simulated intercom site: alarms the site raises at door stations and their
// rooms reach it through the alarm module; what it shows, in which order, and what it leaves out.

#include <memory>
#include <mutex>

#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "System/qsystem.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "sim/simsite.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/testfiles.h"
#include "support/windowclick.h"

namespace {

// A building's station with two rooms, a station whose building text has a leading zero and whose unit text
// is no number, a camera and an alarm host.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="1" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT7701" address="10.5.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
    <IndoorMonitor room="101" address="10.5.0.11"/>
    <IndoorMonitor room="301" address="10.5.0.12"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT7702" address="10.5.0.20" typeCode="10" building="03" unit="A">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC7703" address="10.5.0.30" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="alarmhost" name="Fence" serial="KVAH7704" address="10.5.0.40" typeCode="15">
    <User name="admin" password="pw"/>
    <AlarmInputs count="1" prefix="Zone"/>
  </Device>
</SimSite>
)";

const char kGate[] = "KVVT7701";
const char kAnnex[] = "KVVT7702";
const char kCam[] = "KVC7703";
const char kHost[] = "KVAH7704";
const int kWaitMs = 10000;

MeridLogic::IAlarmManager* AlarmModule()
{
    return dynamic_cast<MeridLogic::IAlarmManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(3));
}

// The payload kinds of the alarm module's 1054 events, in arrival order.
class AlarmKinds : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent*) override { return 0; }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId == MeridLogic::EventAlarmInputAlarm) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_kinds << static_cast<const MeridLogic::AlarmInputAlarmEvent*>(event)->m_payloadKind;
        }
        return 0;
    }
    QList<int> Kinds() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_kinds;
    }

private:
    mutable std::mutex m_mutex;
    QList<int> m_kinds;
};

} // namespace

class TestVideoTalkAlarmDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void alarmsShowNewestFirstAndOkWalksBack();
    void droppingAllLeavesOnlyTheNextAlarm_data();
    void droppingAllLeavesOnlyTheNextAlarm();
    void typeNamesAndAddresses_data();
    void typeNamesAndAddresses();
    void alarmsOfOtherDevicesAndKindsNeverShow();
    void operatorWithoutTheRightIsNotShown();
    void anAlarmShowsAtOnceOverAnOpenDialog();
    void anAlarmWaitsForTheScreenLock();

private:
    // The four value labels: time, address, device name, type.
    QStringList Shown() const;
    QStringList ToolTips() const;
    static void Raise(const char* serial, int type, int room)
    {
        Sim::SiteAlarm alarm;
        alarm.type = type;
        alarm.channel = room;
        QVERIFY(Sim::Site::Instance()->RaiseAlarm(serial, alarm));
    }
    void PressOk() { QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton); }
    void PressIgnore()
    {
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    }
    // Waits until the pop-up is visible and shows an alarm of that type and device.
    bool WaitFor(const QString& type, const QString& device) const
    {
        return QTest::qWaitFor(
            [&] { return m_dialog->isVisible() && Shown().value(3) == type && Shown().value(2) == device; }, kWaitMs);
    }

    LogicSite m_site;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<VideoTalkAlarmDialog> m_dialog;
    AlarmKinds m_kinds;
};

void TestVideoTalkAlarmDialog::initTestCase()
{
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkAlarmDialog::init()
{
    QVERIFY(IntercomSite::StartIntercomLogic(
        m_site, kSite, {{"Gate", "10.5.0.10"}, {"Annex", "10.5.0.20"}, {"Cam", "10.5.0.30"}, {"Fence", "10.5.0.40"}}));
    MeridLogic::IAlarmManager* alarms = AlarmModule();
    QVERIFY(alarms);
    alarms->SetDeviceManager(LogicSite::Logic());
    m_host.reset(new QWidget);
    m_host->resize(900, 600);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_dialog.reset(new VideoTalkAlarmDialog(m_host.get(), VideoTalkAlarmServices{LogicSite::Logic(), alarms,
                                                                                  IntercomSite::Talk()}));
}

void TestVideoTalkAlarmDialog::cleanup()
{
    QSystem::GetInstance()->SetScreenLocked(false);
    // The pop-up leaves the alarm module before the logic ends.
    m_dialog.reset();
    if (MeridLogic::IAlarmManager* alarms = AlarmModule())
        alarms->RemoveObserver(&m_kinds);
    m_host.reset();
    m_site.StopLogic();
}

QStringList TestVideoTalkAlarmDialog::Shown() const
{
    QStringList texts;
    for (const char* name : {"lblTimeText", "lblAddressText", "lblNameText", "lblTypeText"})
        texts << m_dialog->findChild<QLabel*>(QLatin1String(name))->text();
    return texts;
}

QStringList TestVideoTalkAlarmDialog::ToolTips() const
{
    QStringList tips;
    for (const char* name : {"lblTimeText", "lblAddressText", "lblNameText", "lblTypeText"})
        tips << m_dialog->findChild<QLabel*>(QLatin1String(name))->toolTip();
    return tips;
}

void TestVideoTalkAlarmDialog::alarmsShowNewestFirstAndOkWalksBack()
{
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("Alarm"));
    QCOMPARE(m_dialog->size(), QSize(520, 220));
    // The time shown is to the second, in local time.
    const qint64 before = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    Raise(kGate, 2, 0);
    Raise(kGate, 5, 101);
    Raise(kAnnex, 7, -1);
    // The three arrive in order: once the last is shown, the others are stacked under it.
    QVERIFY(WaitFor(QStringLiteral("Perimeter"), QStringLiteral("Annex")));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const QStringList newest = Shown();
    QCOMPARE(newest.mid(1), (QStringList{QStringLiteral("Building 3 Unit 0"), QStringLiteral("Annex"),
                                         QStringLiteral("Perimeter")}));
    const QDateTime time = QDateTime::fromString(newest[0], QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(time.isValid(), qPrintable(newest[0]));
    QVERIFY2(time.toMSecsSinceEpoch() >= before && time.toMSecsSinceEpoch() <= after, qPrintable(newest[0]));
    QCOMPARE(ToolTips(), newest);

    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QTest::qWait(50);
    QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/videotalkalarmdialog.png")));
    qApp->setStyleSheet(QString());

    PressOk();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(Shown().mid(1), (QStringList{QStringLiteral("Building 1 Unit 1 Room 101"), QStringLiteral("Gate"),
                                          QStringLiteral("Emergency Button")}));
    QCOMPARE(ToolTips(), Shown());
    PressOk();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(Shown().mid(1), (QStringList{QStringLiteral("Building 1 Unit 1"), QStringLiteral("Gate"),
                                          QStringLiteral("Infrared")}));
    PressOk();
    QVERIFY(!m_dialog->isVisible());
}

void TestVideoTalkAlarmDialog::droppingAllLeavesOnlyTheNextAlarm_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Ignore") << false;
    QTest::newRow("the title bar's close button") << true;
}

void TestVideoTalkAlarmDialog::droppingAllLeavesOnlyTheNextAlarm()
{
    QFETCH(bool, closeButton);
    Raise(kGate, 0, 0);
    Raise(kGate, 3, 301);
    Raise(kGate, 4, 0);
    QVERIFY(WaitFor(QStringLiteral("Smoking"), QStringLiteral("Gate")));
    if (closeButton)
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton")), Qt::LeftButton);
    else
        PressIgnore();
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), kWaitMs);

    Raise(kAnnex, 6, 0);
    QVERIFY(WaitFor(QStringLiteral("Steal"), QStringLiteral("Annex")));
    PressOk();
    QVERIFY(!m_dialog->isVisible());
}

void TestVideoTalkAlarmDialog::typeNamesAndAddresses_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("address");
    const QString station = QStringLiteral("Building 1 Unit 1");
    const QString room301 = QStringLiteral("Building 1 Unit 1 Room 301");
    QTest::newRow("the station's door contact") << QByteArray(kGate) << 0 << 0 << "Gate" << "OST Door Magnetism" << station;
    QTest::newRow("a room's door contact") << QByteArray(kGate) << 0 << 301 << "Gate" << "IST Door Magnetism" << room301;
    QTest::newRow("a room's tamper") << QByteArray(kGate) << 1 << 301 << "Gate" << "Prevent Remove" << room301;
    QTest::newRow("infrared") << QByteArray(kGate) << 2 << 0 << "Gate" << "Infrared" << station;
    QTest::newRow("gas") << QByteArray(kGate) << 3 << 0 << "Gate" << "Gas" << station;
    QTest::newRow("smoke") << QByteArray(kGate) << 4 << 0 << "Gate" << "Smoking" << station;
    QTest::newRow("emergency button") << QByteArray(kGate) << 5 << 0 << "Gate" << "Emergency Button" << station;
    QTest::newRow("theft") << QByteArray(kGate) << 6 << 0 << "Gate" << "Steal" << station;
    QTest::newRow("perimeter") << QByteArray(kGate) << 7 << 0 << "Gate" << "Perimeter" << station;
    QTest::newRow("type 8") << QByteArray(kGate) << 8 << 301 << "Gate" << "Unknown Alarm" << room301;
    QTest::newRow("type -1") << QByteArray(kGate) << -1 << 0 << "Gate" << "Unknown Alarm" << station;
    QTest::newRow("building 03, unit A") << QByteArray(kAnnex) << 0 << 0 << "Annex" << "OST Door Magnetism"
                                         << "Building 3 Unit 0";
}

void TestVideoTalkAlarmDialog::typeNamesAndAddresses()
{
    QFETCH(QByteArray, serial);
    QFETCH(int, type);
    QFETCH(int, room);
    QFETCH(QString, name);
    QFETCH(QString, typeName);
    QFETCH(QString, address);
    Raise(serial.constData(), type, room);
    QVERIFY(WaitFor(typeName, name));
    QCOMPARE(Shown().value(1), address);
}

void TestVideoTalkAlarmDialog::alarmsOfOtherDevicesAndKindsNeverShow()
{
    MeridLogic::IAlarmManager* alarms = AlarmModule();
    QCOMPARE(alarms->AddObserver(&m_kinds), 0);
    Raise(kCam, 3, 0);
    Raise(kHost, 1, 0);
    // The station's alarm comes after the others: once it shows, they have been heard.
    Raise(kGate, 6, 0);
    QVERIFY(WaitFor(QStringLiteral("Steal"), QStringLiteral("Gate")));
    // The alarm host's alarm did come, as the alarm centre's kind, and the camera's did not.
    QCOMPARE(m_kinds.Kinds(), (QList<int>{MeridLogic::kAlarmPayloadAlarm, MeridLogic::kAlarmPayloadIntercom}));
    PressOk();
    QVERIFY(!m_dialog->isVisible());
}

void TestVideoTalkAlarmDialog::operatorWithoutTheRightIsNotShown()
{
    // The right is asked as each alarm arrives; it is granted once the first alarm was refused.
    int asked = 0;
    bool granted = false;
    m_dialog->SetOperatorMaySee([&] {
        ++asked;
        return granted;
    });
    Raise(kGate, 6, 0);
    QTRY_COMPARE(asked, 1);
    QVERIFY(!m_dialog->isVisible());
    granted = true;
    Raise(kGate, 2, 0);
    QVERIFY(WaitFor(QStringLiteral("Infrared"), QStringLiteral("Gate")));
    // Only the second was kept: OK closes the pop-up at once.
    PressOk();
    QVERIFY(!m_dialog->isVisible());
    m_dialog.reset();
}

// The operator is told at once, whatever dialog is open: the pop-up comes over it and its buttons take the
// operator's clicks while the dialog stays open.
void TestVideoTalkAlarmDialog::anAlarmShowsAtOnceOverAnOpenDialog()
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    Raise(kGate, 4, 0);
    QVERIFY(WaitFor(QStringLiteral("Smoking"), QStringLiteral("Gate")));
    QVERIFY(dialog.isVisible());
    QVERIFY(ClickThroughWindow(m_dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))));
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(dialog.isVisible());
}

// Behind the screen lock the pop-up's buttons must not be offered: it comes once the operator has unlocked,
// with the alarm that came meanwhile.
void TestVideoTalkAlarmDialog::anAlarmWaitsForTheScreenLock()
{
    QSystem::GetInstance()->SetScreenLocked(true);
    Raise(kGate, 4, 0);
    QTRY_COMPARE(Shown().value(3), QStringLiteral("Smoking"));
    QVERIFY(!m_dialog->isVisible());
    QSystem::GetInstance()->SetScreenLocked(false);
    QVERIFY(WaitFor(QStringLiteral("Smoking"), QStringLiteral("Gate")));
    PressOk();
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(TestVideoTalkAlarmDialog)
#include "tst_videotalkalarmdialog.moc"
