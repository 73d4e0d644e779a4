#include "support/foreignlocalnvr.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>

#include "support/korvanetestenv.h"

ForeignLocalNvr::ForeignLocalNvr()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVANE_CONFIG_DIR"), m_configDir.path());
    // Within the process scope a test may have set: only the configuration folder tells it apart.
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/LocalVaultor"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

ForeignLocalNvr::~ForeignLocalNvr()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(KorvaneTest::WaitMs(10000))) {
        m_process.kill();
        m_process.waitForFinished(KorvaneTest::WaitMs(10000));
    }
}

bool ForeignLocalNvr::Start()
{
    if (!m_configDir.isValid())
        return false;
    m_process.start();
    if (!m_process.waitForStarted(KorvaneTest::WaitMs(10000)))
        return false;
    const QString lock = m_configDir.path() + QStringLiteral("/LocalVaultor/vaultor.lock");
    return QTest::qWaitFor([&] { return QFileInfo::exists(lock) || m_process.state() == QProcess::NotRunning; },
                           KorvaneTest::WaitMs(20000))
           && IsRunning();
}

bool ForeignLocalNvr::IsRunning() const
{
    return m_process.state() == QProcess::Running;
}

qint64 ForeignLocalNvr::Pid() const
{
    return m_process.processId();
}

QString ForeignLocalNvr::ConfigDir() const
{
    return m_configDir.path();
}
