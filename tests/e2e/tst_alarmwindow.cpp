// The client starts the local NVR program of its configuration folder.
#include <sqlite3.h>

#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qivsalarmatlas.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivspicwidget.h"
#include "AlarmCtrl/qminidevrecordplayer.h"
#include "AlarmCtrl/qminilocalrecordplayer.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "media/vrxwriter.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simframedrawer.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/simsitefixture.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const int kMotion = 3;
const int kInput = 2;
// An IVS rule whose record carries the object's box.
const int kIvs = 1003;

qint64 RecorderId()
{
    return E2EClient::OnlineDeviceId(kRecorderName);
}

// The source of the recorder's channel of that kind and number.
QString Source(qint64 recorder, int kind, int number)
{
    const qint64 id = E2EClient::ChannelKey(recorder, kind, number);
    if (id < 0)
        return QString();
    return QStringLiteral("%1$%2$0$%3").arg(recorder).arg(kind == MeridLogic::ChannelAlarmInput ? 3 : 1).arg(id);
}

// Arms the alarm schemes of the keys around the clock, as the scheme page stores them.
bool Arm(const QList<AlarmEventKey_t>& keys)
{
    const QString path = GetConfigFilePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const AlarmEventKey_t& key : keys) {
        QString sql = QStringLiteral("insert into AlarmUniqueID (strEventSource, AlarmType) values ('%1', %2);"
                                     "insert into AlarmBaseInfo (AlarmUniqueID, bOpen) values (last_insert_rowid(), 1);")
                          .arg(key.strEventSource)
                          .arg(key.AlarmType);
        for (int day = 1; day <= 7; ++day)
            sql += QStringLiteral("insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) select "
                                  "AlarmUniqueID, %1, 0, 86399 from AlarmUniqueID where strEventSource = '%2' and "
                                  "AlarmType = %3;")
                       .arg(day)
                       .arg(key.strEventSource)
                       .arg(key.AlarmType);
        ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

QString LogText(const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    QString text;
    if (sqlite3_open(GetConfigFilePath(QStringLiteral("adm_log_alarm.db")).toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

// The row of the current page that shows the alarm of that source and type, -1 when none does.
int RowOf(QAlarmEventModel* model, const QString& source, int type)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        if (info && info->event.key.AlarmType == type && info->event.key.strEventSource == source)
            return row;
    }
    return -1;
}

QPushButton* RowButton(QAlarmEventView* view, int row, int column, const char* name)
{
    QWidget* cell = view->indexWidget(view->model()->index(row, column));
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

int RedPixels(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    }
    return red;
}

// Whether the recorder's schedule keeps the channel (0-based) recorded without a gap from one time to the other.
bool Recorded(int channel, qint64 fromSecs, qint64 toSecs)
{
    qint64 covered = fromSecs;
    for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel, fromSecs, toSecs)) {
        if (span.startSecs > covered)
            return false;
        covered = qMax<qint64>(covered, span.endSecs);
    }
    return covered >= toSecs;
}

// What a video surface shows, read from the frame tag in its pixels.
bool ShownTag(QWidget* surface, Sim::FrameTag* tag)
{
    return surface != nullptr && surface->isVisible() && Sim::DecodeFrameTag(surface->grab().toImage(), tag);
}

QWidget* Surface(QVideoPlayDlg* area)
{
    return area ? reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(0))) : nullptr;
}

int SecondOfDay(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

// A local recording of the channel from the time on, as the alarm linkage leaves one: two seconds of frames.
bool WriteAlarmRecording(const QString& path, int channel, qint64 fromSecs)
{
    const QSize size(352, 288);
    Sim::FrameDrawer drawer(QString::fromLatin1(kRecorderName), QString::fromLatin1(kRecorderSerial), channel, size);
    Media::VrxWriter writer;
    if (!writer.Open(path, size, 512))
        return false;
    for (int i = 0; i < 50; ++i) {
        const qint64 ms = fromSecs * 1000 + i * 40;
        if (!writer.WriteFrame(drawer.Frame(QDateTime::fromMSecsSinceEpoch(ms)), ms))
            return false;
    }
    return writer.Close();
}

template <size_t N>
void Copy(char (&field)[N], const QString& text)
{
    qstrncpy(field, text.toUtf8().constData(), N);
}
} // namespace


// End to end against the site's recorder, whose alarms are armed in the alarm schemes: motion, alarm-input and
// IVS alarms appear in the event module's table; the operator confirms one, which reaches the alarm log, and
// opens the IVS alarm's picture, which shows the rule's object boxes. A row's play button offers the alarm's
// local recording and opens the player, which plays it, the recorder's recording around the alarm and the
// channel live.
class TestAlarmWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void siteAlarmsAreListedConfirmedAndShown();
    void playButtonPlaysTheAlarmInThePlayer();

private:
    std::unique_ptr<E2EClient> m_client;
    QAlarmEventDisplayWnd* m_page = nullptr;
    qint64 m_recorder = -1;
    QString m_channel1;
    QString m_channel2;
    QString m_input1;
    // A channel (0-based) the recorder keeps recorded around now, and its source.
    int m_playedNumber = -1;
    QString m_played;
};

void TestAlarmWindow::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The recorder is added; its alarms are armed in the schemes, which the client reads at start.
    m_recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    m_channel1 = Source(m_recorder, MeridLogic::ChannelVideo, 1);
    m_channel2 = Source(m_recorder, MeridLogic::ChannelVideo, 2);
    m_input1 = Source(m_recorder, MeridLogic::ChannelAlarmInput, 1);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int number = 3; number < 8 && m_playedNumber < 0; ++number) {
        if (Recorded(number, now - 60, now + 600))
            m_playedNumber = number;
    }
    QVERIFY2(m_playedNumber >= 0, "no channel of the recorder records around now");
    m_played = Source(m_recorder, MeridLogic::ChannelVideo, m_playedNumber);
    QVERIFY(!m_channel1.isEmpty() && !m_channel2.isEmpty() && !m_input1.isEmpty() && !m_played.isEmpty());
    QVERIFY(Arm({{m_channel1, kMotion}, {m_input1, kInput}, {m_channel2, kIvs}, {m_played, kMotion}}));
    const QString restarted = m_client->Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(RecorderId() >= 0, 10000);

    // The event module's tab.
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    TalClientApp().m_pHomePage->OpenModule(EVENT_MODULE, window, false);
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    m_page = qobject_cast<QAlarmEventDisplayWnd*>(current.moduleWidget);
    QVERIFY(m_page != nullptr);
    QVERIFY(m_page->isVisible());
    QVERIFY(qobject_cast<QAlarmEventModel*>(m_page->TableView()->model()) != nullptr);
}

void TestAlarmWindow::cleanupTestCase()
{
    m_page = nullptr;
    m_client.reset();
}

void TestAlarmWindow::siteAlarmsAreListedConfirmedAndShown()
{
    QVERIFY(m_page != nullptr);
    QAlarmEventModel* model = qobject_cast<QAlarmEventModel*>(m_page->TableView()->model());
    const int handled = model->GetHandledCount();
    const int unhandled = model->GetUnhandledCount();
    const auto counts = [](int h, int u) { return QStringLiteral("Handled: %1, Unhandled: %2").arg(h).arg(u); };
    QCOMPARE(m_page->CountLabel()->text(), counts(handled, unhandled));

    // The site raises the three alarms.
    Sim::Site* site = m_client->Site().Site();
    Sim::SiteAlarm motion;
    motion.type = kMotion;
    motion.channel = 1;
    QVERIFY(site->RaiseAlarm(kRecorderSerial, motion));
    QVERIFY(site->SetAlarmInput(kRecorderSerial, 1, true));
    Sim::SiteAlarm ivs;
    ivs.type = kIvs;
    ivs.channel = 2;
    ivs.picture = true;
    QVERIFY(site->RaiseAlarm(kRecorderSerial, ivs));
    QTRY_COMPARE_WITH_TIMEOUT(model->GetTotalCount(), handled + unhandled + 3, 10000);
    QTRY_COMPARE(m_page->CountLabel()->text(), counts(handled, unhandled + 3));
    QVERIFY(RowOf(model, m_channel1, kMotion) >= 0 && RowOf(model, m_input1, kInput) >= 0
            && RowOf(model, m_channel2, kIvs) >= 0);

    // The operator confirms the motion alarm with its status button; the log's row takes the handling.
    const int motionRow = RowOf(model, m_channel1, kMotion);
    QPushButton* status = RowButton(m_page->TableView(), motionRow, 8, "btnHandlingStatus");
    QVERIFY(status != nullptr);
    QTest::mouseClick(status, Qt::LeftButton);
    QCOMPARE(model->GetRowEvent(motionRow)->nHandleState, 2);
    QTRY_COMPARE(m_page->CountLabel()->text(), counts(handled + 1, unhandled + 2));
    QTRY_COMPARE_WITH_TIMEOUT(LogText(QStringLiteral("select HANDLE_STAT || '|' || HANDLE_USER from adm_log_alarm "
                                                     "where ALARM_TYPE = %1")
                                          .arg(kMotion)),
                              QStringLiteral("2|admin"), 10000);

    // The IVS alarm's picture, once the log holds its paths, opens in the IVS alarm atlas with its boxes.
    QTRY_VERIFY_WITH_TIMEOUT(!LogText(QStringLiteral("select PIC_PATH from adm_log_alarm where ALARM_TYPE = %1 "
                                                     "and RULE_PATH <> ''")
                                          .arg(kIvs))
                                  .isEmpty(),
                             20000);
    QPushButton* picture = RowButton(m_page->TableView(), RowOf(model, m_channel2, kIvs), 9, "btnImg");
    QVERIFY(picture != nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    QIvsAlarmAtlasDlg* atlas = m_page->IvsAtlas();
    QVERIFY(atlas != nullptr);
    QTRY_VERIFY(atlas->isVisible());
    QCOMPARE(atlas->Atlas()->Cells().size(), 1);
    QIvsPicWidget* cell = atlas->Atlas()->Cells().first();
    QVERIFY(!cell->GetRulePath().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(cell->IsDrawRules() && RedPixels(cell->grab().toImage()) > 50, 10000);

    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_window.png")));
    QVERIFY(atlas->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_atlas.png")));

    // At 1280 pixels the whole table, operation column included, fits without sideways scrolling, and every
    // column title is shown whole.
    QAlarmEventView* table = m_page->TableView();
    QCOMPARE(table->header()->length(), table->viewport()->width());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QHeaderView* header = table->header();
    for (int column = 1; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(header->fontMetrics().horizontalAdvance(title) + 9 <= header->sectionSize(column),
                 qPrintable(QStringLiteral("%1 in %2 pixels").arg(title).arg(header->sectionSize(column))));
    }
    // The handled alarm's status button shows its picture, not an empty square.
    const QImage handledPicture = status->grab().toImage();
    int green = 0;
    for (int y = 0; y < handledPicture.height(); ++y) {
        for (int x = 0; x < handledPicture.width(); ++x) {
            const QRgb p = handledPicture.pixel(x, y);
            green += qGreen(p) > 150 && qRed(p) < 120 && qBlue(p) < 160 ? 1 : 0;
        }
    }
    QVERIFY(green > 20);
    atlas->close();
}

void TestAlarmWindow::playButtonPlaysTheAlarmInThePlayer()
{
    QVERIFY(m_page != nullptr);
    QAlarmEventModel* model = qobject_cast<QAlarmEventModel*>(m_page->TableView()->model());

    // The site raises a motion alarm on a channel it keeps recorded.
    Sim::SiteAlarm motion;
    motion.type = kMotion;
    motion.channel = m_playedNumber;
    QVERIFY(m_client->Site().Site()->RaiseAlarm(kRecorderSerial, motion));
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(model, m_played, kMotion) >= 0, 10000);
    const AlarmEvent_t alarm = model->GetRowEvent(RowOf(model, m_played, kMotion))->event;
    const qint64 alarmSecs = alarm.dtAlarmTime.toSecsSinceEpoch();

    // The recording the alarm linkage kept of it, as the record store lists it.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::ChannelRecord channel;
    QCOMPARE(devices->GetChannel(m_played.section(QLatin1Char('$'), 3).toLongLong(), channel), 0);
    const QString folder = m_client->Env().ConfigDir() + QStringLiteral("/AlarmRecord/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteAlarmRecording(folder + QStringLiteral("motion.vrx"), m_playedNumber, alarmSecs));
    Nexa::IRecordAccessComponent* records = TalClientApp().m_pRecordAccessComponent;
    QVERIFY(records != nullptr);
    Nexa::AlarmRecordInfo recording;
    Copy(recording.szDirectory, folder);
    Copy(recording.szFileName, QStringLiteral("motion.vrx"));
    // Recordings name their channel as the live view does: by the device and the channel's number.
    Copy(recording.szChannelId, QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(m_playedNumber));
    Copy(recording.szTitle1, QString::fromLatin1(kRecorderName));
    Copy(recording.szTitle2, QString::fromStdString(channel.m_name));
    const QByteArray channelText = alarm.strChannelText.toUtf8();
    QVERIFY(records->AddAlarmRecord(&recording, uint32_t(alarmSecs), kMotion, channelText.constData()) >= 0);

    // The row's play button offers the recording in a menu, which runs its own loop: it is answered from
    // inside it.
    QPushButton* play = RowButton(m_page->TableView(), RowOf(model, m_played, kMotion), 9, "btnPlay");
    QVERIFY(play != nullptr);
    const QStringList offered = ClickAndTakeFirstMenuEntry(play);
    const QString title = QString::fromLatin1(kRecorderName) + QStringLiteral(" / ")
                          + QString::fromStdString(channel.m_name);
    QCOMPARE(offered, QStringList{title});

    // The player opens from the window on its local recording.
    QAlarmEventPlayer* player = m_page->Player();
    QVERIFY(player != nullptr);
    QCOMPARE(player->parentWidget(), static_cast<QWidget*>(m_page));
    QTRY_VERIFY(player->isVisible());
    QCOMPARE(player->GetTitle(), title);
    auto* btnLocal = player->findChild<QPushButton*>(QStringLiteral("btnLocal"));
    auto* btnDev = player->findChild<QPushButton*>(QStringLiteral("btnDev"));
    auto* btnReal = player->findChild<QPushButton*>(QStringLiteral("btnReal"));
    QVERIFY(btnLocal && btnDev && btnReal);
    QVERIFY(btnLocal->isChecked());
    const uint16_t recorderHash = Sim::DeviceHash(QString::fromLatin1(kRecorderSerial));
    Sim::FrameTag tag;
    QTRY_VERIFY_WITH_TIMEOUT(ShownTag(Surface(player->GetLocalPlayer()->GetVideoPlayDlg()), &tag), 10000);
    QCOMPARE(tag.deviceHash, recorderHash);
    QCOMPARE(tag.channel, m_playedNumber);

    // "Device Record": the recorder's recording from five seconds before the alarm.
    QTest::mouseClick(btnDev, Qt::LeftButton);
    QMiniDevRecordPlayer* remote = player->GetDevPlayer();
    QVERIFY(remote->IsPlaying());
    QCOMPARE(remote->GetStartTime(), alarmSecs - 5);
    QCOMPARE(remote->GetEndTime(), alarmSecs + 15);
    QTRY_VERIFY_WITH_TIMEOUT(ShownTag(remote->GetVideoArea(), &tag), 10000);
    QCOMPARE(tag.deviceHash, recorderHash);
    QCOMPARE(tag.channel, m_playedNumber);
    // The first pictures shown lie in the five seconds before the alarm (the play goes on meanwhile, so not
    // an exact second); counted round the clock, so an alarm just after midnight reads the same.
    const int sinceStart = (int(tag.secondOfDay) - SecondOfDay(alarmSecs - 5) + 86400) % 86400;
    QVERIFY2(sinceStart < 5, qPrintable(QStringLiteral("frame at %1, alarm at %2")
                                            .arg(tag.secondOfDay)
                                            .arg(SecondOfDay(alarmSecs))));
    QVERIFY(player->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_player.png")));

    // "Real": the channel live.
    QTest::mouseClick(btnReal, Qt::LeftButton);
    QVERIFY(!remote->IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(ShownTag(Surface(player->GetRealPlayCtrl()->GetVideoPlayDlg()), &tag)
                                 && tag.deviceHash == recorderHash,
                             10000);
    QCOMPARE(tag.channel, m_playedNumber);
    QVERIFY(player->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_player_live.png")));
    player->close();
    QVERIFY(!player->GetLocalPlayer()->IsPlaying() && !remote->IsPlaying());
}

QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
