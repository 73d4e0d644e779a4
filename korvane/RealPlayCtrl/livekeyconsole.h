#pragma once

#include <QList>
#include <Qt>

// The keyboard console of the live-view page: the keys typed since the last command, in which digits typed
// with a modifier (the numeric keypad) form the command's number, and the PTZ state the letter keys steer
// (current command, speed digit, window or lens mode, the toggles of Y and the brackets). It decides which
// PTZ command a key sends; the page carries the commands out. GUI thread only.
class LiveKeyConsole
{
public:
    static constexpr int NoCommand = 60;

    // What one key asks of the page: a selection move (0 up, 1 down, 2 previous, 3 next; -1 none) and
    // whether the PTZ command goes to the PTZ pad with its parameter.
    struct Outcome
    {
        int moveSelection = -1;
        bool send = false;
        int command = NoCommand;
        int parameter = 0;
    };

    // A key press as the buffer takes it: Backspace takes the last key back, NumLock is ignored.
    void Press(int key);
    // The keypad digits of the buffer as a number; -1 when it holds none.
    int ReadKeyNumber() const;
    void ClearBuffer() { m_keyBuffer.clear(); }
    const QList<int>& GetBuffer() const { return m_keyBuffer; }

    // The PTZ command of a key; a release sends the key's command again with parameter -1.
    Outcome KeyToPtzCommand(int key, Qt::KeyboardModifiers modifiers, bool release);
    // A key release: true, with the stop to send, for the keys that end a PTZ command (PageUp and PageDown in
    // window mode and Home and End in lens mode when really released, Insert and Delete in lens mode always).
    bool Release(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, Outcome* outcome);

    bool IsLensMode() const { return m_lensMode; }
    void SetLensMode(bool lens) { m_lensMode = lens; }
    int GetPtzCommand() const { return m_ptzCommand; }
    int GetSpeedDigit() const { return m_speedDigit; }

private:
    QList<int> m_keyBuffer;
    bool m_ptzCommandPending = false;
    int m_speedDigit = 4;
    bool m_yToggle = false;
    bool m_lensMode = false;
    int m_ptzCommand = NoCommand;
    bool m_leftBracketToggle = false;
    bool m_rightBracketToggle = false;
};
