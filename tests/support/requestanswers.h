#pragma once

#include <map>
#include <mutex>

#include <QTest>

// What a test's observer kept of a logic module's answers, by request number. The observer fills it on
// the library's thread, the test reads it on its own.
template <class Answer>
class RequestAnswers
{
public:
    void Put(int request, const Answer& answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[request] = answer;
    }
    // Request numbers start again with every new library.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.clear();
    }
    bool Has(int request) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers.count(request) != 0;
    }
    // Waits for the answer to the request; false when none came within the time.
    bool WaitFor(int request, int ms = 3000) const
    {
        return QTest::qWaitFor([&] { return Has(request); }, ms);
    }
    Answer Of(int request) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_answers.find(request);
        return it != m_answers.end() ? it->second : Answer();
    }

private:
    mutable std::mutex m_mutex;
    std::map<int, Answer> m_answers;
};
