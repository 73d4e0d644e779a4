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

    // Whether the value's number is kept out of sight. This slider draws no number, so a caller that hides
    // it sees the same slider; the choice is kept for callers that ask.
    void SetHideNum(bool hide) { m_hideNum = hide; }
    bool IsNumHidden() const { return m_hideNum; }

private:
    bool m_hideNum = false;
};

} // namespace LXGUI
