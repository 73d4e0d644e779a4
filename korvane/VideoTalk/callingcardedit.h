#pragma once

#include "lxgui/lxlineedit.h"

// The in-place editor of a card's name or phone line. It lives on the card view's viewport and tells the
// card when Return or Enter finishes the edit.
class CallingCardEdit : public LXGUI::LXLineEdit
{
    Q_OBJECT
public:
    explicit CallingCardEdit(QWidget* parent = nullptr);

signals:
    void SignalEnterClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
