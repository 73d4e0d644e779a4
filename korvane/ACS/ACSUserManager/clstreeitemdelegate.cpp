#include "ACS/ACSUserManager/clstreeitemdelegate.h"

#include <QRegExpValidator>

#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"

clsTreeItemDelegate::clsTreeItemDelegate(int byteLimit, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_byteLimit(byteLimit)
{
}

QWidget* clsTreeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new LXGUI::LXLineEdit(parent);
    edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[^\\\\/:;*?\"<>|]*")), edit));
    connect(edit, &QLineEdit::textChanged, this, &clsTreeItemDelegate::OnEditChanged);
    return edit;
}

void clsTreeItemDelegate::OnEditChanged(const QString&)
{
    if (auto* edit = qobject_cast<QLineEdit*>(sender()))
        TruncateEditByLocal8BitBytes(edit, m_byteLimit);
}
