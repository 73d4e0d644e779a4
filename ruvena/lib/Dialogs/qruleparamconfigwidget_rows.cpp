// Which rows the parameter page shows for a rule type, and the choice lists filled from the capability entry.
#include <cstring>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>

#include "Dialogs/qruleparamconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"

namespace {

// The values are grid lines of the general page, in the order SetupNormalPage places them, so
// neither side can be reordered alone.
enum NormalRow {
    kRowObjectTypes,
    kRowActions,
    kRowDetectTypes,
    kRowFaceTypes,
    kRowTriggerModes,
    kRowTriggerPos,
    kRowLineDirection,
    kRowRegionDirection,
    kRowDetectMode,
    kRowBedSide,
    kRowMinTarget,
    kRowMaxTarget,
    kRowDecibel,
    kRowMinDuration,
    kRowReportInterval,
    kRowSensitivity,
};

enum TrafficRow {
    kRowLane,
    kRowMinSpeed,
    kRowMaxSpeed,
    kRowJam,
    kRowDelay,
    kRowTrafficReportInterval,
    kRowAllowedTime,
    kRowTrafficMinDuration,
};

// The name serves twice, as the text the device's capability entry is compared with and as the key
// for translation, so rewording it breaks the match. The code is what a FillCodeList item carries.
struct KnownName
{
    const char* name;
    int code;
};

// The zero codes are not used: FillNameList stores the name itself. A device name absent from this
// table still gets an item, with an empty text but its own name as data.
const KnownName kObjectTypes[] = {
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Unknown"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Human"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Vehicle"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Fire"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Smoke"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Plate"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HumanFace"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Animal"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "TrafficLight"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "PastePaper"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HumanHead"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Entity"), 0},
};

const KnownName kActions[] = {
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Appear"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Disappear"), 1},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Inside"), 2},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Cross"), 3},
};

// Shares one list widget with kAbnormalTypes, and the codes overlap: 0 is FastMove here and Loss
// there. A stored code has meaning just for the rule type the list was filled for.
const KnownName kMoveTypes[] = {
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "FastMove"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbruptSpeedup"), 1},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbruptSlowdown"), 2},
};

const KnownName kAbnormalTypes[] = {
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Loss"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Cover"), 1},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Frozen"), 2},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Light"), 3},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Dark"), 4},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "SceneChange"), 5},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Striation"), 6},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Noise"), 7},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Unbalance"), 8},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Blur"), 9},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Contrast"), 10},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Motion"), 11},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Filckering"), 12},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Color"), 13},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "UnFocus"), 14},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "OverExposure"), 15},
};

const KnownName kFaceTypes[] = {
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Normal"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideEye"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideNose"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideMouth"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AdjacentFace"), 0},
    {QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbnormalFace"), 0},
};

// Compares exactly, including case, and returns null for a name the table lacks. The result points
// into a static table, so it stays valid and must not be freed. The table's size is deduced, so a
// new entry needs no count.
template <size_t N>
const KnownName* FindName(const KnownName (&table)[N], const QByteArray& name)
{
    for (const KnownName& known : table)
        if (name == known.name)
            return &known;
    return nullptr;
}

// A name may fill its 128 bytes without a terminating zero, so the length is bounded by the field.
// The bytes are copied into the result. The index is not checked here; the callers keep it below
// NameCount.
QByteArray NameAt(const char (*names)[128], int index)
{
    return QByteArray(names[index], int(strnlen(names[index], 128)));
}

// The count comes from the capability entry and is limited before it is used as an index: -1
// becomes 0, and a count above the capacity becomes the capacity.
int NameCount(int count, int capacity = kIvsMaxCapsNames)
{
    return qBound(0, count, capacity);
}

// The item belongs to no list yet, so the caller can choose its position; the list that receives
// it becomes its owner.
QListWidgetItem* NewChoice(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Free functions have no tr() of this class, so the context is named in full and must equal the
// one in the tables' QT_TRANSLATE_NOOP entries. Null gives an empty text.
QString Translated(const KnownName* known)
{
    return known ? QCoreApplication::translate("QRuleParamConfigWidget", known->name) : QString();
}

// Names whose items carry the name itself (object and face types).
template <size_t N>
void FillNameList(QListWidget* list, const KnownName (&table)[N], const char (*names)[128], int count,
                  const char* topName, int capacity = kIvsMaxCapsNames)
{
    // Clearing deletes the items of the previous rule along with their ticks, so a list has to be
    // filled before the record's choices are checked in it, and item pointers kept from before are
    // invalid.
    list->clear();
    for (int i = 0; i < NameCount(count, capacity); ++i) {
        const QByteArray name = NameAt(names, i);
        QListWidgetItem* item = NewChoice(Translated(FindName(table, name)));
        item->setData(Qt::UserRole, QString::fromLocal8Bit(name));
        // The top name goes to the front and the others keep the device's order: Human, Unknown,
        // Vehicle becomes Unknown, Human, Vehicle. The object type click slot relies on this, as
        // it looks for "Unknown" at item 0 alone. A null top name turns this off.
        if (topName && name == topName)
            list->insertItem(0, item);
        else
            list->addItem(item);
    }
}

// Names whose items carry a code. A name the table does not know has no code to store: it is not offered
// (a box without a text that would write the code of another choice).
template <size_t N>
void FillCodeList(QListWidget* list, const KnownName (&table)[N], const char (*names)[128], int count)
{
    list->clear();
    // The list can end up shorter than the count: three names with one unknown to the table give
    // two items. Whoever needs the number of choices must ask the list.
    for (int i = 0; i < NameCount(count); ++i) {
        const KnownName* known = FindName(table, NameAt(names, i));
        if (!known)
            continue;
        QListWidgetItem* item = NewChoice(Translated(known));
        item->setData(Qt::UserRole, known->code);
        list->addItem(item);
    }
}

// Must be spelled as in kObjectTypes and as the device sends it; both the sorting to the front and
// the exclusion on a click compare with it.
const char kUnknownObject[] = "Unknown";

} // namespace

// Null means there is no scene or the index is outside both the reported count and the array; with
// a count of 5, index 4 is the last accepted. The result points into the scene's record, which
// this widget does not own, so it must not outlive that record.
const IvsRuleCaps* QRuleParamConfigWidget::CurrentRuleCaps() const
{
    const auto* scene = static_cast<const IvsSceneCaps*>(m_sceneCaps);
    if (!scene || m_capsIndex < 0 || m_capsIndex >= qMin(scene->nRuleCount, kIvsMaxRuleCaps))
        return nullptr;
    return &scene->rules[m_capsIndex];
}

void QRuleParamConfigWidget::FillObjectTypes(const IvsRuleCaps& caps)
{
    FillNameList(m_listObjectTypeWidget, kObjectTypes, caps.szObjectTypes, caps.nObjectTypeCount, kUnknownObject);
}

void QRuleParamConfigWidget::FillActions(const IvsRuleCaps& caps)
{
    FillCodeList(m_listActionWidget, kActions, caps.szActions, caps.nActionCount);
}

// Rule type 9 takes the movement names and any other type the picture fault names. ShowNormalRows
// calls this for types 9 and 19.
void QRuleParamConfigWidget::FillDetectTypes(const IvsRuleCaps& caps, int ruleType)
{
    if (ruleType == 9)
        FillCodeList(m_listDetectTypeWidget, kMoveTypes, caps.szDetectKinds, caps.nDetectKindCount);
    else
        FillCodeList(m_listDetectTypeWidget, kAbnormalTypes, caps.szDetectKinds, caps.nDetectKindCount);
}

void QRuleParamConfigWidget::FillFaceTypes(const IvsRuleCaps& caps)
{
    // An entry offers at most as many face types as a rule record holds.
    FillNameList(m_listFaceTypeWidget, kFaceTypes, caps.szFaceTypes, caps.nFaceTypeCount, nullptr, kIvsMaxFaceTypes);
}

// A single choice is nothing to pick; it is still saved when checked.
void QRuleParamConfigWidget::ShowListRow(int row, QListWidget* list)
{
    // The row appears from two items on and is hidden for none or one. It reads the count, so the
    // list must have been filled for the current rule beforehand.
    SetNormalRowVisible(row, list->count() > 1);
}

// Sets the type's ranges, fills its lists and gathers its rows, then switches to page 0 and shows
// them. A type without a case returns with the page and rows unchanged. m_hasRuleParam is cleared
// here for types with nothing to edit but is not set back to true, so that must happen before the
// call.
void QRuleParamConfigWidget::ShowNormalRows(int ruleType, const IvsRuleCaps& caps)
{
    const bool triggerPos = caps.nTriggerPosition != 0;
    bool handled = true;
    bool objects = true;
    bool position = false;
    QList<int> rows;
    switch (ruleType) {
    case 2:
    case 287:
        position = true;
        rows << kRowLineDirection;
        break;
    case 3: {
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 600);
        SetSpinRange(m_spReportInterval, m_labRISecond, 1, 1800);
        // The scene is used without a null check because the caps argument is an entry of it,
        // obtained through CurrentRuleCaps, which gives null when there is no scene.
        const auto* scene = static_cast<const IvsSceneCaps*>(m_sceneCaps);
        // The comparison includes the terminating zero, so a longer name that merely begins with
        // "ATM" does not match, and it cannot read past the field.
        const bool atm = strncmp(scene->szSceneType, "ATM", sizeof scene->szSceneType) == 0;
        FillActions(caps);
        if (m_configType == 10 || m_configType == 14) {
            // No rows, yet the record's fields go back through lists of this rule's choices.
            FillObjectTypes(caps);
            // Keeps the common part below from showing the object type row, which is why that list
            // was filled by hand above.
            objects = false;
            m_hasRuleParam = false;
        } else if (m_configType == 1 && atm) {
            ShowListRow(kRowActions, m_listActionWidget);
            rows << kRowMinDuration << kRowReportInterval;
        } else {
            ShowListRow(kRowActions, m_listActionWidget);
            rows << kRowRegionDirection << kRowMinTarget << kRowMaxTarget << kRowMinDuration << kRowReportInterval;
        }
        break;
    }
    case 4:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 1800);
        rows << kRowMinDuration;
        break;
    case 5:
    case 277:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 6, 1800);
        position = true;
        rows << kRowMinDuration;
        break;
    case 278:
        // Type 278 is also known to ShowTrafficRows, which takes it for config type 12; here its
        // upper limit is 180, where the otherwise equal case above allows 1800.
        SetSpinRange(m_spMinDuration, m_labMDSecond, 6, 180);
        position = true;
        rows << kRowMinDuration;
        break;
    case 7:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 600);
        SetSpinRange(m_spReportInterval, m_labRISecond, 1, 1800);
        position = true;
        rows << kRowMinDuration << kRowReportInterval;
        break;
    case 8:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 6, 1800);
        rows << kRowMinDuration;
        break;
    case 9:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 60);
        FillDetectTypes(caps, ruleType);
        ShowListRow(kRowDetectTypes, m_listDetectTypeWidget);
        position = true;
        rows << kRowMinDuration << kRowSensitivity;
        break;
    case 11:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 5, 600);
        SetSpinRange(m_spReportInterval, m_labRISecond, 0, 600);
        rows << kRowMinDuration << kRowSensitivity << kRowReportInterval;
        break;
    case 12:
    case 13:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 60);
        rows << kRowMinDuration << kRowSensitivity;
        break;
    case 14:
        objects = false;
        rows << kRowDetectMode << kRowSensitivity;
        break;
    case 19:
        // The duration row is not shown for this type, yet its box gets the wide range, so a value
        // up to 65535 put into it is not cut to the limits of an earlier rule.
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 65535);
        FillDetectTypes(caps, ruleType);
        ShowListRow(kRowDetectTypes, m_listDetectTypeWidget);
        rows << kRowSensitivity;
        break;
    case 26:
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 600);
        FillFaceTypes(caps);
        ShowListRow(kRowFaceTypes, m_listFaceTypeWidget);
        rows << kRowMinDuration;
        break;
    case 275:
        position = true;
        rows << kRowSensitivity;
        break;
    case 286:
        objects = false;
        rows << kRowBedSide;
        break;
    case 294:
        objects = false;
        SetSpinRange(m_spMinDuration, m_labMDSecond, 0, 30);
        rows << kRowDecibel << kRowMinDuration;
        break;
    case 296:
    case 351:
        objects = false;
        m_hasRuleParam = false;
        break;
    case 297:
        objects = false;
        SetSpinRange(m_spMinDuration, m_labMDSecond, 1, 3600);
        SetSpinRange(m_spReportInterval, m_labRISecond, 1, 3600);
        // The trigger mode list has three fixed items from FillFixedChoices, so its row is shown
        // directly, without filling or a look at the count.
        rows << kRowTriggerModes << kRowMinDuration << kRowReportInterval;
        break;
    default:
        handled = false;
        break;
    }
    if (!handled)
        return;
    m_stackedRuleParamWidget->setCurrentIndex(0);
    // Filling comes before ShowListRow, which would otherwise decide by the previous rule's items.
    if (objects) {
        FillObjectTypes(caps);
        ShowListRow(kRowObjectTypes, m_listObjectTypeWidget);
    }
    // The alarm position needs both: a rule type that uses it and a capability entry that reports
    // it.
    if (position && triggerPos)
        rows << kRowTriggerPos;
    for (int row : rows)
        SetNormalRowVisible(row, true);
}

// Returns whether the type belongs to the traffic page. A false result leaves page, rows and
// ranges unchanged, so the type can still be tried as a general rule. True does not promise a row:
// type 301 switches to page 1 with none and clears m_hasRuleParam.
bool QRuleParamConfigWidget::ShowTrafficRows(int ruleType)
{
    const bool multiScene = m_configType == 11;
    QList<int> rows;
    switch (ruleType) {
    case 23:
    case 266:
    case 270:
    case 281:
    case 283:
        rows << kRowLane;
        break;
    case 27:
        rows << kRowLane << kRowJam << kRowDelay << kRowTrafficReportInterval;
        break;
    case 258:
        rows << kRowLane;
        // Config type 11 gets the lane row alone; the others also get a minimum duration of 2 to
        // 180 seconds.
        if (!multiScene) {
            SetSpinRange(m_spTrafficMinDuration, m_labTMDSecond, 2, 180);
            rows << kRowTrafficMinDuration;
        }
        break;
    case 262:
        SetSpinRange(m_spTrafficMinDuration, m_labTMDSecond, 2, 180);
        rows << kRowLane << kRowMaxSpeed << kRowTrafficMinDuration;
        break;
    case 263:
        SetSpinRange(m_spTrafficMinDuration, m_labTMDSecond, 2, 180);
        rows << kRowLane << kRowMinSpeed << kRowTrafficMinDuration;
        break;
    case 264:
        // The limits of the delay and allowed time boxes do not vary by type, so they are not set
        // here but come from SetupRanges.
        if (multiScene)
            rows << kRowDelay;
        rows << kRowAllowedTime;
        break;
    case 267:
        if (multiScene)
            m_hasRuleParam = false;
        else
            rows << kRowLane;
        break;
    case 278:
        // Leaves before anything has been changed, so for other config types the rule is left to
        // the case for 278 in ShowNormalRows.
        if (m_configType != 12)
            return false;
        rows << kRowAllowedTime;
        break;
    case 301:
        m_hasRuleParam = false;
        break;
    case 302:
        SetSpinRange(m_spTrafficMinDuration, m_labTMDSecond, 2, 180);
        rows << kRowTrafficMinDuration;
        break;
    default:
        return false;
    }
    m_stackedRuleParamWidget->setCurrentIndex(1);
    for (int row : rows)
        SetTrafficRowVisible(row, true);
    return true;
}

// A list never ends with nothing checked: unchecking the last checked item checks it again.
void QRuleParamConfigWidget::KeepOneChecked(QListWidget* list, QListWidgetItem* item)
{
    // A click arrives after the box has toggled, so a checked item here means the list has at
    // least one tick already.
    if (!item || item->checkState() == Qt::Checked)
        return;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            return;
    item->setCheckState(Qt::Checked);
}

// A record keeps only so many choices: a tick beyond them would be dropped silently on saving, so it is
// undone here and the operator is told. Ticks come by mouse and by keyboard alike; what a record loads is the
// device's and stays as it is.
void QRuleParamConfigWidget::KeepWithinRecord(QListWidget* list, QListWidgetItem* item)
{
    if (m_loadingChoices || !item || item->checkState() != Qt::Checked)
        return;
    // A capacity of 0 means the record holds none of this list's choices, so there is no limit to
    // enforce.
    const int capacity = RecordCapacity(list);
    if (capacity <= 0)
        return;
    // The count includes the new tick: with a capacity of 4, a fourth tick passes and a fifth
    // makes 5 and is undone, leaving the earlier four as they were.
    int checked = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ++checked;
    if (checked <= capacity)
        return;
    item->setCheckState(Qt::Unchecked);
    ShowIvsMessage(2, tr("At most %1 can be chosen!").arg(capacity), this);
}

// "Unknown" stands for any object, so it excludes the specific types.
void QRuleParamConfigWidget::on_m_listObjectTypeWidget_itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    QListWidget* list = m_listObjectTypeWidget;
    if (item->checkState() == Qt::Checked) {
        if (item->data(Qt::UserRole).toString() == QLatin1String(kUnknownObject)) {
            // Ticking "Unknown" while Human and Vehicle are ticked clears both. Changing a check
            // state in code does not emit itemClicked, so this slot is not entered again.
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i) != item)
                    list->item(i)->setCheckState(Qt::Unchecked);
        } else if (list->count() > 0 && list->item(0) != item
                   && list->item(0)->data(Qt::UserRole).toString() == QLatin1String(kUnknownObject)) {
            list->item(0)->setCheckState(Qt::Unchecked);
        }
    }
    // Comes after the exclusions. It matters when a tick was removed: if that was the last one,
    // the same item is ticked again, "Unknown" included.
    KeepOneChecked(list, item);
}

// Actions do not exclude one another, so several may stay ticked and the one rule left is that the
// list is not emptied.
void QRuleParamConfigWidget::on_m_listActionWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_listActionWidget, item);
}

void QRuleParamConfigWidget::on_m_listDetectTypeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_listDetectTypeWidget, item);
}

void QRuleParamConfigWidget::on_m_listFaceTypeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_listFaceTypeWidget, item);
}

// The items here outlive a change of rule, unlike those of the other lists, but a click follows
// the same rule: the last tick cannot be removed.
void QRuleParamConfigWidget::on_m_listTriggerModeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_listTriggerModeWidget, item);
}
