#pragma once

#include <QMenu>

namespace LXGUI {

// The library's skinned QMenu; only the standard QMenu behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXMenu").
class LXMenu : public QMenu
{
    Q_OBJECT
public:
    explicit LXMenu(QWidget* parent = nullptr);
};

} // namespace LXGUI
