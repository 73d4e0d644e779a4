/*
 * Chooses 112 or 108 as the person picture's box width from the language code.
 */
#include "MasterSlave/humantraitlanguage.h"

#include "System/qsystem.h"

bool IsHumanTraitChineseLayout()
{
    return QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}

int HumanTraitNarrowBoxWidth()
{
    return IsHumanTraitChineseLayout() ? 112 : 108;
}
