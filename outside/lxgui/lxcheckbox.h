#pragma once

#include <QCheckBox>

namespace LXGUI {

// The library's skinned QCheckBox; only the standard QCheckBox behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXCheckBox").
class LXCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit LXCheckBox(QWidget* parent = nullptr);
    LXCheckBox(const QString& text, QWidget* parent = nullptr);
};

} // namespace LXGUI
