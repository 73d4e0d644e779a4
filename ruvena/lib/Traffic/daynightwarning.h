#pragma once
// The warning of a failed check in a traffic editor whose field sits on another tab than the one Apply is
// usually pressed on (the day and night times, the multi-scene plate's calibration): the warning says where
// the field is ("Lane Line / Day and Night: ..."), that tab comes to the front and the field to mend takes
// the focus.
#include "Records/daynightperiods.h"

class QWidget;

// The tab pages holding the field, outermost first, brought to the front, and the title of its nearest
// titled group box, joined by " / "; empty when the field sits in neither.
QString BringFieldForward(QWidget* field);

// A check's message about a field on another tab than the one Apply was pressed on: prefixed by the
// field's place ("Plate: ..."), with that tab brought to the front and the field (or focus, when given)
// taking the focus.
QString FieldWarning(QWidget* field, const QString& text, QWidget* focus = nullptr);

// The check's message prefixed by the place of the day start field. The night start field takes the focus
// when only the night period starts where it ends, the day start field otherwise.
QString DayNightWarning(DayNightCheck result, QWidget* dayStart, QWidget* nightStart, bool daySame);
