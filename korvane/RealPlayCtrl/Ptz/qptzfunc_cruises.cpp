// Cruises of the current channel: the cruise list, the function panel's cruise box with Start and Stop, the
// cruise list dialog's number box and OK, and the outside commands that add presets to a cruise.
#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/vudevefunc.h"

namespace {
// Button types of the cruises.
enum : int { kLocate = 17, kSetCruise = 23, kStart = 24, kStop = 25, kDialogOk = 58 };
// These index different registries: the first two m_boxes, the field m_fields, the lists m_lists
// and the dialog m_dialogs. kFunctionCruise is an entry of the function box, so the value 1 has
// four separate meanings here.
const int kCruiseBox = 1;
const int kNumberBox = 5;
const int kNameField = 7;
const int kPointList = 1;
const int kHiddenList = 2;
const int kCruiseDialog = 1;
const int kFunctionCruise = 1;
const int kCruiseCount = 8;
// A cruise's name fits the camera's 32-byte field with its terminator.
const int kNameBytes = 31;
// The stay time given to each point of a cruise edited from outside, where commands name presets
// but no time.
const int kOutsideStay = 10;
// The cruise box's entries: "n  name".
const QString kNameSeparator = QStringLiteral("  ");

void SetShown(QObject* object, bool shown)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setVisible(shown);
}

// A missing list or a view without a model is passed over.
void EmptyList(QAbstractItemView* list)
{
    if (QAbstractItemModel* model = list ? list->model() : nullptr)
        model->removeRows(0, model->rowCount());
}
} // namespace

int QPtzFunc::OnQueryCruiseNotify(Nexa::IPtzComponent*)
{
    // The disconnect both ends the one-answer connection and tests it: a second answer to the same
    // query finds it gone, gets false and is turned away.
    if (!disconnect(m_cruiseQuery) || !m_component || m_channel.empty())
        return -1;
    m_cruises.clear();
    // Presets buffered by outside commands belong to the list they were taken from.
    m_cruiseEdits.clear();
    m_cruiseEditsValid = false;
    if (m_component->GetCruiseList(m_channel.c_str(), m_cruises) < 0) {
        // A failed call may have left entries behind, so the list is emptied again. The box then
        // shows the bare numbers 1 to 8 and Start is disabled.
        m_cruises.clear();
        FillCruiseBox(false);
        SetWidgetEnabled(Button(kStart), false);
        return -1;
    }
    UpdateCruiseStart();
    FillCruiseBox(true);
    if (!m_lists[kHiddenList])
        return -1;
    RefreshCruiseState();
    return 0;
}

// Rebuilding loses the selection: clearing moves the index to -1 and the first added entry to 0,
// and both changes reach OnCruiseBoxChange when the box is connected. Callers that need another
// entry select it afterwards. A cruise without a name still gets the separator, as in "3  ".
void QPtzFunc::FillCruiseBox(bool withNames)
{
    QComboBox* box = m_boxes[kCruiseBox];
    if (!box)
        return;
    box->clear();
    for (int n = 1; n <= kCruiseCount; ++n)
        box->addItem(withNames ? QString::number(n) + kNameSeparator + CruiseName(n) : QString::number(n));
}

// The index is set last because the rebuild has reset it; it also overrides the entry that
// RefreshCruiseState may have selected.
void QPtzFunc::RefreshCruiseBox()
{
    FillCruiseBox(true);
    RefreshCruiseState();
    if (QComboBox* box = m_boxes[kCruiseBox])
        box->setCurrentIndex(m_cruiseBoxRestore);
}

// The marks in cruisesRunning count only for cruises that are in the list: with an empty list none
// is shown as running. If several are marked, the first in list order is shown.
bool QPtzFunc::RefreshCruiseState()
{
    QComboBox* functionBox = m_boxes[kFunctionBox];
    if (m_cruises.empty()) {
        if (functionBox && functionBox->currentIndex() < 0)
            functionBox->setCurrentIndex(0);
        SetWidgetEnabled(Button(kStart), false);
        return false;
    }
    UpdateCruiseStart();
    if (functionBox && functionBox->currentIndex() < 0)
        functionBox->setCurrentIndex(0);
    // Finds without creating, so a mere refresh leaves no state behind for a channel that was
    // never used.
    const PtzChannelState* state = FindPtzChannelState(m_channel);
    if (!state)
        return false;
    for (const Nexa::CruiseInfo& cruise : m_cruises) {
        const auto running = state->cruisesRunning.find(cruise.number);
        if (running == state->cruisesRunning.end() || !running->second)
            continue;
        if (QComboBox* box = m_boxes[kCruiseBox]) {
            // Has to be built exactly as in FillCruiseBox, because the whole text is compared:
            // cruise 3 named Yard is found as "3  Yard". In a box filled with bare numbers nothing
            // matches and the selection stays.
            const QString entry = QString::number(cruise.number) + kNameSeparator + CruiseName(cruise.number);
            const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                box->setCurrentIndex(index);
        }
        SetShown(Button(kStart), false);
        // Stop appears only while the function box is on cruises; otherwise it would show up among
        // another function's widgets.
        if (functionBox && functionBox->currentIndex() == kFunctionCruise)
            SetShown(Button(kStop), true);
        SetWidgetEnabled(Button(kLocate), false);
        SetWidgetEnabled(Button(kSetCruise), false);
        return true;
    }
    return false;
}

// Index 0 is cruise 1. No selection (-1) and a missing box both give 0, which is none of the box's
// numbers 1 to 8.
int QPtzFunc::ChosenCruise() const
{
    const QComboBox* box = m_boxes[kCruiseBox];
    return box ? box->currentIndex() + 1 : 0;
}

int QPtzFunc::CruisePointCount(int number) const
{
    for (const Nexa::CruiseInfo& cruise : m_cruises)
        if (cruise.number == number)
            return int(cruise.points.size());
    return 0;
}

QString QPtzFunc::CruiseName(int number) const
{
    for (const Nexa::CruiseInfo& cruise : m_cruises) {
        if (cruise.number == number) {
            // The search is bounded by the array, so a name that fills it without a terminator is
            // read to its end and no further.
            const char* end = std::find(cruise.name, cruise.name + sizeof(cruise.name), '\0');
            return QString::fromUtf8(cruise.name, int(end - cruise.name));
        }
    }
    return QString();
}

// A cruise of one point has nowhere to go.
void QPtzFunc::UpdateCruiseStart()
{
    SetWidgetEnabled(Button(kStart), CruisePointCount(ChosenCruise()) > 1);
}

// Appends, so callers start with an empty vector. Points whose preset is not found are left out,
// which can make the result shorter than CruisePointCount: presets 2, 300 and 5 against a preset
// list ending at 255 give two points.
void QPtzFunc::GetCruisePoints(int cruise, std::vector<CruisePointInfo>& points) const
{
    for (const Nexa::CruiseInfo& info : m_cruises) {
        if (info.number != cruise)
            continue;
        for (const Nexa::CruisePoint& point : info.points) {
            Nexa::PrePointInfo preset;
            if (!FindPreset(point.preset, preset))
                continue;
            CruisePointInfo p;
            p.number = cruise;
            std::copy(std::begin(preset.reserved), std::end(preset.reserved), p.reserved);
            std::copy(std::begin(preset.name), std::end(preset.name), p.name);
            p.preset = point.preset;
            p.stayTime = point.stayTime;
            points.push_back(p);
        }
    }
}

QString QPtzFunc::LearnedPresetName(int preset) const
{
    const auto it = m_presetNames.find(preset);
    return it != m_presetNames.end() ? it->second : QString();
}

// Replaces the entry with the same number or adds one, so that the lookups by number, which take
// the first match, see the new cruise. Callers come here after the component has accepted the
// cruise, which keeps the list in step with the camera.
void QPtzFunc::StoreCruiseInList(const Nexa::CruiseInfo& cruise)
{
    const auto it = std::find_if(m_cruises.begin(), m_cruises.end(),
                                 [&cruise](const Nexa::CruiseInfo& c) { return c.number == cruise.number; });
    if (it != m_cruises.end())
        *it = cruise;
    else
        m_cruises.push_back(cruise);
}

// Changes the list in memory and sends nothing. A cruise that loses all its points keeps its entry
// and name.
void QPtzFunc::RemovePresetFromCruises(int preset)
{
    for (Nexa::CruiseInfo& cruise : m_cruises)
        cruise.points.erase(std::remove_if(cruise.points.begin(), cruise.points.end(),
                                           [preset](const Nexa::CruisePoint& p) { return p.preset == preset; }),
                            cruise.points.end());
}

void QPtzFunc::CruiseCommand(int type)
{
    // Checked once for the commands below: starting, stopping and storing use m_component without
    // a test of their own.
    if (!m_component || m_channel.empty())
        return;
    switch (type) {
    case kSetCruise: PrepareCruiseDialog(); break;
    case kStart: StartCruise(); break;
    case kStop: StopCruise(); break;
    case kDialogOk: StoreDialogCruise(); break;
    default: break;
    }
}

// While a cruise runs, the cruise and function boxes, Locate and Set Cruise wait, and Stop takes Start's place.
void QPtzFunc::ShowCruiseRunning(bool running)
{
    SetWidgetEnabled(m_boxes[kFunctionBox], !running);
    SetWidgetEnabled(m_boxes[kCruiseBox], !running);
    SetWidgetEnabled(Button(kLocate), !running);
    SetWidgetEnabled(Button(kSetCruise), !running);
    SetShown(Button(kStart), !running);
    SetShown(Button(kStop), running);
}

// A refused start leaves the panel as it was: the camera does not cruise.
void QPtzFunc::StartCruise()
{
    QComboBox* box = m_boxes[kCruiseBox];
    if (!box || box->currentIndex() < 0)
        return;
    // The cruise number is taken from the entry's text, not from its index.
    const int n = PresetNumberOf(box->currentText());
    PtzChannelState& state = PtzChannelStateOf(m_channel);
    // The mark and the widgets change before the component is asked, and a negative result takes
    // both back. A change to one side needs its counterpart in the failure branch.
    state.cruisesRunning[n] = true;
    ShowCruiseRunning(true);
    if (m_component->ControlCruise(m_channel.c_str(), true, n) < 0) {
        state.cruisesRunning[n] = false;
        ShowCruiseRunning(false);
        emit sgnErrorMsg(tr("Start cruise failed!"));
        return;
    }
    // Written after the camera has accepted the start. Kind 0 marks a running cruise, and
    // functionIndex brings the function box back to cruises when the channel is selected again.
    PtzRunState& run = m_runStates[m_channel];
    run.kind = 0;
    run.cruiseIndex = box->currentIndex();
    run.functionIndex = kFunctionCruise;
}

// A refused stop leaves the cruise shown running: the camera goes on with it.
void QPtzFunc::StopCruise()
{
    QComboBox* box = m_boxes[kCruiseBox];
    if (!box || box->currentIndex() < 0)
        return;
    // The stop goes to the cruise the box shows. ShowCruiseRunning disables the box during a run,
    // so the operator cannot move it to another cruise in between.
    const int n = PresetNumberOf(box->currentText());
    PtzChannelState& state = PtzChannelStateOf(m_channel);
    state.cruisesRunning[n] = false;
    ShowCruiseRunning(false);
    if (m_component->ControlCruise(m_channel.c_str(), false, n) < 0) {
        state.cruisesRunning[n] = true;
        ShowCruiseRunning(true);
        emit sgnErrorMsg(tr("Stop cruise failed!"));
        return;
    }
    PtzRunState& run = m_runStates[m_channel];
    // Kind -1 means nothing runs. The record stays, with its function index, so the channel still
    // opens on the cruise function.
    run.kind = -1;
    run.cruiseIndex = box->currentIndex();
    run.functionIndex = kFunctionCruise;
}

// Fills the cruise list dialog with the chosen cruise. The number box is set quietly, before the dialog
// loads: opening the dialog stores nothing on the camera.
void QPtzFunc::PrepareCruiseDialog()
{
    EmptyList(m_lists[kHiddenList]);
    EmptyList(m_lists[kPointList]);
    const QComboBox* box = m_boxes[kCruiseBox];
    // Without a selection the dialog opens on the first cruise: -1 becomes index 0, cruise 1.
    const int i = box ? std::max(box->currentIndex(), 0) : 0;
    m_dialogCruise = i + 1;
    if (QLineEdit* name = m_fields[kNameField])
        name->setText(CruiseName(i + 1));
    if (QComboBox* numberBox = m_boxes[kNumberBox]) {
        const QSignalBlocker block(numberBox);
        numberBox->setCurrentIndex(i);
    }
    // The blocked number box did not reach OnCruiseNumberChange, which otherwise emits this
    // signal, so it is emitted here.
    emit sgnChangeCmb(i + 1);
}

// Reads the cruise back from the name field and the point list, column 0 being the preset and
// column 1 the stay time. The number is the caller's, since the number box may already have moved
// on.
Nexa::CruiseInfo QPtzFunc::CruiseOfDialog(int number) const
{
    Nexa::CruiseInfo cruise;
    cruise.number = number;
    const QByteArray name =
        m_fields[kNameField] ? TruncateByUtf8Bytes(m_fields[kNameField]->text(), kNameBytes).toUtf8() : QByteArray();
    // Copies at most 31 bytes and writes no terminator, so it relies on the name array starting
    // out zeroed.
    std::copy_n(name.constData(), std::min<int>(name.size(), kNameBytes), cruise.name);
    const QAbstractItemView* list = m_lists[kPointList];
    const QAbstractItemModel* model = list ? list->model() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        Nexa::CruisePoint point;
        // The table's order is the cruise's order: rows 0, 1 and 2 become sequence 1, 2 and 3.
        point.sequence = row + 1;
        point.preset = PresetNumberOf(model->index(row, 0).data().toString());
        // Text that is not a number gives a stay time of 0.
        point.stayTime = model->index(row, 1).data().toString().toInt();
        cruise.points.push_back(point);
    }
    return cruise;
}

// Whether the dialog shows the cruise as it loaded it: the camera's name and points, or for a number the
// camera has no points for, the single point the dialog offers.
bool QPtzFunc::DialogCruiseUnchanged(const Nexa::CruiseInfo& shown) const
{
    std::vector<CruisePointInfo> loaded;
    // Compared with what GetCruisePoints yields, not with the raw list, so a listed point whose
    // preset is unknown does not count as an edit when the table lacks it.
    GetCruisePoints(shown.number, loaded);
    if (loaded.empty()) {
        CruisePointInfo offered;
        offered.preset = CruisePointInfo::DefaultPreset;
        offered.stayTime = CruisePointInfo::DefaultStayTime;
        loaded.push_back(offered);
    }
    const char* end = std::find(shown.name, shown.name + sizeof(shown.name), '\0');
    // The sizes are compared before the loop, which uses one index for both vectors. Order matters
    // there: two different rows swapped count as an edit.
    if (QString::fromUtf8(shown.name, int(end - shown.name)) != CruiseName(shown.number) ||
        loaded.size() != shown.points.size())
        return false;
    for (size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i].preset != shown.points[i].preset || loaded[i].stayTime != shown.points[i].stayTime)
            return false;
    return true;
}

// The operator picks another cruise in the dialog: the cruise shown so far goes to the camera when it was
// edited, then the dialog loads the new one. A change made by a channel or window switch, or while the
// dialog is closed (a cancelled edit stays in its table), stores nothing.
void QPtzFunc::OnCruiseNumberChange(int index)
{
    // Covers the store and the change of name, and is down again before sgnChangeCmb is emitted.
    m_cruiseSwitching = true;
    if (m_cruiseChannel == m_channel && !m_channel.empty() && m_component) {
        const QWidget* dialog = m_dialogs[kCruiseDialog];
        if (dialog && dialog->isVisible() && m_dialogCruise >= 1 && m_dialogCruise <= kCruiseCount) {
            // Uses the cruise shown so far, not the new index. With cruise 2 shown and index 4
            // picked, the table is stored as cruise 2 if edited; then the name of cruise 5 is
            // loaded and m_dialogCruise becomes 5. The name field and m_dialogCruise must
            // therefore change after this.
            const Nexa::CruiseInfo shown = CruiseOfDialog(m_dialogCruise);
            if (!DialogCruiseUnchanged(shown)) {
                if (m_component->SetCruise(m_channel.c_str(), shown) < 0)
                    emit sgnErrorMsg(tr("Set cruise failed!"));
                else
                    StoreCruiseInList(shown);
            }
        }
        if (QLineEdit* name = m_fields[kNameField])
            name->setText(CruiseName(index + 1));
    }
    m_cruiseSwitching = false;
    m_dialogCruise = index + 1;
    emit sgnChangeCmb(index + 1);
    UpdateCruiseStart();
}

void QPtzFunc::OnCruiseBoxChange(int)
{
    UpdateCruiseStart();
}

void QPtzFunc::StoreDialogCruise()
{
    const QComboBox* numberBox = m_boxes[kNumberBox];
    const int j = numberBox ? std::max(numberBox->currentIndex(), 0) : 0;
    // Kept for RefreshCruiseBox, which puts the cruise box on the cruise edited here after
    // rebuilding it.
    m_cruiseBoxRestore = j;
    const Nexa::CruiseInfo cruise = CruiseOfDialog(j + 1);
    if (m_component->SetCruise(m_channel.c_str(), cruise) < 0)
        emit sgnErrorMsg(tr("Set cruise failed!"));
    else
        StoreCruiseInList(cruise);
    // The dialog closes whether or not the camera took the cruise; after a refusal the list keeps
    // its earlier entry.
    if (QWidget* dialog = m_dialogs[kCruiseDialog])
        dialog->close();
    UpdateCruiseStart();
    RefreshCruiseBox();
}

// Fills the buffer on the first edit and then leaves it alone, so that several edits add up. The
// flag tells a filled buffer from an empty one even when no cruise has points. Stay times are not
// buffered.
bool QPtzFunc::FillCruiseEdits()
{
    if (!m_cruiseEditsValid) {
        m_cruiseEdits.clear();
        m_cruiseEditsValid = true;
        for (int k = 0; k < kCruiseCount; ++k) {
            std::vector<CruisePointInfo> points;
            GetCruisePoints(k + 1, points);
            for (const CruisePointInfo& point : points)
                m_cruiseEdits[k].push_back(point.preset);
        }
    }
    return m_cruiseEditsValid;
}

void QPtzFunc::AddPresetToCruise(int cruise, int preset)
{
    if (cruise < 0 || cruise >= kCruiseCount)
        return;
    FillCruiseEdits();
    // A preset may be added twice, which makes the cruise visit it twice.
    m_cruiseEdits[cruise].push_back(preset);
}

void QPtzFunc::RemovePresetFromCruise(int cruise, int preset)
{
    if (cruise < 0 || cruise >= kCruiseCount)
        return;
    FillCruiseEdits();
    std::vector<int>& presets = m_cruiseEdits[cruise];
    // Removes each occurrence: presets 3, 5, 3 without 3 leave 5.
    presets.erase(std::remove(presets.begin(), presets.end(), preset), presets.end());
}

// A cruise edited from outside is stored once it has somewhere to go; until then its presets wait here.
void QPtzFunc::CommitCruise(int cruise)
{
    if (!m_cruiseEditsValid || cruise < 0 || cruise >= kCruiseCount || !m_component || m_channel.empty())
        return;
    const std::vector<int> presets = m_cruiseEdits[cruise];
    if (presets.size() < 2)
        return;
    Nexa::CruiseInfo info;
    info.number = cruise + 1;
    // Presets 4 and 9 become the points (0, 4, 10) and (1, 9, 10): position, preset, stay time.
    for (size_t i = 0; i < presets.size(); ++i)
        info.points.push_back({int(i), presets[i], kOutsideStay});
    if (m_component->SetCruise(m_channel.c_str(), info) < 0) {
        emit sgnErrorMsg(tr("Set cruise failed!"));
    } else {
        StoreCruiseInList(info);
        // The next outside edit then starts from the updated list. After a refusal the buffer
        // stays, so the commit can be repeated.
        m_cruiseEdits.clear();
        m_cruiseEditsValid = false;
    }
    const QComboBox* numberBox = m_boxes[kNumberBox];
    if (numberBox && numberBox->currentIndex() == cruise)
        SetWidgetEnabled(Button(kStart), true);
}
