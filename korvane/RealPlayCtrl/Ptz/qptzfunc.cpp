/*
 * Turns presses, releases and pointer leaves of registered widgets into PTZ component calls for
 * one current channel. Widgets are registered by number first, then ConnectWidgets ties them to
 * slots that find the number again from the sender; held commands go through PtzCommand, click
 * commands through ExecButtonCommand. SetCurrentChannel swaps the channel, puts its remembered
 * state on the widgets and sends the preset and cruise queries, whose answers come back from the
 * component's thread as signals. The slots share m_channel, the run records in m_runStates and the
 * state behind PtzChannelStateOf.
 */
#include "RealPlayCtrl/Ptz/qptzfunc.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "qtalclientapp.h"

namespace {
// Longest channel identifier a panel keeps.
const size_t kChannelLength = 49;
// Operation-log type of PTZ commands ("Ptz Control").
const int kPtzLogType = 10;
const int kDefaultStep = 4;

// Component calls of the held buttons: direction (types 0..7), zoom, focus, iris (8..13).
const int kDirections[8] = {1, 2, 3, 4, 5, 7, 6, 8};
} // namespace

QPtzFunc::QPtzFunc(QObject* parent) : QObject(parent)
{
    // The component's answers are emitted on its own thread and reach this object as queued calls.
    // Qt can store the arguments of a queued call only when their types are registered, so both
    // types are registered before the component gets its listener.
    static const int registered = qRegisterMetaType<std::vector<Nexa::PrePointInfo>>(
        "std::vector<Nexa::PrePointInfo>");
    Q_UNUSED(registered);
    qRegisterMetaType<Nexa::IPtzComponent*>("Nexa::IPtzComponent*");
    SetPtzComponent(TalClientApp().m_pPtzComponent);
    InitFunctions();
}

QPtzFunc::~QPtzFunc()
{
    // The SDK's thread must be done with this object before anything else goes.
    ReleaseFunctions();
    if (m_component)
        m_component->RemoveListener(m_listenerHandle);
}

void QPtzFunc::SetButton(int type, QObject* button)
{
    if (type < 0 || type >= kButtonCount)
        return;
    // Held in a QPointer: a widget deleted later reads as null and counts as an empty slot again.
    m_buttons[type] = button;
    if (type == kPosition3DType || type == kWndPtzCtrlType)
        SetCheckedLook(type, false);
}

void QPtzFunc::SetLineEdit(int index, QLineEdit* field)
{
    if (index >= 0 && index < kFieldCount)
        m_fields[index] = field;
}

void QPtzFunc::SetTableView(int index, QAbstractItemView* list)
{
    if (index >= 0 && index < kListCount)
        m_lists[index] = list;
}

void QPtzFunc::SetComboBox(int index, QComboBox* box)
{
    if (index >= 0 && index < kBoxCount)
        m_boxes[index] = box;
}

void QPtzFunc::SetStepSlider(QSlider* slider)
{
    m_stepSlider = slider;
}

void QPtzFunc::SetDialog(int index, QWidget* dialog)
{
    if (index >= 0 && index < kDialogCount)
        m_dialogs[index] = dialog;
}

QObject* QPtzFunc::Button(int type) const
{
    return type >= 0 && type < kButtonCount ? m_buttons[type].data() : nullptr;
}

// A null component is ignored and the present one stays. The old listener is removed first,
// because AddListener overwrites the handle needed to remove it.
void QPtzFunc::SetPtzComponent(Nexa::IPtzComponent* component)
{
    if (!component)
        return;
    if (m_component)
        m_component->RemoveListener(m_listenerHandle);
    m_component = component;
    m_component->AddListener(this, &m_listenerHandle);
}

// Connects the registered buttons, boxes and the step slider. A panel with an empty slot is not whole: the
// connecting stops there, and no button command runs until every slot is filled.
bool QPtzFunc::ConnectWidgets()
{
    for (int type = 0; type < kButtonCount; ++type) {
        QObject* button = m_buttons[type];
        if (!button)
            return false;
        // Connected once, however often the widgets are connected.
        disconnect(button, nullptr, this, nullptr);
        // Buttons are plain QObjects here, so their signals are looked up by name at run time; an
        // object without sgnLeave makes connect fail and the whole call return false. The release
        // slot is connected without its argument and then falls back to sender().
        if (!connect(button, SIGNAL(pressed()), this, SLOT(OnDirBtnsPress())) ||
            !connect(button, SIGNAL(released()), this, SLOT(OnDirBtnsRelease())) ||
            !connect(button, SIGNAL(sgnLeave()), this, SLOT(OnDirBtnsLeave())))
            return false;
    }
    for (int i = 0; i < kBoxCount; ++i) {
        if (!m_boxes[i])
            return false;
        // All boxes share one slot, which tells them apart by sender. Dropping the old connections
        // first keeps a repeated call from handling one change twice.
        disconnect(m_boxes[i], nullptr, this, nullptr);
        if (!connect(m_boxes[i], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                     &QPtzFunc::OnCmbIndexChange))
            return false;
    }
    // The slider is optional: without it SliderStep returns the default of 4.
    if (m_stepSlider)
        connect(m_stepSlider, &QSlider::valueChanged, this, &QPtzFunc::OnStepChanged, Qt::UniqueConnection);
    return true;
}

int QPtzFunc::TypeOf(QObject* sender) const
{
    // A null sender would compare equal to the first empty slot, so it is turned away before the
    // search.
    if (!sender)
        return -1;
    for (int type = 0; type < kButtonCount; ++type) {
        if (m_buttons[type] == sender)
            return type;
    }
    return -1;
}

// The step slider and the dialogs are left out of the test, so their absence does not hold back a
// command.
bool QPtzFunc::RegistryComplete() const
{
    for (const auto& button : m_buttons)
        if (!button)
            return false;
    for (const auto& field : m_fields)
        if (!field)
            return false;
    for (const auto& list : m_lists)
        if (!list)
            return false;
    for (const auto& box : m_boxes)
        if (!box)
            return false;
    return true;
}

int QPtzFunc::SliderStep() const
{
    return m_stepSlider ? m_stepSlider->value() : kDefaultStep;
}

void QPtzFunc::SetCheckedLook(int type, bool checked)
{
    if (auto* button = qobject_cast<PixmapButtonEx*>(Button(type)))
        button->SetCheckedState(checked);
}

void QPtzFunc::SetWidgetEnabled(QObject* widget, bool on)
{
    if (auto* w = qobject_cast<QWidget*>(widget))
        w->setEnabled(on);
}

// Looks up without inserting: null means the channel has no run record yet.
PtzRunState* QPtzFunc::RunState()
{
    const auto it = m_runStates.find(m_channel);
    return it == m_runStates.end() ? nullptr : &it->second;
}

QString QPtzFunc::CommandText(int type)
{
    switch (type) {
    case 0: return tr("Direction Control: Up");
    case 1: return tr("Direction Control: Down");
    case 2: return tr("Direction Control: Left");
    case 3: return tr("Direction Control: Right");
    case 4: return tr("Direction Control: Northwest");
    case 5: return tr("Direction Control: Northeast");
    case 6: return tr("Direction Control: Southwest");
    case 7: return tr("Direction Control: Southeast");
    case 8: return tr("Zoom Control: Add Zoom");
    case 9: return tr("Zoom Control: Reduce Zoom");
    case 10: return tr("Focus control: Add Focus");
    case 11: return tr("Focus Control: Reduce Focus");
    case 12: return tr("Aperture Control: Add Aperture");
    case 13: return tr("Aperture Control: Reduce Aperture");
    default: return QString();
    }
}

// A press is refused like its release while the panel is not whole, so that a move never starts that its
// release could not stop.
void QPtzFunc::OnDirBtnsPress()
{
    if (!m_component || m_channel.empty() || !RegistryComplete())
        return;
    const int type = TypeOf(sender());
    if (type < 0)
        return;
    m_component->PtzControl(m_channel.c_str(), SliderStep());
    PtzCommand(type, false, true);
    // The mark exists for the held types 0..13 alone; OnDirBtnsLeave reads it to find a move the
    // pointer slid away from.
    if (type <= 13)
        m_pressed[type] = true;
}

// Types 0..13 send their stop here; the click types did nothing but pass on the step when pressed
// and do their work now, through ExecButtonCommand. pSdr names the button when the caller is not
// the button's own released signal.
void QPtzFunc::OnDirBtnsRelease(QObject* pSdr)
{
    QObject* source = pSdr ? pSdr : sender();
    // The commands read the fields, lists and boxes of the panel and its dialogs: none runs while a slot is
    // empty.
    if (!source || !m_component || m_channel.empty() || !RegistryComplete())
        return;
    const int type = TypeOf(source);
    if (type < 0)
        return;
    if (type <= 13) {
        m_component->PtzControl(m_channel.c_str(), -1);
        PtzCommand(type, true, true);
        m_pressed[type] = false;
    }
    ExecButtonCommand(type, false);
}

// A pointer that merely crosses a button must not send a stop, so the press mark decides. Holding
// type 2 and sliding off runs the full release for type 2, which clears the mark; leaving again
// then does nothing.
void QPtzFunc::OnDirBtnsLeave()
{
    if (!m_component || m_channel.empty() || !RegistryComplete())
        return;
    const int type = TypeOf(sender());
    if (type >= 0 && type <= 13 && m_pressed[type])
        OnDirBtnsRelease(sender());
}

void QPtzFunc::OnStepChanged(int nNewStep)
{
    if (m_channel.empty())
        return;
    if (m_component)
        m_component->PtzControl(m_channel.c_str(), nNewStep);
    // Remembered per channel, so SetCurrentChannel can put the slider back when the channel is
    // selected again.
    PtzChannelStateOf(m_channel).step = nNewStep;
}

// Sends a step without moving the slider or storing it. The next PtzCommand sends the slider's
// step again.
void QPtzFunc::SetStep(int step)
{
    if (m_component && !m_channel.empty())
        m_component->PtzControl(m_channel.c_str(), step);
}

// Type 60 matches none of the direction, zoom, focus or iris ranges, so apart from the step the
// direction stop at the end of PtzCommand is what goes out.
void QPtzFunc::StopPtz()
{
    PtzCommand(kStopType, true, true);
}

void QPtzFunc::PtzCommand(int type, bool stop, bool writeLog)
{
    if (!m_component || m_channel.empty())
        return;
    const char* channel = m_channel.c_str();
    m_component->PtzControl(channel, SliderStep());
    // The component's numbers differ from the button types: type 5 sends direction 7 and type 6
    // sends 6. The flag of focus runs opposite to the others: type 10 sends 1 and 11 sends 0,
    // while zoom 8 and iris 12 send 0.
    if (type >= 0 && type <= 7)
        m_component->PtzDirection(channel, kDirections[type], stop);
    else if (type == 8 || type == 9)
        m_component->ZoomControl(channel, type == 8 ? 0 : 1, stop);
    else if (type == 10 || type == 11)
        m_component->FocusControl(channel, type == 10 ? 1 : 0, stop);
    else if (type == 12 || type == 13)
        m_component->IrisControl(channel, type == 12 ? 0 : 1, stop);

    // Logged on the start alone, so a press and its release leave one entry. A channel identifier
    // that cannot be parsed leaves none.
    if (!stop && type >= 0 && type <= 13 && writeLog) {
        qint64 deviceId = -1;
        int channelNo = -1;
        if (ParseChannelIdString(channel, &deviceId, &channelNo) == 0)
            ClientLogCtrl::GetInstance()->WriteOperateLog(kPtzLogType, deviceId, channelNo,
                                                          CommandText(type).toStdString());
    }

    // Steering by hand ends auto-rotation and scan, which the camera gives up by itself.
    if (type >= 0 && type <= 13) {
        PtzRunState* run = RunState();
        if (run && (run->kind == 1 || run->kind == 2)) {
            PtzChannelState& state = PtzChannelStateOf(m_channel);
            SetWidgetEnabled(m_boxes[kFunctionBox], true);
            if (run->kind == 1) {
                if (auto* w = qobject_cast<QWidget*>(Button(36)))
                    w->show();
                if (auto* w = qobject_cast<QWidget*>(Button(37)))
                    w->hide();
                run->functionIndex = 2;
                state.autoRotateOn = !state.autoRotateOn;
            } else {
                if (auto* w = qobject_cast<QWidget*>(Button(52)))
                    w->show();
                if (auto* w = qobject_cast<QWidget*>(Button(53)))
                    w->hide();
                for (int limit : {50, 51}) {
                    SetWidgetEnabled(Button(limit), true);
                    SetCheckedLook(limit, false);
                }
                run->functionIndex = 3;
                state.scanOn = !state.scanOn;
            }
            // Ends the record so that the flag is flipped once per run. The press and the release
            // both pass through here; without this the release would flip autoRotateOn or scanOn
            // back.
            run->kind = -1;
        }
    }

    // A direction stop is followed by a stop for direction 4, whichever direction was held:
    // releasing type 0 stops direction 1 and then 4.
    if (stop && ((type >= 0 && type <= 7) || type == kStopType))
        m_component->PtzDirection(channel, 4, true);
}

// Null or empty means no channel. The identifier is cut to 49 characters before it is compared,
// and selecting the same channel in the same window again does nothing, so no second query goes
// out.
void QPtzFunc::SetCurrentChannel(int window, const char* channel)
{
    const std::string id = channel ? std::string(channel).substr(0, kChannelLength) : std::string();
    if (id == m_channel && window == m_window)
        return;
    m_channel = id;
    m_window = window;
    // Finds without creating: a channel never used before gives null, and the widgets take their
    // defaults below.
    PtzChannelState* known = id.empty() ? nullptr : FindPtzChannelState(id);

    // A panel without all its fields is not whole: it keeps its widgets as they are.
    for (const auto& field : m_fields)
        if (!field)
            return;
    for (int i = 0; i < kBoxCount; ++i) {
        if (!m_boxes[i])
            continue;
        const int stored = known ? known->boxIndexes[i] : 0;
        // Stored indexes from -1 (no entry) to 5 are accepted; another value, such as 7, falls
        // back to 0.
        m_boxes[i]->setCurrentIndex(stored >= -1 && stored <= 5 ? stored : 0);
    }
    ApplyPatternFlags(known);

    SetCheckedLook(kPosition3DType, IsPosition3DOn());
    SetCheckedLook(kWndPtzCtrlType, IsWndPtzCtrlOn());
    if (m_stepSlider) {
        // Without the blocker OnStepChanged would send the restored step to the component and
        // write it into the channel's state, although nobody moved the slider.
        const QSignalBlocker block(m_stepSlider);
        m_stepSlider->setValue(known ? known->step : kDefaultStep);
    }
    if (m_channel.empty())
        m_cruiseChannel.clear();
    if (m_channel.empty() || !m_component)
        return;

    // One answer is taken per query: each notify slot first undoes its own connection.
    disconnect(m_preQuery);
    disconnect(m_cruiseQuery);
    // Both connections are made before the queries are sent, so that even an immediate answer
    // finds its slot.
    m_cruiseQuery = connect(this, &QPtzFunc::sgnQueryCruise, this, &QPtzFunc::OnQueryCruiseNotify);
    m_preQuery = connect(this, &QPtzFunc::sgnQueryPrePoint, this, &QPtzFunc::OnQueryPrePointNotify);
    if (!m_cruiseQuery || !m_preQuery)
        return;
    // Answers are matched to channels by their order, so a refused query must not enter the queue:
    // its entry would shift every later match.
    if (m_component->QueryPrePoint(m_channel.c_str()) >= 0)
        m_presetQueries.push_back(m_channel);
    m_component->QueryCruise(m_channel.c_str());

    if (QComboBox* box = m_boxes[kFunctionBox]) {
        const PtzRunState* run = RunState();
        box->setCurrentIndex(run ? run->functionIndex : 0);
        // The function switch has shown the function's widgets; the running one's state goes over them.
        if ((run = RunState()))
            RestoreRunningFunction(run->kind);
        if (run && run->functionIndex == 1) {
            const bool startable = CruisePointCount(ChosenCruise()) > 1;
            if (auto* start = qobject_cast<QWidget*>(Button(24))) {
                start->setVisible(startable);
                start->setEnabled(startable);
            }
        }
    }
    // Set last. During a channel switch the box changes above run with the new m_channel but the
    // old m_cruiseChannel, and that difference keeps OnCruiseNumberChange from storing the
    // previous channel's cruise on the new one.
    m_cruiseChannel = m_channel;
}

// Enabling needs a component and a channel; disabling goes through without them.
void QPtzFunc::SetPanelEnabled(bool on)
{
    if (on && (!m_component || m_channel.empty()))
        return;
    const PtzRunState* run = RunState();
    const bool running = run && run->kind != -1;
    if (m_stepSlider)
        m_stepSlider->setEnabled(on);
    for (int type = 0; type < kButtonCount; ++type) {
        // While a function runs, these buttons keep the state the function gave them, whether the
        // panel is being enabled or disabled. Boxes 1, 3 and 4 are passed over below in the same
        // way.
        if (running && (type == 23 || type == 50 || type == 51 || type == 54 || type == 56))
            continue;
        SetWidgetEnabled(m_buttons[type], on);
    }
    auto* closeAux = qobject_cast<QWidget*>(Button(48));
    for (int i = 0; i < kFieldCount; ++i) {
        // Field 5 is left alone while button 48 is shown. isHidden asks about the button itself,
        // so the answer also holds when the whole panel is off screen.
        if (i == 5 && closeAux && !closeAux->isHidden())
            continue;
        SetWidgetEnabled(m_fields[i], on);
    }
    for (const auto& list : m_lists)
        SetWidgetEnabled(list, on);
    for (int i = 0; i < kBoxCount; ++i) {
        if (running && (i == 1 || i == 3 || i == 4))
            continue;
        SetWidgetEnabled(m_boxes[i], on);
    }
    // A disabled panel stays disabled: the refresh would enable Start again.
    if (on)
        RefreshCruiseState();
}

// Called on the component's thread, so it touches no widget: the signal carries the answer over to
// the slot on this object's thread.
int QPtzFunc::OnQueryPrePoint(Nexa::IPtzComponent* component, std::vector<Nexa::PrePointInfo> presets)
{
    emit sgnQueryPrePoint(component, presets);
    return 0;
}

int QPtzFunc::OnQueryCruise(Nexa::IPtzComponent* component)
{
    emit sgnQueryCruise(component);
    return 0;
}

void QPtzFunc::OnCmbIndexChange(int nNewIndex)
{
    QObject* box = sender();
    if (box && box == m_boxes[0])
        OnPresetBoxChange(nNewIndex);
    if (box && box == m_boxes[kPatternBox])
        OnPatternBoxChange(nNewIndex);
    if (box && box == m_boxes[kFunctionBox])
        OnFunctionBoxChange(nNewIndex);
    if (box && box == m_boxes[1])
        OnCruiseBoxChange(nNewIndex);
    if (box && box == m_boxes[5])
        OnCruiseNumberChange(nNewIndex);
    // Runs after OnFunctionBoxChange so that the point count has the last word on whether Start is
    // enabled.
    if (box && box == m_boxes[kFunctionBox] && nNewIndex == 1)
        UpdateCruiseStart();
}

// Ends one cruise per call, the first one marked. The mark is cleared before the component is
// asked and stays cleared whatever it returns; -1 also stands for a marked cruise with no
// component to stop it.
int QPtzFunc::StopChannelCruise(const char* channel)
{
    PtzChannelState* state = FindPtzChannelState(channel ? channel : "");
    if (!state)
        return 0;
    for (auto& cruise : state->cruisesRunning) {
        if (!cruise.second)
            continue;
        if (!m_component)
            return -1;
        cruise.second = false;
        return m_component->ControlCruise(channel, false, cruise.first);
    }
    return 0;
}

void QPtzFunc::ExecButtonCommand(int type, bool outside)
{
    if (type >= 17 && type <= 22) {
        PresetCommand(type, outside);
    } else if (type == 23 || type == 24 || type == 25 || type == 58) {
        CruiseCommand(type);
    } else if (type == kPosition3DType) {
        // The new state is read before either mode is changed. 3D positioning and mouse PTZ
        // exclude each other, so switching one in either direction switches the other off.
        const bool on = !IsPosition3DOn();
        SetPosition3D(on);
        SetWndPtzCtrl(false);
        emit sgnBtnClick(-1, kPosition3DType);
    } else if (type == kWndPtzCtrlType) {
        const bool on = !IsWndPtzCtrlOn();
        SetWndPtzCtrl(on);
        SetPosition3D(false);
        emit sgnBtnClick(-1, kWndPtzCtrlType);
    } else if (IsFunctionType(type)) {
        FunctionCommand(type, outside);
    }
}
