#include "ACS/ACSUserManager/deplistitemdelegate.h"

#include "ACS/ACSUserManager/departmentname.h"
#include "ACS/ACSUserManager/nameitemeditor.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"

namespace AccessControlUI {

DepListItemDelegate::DepListItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* DepListItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    LXGUI::LXLineEdit* editor = NewNameItemEditor(parent, DepartmentNamePattern());
    connect(editor, &QLineEdit::textChanged, this, &DepListItemDelegate::OnEditChanged);
    connect(editor, &QLineEdit::inputRejected, this,
            [this] { emit SignalNameRefused(tr("A department name cannot hold \\ / : ; * ? \" < > |.")); });
    return editor;
}

void DepListItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::DisplayRole).toString());
}

void DepListItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    Q_UNUSED(model);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        emit SignalEditFinished(index, edit->text(), index.data(Qt::DisplayRole).toString());
}

void DepListItemDelegate::OnEditChanged(QString)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const QString typed = edit->text();
    TruncateEditByLocal8BitBytes(edit, DepartmentNameMaxBytes());
    if (edit->text() != typed)
        emit SignalNameRefused(tr("A department name holds at most %1 bytes; what went past them was not taken.")
                                   .arg(DepartmentNameMaxBytes()));
}

} // namespace AccessControlUI
