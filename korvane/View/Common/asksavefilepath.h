#pragma once

#include <QString>

class QWidget;

// The save-file dialog of the exports, through the modal hook so that tests can answer it: the path the
// operator chose, empty when cancelled. A name chosen without a suffix gets the first suffix of the filter
// the operator had chosen.
QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter);

