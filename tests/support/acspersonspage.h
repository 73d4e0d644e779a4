#pragma once

class ACSUserManagerWidget;
class PixmapButtonEx;
class QAbstractItemView;

// The access-control module opened as the operator opens it, the main window made large enough for its
// pages, and its "Personnel Management" page picked in the module's tool list; null when the module, the
// list or the page did not show.
ACSUserManagerWidget* OpenPersonsPage();

// The "Modify" button of a row of the persons page's table (its operation cell, the last column); null when the
// row shows none.
PixmapButtonEx* PersonRowModifyButton(QAbstractItemView* view, int row);
