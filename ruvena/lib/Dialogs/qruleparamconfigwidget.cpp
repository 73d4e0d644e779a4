/*
 * Shows the parameter rows that fit a rule's type and moves their values between the controls and
 * the rule's raw record. SetRuleParam only binds the rule; ShowRuleParam then picks the rows and
 * notes whether a capability entry exists, and both ShowRuleParamValues and SaveRuleParam depend
 * on that note. The list helpers at the end convert between checked items and the fixed-size
 * arrays of a record.
 */
#include "qruleparamconfigwidget.h"

#include <cstring>

#include <QListWidget>
#include <QMetaObject>
#include <QSpinBox>
#include <QStackedWidget>

#include "Vudeve/ivsmessage.h"
#include "netsdk/ivsanalysecaps.h"

QRuleParamConfigWidget::QRuleParamConfigWidget(QWidget* parent)
    : QWidget(parent)
{
    // The controls must exist before the ranges, the fixed choices and the connections by name can
    // refer to them.
    SetupUi();
    SetupRanges();
    FillFixedChoices();
    QMetaObject::connectSlotsByName(this);
    for (QListWidget* list : {m_listObjectTypeWidget, m_listActionWidget, m_listDetectTypeWidget, m_listFaceTypeWidget,
                              m_listTriggerModeWidget})
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
            KeepWithinRecord(list, item);
        });
}

QRuleParamConfigWidget::~QRuleParamConfigWidget() = default;

void QRuleParamConfigWidget::SetConfigType(int type)
{
    m_configType = type;
}

void QRuleParamConfigWidget::SetRuleParamCaps(const void* sceneCaps)
{
    // Only the pointer is kept, so the capabilities must stay in place for as long as the page
    // uses them.
    m_sceneCaps = sceneCaps;
}

void QRuleParamConfigWidget::SetRuleParam(int capsIndex, qlonglong ruleType, qlonglong ruleRecord)
{
    m_capsIndex = capsIndex;
    m_ruleType = ruleType;
    m_ruleRecord = ruleRecord;
}

void QRuleParamConfigWidget::ShowRuleParam()
{
    m_hasRuleParam = true;
    SetAllRowsVisible(false);
    // The choices of an earlier rule must never reach this rule's record.
    for (QListWidget* list : {m_listObjectTypeWidget, m_listActionWidget, m_listDetectTypeWidget, m_listFaceTypeWidget})
        list->clear();
    // This list keeps its items from rule to rule, so its check marks are reset instead.
    for (int i = 0; i < m_listTriggerModeWidget->count(); ++i)
        m_listTriggerModeWidget->item(i)->setCheckState(Qt::Unchecked);
    const IvsRuleCaps* caps = CurrentRuleCaps();
    // Loading and saving test this flag, so a rule without an entry never has its record
    // overwritten from empty controls.
    m_hasCapsEntry = caps != nullptr;
    if (!caps) {
        m_hasRuleParam = false;
        return;
    }
    // A type neither page knows shows no rows, keeps the flag and leaves the current page.
    if (!ShowTrafficRows(caps->nRuleType))
        ShowNormalRows(caps->nRuleType, *caps);
}

bool QRuleParamConfigWidget::HasRuleParam() const
{
    return m_hasRuleParam;
}

bool QRuleParamConfigWidget::CheckRuleParam()
{
    // Counts the rule does not show go back as the device gave them; the operator could not correct them.
    if (m_ruleType != 3 || !IsRowShown(m_spMaxTarget))
        return true;
    // Equal counts pass: a minimum of 5 with a maximum of 5 is accepted, with a maximum of 4 it is
    // refused.
    if (m_spMaxTarget->value() < m_spMinTarget->value()) {
        ShowIvsMessage(2, tr("Max target count must more than min target count!"), this);
        return false;
    }
    return true;
}

void QRuleParamConfigWidget::ShowRuleParamValues()
{
    // A type with bits above the low 32 is none the page knows; without a capability entry nothing was shown.
    if (m_ruleRecord == 0 || (m_ruleType >> 32) != 0 || !m_hasCapsEntry)
        return;
    LoadValues(int(m_ruleType), reinterpret_cast<uint8_t*>(m_ruleRecord));
}

void QRuleParamConfigWidget::SaveRuleParam()
{
    if (m_ruleRecord == 0 || (m_ruleType >> 32) != 0 || !m_hasCapsEntry)
        return;
    SaveValues(int(m_ruleType), reinterpret_cast<uint8_t*>(m_ruleRecord));
}

int QRuleParamConfigWidget::GetCheckedNames(QListWidget* list, char* names, int capacity, int nameSize)
{
    if (capacity <= 0 || nameSize <= 0)
        return 0;
    // The whole array is zeroed first, which ends each copied name and leaves no old names in the
    // unused slots.
    memset(names, 0, size_t(capacity) * size_t(nameSize));
    int count = 0;
    for (int i = 0; i < list->count() && count < capacity; ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // At most nameSize - 1 bytes, so that the name stays terminated.
        const QByteArray name = item->data(Qt::UserRole).toString().toLocal8Bit().left(nameSize - 1);
        // Checked names are packed without gaps: with a nameSize of 16 the third one starts at
        // byte 32, however many unchecked items lie between. Checked items beyond the capacity are
        // not stored.
        memcpy(names + size_t(count) * size_t(nameSize), name.constData(), size_t(name.size()));
        ++count;
    }
    return count;
}

int QRuleParamConfigWidget::GetCheckedValues(QListWidget* list, uint8_t* codes, int capacity)
{
    if (capacity <= 0)
        return 0;
    memset(codes, 0, size_t(capacity));
    int count = 0;
    for (int i = 0; i < list->count() && count < capacity; ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->checkState() == Qt::Checked)
            codes[count++] = uint8_t(item->data(Qt::UserRole).toInt());
    }
    return count;
}

void QRuleParamConfigWidget::SetCheckedNames(QListWidget* list, const char* names, int count, int nameSize)
{
    // With nothing stored the check marks stay as they were when the list was filled.
    if (count <= 0)
        return;
    QStringList stored;
    for (int i = 0; i < count; ++i) {
        const char* name = names + size_t(i) * size_t(nameSize);
        // strnlen stops at the slot's end, so a name that fills its slot without a terminator does
        // not run into the next one.
        stored << QString::fromLocal8Bit(name, int(strnlen(name, size_t(nameSize))));
    }
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setCheckState(stored.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}

void QRuleParamConfigWidget::SetCheckedValues(QListWidget* list, const uint8_t* codes, int count)
{
    if (count <= 0)
        return;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const QVariant data = item->data(Qt::UserRole);
        bool found = false;
        // An item without data would convert to 0 and match a stored code 0, hence the isValid
        // test. The value is narrowed to a byte just as GetCheckedValues does on saving, so both
        // directions agree.
        for (int k = 0; k < count && data.isValid(); ++k)
            found = found || codes[k] == uint8_t(data.toInt());
        item->setCheckState(found ? Qt::Checked : Qt::Unchecked);
    }
}
