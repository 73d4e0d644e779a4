/*
 * Supplies a line edit for editing in place and moves the text between it and the model's edit
 * role. The validator and the length limit are set when an editor is created, so a new limit
 * reaches editors opened after it.
 */
#include "qnameitemdelegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QNameItemDelegate::QNameItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QNameItemDelegate::~QNameItemDelegate() = default;

void QNameItemDelegate::SetMaxLength(int maxLength)
{
    m_maxLength = maxLength;
}

QWidget* QNameItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    // Word characters in every script (letters, digits, underscore), as names are often not English.
    const QRegularExpression word(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    // The editor owns the validator, so both go together. The whole text has to match: "Gate_1" is
    // accepted, "Gate 1" is refused at the space, and an empty text counts as unfinished input.
    editor->setValidator(new QRegularExpressionValidator(word, editor));
    editor->setMaxLength(m_maxLength);
    return editor;
}

void QNameItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.model()->data(index, Qt::EditRole).toString());
}

void QNameItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

void QNameItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
