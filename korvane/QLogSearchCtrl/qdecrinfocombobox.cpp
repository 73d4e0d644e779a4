/*
 * Lets the operator pick event types as bits of m_typeMask, which outlives the rows that show it.
 * Opening the popup clears the list and builds check rows from the mask; each click updates the
 * mask through OnChecked; closing replaces the rows with one summary item. The same bit can mean
 * different things in different categories, so the mask must be read together with m_logCategory.
 */
#include "QLogSearchCtrl/qdecrinfocombobox.h"

#include <iterator>

#include <QCoreApplication>
#include <QListWidget>

#include "QLogSearchCtrl/qtypelabel.h"
#include "System/qsystem.h"

namespace {

// A row's bit in the mask and its untranslated text; the translation context is supplied where the
// row is used.
struct EventRow
{
    int bit;
    const char* text;
};

// Client log types: bit k stands for the log type code k + 1.
const EventRow kSystemRows[] = {
    {0, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "User Login")},
    {1, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "User Logout")},
};

// These bits together make up kOperateAllMask, so a new row needs its bit added there too. Bits
// 31, 32, 34 and 35 also occur in kAlarmRows with other meanings.
const EventRow kOperateRows[] = {
    {2, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Start Play")},
    {3, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Stop Play")},
    {4, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Start Record")},
    {5, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Stop Record")},
    {6, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Start Playback")},
    {7, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Stop Playback")},
    {8, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Download Record")},
    {9, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Ptz Control")},
    {10, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Add Group")},
    {11, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Delete Group")},
    {12, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Add Device")},
    {13, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Delete Device")},
    {14, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Modify Device")},
    {15, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Query Form")},
    {16, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Add Role")},
    {17, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Delete Role")},
    {18, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Add User")},
    {19, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Delete User")},
    // Door commands and map changes are coded after the alarm kinds (32 to 36).
    {31, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Open Door")},
    {32, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Close Door")},
    {33, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Add Map")},
    {34, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Modify Map")},
    {35, QT_TRANSLATE_NOOP("QDecrInfoComboBox", "Delete Map")},
};

// Alarm kinds, in the order the list shows them; the alarm-host row (bit 29) only in the Chinese interface.
constexpr int kAlarmHostBit = 29;
// kAlarmAllMask covers bits 20 to 35, but bit 33 has no row here, so it is set and cleared only
// along with others.
const EventRow kAlarmRows[] = {
    {20, QT_TRANSLATE_NOOP("QObject", "Video Lost")},
    {21, QT_TRANSLATE_NOOP("QObject", "External Alarm")},
    {22, QT_TRANSLATE_NOOP("QObject", "Motion Detect")},
    {23, QT_TRANSLATE_NOOP("QObject", "Video Shelter")},
    {24, QT_TRANSLATE_NOOP("QObject", "Audio Detection")},
    {25, QT_TRANSLATE_NOOP("QObject", "Mutation Detection")},
    {26, QT_TRANSLATE_NOOP("QObject", "Bad Focus Detection")},
    {27, QT_TRANSLATE_NOOP("QObject", "IPC External Alarm")},
    {28, QT_TRANSLATE_NOOP("QObject", "IPC Offline")},
    {30, QT_TRANSLATE_NOOP("QObject", "Abnormality Alarm")},
    {31, QT_TRANSLATE_NOOP("QObject", "IVS Analyse")},
    {kAlarmHostBit, QT_TRANSLATE_NOOP("QObject", "AlarmHost Alarm")},
    {32, QT_TRANSLATE_NOOP("QObject", "Heating Alarm")},
    {34, QT_TRANSLATE_NOOP("QObject", "Alarm Box")},
    {35, QT_TRANSLATE_NOOP("QObject", "Coaxial Alarm")},
};

// The 64-bit one is needed because bits go up to 35, beyond the width of an int.
qint64 BitValue(int bit)
{
    return qint64(1) << bit;
}

// Without a system object the interface counts as not Chinese, and the alarm-host row is left out.
bool IsChineseInterface()
{
    QSystem* system = QSystem::GetInstance();
    return system && system->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}

} // namespace

// Shared by all instances of the class, not kept per filter.
QString QDecrInfoComboBox::s_showText;

QDecrInfoComboBox::QDecrInfoComboBox(QWidget* parent) : QSkinCombox(parent)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstEvents"));
    // The combo box works on the list widget's own model, so addItem and clear act on the same
    // items as m_list. Qt wants the model set before such a view.
    setModel(m_list->model());
    setView(m_list);
    addItem(tr("All"));
}

qint64 QDecrInfoComboBox::AllMaskOf(int category)
{
    switch (category) {
    case 0:
        return kSystemAllMask;
    case 1:
        return kOperateAllMask;
    case 2:
        return kAlarmAllMask;
    default:
        return 0;
    }
}

// Changes only the mask and category; rows or summary already in the list stay until OnBeginOper
// or UpdateShowText runs.
void QDecrInfoComboBox::SetLogTypeMask(qint64 mask)
{
    m_typeMask = mask;
    if (mask == kSystemAllMask)
        m_logCategory = 0;
    else if (mask == kOperateAllMask)
        m_logCategory = 1;
    else if (mask == kAlarmAllMask)
        m_logCategory = 2;
}

// Gives null for an item without a row widget, such as the summary item, so callers test the
// result.
QTypeLabel* QDecrInfoComboBox::RowLabel(int row) const
{
    return qobject_cast<QTypeLabel*>(m_list->itemWidget(m_list->item(row)));
}

// The item carries the row's mask value and the label its tick. The click is connected last, so
// setting the initial tick cannot reach OnChecked.
void QDecrInfoComboBox::AddRow(const QString& text, qint64 value, bool ticked)
{
    auto* row = new QTypeLabel(text, this);
    row->SetChecked(ticked);
    auto* item = new QListWidgetItem(m_list);
    item->setData(Qt::UserRole, value);
    // Rows are not selectable, so a click on one does not close the popup.
    item->setFlags(Qt::ItemIsEnabled);
    item->setSizeHint(QSize(width(), 20));
    m_list->setItemWidget(item, row);
    connect(row, qOverload<bool>(&QTypeLabel::clicked), this, &QDecrInfoComboBox::OnChecked);
}

// Appends without clearing, so the list must be empty beforehand. "All" has to come first, because
// OnChecked treats row 0 as that row. With system mask 0x1, "User Login" is ticked and "All" is
// not.
void QDecrInfoComboBox::BuildCheckRows(qint64 mask)
{
    const qint64 all = AllMask();
    AddRow(tr("All"), all, (mask & all) == all);

    auto addRows = [this, mask](const EventRow* rows, int count, const char* context) {
        for (int i = 0; i < count; ++i) {
            const EventRow& row = rows[i];
            if (row.bit == kAlarmHostBit && !IsChineseInterface())
                continue;
            const qint64 value = BitValue(row.bit);
            AddRow(QCoreApplication::translate(context, row.text), value, (mask & value) != 0);
        }
    };
    switch (m_logCategory) {
    case 0:
        addRows(kSystemRows, int(std::size(kSystemRows)), "QDecrInfoComboBox");
        break;
    case 1:
        addRows(kOperateRows, int(std::size(kOperateRows)), "QDecrInfoComboBox");
        break;
    case 2:
        addRows(kAlarmRows, int(std::size(kAlarmRows)), "QObject");
        break;
    default:
        break;
    }
    // The items themselves hold no text, so none of them is made current.
    setCurrentIndex(-1);
}

// Removes the summary item first; otherwise it would take row 0 from "All".
void QDecrInfoComboBox::OnBeginOper()
{
    clear();
    BuildCheckRows(m_typeMask);
}

// Works only as the slot of a row's signal, since sender() tells which row was clicked. Unticking
// "User Login" at system mask 0x3 leaves 0x2 and unticks "All"; clicking "All" itself sets or
// clears the whole category mask.
void QDecrInfoComboBox::OnChecked(bool bChecked)
{
    QObject* source = sender();
    const int rows = m_list->count();
    int clicked = -1;
    for (int row = 0; row < rows; ++row) {
        if (m_list->itemWidget(m_list->item(row)) == source) {
            clicked = row;
            break;
        }
    }
    if (clicked < 0)
        return;
    const qint64 value = m_list->item(clicked)->data(Qt::UserRole).toLongLong();
    if (bChecked)
        m_typeMask |= value;
    else
        m_typeMask &= ~value;

    // Bits without a row of their own ride along with "All" only: once no row is ticked any more they go
    // too, so an emptied list reads "None" instead of searching for kinds the operator cannot see.
    if (!bChecked) {
        bool anyTicked = false;
        // Starts at row 1 because "All" can still be ticked here when another row has just been
        // unticked.
        for (int row = 1; row < rows && !anyTicked; ++row) {
            QTypeLabel* label = RowLabel(row);
            anyTicked = label && label->IsChecked();
        }
        // Unticking the alarm rows one by one from the full mask, with no alarm-host row, leaves
        // bits 29 and 33 (0x220000000); this brings the mask to 0.
        if (!anyTicked)
            m_typeMask &= ~AllMask();
    }

    // A full mask ticks every row and an empty one unticks every row. In between, the other rows
    // are already right and only "All" has to lose its tick.
    const qint64 all = AllMask();
    if ((m_typeMask & all) == all) {
        for (int row = 0; row < rows; ++row) {
            if (QTypeLabel* label = RowLabel(row))
                label->SetChecked(true);
        }
    } else if (m_typeMask == 0) {
        for (int row = 0; row < rows; ++row) {
            if (QTypeLabel* label = RowLabel(row))
                label->SetChecked(false);
        }
    } else if (QTypeLabel* label = RowLabel(0)) {
        label->SetChecked(false);
    }
}

// The alarm summary is read from the row labels, so the text must be complete before clear()
// removes them. The system and operate summaries come from the mask alone.
void QDecrInfoComboBox::UpdateShowText()
{
    if (m_typeMask == 0) {
        clear();
        addItem(tr("None"), QVariant());
        return;
    }
    QString text;
    switch (m_logCategory) {
    case 0:
        if (m_typeMask == kSystemAllMask)
            text = tr("All");
        else if (m_typeMask == 0x1)
            text = tr("Login");
        else if (m_typeMask == 0x2)
            text = tr("Logout");
        s_showText = text;
        break;
    case 1:
        if (m_typeMask == kOperateAllMask) {
            text = tr("All");
        } else {
            QStringList names;
            // Operate mask 0xc has bits 2 and 3 set and reads "Start Play;Stop Play" before
            // translation.
            for (const EventRow& row : kOperateRows) {
                if (m_typeMask & BitValue(row.bit))
                    names << tr(row.text);
            }
            text = names.join(QLatin1Char(';'));
        }
        s_showText = text;
        break;
    case 2:
        if (m_typeMask == kAlarmAllMask) {
            text = tr("All");
        } else {
            QStringList names;
            const QString allText = tr("All");
            // Reading the labels names just the rows on show, so bits without a row do not appear.
            // "All" is recognised by its text, which must be the one BuildCheckRows gave it.
            for (int row = 0; row < m_list->count(); ++row) {
                QTypeLabel* label = RowLabel(row);
                if (label && label->IsChecked() && label->GetText() != allText)
                    names << label->GetText();
            }
            text = names.join(QStringLiteral("; "));
        }
        // A list that holds only the summary has no rows to read: the last summary stands.
        if (!text.isEmpty())
            s_showText = text;
        break;
    default:
        break;
    }
    clear();
    addItem(s_showText, QVariant());
    m_list->setCurrentRow(0);
}

// The rows must exist before the list is fitted to them, and both steps come before the popup
// opens.
void QDecrInfoComboBox::showPopup()
{
    OnBeginOper();
    QTypeLabel::FitListToRows(m_list, width());
    QSkinCombox::showPopup();
}

// Drops the check rows on closing; the ticks survive in m_typeMask, from which the next opening
// rebuilds them.
void QDecrInfoComboBox::hidePopup()
{
    UpdateShowText();
    QSkinCombox::hidePopup();
}
