/*
 * Carries an integer from the model's edit role into a spin box and back. The view drives the
 * order: it creates the editor, loads it, places it over the cell and finally has the value
 * written back. The methods that create, load and store check the column themselves, so other
 * columns stay untouched.
 */
#include "ACS/ACSAuthorityManager/acsrightspinboxdelegate.h"

#include "lxgui/lxspinbox.h"

AcsRightSpinBoxDelegate::AcsRightSpinBoxDelegate(int column, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_iColumn(column)
{
}

void AcsRightSpinBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The option is const, so the focus flag is cleared on a copy; selection and the other states
    // still paint.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}

QWidget* AcsRightSpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                               const QModelIndex& index) const
{
    if (index.column() != m_iColumn)
        return nullptr;
    // The range is read once, when the editor opens; later changes to the cell's bounds do not
    // reach an open editor.
    const int maximum = index.data(MaximumRole).toInt();
    const int minimum = index.data(MinimumRole).toInt();
    auto* spin = new LXGUI::LXSpinBox(parent);
    spin->setFrame(false);
    spin->setMinimum(minimum);
    spin->setMaximum(maximum);
    return spin;
}

void AcsRightSpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (index.column() != m_iColumn || !spin)
        return;
    // The spin box clamps to its range: with bounds 1 to 10 a stored 15 shows as 10, and
    // committing then writes 10.
    spin->setValue(index.data(Qt::EditRole).toInt());
}

void AcsRightSpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const
{
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (index.column() != m_iColumn || !spin)
        return;
    // A typed number counts even before Enter.
    spin->interpretText();
    model->setData(index, spin->value(), Qt::EditRole);
}

void AcsRightSpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                   const QModelIndex& /*index*/) const
{
    if (editor)
        editor->setGeometry(option.rect);
}
