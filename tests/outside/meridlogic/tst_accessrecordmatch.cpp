// Drawn records against the rows the access-record store holds: an event is the row that holds it already
// (listed live, drawn before, or drawn by the client's earlier version, which left out a card and the
// controller of a record of no channel), each row standing for one event of a draw; events that differ in
// card, person, verification method or direction are rows of their own.
#include <algorithm>
#include <vector>

#include <QDir>
#include <QtTest>

#include <sqlite3.h>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"

using MeridLogic::AccessSaveRec_t;

namespace {

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

const char kTime[] = "2024-05-06 07:08:09";

// The two controllers of the cases, by their place in the table's texts.
enum Controller { Office, Lab };

// One drawn event at kTime: the office's door 0 (door < 0: the controller itself, no channel), refused
// for want of a right (121), unless the code says otherwise.
struct Event
{
    Controller controller = Office;
    const char* card = "";
    int person = 0;
    int method = 3;
    int direction = 1;
    int door = 0;
    int code = 121;
};
using Batch = std::vector<Event>;
// A draw of the controllers' records: its batches, in order.
using Draw = std::vector<Batch>;

} // namespace

Q_DECLARE_METATYPE(std::vector<Draw>)

class TestAccessRecordMatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawnEventsAndTheRowsHeld_data();
    void drawnEventsAndTheRowsHeld();

private:
    AccessSaveRec_t Record(const Event& event) const;
    // "card|person|method|direction|controller" of each row in the order stored (controller: office, lab or
    // none).
    QStringList Rows(const QString& path) const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    qint64 m_ids[2] = {-1, -1};
    qint64 m_doors[2] = {-1, -1};
};

void TestAccessRecordMatch::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    Access()->SetDeviceManager(Devices());
    m_ids[Office] = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    m_ids[Lab] = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
    QVERIFY(m_ids[Office] >= 0 && m_ids[Lab] >= 0);
    for (const Controller controller : {Office, Lab}) {
        m_doors[controller] = DeviceChannelKey(Devices(), m_ids[controller], MeridLogic::ChannelDoor, 0);
        QVERIFY(m_doors[controller] > 0);
    }
}

void TestAccessRecordMatch::cleanupTestCase()
{
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

AccessSaveRec_t TestAccessRecordMatch::Record(const Event& event) const
{
    AccessSaveRec_t record;
    record.nDeviceID = m_ids[event.controller];
    record.nChannelID = event.door < 0 ? 0 : m_doors[event.controller];
    record.nDoorNo = event.door;
    record.nEventType = event.code;
    record.strTime = record.strTime2 = kTime;
    record.strCardNo = event.card;
    record.nPersonID = event.person;
    record.strPersonName = event.person ? "Person " + std::to_string(event.person) : std::string();
    record.nOpenMethod = event.method;
    record.nInOut = event.direction;
    return record;
}

QStringList TestAccessRecordMatch::Rows(const QString& path) const
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT IFNULL(CARD_NO, ''), IFNULL(PERSON_ID, 0), OPEN_METHOD, DIRECTION, "
                           "IFNULL(DEVICE_ID, 0) FROM access_record ORDER BY ID",
                           -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const qint64 device = sqlite3_column_int64(select, 4);
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))))
                        .arg(sqlite3_column_int64(select, 1))
                        .arg(sqlite3_column_int(select, 2))
                        .arg(sqlite3_column_int(select, 3))
                        .arg(device == m_ids[Office] ? "office" : device == m_ids[Lab] ? "lab" : "none");
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

void TestAccessRecordMatch::drawnEventsAndTheRowsHeld_data()
{
    QTest::addColumn<QByteArray>("held");          // rows of the store before, %1 the office, %2 the lab
    QTest::addColumn<std::vector<Draw>>("draws");
    QTest::addColumn<QStringList>("rows");

    // Rows as a drawing stores them, at kTime and the office's (or the lab's) door 0.
    const QByteArray drawn =
        "INSERT INTO access_record (CHANNEL_ID, DEVICE_ID, DOOR_NO, PERSON_ID, CARD_NO, EVENT_TYPE, EVENT_TIME, "
        "OPEN_METHOD, DIRECTION) VALUES ";
    const auto row = [&](const char* device, const char* card, int person, int method, int direction,
                         const char* channel = nullptr) {
        return drawn + "(" + (channel ? channel : "%3") + ", " + device + ", 0, " + QByteArray::number(person) +
               ", '" + card + "', 121, '" + kTime + "', " + QByteArray::number(method) + ", " +
               QByteArray::number(direction) + ");";
    };
    const Event face{Office, "", 11, 15, 1};
    const Event card{Office, "12345678", 12, 3, 1};
    const Event late{Office, "87654321", 13, 3, 1};

    QTest::newRow("a face held, a card and another card of that second")
        << row("%1", "", 11, 15, 1) << std::vector<Draw>{{{face, card}}, {{face, card, late}}}
        << QStringList{"|11|15|1|office", "12345678|12|3|1|office", "87654321|13|3|1|office"};
    QTest::newRow("alike in one batch are two")
        << row("%1", "12345678", 12, 3, 1) << std::vector<Draw>{{{card, card}}}
        << QStringList{"12345678|12|3|1|office", "12345678|12|3|1|office"};
    QTest::newRow("alike in two batches of one draw are two, drawn again no more")
        << QByteArray() << std::vector<Draw>{{{card}, {card}}, {{card}, {card}}}
        << QStringList{"12345678|12|3|1|office", "12345678|12|3|1|office"};
    Event out = card;
    out.direction = 2;
    Event fingerprint = card;
    fingerprint.method = 4;
    Event other = card;
    other.person = 14;
    QTest::newRow("another direction, method or person is another passage")
        << row("%1", "12345678", 12, 3, 1) << std::vector<Draw>{{{out, fingerprint, other, card}}}
        << QStringList{"12345678|12|3|1|office", "12345678|12|3|2|office", "12345678|12|4|1|office",
                       "12345678|14|3|1|office"};
    QTest::newRow("a listed event that told no direction")
        << QByteArray("INSERT INTO access_record (CHANNEL_ID, DEVICE_ID, DOOR_NO, PERSON_ID, CARD_NO, SOURCE_ID, "
                      "EVENT_TYPE, EVENT_TIME, OPEN_METHOD, DIRECTION) VALUES (%3, %1, 0, 12, '12345678', "
                      "'%1$6$0$1', 121, '2024-05-06 07:08:09', 3, 0);")
        << std::vector<Draw>{{{card}}} << QStringList{"12345678|12|3|0|office"};
    QTest::newRow("the earlier version's row of a short card gets card and person, once")
        << row("%1", "", 0, 3, 1) << std::vector<Draw>{{{card, card}}}
        << QStringList{"12345678|12|3|1|office", "12345678|12|3|1|office"};
    QTest::newRow("the earlier version's row of no card is no face's")
        << row("%1", "", 0, 3, 1) << std::vector<Draw>{{{face}}}
        << QStringList{"|0|3|1|office", "|11|15|1|office"};

    // The controllers' own alarms (no channel) at the same time, kept by the earlier version without
    // their controller, each after a row of its own controller's drawing.
    const Event officeChassis{Office, "", 0, -1, -1, -1, 22};
    const Event labChassis{Lab, "", 0, -1, -1, -1, 22};
    const QByteArray chassis = drawn + "(0, 0, -1, 0, '', 22, '" + kTime + "', -1, -1);";
    const QByteArray both = row("%1", "12345678", 12, 3, 1) + chassis + row("%2", "12345678", 12, 3, 1, "%4") + chassis;
    QTest::newRow("a controller's own alarm of the earlier version is its controller's only")
        << both << std::vector<Draw>{{{labChassis}}}
        << QStringList{"12345678|12|3|1|office", "|0|-1|-1|none", "12345678|12|3|1|lab", "|0|-1|-1|lab"};
    QTest::newRow("each controller's own")
        << both << std::vector<Draw>{{{labChassis}}, {{officeChassis}}, {{officeChassis, labChassis}}}
        << QStringList{"12345678|12|3|1|office", "|0|-1|-1|office", "12345678|12|3|1|lab", "|0|-1|-1|lab"};
    // The lab's draw found no card record: its alarm follows the office's, alike, with no row of the lab before
    // it. The office's second alarm of that second is one the earlier version never stored.
    const QByteArray labWithoutCards = row("%1", "12345678", 12, 3, 1) + chassis + chassis;
    const QStringList ownAlarms{"12345678|12|3|1|office", "|0|-1|-1|office", "|0|-1|-1|lab", "|0|-1|-1|office"};
    QTest::newRow("an alarm of a later draw without card records, office first")
        << labWithoutCards << std::vector<Draw>{{{officeChassis, officeChassis}}, {{labChassis}}} << ownAlarms;
    QTest::newRow("an alarm of a later draw without card records, lab first")
        << labWithoutCards << std::vector<Draw>{{{labChassis}}, {{officeChassis, officeChassis}}}
        << QStringList{"12345678|12|3|1|office", "|0|-1|-1|office", "|0|-1|-1|lab", "|0|-1|-1|office"};
}

void TestAccessRecordMatch::drawnEventsAndTheRowsHeld()
{
    QFETCH(QByteArray, held);
    QFETCH(std::vector<Draw>, draws);
    QFETCH(QStringList, rows);

    const QString folder = m_env->ConfigDir() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(Access()->SetDataPath(folder.toStdString(), std::string()), 0);
    std::vector<AccessSaveRec_t> none;
    QCOMPARE(Access()->SaveAccessRecords(&none), 0);
    const QString path = folder + QStringLiteral("/AccessControl.db");
    if (!held.isEmpty()) {
        QByteArray sql = held;
        sql.replace("%1", QByteArray::number(m_ids[Office]))
            .replace("%2", QByteArray::number(m_ids[Lab]))
            .replace("%3", QByteArray::number(m_doors[Office]))
            .replace("%4", QByteArray::number(m_doors[Lab]));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int done = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        QVERIFY2(done == SQLITE_OK, qPrintable(why));
    }

    for (const Draw& draw : draws) {
        // A draw of each controller its batches name, from its card records to the end of its alarms.
        std::vector<qint64> drawing;
        for (const Batch& batch : draw)
            for (const Event& event : batch)
                if (std::find(drawing.begin(), drawing.end(), m_ids[event.controller]) == drawing.end())
                    drawing.push_back(m_ids[event.controller]);
        for (const qint64 controller : drawing)
            QVERIFY(Access()->StartDrawCardRecord(controller, 0, 1) != 0);
        for (const Batch& batch : draw) {
            std::vector<AccessSaveRec_t> records;
            for (const Event& event : batch)
                records.push_back(Record(event));
            QCOMPARE(Access()->SaveAccessRecords(&records), 0);
        }
        for (const qint64 controller : drawing) {
            Access()->StopDrawCardRecord(controller);
            Access()->StopDrawAlarmRecord(controller);
        }
    }
    const QStringList stored = Rows(path);
    QVERIFY2(stored == rows, qPrintable(stored.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestAccessRecordMatch)
#include "tst_accessrecordmatch.moc"
