#pragma once

#include <array>

#include <QMargins>
#include <QObject>
#include <QSizePolicy>

class PixmapButtonEx;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXSlider;
}

// What the calibration forms (fisheye linkage, master-slave) build alike: small construction helpers and the
// PTZ row under the speed-dome video. The forms keep their own members; the row fills them in place, so
// every object name and the order the widgets come into being stay each form's own.
namespace CalibrationForm {

template <typename T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// A layout named, spaced and with its margins; margins left at -1 stay unset (the style's default on a top
// widget's layout, 0 on a nested one).
template <typename L>
L* NewLayout(L* layout, const char* name, int spacing, const QMargins& margins)
{
    Named(layout, name);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

// A raised styled-panel frame; styleSheet may be null.
QFrame* NewFrame(QWidget* parent, const char* name, const char* styleSheet);
// The policies given, with no stretch and the widget's own height-for-width.
void SetPolicy(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);
void SetFixed(QWidget* widget, int width, int height);

extern const QMargins kNoMargins;
extern const QMargins kUnsetMargins;
extern const QMargins kOnlyTopZero;

// The form members the PTZ row fills: two rows of four direction/zoom buttons, then the step column (a
// caption above a 1..8 slider between its bounds).
struct PtzStepRow
{
    QHBoxLayout*& row;
    QWidget*& buttonArea;
    QGridLayout*& buttonGrid;
    std::array<PixmapButtonEx**, 8> buttons;
    QVBoxLayout*& stepColumn;
    QLabel*& stepCaption;
    QHBoxLayout*& stepLine;
    QLabel*& lowBound;
    LXGUI::LXSlider*& slider;
    QLabel*& highBound;
};

// Builds the row's widgets on page; the caller places members.row. Captions are the caller's.
void BuildPtzStepRow(QWidget* page, const PtzStepRow& members);

// The point table under the calibration row, named "tableWidget": one row selected at a time, not edited in
// place, the first column's header plain and the others left-aligned; the dialog captions and fills it.
QTableWidget* NewPointTable(QWidget* page, int columns);

} // namespace CalibrationForm
