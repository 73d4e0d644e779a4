#pragma once
// Conveniences for the combo boxes, tables and button groups of the editors' forms, and for texts that go
// into fixed-size character fields of the device records.
#include <QString>

class QButtonGroup;
class QComboBox;
class QTableWidget;

// Deletes every row's cell widgets and removes every row.
void ClearTableWidget(QTableWidget* table);
// Takes every button out of the group; the buttons stay where they are.
void ClearButtonGroup(QButtonGroup* group);

// *out = the current item's user data as int, 0 without a current item.
void GetComboCurrentData(QComboBox* combo, int* out);
// Selects the first item whose user data equals value; none matching leaves no item selected.
void SetComboCurrentData(QComboBox* combo, int value);
// The current item's text (empty without a combo or a current item), local 8-bit and zero-terminated, cut
// to fit size bytes (CopyTextToField).
void GetComboTextLocal8Bit(QComboBox* combo, char* out, int size);
// Selects the first item whose text equals text (local 8-bit), case-sensitively; none matching leaves no
// item selected.
void SelectComboByText(QComboBox* combo, const char* text);

// Writes text, local 8-bit, into a char[size] field: zero-terminated, and when too long cut at the last
// whole character that leaves room for the terminator. Nothing for a size below 1.
void CopyTextToField(const QString& text, char* out, int size);
