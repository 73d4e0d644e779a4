/*
 * Holds a record-type mask and shows it in two forms. Opening the drop-down replaces the single
 * summary entry with check rows built from the mask, a row click changes the mask in OnChecked,
 * and closing replaces the rows with a new summary. The check rows last only as long as the
 * drop-down is open, so m_recordType is the lasting state. The list widget is both the model and
 * the view of the combo, so clear() also drops the rows.
 */
#include "PlayBackCtrl/Query/qstreamcombobox.h"

#include <QListWidget>
#include <QStringList>

#include "PlayBackCtrl/Query/qcolorlabel.h"
#include "PlayBackCtrl/Query/qstreamnofocusitemdelegateex.h"
#include "PlayBackCtrl/Query/querycondtion.h"

namespace {

struct RecordTypeRow
{
    int mask;
    // The untranslated source text; QT_TRANSLATE_NOOP only marks it, and tr() looks it up on use.
    const char* text;
    const char* image;
};

// The type rows below "All Records", in the order of the summary; the card row stays last.
const RecordTypeRow kTypeRows[] = {
    {QueryCondtion_t::General, QT_TRANSLATE_NOOP("QStreamComboBox", "General Record"),
     "./Skin/theme1/playback/Normal.png"},
    {QueryCondtion_t::Alarm, QT_TRANSLATE_NOOP("QStreamComboBox", "Alarm Record"),
     "./Skin/theme1/playback/Alarm.png"},
    {QueryCondtion_t::MotionDetect, QT_TRANSLATE_NOOP("QStreamComboBox", "Motion Detect Record"),
     "./Skin/theme1/playback/MotionDetect.png"},
    {QueryCondtion_t::Intelligent, QT_TRANSLATE_NOOP("QStreamComboBox", "Intelligent Record"),
     "./Skin/theme1/playback/Intelligent.png"},
    {QueryCondtion_t::Card, QT_TRANSLATE_NOOP("QStreamComboBox", "Card  Record"), "./Skin/theme1/playback/Card.png"},
};

const int kRowHeight = 24;

} // namespace

QStreamComboBox::QStreamComboBox(QWidget* parent)
    : LXGUI::LXComboBox(parent), m_recordType(QueryCondtion_t::AllRecords)
{
    m_listWidget = new QListWidget(this);
    m_listWidget->setObjectName(QStringLiteral("lstRecordType"));
    m_listWidget->setItemDelegate(new QStreamNoFocusItemDelegateEx(this));
    setModel(m_listWidget->model());
    setView(m_listWidget);
    addItem(tr("All Records"), QVariant());
}

void QStreamComboBox::SetAllRecordType(bool all)
{
    m_recordType = all ? int(QueryCondtion_t::AllRecords) : int(QueryCondtion_t::Card);
    OnFinishOper();
}

void QStreamComboBox::showPopup()
{
    // The rows must exist before the base class lays out and shows the popup.
    OnBeginOper();
    LXGUI::LXComboBox::showPopup();
}

void QStreamComboBox::hidePopup()
{
    OnFinishOper();
    LXGUI::LXComboBox::hidePopup();
}

QColorLabel* QStreamComboBox::LabelAt(int row) const
{
    // The closed summary entry has no widget, so the cast yields null there.
    return qobject_cast<QColorLabel*>(m_listWidget->itemWidget(m_listWidget->item(row)));
}

QColorLabel* QStreamComboBox::RowLabel(int maskValue) const
{
    for (int row = 0; row < m_listWidget->count(); ++row) {
        if (m_listWidget->item(row)->data(Qt::UserRole).toInt() == maskValue)
            return LabelAt(row);
    }
    return nullptr;
}

void QStreamComboBox::OnBeginOper()
{
    clear();
    auto addRow = [this](const QString& text, int mask, bool showIcon, const QString& image) {
        auto* item = new QListWidgetItem(m_listWidget);
        // Not selectable, so a press toggles the check row instead of picking it as the combo's
        // entry.
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, mask);
        item->setSizeHint(QSize(width(), kRowHeight));
        auto* label = new QColorLabel(text, this, showIcon, showIcon ? QPixmap(image) : QPixmap());
        // The all row needs the complete mask, hence equality; a type row only needs an overlap
        // with its own mask.
        label->SetChecked(mask == QueryCondtion_t::AllRecords ? m_recordType == QueryCondtion_t::AllRecords
                                                               : (m_recordType & mask) != 0);
        m_listWidget->setItemWidget(item, label);
        connect(label, &QColorLabel::clicked, this, &QStreamComboBox::OnChecked);
    };
    addRow(tr("All Records"), QueryCondtion_t::AllRecords, false, QString());
    for (const RecordTypeRow& row : kTypeRows)
        addRow(tr(row.text), row.mask, true, QString::fromLatin1(row.image));
}

void QStreamComboBox::OnChecked(bool bChecked)
{
    int row = 0;
    // The sender is the clicked label; its list row gives the mask.
    for (; row < m_listWidget->count(); ++row) {
        if (m_listWidget->itemWidget(m_listWidget->item(row)) == sender())
            break;
    }
    if (row == m_listWidget->count())
        return;
    const int mask = m_listWidget->item(row)->data(Qt::UserRole).toInt();
    // The all row carries the full mask, so it sets or clears everything at once. Taking card
    // (128) out of 143 leaves 15.
    if (bChecked)
        m_recordType |= mask;
    else
        m_recordType &= ~mask;

    // The choice can become full or empty through single rows as well, so the all row and the
    // others are brought in line here.
    if (m_recordType == QueryCondtion_t::AllRecords || m_recordType == 0) {
        const bool all = m_recordType == QueryCondtion_t::AllRecords;
        for (int i = 0; i < m_listWidget->count(); ++i) {
            if (QColorLabel* label = LabelAt(i)) {
                label->SetChecked(all);
                label->setEnabled(true);
            }
        }
        emit sgnCheckClicked(all);
        return;
    }
    if (QColorLabel* allLabel = LabelAt(0))
        allLabel->SetChecked(false);
    // Relies on card being the last entry of kTypeRows.
    QColorLabel* cardLabel = LabelAt(m_listWidget->count() - 1);
    emit sgnCheckClicked(cardLabel && cardLabel->IsChecked());
}

void QStreamComboBox::OnFinishOper()
{
    QString summary;
    if (m_recordType == 0) {
        summary = tr("None");
    } else if (m_recordType == QueryCondtion_t::AllRecords) {
        summary = tr("All Records");
    } else {
        QStringList parts;
        for (const RecordTypeRow& row : kTypeRows) {
            if (m_recordType & row.mask)
                parts << tr(row.text);
        }
        summary = parts.join(QLatin1Char(';'));
    }
    // A combo selects the first entry added while it is empty, so the summary becomes the visible
    // text.
    clear();
    addItem(summary, QVariant());
}
