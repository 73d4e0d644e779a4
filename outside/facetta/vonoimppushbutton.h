#pragma once

#include <QPushButton>

namespace Facetta {

// The vudeve UI module's plain push button (the secondary action beside an emphasised one); a QPushButton
// the skin selects by type ("Facetta--VoNoImpPushButton").
class VoNoImpPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit VoNoImpPushButton(QWidget* parent = nullptr);
    VoNoImpPushButton(const QString& text, QWidget* parent = nullptr);
};

} // namespace Facetta
