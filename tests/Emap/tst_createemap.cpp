// Map files against the device logic's map register: the numbers new maps take, a save that fails half way
// and changes nothing, deleting a map with the maps below it, and maps that are there again after a restart
// of the device logic.

#include <memory>
#include <mutex>
#include <vector>


#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QSqlQuery>
#include <QtTest>

#include "Emap/createemap.h"
#include "Emap/emapeditview.h"
#include "Emap/emapfile.h"
#include "Emap/qdevicetoemapinfomanager.h"
#include "Emap/qtemapeditdlg.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/administratorlogin.h"
#include "support/korvanetestenv.h"
#include "support/filesizelimit.h"

namespace {
// Runs map creation, saving and deletion against the device logic and checks three places that
// must agree: the register, the files in the map folder and the position table. Creating a map
// only returns a request number; the map's id comes later in an event, which MapAnswers records
// and NewMap waits for. init brings up the environment, login, logic, observer and position store
// in that order, and cleanup takes them down from the other end, because the later ones use the
// earlier. Register looks the manager up anew on each call, so it stays right after the logic is
// restarted, and is null when the module is not there.
MeridLogic::IDeviceManager* Register()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// The register's map answers (1031, 1032) in the order they came.
class MapAnswers : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        // Only these two events are treated as an EmapEvent; the static_cast below would be wrong
        // for other ids, so they are passed over.
        if (event->m_eventId == MeridLogic::EventEmapAdded || event->m_eventId == MeridLogic::EventEmapDeleted) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answers.push_back({event->m_eventId, event->m_requestId,
                                 static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId});
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    struct Answer
    {
        int event;
        int request;
        qint64 mapId;
    };
    // Hands out a copy made under the lock, so callers can walk the list while further answers are
    // being added.
    std::vector<Answer> All()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    // The map id of the 1031 that answers that request; -1 until it came.
    qint64 AddedMap(int request)
    {
        // Goes through All() instead of taking the mutex here: std::mutex is not recursive, and a
        // second lock on the same thread would be undefined.
        for (const Answer& answer : All())
            if (answer.event == MeridLogic::EventEmapAdded && answer.request == request)
                return answer.mapId;
        return -1;
    }
    // Keeps the order of arrival, which the delete test compares.
    std::vector<qint64> Deleted()
    {
        std::vector<qint64> ids;
        for (const Answer& answer : All())
            if (answer.event == MeridLogic::EventEmapDeleted)
                ids.push_back(answer.mapId);
        return ids;
    }

private:
    std::mutex m_mutex;
    std::vector<Answer> m_answers;
};

// A file that cannot be opened reads as default content and not as an error, so tests have to
// check the fields they expect.
EmapFileContent ReadPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EmapFileContent();
    return ReadEmapFile(&file);
}

bool WriteMap(const QString& path, const EmapFileContent& content)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only in commit(), which the && chain reaches after a complete
    // write; when an earlier step fails the old map file stays as it was.
    return file.open(QIODevice::WriteOnly) && WriteEmapFile(&file, content) && file.commit();
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

EmapFileChannel Channel(int kind, qint64 device, int channel, const QPointF& at)
{
    EmapFileChannel item;
    item.kind = kind;
    item.deviceId = device;
    item.channelNo = channel;
    // Kind 3 gives type 3, kind 4 gives type 6 and other kinds give type 1, so the kind 4 channel
    // of the restart test is stored with type 6.
    item.channelType = kind == 3 ? 3 : (kind == 4 ? 6 : 1);
    item.pos = at;
    item.start = 210;
    item.span = 120;
    item.length = 120;
    return item;
}
} // namespace

class TestCreateEmap : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newMapTakesTheFirstFreeNumbers_data();
    void newMapTakesTheFirstFreeNumbers();
    void failedSaveChangesNothing();
    void deleteTreeRemovesFilesDownAndEntriesUp();
    void mapsSurviveARestart();

private:
    // Creates a map from the test picture and waits for its id.
    qint64 NewMap(const QString& name, qint64 parent);
    QString Emap(const QString& file) const { return GetEmapDirectory() + QLatin1Char('/') + file; }
    QStringList Rows() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<AdministratorLogin> m_login;
    std::unique_ptr<QDeviceToEmapInfoManager> m_positions;
    // Outlives each logic instance, so it has to be registered with every new one and removed
    // before that one ends.
    MapAnswers m_answers;
    QString m_picture;
};

void TestCreateEmap::init()
{
    // Comes first because the picture and the position database are placed in its config folder.
    m_env.reset(new KorvaneTestEnv);
    // Map changes and door commands are the administrator's.
    m_login.reset(new AdministratorLogin);
    QVERIFY(m_login->LoggedIn());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    QCOMPARE(Register()->LoadDevices(), 0);
    // The observer is in place before any map is requested, so no answer can be missed.
    QCOMPARE(Register()->AddObserver(&m_answers), 0);
    TalClientApp().m_pDeviceManager = Register();
    // Created after the application's device manager is set, since the store observes that
    // manager.
    m_positions.reset(new QDeviceToEmapInfoManager(m_env->ConfigDir() + QStringLiteral("/device_emap_data.db")));
    QVERIFY(m_positions->Init());
    // The application gets a plain pointer; m_positions keeps the ownership, so this pointer has
    // to be cleared before the store is reset.
    TalClientApp().m_pDeviceToEmapInfoManager = m_positions.get();
    // A JPEG source: the stored picture is a PNG of the same size whatever the source's format.
    m_picture = m_env->ConfigDir() + QStringLiteral("/plan.jpg");
    QImage plan(320, 200, QImage::Format_RGB32);
    plan.fill(QColor(30, 120, 60));
    QVERIFY(plan.save(m_picture, "JPG"));
}

void TestCreateEmap::cleanup()
{
    TalClientApp().m_pDeviceToEmapInfoManager = nullptr;
    m_positions.reset();
    // The observer leaves while the register still exists; UnInstance below ends the logic that
    // holds it.
    if (Register() != nullptr)
        Register()->RemoveObserver(&m_answers);
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_login.reset();
    m_env.reset();
}

qint64 TestCreateEmap::NewMap(const QString& name, qint64 parent)
{
    const int request = CreateEmap(name, m_picture, parent, 1, 1);
    // A negative request number means the map was refused at once and no event will follow, so
    // waiting would only run into the timeout.
    if (request < 0)
        return -1;
    // qWaitFor keeps the event loop running while it polls and gives up after its default timeout.
    // A refusal and a missing answer both end as -1, which callers catch by checking for an id
    // above 0.
    if (!QTest::qWaitFor([&] { return m_answers.AddedMap(request) != -1; }))
        return -1;
    return m_answers.AddedMap(request);
}

QStringList TestCreateEmap::Rows() const
{
    QStringList rows;
    // A query without a database argument runs at once on Qt's default connection, so this sees
    // the stored table and not what the position store holds in memory.
    QSqlQuery query(QStringLiteral("select DEVICE_ID, DEVICE_CHANNEL, CHANNEL_TYPE, MAP_ID from device_emap_data"));
    while (query.next())
        rows << QStringLiteral("%1/%2/%3/%4").arg(query.value(0).toLongLong()).arg(query.value(1).toInt())
                    .arg(query.value(2).toInt()).arg(query.value(3).toLongLong());
    // The select asks for no order, so sorting is what makes two lists comparable. A row reads
    // device/channel/type/map, such as 41/1/1 followed by the map id.
    rows.sort();
    return rows;
}

void TestCreateEmap::newMapTakesTheFirstFreeNumbers_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("mapFile");
    QTest::addColumn<QString>("pictureFile");
    QTest::newRow("empty folder") << QStringList() << "Emap_1.xml" << "Image_1.png";
    // Maps 1 and 3 are taken, so the first free map number is 2; pictures 1 to 4 are taken, so the
    // picture gets 5. A map and its picture need not share a number.
    QTest::newRow("gaps counted apart")
        << QStringList({"Emap_1.xml", "Emap_3.xml", "Image_1.png", "Image_2.png", "Image_3.png", "Image_4.png"})
        << "Emap_2.xml" << "Image_5.png";
}

void TestCreateEmap::newMapTakesTheFirstFreeNumbers()
{
    QFETCH(QStringList, present);
    QFETCH(QString, mapFile);
    QFETCH(QString, pictureFile);
    QVERIFY(QDir().mkpath(GetEmapDirectory()));
    for (const QString& name : present) {
        QFile file(Emap(name));
        // Opening for writing is enough to create the file: an empty one already occupies its
        // number.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const qint64 id = NewMap(QStringLiteral("Ground floor"), -1);
    QVERIFY(id > 0);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(id, info), 0);
    QCOMPARE(QString::fromStdString(info.m_name), QStringLiteral("Ground floor"));
    // A parent of -1 marks a map at the top level.
    QCOMPARE(info.m_parentId, qint64(-1));
    QCOMPARE(QString::fromStdString(info.m_mapPath), Emap(mapFile));
    QCOMPARE(QString::fromStdString(info.m_picturePath), Emap(pictureFile));
    QCOMPARE(QImage(Emap(pictureFile), "PNG").size(), QSize(320, 200));

    const EmapFileContent content = ReadPath(Emap(mapFile));
    QCOMPARE(content.background, Emap(pictureFile));
    QCOMPARE(content.opacity, 70);
    QVERIFY(content.channels.isEmpty() && content.markers.isEmpty());
}

void TestCreateEmap::failedSaveChangesNothing()
{
    const qint64 id = NewMap(QStringLiteral("Plan"), -1);
    QVERIFY(id > 0);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(id, info), 0);
    const QString path = QString::fromStdString(info.m_mapPath);
    QWidget page;
    page.resize(1000, 700);
    page.show();
    QtEmapEditDLG editor(id, &page);
    editor.show();
    // Saved as device 41, channel 1, type 1, which gives the single expected row. This first save
    // sets the state that the failed one must leave untouched.
    editor.Canvas()->AddItem(41, 0, 1, 1, QPointF(10, 10), 210, 120, 100);
    editor.onSaveEmap();
    const QByteArray before = Bytes(path);
    QVERIFY(before.contains("dev=\"41\""));
    const QStringList rowsBefore = Rows();
    QCOMPARE(rowsBefore, QStringList({QStringLiteral("41/1/1/%1").arg(id)}));

    // A disk that fills up part way through the new file; the store's own small files still have room.
    for (int n = 0; n < 250; ++n)
        editor.Canvas()->AddItem(1000 + n, 0, n, 1, QPointF(n, n), 210, 120, 100);
    {
        // 24 * 1024 is 24576 bytes for 251 items, so the save breaks off once an item takes more
        // than about 98 bytes on average. With fewer or shorter items the file could fit and
        // nothing would fail. The braces end the limit before the files are read back.
        const FileSizeLimit limit(24 * 1024);
        // Without a working limit the second save would succeed, and the comparisons below would
        // fail for the wrong reason.
        QVERIFY(limit.IsSet());
        editor.onSaveEmap();
    }

    QCOMPARE(Bytes(path).size(), before.size());
    QCOMPARE(Bytes(path), before);
    QCOMPARE(Rows(), rowsBefore);
    // One map file and one picture: the failed save leaves no partial file beside them.
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files).size(), 2);
}

void TestCreateEmap::deleteTreeRemovesFilesDownAndEntriesUp()
{
    const qint64 top = NewMap(QStringLiteral("Top"), -1);
    const qint64 a = NewMap(QStringLiteral("A"), top);
    const qint64 b = NewMap(QStringLiteral("B"), top);
    const qint64 a1 = NewMap(QStringLiteral("A1"), a);
    const qint64 other = NewMap(QStringLiteral("Other"), -1);
    QVERIFY(top > 0 && a > 0 && b > 0 && a1 > 0 && other > 0);
    // Five maps with a map file and a picture each.
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files).size(), 10);

    DeleteEmapTree(top);
    // Deletions are answered by events as well, so the test waits for all four before it compares
    // their order.
    QTRY_COMPARE(m_answers.Deleted().size(), size_t(4));
    // Children in ascending order, each before its parent.
    QCOMPARE(m_answers.Deleted(), (std::vector<qint64>{a1, a, b, top}));
    for (qint64 gone : {top, a, b, a1}) {
        MeridLogic::EmapInfo_t info;
        QCOMPARE(Register()->GetEmapInfo(gone, info), -1);
    }
    // "Other" was the fifth map made in an empty folder, so both its files carry number 5; it is
    // outside the deleted tree and keeps them.
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files), QStringList({"Emap_5.xml", "Image_5.png"}));
}

void TestCreateEmap::mapsSurviveARestart()
{
    const qint64 top = NewMap(QStringLiteral("Site"), -1);
    const qint64 child = NewMap(QStringLiteral("Hall"), top);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(top, info), 0);
    const QString path = QString::fromStdString(info.m_mapPath);
    EmapFileContent content = ReadPath(path);
    // The content is written straight to the map file, without the editor, so what is read back
    // later can only have come from that file.
    content.channels << Channel(4, 55, 2, QPointF(30, 40));
    EmapFileMarker marker;
    marker.mapId = child;
    marker.pos = QPointF(90, 90);
    content.markers << marker;
    QVERIFY(WriteMap(path, content));

    // The position store observes the device manager, so it goes and comes back with it.
    TalClientApp().m_pDeviceToEmapInfoManager = nullptr;
    m_positions.reset();
    Register()->RemoveObserver(&m_answers);
    // Ends the logic while environment and login stay, so the next instance starts on the same
    // config folder and must find the maps there.
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    QCOMPARE(Register()->LoadDevices(), 0);
    QCOMPARE(Register()->AddObserver(&m_answers), 0);
    // The pointer set in init belonged to the ended instance and has to be replaced before the
    // position store is built again.
    TalClientApp().m_pDeviceManager = Register();
    m_positions.reset(new QDeviceToEmapInfoManager(m_env->ConfigDir() + QStringLiteral("/device_emap_data.db")));
    QVERIFY(m_positions->Init());
    TalClientApp().m_pDeviceToEmapInfoManager = m_positions.get();

    QCOMPARE(Register()->GetEmapInfo(top, info), 0);
    QCOMPARE(QString::fromStdString(info.m_mapPath), path);
    const EmapFileContent back = ReadPath(path);
    QCOMPARE(back.channels.size(), 1);
    QCOMPARE(back.channels[0].kind, 4);
    QCOMPARE(back.channels[0].pos, QPointF(30, 40));
    QCOMPARE(back.markers.size(), 1);
    // The marker still names the child by the id it had before the restart, so ids have to survive
    // along with the files.
    QCOMPARE(back.markers[0].mapId, child);
    QCOMPARE(Register()->GetEmapInfo(child, info), 0);
    // The parent link is kept by the register and not by the map file, so it is checked apart from
    // the marker.
    QCOMPARE(info.m_parentId, top);
    QCOMPARE(QImage(QString::fromStdString(info.m_picturePath)).size(), QSize(320, 200));
}

QTEST_MAIN(TestCreateEmap)
#include "tst_createemap.moc"
