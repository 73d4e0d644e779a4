#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// The popup of the window menu that chooses a fisheye camera's install type: three buttons, index 0, 1 and 2
// for install types 0, 1 and 2; the button of the window's type is checked.
class QFisheyeInstallMenu : public QWidget
{
    Q_OBJECT
public:
    explicit QFisheyeInstallMenu(QWidget* parent = nullptr);

    void SetInstallType(int installType);
    // Set: only the button of install type 0 stays usable.
    void SetRestricted(bool restricted);
    QPushButton* Button(int index) const { return m_buttons.value(index, nullptr); }

signals:
    void sgnInstallMenuClicked(int index);

private:
    QList<QPushButton*> m_buttons;
};
