// The client starts the local NVR program of its configuration folder.
#include <sqlite3.h>

#include <QtTest>

#include <QToolButton>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "AlarmCtrl/AlarmSchemeData/weekplanfixtures.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kAlarmHostName[] = "Perimeter Alarm Host";
const int kMotion = 3;
const int kChannelNode = 3;
const int kQuarter = 900;

bool SavedNotified()
{
    for (const auto& one : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History()) {
        if (one.text == QStringLiteral("Alarm scheme is saved sucessfully."))
            return true;
    }
    return false;
}

// Clicks a node of a device tree as the operator does; double with dbl.
void ClickNode(MeridComponent::GroupTreeCtrl* tree, int kind, qint64 id, bool dbl = false)
{
    QModelIndex index;
    QTRY_VERIFY_WITH_TIMEOUT((index = TreeCheckBox::Shown(tree, kind, id)).isValid(), 10000);
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    if (dbl)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

const char kCameraName[] = "Entrance Bullet";
const char kCameraSerial[] = "KVC4B0002";
const int kDeviceNode = 2;

QAlarmListItem* TypeItem(QAlarmListItemView* list, int type)
{
    for (QAlarmListItem* item : list->Items()) {
        if (item->GetId() == type)
            return item;
    }
    return nullptr;
}

// The rows of the event module's alarm list that show an alarm of that source and type.
int RowsOf(QAlarmEventModel* model, const QString& source, int type)
{
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        rows += info && info->event.key.AlarmType == type && info->event.key.strEventSource == source ? 1 : 0;
    }
    return rows;
}

// The camera raises an alarm of the type on its channel; the event module's list, opened from the home page,
// shows it once the scheme arms it. False when it did not come.
bool AlarmListed(const QString& source, int type)
{
    auto* events = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    auto* model = events ? qobject_cast<QAlarmEventModel*>(events->TableView()->model()) : nullptr;
    if (model == nullptr)
        return false;
    const int before = RowsOf(model, source, type);
    Sim::SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = 0;
    if (!Sim::Site::Instance()->RaiseAlarm(kCameraSerial, alarm))
        return false;
    return QTest::qWaitFor([&] { return RowsOf(model, source, type) > before; }, KorvaneTest::WaitMs(10000));
}

// A scheme kept in the file as an earlier version kept it: on, around the clock.
bool StoreOpenScheme(const AlarmEventKey_t& key)
{
    const QString path = GetConfigFilePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    QString sql = QStringLiteral("insert into AlarmUniqueID (strEventSource, AlarmType) values ('%1', %2);"
                                 "insert into AlarmBaseInfo (AlarmUniqueID, bOpen) values (last_insert_rowid(), 1);")
                      .arg(key.strEventSource)
                      .arg(key.AlarmType);
    for (int day = 1; day <= 7; ++day)
        sql += QStringLiteral("insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) select AlarmUniqueID, "
                              "%1, 0, 86399 from AlarmUniqueID where strEventSource = '%2' and AlarmType = %3;")
                   .arg(day)
                   .arg(key.strEventSource)
                   .arg(key.AlarmType);
    const bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
} // namespace

// End to end: the operator opens the event configuration module, switches on the motion alarm of the
// recorder's first channel with map flashing, a linked camera in window 1 and a period around now today
// and none tomorrow, and saves; a store read afresh from the file holds the scheme and arms it now. A
// single-channel camera's channel and device nodes show one scheme, whose alarms reach the event list, also
// when an earlier version kept it under the channel.
class TestAlarmScheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void schemeEditedOnThePageIsSavedAndArmed();
    void singleCameraNodesShareOneSchemeThatFires();
    void schemeKeptUnderTheChannelIsStillFound();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestAlarmScheme::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAlarmScheme::cleanupTestCase()
{
    m_client.reset();
}

void TestAlarmScheme::schemeEditedOnThePageIsSavedAndArmed()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1366, 860);
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kAlarmHostName, "192.168.1.140") >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 1) >= 0, 10000);

    // The event configuration module from the home page.
    auto* page = qobject_cast<QAlarmSchemeEditor*>(E2EClient::OpenModule(EVENT_CFG_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    const QAlarmSchemeEditor::Form& ui = page->GetForm();

    // The recorder's first channel and its motion alarm, switched on with map flashing.
    const qint64 first = E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 0);
    const QString source = QStringLiteral("%1$1$0$%2").arg(recorder).arg(first);
    ClickNode(page->DeviceTree(), kChannelNode, first);
    QTRY_COMPARE(page->CurrentKey().strEventSource, source);
    QAlarmListItem* motion = nullptr;
    for (QAlarmListItem* item : ui.listChannel->Items()) {
        if (item->GetId() == kMotion)
            motion = item;
    }
    QVERIFY(motion != nullptr);
    QCOMPARE(motion->text(), QStringLiteral("Motion Detect"));
    QTest::mouseClick(motion, Qt::LeftButton);
    QCOMPARE(page->CurrentKey(), AlarmEventKey_t(source, kMotion));
    QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QVERIFY(ui.btnOpenStatus->isToggled());
    QTRY_VERIFY(motion->HasMark());
    auto* flash = page->NotifyEditor()->findChild<LXGUI::LXSwitchButton*>(QStringLiteral("btnEmapTinkle"));
    QTest::mouseClick(flash, Qt::LeftButton, Qt::NoModifier, flash->rect().center());
    QVERIFY(flash->isToggled());

    // A camera of the recorder in window 1 of a four-window pop-up.
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    QAlarmVideoEditor* video = page->VideoEditor();
    QTRY_VERIFY(video->isVisible());
    QToolButton* four = video->SplitControl()->ToolBar()->SplitButton(4);
    QVERIFY(four != nullptr);
    QTest::mouseClick(four, Qt::LeftButton);
    QCOMPARE(video->Preview()->GetWndCount(), 4);
    QTest::mouseClick(video->Preview()->GetPane(0)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(video->Preview()->GetSelectedWnd(), 0);
    ClickNode(video->Tree(), kChannelNode, E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 1), true);
    LinkVideoInfo_t linked;
    video->GetLinkVideoInfo(&linked);
    QCOMPARE(linked.mapLinkVideo.keys(), QList<int>{0});
    QCOMPARE(linked.mapLinkVideo.value(0).strLinkDevID, QStringLiteral("%1$1$0$1").arg(recorder));

    // Today one period around now, tomorrow none.
    QTest::mouseClick(ui.btnDefTime, Qt::LeftButton);
    QAlarmDefenceTimeEditor* week = page->DefenceTimeEditor();
    QTRY_VERIFY(week->isVisible());
    const int today = QDate::currentDate().dayOfWeek() % 7;
    const int tomorrow = (today + 1) % 7;
    auto* todayRow = week->findChild<QAlarmDayEditor*>(QStringLiteral("editor%1").arg(today));
    auto* tomorrowRow = week->findChild<QAlarmDayEditor*>(QStringLiteral("editor%1").arg(tomorrow));
    QVERIFY(todayRow != nullptr && tomorrowRow != nullptr);
    DayBarMouse(todayRow).Drag(0, 86399);
    DayBarMouse(tomorrowRow).Drag(0, 86399);
    QCOMPARE(RowText(todayRow), QString());
    QCOMPARE(RowText(tomorrowRow), QString());
    const int now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    const int begin = qMax(0, now / kQuarter * kQuarter - kQuarter);
    const int end = qMin(86399, begin + 3 * kQuarter);
    DayBarMouse(todayRow).Drag(begin, end);
    AlarmDefenceTime_t drawn;
    todayRow->GetTimeList(drawn);
    QCOMPARE(drawn.size(), 1);
    QVERIFY2(drawn.first().Begin <= now && now <= drawn.first().End, qPrintable(RowText(todayRow)));

    // Save; the store saves in the background and says so.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(SavedNotified(), 10000);
    QTRY_VERIFY(ui.lblSettingType->width() >= ui.lblSettingType->sizeHint().width());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_scheme_page.png")));
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    QTRY_VERIFY(video->isVisible());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_scheme_page_video.png")));

    // A store read afresh from the file.
    AlarmSchemeManager store(GetConfigFilePath(QStringLiteral("AlarmScheme.db")));
    const AlarmEventKey_t key(source, kMotion);
    AlarmScheme_t scheme;
    QCOMPARE(store.GetAlarmScheme(key, scheme), 0);
    QVERIFY(scheme.bOpen);
    QVERIFY(scheme.stBaseInfo.bEmapTwinkle && !scheme.stBaseInfo.bOpenSound && !scheme.stBaseInfo.bSendEmail);
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.keys(), QList<int>{0});
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.value(0).strLinkDevID, QStringLiteral("%1$1$0$1").arg(recorder));
    QCOMPARE(PeriodsText(scheme.lstDefenceTime[today]), PeriodsText(drawn));
    QVERIFY(scheme.lstDefenceTime[tomorrow].isEmpty());
    QVERIFY(store.IsAlarmArmed(key));
}

void TestAlarmScheme::singleCameraNodesShareOneSchemeThatFires()
{
    const qint64 camera = E2EClient::AddSiteDevice(kCameraName, "192.168.1.64");
    QVERIFY(camera >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::ChannelKey(camera, MeridLogic::ChannelVideo, 0) >= 0, 10000);
    const QString source = QStringLiteral("%1$1$0$0").arg(camera);

    // On the camera's channel node: the camera's source, with the camera's types.
    auto* page = qobject_cast<QAlarmSchemeEditor*>(E2EClient::OpenModule(EVENT_CFG_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    const QAlarmSchemeEditor::Form& ui = page->GetForm();
    ClickNode(page->DeviceTree(), kChannelNode, E2EClient::ChannelKey(camera, MeridLogic::ChannelVideo, 0));
    QTRY_COMPARE(page->CurrentKey().strEventSource, source);
    QCOMPARE(page->SourceKind(), 1);
    QAlarmListItem* motion = TypeItem(ui.listChannel, kMotion);
    QVERIFY(motion != nullptr);
    QTest::mouseClick(motion, Qt::LeftButton);
    QCOMPARE(page->CurrentKey(), AlarmEventKey_t(source, kMotion));
    QVERIFY(!ui.btnOpenStatus->isToggled());
    QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QTRY_VERIFY(motion->HasMark());
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(SavedNotified(), 10000);

    // The device node shows the same scheme.
    ClickNode(page->DeviceTree(), 1, 1);
    QTRY_COMPARE(page->CurrentKey().strEventSource, QString());
    ClickNode(page->DeviceTree(), kDeviceNode, camera);
    QTRY_COMPARE(page->CurrentKey().strEventSource, source);
    QTRY_VERIFY(TypeItem(ui.listChannel, kMotion)->HasMark());

    // The camera's motion reaches the event list.
    QVERIFY(AlarmListed(source, kMotion));
}

void TestAlarmScheme::schemeKeptUnderTheChannelIsStillFound()
{
    const qint64 camera = E2EClient::OnlineDeviceId(kCameraName);
    QVERIFY(camera >= 0);
    const qint64 channel = E2EClient::ChannelKey(camera, MeridLogic::ChannelVideo, 0);
    QVERIFY(channel >= 0);
    const QString source = QStringLiteral("%1$1$0$0").arg(camera);
    const int videoLost = 1;
    // The store as an earlier version left it: the camera's video-loss scheme under its channel.
    const QString restarted = m_client->Restart([&] {
        QVERIFY(StoreOpenScheme(AlarmEventKey_t(QStringLiteral("%1$1$0$%2").arg(camera).arg(channel), videoLost)));
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kCameraName) == camera, 10000);

    auto* page = qobject_cast<QAlarmSchemeEditor*>(E2EClient::OpenModule(EVENT_CFG_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    ClickNode(page->DeviceTree(), kChannelNode, channel);
    QTRY_COMPARE(page->CurrentKey().strEventSource, source);
    QTRY_VERIFY(TypeItem(page->GetForm().listChannel, videoLost)->HasMark());
    QVERIFY(TypeItem(page->GetForm().listChannel, kMotion)->HasMark());

    QVERIFY(AlarmListed(source, videoLost));
}

QTEST_MAIN(TestAlarmScheme)
#include "tst_alarmscheme.moc"
