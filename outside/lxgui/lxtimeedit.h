#pragma once

#include <QTimeEdit>

namespace LXGUI {

// The library's skinned QTimeEdit; only the standard QTimeEdit behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXTimeEdit").
class LXTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit LXTimeEdit(QWidget* parent = nullptr);

protected:
    // Digits typed after a click fill the field from its first section on (LXGUI::SectionTyping).
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace LXGUI
