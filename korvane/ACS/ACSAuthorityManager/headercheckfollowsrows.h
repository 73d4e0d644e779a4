#pragma once

class QStandardItemModel;

// The select-all box of a table's column 0 (the header's check state) shows ticked exactly while the table
// has rows and every one is ticked: unticking one row, or adding an unticked one, unticks the box, so that
// its next click ticks them all again. The model keeps this for its whole life.
void KeepHeaderCheckWithRows(QStandardItemModel* model);
