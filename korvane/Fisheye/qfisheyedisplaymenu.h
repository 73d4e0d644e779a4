#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// The popup of the window menu that chooses a fisheye window's display mode: one button per display mode
// (index 0 to 14); the install type decides which modes are offered, the current one is checked.
class QFisheyeDisplayMenu : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ModeCount = 15;

    explicit QFisheyeDisplayMenu(QWidget* parent = nullptr);

    // Install type 0 offers 5 modes, 1 offers 8 and 2 offers 7.
    void SetInstallType(int installType);
    void SetCurrentMode(int mode);
    void SetButtonsEnabled(bool enabled);
    // The display modes the install type offers.
    static QList<int> ModesOf(int installType);
    QPushButton* Button(int mode) const { return m_buttons.value(mode, nullptr); }

signals:
    void sgnDisplayMenuClicked(int mode);

private:
    QList<QPushButton*> m_buttons;
};
