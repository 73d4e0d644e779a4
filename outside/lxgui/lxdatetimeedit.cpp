/*
 * Routes a QDateTimeEdit's input through SectionTyping: Qt handles a mouse press before the
 * helper, while a key goes to BeforeKey first and reaches Qt and AfterKey only if it is not taken
 * there.
 */
#include "lxgui/lxdatetimeedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "lxgui/lxsectiontyping.h"

namespace LXGUI {

LXDateTimeEdit::LXDateTimeEdit(QWidget* parent)
    : QDateTimeEdit(parent)
{
    SectionTyping::Watch(this, lineEdit());
}

void LXDateTimeEdit::mousePressEvent(QMouseEvent* event)
{
    QDateTimeEdit::mousePressEvent(event);
    SectionTyping::AfterPress(this, lineEdit(), event);
}

void LXDateTimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (SectionTyping::BeforeKey(this, lineEdit(), event)) {
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
    SectionTyping::AfterKey(this, event);
}

} // namespace LXGUI
