#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

// The steps of a long test with the time each began, on the monotonic clock from the log's start: written to
// build/test-artefacts/<name>-steps.log as they happen (a run killed at its time limit keeps what it got to),
// and to the test's output as well when KORVANE_TEST_STEPS is set. Where a slow run spent its time shows
// there without running it again.
class StepLog
{
public:
    explicit StepLog(const QString& name);

    void Step(const QString& what);

private:
    QElapsedTimer m_since;
    QFile m_file;
    bool m_echo = false;
};
