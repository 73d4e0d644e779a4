#pragma once

#include <QDateEdit>

namespace LXGUI {

// The library's skinned QDateEdit; only the standard QDateEdit behaviour is relied on. The skin's style
// sheets select it by type ("LXGUI--LXDateEdit").
class LXDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit LXDateEdit(QWidget* parent = nullptr);

protected:
    // Digits typed after a click fill the field from its first section on (LXGUI::SectionTyping).
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace LXGUI
