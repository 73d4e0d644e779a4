/*
 * Puts the SectionTyping helpers around QTimeEdit's own input handling: after the base for a mouse
 * press, both before and after it for a key.
 */
#include "lxgui/lxtimeedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "lxgui/lxsectiontyping.h"

namespace LXGUI {

LXTimeEdit::LXTimeEdit(QWidget* parent)
    : QTimeEdit(parent)
{
    SectionTyping::Watch(this, lineEdit());
}

void LXTimeEdit::mousePressEvent(QMouseEvent* event)
{
    QTimeEdit::mousePressEvent(event);
    SectionTyping::AfterPress(this, lineEdit(), event);
}

void LXTimeEdit::keyPressEvent(QKeyEvent* event)
{
    // A key the helper has taken ends here; neither the base nor AfterKey sees it.
    if (SectionTyping::BeforeKey(this, lineEdit(), event)) {
        event->accept();
        return;
    }
    QTimeEdit::keyPressEvent(event);
    SectionTyping::AfterKey(this, event);
}

} // namespace LXGUI
