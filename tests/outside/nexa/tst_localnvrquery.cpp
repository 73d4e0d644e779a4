// The record query of the local NVR: the files its program recorded.
// ctest-resource-lock: local-nvr-program
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <mutex>

#include "koina/localnvrplace.h"
#include "nexa/repliocomponents.h"
#include "nexatestsdk.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/localnvrlink.h"
#include "sim/simsite.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Yard Camera" serial="LNQ-IPC-1" address="10.9.1.5" port="37777" typeCode="1">
    <User name="admin" password="cam-pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
  <Device kind="softwarenvr" name="Vaultor" serial="LNQ-NVR-1" address="127.0.0.1" port="37777" typeCode="14"
          processes="LocalVaultor" nvrVersion="0x30000">
    <User name="admin" password="admin"/>
    <VideoChannels count="32" prefix="Channel"/>
  </Device>
</SimSite>
)";
const qint64 kNvrId = 0x500000001LL;

class Answers : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_code = code;
        m_names.clear();
        m_types.clear();
        for (int c = 0; set && c < set->nChannelCount; ++c) {
            const auto* bytes = reinterpret_cast<const char*>(set->pRecFiles[c].pFiles);
            for (int i = 0; i < set->pRecFiles[c].nRecordCount; ++i) {
                m_names.append(QString::fromUtf8(bytes + i * 196 + 4));
                m_types.append(bytes[i * 196 + 192]);
            }
        }
        ++m_answers;
        return 0;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    int Code()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_code;
    }
    QStringList Names()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }

private:
    std::mutex m_mutex;
    int m_answers = 0;
    int m_code = -100;
    QStringList m_names;
    QList<int> m_types;
};

// Sets one record of the program.
int Put(const QString& record, int channel, const QJsonObject& fields)
{
    OrbSdk::LocalNvrLink::Request request = OrbSdk::LocalNvrLink::For("admin", "admin", record, channel);
    request.set = true;
    request.fields = fields;
    QJsonObject answer;
    return OrbSdk::LocalNvrLink::Exchange(request, &answer);
}

// Regular recording all week.
QJsonObject RegularAllWeek()
{
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{QJsonArray{0x4, 0, 0, 0, 24, 0, 0}});
    return QJsonObject{{QStringLiteral("days"), days}};
}

// A fresh program's users with a login the test knows: "admin" / "admin".
void SeedLogin()
{
    const QString salt = QStringLiteral("test-salt");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((salt + QStringLiteral(":admin")).toUtf8(), QCryptographicHash::Sha256).toHex());
    const QJsonObject admin{{QStringLiteral("name"), QStringLiteral("admin")},
                            {QStringLiteral("salt"), salt},
                            {QStringLiteral("hash"), hash},
                            {QStringLiteral("rights"), QJsonArray{QStringLiteral("MHardisk")}}};
    QSaveFile file(Koina::LocalNvrStatePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("users"), QJsonArray{admin}}}).toJson());
    QVERIFY(file.commit());
}
} // namespace

class TestLocalNvrQuery : public QObject
{
    Q_OBJECT
private slots:
    void findsTheFilesTheProgramRecorded();
};

void TestLocalNvrQuery::findsTheFilesTheProgramRecorded()
{
    NexaTest::SdkEntity sdk;
    QTemporaryDir dir;
    QVERIFY(NexaTest::LoadSite(dir, kSite));
    const QByteArray oldSite = qgetenv("KORVANE_SIM_SITE");
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(dir.filePath(QStringLiteral("SimSite.xml"))));
    SeedLogin();
    QProcess program;
    program.start(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/LocalVaultor"), QStringList());
    qputenv("KORVANE_SIM_SITE", oldSite);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(OrbSdk::LocalNvrLink::IsLocalNvr("127.0.0.1", 37777), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Put(QStringLiteral("Binding"), 0,
                                  QJsonObject{{QStringLiteral("address"), QStringLiteral("10.9.1.5")},
                                              {QStringLiteral("user"), QStringLiteral("admin")},
                                              {QStringLiteral("password"), QStringLiteral("cam-pw")}}),
                              0, 10000);
    QCOMPARE(Put(QStringLiteral("DevConfigEx_RecordPlan"), 0, RegularAllWeek()), 0);

    OrbSdk::DevLogin_Info nvr;
    nvr.nDeviceID = kNvrId;
    nvr.strSerialNumber = "LNQ-NVR-1";
    nvr.strAddress = "127.0.0.1";
    nvr.nPort = 37777;
    nvr.strUser = "admin";
    nvr.strPassword = "admin";
    nvr.vecVideoChannelIDs = {901, 902};
    dynamic_cast<OrbSdk::IORBSDKDevManager*>(sdk.Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER))->AddDevice(nvr);
    Nexa::CQueryComponent query;
    QCOMPARE(query.SetPSdkPlayBack(sdk.Entity()), 0);

    const QString channelId = QStringLiteral("%1$1$0$901").arg(kNvrId);
    const qint64 from = QDateTime::currentSecsSinceEpoch() - 60;
    // Channel 0 records Regular files; the query lists them by their paths once there is one.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            Answers answers;
            Nexa::QueryRecMsg message;
            std::strncpy(message.szCameraId, channelId.toUtf8().constData(), sizeof message.szCameraId - 1);
            message.nRecordType = -1;
            message.tBegin = uint64_t(from);
            message.tEnd = uint64_t(QDateTime::currentSecsSinceEpoch() + 60);
            message.pSubscriber = &answers;
            if (query.QueryRecordTal(&message, 1) != 0 || !QTest::qWaitFor([&] { return answers.Count() == 1; }, 5000))
                return false;
            return answers.Code() == 0 && !answers.Names().isEmpty()
                   && answers.Names().first().startsWith(Koina::LocalNvrDataDir() + QStringLiteral("/media/"))
                   && answers.Names().first().endsWith(QStringLiteral("R.vrx"));
        }(),
        15000);
    query.DetachComponent();
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
}

QTEST_MAIN(TestLocalNvrQuery)
#include "tst_localnvrquery.moc"
