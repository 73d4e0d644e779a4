#pragma once

#include <QTabWidget>

namespace LXGUI {

// The library's skinned QTabWidget; only the standard QTabWidget behaviour is relied on. The skin's style
// sheets select it by type ("LXGUI--LXTabWidget").
class LXTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit LXTabWidget(QWidget* parent = nullptr);
};

} // namespace LXGUI
