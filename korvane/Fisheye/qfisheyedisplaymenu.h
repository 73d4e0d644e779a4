#pragma once

#include <QList>

#include "View/Common/qdlgskin.h"

class PixmapButtonEx;
class QGridLayout;

// One of the two button panels a video window's context menu offers for a fisheye camera: the mount type and the
// display modes that mount type allows. They only show buttons, mark the current choice and report a click;
// the caller applies the choice to its window.

// All twenty buttons at once (eight for mount type 1, five for 0, seven for 2); a mount type shows its own.
class QFisheyeDisplayMenu : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QFisheyeDisplayMenu(QWidget* parent = nullptr);

    void SetInstallType(int installType);
    // Acts on the group of the mount type last set.
    void SetCurrentMode(int displayMode);
    void SetButtonsEnabled(bool enabled);
    // The buttons of a mount type's group, in button order, and the display mode of each.
    QList<PixmapButtonEx*> GroupButtons(int installType) const;
    static QList<int> GroupModes(int installType);

signals:
    void sgnDisplayMenuClicked(int displayMode);

private slots:
    void OnBtnClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ModeButton
    {
        PixmapButtonEx* button = nullptr;
        int installType = 0;
        int displayMode = 0;
    };
    QList<ModeButton> m_buttons;
    QGridLayout* m_layout = nullptr;
    int m_installType = -1;
};

