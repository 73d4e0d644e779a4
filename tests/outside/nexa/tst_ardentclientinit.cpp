#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

#include "nexa/ardentclientinit.h"
#include "nexatestsdk.h"

namespace {
struct Status
{
    int status = -1;
    QByteArray text;
    void* user = nullptr;
};

// Records reports as the login dialog would see them; can be held inside a report.
class StatusRecorder : public Nexa::IClientInitListener
{
public:
    int OnInitStatus(void* user, int status, const char* text) override
    {
        m_inside = true;
        // Held inside until the test lets go (or a deadline passes), so that a busy machine cannot let the
        // report end before the test has seen it under way.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_hold && !m_release && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.append({status, QByteArray(text), user});
            if (std::this_thread::get_id() == m_main)
                m_onMain = true;
        }
        m_inside = false;
        return 0;
    }

    QList<Status> Seen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    int Count() { return Seen().size(); }
    bool OnMain()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_onMain;
    }

    std::atomic<bool> m_hold{false};
    std::atomic<bool> m_release{false};
    std::atomic<bool> m_inside{false};

private:
    std::mutex m_mutex;
    QList<Status> m_seen;
    const std::thread::id m_main = std::this_thread::get_id();
    bool m_onMain = false;
};
} // namespace

class TestArdentClientInit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void knownUserReportsProgressThenCompletes();
    void unknownUserFails();
    void refusedRequests();
    void removedListenerAndUnInitHearNoMore();

private:
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CClientInitInstance> m_instance;
    Nexa::IClientInitComponent* m_component = nullptr;
};

void TestArdentClientInit::init()
{
    // A fresh user store holds the built-in "admin".
    m_sdk.reset(new NexaTest::SdkEntity);
    m_instance.reset(new Nexa::CClientInitInstance);
    m_component = m_instance->GetClientInitInstance();
    QVERIFY(m_component);
}

void TestArdentClientInit::cleanup()
{
    m_instance.reset();  // stops the component's thread before the entity goes
    m_component = nullptr;
    m_sdk.reset();
}

void TestArdentClientInit::knownUserReportsProgressThenCompletes()
{
    StatusRecorder recorder;
    QCOMPARE(m_component->Init(m_sdk->Entity()), 0);
    QCOMPARE(m_component->AddListener(&recorder), 0);
    QCOMPARE(m_component->AddListener(&recorder), 0);  // kept once
    QCOMPARE(m_component->Login("orvessa", 9000, "admin", ""), 0);

    QTRY_VERIFY(recorder.Count() > 0 && recorder.Seen().last().status >= 75);
    const QList<Status> seen = recorder.Seen();
    QCOMPARE(seen.last().text, QByteArray("Client Init OK"));
    QVERIFY(seen.size() >= 2);
    int previous = 0;
    for (int i = 0; i < seen.size() - 1; ++i) {
        QVERIFY2(seen[i].status > previous && seen[i].status < 75, seen[i].text.constData());
        previous = seen[i].status;
    }
    for (const Status& status : seen)
        QCOMPARE(status.user, static_cast<void*>(m_component));
    QVERIFY(!recorder.OnMain());
    // Nothing follows the completion.
    QTest::qWait(60);
    QCOMPARE(recorder.Count(), seen.size());
}

void TestArdentClientInit::unknownUserFails()
{
    StatusRecorder recorder;
    QCOMPARE(m_component->Init(m_sdk->Entity()), 0);
    m_component->AddListener(&recorder);
    QCOMPARE(m_component->Login("orvessa", 9000, "nobody", ""), 0);
    // A second request is answered after the first, in order.
    QCOMPARE(m_component->Login("orvessa", 9000, "Admin", ""), 0);
    QTRY_COMPARE(recorder.Count(), 2);
    QTest::qWait(60);
    const QList<Status> seen = recorder.Seen();
    QCOMPARE(seen.size(), 2);
    for (const Status& status : seen) {
        QCOMPARE(status.status, 0);
        QCOMPARE(status.text, QByteArray("Login Fail - Invalid Username"));
    }
}

void TestArdentClientInit::refusedRequests()
{
    StatusRecorder recorder;
    QCOMPARE(m_component->AddListener(nullptr), -1);
    QCOMPARE(m_component->RemoveListener(&recorder), -1);
    QCOMPARE(m_component->RemoveListener(nullptr), -1);
    QCOMPARE(m_component->Login("orvessa", 9000, "admin", ""), -1);  // not initialised
    QCOMPARE(m_component->Init(nullptr), -1);
    QCOMPARE(m_component->Init(m_sdk->Entity()), 0);
    m_component->AddListener(&recorder);
    QCOMPARE(m_component->Login(nullptr, 9000, "admin", ""), -1);
    QCOMPARE(m_component->Login("", 9000, "admin", ""), -1);
    QCOMPARE(m_component->Login("orvessa", 9000, nullptr, ""), -1);
    QCOMPARE(m_component->Login("orvessa", 9000, "", ""), -1);
    QCOMPARE(m_component->Login("orvessa", 0, "admin", ""), -1);
    QCOMPARE(m_component->Login("orvessa", 65536, "admin", ""), -1);
    QCOMPARE(m_component->UnInit(), 0);
    QCOMPARE(m_component->Login("orvessa", 9000, "admin", ""), -1);
    QTest::qWait(30);
    QCOMPARE(recorder.Count(), 0);
}

void TestArdentClientInit::removedListenerAndUnInitHearNoMore()
{
    StatusRecorder slow;
    slow.m_hold = true;
    QCOMPARE(m_component->Init(m_sdk->Entity()), 0);
    m_component->AddListener(&slow);
    QCOMPARE(m_component->Login("orvessa", 9000, "admin", ""), 0);
    QTRY_VERIFY(slow.m_inside);
    // Waits for the report in progress, let go only once the removal is asked for; none follows.
    std::thread letGo([&slow] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        slow.m_release = true;
    });
    const int removed = m_component->RemoveListener(&slow);
    const bool stillInside = slow.m_inside;
    letGo.join();
    QCOMPARE(removed, 0);
    QVERIFY(!stillInside);
    const int heard = slow.Count();
    QTest::qWait(120);
    QCOMPARE(slow.Count(), heard);

    // A stop drops what was asked; a new start answers again.
    StatusRecorder recorder;
    m_component->AddListener(&recorder);
    QCOMPARE(m_component->Login("orvessa", 9000, "admin", ""), 0);
    QCOMPARE(m_component->UnInit(), 0);
    QVERIFY(!m_component->IsInitialised());
    QVERIFY(!m_component->GetSDKEntity());
    const int atStop = recorder.Count();
    QTest::qWait(100);
    QCOMPARE(recorder.Count(), atStop);
    QVERIFY(atStop == 0 || recorder.Seen().last().status < 75);

    QCOMPARE(m_component->Init(m_sdk->Entity()), 0);
    QCOMPARE(m_component->Login("orvessa", 9000, "admin", ""), 0);
    QTRY_VERIFY(recorder.Count() > atStop && recorder.Seen().last().status >= 75);
}

QTEST_MAIN(TestArdentClientInit)
#include "tst_ardentclientinit.moc"
