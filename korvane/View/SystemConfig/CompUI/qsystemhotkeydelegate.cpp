#include "View/SystemConfig/CompUI/qsystemhotkeydelegate.h"

#include <QKeySequence>

#include "View/Common/qkeysequenceeditor.h"

namespace {
const int kKeyColumn = 1;
}

QSystemHotkeyDelegate::QSystemHotkeyDelegate(QObject* parent)
    : QNoFocusItemDelegate(parent)
{
}

QWidget* QSystemHotkeyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() != kKeyColumn)
        return nullptr;
    return new QKeySequenceEditor(parent);
}

void QSystemHotkeyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* keyEditor = qobject_cast<QKeySequenceEditor*>(editor);
    if (index.column() != kKeyColumn || keyEditor == nullptr) {
        QNoFocusItemDelegate::setEditorData(editor, index);
        return;
    }
    // The keys as the table shows them now, unsaved edits included; the edited row's own key is free.
    QList<QKeySequence> used;
    const QAbstractItemModel* model = index.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (row == index.row())
            continue;
        const QString text = model->index(row, kKeyColumn).data(Qt::EditRole).toString();
        used.append(QKeySequence(text, QKeySequence::NativeText));
    }
    keyEditor->SetExistingKeys(used);
}

void QSystemHotkeyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* keyEditor = qobject_cast<QKeySequenceEditor*>(editor);
    if (index.column() != kKeyColumn || keyEditor == nullptr) {
        QNoFocusItemDelegate::setModelData(editor, model, index);
        return;
    }
    // No key taken: the row keeps its key, so a row cannot be emptied here.
    const QKeySequence sequence = keyEditor->GetKeySequence();
    if (sequence.isEmpty())
        return;
    model->setData(index, sequence.toString(QKeySequence::NativeText), Qt::EditRole);
}
