#pragma once

class QWidget;

// The cell of a finished row in the export and download lists: the "done" icon centred in the cell.
QWidget* NewDownloadOkIcon(QWidget* parent);
