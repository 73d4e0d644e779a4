// Map files against the device logic's map register: the numbers new maps take, what a file reads back as,
// what a save writes (and that a failed save changes nothing), deleting a map with the maps below it, and
// maps that are there again after a restart of the device logic.

#include <csignal>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QtTest>

#include "Emap/createemap.h"
#include "Emap/emapfile.h"
#include "Emap/qdevicetoemapinfomanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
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
    std::vector<Answer> All()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    // The map id of the 1031 that answers that request; -1 until it came.
    qint64 AddedMap(int request)
    {
        for (const Answer& answer : All())
            if (answer.event == MeridLogic::EventEmapAdded && answer.request == request)
                return answer.mapId;
        return -1;
    }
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

EmapFileContent ReadText(const QByteArray& xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return EmapFile::Read(&buffer);
}

EmapFileContent ReadPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EmapFileContent();
    return EmapFile::Read(&file);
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
    item.channel = channel;
    item.channelType = kind == 3 ? 2 : (kind == 4 ? 3 : 0);
    item.position = at;
    item.start = 210;
    item.span = 120;
    item.length = 120;
    return item;
}
} // namespace

class TestEmapFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newMapTakesTheFirstFreeNumbers_data();
    void newMapTakesTheFirstFreeNumbers();
    void fileReadsBack_data();
    void fileReadsBack();
    void saveWritesItemsAndPositions();
    void failedSaveChangesNothing();
    void deleteTreeRemovesFilesDownAndEntriesUp();
    void mapsSurviveARestart();

private:
    // Creates a map from the test picture and waits for its id.
    qint64 NewMap(const QString& name, qint64 parent);
    QString Emap(const QString& file) const { return GetEmapDirectory() + QLatin1Char('/') + file; }
    QStringList Rows() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QDeviceToEmapInfoManager> m_positions;
    MapAnswers m_answers;
    QString m_picture;
};

void TestEmapFile::init()
{
    m_env.reset(new KorvaneTestEnv);
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    QCOMPARE(Register()->LoadDevices(), 0);
    QCOMPARE(Register()->AddObserver(&m_answers), 0);
    TalClientApp().m_pDeviceManager = Register();
    m_positions.reset(new QDeviceToEmapInfoManager(m_env->ConfigDir() + QStringLiteral("/device_emap_data.db")));
    QVERIFY(m_positions->Init());
    TalClientApp().m_pDeviceToEmapInfoManager = m_positions.get();
    // A JPEG source: the stored picture is a PNG of the same size whatever the source's format.
    m_picture = m_env->ConfigDir() + QStringLiteral("/plan.jpg");
    QImage plan(320, 200, QImage::Format_RGB32);
    plan.fill(QColor(30, 120, 60));
    QVERIFY(plan.save(m_picture, "JPG"));
}

void TestEmapFile::cleanup()
{
    TalClientApp().m_pDeviceToEmapInfoManager = nullptr;
    m_positions.reset();
    if (Register() != nullptr)
        Register()->RemoveObserver(&m_answers);
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_env.reset();
}

qint64 TestEmapFile::NewMap(const QString& name, qint64 parent)
{
    const int request = CreateEmap(name, m_picture, parent, 1, 1);
    if (request < 0)
        return -1;
    if (!QTest::qWaitFor([&] { return m_answers.AddedMap(request) != -1; }))
        return -1;
    return m_answers.AddedMap(request);
}

QStringList TestEmapFile::Rows() const
{
    QStringList rows;
    QSqlQuery query(QStringLiteral("select DEVICE_ID, DEVICE_CHANNEL, CHANNEL_TYPE, MAP_ID from device_emap_data"));
    while (query.next())
        rows << QStringLiteral("%1/%2/%3/%4").arg(query.value(0).toLongLong()).arg(query.value(1).toInt())
                    .arg(query.value(2).toInt()).arg(query.value(3).toLongLong());
    rows.sort();
    return rows;
}

void TestEmapFile::newMapTakesTheFirstFreeNumbers_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("mapFile");
    QTest::addColumn<QString>("pictureFile");
    QTest::newRow("empty folder") << QStringList() << "Emap_1.xml" << "Image_1.png";
    QTest::newRow("gaps counted apart")
        << QStringList({"Emap_1.xml", "Emap_3.xml", "Image_1.png", "Image_2.png", "Image_3.png", "Image_4.png"})
        << "Emap_2.xml" << "Image_5.png";
}

void TestEmapFile::newMapTakesTheFirstFreeNumbers()
{
    QFETCH(QStringList, present);
    QFETCH(QString, mapFile);
    QFETCH(QString, pictureFile);
    QVERIFY(QDir().mkpath(GetEmapDirectory()));
    for (const QString& name : present) {
        QFile file(Emap(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const qint64 id = NewMap(QStringLiteral("Ground floor"), -1);
    QVERIFY(id > 0);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(id, info), 0);
    QCOMPARE(QString::fromStdString(info.m_name), QStringLiteral("Ground floor"));
    QCOMPARE(info.m_parentId, qint64(-1));
    QCOMPARE(QString::fromStdString(info.m_mapPath), Emap(mapFile));
    QCOMPARE(QString::fromStdString(info.m_picturePath), Emap(pictureFile));
    QCOMPARE(QImage(Emap(pictureFile), "PNG").size(), QSize(320, 200));

    const EmapFileContent content = ReadPath(Emap(mapFile));
    QVERIFY(content.isMap);
    QCOMPARE(content.background, Emap(pictureFile));
    QCOMPARE(content.opacity, 70);
    QVERIFY(content.channels.isEmpty() && content.markers.isEmpty());
}

void TestEmapFile::fileReadsBack_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("isMap");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("channels");
    // The register map the file's "Marker" names: 0 none, 1 an existing map, -1 a deleted one.
    QTest::addColumn<int>("marker");

    const QByteArray channel = "<Channel type=\"3\" dev=\"7\" channel=\"2\" chtype=\"2\" x=\"1\" y=\"2\"/>";
    QTest::newRow("opacity 150") << QByteArray("<EMAP background=\"/b.png\" opacity=\"150\"/>") << true << 70 << 0 << 0;
    QTest::newRow("opacity -1") << QByteArray("<EMAP background=\"/b.png\" opacity=\"-1\"/>") << true << 70 << 0 << 0;
    QTest::newRow("no opacity") << QByteArray("<EMAP background=\"/b.png\"/>") << true << 70 << 0 << 0;
    QTest::newRow("opacity abc") << QByteArray("<EMAP background=\"/b.png\" opacity=\"abc\"/>") << true << 0 << 0 << 0;
    QTest::newRow("opacity 100") << QByteArray("<EMAP background=\"/b.png\" opacity=\"100\"/>") << true << 100 << 0 << 0;
    QTest::newRow("root not EMAP") << QByteArray("<MAP background=\"/b.png\" opacity=\"50\">" + channel + "</MAP>")
                                   << false << 70 << 0 << 0;
    QTest::newRow("marker of a map") << QByteArray("<EMAP background=\"/b.png\" opacity=\"50\">" + channel
                                                   + "<Marker uid=\"%1\" x=\"5\" y=\"6\"/></EMAP>")
                                     << true << 50 << 1 << 1;
    QTest::newRow("marker of a deleted map") << QByteArray("<EMAP background=\"/b.png\" opacity=\"50\">" + channel
                                                           + "<Marker uid=\"%1\" x=\"5\" y=\"6\"/></EMAP>")
                                             << true << 50 << 1 << -1;
    QTest::newRow("malformed after one channel") << QByteArray("<EMAP background=\"/b.png\">" + channel + "<Chan")
                                                 << true << 70 << 1 << 0;
}

void TestEmapFile::fileReadsBack()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, isMap);
    QFETCH(int, opacity);
    QFETCH(int, channels);
    QFETCH(int, marker);
    qint64 child = -1;
    if (marker != 0) {
        child = NewMap(QStringLiteral("Hall"), -1);
        QVERIFY(child > 0);
        if (marker < 0)
            DeleteEmapTree(child);
        xml.replace("%1", QByteArray::number(child));
    }

    const EmapFileContent content = ReadText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml);
    QCOMPARE(content.isMap, isMap);
    QCOMPARE(content.background, isMap ? QStringLiteral("/b.png") : QString());
    QCOMPARE(content.opacity, opacity);
    QCOMPARE(content.channels.size(), channels);
    if (channels > 0) {
        QCOMPARE(content.channels[0].kind, 3);
        QCOMPARE(content.channels[0].deviceId, qint64(7));
        QCOMPARE(content.channels[0].channel, 2);
        QCOMPARE(content.channels[0].position, QPointF(1, 2));
        QVERIFY(!content.channels[0].hasName);
    }
    QCOMPARE(content.markers.size(), marker > 0 ? 1 : 0);
    if (marker > 0) {
        QCOMPARE(content.markers[0].mapId, child);
        QCOMPARE(content.markers[0].name, QStringLiteral("Hall"));
        QCOMPARE(content.markers[0].position, QPointF(5, 6));
    }
}

void TestEmapFile::saveWritesItemsAndPositions()
{
    const qint64 first = NewMap(QStringLiteral("First"), -1);
    const qint64 second = NewMap(QStringLiteral("Second"), -1);
    const qint64 child = NewMap(QStringLiteral("Child"), second);
    QVERIFY(first > 0 && second > 0 && child > 0);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(first, info), 0);
    const QString firstPath = QString::fromStdString(info.m_mapPath);
    QCOMPARE(Register()->GetEmapInfo(second, info), 0);
    const QString secondPath = QString::fromStdString(info.m_mapPath);

    EmapFileContent onFirst = ReadPath(firstPath);
    onFirst.channels << Channel(0, 41, 1, QPointF(10, 10));
    QVERIFY(EmapFile::Write(firstPath, first, onFirst));

    EmapFileContent content = ReadPath(secondPath);
    content.opacity = EmapFile::OpacityPercent(0.58);
    EmapFileChannel named = Channel(0, 41, 1, QPointF(10.5, 20.125));
    named.hasName = true;
    named.start = 33.3333333;
    EmapFileChannel emptyName = Channel(3, 42, 3, QPointF(50, 60));
    emptyName.hasName = true;
    EmapFileChannel device = Channel(1, 42, -1, QPointF(70, 80));
    content.channels << named << emptyName << device;
    EmapFileMarker linked;
    linked.mapId = child;
    linked.position = QPointF(100, 100);
    EmapFileMarker unlinked;
    unlinked.position = QPointF(200, 200);
    content.markers << unlinked << linked;
    QVERIFY(EmapFile::Write(secondPath, second, content));

    const QByteArray written = Bytes(secondPath);
    QVERIFY(written.startsWith("<?xml"));
    QVERIFY(written.contains("opacity=\"57\""));
    QVERIFY(written.contains("<Channel type=\"0\" dev=\"41\" channel=\"1\" chtype=\"0\" name=\"\" x=\"10.50\" "
                             "y=\"20.13\" start=\"33.3333\" span=\"120\" len=\"120\"/>"));
    QVERIFY(!written.contains("uid=\"-1\""));

    const EmapFileContent back = ReadPath(secondPath);
    QCOMPARE(back.opacity, 57);
    QCOMPARE(back.channels.size(), 3);
    QVERIFY(back.channels[1].hasName && back.channels[1].name.isEmpty());
    QVERIFY(!back.channels[2].hasName);
    QCOMPARE(back.channels[2].channel, -1);
    QCOMPARE(back.markers.size(), 1);
    QCOMPARE(back.markers[0].mapId, child);
    QCOMPARE(back.markers[0].name, QStringLiteral("Child"));

    // Channel 41/1 stays recorded on the first map that placed it.
    QCOMPARE(Rows(), QStringList({QStringLiteral("41/1/0/%1").arg(first), QStringLiteral("42/-1/0/%1").arg(second),
                                  QStringLiteral("42/3/2/%1").arg(second)}));
}

void TestEmapFile::failedSaveChangesNothing()
{
    const qint64 id = NewMap(QStringLiteral("Plan"), -1);
    QVERIFY(id > 0);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(id, info), 0);
    const QString path = QString::fromStdString(info.m_mapPath);
    EmapFileContent content = ReadPath(path);
    content.channels << Channel(0, 41, 1, QPointF(10, 10));
    QVERIFY(EmapFile::Write(path, id, content));
    const QByteArray before = Bytes(path);
    const QStringList rowsBefore = Rows();

    // A disk that fills up part way through the new file; the store's own small file still has room.
    for (int n = 0; n < 600; ++n)
        content.channels << Channel(0, 1000 + n, n, QPointF(n, n));
    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 48 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = EmapFile::Write(path, id, content, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(Bytes(path), before);
    QCOMPARE(Rows(), rowsBefore);
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files).size(), 2);
}

void TestEmapFile::deleteTreeRemovesFilesDownAndEntriesUp()
{
    const qint64 top = NewMap(QStringLiteral("Top"), -1);
    const qint64 a = NewMap(QStringLiteral("A"), top);
    const qint64 b = NewMap(QStringLiteral("B"), top);
    const qint64 a1 = NewMap(QStringLiteral("A1"), a);
    const qint64 other = NewMap(QStringLiteral("Other"), -1);
    QVERIFY(top > 0 && a > 0 && b > 0 && a1 > 0 && other > 0);
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files).size(), 10);

    DeleteEmapTree(top);
    QTRY_COMPARE(m_answers.Deleted().size(), size_t(4));
    // Children in ascending order, each before its parent.
    QCOMPARE(m_answers.Deleted(), (std::vector<qint64>{a1, a, b, top}));
    for (qint64 gone : {top, a, b, a1}) {
        MeridLogic::EmapInfo_t info;
        QCOMPARE(Register()->GetEmapInfo(gone, info), -1);
    }
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files), QStringList({"Emap_5.xml", "Image_5.png"}));
}

void TestEmapFile::mapsSurviveARestart()
{
    const qint64 top = NewMap(QStringLiteral("Site"), -1);
    const qint64 child = NewMap(QStringLiteral("Hall"), top);
    MeridLogic::EmapInfo_t info;
    QCOMPARE(Register()->GetEmapInfo(top, info), 0);
    const QString path = QString::fromStdString(info.m_mapPath);
    EmapFileContent content = ReadPath(path);
    content.channels << Channel(4, 55, 2, QPointF(30, 40));
    EmapFileMarker marker;
    marker.mapId = child;
    marker.position = QPointF(90, 90);
    content.markers << marker;
    QVERIFY(EmapFile::Write(path, top, content));

    Register()->RemoveObserver(&m_answers);
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    QCOMPARE(Register()->LoadDevices(), 0);
    TalClientApp().m_pDeviceManager = Register();

    QCOMPARE(Register()->GetEmapInfo(top, info), 0);
    QCOMPARE(QString::fromStdString(info.m_mapPath), path);
    const EmapFileContent back = ReadPath(path);
    QCOMPARE(back.channels.size(), 1);
    QCOMPARE(back.channels[0].kind, 4);
    QCOMPARE(back.channels[0].position, QPointF(30, 40));
    QCOMPARE(back.markers.size(), 1);
    QCOMPARE(back.markers[0].name, QStringLiteral("Hall"));
    QCOMPARE(QImage(QString::fromStdString(info.m_picturePath)).size(), QSize(320, 200));
}

QTEST_MAIN(TestEmapFile)
#include "tst_emapfile.moc"
