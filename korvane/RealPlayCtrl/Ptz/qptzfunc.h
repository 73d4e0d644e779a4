#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "RealPlayCtrl/Ptz/cruisepointinfo.h"
#include "RealPlayCtrl/Ptz/ptzchannelstate.h"
#include "nexa/tiltorptz.h"

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QSlider;
class QWidget;

namespace OrbSdk {
class ORBSDKCBMessage;
class IORBSDKFuncBase;
}

Q_DECLARE_METATYPE(std::vector<Nexa::PrePointInfo>)

// The command object behind a PTZ control panel. The panel's widgets register with it under their button
// type (0..59), field, list, box or dialog number; it turns their presses and releases, and the live view's
// calls, into commands of the PTZ component for the current channel, and keeps each channel's PTZ state.
class QPtzFunc : public QObject, public Nexa::IPtzListener
{
    Q_OBJECT
public:
    static constexpr int kButtonCount = 60;
    static constexpr int kFieldCount = 8;
    static constexpr int kListCount = 5;
    static constexpr int kBoxCount = 6;
    static constexpr int kDialogCount = 3;
    // Not a button: the general stop.
    static constexpr int kStopType = 60;
    static constexpr int kPosition3DType = 14;
    static constexpr int kWndPtzCtrlType = 15;
    static constexpr int kFunctionBox = 4;
    static constexpr int kPatternBox = 3;

    explicit QPtzFunc(QObject* parent);
    ~QPtzFunc() override;

    void SetButton(int type, QObject* button);
    void SetLineEdit(int index, QLineEdit* field);
    void SetTableView(int index, QAbstractItemView* list);
    void SetComboBox(int index, QComboBox* box);
    void SetStepSlider(QSlider* slider);
    void SetDialog(int index, QWidget* dialog);
    QObject* Button(int type) const;
    QSlider* StepSlider() const { return m_stepSlider; }
    bool ConnectWidgets();
    void SetPtzComponent(Nexa::IPtzComponent* component);

    void SetCurrentChannel(int window, const char* channel);
    const std::string& CurrentChannel() const { return m_channel; }
    int CurrentWindow() const { return m_window; }
    void SetPanelEnabled(bool on);
    void PtzCommand(int type, bool stop, bool writeLog);
    void StopPtz();
    void SetStep(int step);

    // Commands from outside the panel and the window modes of 3D positioning and mouse PTZ.
    void ExecuteCommand(int type, int value);
    bool GetRunningStopType(int* type) const;
    bool IsPosition3DOn() const;
    bool IsWndPtzCtrlOn() const;
    void SetPosition3D(bool on);
    void SetWndPtzCtrl(bool on);
    void CancelPosition3D();
    void CancelWndPtzCtrl();
    void SetPosition3DOfWindow(const char* channel, int window, bool on);
    void SetWndPtzCtrlOfWindow(const char* channel, int window, bool on);
    void ResetWindowModes();
    void MoveWindowModes(int newWindow, int oldWindow);

    void ResetChannelAux(const char* channel);
    // Ends the first function still marked running on the channel; the component's result, 0 when none runs.
    int StopChannelCruise(const char* channel);
    // The command of a released button; outside is true for a command from ExecuteCommand.
    void ExecButtonCommand(int type, bool outside);

    // Nexa::IPtzListener, on the component's thread.
    int OnQueryPrePoint(Nexa::IPtzComponent* component, std::vector<Nexa::PrePointInfo> presets) override;
    int OnQueryCruise(Nexa::IPtzComponent* component) override;
    int OnQueryFocusState(const char*, int, int, float, float) override { return 0; }
    int OnFocusControl(const char*, int, int, float, float) override { return 0; }

    // Presets of the current channel: the preset box (box 0) rebuilt with numbers only or with the names
    // learned for the channel; a preset number's entry in the preset list and its name.
    int RefreshPresetBox(bool numbersOnly);
    bool FindPreset(int n, Nexa::PrePointInfo& info) const;
    bool GetPresetName(int n, QString& name) const;
    // True from a channel switch until the preset list it asked for has arrived: that arrival rebuilds the
    // preset box and resets its edit row.
    bool IsPresetListAwaited() const { return !m_presetQueries.empty(); }

signals:
    int sgnQueryPrePoint(Nexa::IPtzComponent* pIPtz, std::vector<Nexa::PrePointInfo> vecPList);
    int sgnQueryCruise(Nexa::IPtzComponent* pIPtz);
    void sgnErrorMsg(QString strError);
    int sgnBtnClick(int nIndex, int nBtnType);
    void sgnChangeCmb(int nIndex);

private slots:
    int OnQueryPrePointNotify(Nexa::IPtzComponent* pIPtz, std::vector<Nexa::PrePointInfo> vecPList);
    int OnQueryCruiseNotify(Nexa::IPtzComponent* pIPtz);
    void OnDirBtnsPress();
    void OnDirBtnsRelease(QObject* pSdr = nullptr);
    void OnDirBtnsLeave();
    void OnStepChanged(int nNewStep);
    void OnCmbIndexChange(int nNewIndex);

private:
    int TypeOf(QObject* sender) const;
    bool RegistryComplete() const;
    int SliderStep() const;
    void SetCheckedLook(int type, bool checked);
    void SetWidgetEnabled(QObject* widget, bool on);
    PtzRunState* RunState();
    static void SetWindowMode(const std::string& channel, int window, bool on, bool position3D);
    static QString CommandText(int type);

    Nexa::IPtzComponent* m_component = nullptr;
    int m_listenerHandle = 0;
    QPointer<QObject> m_buttons[kButtonCount];
    QPointer<QLineEdit> m_fields[kFieldCount];
    QPointer<QAbstractItemView> m_lists[kListCount];
    QPointer<QComboBox> m_boxes[kBoxCount];
    QPointer<QWidget> m_dialogs[kDialogCount];
    QPointer<QSlider> m_stepSlider;

    std::string m_channel;
    int m_window = 0;
    bool m_pressed[14] = {};
    std::map<std::string, PtzRunState> m_runStates;
    QMetaObject::Connection m_preQuery;
    QMetaObject::Connection m_cruiseQuery;

    // Presets
    void PresetCommand(int type, bool outside);
    void GotoPresetOfBox();
    void SetPresetFromDialog();
    void DeletePresetOfBox(bool outside);
    void SavePresetName();
    void EnterPresetEdit();
    void LeavePresetEdit();
    void ShowPresetRow();
    void OnPresetBoxChange(int index);
    void FillPresetBox(bool numbersOnly);
    void RebuildPresetList();
    int& PresetEditState();
    static int PresetCount();
    static int PresetNumberOf(const QString& entry);
    // 1..N, with empty names: which numbers are presets, and the names handed to GotoPrePoint.
    std::vector<Nexa::PrePointInfo> m_presetList;
    // Per channel, and of the current channel: preset number to the name learned from the camera or the
    // operator.
    std::map<std::string, std::map<int, QString>> m_channelPresetNames;
    std::map<int, QString> m_presetNames;
    // Box index to the name its entry showed when the box was last rebuilt.
    std::map<int, QString> m_presetBoxNames;
    // Per channel: 1 while the preset row is in its edit state.
    std::map<std::string, int> m_presetEditStates;
    // The channels of the preset queries not answered yet, oldest first: the component answers in order.
    std::deque<std::string> m_presetQueries;

    // Functions
signals:
    void SignalGetLaserFinished(int64_t iDevID, int iChannelID, int iDistance);

public:
    // Shows the widgets of the function the current channel's running record names (its kind).
    void RestoreRunningFunction(int kind);

private slots:
    void OnGetLaserFinished(int64_t iDevID, int iChannelID, int iDistance);

private:
    void InitFunctions();
    void ReleaseFunctions();
    static bool IsFunctionType(int type);
    void FunctionCommand(int type, bool outside);
    void LightCommand(bool outside);
    void WiperCommand(bool outside);
    void AutoRotateCommand(bool on);
    void MenuCommand(int type);
    void AuxCommand(int type);
    void ScanCommand(int type);
    void PatternCommand(int type, bool outside);
    void LaserCommand();
    void OnFunctionBoxChange(int index);
    void OnPatternBoxChange(int index);
    // The pattern box, Start Set Pattern and Start Pattern as the chosen pattern's recording and running
    // flags allow; all enabled for a channel not known or an entry that is no pattern number.
    void ApplyPatternFlags(const PtzChannelState* known);
    PtzRunState& StoreRunState(int kind, int functionIndex);
    void ShowPrompt(QWidget* parent, const QString& text);
    // A failed command's prompt: its own text, the component's result and why the channel could not do it.
    QString FailureText(const QString& head, int result) const;
    QWidget* ParentWidget() const;
    void ShowButton(int type, bool shown);
    static int OnSdkMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    // The parent of the box that asks for an auxiliary command number.
    std::unique_ptr<QWidget> m_promptHost;
    OrbSdk::IORBSDKFuncBase* m_sdkModule = nullptr;
    // The window of the previous function box change; -1 before the first.
    int m_functionWindow = -1;

    // Outside commands
    // The step the channel was last given (what its slider shows when it is selected again).
    int StoredStep() const;
    // Preset, cruise, pattern and function commands that name their entry by the command's value.
    void ExecuteOutsideFunction(int type, int value);
    // The last direction and step an outside command started; 60 for none.
    int m_outsideDirection = kStopType;
    int m_outsideStep = 0;

    // Cruises
public:
    // The cruise box (box 1) rebuilt from the cruise list, the running cruise shown and the box back on the
    // entry the cruise list dialog last stored.
    void RefreshCruiseBox();
    // Shows the channel's running cruise, if one of the listed cruises runs; true when one does.
    bool RefreshCruiseState();
    // Appends the points of the listed cruise of that number whose presets are in the preset list.
    void GetCruisePoints(int cruise, std::vector<CruisePointInfo>& points) const;
    // True while a change of the cruise list dialog's number box is handled.
    bool IsCruiseSwitching() const { return m_cruiseSwitching; }
    // The channel the cruise list dialog's points belong to: the one of the last channel switch.
    const std::string& CruiseChannel() const { return m_cruiseChannel; }
    // Outside editing: a preset added to or removed from a cruise, by the cruise's index 0..7 (cruise number
    // index + 1), and the edited cruise stored once it has two points or more.
    void AddPresetToCruise(int cruise, int preset);
    void RemovePresetFromCruise(int cruise, int preset);
    void CommitCruise(int cruise);
    // Every point at that preset leaves the listed cruises (the preset was deleted).
    void RemovePresetFromCruises(int preset);
    // The name learned for a preset of the current channel; empty when none.
    QString LearnedPresetName(int preset) const;
    // How many presets the boxes offer (the setting, at most 255).
    static int OfferedPresetCount() { return PresetCount(); }

private:
    void CruiseCommand(int type);
    void StartCruise();
    void StopCruise();
    void PrepareCruiseDialog();
    void StoreDialogCruise();
    void OnCruiseBoxChange(int index);
    void OnCruiseNumberChange(int index);
    void FillCruiseBox(bool withNames);
    void UpdateCruiseStart();
    void ShowCruiseRunning(bool running);
    bool FillCruiseEdits();
    int ChosenCruise() const;
    int CruisePointCount(int number) const;
    QString CruiseName(int number) const;
    Nexa::CruiseInfo CruiseOfDialog(int number) const;
    bool DialogCruiseUnchanged(const Nexa::CruiseInfo& shown) const;
    void StoreCruiseInList(const Nexa::CruiseInfo& cruise);
    // The current channel's cruises as the camera last listed them, with the stores made since.
    std::vector<Nexa::CruiseInfo> m_cruises;
    std::string m_cruiseChannel;
    // The cruise the dialog shows (-1 before it was first prepared) and the box entry to restore after OK.
    int m_dialogCruise = -1;
    int m_cruiseBoxRestore = 0;
    bool m_cruiseSwitching = false;
    // Outside editing: the presets of each cruise index 0..7, valid once filled from the cruise list.
    std::map<int, std::vector<int>> m_cruiseEdits;
    bool m_cruiseEditsValid = false;
};

// The command object of the PTZ control panel among the object's ancestors (the object itself included);
// null when none.
QPtzFunc* FindPtzFunc(QObject* object);
