// The client starts the local NVR program of its configuration folder.
#include <sqlite3.h>

#include <QtTest>

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "System/qsystem.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownframetag.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const int kMotion = 3;

qint64 RecorderId()
{
    return E2EClient::OnlineDeviceId(kRecorderName);
}

qint64 ChannelKey(qint64 recorder, int kind, int number)
{
    return E2EClient::ChannelKey(recorder, kind, number);
}

bool Exec(sqlite3* db, const QString& sql, const QList<QVariant>& values)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).type() == QVariant::String)
            sqlite3_bind_text(stmt, i + 1, values.at(i).toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(stmt, i + 1, values.at(i).toLongLong());
    }
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return done;
}

// The scheme of the motion alarm of the recorder's channel 2, as the scheme page stores it: armed all day,
// channels 1 and 2 side by side for 60 s (the first recorded), and alarm output 1 opened for 60 s.
bool WriteScheme(qint64 recorder)
{
    const QString path = GetConfigFilePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const QString source =
        QStringLiteral("%1$1$0$%2").arg(recorder).arg(ChannelKey(recorder, MeridLogic::ChannelVideo, 1));
    const QString output =
        QStringLiteral("%1$3$0$0").arg(ChannelKey(recorder, MeridLogic::ChannelAlarmOutput, 0));
    bool ok = Exec(db, QStringLiteral("insert into AlarmUniqueID (strEventSource, AlarmType) values (?, ?)"),
                   {source, kMotion});
    const qint64 scheme = sqlite3_last_insert_rowid(db);
    ok = ok && Exec(db, QStringLiteral("insert into AlarmBaseInfo (AlarmUniqueID, bOpen, bOpenSound, bEmapTwinkle, "
                                       "SplitRow, SplitCloum, SplitCount) values (?, 1, 0, 0, 1, 2, 2)"),
                    {scheme});
    for (int day = 1; day <= 7; ++day)
        ok = ok && Exec(db, QStringLiteral("insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) "
                                           "values (?, ?, 0, 86399)"),
                        {scheme, day});
    for (int wnd = 0; wnd < 2; ++wnd) {
        ok = ok && Exec(db, QStringLiteral("insert into AlarmSplitInfo (AlarmUniqueID, windowID, bEnable, iCombine, "
                                           "X1, X2, Y1, Y2) values (?, ?, 1, 0, ?, ?, 0, 1)"),
                        {scheme, wnd, wnd, wnd + 1});
        ok = ok && Exec(db, QStringLiteral("insert into AlarmLinkVideoID (strLinkDevID) values (?)"),
                        {QStringLiteral("%1$1$0$%2").arg(recorder).arg(wnd)});
        const qint64 link = sqlite3_last_insert_rowid(db);
        ok = ok && Exec(db, QStringLiteral("insert into AlarmLinkVideoInfo (AlarmUniqueID, AlarmLinkVideoID, WindowID, "
                                           "bOpen, bRecord, Preposition, StreamType, Time) values (?, ?, ?, 1, ?, -1, "
                                           "1, 60)"),
                        {scheme, link, wnd, wnd == 0 ? 1 : 0});
    }
    ok = ok && Exec(db, QStringLiteral("insert into AlarmLinkAlarmOutID (strLinkAlarmID) values (?)"), {output});
    const qint64 out = sqlite3_last_insert_rowid(db);
    ok = ok && Exec(db, QStringLiteral("insert into AlarmLinkAlarmOutInfo (AlarmUniqueID, AlarmLinkAlarmOutID, "
                                       "bAutoOpen, Time) values (?, ?, 1, 60)"),
                    {scheme, out});
    sqlite3_close(db);
    return ok;
}

// The recorder's channel a window shows, read from the frame tag in its pixels; -1 for none of its frames.
int ChannelShown(QRealPlayCtrl* ctrl, int wnd)
{
    return ShownChannelOf(ctrl, wnd, kRecorderSerial);
}

// The size of the largest ".vrx" file in the recorder's camera-1 folder below the record path; 0 for none.
qint64 RecordedBytes(qint64 recorder)
{
    const QString folder = QRealMonitorDlg::LocalRecordFolder(QSystem::GetInstance()->m_SystemConfig.RecordPath,
                                                              kRecorderName, "Camera 1", QDate::currentDate(),
                                                              recorder);
    qint64 largest = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.vrx")}, QDir::Files))
        largest = qMax(largest, file.size());
    return largest;
}

bool SiteOutputActive(int index)
{
    for (const Sim::DeviceRecord& device : Sim::Site::Instance()->Devices()) {
        if (device.serialNumber == kRecorderSerial)
            return index < device.AlarmOutputCount() && device.alarmOutputActive[size_t(index)];
    }
    return false;
}
} // namespace

// End to end: a scheme links two of the recorder's channels and its first alarm output to a motion alarm;
// the site raises the alarm; the pop-up shows both channels live and the output switched on at the site,
// and the recorded channel is written into the record folder.
class TestAlarmLinkage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmPopsUpItsLinkedVideoAndOutput();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestAlarmLinkage::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAlarmLinkage::cleanupTestCase()
{
    m_client.reset();
}

void TestAlarmLinkage::alarmPopsUpItsLinkedVideoAndOutput()
{
    // The recorder is added; the scheme is stored and read when the client starts again.
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    QVERIFY(WriteScheme(recorder));
    const QString restart = m_client->Restart();
    QVERIFY2(restart.isEmpty(), qPrintable(restart));
    QTRY_VERIFY_WITH_TIMEOUT(RecorderId() >= 0, 10000);
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    QVERIFY(hub);
    AlarmLinkVideo* popup = hub->GetLinkVideo();
    QVERIFY(popup != nullptr);
    QVERIFY(!popup->isVisible());
    QVERIFY(!SiteOutputActive(0));

    Sim::SiteAlarm motion;
    motion.type = kMotion;
    motion.channel = 1;
    QVERIFY(Sim::Site::Instance()->RaiseAlarm(kRecorderSerial, motion));

    // The output opens as the alarm arrives; the pop-up follows within its 3 s throttle.
    QTRY_VERIFY_WITH_TIMEOUT(SiteOutputActive(0), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 15000);
    QRealPlayCtrl* video = popup->VideoArea();
    QCOMPARE(video->GetWndCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(video, 0), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(video, 1), 1, 10000);
    QTableWidget* links = popup->LinkTable();
    QCOMPARE(links->rowCount(), 2);
    QCOMPARE(links->item(0, 1)->text(), QStringLiteral("Lobby Recorder: Camera 1"));
    QTableWidget* outputs = popup->AlarmOutTable();
    QCOMPARE(outputs->rowCount(), 1);
    QCOMPARE(outputs->item(0, 0)->text(), QStringLiteral("Lobby Recorder: Alarm Out 1"));
    auto* outputSwitch = outputs->cellWidget(0, 1)->findChild<LXGUI::LXSwitchButton*>();
    QVERIFY(outputSwitch && outputSwitch->isToggled());

    // The picture of the pop-up: both live windows, the link table and the output switched on.
    popup->resize(1111, 799);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(video, 1), 1, 10000);
    QVERIFY(popup->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_linkage.png")));

    // The recorded link writes its channel into the record folder; the other link is only shown.
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(RecorderId()) > 0, 15000);

    // Closing the pop-up switches its output off at the site.
    popup->close();
    QVERIFY(!SiteOutputActive(0));
}

QTEST_MAIN(TestAlarmLinkage)
#include "tst_alarmlinkage.moc"
