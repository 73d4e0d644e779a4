/*
 * Builds a drop-down whose rows can be ticked together, and keeps the ticks in one bit mask that
 * outlives the rows. Opening the box empties the list and rebuilds the check rows from the mask; a
 * click on a row changes the mask and brings the other ticks in line; closing replaces the rows
 * with one summary line. The rows therefore exist only between OnBeginOper and OnFinishOper, and
 * the mask is the state to rely on at any other time.
 */
#include "VideoWall/videowallstreamcombobox.h"

#include <QListWidget>

#include "PlayBackCtrl/Query/qcolorlabel.h"

namespace {

struct TypeRow
{
    // Bits this row sets or clears; the first row carries 7, so one click on it changes the three
    // type bits at once.
    int mask;
    const char* text;
    int iconX; // piece of the shared skin image, -1 for none
};

// OnChecked takes row 0 for the row that stands for the full mask, so AllRecords has to stay
// first.
const TypeRow kRows[] = {
    {VideoWallStreamComboBox::AllRecords, QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "All Records"), -1},
    {VideoWallStreamComboBox::General, QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "General Record"), 0},
    {VideoWallStreamComboBox::Alarm, QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "Alarm Record"), 28},
    {VideoWallStreamComboBox::MotionDetect, QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "Motion Detect Record"), 14},
};

// Summary of the closed box, indexed by mask.
const char* const kSummaries[] = {
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "None"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "General Record"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "Alarm Record"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "General; Alarm"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "Motion Detect Record"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "General; MD"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "Alarm; MD"),
    QT_TRANSLATE_NOOP("VideoWallStreamComboBox", "All Records"),
};

const int kRowHeight = 24;
const int kIconY = 742;
const int kIconSize = 14;

} // namespace

VideoWallStreamComboBox::VideoWallStreamComboBox(QWidget* parent) : LXGUI::LXComboBox(parent)
{
    m_recordTypeMask = AllRecords;
    m_listWidget = new QListWidget(this);
    m_listWidget->setObjectName(QStringLiteral("lstRecordType"));
    // The box and the list widget share one model, so clear() and addItem() on the box act on the
    // list's own rows.
    setModel(m_listWidget->model());
    setView(m_listWidget);
    addItem(tr("All Records"));
}

void VideoWallStreamComboBox::showPopup()
{
    OnBeginOper();
    LXGUI::LXComboBox::showPopup();
}

void VideoWallStreamComboBox::hidePopup()
{
    OnFinishOper();
    LXGUI::LXComboBox::hidePopup();
}

// Gives null for a row out of range and for the summary row, which has no label set on it.
QColorLabel* VideoWallStreamComboBox::RowLabel(int row) const
{
    QListWidgetItem* item = m_listWidget->item(row);
    return item ? qobject_cast<QColorLabel*>(m_listWidget->itemWidget(item)) : nullptr;
}

void VideoWallStreamComboBox::OnBeginOper()
{
    clear();
    const QPixmap icons(QStringLiteral("./Skin/theme1/vudeve/all.png"));
    for (const TypeRow& row : kRows) {
        auto* item = new QListWidgetItem(m_listWidget);
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, row.mask);
        item->setSizeHint(QSize(width(), kRowHeight));
        const bool withIcon = row.iconX >= 0;
        // The trailing blanks let a press anywhere across the row's width land on the label.
        const QString text = tr(row.text) + QString(100, QLatin1Char(' '));
        auto* label = new QColorLabel(text, this, withIcon,
                                      withIcon ? icons.copy(row.iconX, kIconY, kIconSize, kIconSize) : QPixmap());
        // The first row needs an exact match: with mask 5, a plain bit test against 7 would tick
        // it although alarm is missing.
        label->SetChecked(row.mask == AllRecords ? m_recordTypeMask == AllRecords
                                                 : (m_recordTypeMask & row.mask) != 0);
        m_listWidget->setItemWidget(item, label);
        connect(label, &QColorLabel::clicked, this, &VideoWallStreamComboBox::OnChecked);
    }
}

void VideoWallStreamComboBox::OnChecked(bool bChecked)
{
    // The signal carries only the tick, so the row is found by comparing its widget with the
    // sender.
    int row = 0;
    for (; row < m_listWidget->count(); ++row) {
        if (m_listWidget->itemWidget(m_listWidget->item(row)) == sender())
            break;
    }
    if (row == m_listWidget->count())
        return;
    const int value = m_listWidget->item(row)->data(Qt::UserRole).toInt();
    if (bChecked)
        m_recordTypeMask |= value;
    else
        m_recordTypeMask &= ~value;

    // Full and empty masks look the same on all rows. From 7, unticking alarm gives 7 & ~2 = 5,
    // which skips this block and only unticks row 0.
    if (m_recordTypeMask == AllRecords || m_recordTypeMask == 0) {
        for (int i = 0; i < m_listWidget->count(); ++i) {
            if (QColorLabel* label = RowLabel(i))
                label->SetChecked(m_recordTypeMask == AllRecords);
        }
        return;
    }
    if (QColorLabel* all = RowLabel(0))
        all->SetChecked(false);
}

void VideoWallStreamComboBox::OnFinishOper()
{
    // Masking with 7 keeps the index within the eight summaries; mask 5 picks "General; MD".
    const QString summary = tr(kSummaries[m_recordTypeMask & AllRecords]);
    clear();
    addItem(summary);
}
