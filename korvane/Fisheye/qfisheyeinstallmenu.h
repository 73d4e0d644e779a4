#pragma once

#include "View/Common/qdlgskin.h"

class PixmapButtonEx;
class QPixmap;

// The two button panels a video window's context menu offers for a fisheye camera: the mount type and the
// display modes that mount type allows. They only show buttons, mark the current choice and report a click;
// the caller applies the choice to its window.

// Mount types 1, 0 and 2, left to right.
class QFisheyeInstallMenu : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QFisheyeInstallMenu(QWidget* parent = nullptr);

    void SetInstallType(int installType);
    // Only mount type 0 can be chosen while restricted.
    void SetRestricted(bool restricted);
    PixmapButtonEx* Button(int installType) const;

signals:
    void sgnInstallMenuClicked(int installType);

private slots:
    void OnBtnClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PixmapButtonEx* m_buttons[3] = {}; // left to right: mount types 1, 0, 2
};

// A 42 x 42 button of the fisheye sprite sheet whose normal look lies at (x, y).
PixmapButtonEx* CreateFisheyeButton(QDlgSkin* owner, const QPixmap& sheet, int x, int y);
