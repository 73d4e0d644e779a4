#pragma once

#include <QComboBox>

namespace LXGUI {

// The library's skinned QComboBox; only the standard QComboBox behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXComboBox").
class LXComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LXComboBox(QWidget* parent = nullptr);
};

} // namespace LXGUI
