/*
 * Shows and edits the linkage settings of one event handler record: alarm outputs, recording,
 * tour, snapshot, PTZ links, voice and simple options. The form works on a private copy, m_copy,
 * which SetAlarmMessageConfig loads, ShowAlarmMessageConfig displays and SaveAlarmMessageConfig
 * updates and writes back. Capabilities, split modes and voice files are kept as the caller's
 * pointers, so they must outlive their use here. ShowAlarmMessageCaps has to run before
 * ShowAlarmMessageConfig, because it fills the combo boxes in which the latter selects entries.
 */
#include "Dialogs/qalarmmessagewidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <cstring>

#include "Dialogs/qchannelssetwidget.h"
#include "Dialogs/qptzlinkview.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivssplitcaps.h"

namespace {

// The split modes a tour can show, by code; codes the page does not know are not offered.
QString SplitModeText(int code)
{
    switch (code) {
    case 1: return QAlarmMessageWidget::tr("1 Win");
    case 2: return QAlarmMessageWidget::tr("2 Win");
    case 4: return QAlarmMessageWidget::tr("4 Win");
    case 6: return QAlarmMessageWidget::tr("6 Win");
    case 8: return QAlarmMessageWidget::tr("8 Win");
    case 9: return QAlarmMessageWidget::tr("9 Win");
    case 12: return QAlarmMessageWidget::tr("12 Win");
    case 16: return QAlarmMessageWidget::tr("16 Win");
    case 20: return QAlarmMessageWidget::tr("20 Win");
    case 25: return QAlarmMessageWidget::tr("25 Win");
    case 36: return QAlarmMessageWidget::tr("36 Win");
    case 64: return QAlarmMessageWidget::tr("64 Win");
    case 144: return QAlarmMessageWidget::tr("144 Win");
    case 1001: return QAlarmMessageWidget::tr("1 Win In 1 Win");
    case 1003: return QAlarmMessageWidget::tr("3 Win In 1 Win");
    case 2000: return QAlarmMessageWidget::tr("Free Win");
    case 3001: return QAlarmMessageWidget::tr("Composite Win 1");
    case 3004: return QAlarmMessageWidget::tr("Composite Win 4");
    // The empty text tells FillTourSplitModes to leave the code out.
    default: return QString();
    }
}

template <size_t N>
void SetFlags(uint8_t (&flags)[N], bool offered)
{
    // One capability word decides all the valid flags of a feature, so the array is filled with a
    // single value.
    std::fill(std::begin(flags), std::end(flags), uint8_t(offered ? 1 : 0));
}

template <size_t N>
QString FieldText(const char (&field)[N])
{
    // The length is bounded by the field, so a text that fills it without a terminator is not read
    // past its end.
    return QString::fromLocal8Bit(field, int(strnlen(field, N)));
}

// The on/off options of the other group: the capability word that offers each and its record fields.
struct OptionFields
{
    int word;
    uint8_t IvsEventHandler::*valid;
    int32_t IvsEventHandler::*enable;
};

// Entry i belongs to box i of OptionBoxes. A new option needs an entry in both, at the same place,
// and a larger array there.
constexpr OptionFields kOptions[] = {
    {kIvsCapsMessage, &IvsEventHandler::messageValid, &IvsEventHandler::bMessageEnable},
    {kIvsCapsMail, &IvsEventHandler::mailValid, &IvsEventHandler::bMailEnable},
    {kIvsCapsBeep, &IvsEventHandler::beepValid, &IvsEventHandler::bBeepEnable},
    {kIvsCapsTip, &IvsEventHandler::tipValid, &IvsEventHandler::bTipEnable},
    {kIvsCapsMms, &IvsEventHandler::mmsValid, &IvsEventHandler::bMmsEnable},
};

} // namespace

// The check boxes of kOptions, in its order.
std::array<QCheckBox*, 5> QAlarmMessageWidget::OptionBoxes() const
{
    return {m_ckMessageEnable, m_ckMailEnable, m_ckBeepEnable, m_ckTipEnable, m_ckMMSEnable};
}

QAlarmMessageWidget::QAlarmMessageWidget(QWidget* parent)
    : QWidget(parent), m_copy(std::make_unique<IvsEventHandler>())
{
    BuildForm();
    // idClicked follows clicks and not setChecked, so the code can untick boxes without entering
    // the slot again.
    connect(m_channelSetGroup, &QButtonGroup::idClicked, this, &QAlarmMessageWidget::ChannelsSetCheckBoxClicked);
}

// Defaulted here, where IvsEventHandler is a complete type, as the unique_ptr needs to delete the
// copy.
QAlarmMessageWidget::~QAlarmMessageWidget() = default;

void QAlarmMessageWidget::SetAlarmMessageCaps(const AlarmMessageCaps* caps)
{
    m_caps = caps;
}

void QAlarmMessageWidget::SetSplitCaps(const void* splitCaps)
{
    m_splitCaps = splitCaps;
}

void QAlarmMessageWidget::SetVoiceFiles(const QStringList* voiceFiles)
{
    m_voiceFiles = voiceFiles;
}

void QAlarmMessageWidget::SetAlarmOutNum(int alarmOutNum, int channelNum)
{
    // A negative number keeps the previous alarm output count, while the channel count is taken as
    // given.
    if (alarmOutNum >= 0)
        m_alarmOutNum = alarmOutNum;
    m_channelNum = channelNum;
}

int QAlarmMessageWidget::GetAlarmOutNum() const
{
    return m_alarmOutNum;
}

int QAlarmMessageWidget::GetChannelNum() const
{
    return m_channelNum;
}

void QAlarmMessageWidget::SetAlarmMessageConfig(void* record)
{
    // The target for saving is remembered and its contents copied, so edits do not reach the
    // caller's record before a save. A null record clears the copy, and a later save then has
    // nowhere to write.
    m_record = static_cast<IvsEventHandler*>(record);
    if (m_record)
        std::memcpy(static_cast<void*>(m_copy.get()), m_record, sizeof(IvsEventHandler));
    else
        std::memset(static_cast<void*>(m_copy.get()), 0, sizeof(IvsEventHandler));
}

bool QAlarmMessageWidget::Offered(int word) const
{
    // Without capabilities, or for a word outside the table, a feature counts as not offered.
    return m_caps && word >= 0 && word < kIvsEventHandlerFullWords && m_caps->words[word] != 0;
}

void QAlarmMessageWidget::FillTourSplitModes()
{
    m_cmbTourSplit->clear();
    const auto* split = static_cast<const IvsSplitCaps*>(m_splitCaps);
    if (!split)
        return;
    // The device's count is limited to the array: -1 gives no modes, and a count above its size
    // stops at the last entry.
    const int count = std::clamp(int(split->nModeCount), 0, int(std::size(split->modes)));
    for (int i = 0; i < count; ++i) {
        const QString text = SplitModeText(split->modes[i]);
        if (!text.isEmpty())
            m_cmbTourSplit->addItem(text, int(split->modes[i]));
    }
}

void QAlarmMessageWidget::FillVoiceFiles()
{
    m_cmbVoiceFile->clear();
    if (!m_voiceFiles)
        return;
    // An empty list still offers this entry; a null list leaves the combo box empty.
    m_cmbVoiceFile->addItem(tr("Default Voice"), QString());
    for (const QString& path : *m_voiceFiles) {
        // Device paths may use either separator.
        QString name = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The user sees the bare file name, while the item data keeps the path exactly as the
        // device gave it, because ShowAlarmMessageConfig looks it up by that text.
        m_cmbVoiceFile->addItem(QFileInfo(name).fileName(), path);
    }
}

void QAlarmMessageWidget::ShowChannelSetGroup(QWidget* background, QChannelsSetWidget* panel, bool offered,
                                              int count)
{
    background->setVisible(offered);
    panel->setVisible(offered);
    panel->SetChannelCount(offered ? count : 0);
    // The height is asked for after the channel count is set, so that it can reflect the new
    // count.
    panel->setMinimumHeight(panel->GetHeight());
}

void QAlarmMessageWidget::ShowAlarmMessageCaps()
{
    if (!m_caps)
        return;
    FillTourSplitModes();
    FillVoiceFiles();

    ShowChannelSetGroup(m_widAlarmOutBG, m_widAlarmOutChlSet, Offered(kIvsCapsAlarmOut), m_alarmOutNum);
    ShowChannelSetGroup(m_widRecordBG, m_widRecordChlSet, Offered(kIvsCapsRecord), m_channelNum);
    ShowChannelSetGroup(m_widTourBG, m_widTourChlSet, Offered(kIvsCapsTour), m_channelNum);
    ShowChannelSetGroup(m_widSnapshotBG, m_widSnapeshotChlSet, Offered(kIvsCapsSnapshot), m_channelNum);

    const bool ptz = Offered(kIvsCapsPtz);
    m_widPtzLinkBG->setVisible(ptz);
    m_widPtzLinkChlSet->setVisible(ptz);
    m_widPtzLinkChlSet->SetChannelCount(ptz ? m_channelNum : 0);
    m_widPtzLinkChlSet->setFixedHeight(m_widPtzLinkChlSet->GetViewHeight());

    m_widVoiceBG->setVisible(Offered(kIvsCapsVoice));

    const auto boxes = OptionBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setVisible(Offered(kOptions[i].word));
    const bool dejitter = Offered(kIvsCapsDejitter);
    m_labDejitter->setVisible(dejitter);
    m_spDejitter->setVisible(dejitter);
    m_labDejitterSecond->setVisible(dejitter);
}

QWidget* QAlarmMessageWidget::ChannelSetPanel(int id) const
{
    switch (id) {
    case AlarmOutSet: return m_widAlarmOutChlSet;
    case RecordSet: return m_widRecordChlSet;
    case TourSet: return m_widTourChlSet;
    case SnapshotSet: return m_widSnapeshotChlSet;
    case PtzLinkSet: return m_widPtzLinkChlSet;
    default: return nullptr;
    }
}

void QAlarmMessageWidget::MergeTourList()
{
    IvsEventHandler& r = *m_copy;
    // The fourth tour flag is the one that travels with the list form.
    if (!r.tourValid[3] || r.bTourListValid <= 0)
        return;
    // The list form overrides the switch and split mode, but its channels are added to the mask:
    // bits already set there stay set.
    r.bTourEnable = r.bTourListEnable;
    r.nTourSplitMode = r.nTourListSplitMode;
    const int count = std::clamp(int(r.nTourChannelCount), 0, kIvsMaxTourChannels);
    for (int i = 0; i < count; ++i) {
        const int channel = r.tourChannels[i];
        if (channel < 0 || channel / 32 >= kIvsMaskWords)
            continue;
        // Channel 37 sets bit 5 of word 1. Negative channels and those beyond the mask were
        // skipped above, so the index stays inside the array.
        r.tourMask[channel / 32] |= 1u << (channel % 32);
    }
}

void QAlarmMessageWidget::ShowAlarmMessageConfig()
{
    for (QAbstractButton* box : m_channelSetGroup->buttons())
        box->setChecked(false);
    // The ids from AlarmOutSet to PtzLinkSet must be consecutive and each have a panel, as the
    // result is used without a null test.
    for (int id = AlarmOutSet; id <= PtzLinkSet; ++id)
        ChannelSetPanel(id)->hide();
    m_openChannelSet = -1;

    IvsEventHandler& r = *m_copy;
    m_ckAlarmOutEnable->setChecked(r.bAlarmOutEnable != 0);
    m_spAlarmOutLatch->setValue(r.nAlarmOutLatch);
    // The panel is given the mask array inside m_copy. SaveAlarmMessageConfig reads no mask back
    // from the panels; it stores what this array then holds.
    m_widAlarmOutChlSet->SetChannelMask(r.alarmOutMask, kIvsMaskWords);
    m_widAlarmOutChlSet->ShowChannelMask();

    m_ckRecordEnable->setChecked(r.bRecordEnable != 0);
    m_spRecordLatch->setValue(r.nRecordLatch);
    m_widRecordChlSet->SetChannelMask(r.recordMask, kIvsMaskWords);
    m_widRecordChlSet->ShowChannelMask();

    // This must come before the tour fields are shown, since the settings may have arrived in the
    // list form alone.
    MergeTourList();
    m_ckTourEnable->setChecked(r.bTourEnable != 0);
    SetComboCurrentData(m_cmbTourSplit, r.nTourSplitMode);
    m_widTourChlSet->SetChannelMask(r.tourMask, kIvsMaskWords);
    m_widTourChlSet->ShowChannelMask();

    m_ckSnapshotEnable->setChecked(r.bSnapshotEnable != 0);
    m_widSnapeshotChlSet->SetChannelMask(r.snapshotMask, kIvsMaskWords);
    m_widSnapeshotChlSet->ShowChannelMask();

    m_ckPtzLinkEnable->setChecked(r.bPtzEnable != 0);
    m_widPtzLinkChlSet->SetPtzLinks(r.ptzLinks, r.nPtzLinkCount);
    m_widPtzLinkChlSet->ShowPtzLinks();

    m_ckVoiceEnable->setChecked(r.bVoiceEnable != 0);
    // A path that is not in the list gives index -1, which leaves nothing selected.
    m_cmbVoiceFile->setCurrentIndex(m_cmbVoiceFile->findData(FieldText(r.szVoiceFile)));

    const auto boxes = OptionBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(r.*kOptions[i].enable != 0);
    m_spDejitter->setValue(r.nDejitter);
}

void QAlarmMessageWidget::ChannelsSetCheckBoxClicked(int ckID)
{
    // At most one channel panel is open at a time, and m_openChannelSet holds its id or -1.
    // Another group's panel is closed and its box unticked before the clicked one is handled.
    if (m_openChannelSet >= 0 && m_openChannelSet != ckID) {
        if (QAbstractButton* open = m_channelSetGroup->button(m_openChannelSet))
            open->setChecked(false);
        if (QWidget* panel = ChannelSetPanel(m_openChannelSet))
            panel->hide();
    }
    QAbstractButton* box = m_channelSetGroup->button(ckID);
    QWidget* panel = ChannelSetPanel(ckID);
    if (!box || !panel) {
        m_openChannelSet = -1;
        return;
    }
    // The click has already toggled the box, so clicking the open group's box again closes its
    // panel.
    panel->setVisible(box->isChecked());
    m_openChannelSet = box->isChecked() ? ckID : -1;
}

void QAlarmMessageWidget::RebuildTourList()
{
    IvsEventHandler& r = *m_copy;
    r.bTourListValid = 1;
    r.bTourListEnable = r.bTourEnable;
    r.nTourListSplitMode = r.nTourSplitMode;
    int count = 0;
    // This is the reverse of MergeTourList: bit 5 of word 1 becomes channel 37. Channels come out
    // in ascending order, and once the list is full the remaining ones stay in the mask alone.
    for (int word = 0; word < kIvsMaskWords && count < kIvsMaxTourChannels; ++word)
        for (int bit = 0; bit < 32 && count < kIvsMaxTourChannels; ++bit)
            if (r.tourMask[word] & (1u << bit))
                r.tourChannels[count++] = word * 32 + bit;
    r.nTourChannelCount = count;
}

void QAlarmMessageWidget::SaveAlarmMessageConfig()
{
    // Without capabilities the valid flags cannot be decided, so neither the copy nor the caller's
    // record changes.
    if (!m_caps)
        return;
    IvsEventHandler& r = *m_copy;
    r.nVideoChannelCount = m_channelNum;
    r.nAlarmOutCount = m_alarmOutNum;

    // The valid flags follow the capability and not the check box: a feature that is offered but
    // unticked is saved as valid with its switch at 0.
    SetFlags(r.alarmOutValid, Offered(kIvsCapsAlarmOut));
    r.bAlarmOutEnable = m_ckAlarmOutEnable->isChecked();
    r.nAlarmOutLatch = m_spAlarmOutLatch->value();

    SetFlags(r.recordValid, Offered(kIvsCapsRecord));
    r.bRecordEnable = m_ckRecordEnable->isChecked();
    r.nRecordLatch = m_spRecordLatch->value();

    SetFlags(r.tourValid, Offered(kIvsCapsTour));
    r.bTourEnable = m_ckTourEnable->isChecked();
    int splitMode = 0;
    GetComboCurrentData(m_cmbTourSplit, &splitMode);
    r.nTourSplitMode = splitMode;
    // The list copies the switch and split mode from the plain fields, so both must be set before
    // this call.
    RebuildTourList();

    SetFlags(r.snapshotValid, Offered(kIvsCapsSnapshot));
    r.bSnapshotEnable = m_ckSnapshotEnable->isChecked();

    SetFlags(r.ptzValid, Offered(kIvsCapsPtz));
    r.bPtzEnable = m_ckPtzLinkEnable->isChecked();
    // The size passed is the array's capacity, not the number in use as when showing, which leaves
    // room for added links. The number to store comes back through written.
    m_widPtzLinkChlSet->SetPtzLinks(r.ptzLinks, kIvsMaxPtzLinks);
    int written = 0;
    m_widPtzLinkChlSet->GetPtzLinks(&written);
    r.nPtzLinkCount = written;

    SetFlags(r.voiceValid, Offered(kIvsCapsVoice));
    r.bVoiceEnable = m_ckVoiceEnable->isChecked();
    CopyTextToField(m_cmbVoiceFile->currentData().toString(), r.szVoiceFile, int(sizeof r.szVoiceFile));

    const auto boxes = OptionBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        r.*kOptions[i].valid = Offered(kOptions[i].word);
        r.*kOptions[i].enable = boxes[i]->isChecked();
    }
    r.dejitterValid = Offered(kIvsCapsDejitter);
    r.nDejitter = m_spDejitter->value();

    // The whole record is written back at once, so fields the form does not touch return as they
    // were loaded.
    if (m_record)
        std::memcpy(static_cast<void*>(m_record), m_copy.get(), sizeof(IvsEventHandler));
}
