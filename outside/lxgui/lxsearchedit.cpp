#include "lxgui/lxsearchedit.h"

#include <QAction>
#include <QStyle>

namespace LXGUI {

LXSearchEdit::LXSearchEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    connect(this, &QLineEdit::returnPressed, this, [this] { emit SignalSearch(text()); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            emit SignalSearch(t);
    });
}

void LXSearchEdit::ClearTextContent()
{
    clear();
}

void LXSearchEdit::SetPlaceholderText(const QString& text)
{
    setPlaceholderText(text);
}

} // namespace LXGUI
