/*
 * Supplies the cell editors of the source table and loads them from the model. The column picks
 * the editor in createEditor, and setEditorData then fills the combo boxes; other cases go to the
 * base delegate.
 */
#include "VideoWall/qchnlviewdelegate1.h"

#include <QStringList>

#include "VideoWall/qtablechnimodel.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"

QChnlViewDelegate1::QChnlViewDelegate1(QObject* parent) : QNoFocusItemDelegate(parent) {}

QChnlViewDelegate1::~QChnlViewDelegate1() = default;

QWidget* QChnlViewDelegate1::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const int column = index.column();
    if (column == QTableChniModel::ColChannelName || column == QTableChniModel::ColStreamType)
        return new LXGUI::LXComboBox(parent);
    if (column == QTableChniModel::ColStayTime) {
        auto* spin = new LXGUI::LXSpinBox(parent);
        spin->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        // Limits what can be entered for the stay time to 3 up to 7200.
        spin->setRange(3, 7200);
        spin->setToolTip(index.data(Qt::ToolTipRole).toString());
        return spin;
    }
    return QNoFocusItemDelegate::createEditor(parent, option, index);
}

void QChnlViewDelegate1::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int column = index.column();
    auto* combo = qobject_cast<QComboBox*>(editor);
    if ((column == QTableChniModel::ColChannelName || column == QTableChniModel::ColStreamType) && combo) {
        // The list ends with the row's current stream, which may also be among the choices before it.
        QStringList choices = index.data(Qt::EditRole).toStringList();
        // An empty list has no last entry to take, so it falls through to the base delegate.
        if (!choices.isEmpty()) {
            // Taking the last entry off keeps it from being listed twice: "A", "B", "B" offers A
            // and B and selects index 1. A current stream that is not among the choices gives -1,
            // which leaves the combo without a selection.
            const QString current = choices.takeLast();
            combo->clear();
            combo->addItems(choices);
            combo->setCurrentIndex(choices.indexOf(current));
            return;
        }
    }
    QNoFocusItemDelegate::setEditorData(editor, index);
}
