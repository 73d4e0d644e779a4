/*
 * Crosses controller answers off a list of expectations. Post stamps an answer with the current
 * operation number and queues it to the object's thread, where Take matches it while Wait runs the
 * pause function. The list and the flags have no lock, so everything except Post must be called on
 * that thread; the operation counter is atomic because posting threads read it.
 */
#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"

#include <algorithm>

#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/meridlogicevents.h"

AcsRuleAnswerWait::AcsRuleAnswerWait(PauseFn pause, QObject* parent) : QObject(parent), m_pause(std::move(pause)) {}

void AcsRuleAnswerWait::SetLimit(int passes, unsigned passMs)
{
    m_limitPasses = std::max(0, passes);
    m_limitPassMs = passMs;
}

bool AcsRuleAnswerWait::Begin()
{
    if (m_busy)
        return false;
    m_busy = true;
    m_failed = false;
    m_expected.clear();
    // Begin and End both count up: the first operation is 1, the idle time after it 2, the next
    // operation 3. An answer posted while idle therefore matches no operation.
    ++m_operation;
    return true;
}

void AcsRuleAnswerWait::End()
{
    m_busy = false;
    m_expected.clear();
    // Answers to this operation that are still on their way must not reach the next one.
    ++m_operation;
}

void AcsRuleAnswerWait::Expect(int32_t eventId, int64_t deviceId, int32_t index)
{
    if (m_busy)
        m_expected.push_back({eventId, deviceId, index});
}

void AcsRuleAnswerWait::Fail()
{
    m_failed = true;
}

bool AcsRuleAnswerWait::Wait()
{
    // A refusal does not cut the wait short; the remaining answers are still collected. The
    // default limit comes to 1000 * 100 ms, about 100 seconds.
    for (int pass = 0; pass < m_limitPasses && !m_expected.empty(); ++pass) {
        if (m_pause)
            m_pause(m_limitPassMs);
    }
    if (!m_expected.empty()) {
        // An unanswered request may or may not have been taken by the controller: never count it as done.
        m_failed = true;
        // Emptying the list lets the same operation expect and wait again, but m_failed stays set
        // until the next Begin.
        m_expected.clear();
    }
    return !m_failed;
}

void AcsRuleAnswerWait::Post(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return;
    switch (event->m_eventId) {
    case MeridLogic::EventRuleEnableSet:
    case MeridLogic::EventOpenDoorRouteSet:
    case MeridLogic::EventCentralAntiPassBackSet:
    case MeridLogic::EventAbLockSet: {
        const auto* answer = static_cast<const MeridLogic::AccessRuleEvent*>(event);
        // The values are copied out here because the queued call runs later and must not depend on
        // the event still existing.
        Post(answer->m_eventId, answer->m_deviceId, answer->m_index, answer->m_result);
        break;
    }
    default:
        break;
    }
}

void AcsRuleAnswerWait::Post(int32_t eventId, int64_t deviceId, int32_t index, int32_t result)
{
    // Read at posting time, not inside the lambda, where a late answer would pick up the number of
    // whichever operation runs by then.
    const uint64_t operation = m_operation.load();
    QMetaObject::invokeMethod(
        this, [this, operation, eventId, deviceId, index, result] { Take(operation, eventId, deviceId, index, result); },
        Qt::QueuedConnection);
}

void AcsRuleAnswerWait::Take(uint64_t operation, int32_t eventId, int64_t deviceId, int32_t index, int32_t result)
{
    if (!m_busy || operation != m_operation.load())
        return;
    // One answer settles one expectation, so two identical requests need two answers.
    const auto match = std::find_if(m_expected.begin(), m_expected.end(), [&](const Expected& expected) {
        return expected.eventId == eventId && expected.deviceId == deviceId &&
               (expected.index < 0 || expected.index == index);
    });
    if (match == m_expected.end())
        return;
    m_expected.erase(match);
    if (result != 0)
        m_failed = true;
}
