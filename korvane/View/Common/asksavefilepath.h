#pragma once

#include <QString>

class QWidget;

// The save-file dialog of the exports, through the modal hook so that tests can answer it: the path the
// operator chose, empty when cancelled.
QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter);
