#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <QList>

#include "lxgui/lxdialog.h"
#include "meridlogic/videowallrecords.h"

class QGridLayout;
class VideoWallScreenSwitch;
namespace LXGUI {
class LXCheckBox;
class LXPushButton;
}

// Switches the screens of one wall on or off: the wall's cells as tiles, marked one by one or all at once.
class VideoWallScreenSwitchDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    VideoWallScreenSwitchDlg(int64_t iDevID, int iLayoutID, QWidget* parent = nullptr);
    ~VideoWallScreenSwitchDlg() override;

    // The tiles of a screen in creation order (empty when the wall has no such screen).
    QList<VideoWallScreenSwitch*> TilesOf(const std::string& screenId) const;
    QList<std::pair<std::string, int>> MarkedCells() const { return m_listChecked; }

public slots:
    void OnCheckAll();
    void OnEnablePower(bool bEnable);
    void OnBtnCloseSelected();
    void OnBtnOpenSelected();

private:
    struct WallGrid
    {
        int left = 10000;
        int top = 10000;
        int right = 0;
        int bottom = 0;
        int columns() const { return right - left + 1; }
        int rows() const { return bottom - top + 1; }
    };
    void SetupUi();
    WallGrid GetWallGrid() const;
    void SendPower(bool bOn);

    int64_t m_iDevID;
    int m_iLayoutID;
    MeridLogic::VideoWallSingleWall_t m_wall;
    std::map<std::string, QList<VideoWallScreenSwitch*>> m_mapTiles;
    QList<std::pair<std::string, int>> m_listChecked;

    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    LXGUI::LXCheckBox* pcheckall = nullptr;
    LXGUI::LXPushButton* btnCloseSelected = nullptr;
    LXGUI::LXPushButton* btnOpenSelected = nullptr;
    QWidget* widget = nullptr;
};
