#pragma once
// The rows of the dome pages' tour tables: one column, each row a tour point widget choosing one of the
// page's scenes (tour scene entries, their id the dome preset).
class QTableWidget;
class QTourPosItemWidget;

// The tour point widget of a row; null without one.
QTourPosItemWidget* TourPointAt(QTableWidget* tours, int row);

// Whether the row's tour point visits the scene whose id is sceneId.
bool TourRowVisits(QTableWidget* tours, int row, int sceneId);

// The first row other than skipRow that visits the scene sceneId; -1 for none.
int FirstTourRowOf(QTableWidget* tours, int sceneId, int skipRow = -1);

// Every tour point's index and title after its row.
void NumberTourRows(QTableWidget* tours);

// The scene at position sceneRow of the choosers leaves the tour: a row that chose it goes (its widget deleted
// at once), the others' choosers lose it; the rows are numbered again.
void RemoveSceneFromTourRows(QTableWidget* tours, int sceneRow);
