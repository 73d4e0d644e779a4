#pragma once
class QButtonGroup;
class QPTZDrawWidget;
class QPushButton;
class QSlider;
class QWidget;

// The dome pages' ten PTZ buttons in the order of their commands: up, right-up, right, right-down, down,
// left-down, left, left-up, zoom in, zoom out. A button the form lacks stays null.
constexpr int kPtzButtonCount = 10;
void FindPtzButtons(QWidget* form, QPushButton* (&buttons)[kPtzButtonCount]);

// The buttons (in command order) become group's only buttons, their ids their commands; pressing and
// releasing one steers the dome of canvas.
void BindPtzButtons(QButtonGroup* group, QPushButton* const* buttons, int count, QPTZDrawWidget* canvas);

// The PTZ speed slider's range 1..8, set to the middle speed 4 without telling its listeners.
void InitPtzSpeedSlider(QSlider* slider);
