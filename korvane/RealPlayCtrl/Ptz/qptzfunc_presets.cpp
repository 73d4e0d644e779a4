// Presets of the current channel: the preset list and names, the preset box (box 0) with its edit row in the
// function panel, and the preset dialog's set command.
#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"

namespace {
// Button types of the presets.
enum : int { kLocate = 17, kSetPreset18 = 18, kDelete = 19, kSave = 20, kSetPresetEdit = 21, kBack = 22 };
const int kPresetBox = 0;
const int kNumberField = 0;
const int kNameField = 1;
const int kEditNameField = 6;
const int kDialogList = 0;
const int kPresetDialog = 0;
const int kFunctionBoxPreset = 0;
// The same bounds serve FindPreset and the dialog's check. Zero is excluded, which also catches
// text that is no number, since toInt gives 0 for it.
const int kFirstPreset = 1;
const int kLastPreset = 255;
// The preset box's entries: "n" or "n  name".
const QString kNameSeparator = QStringLiteral("  ");
// The wide box has room for "n  name". The edit row narrows it to the number and shows the name in
// a field of its own.
const QSize kWideBox(184, 24);
const QSize kNarrowBox(60, 24);

void SetShown(QObject* object, bool shown)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setVisible(shown);
}
} // namespace

int QPtzFunc::PresetCount()
{
    // A preset number has 8 bits: entries beyond 255 would call other presets.
    return std::clamp(QSystem::GetInstance()->m_SystemConfig.PrepointCount, 0, kLastPreset);
}

int QPtzFunc::PresetNumberOf(const QString& entry)
{
    // Both forms of entry work: "12  Gate" and "12" each give 12. Text that does not begin with a
    // number gives 0, which FindPreset rejects.
    return entry.section(kNameSeparator, 0, 0).toInt();
}

int& QPtzFunc::PresetEditState()
{
    // A channel seen for the first time gets an entry of 0, meaning not editing; 1 means the edit
    // row is open. The state belongs to the channel, so callers make sure one is current.
    return m_presetEditStates[m_channel];
}

bool QPtzFunc::FindPreset(int n, Nexa::PrePointInfo& info) const
{
    const auto it = std::find_if(m_presetList.begin(), m_presetList.end(),
                                 [n](const Nexa::PrePointInfo& p) { return p.number == n; });
    // The end test has to come before the iterator is read. On a miss info is left untouched.
    if (n < kFirstPreset || n > kLastPreset || it == m_presetList.end())
        return false;
    info = *it;
    return true;
}

bool QPtzFunc::GetPresetName(int n, QString& name) const
{
    Nexa::PrePointInfo info;
    const bool found = FindPreset(n, info);
    name = found ? QString::fromLocal8Bit(info.name) : QString();
    return found;
}

void QPtzFunc::RebuildPresetList()
{
    m_presetList.clear();
    const int count = PresetCount();
    for (int n = kFirstPreset; n <= count; ++n) {
        Nexa::PrePointInfo info;
        // The cast loses nothing, because PresetCount is at most 255. With a count of 0 the list,
        // and with it the box, stays empty.
        info.number = uint8_t(n);
        m_presetList.push_back(info);
    }
}

// Box 0 gets one entry per preset of the list: its number, with the learned name when there is one.
void QPtzFunc::FillPresetBox(bool numbersOnly)
{
    // Entries are appended and the pointer is not tested, so the callers check the box and clear
    // it first.
    QComboBox* box = m_boxes[kPresetBox];
    for (const Nexa::PrePointInfo& preset : m_presetList) {
        const QString listName = QString::fromLocal8Bit(preset.name);
        const auto named = m_presetNames.find(preset.number);
        if (!numbersOnly && named != m_presetNames.end())
            box->addItem(QString::number(preset.number) + kNameSeparator + named->second);
        else
            box->addItem(QString::number(preset.number), listName);
    }
}

int QPtzFunc::OnQueryPrePointNotify(Nexa::IPtzComponent*, std::vector<Nexa::PrePointInfo> vecPList)
{
    // Answers come in the order of the queries; only the answer to the latest query, for the channel
    // still current, is this panel's. An answer nobody here asked for is someone else's.
    if (m_presetQueries.empty())
        return -1;
    // One entry is taken off for each answer, even one that is then ignored; otherwise later
    // answers would be matched with the wrong channel.
    const std::string asked = m_presetQueries.front();
    m_presetQueries.pop_front();
    // With queries for A and then B waiting, the answer for A leaves B in the queue and is
    // dropped. The next answer empties the queue and is used if B is still the current channel.
    if (!m_presetQueries.empty() || asked != m_channel || !m_component || m_channel.empty())
        return -1;

    m_presetNames.clear();
    for (const Nexa::PrePointInfo& preset : vecPList) {
        // A name that fills the whole array has no terminating zero, so the search is bounded by
        // the array's size and the length is passed on explicitly.
        const char* end = std::find(preset.name, preset.name + sizeof(preset.name), '\0');
        m_presetNames[preset.number] = QString::fromLocal8Bit(preset.name, int(end - preset.name));
    }
    // This copy lets RefreshPresetBox fill the box again for this channel without another query.
    m_channelPresetNames[m_channel] = m_presetNames;

    QComboBox* box = m_boxes[kPresetBox];
    if (box)
        box->clear();
    RebuildPresetList();
    if (!m_lists[kDialogList] || !box)
        return -1;
    FillPresetBox(false);

    box->resize(kWideBox);
    for (int type : {kSave, kBack, kDelete})
        SetShown(Button(type), false);
    SetShown(m_fields[kEditNameField], false);
    // 50 and 51 are the two scan limit buttons, which lose their checked look here.
    SetCheckedLook(50, false);
    SetCheckedLook(51, false);
    // Locate and Set Preset appear only while the function box stands on presets; otherwise they
    // would show up among another function's widgets.
    if (m_boxes[kFunctionBox] && m_boxes[kFunctionBox]->currentIndex() == kFunctionBoxPreset) {
        SetShown(Button(kLocate), true);
        SetShown(Button(kSetPresetEdit), true);
    }
    PresetEditState() = 0;
    return 0;
}

int QPtzFunc::RefreshPresetBox(bool numbersOnly)
{
    QComboBox* box = m_boxes[kPresetBox];
    if (m_channel.empty() || !box)
        return -1;
    const auto learned = m_channelPresetNames.find(m_channel);
    // The channel's stored names replace m_presetNames, so whoever changes a name must update the
    // stored copy before calling this, or the change is lost.
    if (learned != m_channelPresetNames.end())
        m_presetNames = learned->second;

    // The names are read from the old entries before the box is cleared, keyed by position: "3
    // Door" at index 2 is stored as "Door" under 2. The edit field needs them once the entries
    // show only numbers.
    m_presetBoxNames.clear();
    for (int i = 0; i < box->count(); ++i) {
        const QStringList parts = box->itemText(i).split(kNameSeparator);
        m_presetBoxNames[i] = parts.size() > 1 ? parts.at(1) : QString();
    }

    box->clear();
    RebuildPresetList();
    if (!m_lists[kDialogList])
        return -1;
    FillPresetBox(numbersOnly);
    return 0;
}

void QPtzFunc::PresetCommand(int type, bool outside)
{
    if (!m_component || m_channel.empty())
        return;
    switch (type) {
    case kLocate: GotoPresetOfBox(); break;
    case kSetPreset18: SetPresetFromDialog(); break;
    case kDelete: DeletePresetOfBox(outside); break;
    case kSave: SavePresetName(); break;
    case kSetPresetEdit: EnterPresetEdit(); break;
    case kBack: LeavePresetEdit(); break;
    default: break;
    }
}

void QPtzFunc::GotoPresetOfBox()
{
    QComboBox* box = m_boxes[kPresetBox];
    if (!box || box->currentIndex() < 0)
        return;
    // The number is read from the entry's text and not from its position, so it works with and
    // without a name behind it.
    const int n = PresetNumberOf(box->currentText());
    QString name;
    GetPresetName(n, name);
    if (m_component->GotoPrePoint(m_channel.c_str(), n, name.toUtf8().constData()) < 0)
        emit sgnErrorMsg(tr("Goto prepoint failed!"));
}

void QPtzFunc::SetPresetFromDialog()
{
    QLineEdit* numberField = m_fields[kNumberField];
    QLineEdit* nameField = m_fields[kNameField];
    if (!numberField || !nameField)
        return;
    const QString number = numberField->text();
    if (number.isEmpty()) {
        emit sgnErrorMsg(tr("Preset No. cannot be empty."));
        return;
    }
    const int n = number.toInt();
    if (n < kFirstPreset || n > kLastPreset) {
        emit sgnErrorMsg(tr("Preset No. must be between 1 and 255!"));
        return;
    }
    const QString name = nameField->text();
    if (name.isEmpty()) {
        emit sgnErrorMsg(tr("Preset name cannot be empty!"));
        return;
    }
    // The camera is asked first, and the dialog's table is changed only when it accepts.
    if (m_component->SetPrePoint(m_channel.c_str(), n, name.toUtf8().constData()) < 0) {
        emit sgnErrorMsg(tr("Set prepoint failed!"));
        return;
    }

    QAbstractItemView* list = m_lists[kDialogList];
    QAbstractItemModel* model = list ? list->model() : nullptr;
    if (!model)
        return;
    // Column 0 holds the number and column 1 the name. A preset already listed is renamed in its
    // row; otherwise a row is added at the end.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == number) {
            model->setData(model->index(row, 1), name);
            return;
        }
    }
    const int row = model->rowCount();
    if (model->insertRow(row)) {
        model->setData(model->index(row, 0), number);
        model->setData(model->index(row, 1), name);
    }
}

// The preset row out of its edit state: the wide box with Locate and Set Preset.
void QPtzFunc::ShowPresetRow()
{
    // Only widgets change here. Ending the edit state and restoring the selection are left to the
    // callers.
    if (QComboBox* box = m_boxes[kPresetBox])
        box->resize(kWideBox);
    SetWidgetEnabled(Button(kSetPresetEdit), true);
    SetShown(Button(kSetPresetEdit), true);
    for (int type : {kSave, kBack, kDelete})
        SetShown(Button(type), false);
    SetShown(m_fields[kEditNameField], false);
    SetShown(Button(kLocate), true);
}

void QPtzFunc::EnterPresetEdit()
{
    QComboBox* box = m_boxes[kPresetBox];
    if (!box)
        return;
    box->resize(kNarrowBox);
    SetShown(Button(kSetPresetEdit), false);
    SetShown(Button(kLocate), false);
    SetShown(m_fields[kEditNameField], true);
    for (int type : {kSave, kBack, kDelete})
        SetShown(Button(type), true);
    // Rebuilding the box loses the selection, so the index is kept to look up the name and to
    // select the same entry again.
    const int i = box->currentIndex();
    RefreshPresetBox(true);
    if (QLineEdit* nameField = m_fields[kEditNameField]) {
        const auto it = m_presetBoxNames.find(i);
        nameField->setText(it != m_presetBoxNames.end() ? it->second : QString());
    }
    box->setCurrentIndex(i);
    // Set only after the box is rebuilt and its index restored: with state 1 these index changes
    // would make OnPresetBoxChange move the camera.
    PresetEditState() = 1;
}

void QPtzFunc::LeavePresetEdit()
{
    QComboBox* box = m_boxes[kPresetBox];
    if (!box)
        return;
    const int i = box->currentIndex();
    ShowPresetRow();
    box->setCurrentIndex(i);
    // The state has to be 0 before the rebuild below, whose index changes would otherwise call
    // presets on the camera.
    PresetEditState() = 0;
    RefreshPresetBox(false);
}

void QPtzFunc::OnPresetBoxChange(int index)
{
    if (QLineEdit* nameField = m_fields[kEditNameField]) {
        const auto it = m_presetBoxNames.find(index);
        nameField->setText(it != m_presetBoxNames.end() ? it->second : QString());
    }
    // Only while editing does choosing an entry move the camera to it. Clearing the box reports
    // index -1, which stops here, and the state is read last so that an empty channel gets no
    // entry.
    if (index < 0 || m_channel.empty() || !m_component || PresetEditState() != 1)
        return;
    QComboBox* box = m_boxes[kPresetBox];
    const int n = PresetNumberOf(box->itemText(index));
    QString name;
    GetPresetName(n, name);
    if (m_component->GotoPrePoint(m_channel.c_str(), n, name.toUtf8().constData()) < 0)
        emit sgnErrorMsg(tr("Goto prepoint failed!"));
}

// A refused store leaves the name, the box and the edit row as they were, so the operator can try again.
void QPtzFunc::SavePresetName()
{
    QComboBox* box = m_boxes[kPresetBox];
    if (!box)
        return;
    const int i = box->currentIndex();
    if (i < 0) {
        emit sgnErrorMsg(tr("Please select one item!"));
        return;
    }
    const QString name = m_fields[kEditNameField] ? m_fields[kEditNameField]->text() : QString();
    // The box lists the presets from 1 upwards without gaps, so the position gives the number:
    // index 4 is preset 5.
    const int n = i + 1;
    if (m_component->SetPrePoint(m_channel.c_str(), n, name.toLocal8Bit().constData()) < 0) {
        emit sgnErrorMsg(tr("Set prepoint failed!"));
        return;
    }
    PresetEditState() = 0;
    m_presetNames[n] = name;
    // Both copies are updated before the refresh, because RefreshPresetBox loads m_presetNames
    // from the channel's copy and would bring the old name back.
    m_channelPresetNames[m_channel] = m_presetNames;
    RefreshPresetBox(false);
    ShowPresetRow();
    // The rebuild has moved the selection, so the saved preset is selected again. The edit state
    // is already 0, so this does not move the camera.
    box->setCurrentIndex(i);
}

// The edit state ends before the box is rebuilt: the rebuilt box lands on its first entry, which must
// not call that preset. A refused delete keeps the preset, its name and the edit row.
void QPtzFunc::DeletePresetOfBox(bool outside)
{
    QComboBox* box = m_boxes[kPresetBox];
    if (!box)
        return;
    const int n = box->currentIndex() + 1;
    // With nothing selected the index is -1 and n becomes 0, so no command is sent.
    if (n < 1) {
        emit sgnErrorMsg(tr("Please select one item!"));
        return;
    }
    // An outside command is carried out without asking. On the panel any answer but Ok closes the
    // edit row and deletes nothing.
    if (!outside) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(m_dialogs[kPresetDialog], tr("Prompt"),
                                                                tr("Are you sure to delete it?"), 0x2400);
        if (answer != LXGUI::LXMessageBox::Ok) {
            ShowPresetRow();
            box->setCurrentIndex(n - 1);
            PresetEditState() = 0;
            RefreshPresetBox(false);
            return;
        }
    }
    if (m_component->DeletePrePoint(m_channel.c_str(), n, box->itemText(n - 1).toUtf8().constData()) < 0) {
        emit sgnErrorMsg(tr("Delete prepoint failed!"));
        return;
    }
    ShowPresetRow();
    box->setCurrentIndex(n - 1);
    PresetEditState() = 0;
    // The name leaves both copies before the refresh, for the same reason as in SavePresetName.
    m_presetNames.erase(n);
    m_channelPresetNames[m_channel] = m_presetNames;
    RefreshPresetBox(false);
    // Reached only after the camera has deleted the preset; a refusal or a cancelled prompt
    // returns earlier and leaves the cruises alone.
    RemovePresetFromCruises(n);
}
