// The fields of each rule type's record that the parameter page loads and saves, by meaning. Every field of
// a type goes both ways whether or not its row is shown, so a hidden row gives back what it loaded.
#include <cstddef>
#include <cstring>

#include <QAbstractSlider>
#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSpinBox>

#include "Dialogs/qruleparamconfigwidget.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qtooltipslider.h"
#include "netsdk/ivsrulerecords.h"

namespace {

constexpr int kNone = -1;
constexpr int kMaxRecordActions = 4;
constexpr int kMaxRecordMoveKinds = 4;
constexpr int kMaxRecordAbnormalKinds = 8;

// Offsets into a type record; kNone where the type has no such field.
struct RuleFields
{
    bool objectTypes = false;
    int triggerCount = kNone;       // int32, written 1
    int triggerCode = kNone;        // uint8: the first trigger position
    int lineDirection = kNone;
    int regionDirection = kNone;
    int actionCount = kNone;
    int actions = kNone;
    int actionCapacity = 0;
    int detectCount = kNone;
    int detects = kNone;
    int detectCapacity = 0;
    int faceCount = kNone;
    int faces = kNone;
    int minTarget = kNone;
    int maxTarget = kNone;
    int minDuration = kNone;
    bool minDurationMs = false;
    int reportInterval = kNone;
    int sensitivity = kNone;
    bool sensitivityByte = false;
    int detectMode = kNone;
    int bedSide = kNone;
    int decibel = kNone;
    int triggerModeCount = kNone;
    int triggerModes = kNone;
    int lane = kNone;
    int jam = kNone;                // uint8
    int delay = kNone;
    int upperSpeed = kNone;
    int lowerSpeed = kNone;
    int allowedTime = kNone;
    int trafficMinDuration = kNone;
};

constexpr int kHeadSensitivity = int(offsetof(IvsRuleHead, bySensitivity));

template <typename Rule>
void SetTrigger(RuleFields* f)
{
    f->triggerCount = int(offsetof(Rule, nEntryValue));
    f->triggerCode = int(offsetof(Rule, byEntryCode));
}

RuleFields FieldsOf(int ruleType, int configType)
{
    RuleFields f;
    switch (ruleType) {
    case 2:
        f.objectTypes = true;
        SetTrigger<IvsCrossLineDetectionRule>(&f);
        f.lineDirection = int(offsetof(IvsCrossLineDetectionRule, base.nParam));
        break;
    case 3:
        f.objectTypes = true;
        f.actionCount = int(offsetof(IvsCrossRegionDetectionRule, nActionCount));
        f.actions = int(offsetof(IvsCrossRegionDetectionRule, actions));
        f.actionCapacity = kMaxRecordActions;
        f.regionDirection = int(offsetof(IvsCrossRegionDetectionRule, base.nParam));
        f.minTarget = int(offsetof(IvsCrossRegionDetectionRule, nParam1));
        f.maxTarget = int(offsetof(IvsCrossRegionDetectionRule, nParam2));
        f.minDuration = int(offsetof(IvsCrossRegionDetectionRule, nParam3));
        f.reportInterval = int(offsetof(IvsCrossRegionDetectionRule, nParam4));
        break;
    case 4:
        f.objectTypes = true;
        f.minDuration = int(offsetof(IvsPasteDetectionRule, base.nParam));
        break;
    case 5:
    case 277:
        f.objectTypes = true;
        SetTrigger<IvsLeftDetectionRule>(&f);
        f.minDuration = int(offsetof(IvsLeftDetectionRule, base.nParam));
        break;
    case 278:
        if (configType == 12) {
            f.allowedTime = int(offsetof(IvsParkingDetectionRule, base.nParam));
        } else {
            f.objectTypes = true;
            SetTrigger<IvsParkingDetectionRule>(&f);
            f.minDuration = int(offsetof(IvsParkingDetectionRule, base.nParam));
        }
        break;
    case 7:
        f.objectTypes = true;
        SetTrigger<IvsWanderDetectionRule>(&f);
        f.minDuration = int(offsetof(IvsWanderDetectionRule, base.nParam));
        f.reportInterval = int(offsetof(IvsWanderDetectionRule, nParam2));
        break;
    case 8:
        f.objectTypes = true;
        f.minDuration = int(offsetof(IvsPreservationRule, base.nParam));
        break;
    case 9:
        f.objectTypes = true;
        f.detectCount = int(offsetof(IvsMoveDetectionRule, nDetectKindCount));
        f.detects = int(offsetof(IvsMoveDetectionRule, detectKinds));
        f.detectCapacity = kMaxRecordMoveKinds;
        SetTrigger<IvsMoveDetectionRule>(&f);
        f.sensitivity = kHeadSensitivity;
        f.sensitivityByte = true;
        f.minDuration = int(offsetof(IvsMoveDetectionRule, base.nParam));
        break;
    case 11:
        f.objectTypes = true;
        f.minDuration = int(offsetof(IvsRioterDetectionRule, base.nParam));
        f.sensitivity = kHeadSensitivity;
        f.sensitivityByte = true;
        f.reportInterval = int(offsetof(IvsRioterDetectionRule, nReportInterval));
        break;
    case 12:
    case 13:
        f.objectTypes = true;
        f.minDuration = int(offsetof(IvsFireDetectionRule, base.nParam));
        f.sensitivity = int(offsetof(IvsFireDetectionRule, nParam2));
        break;
    case 14:
        f.detectMode = int(offsetof(IvsFightDetectionRule, base.nParam));
        f.sensitivity = int(offsetof(IvsFightDetectionRule, nSensitivity));
        break;
    case 19:
        f.objectTypes = true;
        f.detectCount = int(offsetof(IvsVideoAbnormalDetectionRule, nKindCount));
        f.detects = int(offsetof(IvsVideoAbnormalDetectionRule, kinds));
        f.detectCapacity = kMaxRecordAbnormalKinds;
        f.sensitivity = kHeadSensitivity;
        f.sensitivityByte = true;
        f.minDuration = int(offsetof(IvsVideoAbnormalDetectionRule, nParam));
        break;
    case 26:
        f.objectTypes = true;
        f.faceCount = int(offsetof(IvsFaceDetectionRule, nFaceTypeCount));
        f.faces = int(offsetof(IvsFaceDetectionRule, szFaceTypes));
        f.minDuration = int(offsetof(IvsFaceDetectionRule, base.nParam));
        break;
    case 275:
        f.objectTypes = true;
        SetTrigger<IvsRetrogradeDetectionRule>(&f);
        f.sensitivity = kHeadSensitivity;
        f.sensitivityByte = true;
        break;
    case 286:
        f.bedSide = int(offsetof(IvsPrisonerRiseDetectionRule, base.nParam));
        break;
    case 287:
        f.objectTypes = true;
        SetTrigger<IvsCrossFenceDetectionRule>(&f);
        f.lineDirection = int(offsetof(IvsCrossFenceDetectionRule, nDirection));
        break;
    case 294:
        f.decibel = int(offsetof(IvsAudioAbnormalDetectionRule, nDecibel));
        f.minDuration = int(offsetof(IvsAudioAbnormalDetectionRule, nMinDurationMs));
        f.minDurationMs = true;
        break;
    case 297:
        f.minDuration = int(offsetof(IvsLeaveDetectionRule, base.nParam));
        f.reportInterval = int(offsetof(IvsLeaveDetectionRule, nReportInterval));
        f.triggerModeCount = int(offsetof(IvsLeaveDetectionRule, nTriggerModeCount));
        f.triggerModes = int(offsetof(IvsLeaveDetectionRule, triggerModes));
        break;
    case 23:
        f.lane = int(offsetof(IvsTrafficUturnRule, nLane));
        break;
    case 27:
        f.lane = int(offsetof(IvsTrafficJamRule, nLane));
        f.jam = kHeadSensitivity;
        f.delay = int(offsetof(IvsTrafficJamRule, nParam1));
        f.reportInterval = int(offsetof(IvsTrafficJamRule, nParam2));
        break;
    case 258:
        f.lane = int(offsetof(IvsTrafficRetrogradeRule, nLane));
        if (configType != 11)
            f.trafficMinDuration = int(offsetof(IvsTrafficRetrogradeRule, nParam));
        break;
    case 262:
        f.lane = int(offsetof(IvsTrafficOverSpeedRule, nLane));
        f.upperSpeed = int(offsetof(IvsTrafficOverSpeedRule, nParam1));
        f.trafficMinDuration = int(offsetof(IvsTrafficOverSpeedRule, nParam2));
        break;
    case 263:
        f.lane = int(offsetof(IvsTrafficUnderSpeedRule, nLane));
        f.lowerSpeed = int(offsetof(IvsTrafficUnderSpeedRule, nParam1));
        f.trafficMinDuration = int(offsetof(IvsTrafficUnderSpeedRule, nParam2));
        break;
    case 264:
        f.delay = int(offsetof(IvsTrafficParkingRule, nParam1));
        f.allowedTime = int(offsetof(IvsTrafficParkingRule, nParam2));
        break;
    case 266:
    case 270:
    case 283:
        f.lane = int(offsetof(IvsTrafficCrossLaneRule, nLane));
        break;
    case 267:
        if (configType != 11)
            f.lane = int(offsetof(IvsTrafficOverYellowLineRule, nLane));
        break;
    case 281:
        f.lane = int(offsetof(IvsTrafficFlowStateRule, nLane));
        break;
    case 302:
        f.trafficMinDuration = int(offsetof(IvsTrafficThrowRule, nParam));
        break;
    default:
        break;
    }
    return f;
}

int32_t ReadInt(const uint8_t* record, int offset)
{
    int32_t value = 0;
    memcpy(&value, record + offset, sizeof value);
    return value;
}

void WriteInt(uint8_t* record, int offset, int32_t value)
{
    memcpy(record + offset, &value, sizeof value);
}

// What an editor shows, in its own terms (a combo's current item).
int EditorValue(const QWidget* editor)
{
    if (const auto* spin = qobject_cast<const QSpinBox*>(editor))
        return spin->value();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentIndex();
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(editor))
        return slider->value();
    return 0;
}

QList<int> CheckedRows(const QListWidget* list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

int ComboValue(QComboBox* combo)
{
    int value = 0;
    GetComboCurrentData(combo, &value);
    return value;
}

// Stored counts are the device's: never trust them beyond the field's capacity.
int StoredCount(const uint8_t* record, int offset, int capacity)
{
    return qBound(0, int(ReadInt(record, offset)), capacity);
}

constexpr int kNameSize = 128;
constexpr int kMaxObjectTypes = 16;
constexpr int kMaxFaceTypes = kIvsMaxFaceTypes;
constexpr int kMaxTriggerModes = kIvsMaxTriggerModes;
const int kObjectCountOffset = int(offsetof(IvsRuleHead, nObjectTypeCount));
const int kObjectNamesOffset = int(offsetof(IvsRuleHead, szObjectTypes));

} // namespace

// A row the rule does not show was never before the operator: left as loaded, it gives back what the record
// held, not what its editor clamped into range or could not select.
int32_t QRuleParamConfigWidget::Written(const QWidget* editor, int32_t entered) const
{
    const auto loaded = m_loadedValues.constFind(editor);
    if (loaded == m_loadedValues.constEnd() || IsRowShown(editor) || EditorValue(editor) != loaded->shown)
        return entered;
    return loaded->stored;
}

void QRuleParamConfigWidget::RememberLoaded(const QWidget* editor, int32_t stored)
{
    m_loadedValues.insert(editor, {stored, EditorValue(editor)});
}

// The same for a choice list: hidden and as loaded, it leaves the record's names or codes as they are, also
// those that the list does not offer.
bool QRuleParamConfigWidget::KeepsStoredChoices(const QListWidget* list) const
{
    const auto loaded = m_loadedChoices.constFind(list);
    return loaded != m_loadedChoices.constEnd() && !IsRowShown(list) && CheckedRows(list) == loaded.value();
}

int QRuleParamConfigWidget::RecordCapacity(const QListWidget* list) const
{
    if ((m_ruleType >> 32) != 0)
        return 0;
    const RuleFields f = FieldsOf(int(m_ruleType), m_configType);
    if (list == m_listObjectTypeWidget)
        return f.objectTypes ? kMaxObjectTypes : 0;
    if (list == m_listActionWidget)
        return f.actions != kNone ? f.actionCapacity : 0;
    if (list == m_listDetectTypeWidget)
        return f.detects != kNone ? f.detectCapacity : 0;
    if (list == m_listFaceTypeWidget)
        return f.faces != kNone ? kMaxFaceTypes : 0;
    if (list == m_listTriggerModeWidget)
        return f.triggerModes != kNone ? kMaxTriggerModes : 0;
    return 0;
}

void QRuleParamConfigWidget::LoadValues(int ruleType, uint8_t* record)
{
    m_loadedValues.clear();
    const QScopedValueRollback<bool> loading(m_loadingChoices, true);
    const RuleFields f = FieldsOf(ruleType, m_configType);
    auto loadSpin = [&](QSpinBox* spin, int offset) {
        if (offset == kNone)
            return;
        spin->setValue(ReadInt(record, offset));
        RememberLoaded(spin, ReadInt(record, offset));
    };
    auto loadCombo = [&](QComboBox* combo, int offset) {
        if (offset == kNone)
            return;
        SetComboCurrentData(combo, ReadInt(record, offset));
        RememberLoaded(combo, ReadInt(record, offset));
    };
    m_loadedChoices.clear();
    if (f.objectTypes) {
        SetCheckedNames(m_listObjectTypeWidget, reinterpret_cast<const char*>(record + kObjectNamesOffset),
                        StoredCount(record, kObjectCountOffset, kMaxObjectTypes), kNameSize);
        m_loadedChoices.insert(m_listObjectTypeWidget, CheckedRows(m_listObjectTypeWidget));
    }
    if (f.triggerCode != kNone) {
        SetComboCurrentData(m_cmbTriggerPos, record[f.triggerCode]);
        RememberLoaded(m_cmbTriggerPos, record[f.triggerCode]);
    }
    loadCombo(m_cmbLineDirection, f.lineDirection);
    loadCombo(m_cmbRegionDirection, f.regionDirection);
    if (f.actions != kNone) {
        SetCheckedValues(m_listActionWidget, record + f.actions, StoredCount(record, f.actionCount, f.actionCapacity));
        m_loadedChoices.insert(m_listActionWidget, CheckedRows(m_listActionWidget));
    }
    if (f.detects != kNone) {
        SetCheckedValues(m_listDetectTypeWidget, record + f.detects,
                         StoredCount(record, f.detectCount, f.detectCapacity));
        m_loadedChoices.insert(m_listDetectTypeWidget, CheckedRows(m_listDetectTypeWidget));
    }
    if (f.faces != kNone) {
        SetCheckedNames(m_listFaceTypeWidget, reinterpret_cast<const char*>(record + f.faces),
                        StoredCount(record, f.faceCount, kMaxFaceTypes), kNameSize);
        m_loadedChoices.insert(m_listFaceTypeWidget, CheckedRows(m_listFaceTypeWidget));
    }
    loadSpin(m_spMinTarget, f.minTarget);
    loadSpin(m_spMaxTarget, f.maxTarget);
    if (f.minDuration != kNone) {
        const int32_t stored = ReadInt(record, f.minDuration);
        m_spMinDuration->setValue(f.minDurationMs ? stored / 1000 : stored);
        RememberLoaded(m_spMinDuration, stored);
    }
    loadSpin(ruleType == 27 ? m_spTrafficReportInterval : m_spReportInterval, f.reportInterval);
    if (f.sensitivity != kNone) {
        const int32_t stored = f.sensitivityByte ? record[f.sensitivity] : ReadInt(record, f.sensitivity);
        m_hsdSensitivity->setValue(stored);
        RememberLoaded(m_hsdSensitivity, stored);
    }
    loadCombo(m_cmbDetectMode, f.detectMode);
    loadCombo(m_cmbBedSide, f.bedSide);
    loadSpin(m_spDecibel, f.decibel);
    if (f.triggerModes != kNone) {
        const int count = StoredCount(record, f.triggerModeCount, kMaxTriggerModes);
        uint8_t modes[kMaxTriggerModes] = {};
        for (int i = 0; i < count; ++i)
            modes[i] = uint8_t(ReadInt(record, f.triggerModes + 4 * i) & 0xff);
        SetCheckedValues(m_listTriggerModeWidget, modes, count);
    }
    if (f.lane != kNone) {
        const int32_t stored = ReadInt(record, f.lane);
        m_spLaneNum->setValue(stored + 1);
        RememberLoaded(m_spLaneNum, stored);
    }
    if (f.jam != kNone) {
        m_spJamLineMargin->setValue(record[f.jam]);
        RememberLoaded(m_spJamLineMargin, record[f.jam]);
    }
    loadSpin(m_spDelayTime, f.delay);
    loadSpin(m_spSpeedUpperLimit, f.upperSpeed);
    loadSpin(m_spSpeedLowerLimit, f.lowerSpeed);
    loadSpin(m_spParkingAllowedTime, f.allowedTime);
    loadSpin(m_spTrafficMinDuration, f.trafficMinDuration);
}

void QRuleParamConfigWidget::SaveValues(int ruleType, uint8_t* record)
{
    const RuleFields f = FieldsOf(ruleType, m_configType);
    auto saveSpin = [&](QSpinBox* spin, int offset) {
        if (offset != kNone)
            WriteInt(record, offset, Written(spin, spin->value()));
    };
    auto saveCombo = [&](QComboBox* combo, int offset) {
        if (offset != kNone)
            WriteInt(record, offset, Written(combo, ComboValue(combo)));
    };
    if (f.objectTypes && !KeepsStoredChoices(m_listObjectTypeWidget))
        WriteInt(record, kObjectCountOffset,
                 GetCheckedNames(m_listObjectTypeWidget, reinterpret_cast<char*>(record + kObjectNamesOffset),
                                 kMaxObjectTypes, kNameSize));
    if (f.triggerCode != kNone) {
        WriteInt(record, f.triggerCount, 1);
        record[f.triggerCode] = uint8_t(Written(m_cmbTriggerPos, ComboValue(m_cmbTriggerPos)));
    }
    saveCombo(m_cmbLineDirection, f.lineDirection);
    saveCombo(m_cmbRegionDirection, f.regionDirection);
    if (f.actions != kNone && !KeepsStoredChoices(m_listActionWidget))
        WriteInt(record, f.actionCount, GetCheckedValues(m_listActionWidget, record + f.actions, f.actionCapacity));
    if (f.detects != kNone && !KeepsStoredChoices(m_listDetectTypeWidget))
        WriteInt(record, f.detectCount,
                 GetCheckedValues(m_listDetectTypeWidget, record + f.detects, f.detectCapacity));
    if (f.faces != kNone && !KeepsStoredChoices(m_listFaceTypeWidget))
        WriteInt(record, f.faceCount,
                 GetCheckedNames(m_listFaceTypeWidget, reinterpret_cast<char*>(record + f.faces), kMaxFaceTypes,
                                 kNameSize));
    saveSpin(m_spMinTarget, f.minTarget);
    saveSpin(m_spMaxTarget, f.maxTarget);
    if (f.minDuration != kNone)
        WriteInt(record, f.minDuration,
                 Written(m_spMinDuration,
                         f.minDurationMs ? m_spMinDuration->value() * 1000 : m_spMinDuration->value()));
    saveSpin(ruleType == 27 ? m_spTrafficReportInterval : m_spReportInterval, f.reportInterval);
    if (f.sensitivity != kNone) {
        const int32_t sensitivity = Written(m_hsdSensitivity, m_hsdSensitivity->value());
        if (f.sensitivityByte)
            record[f.sensitivity] = uint8_t(sensitivity);
        else
            WriteInt(record, f.sensitivity, sensitivity);
    }
    saveCombo(m_cmbDetectMode, f.detectMode);
    saveCombo(m_cmbBedSide, f.bedSide);
    saveSpin(m_spDecibel, f.decibel);
    if (f.triggerModes != kNone) {
        uint8_t modes[kMaxTriggerModes] = {};
        const int count = GetCheckedValues(m_listTriggerModeWidget, modes, kMaxTriggerModes);
        memset(record + f.triggerModes, 0, sizeof(int32_t) * kMaxTriggerModes);
        for (int i = 0; i < count; ++i)
            WriteInt(record, f.triggerModes + 4 * i, modes[i]);
        WriteInt(record, f.triggerModeCount, count);
    }
    if (f.lane != kNone)
        WriteInt(record, f.lane, Written(m_spLaneNum, m_spLaneNum->value() - 1));
    if (f.jam != kNone)
        record[f.jam] = uint8_t(Written(m_spJamLineMargin, m_spJamLineMargin->value()));
    saveSpin(m_spDelayTime, f.delay);
    saveSpin(m_spSpeedUpperLimit, f.upperSpeed);
    saveSpin(m_spSpeedLowerLimit, f.lowerSpeed);
    saveSpin(m_spParkingAllowedTime, f.allowedTime);
    saveSpin(m_spTrafficMinDuration, f.trafficMinDuration);

    switch (ruleType) {
    case 2:
    case 287:
        emit RuleParamChanged(ruleType, QStringLiteral("nDirection"), ReadInt(record, f.lineDirection));
        break;
    case 14:
        emit RuleParamChanged(ruleType, QStringLiteral("emDetectMode"), ReadInt(record, f.detectMode));
        break;
    case 23:
        emit RuleParamChanged(ruleType, QStringLiteral("nLane"), ReadInt(record, f.lane));
        break;
    default:
        break;
    }
}
