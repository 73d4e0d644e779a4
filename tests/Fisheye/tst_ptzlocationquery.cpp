// The speed domes' position query of the calibration dialogs against the site: the answer ends the modal
// wait however early it comes, a dome that cannot answer fails it, and a dome that never answers ends it
// after the bound.

#include <memory>

#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

#include "Fisheye/ptzlocationquery.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "sim/simptz.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {
// Longer than any answer takes on a loaded machine under the sanitizers.
constexpr int kLongBoundSeconds = 60;

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IDevConfigManager* Config()
{
    return dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
}

// What a calibration dialog's logic observer does with the library's answers.
class DialogObserver : public MeridLogic::IMeridLogicObserver
{
public:
    explicit DialogObserver(PtzLocationQuery* query) : m_query(query) {}
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        m_query->OnResponseEvent(event);
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }

private:
    PtzLocationQuery* m_query;
};

} // namespace

class TestPtzLocationQuery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerEndsTheWait_data();
    void answerEndsTheWait();
    void domeThatCannotAnswerFails_data();
    void domeThatCannotAnswerFails();
    void domeThatNeverAnswersEndsByTheBound();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<PtzLocationQuery> m_query;
    std::unique_ptr<DialogObserver> m_observer;
    std::unique_ptr<QWidget> m_dialog;
    qint64 m_dome = -1;
};

void TestPtzLocationQuery::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    Config()->SetDeviceManager(Devices());
    m_query.reset(new PtzLocationQuery(Config()));
    m_observer.reset(new DialogObserver(m_query.get()));
    QCOMPARE(Config()->AddObserver(m_observer.get()), 0);
    m_dialog.reset(new QWidget);
    m_dialog->resize(400, 300);
    m_dialog->show();
    Devices()->AddDevice(1, "Parking Speed Dome", "192.168.1.66", 37777, "admin", "Admin@1234", 1, 0);
    QVERIFY(QTest::qWaitFor([&] { return (m_dome = OnlineDeviceId(Devices(), "Parking Speed Dome")) >= 0; }, KorvaneTest::WaitMs(5000)));
}

void TestPtzLocationQuery::cleanup()
{
    Config()->RemoveObserver(m_observer.get());
    MeridLogic::MeridLogic::UnInstance();
    Sim::PtzDomes::Instance()->Reset();
    m_dialog.reset();
    m_observer.reset();
    m_query.reset();
    m_site.reset();
    m_env.reset();
}

void TestPtzLocationQuery::answerEndsTheWait_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("beforeReturn");
    QTest::newRow("after the request returned") << 30 << false;
    QTest::newRow("before the request returned") << 0 << true;
}

void TestPtzLocationQuery::answerEndsTheWait()
{
    QFETCH(int, delayMs);
    QFETCH(bool, beforeReturn);
    Sim::RequestAnswer answer;
    answer.delayMs = delayMs;
    answer.beforeReturn = beforeReturn;
    QVERIFY(m_site->Site()->SetRequestAnswer("KVSD0004", "GetLocation", answer));
    Sim::PtzDomes::Instance()->Turn("KVSD0004", 0, 200.0, 30.0, 4.0);
    // A bound far beyond what a loaded machine takes to answer tells an answer's end from the bound's.
    m_query->SetBoundSeconds(kLongBoundSeconds);

    int x = 0, y = 0, z = 0;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_query->GetPtzLocation(m_dome, -1, &x, &y, &z, m_dialog.get()));
    QCOMPARE(x, 2000);
    QCOMPARE(y, 300);
    QCOMPARE(z, 4);
    // Ended by the answer, long before the bound.
    QVERIFY2(clock.elapsed() < kLongBoundSeconds * 1000 / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_query->PendingRequest(), 0);
}

void TestPtzLocationQuery::domeThatCannotAnswerFails_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("offline") << "offline";
    QTest::newRow("unknown device") << "unknown";
    QTest::newRow("the dome reports a failure") << "fails";
}

void TestPtzLocationQuery::domeThatCannotAnswerFails()
{
    QFETCH(QString, why);
    qint64 device = m_dome;
    if (why == QLatin1String("offline")) {
        QVERIFY(m_site->Site()->SetOnline("KVSD0004", false));
    } else if (why == QLatin1String("unknown")) {
        device = m_dome + 1000;
    } else {
        Sim::RequestAnswer failing;
        failing.mode = Sim::RequestAnswer::Fail;
        QVERIFY(m_site->Site()->SetRequestAnswer("KVSD0004", "GetLocation", failing));
    }
    m_query->SetBoundSeconds(kLongBoundSeconds);
    int x = 7, y = 7, z = 7;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_query->GetPtzLocation(device, -1, &x, &y, &z, m_dialog.get()));
    QCOMPARE(x, -1);
    QCOMPARE(y, -1);
    QCOMPARE(z, -1);
    QVERIFY2(clock.elapsed() < kLongBoundSeconds * 1000 / 2, qPrintable(QString::number(clock.elapsed())));
}

void TestPtzLocationQuery::domeThatNeverAnswersEndsByTheBound()
{
    Sim::RequestAnswer silent;
    silent.mode = Sim::RequestAnswer::Silent;
    QVERIFY(m_site->Site()->SetRequestAnswer("KVSD0004", "GetLocation", silent));
    m_query->SetBoundSeconds(1);
    int x = 0, y = 0, z = 0;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_query->GetPtzLocation(m_dome, -1, &x, &y, &z, m_dialog.get()));
    QVERIFY(clock.elapsed() >= 900);
    QCOMPARE(x, -1);
    QCOMPARE(m_query->PendingRequest(), 0);

    // The next query is answered as usual.
    QVERIFY(m_site->Site()->SetRequestAnswer("KVSD0004", "GetLocation", Sim::RequestAnswer()));
    QVERIFY(m_query->GetPtzLocation(m_dome, -1, &x, &y, &z, m_dialog.get()));
    QCOMPARE(z, 1);
}

QTEST_MAIN(TestPtzLocationQuery)
#include "tst_ptzlocationquery.moc"
