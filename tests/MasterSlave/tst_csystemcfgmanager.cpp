// The human-trait panel's view of the client's paths: the defaults below the configuration folder, what
// the settings files hold (read through the settings object, never a second reader), a change on the
// settings object at once, and the program folder made current.

#include <QDir>
#include <QtTest>

#include "MasterSlave/csystemcfgmanager.h"
#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "support/korvanetestenv.h"

class TestCSystemCfgManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultsLieInTheConfigurationFolder();
    void storedValuesAreRead();
    void programFolderBecomesCurrent();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestCSystemCfgManager::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
}

void TestCSystemCfgManager::cleanup()
{
    m_env.reset();
}

void TestCSystemCfgManager::defaultsLieInTheConfigurationFolder()
{
    QSystem* system = m_env->UseAsProgramFolder();
    const CSystemCfgManager paths(system);
    const QString config = QDir(m_env->ConfigDir()).absolutePath();
    QCOMPARE(paths.GetHumanTraitPath(), config + QStringLiteral("/HumanTraitPictures"));
    QCOMPARE(paths.GetCapturePath(), config + QStringLiteral("/Capture"));
    QCOMPARE(paths.GetRecordPath(), config + QStringLiteral("/Record"));
    QCOMPARE(paths.GetCaptureFormat(), 1);
    QCOMPARE(paths.GetCurrentLanguage(), system->m_SettingsInfo.CurrentLanguage);

    // A path changed on the settings page counts at the next call.
    system->m_SystemConfig.HumanTraitPath = QStringLiteral("/srv/traits");
    QCOMPARE(paths.GetHumanTraitPath(), QStringLiteral("/srv/traits"));
}

void TestCSystemCfgManager::storedValuesAreRead()
{
    {
        Facetta::CIniFile ini(m_env->ConfigDir() + QStringLiteral("/SystemConfig.ini"));
        ini.WriteValue(QStringLiteral("FileConfig"), QStringLiteral("HumanTraitPath"), QStringLiteral("/srv/pictures"));
        ini.WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("CaptureFormat"), QStringLiteral("jpeg"));
    }
    const CSystemCfgManager paths(m_env->UseAsProgramFolder());
    QCOMPARE(paths.GetHumanTraitPath(), QStringLiteral("/srv/pictures"));
    QCOMPARE(paths.GetCaptureFormat(), 0);
}

void TestCSystemCfgManager::programFolderBecomesCurrent()
{
    QSystem* system = m_env->UseAsProgramFolder();
    QDir::setCurrent(QDir::tempPath());
    const CSystemCfgManager paths(system);
    QCOMPARE(QDir::current().canonicalPath(), QDir(m_env->ProgramDir()).canonicalPath());
}

QTEST_MAIN(TestCSystemCfgManager)
#include "tst_csystemcfgmanager.moc"
