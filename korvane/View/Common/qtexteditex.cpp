#include "View/Common/qtexteditex.h"

#include <QApplication>

QTextEditEx::QTextEditEx(QWidget* parent) : QTextEdit(parent)
{
}

void QTextEditEx::focusOutEvent(QFocusEvent* event)
{
    // A pop-up opened over the editor: the operator is still here, keep the place.
    if (QApplication::focusWidget() == this)
        return;
    QTextEdit::focusOutEvent(event);
    // The operator switched to another window: this platform hands the focus on before the editor hears
    // of it, so the reason tells it; the place is kept for the way back.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(0, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}
