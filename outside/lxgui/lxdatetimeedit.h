#pragma once

#include <QDateTimeEdit>

namespace LXGUI {

// The library's skinned QDateTimeEdit; only the standard QDateTimeEdit behaviour is relied on. The skin's
// style sheets select it by type ("LXGUI--LXDateTimeEdit").
class LXDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit LXDateTimeEdit(QWidget* parent = nullptr);

protected:
    // Digits typed after a click fill the field from its first section on (LXGUI::SectionTyping).
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace LXGUI
