#pragma once

class QString;
class QWidget;

// Tells the operator, in a message box, that a new record of the kind named (a translated noun, such as
// "door group") cannot be added because its store has no identifier left to give it. Nothing is added;
// what is stored stays as it is. GUI thread only.
void ShowNoIdLeft(QWidget* parent, const QString& kind);
