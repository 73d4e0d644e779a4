// The shown-channel store of the live view: ShowChannl.xml written and read back, its modes applied to the
// device logic, files it cannot use, the reset after a device's status news, and the alarm controllers
// the group tree leaves out.

#include <memory>

#include <QFile>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/grouptreemodel.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QSet<qint64> ShownDevices(const QAbstractItemModel* model, const QModelIndex& parent = QModelIndex())
{
    QSet<qint64> ids;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == 2)
            ids.insert(index.data(MeridModel::TreeRoleNodeId).toLongLong());
        ids += ShownDevices(model, index);
    }
    return ids;
}

} // namespace

class TestShowChannelModes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripAppliesModesToTheLogic();
    void unusableFileChangesNothing_data();
    void unusableFileChangesNothing();
    void resetTouchesOnlyTheMap();
    void alarmControllersHiddenInTheGroupTree();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    static ShowChannelModeMap& Modes() { return ShowChannelModeMap::Instance(); }

    std::unique_ptr<LivePlayFixture> m_live;
    qint64 m_recorder = -1;
    qint64 m_camera = -1;
};

void TestShowChannelModes::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    m_camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    QVERIFY(m_recorder >= 0 && m_camera >= 0);
}

void TestShowChannelModes::cleanup()
{
    LivePlayFixture::TearDown(m_live);
}

void TestShowChannelModes::roundTripAppliesModesToTheLogic()
{
    QVERIFY(ShowChannelModeMap::FilePath().startsWith(m_live->login.env.ConfigDir()));
    Modes().SetShowChannelMode(m_recorder, ShowChannelModeMap::kShowAllChannel);
    Modes().SetShowChannelMode(m_camera, ShowChannelModeMap::kShowBindingChannel);
    QVERIFY(Modes().SaveShowChannelModes());
    const QByteArray text = ReadAll(ShowChannelModeMap::FilePath());
    const QByteArray first = qMin(m_recorder, m_camera) == m_recorder ? "6" : "7";
    QVERIFY2(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n<ShowChannl version=\"1.0\">\n\t<ShowChannlInfo DeviceID=\"" +
                             QByteArray::number(qMin(m_recorder, m_camera)) + "\" ChannlMode=\"" + first + "\" />"),
             text.constData());

    // What the file says goes to the device logic, whatever it held before.
    Devices()->SetChannelOption(m_recorder, true);
    Devices()->SetChannelOption(m_camera, false);
    Modes().SetShowChannelMode(m_camera, ShowChannelModeMap::kShowAllChannel);
    QCOMPARE(Modes().LoadShowChannelModes(), 0);
    QCOMPARE(Modes().GetShowChannelMode(m_recorder), 6);
    QCOMPARE(Modes().GetShowChannelMode(m_camera), 7);
    QCOMPARE(Devices()->GetChannelOption(m_recorder), false);
    QCOMPARE(Devices()->GetChannelOption(m_camera), true);

    // A later entry for a device replaces an earlier one; other elements are skipped; devices the file does
    // not name leave the map.
    QVERIFY(WriteAll(ShowChannelModeMap::FilePath(),
                     "<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n<ShowChannl version=\"1.0\">\n"
                     "\t<ShowChannlInfo DeviceID=\"" + QByteArray::number(m_camera) + "\" ChannlMode=\"7\" />\n"
                     "\t<Other DeviceID=\"" + QByteArray::number(m_recorder) + "\" ChannlMode=\"7\" />\n"
                     "\t<ShowChannlInfo DeviceID=\"" + QByteArray::number(m_camera) + "\" ChannlMode=\"6\" />\n"
                     "</ShowChannl>\n"));
    QCOMPARE(Modes().LoadShowChannelModes(), 0);
    QCOMPARE(Modes().GetShowChannelModes().keys(), QList<qint64>{m_camera});
    QCOMPARE(Modes().GetShowChannelMode(m_camera), 6);
    QCOMPARE(Devices()->GetChannelOption(m_camera), false);
    QCOMPARE(Modes().GetShowChannelMode(m_recorder), 7);
}

void TestShowChannelModes::unusableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("not XML") << QByteArray("\x01\x02 garbage <ShowChannl") << true;
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<ShowChannel version=\"1.0\">\n"
                                                "\t<ShowChannlInfo DeviceID=\"1\" ChannlMode=\"6\" />\n</ShowChannel>\n")
                                  << true;
}

void TestShowChannelModes::unusableFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFile::remove(ShowChannelModeMap::FilePath());
    if (present)
        QVERIFY(WriteAll(ShowChannelModeMap::FilePath(), content));
    Modes().SetShowChannelMode(m_recorder, ShowChannelModeMap::kShowAllChannel);
    Devices()->SetChannelOption(m_recorder, true);
    const QMap<qint64, int> before = Modes().GetShowChannelModes();

    QCOMPARE(Modes().LoadShowChannelModes(), -1);
    QCOMPARE(Modes().GetShowChannelModes(), before);
    QCOMPARE(Devices()->GetChannelOption(m_recorder), true);
}

void TestShowChannelModes::resetTouchesOnlyTheMap()
{
    Modes().SetShowChannelMode(m_recorder, ShowChannelModeMap::kShowAllChannel);
    QVERIFY(Modes().SaveShowChannelModes());
    Devices()->SetChannelOption(m_recorder, false);
    const QByteArray saved = ReadAll(ShowChannelModeMap::FilePath());

    Modes().ResetShowChannelMode(m_recorder);
    QCOMPARE(Modes().GetShowChannelMode(m_recorder), 7);
    QCOMPARE(ReadAll(ShowChannelModeMap::FilePath()), saved);
    QCOMPARE(Devices()->GetChannelOption(m_recorder), false);
    // A device without an entry gets none.
    const int entries = Modes().GetShowChannelModes().size();
    Modes().ResetShowChannelMode(0x7FFF00000001LL);
    QCOMPARE(Modes().GetShowChannelModes().size(), entries);
}

void TestShowChannelModes::alarmControllersHiddenInTheGroupTree()
{
    const qint64 alarmHost = LivePlayFixture::AddOnlineInLogic("Perimeter Alarm Host", "192.168.1.140");
    QVERIFY(alarmHost >= 0);
    MeridModel::GroupTreeModel model(Devices(), 1);
    MeridComponent::GroupTreeCtrl tree;
    tree.SetModel(&model);
    QTRY_COMPARE(ShownDevices(tree.model()), (QSet<qint64>{m_recorder, m_camera, alarmHost}));

    ShowChannelModeMap::HideAlarmControllers(&tree);
    QCOMPARE(ShownDevices(tree.model()), (QSet<qint64>{m_recorder, m_camera}));
    QCOMPARE(ShowChannelModeMap::CollectAlarmControllers(Devices()), QSet<qint64>{alarmHost});
}

QTEST_MAIN(TestShowChannelModes)
#include "tst_showchannelmodes.moc"
