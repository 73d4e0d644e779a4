#pragma once

#include <string>

#include <QString>
#include <QVariant>

class PresetNameFile;
class PtzControl;

// Carries the wall PTZ panel's events out on one channel for the panel's owners (the wall window's PTZ
// dialog and the page's left bar): commands through the command layer, preset names into the owner's
// preset-name file. Nothing reaches the camera unless the operator holds the PTZ right on the channel,
// and a preset's name is kept only once the camera took the preset.
class PtzPanelCommands
{
public:
    // Both borrowed; they outlive this object.
    PtzPanelCommands(PtzControl* control, PresetNameFile* names);

    void SetChannel(const std::string& channel) { m_channel = channel; }
    const std::string& Channel() const { return m_channel; }
    bool HasPtzRight() const;

    // A panel event other than 3D on/off and the preset codes: a continuous start (0-7, 10-15, the value
    // is the step) or a single command (16-22, 26-37). False when nothing was sent or the camera refused.
    bool Start(int code, const QVariant& value);
    // The release of a continuous move.
    bool Stop(int code);
    bool Position3D(int x, int y, int multiple);
    // Presets, given the panel's item text ("12" or "12 Gate"). Set and delete change the channel's names
    // and rewrite the file only when the camera took the command; *index is the preset index (number - 1)
    // and *name the name kept.
    bool LocatePreset(const QString& itemText);
    bool SetPreset(const QString& itemText, int* index, QString* name);
    bool DeletePreset(const QString& itemText, int* index);

    // The preset number and name of an item text; false when the text holds no number 1..128.
    static bool ParsePresetText(const QString& itemText, int* number, QString* name);

private:
    PtzControl* m_control;
    PresetNameFile* m_names;
    std::string m_channel;
};
