/*
 * Supplies a length-limited line edit for plan names and trims its text before the base delegate
 * passes it to the model.
 */
#include "RealPlayCtrl/TaskEdit/qnofrontbackspacedelegate.h"

#include "RealPlayCtrl/TaskEdit/trimspaceandtab.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "lxgui/lxlineedit.h"

QNoFrontBackSpaceDelegate::QNoFrontBackSpaceDelegate(QObject* parent) : QNoFocusItemDelegate(parent) {}

QNoFrontBackSpaceDelegate::~QNoFrontBackSpaceDelegate() = default;

QWidget* QNoFrontBackSpaceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new LXGUI::LXLineEdit(parent);
    edit->setMaxLength(TaskPlanSchemeManager::MaxPlanNameLength);
    edit->setMaximumWidth(190);
    return edit;
}

void QNoFrontBackSpaceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The trimmed text is put back into the editor because the base call takes the value from
    // there, so trimming has to come first.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(TrimSpaceAndTab(edit->text()));
    QNoFocusItemDelegate::setModelData(editor, model, index);
}
