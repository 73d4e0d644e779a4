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

    // The step comes first, so that the command runs at it.
    if ((type >= 0 && type <= 7) || type == 52) {
        if (value != 0 && value != -1 && value != PtzChannelStateOf(m_channel).step) {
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

    if (value == 0 && type != 35) {
        m_outsideDirection = kStopType;
        m_outsideStep = 0;
        PtzCommand(type, true, true);
        return;
    }
    if (value == -1) {
        if (type > 7)
            PtzCommand(type, true, true);
        return;
    }

    // A preset called or set from outside is named by its number.
    if (type == 17 || type == 18) {
        if (m_boxes[0])
            m_boxes[0]->setCurrentIndex(value - 1);
        for (int field : {0, 1})
            if (m_fields[field])
                m_fields[field]->setText(QString::number(value));
    }

    switch (type) {
    case 17:
    case 18:
    case 19:
    case 24:
    case 25:
    case 28:
    case 30:
    case 32:
    case 34:
    case 35:
    case 36:
    case 37:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
    case 59:
        // Presets, cruises and camera functions run through the function panel's commands.
        if (RegistryComplete())
            ExecButtonCommand(type, true);
        return;
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 50:
    case 51:
        if (RegistryComplete())
            ExecButtonCommand(type, false);
        return;
    default:
        break;
    }

    // Directions, zoom, focus and aperture: a key held down repeats its command, which must not restart
    // the movement.
    const int step = SliderStep();
    if (m_component)
        m_component->PtzControl(channel, step);
    if (m_outsideDirection >= 0 && m_outsideDirection <= 7 && m_outsideDirection == type && m_outsideStep == step)
        return;
    PtzCommand(type, false, true);
    m_outsideDirection = type;
    if (m_outsideDirection >= 0 && m_outsideDirection <= 7)
        m_outsideStep = step;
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
