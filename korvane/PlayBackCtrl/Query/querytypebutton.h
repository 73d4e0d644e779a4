#pragma once

#include <QPushButton>

// A push button of the query panel that never takes the keyboard focus (the device tree's "Device" switch),
// so the focus stays in the tree or the form while the operator flips between sides.
class QueryTypeButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QueryTypeButton(QWidget* parent = nullptr);
};
