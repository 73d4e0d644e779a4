/*
 * Writes timed step lines to a log file and, on request, to stderr as well.
 */
#include "support/steplog.h"

#include <cstdio>

#include "support/korvanetestenv.h"

StepLog::StepLog(const QString& name)
    : m_file(KorvaneTestEnv::ArtefactDir() + QLatin1Char('/') + name + QStringLiteral("-steps.log"))
    , m_echo(!qEnvironmentVariableIsEmpty("KORVANE_TEST_STEPS"))
{
    // Started before the file is opened, so the times include the opening.
    m_since.start();
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void StepLog::Step(const QString& what)
{
    const QByteArray line = QStringLiteral("%1 ms  %2\n").arg(m_since.elapsed(), 8).arg(what).toUtf8();
    if (m_file.isOpen()) {
        m_file.write(line);
        // Flushed at every step, so the line has left the process's buffer even if it is killed
        // next.
        m_file.flush();
    }
    if (m_echo) {
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
    }
}
