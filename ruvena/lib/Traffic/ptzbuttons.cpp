#include "Traffic/ptzbuttons.h"

#include <QPushButton>

#include "Vudeve/ivsformchild.h"

void FindPtzButtons(QWidget* form, QPushButton* (&buttons)[kPtzButtonCount])
{
    static const char* const names[kPtzButtonCount] = {
        "m_btnPTZUp",       "m_btnPTZRightUp", "m_btnPTZRight",  "m_btnPTZRightDown", "m_btnPTZDown",
        "m_btnPTZLeftDown", "m_btnPTZLeft",    "m_btnPTZLeftUp", "m_btnPTZZoomAdd",   "m_btnPTZZoomDec"};
    for (int i = 0; i < kPtzButtonCount; ++i)
        FindFormChild(form, buttons[i], names[i]);
}
