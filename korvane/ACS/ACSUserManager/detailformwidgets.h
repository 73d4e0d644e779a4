#pragma once
// The widgets the person and visitor detail forms build alike: a named widget, a caption aligned right
// against its field, a radio button of the sex choice, and a date-time edit of a validity time. Each form
// then gives them the sizes and policies of its own layout.
#include <QString>

class QLabel;
class QWidget;
namespace LXGUI {
class LXDateTimeEdit;
class LXRadioButton;
} // namespace LXGUI

// A widget of class Widget on parent, named for the form's code to find it.
template <typename Widget>
Widget* NewNamedWidget(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A caption sitting right against its field, vertically centred.
QLabel* NewFieldCaption(QWidget* parent, const char* name);

// A sex choice: 75 x 22, never taking keyboard focus, so that the choice is made by mouse only.
LXGUI::LXRadioButton* NewSexRadio(QWidget* parent, const char* name);

// A validity (start or end) time, shown to the second.
LXGUI::LXDateTimeEdit* NewValidityTimeEdit(QWidget* parent, const char* name);
