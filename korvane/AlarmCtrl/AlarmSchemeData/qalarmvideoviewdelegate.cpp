/*
 * Chooses an editor by column and fills it from the model: combo boxes for preset and stream, a
 * spin box for the time, the base class for the rest. Qt calls createEditor first and then
 * setEditorData on the new widget. Writing the result back is not overridden here.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoviewdelegate.h"

#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "RealPlayCtrl/qspinboxwithtip.h"
#include "lxgui/lxcombobox.h"

QAlarmVideoViewDelegate::QAlarmVideoViewDelegate(QObject* parent) : QNoFocusItemDelegate(parent) {}

QAlarmVideoViewDelegate::~QAlarmVideoViewDelegate() = default;

QWidget* QAlarmVideoViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    switch (index.column()) {
    case QAlarmVideoModel::ColPreset:
    case QAlarmVideoModel::ColStream:
        // The box is still empty; setEditorData adds the choices.
        return new LXGUI::LXComboBox(parent);
    case QAlarmVideoModel::ColTime: {
        auto* spin = new QSpinBoxWithTip(parent);
        spin->SetTipText(tr("During time should be among %1 and %2 seconds.")
                             .arg(QAlarmVideoModel::kMinTime)
                             .arg(QAlarmVideoModel::kMaxTime));
        spin->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        // The range must be set before the value is loaded: a plain QSpinBox ends at 99 and would
        // cut a duration of 300 down to that.
        spin->setRange(QAlarmVideoModel::kMinTime, QAlarmVideoModel::kMaxTime);
        spin->setToolTip(index.data(Qt::ToolTipRole).toString());
        spin->setStyleSheet(QStringLiteral("height: 30px;"));
        return spin;
    }
    default:
        return QNoFocusItemDelegate::createEditor(parent, option, index);
    }
}

void QAlarmVideoViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo != nullptr &&
        (index.column() == QAlarmVideoModel::ColPreset || index.column() == QAlarmVideoModel::ColStream)) {
        QStringList choices = index.data(Qt::EditRole).toStringList();
        if (!choices.isEmpty()) {
            // The list ends with the current value; the entries before it are the choices.
            const QString current = choices.takeLast();
            // Qt may call this again for an open editor, so the old entries go first. Example: A,
            // B, C, B gives the choices A, B, C and selects index 1. A current value that is not
            // among the choices gives -1, which selects nothing.
            combo->clear();
            combo->addItems(choices);
            combo->setCurrentIndex(choices.indexOf(current));
            return;
        }
    }
    QNoFocusItemDelegate::setEditorData(editor, index);
}

QSize QAlarmVideoViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    constexpr int kRowHeight = 36;
    QSize size = QNoFocusItemDelegate::sizeHint(option, index);
    // 36 is a lower limit only: a hint of 20 becomes 36, a hint of 50 stays.
    size.setHeight(qMax(size.height(), kRowHeight));
    return size;
}

QString QAlarmVideoViewDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // The on/off cells carry a switch; "true" under it would only show through.
    if (value.userType() == QMetaType::Bool)
        return QString();
    return QNoFocusItemDelegate::displayText(value, locale);
}
