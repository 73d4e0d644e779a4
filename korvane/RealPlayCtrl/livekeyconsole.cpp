#include "RealPlayCtrl/livekeyconsole.h"

void LiveKeyConsole::Press(int key)
{
    if (key == Qt::Key_Backspace) {
        if (!m_keyBuffer.isEmpty())
            m_keyBuffer.removeLast();
        return;
    }
    if (key == Qt::Key_NumLock)
        return;
    m_keyBuffer.append(key);
}

int LiveKeyConsole::ReadKeyNumber() const
{
    int value = 0;
    bool any = false;
    for (int key : m_keyBuffer) {
        if (key < Qt::Key_0 || key > Qt::Key_9)
            continue;
        // Nine digits at most count: a longer number names no window or channel anyway.
        if (value < 100000000)
            value = value * 10 + (key - Qt::Key_0);
        any = true;
    }
    return any ? value : -1;
}

LiveKeyConsole::Outcome LiveKeyConsole::KeyToPtzCommand(int key, Qt::KeyboardModifiers modifiers, bool release)
{
    Outcome outcome;
    // Only a direction stays current, so that a speed digit typed after it steers on at the new speed.
    if (m_ptzCommand < 0 || m_ptzCommand > 7)
        m_ptzCommand = NoCommand;
    m_ptzCommandPending = false;

    int parameter = 0;
    if (modifiers == Qt::NoModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
        m_speedDigit = key - Qt::Key_0;
        parameter = m_speedDigit;
        m_ptzCommandPending = true;
        m_keyBuffer.clear();
    }

    const int number = ReadKeyNumber();
    auto choose = [&](int command, int value) {
        m_ptzCommand = command;
        parameter = value;
        m_ptzCommandPending = true;
        m_keyBuffer.clear();
    };
    switch (key) {
    case Qt::Key_W: choose(0, -1); break;
    case Qt::Key_S: choose(1, -1); break;
    case Qt::Key_A: choose(2, -1); break;
    case Qt::Key_D: choose(3, -1); break;
    case Qt::Key_Q: choose(4, -1); break;
    case Qt::Key_E: choose(5, -1); break;
    case Qt::Key_Z: choose(6, -1); break;
    case Qt::Key_F: choose(7, -1); break;
    case Qt::Key_I:
        if (number >= 1 && number <= 5)
            choose(56, number);
        else
            choose(57, 1);
        break;
    case Qt::Key_R: choose(m_lensMode ? 18 : 17, number); break;
    case Qt::Key_T:
        if (number >= 1 && number <= 8)
            choose(52, number);
        else
            choose(53, 1);
        break;
    case Qt::Key_U:
        if (number >= 1 && number <= 8)
            choose(24, number);
        else
            choose(25, 1);
        break;
    case Qt::Key_Y:
        choose(m_yToggle ? 37 : 36, 1);
        m_yToggle = !m_yToggle;
        break;
    case Qt::Key_BracketLeft:
        if (m_lensMode) {
            m_leftBracketToggle = !m_leftBracketToggle;
            choose(35, m_leftBracketToggle ? 1 : 0);
        } else {
            choose(9, parameter);
        }
        break;
    case Qt::Key_BracketRight:
        if (m_lensMode) {
            m_rightBracketToggle = !m_rightBracketToggle;
            choose(34, m_rightBracketToggle ? 1 : 0);
        } else {
            choose(8, 1);
        }
        break;
    case Qt::Key_Insert:
        if (m_lensMode)
            choose(13, 1);
        else
            outcome.moveSelection = 0;
        break;
    case Qt::Key_Delete:
        if (m_lensMode)
            choose(12, 1);
        else
            outcome.moveSelection = 1;
        break;
    case Qt::Key_Home:
        if (m_lensMode)
            choose(11, 1);
        else
            outcome.moveSelection = 2;
        break;
    case Qt::Key_End:
        if (m_lensMode)
            choose(10, 1);
        else
            outcome.moveSelection = 3;
        break;
    case Qt::Key_PageUp: choose(9, 1); break;
    case Qt::Key_PageDown: choose(8, 1); break;
    default: break;
    }

    if (m_ptzCommandPending && m_ptzCommand != NoCommand) {
        outcome.send = true;
        outcome.command = m_ptzCommand;
        outcome.parameter = release ? -1 : parameter;
    }
    return outcome;
}

bool LiveKeyConsole::Release(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, Outcome* outcome)
{
    const bool stopsOnRealRelease = (!m_lensMode && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) ||
                                    (m_lensMode && (key == Qt::Key_Home || key == Qt::Key_End));
    const bool stopsOnAnyRelease = m_lensMode && (key == Qt::Key_Insert || key == Qt::Key_Delete);
    if (!(stopsOnRealRelease && !autoRepeat) && !stopsOnAnyRelease)
        return false;
    const Outcome stop = KeyToPtzCommand(key, modifiers, true);
    if (outcome != nullptr)
        *outcome = stop;
    return true;
}
