/*
 * Reports Return or Enter to the card, then lets the line edit handle the key as usual.
 */
#include "VideoTalk/callingcardedit.h"

#include <QKeyEvent>

CallingCardEdit::CallingCardEdit(QWidget* parent)
    : LXGUI::LXLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CallingCardEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit SignalEnterClicked();
    LXGUI::LXLineEdit::keyPressEvent(event);
}
