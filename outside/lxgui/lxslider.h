#pragma once

#include <QSlider>

namespace LXGUI {

// The library's skinned QSlider; only the standard QSlider behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXSlider").
class LXSlider : public QSlider
{
    Q_OBJECT
public:
    explicit LXSlider(QWidget* parent = nullptr);
    LXSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
};

} // namespace LXGUI
