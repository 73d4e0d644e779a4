#pragma once

#include <QWidget>

namespace LXGUI {
class LXSpinBox;
}

// A small frameless pop-up in which the operator types an exact size in GB for a disk's slider. It
// commits on every hide (Return, Enter or a click outside it), and only a whole number the spin box took
// as its value.
class AdjustDiskWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AdjustDiskWidget(QWidget* parent = nullptr);

    // Sets the spin box's minimum, then its maximum, then its value, and shows the pop-up.
    void ShowValue(int value, int minimum, int maximum);

    LXGUI::LXSpinBox* SpinBox() const { return m_spinBox; }

signals:
    void OnReturnPressed(int iValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetupUi();

    LXGUI::LXSpinBox* m_spinBox = nullptr;
};
