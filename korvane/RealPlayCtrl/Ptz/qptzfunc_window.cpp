// Commands from outside the panel (keyboard shortcuts and command events of the live view) and the
// window modes: 3D positioning and mouse PTZ, per channel and live-view window.
#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "RealPlayCtrl/Ptz/qptzfunc.h"

void QPtzFunc::ExecuteCommand(int type, int value)
{
    if (m_channel.empty())
        return;
    const char* channel = m_channel.c_str();

    // The step comes first, so that the command runs at it. A speed the slider cannot show (9 from a
    // keyboard) still reaches the camera.
    if ((type >= 0 && type <= 7) || type == 52) {
        if (value != 0 && value != -1 && value != StoredStep()) {
            if (m_stepSlider) {
                const QSignalBlocker block(m_stepSlider);
                m_stepSlider->setValue(value);
            }
            OnStepChanged(value);
        }
    } else if (type == 8 || type == 9 || value >= 1) {
        if (m_component)
            m_component->PtzControl(channel, value);
    }

    // 0 is the key's release (the wiper takes it as "off").
    if (value == 0 && type != 35) {
        m_outsideDirection = kStopType;
        m_outsideStep = 0;
        PtzCommand(type, true, true);
        return;
    }
    // -1 releases a lens key; a direction ends with its 0.
    if (value == -1) {
        if (type > 7)
            PtzCommand(type, true, true);
        return;
    }

    switch (type) {
    case 17: case 18: case 19: case 24: case 25: case 28: case 30: case 32: case 34: case 35: case 36:
    case 37: case 52: case 53: case 54: case 55: case 56: case 57: case 59:
        ExecuteOutsideFunction(type, value);
        return;
    case 40: case 41: case 42: case 43: case 44: case 45: case 46: case 50: case 51:
        // The menu keys and the scan limits act as the panel's buttons do.
        if (RegistryComplete())
            ExecButtonCommand(type, false);
        return;
    default:
        break;
    }

    // Directions, zoom, focus, aperture and the rest: a key held down repeats its command, which must not
    // restart the movement; a new step restarts it at that step.
    const int step = SliderStep();
    if (m_component)
        m_component->PtzControl(channel, step);
    if (m_outsideDirection >= 0 && m_outsideDirection <= 7 && m_outsideDirection == type && m_outsideStep == step)
        return;
    PtzCommand(type, false, true);
    m_outsideDirection = type;
    // Remembered with the direction it started, so that the key's first repeat already counts as one.
    if (m_outsideDirection >= 0 && m_outsideDirection <= 7)
        m_outsideStep = step;
}

int QPtzFunc::StoredStep() const
{
    const PtzChannelState* state = FindPtzChannelState(m_channel);
    return state ? state->step : PtzChannelState().step;
}

void QPtzFunc::ExecuteOutsideFunction(int type, int value)
{
    // The commands read the panel's fields, lists and boxes; a panel not fully built runs none of them.
    if (!RegistryComplete())
        return;
    switch (type) {
    case 17:
    case 18:
        // A preset called or set from outside is named by its number.
        m_boxes[0]->setCurrentIndex(value - 1);
        m_fields[0]->setText(QString::number(value));
        m_fields[1]->setText(QString::number(value));
        ExecButtonCommand(type, true);
        break;
    case 24:
        m_boxes[1]->setCurrentIndex(value - 1);
        ExecButtonCommand(type, true);
        break;
    case 28:
        // Prepares the cruise list as Set Cruise does.
        ExecButtonCommand(23, true);
        break;
    case 30:
    case 32: {
        // value holds the cruise in its high 16 bits and the preset in its low 16 bits.
        const int cruise = value >> 16;
        const int preset = value & 0xFFFF;
        if (type == 30)
            AddPresetToCruise(cruise, preset);
        else
            RemovePresetFromCruise(cruise, preset);
        CommitCruise(cruise);
        break;
    }
    case 34:
        // An outside light command always asks for the light on.
        PtzChannelStateOf(m_channel).lightOn = true;
        ExecButtonCommand(type, true);
        break;
    case 35:
        PtzChannelStateOf(m_channel).wiperOn = value != 0;
        ExecButtonCommand(type, true);
        break;
    case 54:
    case 55:
    case 56:
    case 57:
        // value names the pattern (1..5); Stop Pattern stops the pattern the box shows.
        if (value >= 1 && type != 57)
            m_boxes[kPatternBox]->setCurrentIndex(value - 1);
        if (value < 7)
            ExecButtonCommand(type, true);
        break;
    default:
        ExecButtonCommand(type, true);
        break;
    }
}

bool QPtzFunc::GetRunningStopType(int* type) const
{
    static const int stops[8] = {-1, 25, 37, 53, 55, 57, 35, 59};
    const QComboBox* box = m_boxes[kFunctionBox];
    if (!box) {
        if (type)
            *type = -1;
        return true;
    }
    const int index = box->currentIndex();
    int stop = index >= 0 && index < 8 ? stops[index] : -1;
    if (index == 4) {
        const auto* start = qobject_cast<const QWidget*>(Button(56));
        stop = start && !start->isEnabled() ? 55 : 57;
    }
    if (type)
        *type = stop;
    return box->isEnabled();
}

namespace {
bool WindowModeOn(const std::string& channel, int window, bool position3D)
{
    const PtzChannelState* state = FindPtzChannelState(channel);
    if (!state)
        return false;
    const std::vector<int>& windows = position3D ? state->position3DWindows : state->wndPtzCtrlWindows;
    const bool flag = position3D ? state->position3DOn : state->wndPtzCtrlOn;
    return flag && std::find(windows.begin(), windows.end(), window) != windows.end();
}
} // namespace

void QPtzFunc::SetWindowMode(const std::string& channel, int window, bool on, bool position3D)
{
    if (channel.empty())
        return;
    PtzChannelState* state = on ? &PtzChannelStateOf(channel) : FindPtzChannelState(channel);
    if (!state)
        return;
    std::vector<int>& windows = position3D ? state->position3DWindows : state->wndPtzCtrlWindows;
    bool& flag = position3D ? state->position3DOn : state->wndPtzCtrlOn;
    const auto it = std::find(windows.begin(), windows.end(), window);
    if (on) {
        if (it == windows.end())
            windows.push_back(window);
        flag = true;
    } else if (it != windows.end()) {
        if (windows.size() < 2) {
            windows.clear();
            flag = false;
        } else {
            windows.erase(it);
        }
    } else if (windows.empty()) {
        flag = false;
    }
}

bool QPtzFunc::IsPosition3DOn() const
{
    return WindowModeOn(m_channel, m_window, true);
}

bool QPtzFunc::IsWndPtzCtrlOn() const
{
    return WindowModeOn(m_channel, m_window, false);
}

void QPtzFunc::SetPosition3D(bool on)
{
    SetWindowMode(m_channel, m_window, on, true);
    SetCheckedLook(kPosition3DType, on);
}

void QPtzFunc::SetWndPtzCtrl(bool on)
{
    SetWindowMode(m_channel, m_window, on, false);
    SetCheckedLook(kWndPtzCtrlType, on);
}

void QPtzFunc::CancelPosition3D()
{
    SetPosition3D(false);
    emit sgnBtnClick(-1, kPosition3DType);
}

void QPtzFunc::CancelWndPtzCtrl()
{
    SetWndPtzCtrl(false);
    emit sgnBtnClick(-1, kWndPtzCtrlType);
}

void QPtzFunc::SetPosition3DOfWindow(const char* channel, int window, bool on)
{
    SetWindowMode(channel ? channel : "", window, on, true);
}

void QPtzFunc::SetWndPtzCtrlOfWindow(const char* channel, int window, bool on)
{
    SetWindowMode(channel ? channel : "", window, on, false);
}

void QPtzFunc::ResetWindowModes()
{
    for (auto& entry : PtzChannelStates()) {
        PtzChannelState& state = entry.second;
        state.position3DWindows.clear();
        state.wndPtzCtrlWindows.clear();
        state.position3DOn = state.wndPtzCtrlOn = false;
    }
}

void QPtzFunc::MoveWindowModes(int newWindow, int oldWindow)
{
    for (auto& entry : PtzChannelStates()) {
        for (std::vector<int>* windows : {&entry.second.position3DWindows, &entry.second.wndPtzCtrlWindows}) {
            const auto it = std::find(windows->begin(), windows->end(), oldWindow);
            if (it == windows->end())
                continue;
            windows->erase(it);
            windows->push_back(newWindow);
        }
    }
}
