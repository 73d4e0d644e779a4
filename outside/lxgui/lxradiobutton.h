#pragma once

#include <QRadioButton>

namespace LXGUI {

// The library's skinned QRadioButton; only the standard QRadioButton behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXRadioButton").
class LXRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit LXRadioButton(QWidget* parent = nullptr);
    LXRadioButton(const QString& text, QWidget* parent = nullptr);
};

} // namespace LXGUI
