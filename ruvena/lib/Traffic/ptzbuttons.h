#pragma once
class QPushButton;
class QWidget;

// The dome pages' ten PTZ buttons in the order of their commands: up, right-up, right, right-down, down,
// left-down, left, left-up, zoom in, zoom out. A button the form lacks stays null.
constexpr int kPtzButtonCount = 10;
void FindPtzButtons(QWidget* form, QPushButton* (&buttons)[kPtzButtonCount]);
