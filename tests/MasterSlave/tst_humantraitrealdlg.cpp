// The human-trait panel against the simulated site's alarms: pictures stored per device and turned into
// strip records by kind, the newest 20 kept, folder names made safe, pictures the message does not hold
// refused, the face strip's Clear, and destruction while the alarm thread waits for the panel.

#include <atomic>
#include <memory>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "MasterSlave/humantraitthumbnail.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/orbsdkalarmrecords.h"

class TestHumanTraitRealDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storesPicturesAndRecordsByKind();
    void keepsTheNewestTwentyPerStrip();
    void folderLengthLimit_data();
    void folderLengthLimit();
    void deviceFolderNamesStayBelowHumanTrait_data();
    void deviceFolderNamesStayBelowHumanTrait();
    void picturesOutsideTheBufferAreNotWritten_data();
    void picturesOutsideTheBufferAreNotWritten();
    void clearDeletesOnlyThePictures();
    void destructionDuringABurstWaitsForNoCallback();

private:
    static constexpr const char* kSerial = "KVMS0012";
    static constexpr const char* kAddress = "192.168.1.73";

    std::unique_ptr<HumanTraitRealDlg> MakePanel(HumanFaceThumbnail* faceStrip = nullptr);
    // A panel bound to the camera added under the name; null when the camera did not come online.
    std::unique_ptr<HumanTraitRealDlg> BoundPanel(HumanFaceThumbnail* faceStrip, const char* name = "Plaza Panorama",
                                                  qint64* deviceId = nullptr);
    qint64 AddCamera(const char* name = "Plaza Panorama");
    Sim::SiteAlarm TraitAlarm(int object) const;
    bool Raise(const Sim::SiteAlarm& alarm) { return m_live->site.Site()->RaiseAlarm(kSerial, alarm); }
    static QStringList Jpegs(const QString& folder)
    {
        return QDir(folder).entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files);
    }
    // Runs the panel's callback with the message on a thread of its own, as the alarm module would.
    static int Deliver(OrbSdk::ORBSDKAlarmMsg* message, HumanTraitRealDlg* panel);

    std::unique_ptr<LivePlayFixture> m_live;
    QSystem* m_system = nullptr;
    Nexa::CRecordAccessInstance m_recordInstance;
    Nexa::IRecordAccessComponent* m_records = nullptr;
    QTemporaryDir m_resources;
    QStringList m_reports;
};

void TestHumanTraitRealDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_system = m_live->login.env.UseAsProgramFolder();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_records = m_recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_records != nullptr);
    QCOMPARE(m_records->Init(QFile::encodeName(m_resources.path()).constData(), 0), 0);
    m_reports.clear();
}

void TestHumanTraitRealDlg::cleanup()
{
    if (m_records != nullptr)
        m_records->UnInit();
    m_records = nullptr;
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    LivePlayFixture::TearDown(m_live);
    HumanTraitSequence::Reset();
}

std::unique_ptr<HumanTraitRealDlg> TestHumanTraitRealDlg::MakePanel(HumanFaceThumbnail* faceStrip)
{
    HumanTraitServices services;
    services.sdk = m_live->login.entity;
    services.devices = LivePlayFixture::Devices();
    services.records = m_records;
    services.system = m_system;
    auto panel = std::make_unique<HumanTraitRealDlg>(services, nullptr);
    panel->AttachThumbnail(faceStrip);
    connect(panel.get(), &HumanTraitRealDlg::sgnNotification, this,
            [this](const QString&, const QString& text, int) { m_reports.append(text); }, Qt::QueuedConnection);
    return panel;
}

std::unique_ptr<HumanTraitRealDlg> TestHumanTraitRealDlg::BoundPanel(HumanFaceThumbnail* faceStrip, const char* name,
                                                                     qint64* deviceId)
{
    const qint64 id = AddCamera(name);
    if (deviceId != nullptr)
        *deviceId = id;
    if (id < 0)
        return nullptr;
    auto panel = MakePanel(faceStrip);
    panel->SetDeviceInfo(4, id, 1);
    return panel;
}

qint64 TestHumanTraitRealDlg::AddCamera(const char* name)
{
    return m_live->AddOnlineDevice(name, kAddress, kSerial, 1);
}

Sim::SiteAlarm TestHumanTraitRealDlg::TraitAlarm(int object) const
{
    Sim::SiteAlarm alarm;
    alarm.type = 833;
    alarm.channel = 0;
    alarm.picture = true;
    alarm.humanObject = object;
    alarm.humanCodes = {3, 2, 7, 2, 1, 1};
    return alarm;
}

int TestHumanTraitRealDlg::Deliver(OrbSdk::ORBSDKAlarmMsg* message, HumanTraitRealDlg* panel)
{
    std::atomic<int> result{1};
    std::thread thread([&] { result = HumanTraitRealDlg::HumanTraitAlarmCallback(0, message, panel); });
    // The callback hands its record to this thread and waits for it.
    if (!QTest::qWaitFor([&] { return result != 1; }, KorvaneTest::WaitMs(10000)))
        qWarning("the callback did not return");
    thread.join();
    return result;
}

void TestHumanTraitRealDlg::storesPicturesAndRecordsByKind()
{
    HumanFaceThumbnail faceStrip;
    auto panel = BoundPanel(&faceStrip);
    QVERIFY(panel);
    const QString folder = panel->PictureDir();
    QCOMPARE(folder, m_system->m_SystemConfig.HumanTraitPath + QStringLiteral("/HumanTrait/Plaza Panorama"));
    QVERIFY(QDir(folder).exists());

    Sim::SiteAlarm face;
    face.type = 323;
    face.channel = 0;
    face.picture = true;
    for (const Sim::SiteAlarm& alarm : {TraitAlarm(1), TraitAlarm(2), TraitAlarm(3), face})
        QVERIFY(Raise(alarm));
    QTRY_COMPARE_WITH_TIMEOUT(panel->TraitMap().size(), size_t(3), 10000);
    QCOMPARE(panel->FaceMap().size(), size_t(1));
    QCOMPARE(Jpegs(folder).size(), 5);

    const HumanTraitPicInfo_t both = panel->FaceMap().at(0);
    QCOMPARE(both.iDetectObject, 1);
    QCOMPARE(QString::fromUtf8(both.szName), QStringLiteral("Plaza Panorama"));
    QCOMPARE(QString::fromUtf8(both.szDir), QString(folder).replace('/', '\\'));
    QVERIFY(!QImage(folder + '/' + QString::fromUtf8(both.szPicture)).isNull());
    QVERIFY(!QImage(folder + '/' + QString::fromUtf8(both.szFacePicture)).isNull());
    QVERIFY(qstrcmp(both.szPicture, both.szFacePicture) != 0);
    QCOMPARE(both.stuAttriInfo.iUpperColor, 3);
    QCOMPARE(both.stuAttriInfo.iLowerColor, 7);
    QCOMPARE(both.stuAttriInfo.iBag, 1);
    QVERIFY(both.tTime != HumanTraitPicInfo_t::kInvalidTime);
    QVERIFY(qAbs(both.tTime - QDateTime::currentSecsSinceEpoch()) < 60);
    QCOMPARE(faceStrip.Pictures().size(), size_t(1));

    // The trait strip numbers its own records: person, face, face event.
    const HumanTraitPicMap traits = panel->TraitMap();
    QCOMPARE(traits.at(0).iDetectObject, 2);
    QCOMPARE(traits.at(0).stuAttriInfo.iUpperType, 2);
    QCOMPARE(traits.at(0).stuAttriInfo.iHat, 1);
    QCOMPARE(traits.at(1).iDetectObject, 3);
    QCOMPARE(traits.at(2).iDetectObject, 4);
    const HumanAttributes::HumanAttributesInfo defaults;
    for (int seq : {1, 2}) {
        QCOMPARE(traits.at(seq).stuAttriInfo.iUpperColor, defaults.iUpperColor);
        QCOMPARE(traits.at(seq).stuAttriInfo.iBag, defaults.iBag);
        QVERIFY(!QImage(folder + '/' + QString::fromUtf8(traits.at(seq).szPicture)).isNull());
    }
    for (const auto& entry : traits)
        QCOMPARE(entry.second.stuAttriInfo.iSex, 0);
    QCOMPARE(panel->TraitStrip()->Pictures().size(), size_t(3));

    // Object kind 5 stores nothing; the person after it is the next trait record.
    QVERIFY(Raise(TraitAlarm(5)));
    QVERIFY(Raise(TraitAlarm(2)));
    QTRY_COMPARE_WITH_TIMEOUT(panel->TraitMap().size(), size_t(4), 10000);
    QVERIFY(panel->TraitMap().count(3) == 1);
    QCOMPARE(panel->TraitMap().at(3).iDetectObject, 2);
    QCOMPARE(Jpegs(folder).size(), 6);
    QCOMPARE(panel->FaceMap().size(), size_t(1));
}

void TestHumanTraitRealDlg::keepsTheNewestTwentyPerStrip()
{
    HumanFaceThumbnail faceStrip;
    auto panel = BoundPanel(&faceStrip);
    QVERIFY(panel);
    QVERIFY(Raise(TraitAlarm(1)));
    const int64_t run = m_live->site.Site()->StartAlarmRun({{kSerial, TraitAlarm(2)}}, 50.0, 21);
    QVERIFY(run > 0);
    auto newest = [&] {
        const HumanTraitPicMap traits = panel->TraitMap();
        return traits.empty() ? -1 : traits.rbegin()->first;
    };
    QTRY_COMPARE_WITH_TIMEOUT(newest(), 20, 20000);
    m_live->site.Site()->StopAlarmRun(run);
    const HumanTraitPicMap traits = panel->TraitMap();
    QCOMPARE(traits.size(), size_t(20));
    QCOMPARE(traits.begin()->first, 1);
    QCOMPARE(panel->FaceMap().size(), size_t(1));
    QCOMPARE(panel->FaceMap().begin()->first, 0);
    // The files stay on disk: only the records go.
    QCOMPARE(Jpegs(panel->PictureDir()).size(), 23);
}

void TestHumanTraitRealDlg::folderLengthLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("stored");
    QTest::newRow("250 characters") << 250 << true;
    QTest::newRow("251 characters") << 251 << false;
}

void TestHumanTraitRealDlg::folderLengthLimit()
{
    QFETCH(int, length);
    QFETCH(bool, stored);
    const qint64 id = AddCamera("Cam");
    QVERIFY(id >= 0);
    QTemporaryDir base;
    // root + "/HumanTrait/Cam" is the folder; the root is made of segments a file system takes.
    const QString tail = QStringLiteral("/HumanTrait/Cam");
    QString root = base.path();
    while (root.size() + tail.size() < length) {
        const int room = length - tail.size() - root.size() - 1;
        root += '/' + QString(qMin(room, 100), QLatin1Char('r'));
    }
    QCOMPARE(root.size() + tail.size(), length);
    QVERIFY(QDir().mkpath(root));
    m_system->m_SystemConfig.HumanTraitPath = root;
    auto panel = MakePanel();
    panel->SetDeviceInfo(4, id, 1);
    QCOMPARE(panel->PictureDir().size(), length);
    QVERIFY(Raise(TraitAlarm(2)));
    if (stored) {
        QTRY_COMPARE_WITH_TIMEOUT(panel->TraitMap().size(), size_t(1), 10000);
        QCOMPARE(Jpegs(panel->PictureDir()).size(), 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.contains(QStringLiteral("The file path is too long! ")), 10000);
        QVERIFY(panel->TraitMap().empty());
        QCOMPARE(Jpegs(panel->PictureDir()).size(), 0);
    }
}

void TestHumanTraitRealDlg::deviceFolderNamesStayBelowHumanTrait_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("parent folder") << ".." << "_";
    QTest::newRow("this folder") << "." << "_";
    QTest::newRow("path characters") << "Gate: A/B*?\"<>|\\" << "Gate_ A_B_______";
    const QString longName = QString(97, QLatin1Char('n')) + QStringLiteral("éé");
    // 99 bytes hold the 97 letters and one "é" whole: the second is left out, never split.
    QTest::newRow("longer than 99 bytes") << longName << longName.left(98);
}

void TestHumanTraitRealDlg::deviceFolderNamesStayBelowHumanTrait()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    auto panel = BoundPanel(nullptr, name.toUtf8().constData());
    QVERIFY(panel);
    const QString root = m_system->m_SystemConfig.HumanTraitPath + QStringLiteral("/HumanTrait");
    QCOMPARE(panel->PictureDir(), root + '/' + folder);
    QVERIFY(QDir(panel->PictureDir()).exists());
    QVERIFY(Raise(TraitAlarm(2)));
    QTRY_COMPARE_WITH_TIMEOUT(panel->TraitMap().size(), size_t(1), 10000);
    QCOMPARE(Jpegs(root + '/' + folder).size(), 1);
    QCOMPARE(QString::fromUtf8(panel->TraitMap().at(0).szName), name);
    // The root holds no picture of the device.
    QCOMPARE(Jpegs(root).size(), 0);
    QCOMPARE(Jpegs(m_system->m_SystemConfig.HumanTraitPath).size(), 0);
}

void TestHumanTraitRealDlg::picturesOutsideTheBufferAreNotWritten_data()
{
    QTest::addColumn<int>("object");
    QTest::addColumn<uint>("humanOffset");
    QTest::addColumn<int>("humanLength");
    QTest::addColumn<uint>("faceOffset");
    QTest::addColumn<int>("faceLength");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("filesLeft");
    // The buffer is 100 bytes.
    QTest::newRow("in the buffer") << 1 << 0u << 60 << 60u << 40 << QString() << 2;
    QTest::newRow("person starts past the end") << 2 << 101u << 10 << 0u << 0
                                                << "Save human picture failed of human trait!" << 0;
    QTest::newRow("person runs past the end") << 2 << 50u << 51 << 0u << 0
                                              << "Save human picture failed of human trait!" << 0;
    QTest::newRow("offset wraps round") << 2 << 0xFFFFFFF0u << 0x20 << 0u << 0
                                        << "Save human picture failed of human trait!" << 0;
    QTest::newRow("negative length") << 2 << 0u << -1 << 0u << 0 << "Save human picture failed of human trait!" << 0;
    QTest::newRow("face past the end") << 3 << 0u << 0 << 90u << 20 << "Save face picture failed of human trait!" << 0;
    // The person was written before the face was found outside: it stays.
    QTest::newRow("person and face, face outside") << 1 << 0u << 60 << 100u << 1
                                                   << "Save face picture failed of human and face!" << 1;
}

void TestHumanTraitRealDlg::picturesOutsideTheBufferAreNotWritten()
{
    QFETCH(int, object);
    QFETCH(uint, humanOffset);
    QFETCH(int, humanLength);
    QFETCH(uint, faceOffset);
    QFETCH(int, faceLength);
    QFETCH(QString, report);
    QFETCH(int, filesLeft);
    qint64 id = -1;
    auto panel = BoundPanel(nullptr, "Plaza Panorama", &id);
    QVERIFY(panel);

    std::vector<char> record(OrbSdk::kHumanTraitRecordSize, 0);
    const int32_t codes[6] = {1, 1, 1, 1, 0, 0};
    OrbSdk::HumanTraitPictures at;
    at.humanOffset = humanOffset;
    at.humanLength = humanLength;
    at.faceOffset = faceOffset;
    at.faceLength = faceLength;
    OrbSdk::SetHumanTraitFields(&record, object, codes, at);
    const std::vector<char> pictures(100, 'p');
    OrbSdk::ORBSDKAlarmMsg message;
    message.nMsgType = OrbSdk::ORBSDK_MSG_ALARM;
    qsnprintf(message.szChannel, sizeof message.szChannel, "%lld$1$0$0", id);
    message.nAlarmType = 833;
    message.pExtra = record.data();
    message.nExtraLen = uint32_t(record.size());
    message.pPicData = pictures.data();
    message.nPicLen = uint32_t(pictures.size());

    QCOMPARE(Deliver(&message, panel.get()), report.isEmpty() ? 0 : -1);
    if (!report.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.contains(report), 5000);
        QVERIFY(panel->TraitMap().empty() && panel->FaceMap().empty());
    } else {
        QCOMPARE(panel->FaceMap().size(), size_t(1));
    }
    QCOMPARE(Jpegs(panel->PictureDir()).size(), filesLeft);

    // A record shorter than the fields it should carry is not read.
    message.nExtraLen = OrbSdk::kHumanCodesOffset;
    QCOMPARE(Deliver(&message, panel.get()), -1);
    QCOMPARE(Jpegs(panel->PictureDir()).size(), filesLeft);
}

void TestHumanTraitRealDlg::clearDeletesOnlyThePictures()
{
    HumanFaceThumbnail faceStrip;
    auto panel = BoundPanel(&faceStrip);
    QVERIFY(panel);
    QVERIFY(Raise(TraitAlarm(1)));
    QVERIFY(Raise(TraitAlarm(2)));
    QTRY_COMPARE_WITH_TIMEOUT(panel->TraitMap().size(), size_t(1), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(panel->FaceMap().size(), size_t(1), 10000);
    const QString folder = panel->PictureDir();
    QDir dir(folder);
    QVERIFY(dir.mkpath(QStringLiteral("older")));
    QFile inner(folder + QStringLiteral("/older/kept.jpg"));
    QVERIFY(inner.open(QIODevice::WriteOnly));
    inner.close();
    QFile notes(folder + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    QCOMPARE(Jpegs(folder).size(), 3);

    faceStrip.show();
    QTest::mouseClick(faceStrip.ClearButton(), Qt::LeftButton);
    QCOMPARE(Jpegs(folder).size(), 0);
    QVERIFY(QFile::exists(folder + QStringLiteral("/notes.txt")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/older/kept.jpg")));
    QVERIFY(panel->TraitMap().empty() && panel->FaceMap().empty());
    QVERIFY(faceStrip.Pictures().empty());
    QVERIFY(panel->TraitStrip()->Pictures().empty());

    // Numbering starts again; a second Clear finds nothing to delete.
    QVERIFY(Raise(TraitAlarm(3)));
    QTRY_COMPARE_WITH_TIMEOUT(panel->TraitMap().size(), size_t(1), 10000);
    QCOMPARE(panel->TraitMap().begin()->first, 0);
    QTest::mouseClick(faceStrip.ClearButton(), Qt::LeftButton);
    QTest::mouseClick(faceStrip.ClearButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_reports.contains(QStringLiteral("No files! ")), 5000);
}

namespace {
std::atomic<int> g_afterPanel{0};
int CountAlarm(int, OrbSdk::ORBSDKCBMessage* message, void*)
{
    if (message != nullptr && message->nMsgType == OrbSdk::ORBSDK_MSG_ALARM)
        ++g_afterPanel;
    return 0;
}
} // namespace

void TestHumanTraitRealDlg::destructionDuringABurstWaitsForNoCallback()
{
    HumanFaceThumbnail faceStrip;
    auto panel = BoundPanel(&faceStrip);
    QVERIFY(panel);
    const QString folder = panel->PictureDir();
    auto* alarms = dynamic_cast<OrbSdk::IORBSDKAlarm*>(m_live->login.entity->GetModule(7));
    QVERIFY(alarms != nullptr);
    QCOMPARE(alarms->RegisterCallback(&CountAlarm, nullptr), 0);
    const int64_t run = m_live->site.Site()->StartAlarmRun({{kSerial, TraitAlarm(2)}}, 200.0);
    QVERIFY(run > 0);
    QTRY_VERIFY_WITH_TIMEOUT(panel->TraitMap().size() >= 3, 10000);

    // While this thread takes no records, a picture on disk beyond the records taken means an alarm thread
    // that waits, or is about to wait, for it.
    const int delivered = int(HumanTraitSequence::Trait());
    QElapsedTimer waited;
    waited.start();
    while (Jpegs(folder).size() <= delivered && waited.elapsed() < 10000)
        std::this_thread::yield();
    QVERIFY(Jpegs(folder).size() > delivered);
    panel.reset();

    // Alarms go on arriving; none reaches the panel or writes another of its pictures.
    const int files = Jpegs(folder).size();
    const int counted = g_afterPanel;
    QTRY_VERIFY_WITH_TIMEOUT(g_afterPanel >= counted + 10, 10000);
    m_live->site.Site()->StopAlarmRun(run);
    alarms->UnregisterCallback(&CountAlarm, nullptr);
    QCOMPARE(Jpegs(folder).size(), files);
}

QTEST_MAIN(TestHumanTraitRealDlg)
#include "tst_humantraitrealdlg.moc"
