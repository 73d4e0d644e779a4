#pragma once

#include <QComboBox>

namespace LXGUI {

// The library's combo box for owners that drive its drop-down list themselves: opening and closing the
// list are protected here, for a derived class to offer as it sees fit.
class LXCustomComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LXCustomComboBox(QWidget* parent = nullptr);

protected:
    void showPopup() override;
    void hidePopup() override;
};

} // namespace LXGUI
