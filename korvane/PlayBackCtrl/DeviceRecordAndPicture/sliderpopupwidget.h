#pragma once

#include <QFrame>

namespace LXGUI {
class LXSlider;
}

// The small vertical slider that pops up above the speed and volume buttons of the record players. The owner
// sets the slider's range and value, connects it, and moves and shows the popup beside its button; like any
// popup it closes when the operator clicks elsewhere.
class SliderPopupWidget : public QFrame
{
    Q_OBJECT
public:
    explicit SliderPopupWidget(QWidget* parent = nullptr);
    ~SliderPopupWidget() override;

    LXGUI::LXSlider* m_pSlider = nullptr;
};
