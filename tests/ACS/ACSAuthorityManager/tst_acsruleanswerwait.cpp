// The answer wait of the rule pages: which answers count for the operation that waits, what a missing
// answer does, and that a second operation cannot start during a wait.
#include <QtTest>

#include <thread>
#include <vector>

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/eventwait.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/meridlogicevents.h"

namespace {
constexpr int64_t kOffice = (int64_t(1) << 33) + 6;  // above 32 bits
constexpr int64_t kTower = (int64_t(1) << 33) + 31;
// Two ids that agree in their low 32 bits.
constexpr int64_t kShadow = kOffice + (int64_t(1) << 34);

struct Answer
{
    int32_t eventId;
    int64_t deviceId;
    int32_t index;
    int32_t result;
};
struct Expectation
{
    int32_t eventId;
    int64_t deviceId;
    int32_t index;
};
using Answers = std::vector<Answer>;
using Expectations = std::vector<Expectation>;

// Answers as the logic library's thread delivers them.
void PostFromAnotherThread(AcsRuleAnswerWait& wait, const Answers& answers)
{
    std::thread worker([&wait, answers] {
        for (const Answer& answer : answers)
            wait.Post(answer.eventId, answer.deviceId, answer.index, answer.result);
    });
    worker.join();
}

AcsRuleAnswerWait* NewWait(QObject* parent)
{
    auto* wait = new AcsRuleAnswerWait([](unsigned ms) { WaitWithEvents(int(ms)); }, parent);
    // A shortened wait: 20 pauses of 20 ms.
    wait->SetLimit(20, 20);
    return wait;
}
} // namespace

Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(Expectations)

class TestAcsRuleAnswerWait : public QObject
{
    Q_OBJECT
private slots:
    void answersCountOnlyForWhatIsExpected_data();
    void answersCountOnlyForWhatIsExpected();
    void aSecondOperationIsRefusedWhileOneWaits();
    void lateAnswersReachNoLaterOperation();
    void aRequestThatCouldNotGoOutFails();
    void theLogicEventIsRead();
};

void TestAcsRuleAnswerWait::answersCountOnlyForWhatIsExpected_data()
{
    QTest::addColumn<Expectations>("expected");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("succeeds");
    const Expectations routesAndSwitch{{1159, kOffice, -1}, {1159, kOffice, -1}, {1157, kOffice, -1}};

    QTest::newRow("answers in order") << routesAndSwitch
                                      << Answers{{1159, kOffice, 0, 0}, {1159, kOffice, 1, 0}, {1157, kOffice, 0, 0}}
                                      << true;
    QTest::newRow("answers out of order") << routesAndSwitch
                                          << Answers{{1157, kOffice, 0, 0}, {1159, kOffice, 1, 0}, {1159, kOffice, 0, 0}}
                                          << true;
    QTest::newRow("one refusal") << routesAndSwitch
                                 << Answers{{1159, kOffice, 0, 0}, {1159, kOffice, 1, 1}, {1157, kOffice, 0, 0}}
                                 << false;
    // The other controller's answer does not stand in for the missing one, which then fails.
    QTest::newRow("another controller answers") << routesAndSwitch
                                                << Answers{{1159, kOffice, 0, 0}, {1159, kTower, 1, 0},
                                                           {1157, kOffice, 0, 0}}
                                                << false;
    QTest::newRow("same low 32 bits, other controller") << Expectations{{1157, kOffice, -1}}
                                                        << Answers{{1157, kShadow, 0, 0}} << false;
    QTest::newRow("another event number") << Expectations{{1182, kTower, -1}} << Answers{{1184, kTower, 0, 0}}
                                          << false;
    QTest::newRow("silent controller") << routesAndSwitch << Answers{} << false;
    QTest::newRow("interlock answers by lock index") << Expectations{{1184, kTower, 0}, {1184, kTower, 2}}
                                                     << Answers{{1184, kTower, 2, 0}, {1184, kTower, 0, 0}} << true;
    QTest::newRow("interlock of another lock index") << Expectations{{1184, kTower, 1}}
                                                     << Answers{{1184, kTower, 2, 0}} << false;
    QTest::newRow("nothing expected") << Expectations{} << Answers{{1157, kOffice, 0, 1}} << true;
}

void TestAcsRuleAnswerWait::answersCountOnlyForWhatIsExpected()
{
    QFETCH(Expectations, expected);
    QFETCH(Answers, answers);
    QFETCH(bool, succeeds);
    QObject owner;
    AcsRuleAnswerWait* wait = NewWait(&owner);
    // Where every answer comes, a long limit tells a wait that ended with the answers from one that ran out,
    // however slow the machine; where one is missing, the short limit is waited out.
    const int passes = 20;
    const unsigned passMs = 500;
    if (succeeds)
        wait->SetLimit(passes, passMs);
    AcsRuleAnswerWait::Scope operation(*wait);
    QVERIFY(operation.Started());
    for (const Expectation& e : expected)
        wait->Expect(e.eventId, e.deviceId, e.index);
    PostFromAnotherThread(*wait, answers);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(wait->Wait(), succeeds);
    QCOMPARE(wait->Pending(), 0);
    QCOMPARE(wait->Failed(), !succeeds);
    // Every expected answer came: the wait ends with the last of them, not at its limit.
    if (succeeds && !expected.empty())
        QVERIFY2(clock.elapsed() < passes * passMs / 2, qPrintable(QString::number(clock.elapsed())));
}

void TestAcsRuleAnswerWait::aSecondOperationIsRefusedWhileOneWaits()
{
    QObject owner;
    AcsRuleAnswerWait* wait = NewWait(&owner);
    wait->SetLimit(100, 20);
    QVERIFY(wait->Begin());
    wait->Expect(1157, kOffice);
    bool secondStarted = true;
    bool checked = false;
    // Another action, started from the event loop the wait keeps running, is refused and leaves the first
    // operation's expectation alone.
    QTimer::singleShot(30, &owner, [&] {
        AcsRuleAnswerWait::Scope second(*wait);
        secondStarted = second.Started();
        checked = true;
        wait->Post(1157, kOffice, 0, 0);
    });
    QVERIFY(wait->Wait());
    QVERIFY(checked);
    QVERIFY(!secondStarted);
    QVERIFY(wait->IsBusy());
    wait->End();
    QVERIFY(!wait->IsBusy());
    AcsRuleAnswerWait::Scope third(*wait);
    QVERIFY(third.Started());
}

void TestAcsRuleAnswerWait::lateAnswersReachNoLaterOperation()
{
    QObject owner;
    AcsRuleAnswerWait* wait = NewWait(&owner);
    {
        AcsRuleAnswerWait::Scope first(*wait);
        wait->Expect(1157, kOffice);
        QVERIFY(!wait->Wait());
        // The silent controller's answer comes after all, while the operation still holds the page:
        // posted now, it is taken only once a later operation runs.
        wait->Post(1157, kOffice, 0, 1);
    }
    AcsRuleAnswerWait::Scope second(*wait);
    QVERIFY(second.Started());
    wait->Expect(1157, kOffice);
    wait->Post(1157, kOffice, 0, 0);
    QVERIFY(wait->Wait());
}

void TestAcsRuleAnswerWait::aRequestThatCouldNotGoOutFails()
{
    QObject owner;
    AcsRuleAnswerWait* wait = NewWait(&owner);
    AcsRuleAnswerWait::Scope operation(*wait);
    wait->Expect(1157, kOffice);
    wait->Fail();
    wait->Post(1157, kOffice, 0, 0);
    QVERIFY(!wait->Wait());
}

void TestAcsRuleAnswerWait::theLogicEventIsRead()
{
    QObject owner;
    AcsRuleAnswerWait* wait = NewWait(&owner);
    AcsRuleAnswerWait::Scope operation(*wait);
    wait->Expect(MeridLogic::EventAbLockSet, kTower, 1);
    MeridLogic::AccessRuleEvent answer;
    answer.m_eventId = MeridLogic::EventAbLockSet;
    answer.m_deviceId = kTower;
    answer.m_index = 1;
    answer.m_result = 0;
    MeridLogic::DeviceDeletedEvent other;
    other.m_eventId = MeridLogic::EventDeviceDeleted;
    other.m_deviceId = kTower;
    wait->Post(&other);
    wait->Post(&answer);
    QVERIFY(wait->Wait());
}

QTEST_MAIN(TestAcsRuleAnswerWait)
#include "tst_acsruleanswerwait.moc"
