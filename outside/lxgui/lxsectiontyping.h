#pragma once

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace LXGUI {

// What the library's date and time fields add to Qt's typing, so that an operator who clicks into a field,
// or selects all of it, and types "09:30:00" or "0930" gets 09:30:00: the digits typed after a click fill
// the part clicked into from its first section on (a time from the hour, a date from its first section),
// wherever in that part the click put the cursor,
// a digit typed over a selection wider than one section starts again at the first section, and a separator
// typed right after the digits that filled a section (the field has moved on by itself) is not taken as a
// second move.
namespace SectionTyping {
// Once, from the field's constructor: the clicks into its text box, which the field itself never sees.
void Watch(QDateTimeEdit* edit, QLineEdit* text);
// After the field's own press handling.
void AfterPress(QDateTimeEdit* edit, QLineEdit* text, const QMouseEvent* event);
// Before the field's own key handling; true when the key is spent here and the field must not see it.
bool BeforeKey(QDateTimeEdit* edit, QLineEdit* text, const QKeyEvent* event);
// After the field's own key handling.
void AfterKey(QDateTimeEdit* edit, const QKeyEvent* event);
} // namespace SectionTyping

} // namespace LXGUI
