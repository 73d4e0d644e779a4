#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>

namespace MeridLogic {
struct LogicEvent;
}

// The controller answers one operation of a rule page waits for. The page says before each request which
// answer it expects (event number and controller, and for an interlock also the lock index); an answer
// counts only when it matches an expectation of the operation now running, so answers about other
// controllers, to other pages' requests or arriving after their operation ended change nothing. A refusal
// or an answer still missing when the wait ends fails the operation. Only one operation runs at a time:
// a page asks Begin() (or holds a Scope) before it sends anything and starts nothing when it is refused.
//
// Answers may be posted from any thread (the logic library's observer thread); they are taken on the
// thread the object lives on, during the pauses of Wait() or of the page's own pauses between requests.
class AcsRuleAnswerWait : public QObject
{
    Q_OBJECT
public:
    // Processes the GUI thread's events for the given time (the authority database's ProcessEventsFor).
    using PauseFn = std::function<void(unsigned milliseconds)>;

    explicit AcsRuleAnswerWait(PauseFn pause, QObject* parent = nullptr);

    // How long Wait() waits: up to passes pauses of passMs each (1000 of 100 ms by default).
    void SetLimit(int passes, unsigned passMs);
    int LimitPasses() const { return m_limitPasses; }
    unsigned LimitPassMs() const { return m_limitPassMs; }

    // An operation runs from Begin() to End(). Begin() is false, and changes nothing, while another runs.
    // End() forgets whatever is still expected.
    bool Begin();
    void End();
    bool IsBusy() const { return m_busy; }

    // Before sending a request: one answer it expects. index -1 matches any index the answer carries.
    void Expect(int32_t eventId, int64_t deviceId, int32_t index = -1);
    // A request that could not be sent: the operation fails.
    void Fail();

    // Pauses until every expected answer arrived or the limit passed. True when every expected answer came
    // with result 0 and nothing failed; answers still missing then fail the operation.
    bool Wait();

    // Expected answers that have not arrived yet.
    int Pending() const { return int(m_expected.size()); }
    // A refusal, a failed send or (after Wait) a missing answer happened in this operation.
    bool Failed() const { return m_failed; }

    // From the observer, any thread: an answer event (1157, 1159, 1182, 1184; others are ignored).
    void Post(const MeridLogic::LogicEvent* event);
    void Post(int32_t eventId, int64_t deviceId, int32_t index, int32_t result);

    // Holds one operation for a scope: Started() is false when another operation was running.
    class Scope
    {
    public:
        explicit Scope(AcsRuleAnswerWait& wait) : m_wait(wait), m_started(wait.Begin()) {}
        ~Scope()
        {
            if (m_started)
                m_wait.End();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool Started() const { return m_started; }

    private:
        AcsRuleAnswerWait& m_wait;
        bool m_started;
    };

private:
    struct Expected
    {
        int32_t eventId;
        int64_t deviceId;
        int32_t index;
    };

    void Take(uint64_t operation, int32_t eventId, int64_t deviceId, int32_t index, int32_t result);

    PauseFn m_pause;
    std::vector<Expected> m_expected;
    int m_limitPasses = 1000;
    unsigned m_limitPassMs = 100;
    bool m_busy = false;
    bool m_failed = false;
    // Counts operations; an answer posted during one operation and taken after it ended is dropped.
    std::atomic<uint64_t> m_operation{0};
};
