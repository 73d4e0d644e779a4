#include "lxgui/lxsearchedit.h"

#include <QAction>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace LXGUI {

LXSearchEdit::LXSearchEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    connect(this, &QLineEdit::returnPressed, this, [this] { Search(text()); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            Search(t);
    });
}

void LXSearchEdit::Search(const QString& text)
{
    emit SignalSearch(text);
    QString searched = text;
    emit SignalSearchBtnClicked(searched);
}

void LXSearchEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

// Emptied by its owner, not by the operator: no search is announced.
void LXSearchEdit::ClearTextContent()
{
    const QSignalBlocker quiet(this);
    clear();
}

void LXSearchEdit::SetPlaceholderText(const QString& text)
{
    setPlaceholderText(text);
}

} // namespace LXGUI
