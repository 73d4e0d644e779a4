#pragma once

#include <QWidget>

class PixmapButtonEx;

namespace AccessControlUI {

// The centralized group selector's add button: a plus sign with the number of groups beside it, drawn
// for the button's size, with a blue border while hovered or pressed.
class AddSmallGroupButton : public QWidget
{
    Q_OBJECT
public:
    explicit AddSmallGroupButton(QWidget* parent = nullptr);

    void SetCount(int count);
    void IncreaseCount();
    void DecreaseCount();
    int Count() const { return m_count; }
    PixmapButtonEx* Button() const { return m_button; }

signals:
    void SignalAdd();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    PixmapButtonEx* m_button = nullptr;  // child, covers the whole widget
    int m_count = 0;
};

} // namespace AccessControlUI
