#pragma once

#include <QProgressBar>

namespace LXGUI {

// The library's skinned QProgressBar; only the standard QProgressBar behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXProgressBar").
class LXProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit LXProgressBar(QWidget* parent = nullptr);
};

} // namespace LXGUI
