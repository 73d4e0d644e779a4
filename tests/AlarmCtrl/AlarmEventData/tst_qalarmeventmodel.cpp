#include <QtTest>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "support/korvanetestenv.h"
#include "AlarmCtrl/AlarmEventData/alarmtablefixture.h"
#include "View/Common/alarmtypename.h"

namespace {
QStringList NotificationTexts()
{
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << shown.text;
    return texts;
}
} // namespace

class TestQAlarmEventModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keepsTheNewestThousand();
    void batchLargerThanTheCapKeepsItsNewest();
    void smallBatchMovesRowsLargeBatchResets();
    void queuedAlarmsArriveOnTheTick();
    void paging();
    void typeText_data();
    void typeText();
    void remarkEditHandlesTheRow();
    void confirmSelectionsOnALaterPage();
    void confirmedElsewhere();
    void handlingThatCannotBeStoredIsPutBack();
    void armingStateRemark();
    void sourceNamesAskedOncePerBatch();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LoggedInUser> m_user;
    std::unique_ptr<QAlarmEventModel> m_model;
};

void TestQAlarmEventModel::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_user.reset(new LoggedInUser("operator1"));
    m_model.reset(new QAlarmEventModel);
    m_model->SetLookups(TableLookups());
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestQAlarmEventModel::cleanup()
{
    m_model.reset();
    m_user.reset();
    m_env.reset();
}

void TestQAlarmEventModel::keepsTheNewestThousand()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 1000), {});
    QCOMPARE(model.GetTotalCount(), 1000);
    QCOMPARE(NumberOf(model, 0), 999);
    // The oldest row (last page, bottom) is handled.
    model.SetPage(49);
    QCOMPARE(NumberOf(model, 19), 0);
    QVERIFY(model.setData(model.index(19, 8), QVariant(), QAlarmEventModel::RoleState));
    QCOMPARE(model.GetHandledCount(), 1);
    QCOMPARE(model.GetUnhandledCount(), 999);

    QSignalSpy counts(&model, &QAlarmEventModel::SignalHandleCountChanged);
    model.AddEvents({TableAlarm(1000)}, {});
    QCOMPARE(model.GetTotalCount(), 1000);
    QCOMPARE(NumberOf(model, 19), 1);
    QCOMPARE(model.GetHandledCount(), 0);
    QCOMPARE(model.GetUnhandledCount(), 1000);
    QCOMPARE(counts.last(), QVariantList({0, 1000}));
    // The new alarm on top carries nothing of the handled row that made room for it.
    model.SetPage(0);
    QCOMPARE(NumberOf(model, 0), 1000);
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("N/A"));
    QCOMPARE(model.index(0, 6).data().toString(), QStringLiteral("N/A"));
    QVERIFY(model.index(0, 7).data().toString().isEmpty());
    QCOMPARE(model.index(0, 8).data(QAlarmEventModel::RoleState).toInt(), 16);
    model.SetPage(49);

    // An unhandled oldest row takes its count with it.
    model.AddEvents({TableAlarm(1001)}, {});
    QCOMPARE(model.GetUnhandledCount(), 1000);
    QCOMPARE(NumberOf(model, 19), 2);
}

void TestQAlarmEventModel::batchLargerThanTheCapKeepsItsNewest()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 10), {});
    QVERIFY(model.setData(model.index(9, 8), QVariant(), QAlarmEventModel::RoleState));

    // Alarms 10..1209 in one batch: the old rows and the batch's first 200 go out again. One handled
    // record belongs to an alarm that goes, one to an alarm that stays.
    QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>> handling;
    for (const int number : {100, 700}) {
        AlarmEventHandleInfo_t info;
        info.event = TableAlarm(number);
        info.nHandleState = 2;
        info.strHandleUser = QStringLiteral("supervisor");
        info.strHandleMessage = QStringLiteral("seen %1").arg(number);
        handling[info.event.key] << info;
    }
    QSignalSpy counts(&model, &QAlarmEventModel::SignalHandleCountChanged);
    model.AddEvents(TableAlarms(10, 1210), handling);
    QCOMPARE(model.GetTotalCount(), 1000);
    QCOMPARE(counts.last(), QVariantList({1, 999}));
    QCOMPARE(NumberOf(model, 0), 1209);
    model.SetPage(49);
    QCOMPARE(NumberOf(model, 19), 210);
    model.SetPage(25);
    QCOMPARE(NumberOf(model, 9), 700);
    QCOMPARE(model.index(9, 5).data().toString(), QStringLiteral("supervisor"));
    QCOMPARE(model.index(9, 7).data().toString(), QStringLiteral("seen 700"));
    QCOMPARE(model.index(9, 8).data(QAlarmEventModel::RoleState).toInt(), 2);
    QCOMPARE(model.index(8, 8).data(QAlarmEventModel::RoleState).toInt(), 16);
}

void TestQAlarmEventModel::smallBatchMovesRowsLargeBatchResets()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 20), {});
    model.setData(model.index(19, 0), 2, Qt::CheckStateRole); // pushed off by the next batch
    model.setData(model.index(0, 0), 2, Qt::CheckStateRole);  // moves down with its row

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy rows(&model, &QAlarmEventModel::SignalRowCountChanged);
    model.AddEvents(TableAlarms(20, 23), {});
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().mid(1), QVariantList({17, 19}));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().mid(1), QVariantList({0, 2}));
    QCOMPARE(reset.size(), 0);
    QCOMPARE(rows.last().first().toInt(), 20);
    QCOMPARE(NumberOf(model, 0), 22);
    QCOMPARE(model.index(3, 0).data(Qt::CheckStateRole).toInt(), 2);
    model.SetPage(1);
    QCOMPARE(model.index(2, 0).data(Qt::CheckStateRole).toInt(), 0); // the row pushed to page 1 lost its check
    model.SetPage(0);

    // A batch of a page or more on a full page changes every row in place: no reset, no rows moved.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy replacing(&model, &QAlarmEventModel::SignalPageReplacing);
    model.setData(model.index(5, 0), 2, Qt::CheckStateRole);
    model.AddEvents(TableAlarms(23, 43), {});
    QCOMPARE(reset.size(), 2); // the two page changes
    QCOMPARE(removed.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(replacing.size(), 1);
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.last().at(1).toModelIndex(), model.index(19, 9));
    QCOMPARE(NumberOf(model, 0), 42);
    QCOMPARE(model.index(5, 0).data(Qt::CheckStateRole).toInt(), 0); // checks do not pass to the new rows
    // A page that gains rows from it is reset.
    QAlarmEventModel growing;
    growing.AddEvents(TableAlarms(0, 5), {});
    QSignalSpy growingReset(&growing, &QAbstractItemModel::modelReset);
    growing.AddEvents(TableAlarms(5, 30), {});
    QCOMPARE(growingReset.size(), 1);
    QCOMPARE(growing.rowCount(), 20);

    // A partly filled page only loses what runs past its end.
    QAlarmEventModel partial;
    partial.AddEvents(TableAlarms(0, 18), {});
    QSignalSpy partialRemoved(&partial, &QAbstractItemModel::rowsRemoved);
    partial.AddEvents(TableAlarms(18, 23), {});
    QCOMPARE(partialRemoved.first().mid(1), QVariantList({15, 17}));
    QCOMPARE(partial.rowCount(), 20);
}

void TestQAlarmEventModel::queuedAlarmsArriveOnTheTick()
{
    QAlarmEventModel& model = *m_model;
    for (int i = 0; i < 3; ++i)
        model.QueueEvent(TableAlarm(i));
    QCOMPARE(model.rowCount(), 0);
    QTRY_COMPARE(model.rowCount(), 3);
    QCOMPARE(NumberOf(model, 0), 0);
    QCOMPARE(NumberOf(model, 2), 2);
}

void TestQAlarmEventModel::paging()
{
    QAlarmEventModel& model = *m_model;
    model.SetPage(3);
    QCOMPARE(model.GetPage(), 0);
    model.AddEvents(TableAlarms(0, 45), {});
    model.SetPage(7);
    QCOMPARE(model.GetPage(), 2);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(0, 0).data().toInt(), 41);
    QVERIFY(!model.GetRowEvent(5));
    model.SetPageSize(0);
    model.SetPageSize(-3);
    QCOMPARE(model.GetPageSize(), 20);
    QCOMPARE(model.GetPage(), 2);
    model.SetPageSize(50);
    QCOMPARE(model.GetPage(), 0);
    QCOMPARE(model.rowCount(), 45);
}

void TestQAlarmEventModel::typeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("object word and occur") << 303 << 1 << "human" << "/Human/Occur";
    QTest::newRow("bypass mode change: name alone") << 48 << 1 << "human" << "";
    QTest::newRow("arm mode change occurs") << 47 << 1 << "" << "";
    QTest::newRow("arm mode change disappears") << 47 << 2 << "" << "/Disappear";
    QTest::newRow("counted persons") << 1 << 1 << "NumDetection$12" << "(12person)/Occur";
    QTest::newRow("count without number") << 1 << 1 << "NumDetection" << "/Occur";
    QTest::newRow("unknown word") << 1 << 2 << "Human" << "/Disappear";
}

void TestQAlarmEventModel::typeText()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QString, word);
    QFETCH(QString, suffix);
    QAlarmEventModel& model = *m_model;
    model.AddEvents({TableAlarm(4, type, status, word.toUtf8().constData())}, {});
    QCOMPARE(model.index(0, 2).data().toString(), GetAlarmTypeName(type) + suffix);
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("NVR-1"));
    QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("Cam 4"));
}

void TestQAlarmEventModel::remarkEditHandlesTheRow()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 2), {});
    const QModelIndex remark = model.index(0, 7);
    QVERIFY(model.flags(remark) & Qt::ItemIsEditable);
    QVERIFY(!model.setData(remark, QString(), Qt::EditRole));

    QSignalSpy writes(&model, &QAlarmEventModel::SignalRequestWriteToLog);
    QVERIFY(model.setData(remark, QStringLiteral("checked"), Qt::EditRole));
    QCOMPARE(writes.size(), 1);
    const AlarmEventHandleInfo_t* info = model.GetRowEvent(0);
    QCOMPARE(info->nHandleState, 2);
    QCOMPARE(info->strHandleUser, QStringLiteral("operator1"));
    QCOMPARE(info->strHandleMessage,
             QStringLiteral("checked Handling Time:") + info->dtHandleTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("operator1"));
    QVERIFY(!(model.flags(remark) & Qt::ItemIsEditable));
    QVERIFY(!model.data(remark, Qt::EditRole).isValid());
    QVERIFY(!model.setData(remark, QStringLiteral("again"), Qt::EditRole));
    QCOMPARE(writes.size(), 1);

    // A handling time without a person reads as not available.
    AlarmEventHandleInfo_t* other = model.GetRowEvent(1);
    other->dtHandleTime = QDateTime::currentDateTime();
    QCOMPARE(model.index(1, 6).data().toString(), QStringLiteral("N/A"));
}

void TestQAlarmEventModel::confirmSelectionsOnALaterPage()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 60), {});
    model.SetPage(2);
    QCOMPARE(model.ConfirmSelections(QStringLiteral("nothing")), -1);
    QCOMPARE(NotificationTexts(), QStringList(QStringLiteral("Please select at least one unhandled row.")));

    model.GetRowEvent(1)->strHandleMessage = QStringLiteral("first look");
    QVERIFY(model.setData(model.index(2, 8), QVariant(), QAlarmEventModel::RoleState)); // already handled
    const QString handledRemark = model.GetRowEvent(2)->strHandleMessage;
    for (int row : {1, 2, 5})
        model.setData(model.index(row, 0), 2, Qt::CheckStateRole);
    QSignalSpy writes(&model, &QAlarmEventModel::SignalRequestWriteToLog);
    QSignalSpy selection(&model, &QAlarmEventModel::SignalSelectionChanged);
    QCOMPARE(model.ConfirmSelections(QStringLiteral("false alarm")), 0);
    QCOMPARE(writes.size(), 2);
    QCOMPARE(selection.last().first().toInt(), 0);
    QCOMPARE(model.GetRowEvent(1)->strHandleMessage, QStringLiteral("first look false alarm"));
    QCOMPARE(model.GetRowEvent(5)->strHandleMessage, QStringLiteral(" false alarm"));
    QCOMPARE(model.GetRowEvent(2)->strHandleMessage, handledRemark);
    QCOMPARE(model.GetHandledCount(), 3);
    for (int row : {1, 2, 5})
        QCOMPARE(model.index(row, 0).data(Qt::CheckStateRole).toInt(), 0);
}

void TestQAlarmEventModel::confirmedElsewhere()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 30), {});
    AlarmEventHandleInfo_t info;
    info.event = TableAlarm(3); // on page 1
    info.strHandleUser = QStringLiteral("popup user");
    info.strHandleMessage = QStringLiteral("from the popup");
    QCOMPARE(model.ApplyConfirmedEvent(info), -1);
    info.nHandleState = 2;
    QSignalSpy handled(&model, &QAlarmEventModel::SignalAlarmEventHandled);
    QCOMPARE(model.ApplyConfirmedEvent(info), 0);
    QCOMPARE(handled.size(), 0); // not on the current page
    QCOMPARE(model.GetHandledCount(), 1);
    QCOMPARE(model.ApplyConfirmedEvent(info), 0);
    QCOMPARE(model.GetHandledCount(), 1);
    model.SetPage(1);
    QCOMPARE(model.GetRowEvent(6)->strHandleMessage, QStringLiteral(" from the popup"));
    QCOMPARE(model.index(6, 5).data().toString(), QStringLiteral("popup user"));
}

void TestQAlarmEventModel::handlingThatCannotBeStoredIsPutBack()
{
    QAlarmEventModel& model = *m_model;
    model.AddEvents(TableAlarms(0, 3), {});
    model.GetRowEvent(1)->strHandleMessage = QStringLiteral("note");
    // The owner could not store the handling.
    connect(&model, &QAlarmEventModel::SignalRequestWriteToLog, &model,
            [&](int row) { QCOMPARE(model.RestoreUnhandled(row), 0); });
    QSignalSpy unhandled(&model, &QAlarmEventModel::SignalAlarmEventUnhandled);
    QVERIFY(model.setData(model.index(1, 8), QVariant(), QAlarmEventModel::RoleState));
    QCOMPARE(unhandled.size(), 1);
    QCOMPARE(model.GetRowEvent(1)->nHandleState, 16);
    QCOMPARE(model.GetRowEvent(1)->strHandleMessage, QStringLiteral("note"));
    QCOMPARE(model.index(1, 5).data().toString(), QStringLiteral("N/A"));
    QCOMPARE(model.GetHandledCount(), 0);
    QCOMPARE(model.GetUnhandledCount(), 3);
    QVERIFY(model.flags(model.index(1, 7)) & Qt::ItemIsEditable);
    // Only while the row's write is being asked for.
    QCOMPARE(model.RestoreUnhandled(1), -1);
}

void TestQAlarmEventModel::armingStateRemark()
{
    QAlarmEventModel& model = *m_model;
    model.QueueEvent(TableAlarm(1, 51));
    model.QueueEvent(TableAlarm(2, 49));
    QTRY_COMPARE(model.rowCount(), 2);
    QCOMPARE(model.GetRowEvent(0)->strHandleMessage, QStringLiteral("current state: Arming"));
    QCOMPARE(model.GetRowEvent(1)->strHandleMessage, QString());
}


void TestQAlarmEventModel::sourceNamesAskedOncePerBatch()
{
    // A device store that counts its questions and whose device can be renamed.
    int asked = 0;
    QString deviceName = QStringLiteral("NVR-1");
    QAlarmEventModel::Lookups lookups = TableLookups();
    lookups.sourceLocation = [&](const QString& source, int) {
        ++asked;
        return QStringList{QStringLiteral("Lobby"), deviceName, QStringLiteral("Cam ") + source.section('$', 3)};
    };
    QAlarmEventModel& model = *m_model;
    model.SetLookups(lookups);
    // Two sources in turn over a page.
    const auto twoSources = [](int from) {
        QList<AlarmEvent_t> events;
        for (int i = from; i < from + 20; ++i) {
            AlarmEvent_t event = TableAlarm(i % 2);
            event.dtAlarmTime = event.dtAlarmTime.addSecs(i);
            events << event;
        }
        return events;
    };
    model.AddEvents(twoSources(0), {});

    // The view reads the whole page before and after a batch replaces it.
    QStringList shown;
    const auto readPage = [&] {
        for (int row = 0; row < model.rowCount(); ++row) {
            for (const int column : {3, 4})
                shown << model.index(row, column).data().toString();
        }
    };
    connect(&model, &QAlarmEventModel::SignalPageReplacing, this, readPage);
    connect(&model, &QAbstractItemModel::dataChanged, this, readPage);
    asked = 0;
    model.AddEvents(twoSources(20), {});
    QCOMPARE(shown.size(), 80);
    QCOMPARE(shown.count(QStringLiteral("NVR-1")), 40);
    QCOMPARE(shown.count(QStringLiteral("Cam 1")), 20);
    QCOMPARE(asked, 2);
    disconnect(&model, nullptr, this, nullptr);

    // Outside a batch every read asks again: a renamed device shows its new name at once.
    deviceName = QStringLiteral("NVR-renamed");
    QCOMPARE(model.index(0, 3).data().toString(), deviceName);
    QCOMPARE(model.index(1, 3).data().toString(), deviceName);
    QCOMPARE(asked, 4);
}

QTEST_MAIN(TestQAlarmEventModel)
#include "tst_qalarmeventmodel.moc"
