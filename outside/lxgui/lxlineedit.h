#pragma once

#include <QLineEdit>

namespace LXGUI {

// The library's skinned QLineEdit; only the standard QLineEdit behaviour is relied on. The skin's style sheets
// select it by type ("LXGUI--LXLineEdit").
class LXLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LXLineEdit(QWidget* parent = nullptr);
    LXLineEdit(const QString& text, QWidget* parent = nullptr);
    // A small button inside the edit that empties it.
    void setShowClearButton(bool show) { setClearButtonEnabled(show); }
};

} // namespace LXGUI
