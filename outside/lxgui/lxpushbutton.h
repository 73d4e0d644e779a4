#pragma once

#include <QPushButton>

namespace LXGUI {

// The library's skinned QPushButton; only the standard QPushButton behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXPushButton").
class LXPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LXPushButton(QWidget* parent = nullptr);
    LXPushButton(const QString& text, QWidget* parent = nullptr);
};

} // namespace LXGUI
