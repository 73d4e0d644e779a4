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

void clsTreeItemDelegate::OnEditChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const QString cut = TruncateByLocal8BitBytes(text, m_byteLimit);
    if (cut == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(cut);
    edit->setCursorPosition(qMin(cursor, cut.size()));
}
