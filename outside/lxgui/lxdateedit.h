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
};

} // namespace LXGUI
