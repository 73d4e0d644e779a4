// The camera functions of the current channel other than presets and cruises: light, wiper, auto-rotation,
// the on-screen menu, numbered auxiliary commands, scan, patterns and laser ranging; the running function's
// widgets when the operator comes back to a channel, and switching a channel's functions off.
#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
// Button types of the functions.
enum : int {
    // The values must keep their order and gaps: IsFunctionType tests them as the ranges 34 to 48
    // and 50 to 57 plus 59, and MenuCommand loops from kMenuLeft to kCloseMenu.
    kLight = 34,
    kWiper = 35,
    kStartAutoRotate = 36,
    kStopAutoRotate = 37,
    kMenuLeft = 40,
    kMenuRight = 41,
    kMenuUp = 42,
    kMenuDown = 43,
    kMenuOk = 44,
    kOpenMenu = 45,
    kCloseMenu = 46,
    kOpenAux = 47,
    kCloseAux = 48,
    kSetLeft = 50,
    kSetRight = 51,
    kStartScan = 52,
    kStopScan = 53,
    kStartSetPattern = 54,
    kStopSetPattern = 55,
    kStartPattern = 56,
    kStopPattern = 57,
    kLaser = 59,
    // Cruise buttons, shown and locked while a cruise runs.
    kSetCruise = 23,
    kStartCruise = 24,
    kStopCruise = 25,
};
// Function box entries.
enum : int { kFunctionAutoRotate = 2, kFunctionScan = 3, kFunctionPattern = 4, kFunctionAux = 5, kFunctionWiper = 6 };
// Running-record kinds.
enum : int {
    // A record of kind -1 stays in m_runStates: the function has ended, but its functionIndex is
    // still remembered for the channel.
    kKindNone = -1,
    kKindCruise = 0,
    kKindAutoRotate = 1,
    kKindScan = 2,
    kKindPatternRecording = 3,
    kKindPatternRunning = 4,
    kKindAux = 5,
    kKindWiper = 6,
};
const int kCruiseBox = 1;
const int kAuxField = 5;
// Pattern numbers index patternRecording and patternRunning directly, without subtracting one, so
// every number is checked against these bounds before it is used there.
const int kFirstPattern = 1;
const int kLastPattern = 5;
const int kMessageLaserDistance = 11066;
const int kInformationButtons = 0x4000;
// The function box's index at its last change, whichever panel's box it was.
int g_lastFunctionIndex = 0;

// A null pointer or an object that is no widget is skipped, because qobject_cast gives null for
// both. The callers rely on this and pass boxes and buttons without testing them first.
void Enable(QObject* object, bool on)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(on);
}
} // namespace

void QPtzFunc::InitFunctions()
{
    // SignalGetLaserFinished crosses threads, and Qt can queue a signal only when it can copy each
    // argument by its registered type name. Without this line the queued laser answer would be
    // dropped.
    qRegisterMetaType<int64_t>("int64_t");
    m_promptHost.reset(new QWidget);
    m_promptHost->setGeometry(100, 100, 2000, 2000);
    m_promptHost->hide();
    OrbSdk::IORBSDKEntity* entity = TalClientApp().m_pSdkEntity;
    // With no SDK entity the module stays null. The rest of the panel still works, and
    // LaserCommand then finds nothing to ask and unlocks its widgets at once.
    m_sdkModule = entity ? entity->GetModule(OrbSdk::ORBSDK_MODULE_THERMAL) : nullptr;
    // The SDK gets this object as the user pointer, and OnSdkMessage casts it back. The object
    // therefore has to stay alive until ReleaseFunctions has unregistered the same pair.
    if (m_sdkModule)
        m_sdkModule->RegisterCallback(&QPtzFunc::OnSdkMessage, this);
    connect(this, &QPtzFunc::SignalGetLaserFinished, this, &QPtzFunc::OnGetLaserFinished);
}

void QPtzFunc::ReleaseFunctions()
{
    if (m_sdkModule)
        m_sdkModule->UnregisterCallback(&QPtzFunc::OnSdkMessage, this);
    // The null pointer makes a second release do nothing and a later laser command count as not
    // sent.
    m_sdkModule = nullptr;
}

bool QPtzFunc::IsFunctionType(int type)
{
    // 49 and 58 fall outside. 38 and 39 lie inside the first range and are accepted here, but
    // FunctionCommand has no case for them and does nothing.
    return (type >= kLight && type <= kCloseAux) || (type >= kSetLeft && type <= kStopPattern) || type == kLaser;
}

QWidget* QPtzFunc::ParentWidget() const
{
    return qobject_cast<QWidget*>(parent());
}

void QPtzFunc::ShowPrompt(QWidget* parent, const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(parent, tr("Prompt"), text, kInformationButtons);
}

// The component only says that a command failed; what the device list knows of the channel says why.
QString QPtzFunc::FailureText(const QString& head, int result) const
{
    // This reason stands unless one of the checks below finds a more precise one. They run in
    // order, and only the first match counts: no channel, device offline, no PTZ.
    QString reason = tr("The camera refused the command.");
    qint64 deviceId = -1;
    int channelNo = -1;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // ParseChannelIdString returns 0 on success and fills in the device id that the later checks
    // need, so this test has to come first.
    if (m_channel.empty() || ParseChannelIdString(m_channel.c_str(), &deviceId, &channelNo) != 0) {
        reason = tr("No channel is chosen.");
    } else if (devices != nullptr && !devices->IsDeviceOnline(deviceId)) {
        reason = tr("The device is offline.");
    } else if (devices != nullptr && devices->GetDeviceType(deviceId) == 1) {
        if (MeridLogic::IDevice* device = devices->GetDevice(deviceId)) {
            if (!device->IsSupportPtz())
                reason = tr("The camera has no PTZ.");
            // The device from GetDevice is given back here, inside the branch where it is known
            // not to be null. A return added above this line would skip the release.
            device->Release();
        }
    }
    // The head ends just before the number, so a result of -1 for an offline device reads "error
    // call EnableLight,return -1", with "The device is offline." on the next line.
    return head + QString::number(result) + QLatin1Char('\n') + reason;
}

void QPtzFunc::ShowButton(int type, bool shown)
{
    if (auto* widget = qobject_cast<QWidget*>(Button(type)))
        widget->setVisible(shown);
}

PtzRunState& QPtzFunc::StoreRunState(int kind, int functionIndex)
{
    // The subscript creates the channel's record when there is none. Only kind and functionIndex
    // are written; a pattern index or auxiliary number is filled in by the caller through the
    // returned reference.
    PtzRunState& run = m_runStates[m_channel];
    run.kind = kind;
    run.functionIndex = functionIndex;
    return run;
}

void QPtzFunc::FunctionCommand(int type, bool outside)
{
    // This is the guard for all the handlers below: they use m_component and m_channel without a
    // test of their own, so they should be entered through here.
    if (!m_component || m_channel.empty())
        return;
    switch (type) {
    case kLight: LightCommand(outside); break;
    case kWiper: WiperCommand(outside); break;
    case kStartAutoRotate: AutoRotateCommand(true); break;
    case kStopAutoRotate: AutoRotateCommand(false); break;
    case kMenuLeft:
    case kMenuRight:
    case kMenuUp:
    case kMenuDown:
    case kMenuOk:
    case kOpenMenu:
    case kCloseMenu: MenuCommand(type); break;
    case kOpenAux:
    case kCloseAux: AuxCommand(type); break;
    case kSetLeft:
    case kSetRight:
    case kStartScan:
    case kStopScan: ScanCommand(type); break;
    case kStartSetPattern:
    case kStopSetPattern:
    case kStartPattern:
    case kStopPattern: PatternCommand(type, outside); break;
    case kLaser: LaserCommand(); break;
    default: break; // the infrared and spare buttons start nothing
    }
}

// An outside command has just switched the light on in the channel's state and asks for that state; the
// panel's button toggles it.
void QPtzFunc::LightCommand(bool outside)
{
    PtzChannelState& state = PtzChannelStateOf(m_channel);
    const bool cur = state.lightOn;
    if (cur)
        Enable(m_boxes[kFunctionBox], true);
    else
        SetCheckedLook(kLight, true);
    // From the panel a dark light (cur false) gives on = true. From outside the flag already holds
    // the wish, so cur true also gives on = true; toggling there would switch the light off again.
    const bool on = outside ? cur : !cur;
    const int result = m_component->EnableLight(m_channel.c_str(), on);
    if (result < 0) {
        ShowPrompt(ParentWidget(), FailureText(tr("error call EnableLight,return "), result));
        return;
    }
    state.lightOn = on;
}

// As for the light, an outside command has set the wiper's flag to the state it asks for.
void QPtzFunc::WiperCommand(bool outside)
{
    PtzChannelState& state = PtzChannelStateOf(m_channel);
    const bool cur = state.wiperOn;
    // The same rule as in LightCommand: with the flag false the panel's button asks for on, while
    // an outside command that has set the flag to true gets exactly that true.
    const bool on = outside ? cur : !cur;
    // The look shows the wiper on; the panel keeps what it showed when the camera refuses.
    if (!on)
        Enable(m_boxes[kFunctionBox], true);
    SetCheckedLook(kWiper, on);
    StoreRunState(on ? kKindWiper : kKindNone, kFunctionWiper);
    const int result = m_component->EnableRainBrush(m_channel.c_str(), on);
    if (result < 0) {
        ShowPrompt(ParentWidget(), FailureText(QStringLiteral("error call EnableRainBrush,return "), result));
        return;
    }
    state.wiperOn = on;
}

void QPtzFunc::AutoRotateCommand(bool on)
{
    Enable(m_boxes[kFunctionBox], !on);
    ShowButton(kStartAutoRotate, !on);
    ShowButton(kStopAutoRotate, on);
    const int result = m_component->AutoRotate(m_channel.c_str(), on);
    if (result < 0) {
        ShowPrompt(ParentWidget(), FailureText(on ? QStringLiteral("error call AutoRotate,return ")
                                                  : tr("error call AutoRotate,return "),
                                               result));
        return;
    }
    PtzChannelStateOf(m_channel).autoRotateOn = on;
    // RestoreRunningFunction needs this record when the operator comes back to the channel. It is
    // written only after the camera has accepted, so a refused start is not recorded as running.
    StoreRunState(on ? kKindAutoRotate : kKindNone, kFunctionAutoRotate);
}

void QPtzFunc::MenuCommand(int type)
{
    const char* channel = m_channel.c_str();
    switch (type) {
    // The direction codes are 1 up, 2 down, 3 left and 4 right, which is not the order of the
    // button types. The results of the key commands are not looked at.
    case kMenuLeft: m_component->PtzMenuDirection(channel, 3); return;
    case kMenuRight: m_component->PtzMenuDirection(channel, 4); return;
    case kMenuUp: m_component->PtzMenuDirection(channel, 1); return;
    case kMenuDown: m_component->PtzMenuDirection(channel, 2); return;
    case kMenuOk: m_component->PtzMenuConfirm(channel); return;
    default: break;
    }
    // Both opening and closing the menu enable all seven menu buttons, 40 to 46. The loop depends
    // on these types being consecutive.
    for (int key = kMenuLeft; key <= kCloseMenu; ++key)
        Enable(Button(key), true);
    if (m_component->ControlPtzMenu(channel, type == kOpenMenu) < 0)
        ShowPrompt(ParentWidget(), tr("Failed to set PTZ menu!"));
}

void QPtzFunc::AuxCommand(int type)
{
    QLineEdit* field = m_fields[kAuxField];
    if (!field || field->text().isEmpty()) {
        // Opening shows the prompt over the hidden host widget made in InitFunctions, closing over
        // the panel's own parent.
        ShowPrompt(type == kOpenAux ? m_promptHost.get() : ParentWidget(), tr("Please input a command number!"));
        return;
    }
    const int n = field->text().toInt();
    PtzChannelState& state = PtzChannelStateOf(m_channel);
    const auto stored = state.auxOn.find(n);
    // The new state comes from what was last sent for this number, and a number never sent counts
    // as off. For number 3 the first accepted command sends true and stores it, and the next one
    // sends false.
    const bool on = !(stored != state.auxOn.end() && stored->second);
    const int result = m_component->AuxCommand(m_channel.c_str(), on, n);
    if (result < 0) {
        ShowPrompt(ParentWidget(), tr("Call aux command error, return") + QString::number(result));
        return;
    }
    state.auxOn[n] = on;
    const bool opened = type == kOpenAux;
    ShowButton(kOpenAux, !opened);
    ShowButton(kCloseAux, opened);
    Enable(m_boxes[kFunctionBox], !opened);
    Enable(field, !opened);
    PtzRunState& run = StoreRunState(opened ? kKindAux : kKindNone, kFunctionAux);
    // The number is kept in the record because the field is a single widget used for whichever
    // channel is current; RestoreRunningFunction writes it back into the field.
    if (opened)
        run.auxNumber = n;
}

void QPtzFunc::ScanCommand(int type)
{
    const char* channel = m_channel.c_str();
    // Setting a limit, 0 for left and 1 for right, starts nothing, so neither the scan flag nor
    // the run record changes.
    if (type == kSetLeft || type == kSetRight) {
        m_component->SetScanLimit(channel, type == kSetLeft ? 0 : 1);
        return;
    }
    const bool on = type == kStartScan;
    // The camera is asked before anything is changed: after a refusal the flag, the buttons and
    // the run record still describe the state before the click.
    if (m_component->ControlScan(channel, on) < 0) {
        ShowPrompt(ParentWidget(), tr("Failed to control scan!"));
        return;
    }
    PtzChannelStateOf(m_channel).scanOn = on;
    // The cast gives the list one element type, QObject*, since a QComboBox* next to the buttons
    // could not be deduced. While the scan runs, its limits and the choice of function are locked.
    for (QObject* w : {static_cast<QObject*>(m_boxes[kFunctionBox]), Button(kSetLeft), Button(kSetRight)})
        Enable(w, !on);
    if (!on) {
        SetCheckedLook(kSetLeft, false);
        SetCheckedLook(kSetRight, false);
    }
    ShowButton(kStartScan, !on);
    ShowButton(kStopScan, on);
    StoreRunState(on ? kKindScan : kKindNone, kFunctionScan);
}

void QPtzFunc::PatternCommand(int type, bool outside)
{
    QComboBox* box = m_boxes[kPatternBox];
    // Two values describe the choice: p, the position in the box, goes into the run record, and n,
    // the number in the entry's text, goes to the camera and indexes the flags. Without a box p is
    // -1 and nothing is sent.
    const int p = box ? box->currentIndex() : -1;
    if (p < 0 || p > 4)
        return;
    const int n = box->currentText().toInt();
    if (n < kFirstPattern || n > kLastPattern)
        return;
    PtzChannelState& state = PtzChannelStateOf(m_channel);
    const char* channel = m_channel.c_str();
    QComboBox* functionBox = m_boxes[kFunctionBox];

    if (type == kStartSetPattern || type == kStopSetPattern) {
        // Whether to record comes from the stored flag of this pattern, while the widgets below
        // follow the button that was pressed.
        const bool on = !state.patternRecording[n];
        if (m_component->MemorizePattern(channel, on, n) < 0) {
            emit sgnErrorMsg(tr("Failed to memorize pattern!"));
            return;
        }
        state.patternRecording[n] = on;
        const bool starting = type == kStartSetPattern;
        ShowButton(kStopSetPattern, starting);
        ShowButton(kStartSetPattern, !starting);
        Enable(box, !starting);
        Enable(Button(kStartPattern), !starting);
        // A recording started from outside leaves the function box free, so that it can be ended.
        Enable(functionBox, !starting || outside);
        // The position is stored rather than the pattern number, because RestoreRunningFunction
        // hands it to setCurrentIndex.
        StoreRunState(starting ? kKindPatternRecording : kKindNone, kFunctionPattern).patternIndex = p;
        return;
    }

    const bool starting = type == kStartPattern;
    // Unlike recording, a run takes its direction from the button and not from the stored flag. A
    // refusal returns before the flag, the widgets or the record change.
    if (m_component->ControlPattern(channel, starting, n) < 0) {
        emit sgnErrorMsg(tr("Failed to start pattern!"));
        return;
    }
    state.patternRunning[n] = starting;
    ShowButton(kStartPattern, !starting);
    ShowButton(kStopPattern, starting);
    Enable(box, !starting);
    Enable(Button(kStartSetPattern), !starting);
    Enable(functionBox, !starting);
    StoreRunState(starting ? kKindPatternRunning : kKindNone, kFunctionPattern).patternIndex = p;
}

void QPtzFunc::LaserCommand()
{
    // The answer arrives later through OnSdkMessage, so the button and the function box stay
    // locked until OnGetLaserFinished frees them. This keeps a second query from being started
    // meanwhile.
    Enable(m_boxes[kFunctionBox], false);
    Enable(Button(kLaser), false);
    qint64 deviceId = -1;
    int channelNo = -1;
    bool sent = false;
    if (ParseChannelIdString(m_channel.c_str(), &deviceId, &channelNo) == 0) {
        // The cast gives null both for a missing module and for one of another type, so the query
        // on the next line is made only on a real laser interface.
        auto* laser = dynamic_cast<OrbSdk::IORBSDKThermal*>(m_sdkModule);
        sent = laser && laser->QueryLaserDistance(deviceId, channelNo) != -1;
    }
    // When no query went out, no answer will come to unlock the widgets, so it has to be done
    // here. This covers an unreadable channel id, a missing module and a result of -1.
    if (!sent) {
        Enable(m_boxes[kFunctionBox], true);
        Enable(Button(kLaser), true);
    }
}

// On the SDK's thread: only the signal leaves, queued to the GUI thread.
int QPtzFunc::OnSdkMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    if (!message || !user)
        return -1;
    if (message->nMsgType != kMessageLaserDistance)
        return 0;
    auto* answer = dynamic_cast<OrbSdk::ORBSDKLaserDistanceMsg*>(message);
    if (!answer)
        return 0;
    // A failed measurement is passed on as distance 0, which OnGetLaserFinished turns into the
    // failure text. A good one is rounded to whole meters, so 12.6 becomes 13.
    const int distance = answer->nResult != 0 ? 0 : int(std::lround(answer->fDistance));
    // The values are passed as plain numbers, so nothing in the queued signal points into the
    // SDK's message, and no widget is touched on this thread.
    emit static_cast<QPtzFunc*>(user)->SignalGetLaserFinished(answer->nDeviceID, answer->nChannel, distance);
    return 0;
}

// The device and channel of the answer are not compared with the current channel; any answer
// unlocks the panel and is announced.
void QPtzFunc::OnGetLaserFinished(int64_t, int, int iDistance)
{
    Enable(m_boxes[kFunctionBox], true);
    Enable(Button(kLaser), true);
    const QString title = QCoreApplication::translate("QObject", "Prompt");
    // A distance of 13 gives "Laser ranging results:13 (meters) " in the untranslated text.
    const QString text = iDistance != 0 ? QStringLiteral("%1:%2 (%3) ")
                                              .arg(tr("Laser ranging results"))
                                              .arg(iDistance)
                                              .arg(tr("meters"))
                                        : tr("Laser ranging failure!");
    TalClientApp().AddNotification(title, text, 1);
}

void QPtzFunc::OnFunctionBoxChange(int index)
{
    // A change that comes with a different window is treated as part of the switch and not as the
    // operator's choice, so it must not overwrite the function remembered for the channel.
    const bool windowChanged = m_window != m_functionWindow;
    SetCheckedLook(kSetLeft, false);
    SetCheckedLook(kSetRight, false);
    if (index != -1 && !m_channel.empty() && index != g_lastFunctionIndex) {
        if (windowChanged) {
            // The count has to be tested before the subscript, which would itself create the
            // record. If the record holds 4 and the box moves to 3 during a window change, the
            // record keeps 4.
            if (!m_runStates.count(m_channel))
                m_runStates[m_channel].functionIndex = index;
        } else {
            m_runStates[m_channel].functionIndex = index;
        }
        g_lastFunctionIndex = index;
    }
    // Noted last, so that the next change in the same window counts as the operator's own and is
    // stored.
    m_functionWindow = m_window;
}

void QPtzFunc::OnPatternBoxChange(int index)
{
    const PtzChannelState* known = nullptr;
    if (!m_channel.empty()) {
        PtzChannelState& state = PtzChannelStateOf(m_channel);
        state.boxIndexes[kPatternBox] = index;
        known = &state;
    }
    // Without a current channel a null state is passed, which makes ApplyPatternFlags unlock the
    // pattern widgets.
    ApplyPatternFlags(known);
}

void QPtzFunc::ApplyPatternFlags(const PtzChannelState* known)
{
    QComboBox* box = m_boxes[kPatternBox];
    QObject* startSet = Button(kStartSetPattern);
    QObject* start = Button(kStartPattern);
    const int n = box ? box->currentText().toInt() : 0;
    if (!known || n < kFirstPattern || n > kLastPattern) {
        for (QObject* w : {static_cast<QObject*>(box), startSet, start})
            Enable(w, true);
        return;
    }
    const bool recording = known->patternRecording[n];
    const bool running = known->patternRunning[n];
    // With both flags set the two locks would contradict each other and leave no button to end
    // either, so the widgets stay as they are.
    if (recording && running)
        return;
    // Each activity locks the box and the start button of the other one. While pattern 2 records,
    // the box and kStartPattern are off and kStartSetPattern stays enabled.
    Enable(box, !recording && !running);
    Enable(startSet, !running);
    Enable(start, !recording);
}

void QPtzFunc::RestoreRunningFunction(int kind)
{
    // The kind comes from the caller; the record is needed for the pattern index and the auxiliary
    // number. A channel without a record changes no widget.
    PtzRunState* run = RunState();
    if (!run)
        return;
    QComboBox* functionBox = m_boxes[kFunctionBox];
    switch (kind) {
    case kKindCruise:
        for (QObject* w : {static_cast<QObject*>(functionBox), static_cast<QObject*>(m_boxes[kCruiseBox]),
                           Button(kSetCruise)})
            Enable(w, false);
        ShowButton(kStartCruise, false);
        ShowButton(kStopCruise, true);
        break;
    case kKindAutoRotate:
        Enable(functionBox, false);
        ShowButton(kStartAutoRotate, false);
        ShowButton(kStopAutoRotate, true);
        break;
    case kKindScan:
        for (QObject* w : {static_cast<QObject*>(functionBox), Button(kSetLeft), Button(kSetRight)})
            Enable(w, false);
        ShowButton(kStartScan, false);
        ShowButton(kStopScan, true);
        break;
    case kKindPatternRecording:
    case kKindPatternRunning: {
        const int patternIndex = run->patternIndex;
        // This has to come before the locks below: changing the index can run OnPatternBoxChange,
        // which sets the same widgets' enabled state from the channel's flags.
        if (QComboBox* box = m_boxes[kPatternBox])
            box->setCurrentIndex(patternIndex);
        const bool recording = kind == kKindPatternRecording;
        ShowButton(recording ? kStopSetPattern : kStopPattern, true);
        ShowButton(recording ? kStartSetPattern : kStartPattern, false);
        Enable(m_boxes[kPatternBox], false);
        Enable(functionBox, false);
        Enable(Button(recording ? kStartPattern : kStartSetPattern), false);
        break;
    }
    case kKindAux:
        ShowButton(kOpenAux, false);
        ShowButton(kCloseAux, true);
        if (QLineEdit* field = m_fields[kAuxField]) {
            field->setText(QString::number(run->auxNumber));
            field->setEnabled(false);
        }
        break;
    case kKindWiper:
        SetCheckedLook(kWiper, true);
        Enable(functionBox, false);
        break;
    case kKindNone:
        ShowButton(kStopCruise, false);
        break;
    default:
        break;
    }
}

void QPtzFunc::ResetChannelAux(const char* channel)
{
    // The id is copied first, so the commands and both erases below work on a string of their own
    // even if the caller's pointer leads into the data being erased. A null channel becomes an
    // empty id.
    const std::string id = channel ? channel : "";
    PtzChannelState* state = FindPtzChannelState(id);
    // A channel without stored state has nothing known to be running, so no command is sent to it.
    if (!m_component || !state)
        return;
    const char* c = id.c_str();
    // Only functions whose flag is set get a stop command, and the results are ignored, so one
    // refusal does not keep the others from being stopped.
    if (state->wiperOn)
        m_component->EnableRainBrush(c, false);
    if (state->autoRotateOn)
        m_component->AutoRotate(c, false);
    if (state->scanOn)
        m_component->ControlScan(c, false);
    for (int n = kFirstPattern; n <= kLastPattern; ++n) {
        if (state->patternRunning[n]) {
            m_component->ControlPattern(c, false, n);
            break;
        }
    }
    StopChannelCruise(c);
    // The light and the auxiliary commands stay as they are on the camera.
    PtzChannelStates().erase(id);
    // The state pointer is no longer valid once its entry is erased, so all commands that read the
    // flags have to come before the two erases.
    m_runStates.erase(id);
}
