#pragma once

class QTreeView;

// The select-all box that the library's header draws in the view's column 0 shows ticked exactly while the
// table has rows and every one is ticked: unticking one row, or adding an unticked one, unticks the box, so
// that its next click ticks them all again. Call once the view has its model; it holds while that model
// stays the view's.
void KeepHeaderCheckWithRows(QTreeView* view);
