#include "PlayBackCtrl/Query/querytypebutton.h"

QueryTypeButton::QueryTypeButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}
