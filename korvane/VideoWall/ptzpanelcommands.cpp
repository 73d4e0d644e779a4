#include "VideoWall/ptzpanelcommands.h"

#include <QStringList>

#include "View/Common/userright.h"
#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzbtntype.h"
#include "VideoWall/ptzcontrol.h"

using namespace VideoWall;

namespace {
constexpr quint32 kRightPtz = 4;
}

PtzPanelCommands::PtzPanelCommands(PtzControl* control, PresetNameFile* names) : m_control(control), m_names(names)
{
}

bool PtzPanelCommands::HasPtzRight() const
{
    return CheckChannelRight(m_channel.c_str(), kRightPtz);
}

bool PtzPanelCommands::Start(int code, const QVariant& value)
{
    if (!HasPtzRight())
        return false;
    if (IsContinuousPtzCode(code))
        return m_control->ContinuousControl(m_channel, code, value.toInt(), false);
    if (code >= PTZ_BTN_PATTERN_SET_START && code <= PTZ_BTN_ASSTST_STOP)
        return m_control->ExtendControl(m_channel, code, value.toInt());
    if ((code >= PTZ_BTN_MENU_UP && code <= PTZ_BTN_MENU_CLOSE) ||
        (code >= PTZ_BTN_AUTOROTATE_START && code <= PTZ_BTN_SCAN_STOP))
        return m_control->ExtendControl(m_channel, code, -1);
    return false;
}

bool PtzPanelCommands::Stop(int code)
{
    if (!IsContinuousPtzCode(code) || !HasPtzRight())
        return false;
    return m_control->ContinuousControl(m_channel, code, -1, true);
}

bool PtzPanelCommands::Position3D(int x, int y, int multiple)
{
    return HasPtzRight() && m_control->Position3D(m_channel, x, y, multiple);
}

bool PtzPanelCommands::ParsePresetText(const QString& itemText, int* number, QString* name)
{
    const QStringList parts = itemText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    bool ok = false;
    *number = parts.first().toInt(&ok);
    if (!ok || *number < 1 || *number > 128)
        return false;
    name->clear();
    if (parts.size() > 1)
        *name = itemText.mid(itemText.indexOf(QLatin1Char(' ')) + 1);
    return true;
}

bool PtzPanelCommands::LocatePreset(const QString& itemText)
{
    int number = 0;
    QString name;
    return ParsePresetText(itemText, &number, &name) && HasPtzRight() && m_control->LocatePreset(m_channel, number);
}

bool PtzPanelCommands::SetPreset(const QString& itemText, int* index, QString* name)
{
    int number = 0;
    if (!ParsePresetText(itemText, &number, name) || !HasPtzRight() || !m_control->SetPreset(m_channel, number))
        return false;
    *index = number - 1;
    m_names->SetName(QString::fromStdString(m_channel), *index, *name);
    m_names->Save();
    return true;
}

bool PtzPanelCommands::DeletePreset(const QString& itemText, int* index)
{
    int number = 0;
    QString name;
    if (!ParsePresetText(itemText, &number, &name) || !HasPtzRight() || !m_control->DeletePreset(m_channel, number))
        return false;
    *index = number - 1;
    m_names->RemoveName(QString::fromStdString(m_channel), *index);
    m_names->Save();
    return true;
}
