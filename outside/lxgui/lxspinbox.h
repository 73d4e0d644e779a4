#pragma once

#include <QSpinBox>

namespace LXGUI {

// The library's skinned QSpinBox; only the standard QSpinBox behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXSpinBox").
class LXSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit LXSpinBox(QWidget* parent = nullptr);
};

} // namespace LXGUI
