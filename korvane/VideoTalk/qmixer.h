#pragma once

// The volume and mute switch of one audio line of the system's mixers, by device kind (the component types
// of the mixer lines: 4 the microphone, 18 the speakers, ...). Volumes run from 0 to the scale the object
// was made with; each device's control is scaled from 0 to its own maximum. No mixer stays open between
// calls.
class QMixer
{
public:
    QMixer();
    explicit QMixer(int scale);
    virtual ~QMixer();

    // True when at least one mixer device took the value.
    bool SetVolume(int kind, int value);
    // 0..scale, from the last device that has the control; 0 when none has it.
    int GetVolume(int kind);
    // Mixer device 0 only.
    bool SetMute(int kind, bool mute);
    bool GetMute(int kind);

private:
    int m_scale = 100;
};
