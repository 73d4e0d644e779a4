#pragma once

class QHBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
}

// The list pages' Add and Delete buttons ("m_btnAdd", "m_btnDel"): 70 x 24 in a 9-point font, at the
// start of the bar's row, the rest of the row left empty.
void AddListAddDeleteButtons(QWidget* bar, QHBoxLayout* row, Facetta::LXImpPushButton*& add,
                             Facetta::LXImpPushButton*& del);
