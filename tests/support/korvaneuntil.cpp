#include "support/korvaneuntil.h"

#include <QProcess>
#include <QtTest>

#include "support/korvanechild.h"
#include "support/korvanetestenv.h"

bool RunKorvaneUntil(KorvaneTestEnv& env, const char* text, QByteArray* output)
{
    QProcess korvane;
    struct EndsAtTheEnd
    {
        QProcess& process;
        ~EndsAtTheEnd()
        {
            if (process.state() == QProcess::NotRunning)
                return;
            process.terminate();
            if (!process.waitForFinished(KorvaneTest::WaitMs(30000))) {
                process.kill();
                process.waitForFinished(KorvaneTest::WaitMs(30000));
            }
        }
    } ends{korvane};
    const QMap<QString, qint64> before = LogSizes(env);
    StartKorvane(korvane, env);
    if (!korvane.waitForStarted(KorvaneTest::WaitMs(30000)))
        return false;
    const auto there = [&] {
        *output += korvane.readAll();
        return text != nullptr ? output->contains(text) : WaitsForOperator(env, before);
    };
    const bool reached = QTest::qWaitFor([&] { return there() || korvane.state() != QProcess::Running; },
                                         KorvaneTest::WaitMs(120000));
    return reached && korvane.state() == QProcess::Running;
}
