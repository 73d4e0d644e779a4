/*
 * Draws and edits item-view cells without writing edited text to the model. The painting and the
 * mouse handling share CheckBoxRect, so the area that reacts to a click is the area where the box
 * is drawn. A finished edit leaves only as a signal with the new and the old text, while a click
 * on the check box does write the check state to the model.
 */
#include "ACS/ACSAuthorityManager/acscomboboxitemdelegate.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int kLeftGap = 2;
constexpr int kAfterCheckBox = 4;
constexpr int kIconSide = 16;
constexpr int kIconStep = 20;

QSize IndicatorSize()
{
    QStyleOptionButton probe;
    return QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &probe, nullptr).size();
}
} // namespace

AcsComboBoxItemDelegate::AcsComboBoxItemDelegate(QObject* parent)
    : LXGUI::LXBaseViewItemDelegate(parent)
{
}

void AcsComboBoxItemDelegate::SetCheckable(bool checkable)
{
    m_bCheckable = checkable;
}

// The box is centred vertically. A 14 x 14 indicator in a cell at (0, 0) with height 20 gets the
// rectangle (2, 3, 14, 14).
QRect AcsComboBoxItemDelegate::CheckBoxRect(const QRect& cellRect)
{
    const QSize indicator = IndicatorSize();
    return QRect(cellRect.x() + kLeftGap, cellRect.y() + (cellRect.height() - indicator.height()) / 2,
                 indicator.width(), indicator.height());
}

void AcsComboBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect rect = option.rect;
    // x is the offset inside the cell. With a 14 pixel box the icon starts at 2 + 14 + 4 = 20 and
    // the text at 40; without a box they start at 2 and 22.
    int x = kLeftGap;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, option.palette.highlight());
    if (m_bCheckable) {
        const int checkValue = index.data(Qt::CheckStateRole).toInt();
        QStyleOptionButton box;
        box.rect = CheckBoxRect(rect);
        // A partial check is drawn as a tick.
        box.state = QStyle::State_Enabled | (checkValue != 0 ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter, nullptr);
        x += box.rect.width() + kAfterCheckBox;
    }
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    const QPixmap picture = icon.pixmap(kIconSide, kIconSide, QIcon::Normal);
    if (!picture.isNull())
        painter->drawPixmap(rect.x() + x, rect.y(), picture);
    // The step is added even when there is no picture, so the texts of all rows stay aligned.
    x += kIconStep;

    const QRect textRect(rect.x() + x, rect.y(), rect.width() - x, rect.height());
    const QString text =
        painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

QWidget* AcsComboBoxItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                               const QModelIndex& /*index*/) const
{
    return new QLineEdit(parent);
}

void AcsComboBoxItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void AcsComboBoxItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                           const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // The model still holds the old text here because nothing is stored. The cast is needed since
    // this override is const and the signal is not.
    const QString oldText = index.data(Qt::DisplayRole).toString();
    emit const_cast<AcsComboBoxItemDelegate*>(this)->SignalEditFinished(index, line->text(), oldText);
}

void AcsComboBoxItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                   const QModelIndex& /*index*/) const
{
    editor->setGeometry(option.rect);
}

bool AcsComboBoxItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (m_bCheckable && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && CheckBoxRect(option.rect).contains(mouse->pos())) {
            const int checkValue = index.data(Qt::CheckStateRole).toInt();
            // Only a full check is cleared; an unchecked or partly checked item becomes fully
            // checked.
            model->setData(index, checkValue == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            // Returning true ends the handling, so the base class does not see this release.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
