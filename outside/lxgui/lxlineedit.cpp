/*
 * Passes its constructor arguments on to QLineEdit and adds nothing else.
 */
#include "lxgui/lxlineedit.h"

namespace LXGUI {

LXLineEdit::LXLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

LXLineEdit::LXLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
}

} // namespace LXGUI
