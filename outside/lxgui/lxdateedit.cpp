/*
 * Routes a QDateEdit's input through SectionTyping: Qt handles a mouse press before the helper,
 * while a key goes to BeforeKey first and reaches Qt and AfterKey only if it is not taken there.
 */
#include "lxgui/lxdateedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "lxgui/lxsectiontyping.h"

namespace LXGUI {

LXDateEdit::LXDateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    SectionTyping::Watch(this, lineEdit());
}

void LXDateEdit::mousePressEvent(QMouseEvent* event)
{
    QDateEdit::mousePressEvent(event);
    SectionTyping::AfterPress(this, lineEdit(), event);
}

void LXDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (SectionTyping::BeforeKey(this, lineEdit(), event)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
    SectionTyping::AfterKey(this, event);
}

} // namespace LXGUI
