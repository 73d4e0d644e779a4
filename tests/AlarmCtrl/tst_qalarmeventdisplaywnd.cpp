/*
 * Drives the alarm event window against the AlarmEventManager singleton: alarms go into the hub's
 * model, and the results are read back from the window's labels, page bar and check boxes, and
 * from the model and the hub's database signals. The fixture must bring up environment, user, SDK
 * entity and hub in that order before the window, and takes them down in reverse around every
 * test. The window is handed no model of its own, so the tests and the window meet in the hub's
 * one model. The last test also needs a record component published through TalClientApp before the
 * play button is pressed.
 */
#include <sqlite3.h>

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "PlayBackCtrl/Query/qpagecomponent.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"
#include "AlarmEventData/alarmtablefixture.h"
#include "support/clickandtakefirstmenuentry.h"

// The event module's window over a running hub: counts, paging, the switches and batch handling.
class TestQAlarmEventDisplayWnd : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void countsFollowTheTableAndPerPageStartsAtPageOne();
    void switchesStayInStepWithTheStatusFlags();
    void batchHandlingConfirmsTheCheckedRows();
    void layoutRecordOnlyForTheRestoringStartPage();
    void playButtonPlaysTheChosenLocalRecording();

private:
    // Looks a child up by type and object name together. findChild gives null when either does not
    // fit, and the callers use the result unchecked, so a renamed widget ends the test program
    // rather than failing one check.
    template <class T>
    T* Child(const char* name) const
    {
        return m_wnd->findChild<T*>(QLatin1String(name));
    }
    QAlarmEventModel* Model() const { return m_hub->GetEventModel(); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LoggedInUser> m_user;
    // Not owned through a smart pointer: the entity comes from ORBSDKFactory and goes back through
    // ReleaseSDKEntity.
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    // A counted reference to the singleton; cleanup() drops it before DestroyInstance().
    QSharedPointer<AlarmEventManager> m_hub;
    std::unique_ptr<QAlarmEventDisplayWnd> m_wnd;
};

void TestQAlarmEventDisplayWnd::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_user.reset(new LoggedInUser("operator"));
    // The configuration path depends on m_env and has to be set before the factory creates the
    // entity.
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    QCOMPARE(m_hub->Init(m_entity), 0);
    // Built after the hub has been initialised, because the counts and the paging are tested on
    // the hub's model.
    m_wnd.reset(new QAlarmEventDisplayWnd(nullptr));
    m_wnd->show();
}

void TestQAlarmEventDisplayWnd::cleanup()
{
    // The window goes first, while the hub, the entity and the environment it was built over still
    // exist.
    m_wnd.reset();
    m_hub.reset();
    AlarmEventManager::DestroyInstance();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_user.reset();
    m_env.reset();
}

void TestQAlarmEventDisplayWnd::countsFollowTheTableAndPerPageStartsAtPageOne()
{
    QCOMPARE(m_wnd->CountLabel()->text(), QStringLiteral("Handled: 0, Unhandled: 0"));
    QCOMPARE(m_wnd->PageBar()->GetPageCount(), 1);
    QVERIFY(!Child<QCheckBox>("chkDisableSound")->isVisible());

    auto* perPage = m_wnd->PageBar()->findChild<QComboBox*>();
    QVERIFY(perPage);
    // findData() matches the value stored with the entry, not its text, so the wording of the list
    // does not matter here.
    perPage->setCurrentIndex(perPage->findData(20));
    Model()->AddEvents(TableAlarms(0, 50), {});
    QCOMPARE(m_wnd->CountLabel()->text(), QStringLiteral("Handled: 0, Unhandled: 50"));
    // 50 alarms at 20 a page make pages of 20, 20 and 10 rows.
    QCOMPARE(m_wnd->PageBar()->GetPageCount(), 3);

    // On the last page, a larger page size takes both the table and the bar back to the first page.
    m_wnd->PageBar()->SetCurrentPage(3);
    // The bar counts pages from 1 and the model from 0: page 3 of the bar is page 2 of the model
    // and holds the 10 rows left after 40.
    m_wnd->OnPage(3);
    QCOMPARE(Model()->GetPage(), 2);
    QCOMPARE(Model()->rowCount(), 10);
    perPage->setCurrentIndex(perPage->findData(50));
    QCOMPARE(Model()->GetPageSize(), 50);
    QCOMPARE(Model()->GetPage(), 0);
    QCOMPARE(m_wnd->PageBar()->GetCurrentPage(), 1);
    QCOMPARE(m_wnd->PageBar()->GetPageCount(), 1);
}

void TestQAlarmEventDisplayWnd::switchesStayInStepWithTheStatusFlags()
{
    AlarmEventStatusManager* status = m_hub->GetStatusManager();
    QSignalSpy popup(status, &AlarmEventStatusManager::SignalLinkVideoDisabled);
    // Switched elsewhere: the box follows without sending the change back.
    status->SetPopupStatus(true);
    QVERIFY(Child<QCheckBox>("chkDisableLinkVideo")->isChecked());
    // A count of 2 would show that the box, in following the flag, had set it again.
    QCOMPARE(popup.size(), 1);
    QTest::mouseClick(Child<QCheckBox>("chkDisableLinkVideo"), Qt::LeftButton);
    QVERIFY(!status->GetPopupStatus());

    QTest::mouseClick(Child<QCheckBox>("chkStopRefresh"), Qt::LeftButton);
    QVERIFY(status->IsDisplayStopped());
    status->SetDisplayStopped(false);
    QVERIFY(!Child<QCheckBox>("chkStopRefresh")->isChecked());
}

void TestQAlarmEventDisplayWnd::batchHandlingConfirmsTheCheckedRows()
{
    Model()->AddEvents(TableAlarms(0, 3), {});
    QSignalSpy stored(m_hub->GetDBManager(), &AlarmEventDBManager::SignalConfirmedEvent);
    // Rows 0 and 2 are ticked and row 1 is left between them, so handling a whole range instead of
    // the ticked rows would show.
    QVERIFY(Model()->setData(Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(Model()->setData(Model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QTest::mouseClick(Child<QPushButton>("btnConfirmSelections"), Qt::LeftButton);

    QCOMPARE(m_wnd->CountLabel()->text(), QStringLiteral("Handled: 2, Unhandled: 1"));
    // One signal for each confirmed row, not one for the batch.
    QCOMPARE(stored.size(), 2);
    QCOMPARE(Model()->GetRowEvent(1)->nHandleState, 16);
    // Anchored at the end only: other text may stand before the time, as in "... Handling
    // Time:2024-05-06 07:08:09", but nothing may follow it.
    const QRegularExpression remark(QStringLiteral("Handling Time:\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(remark.match(Model()->GetRowEvent(0)->strHandleMessage).hasMatch(),
             qPrintable(Model()->GetRowEvent(0)->strHandleMessage));
}

void TestQAlarmEventDisplayWnd::layoutRecordOnlyForTheRestoringStartPage()
{
    // A reference into the shared settings, so the assignments in the loop reach the window; the
    // old value is put back after the loop.
    int& startPage = QSystem::GetInstance()->m_SystemConfig.InitialPage;
    const int saved = startPage;
    for (const int page : {4, 0}) {
        startPage = page;
        QRecoverSubWndBase* record = nullptr;
        // The event carries the address of the local pointer, and the window answers by writing
        // through it. sendEvent() returns after the handler has run, so the address stays valid
        // and the answer can be read at once.
        QTalUIEvent request(UIEVENT_RECOVER_RECORD, 2, &record);
        QCoreApplication::sendEvent(m_wnd.get(), &request);
        if (page != 4) {
            QVERIFY(!record);
            continue;
        }
        QVERIFY(record);
        QCOMPARE(record->tabPos, 2);
        QCOMPARE(record->moduleIndex, int(EVENT_MODULE));
        QCOMPARE(record->className, QByteArray("QRecoverSubWndBase"));
        QVERIFY(record->isActive);
        // The record now belongs to the sender of the event, which has to delete it.
        delete record;
    }
    startPage = saved;
}

void TestQAlarmEventDisplayWnd::playButtonPlaysTheChosenLocalRecording()
{
    // A local recording made for the alarm of the row, as the record store keeps it.
    Nexa::CRecordAccessInstance recordInstance;
    Nexa::IRecordAccessComponent* records =
        recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(records);
    TalClientApp().m_pRecordAccessComponent = records;
    // Undoes the global set-up also when a failed check returns early. Declared after
    // recordInstance, it is destroyed before it, so the application's pointer is cleared while the
    // component's owner still exists.
    struct Forget
    {
        ~Forget()
        {
            TalClientApp().m_pRecordAccessComponent = nullptr;
            Nexa::CPicRecHandlerInstance::UninitDBHandler();
        }
    } forget;
    const AlarmEvent_t alarm = TableAlarm(7, 3);
    const QByteArray channelText = alarm.strChannelText.toUtf8();
    // The component's folder text ends with its separator; the window joins it to the name as it is.
    const QString folder = m_env->ConfigDir() + QStringLiteral("/Alarm Records/");
    Nexa::AlarmRecordInfo seeded;
    qstrncpy(seeded.szDirectory, folder.toUtf8().constData(), sizeof seeded.szDirectory);
    qstrncpy(seeded.szFileName, "alarm_7.vrx", sizeof seeded.szFileName);
    qstrncpy(seeded.szChannelId, channelText.constData(), sizeof seeded.szChannelId);
    qstrncpy(seeded.szTitle1, "Lobby Recorder", sizeof seeded.szTitle1);
    qstrncpy(seeded.szTitle2, "Gate", sizeof seeded.szTitle2);
    // The recording is filed under the alarm's second, the 3 and the channel text, so these have
    // to agree with the alarm added to the model below.
    QVERIFY(records->AddAlarmRecord(&seeded, uint32_t(alarm.dtAlarmTime.toSecsSinceEpoch()), 3,
                                    channelText.constData())
            >= 0);
    Model()->AddEvents({alarm}, {});

    QAlarmEventView* view = m_wnd->TableView();
    QPushButton* play = nullptr;
    // The button sits in a cell widget of row 0. The search goes over the columns and stops at the
    // first hit, so the test does not depend on the column order.
    for (int column = 0; column < Model()->columnCount() && !play; ++column) {
        if (QWidget* cell = view->indexWidget(Model()->index(0, column)))
            play = cell->findChild<QPushButton*>(QStringLiteral("btnPlay"));
    }
    QVERIFY(play);

    // The menu of the recordings runs its own loop: it is answered from inside it.
    const QStringList offered = ClickAndTakeFirstMenuEntry(play);
    QCOMPARE(offered, QStringList{QStringLiteral("Lobby Recorder / Gate")});

    auto* player = m_wnd->findChild<QAlarmEventPlayer*>();
    QVERIFY(player);
    // Polled, because the player may come into view only after control has returned to the event
    // loop.
    QTRY_VERIFY(player->isVisible());
    QCOMPARE(player->GetFilePath(), folder + QStringLiteral("alarm_7.vrx"));
    player->close();
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestQAlarmEventDisplayWnd)
#include "tst_qalarmeventdisplaywnd.moc"
