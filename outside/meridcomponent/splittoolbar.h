#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace MeridComponent {

// The split bar of the live view: one button per window count, in the order given, and a custom button.
class SplitToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit SplitToolBar(QWidget* parent = nullptr);

    // Shows one button per count (counts below 1 are left out), in list order, in place of the buttons
    // shown before.
    void ShowSplit(const QList<int>& windowCounts);
    // The counts the buttons show now, in order.
    QList<int> GetSplits() const;
    QToolButton* SplitButton(int windowCount) const;
    QToolButton* CustomButton() const { return m_custom; }

signals:
    void SignalSplit(int windowCount);
    void SignalCustom();

private:
    QHBoxLayout* m_layout = nullptr;
    QList<QToolButton*> m_buttons;
    QToolButton* m_custom = nullptr;
};

} // namespace MeridComponent
