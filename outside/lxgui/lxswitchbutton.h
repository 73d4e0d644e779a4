#pragma once

#include <QAbstractButton>

namespace LXGUI {

// An on/off switch drawn as a track with a knob. A click by the operator flips it and emits
// toggled(bool) and clicked(bool); setToggle sets it from code without emitting anything.
class LXSwitchButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LXSwitchButton(QWidget* parent = nullptr);

    void setToggle(bool on);
    bool isToggled() const { return isChecked(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace LXGUI
