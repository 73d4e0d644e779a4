/*
 * Creates the cell editors of the channel table and carries values between them and the model. The
 * column decides the editor, and columns without a special one fall through to the base delegate.
 * For combo cells the model's edit value packs the choices and the current text into one string
 * list, which is unpacked when the editor is loaded.
 */
#include "RealPlayCtrl/TaskEdit/qchnlviewdelegate.h"

#include <QStringList>

#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/qspinboxwithtip.h"
#include "lxgui/lxcombobox.h"

QChnlViewDelegate::QChnlViewDelegate(QObject* parent) : QNoFocusItemDelegate(parent) {}

QChnlViewDelegate::~QChnlViewDelegate() = default;

QWidget* QChnlViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const int column = index.column();
    if (column == QChnlModel::ColPreset || column == QChnlModel::ColStreamType)
        return new LXGUI::LXComboBox(parent);
    if (column == QChnlModel::ColTimeSpan) {
        auto* spin = new QSpinBoxWithTip(parent);
        spin->SetTipText(tr("Channel during time should be among %1 and %2 seconds.")
                             .arg(QChnlModel::MinTimeSpan)
                             .arg(QChnlModel::MaxTimeSpan));
        // A model that supplies no alignment yields 0 here, that is, no alignment flags.
        spin->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        spin->setRange(QChnlModel::MinTimeSpan, QChnlModel::MaxTimeSpan);
        spin->setToolTip(index.data(Qt::ToolTipRole).toString());
        spin->setStyleSheet(QStringLiteral("height: 30px;"));
        return spin;
    }
    return QNoFocusItemDelegate::createEditor(parent, option, index);
}

void QChnlViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int column = index.column();
    auto* combo = qobject_cast<QComboBox*>(editor);
    if ((column == QChnlModel::ColPreset || column == QChnlModel::ColStreamType) && combo
        && index.data(Qt::DisplayRole).canConvert<QStringList>()) {
        QStringList choices = index.data(Qt::EditRole).toStringList();
        // An invalid value also converts to an empty list, which has no last entry to take, so
        // such a cell is left to the base class.
        if (!choices.isEmpty()) {
            // The last entry is the current text, not a choice: from "1", "2", "3", "2" the combo
            // gets three items and index 1. A current text missing from the choices gives index
            // -1, which setModelData does not write back.
            const QString current = choices.takeLast();
            combo->clear();
            combo->addItems(choices);
            combo->setCurrentIndex(choices.indexOf(current));
            return;
        }
    }
    QNoFocusItemDelegate::setEditorData(editor, index);
}

void QChnlViewDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() < 0)
            return;
    }
    QNoFocusItemDelegate::setModelData(editor, model, index);
}
