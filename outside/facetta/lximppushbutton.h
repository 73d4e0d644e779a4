#pragma once

#include <QPushButton>

namespace Facetta {

// The vudeve UI module's emphasised push button (the main action of a row); a QPushButton the skin selects
// by type ("Facetta--LXImpPushButton").
class LXImpPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LXImpPushButton(QWidget* parent = nullptr);
    LXImpPushButton(const QString& text, QWidget* parent = nullptr);
};

} // namespace Facetta
