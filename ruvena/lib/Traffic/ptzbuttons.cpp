/*
 * Finds a form's PTZ buttons by object name and wires them through one button group to the dome
 * canvas, so that a button's array index is also the id its press and release carry.
 * FindPtzButtons fills the array that BindPtzButtons then takes.
 */
#include "Traffic/ptzbuttons.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QSlider>

#include "Drawing/qptzdrawwidget.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivswidgethelpers.h"

void FindPtzButtons(QWidget* form, QPushButton* (&buttons)[kPtzButtonCount])
{
    static const char* const names[kPtzButtonCount] = {
        "m_btnPTZUp",       "m_btnPTZRightUp", "m_btnPTZRight",  "m_btnPTZRightDown", "m_btnPTZDown",
        "m_btnPTZLeftDown", "m_btnPTZLeft",    "m_btnPTZLeftUp", "m_btnPTZZoomAdd",   "m_btnPTZZoomDec"};
    for (int i = 0; i < kPtzButtonCount; ++i)
        FindFormChild(form, buttons[i], names[i]);
}

void BindPtzButtons(QButtonGroup* group, QPushButton* const* buttons, int count, QPTZDrawWidget* canvas)
{
    if (!group)
        return;
    ClearButtonGroup(group);
    // A missing button leaves a gap and shifts no command: with buttons[1] null, buttons[2] still
    // gets id 2.
    for (int id = 0; buttons && id < count; ++id)
        if (buttons[id])
            group->addButton(buttons[id], id);
    if (!canvas)
        return;
    // Bound again, a canvas still hears each press once.
    QObject::connect(group, &QButtonGroup::idPressed, canvas, &QPTZDrawWidget::PTZButtonPressed,
                     Qt::UniqueConnection);
    QObject::connect(group, &QButtonGroup::idReleased, canvas, &QPTZDrawWidget::PTZButtonReleased,
                     Qt::UniqueConnection);
}

void InitPtzSpeedSlider(QSlider* slider)
{
    if (!slider)
        return;
    // setRange can move the value too, so the block covers it as well as setValue.
    slider->blockSignals(true);
    slider->setRange(1, 8);
    slider->setPageStep(1);
    slider->setValue(4);
    slider->blockSignals(false);
}
