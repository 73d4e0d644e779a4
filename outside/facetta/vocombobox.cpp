#include "facetta/vocombobox.h"

#include <QChildEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace Facetta {

VoComboBox::VoComboBox(QWidget* parent)
    : LXGUI::LXComboBox(parent)
{
}

void VoComboBox::SetShowWidget(QWidget* widget)
{
    m_showWidget = widget;
}

void VoComboBox::showPopup()
{
    if (m_showWidget.isNull()) {
        LXGUI::LXComboBox::showPopup();
        return;
    }
    // The window order keeps an open list in front.
    m_showWidget->show();
}

void VoComboBox::hidePopup()
{
    if (m_showWidget.isNull()) {
        LXGUI::LXComboBox::hidePopup();
        return;
    }
    m_showWidget->hide();
}

bool VoComboBox::event(QEvent* event)
{
    // setEditable makes the line edit as a child: presses on it never reach mousePressEvent. The child is
    // still being constructed here, so the filter itself tells the line edit apart.
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    }
    return LXGUI::LXComboBox::event(event);
}

bool VoComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == lineEdit())
        emit SignalMousePress();
    return LXGUI::LXComboBox::eventFilter(watched, event);
}

void VoComboBox::mousePressEvent(QMouseEvent* event)
{
    emit SignalMousePress();
    LXGUI::LXComboBox::mousePressEvent(event);
}

} // namespace Facetta
