#include "MasterSlave/csystemcfgmanager.h"

#include <QDir>

#include "System/qsystem.h"

CSystemCfgManager::CSystemCfgManager(QSystem* system, QObject* parent)
    : QObject(parent)
    , m_system(system)
    , m_programDir(QSystem::ProgramDir())
{
    QDir::setCurrent(m_programDir);
}

QString CSystemCfgManager::GetCapturePath() const
{
    return m_system->m_SystemConfig.CapturePath;
}

QString CSystemCfgManager::GetRecordPath() const
{
    return m_system->m_SystemConfig.RecordPath;
}

QString CSystemCfgManager::GetHumanTraitPath() const
{
    return m_system->m_SystemConfig.HumanTraitPath;
}

int CSystemCfgManager::GetCaptureFormat() const
{
    return m_system->m_SystemConfig.CaptureFormat;
}

int CSystemCfgManager::GetCurrentLanguage() const
{
    return m_system->m_SettingsInfo.CurrentLanguage;
}
