#pragma once

class QComboBox;

// Fills a day or night period's hour and minute choosers: the hours 0 to 23, the minutes 0 and 30, each item's
// data its number. The traffic event pages set their periods in half hours.
void FillHalfHourCombos(QComboBox* hour, QComboBox* minute);
