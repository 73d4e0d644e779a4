#pragma once

class QStandardItemModel;
class QTreeView;

// The select-all box that the library's header draws in the view's column 0 shows ticked exactly while the
// table has rows and every one is ticked: unticking one row, or adding an unticked one, unticks the box, so
// that its next click ticks them all again. Call once the view has its model; it holds while that model
// stays the view's.
void KeepHeaderCheckWithRows(QTreeView* view);

// The whole of a select-all box: its click ticks or unticks column 0 of every row of rows (the view's model
// or the model behind the view's proxy), and it follows the rows as above. Call once the view has its model.
void TickRowsWithHeaderBox(QTreeView* view, QStandardItemModel* rows);
