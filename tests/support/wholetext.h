#pragma once

#include <QVariant>
#include <QWidget>

#include "orvessastyle.h"

// Whether the widget shows its text whole, as the operator reads it: a text shortened by its page ends in
// "…", and the client's style shortens a text that its widget cannot hold and then puts the whole text
// into the widget's tool tip. The style is given to the widget alone, so that other widgets keep the tool
// tips their pages set.
inline bool ShowsWholeText(QWidget* widget)
{
    static ORVESSASTYLE::OrvessaStyle clientStyle;
    if (!widget->property("wholeTextChecked").toBool()) {
        widget->setProperty("wholeTextChecked", true);
        widget->setStyle(&clientStyle);
    }
    if (widget->property("text").toString().contains(QChar(0x2026)))
        return false;
    widget->repaint();
    return widget->toolTip().isEmpty();
}
