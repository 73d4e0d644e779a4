#pragma once

#include <QString>
#include <QVector>

// "00:00" .. "23:59", one label per minute of the day; built before main and never changed.
extern const QVector<QString> TimeOfDayTexts;

// The label of a minute count; counts of a day or more (and negative ones) wrap around the day.
const QString& TimeOfDayText(int minute);
