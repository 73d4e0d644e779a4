/*
 * Lays out a wall's screens as a grid of cell tiles, collects the marked cells and sends a power
 * command for them. The constructor builds the controls, loads the wall and creates the tiles;
 * from then on a tile's signal reaches OnEnablePower and the "All" box reaches OnCheckAll. Both
 * keep the tile states and m_listChecked in step, and nothing goes to the device until Open or
 * Close calls SendPower. SendPower reads the "All" box first and the list second, so box and list
 * have to agree.
 */
#include "VideoWall/videowallscreenswitchdlg.h"

#include <QGridLayout>

#include "VideoWall/videowallscreenswitch.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {
// Whether "All" still addresses cells and screens one by one: a decoder that keeps one wall only.
bool AddressesCells(int64_t deviceId)
{
    // Without a device manager the answer is false, and SendPower then handles "All" with a single
    // call for the wall.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    return devices && devices->GetDeviceType(deviceId) == 7 && !devices->IsMultiWallDecoder(deviceId);
}
} // namespace

VideoWallScreenSwitchDlg::VideoWallScreenSwitchDlg(int64_t iDevID, int iLayoutID, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton), m_iDevID(iDevID), m_iLayoutID(iLayoutID)
{
    // Has to come first: the tile layout below reads the size of widget, which SetupUi fixes by
    // setGeometry, so it is valid before the dialog is shown.
    SetupUi();
    SetTitle(tr("Screen Switch"));
    setMinimumSize(560, 360);
    setMaximumSize(560, 360);

    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->GetVideoWallInfo(m_iDevID, m_iLayoutID, m_wall);

    // A wall without screens leaves the grid at its start values, where columns() is 0 - 10000 + 1
    // = -9999. The divisions below are still defined, and their results go unused because the loop
    // has nothing to visit.
    const WallGrid grid = GetWallGrid();
    // The 10 taken off is the left margin added back in setGeometry. With widget 511 wide and 3
    // columns a cell is 501 / 3 = 167 wide, so the last one ends at 10 + 3 * 167 = 511.
    const double cellWidth = (widget->width() - 10) / static_cast<double>(grid.columns());
    const double cellHeight = (widget->height() - 10) / static_cast<double>(grid.rows());
    for (const MeridLogic::VideoWallBlock_t& screen : m_wall.vecBlocks) {
        QList<VideoWallScreenSwitch*>& tiles = m_mapTiles[screen.strCompositeID];
        // iRight and iBottom are inclusive, hence the + 1 here and the <= in the row loop.
        const int columns = screen.iRight - screen.iLeft + 1;
        for (int j = 0; j <= screen.iBottom - screen.iTop; ++j) {
            for (int k = 0; k < columns; ++k) {
                // The index counts row by row within the screen, not the wall: with 3 columns, row
                // 1 and column 2 give 5. The tile belongs to widget; m_mapTiles only points to it.
                auto* tile = new VideoWallScreenSwitch(widget, screen.strCompositeID, j * columns + k);
                tile->SetState(2);
                // Subtracting grid.left and grid.top moves the wall's first used column and row to
                // the margin, wherever the wall starts.
                tile->setGeometry(static_cast<int>(10 + (screen.iLeft + k - grid.left) * cellWidth),
                                  static_cast<int>(10 + (screen.iTop + j - grid.top) * cellHeight),
                                  static_cast<int>(cellWidth), static_cast<int>(cellHeight));
                tile->show();
                connect(tile, &VideoWallScreenSwitch::sgnOnEnablePower, this, &VideoWallScreenSwitchDlg::OnEnablePower);
                tiles.append(tile);
            }
        }
    }

    connect(btnCloseSelected, &QPushButton::clicked, this, &VideoWallScreenSwitchDlg::OnBtnCloseSelected);
    connect(btnOpenSelected, &QPushButton::clicked, this, &VideoWallScreenSwitchDlg::OnBtnOpenSelected);
    // Bound to clicked, which setChecked doesn't emit, so OnEnablePower can update the box without
    // setting off OnCheckAll and overwriting the single marks.
    connect(pcheckall, &QCheckBox::clicked, this, &VideoWallScreenSwitchDlg::OnCheckAll);
    m_listChecked.clear();
}

VideoWallScreenSwitchDlg::~VideoWallScreenSwitchDlg() = default;

void VideoWallScreenSwitchDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->resize(542, 322);

    layoutWidget = new QWidget(central);
    layoutWidget->setObjectName("layoutWidget");
    layoutWidget->setGeometry(21, 13, 205, 25);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    pcheckall = new LXGUI::LXCheckBox(tr("All"), layoutWidget);
    pcheckall->setObjectName("pcheckall");
    pcheckall->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(pcheckall, 0, 0);
    btnCloseSelected = new LXGUI::LXPushButton(tr("Close"), layoutWidget);
    btnCloseSelected->setObjectName("btnCloseSelected");
    gridLayout->addWidget(btnCloseSelected, 0, 1);
    btnOpenSelected = new LXGUI::LXPushButton(tr("Open"), layoutWidget);
    btnOpenSelected->setObjectName("btnOpenSelected");
    gridLayout->addWidget(btnOpenSelected, 0, 2);

    widget = new QWidget(central);
    widget->setObjectName("widget");
    widget->setGeometry(20, 50, 511, 261);
}

VideoWallScreenSwitchDlg::WallGrid VideoWallScreenSwitchDlg::GetWallGrid() const
{
    WallGrid grid;
    for (const MeridLogic::VideoWallBlock_t& screen : m_wall.vecBlocks) {
        grid.left = std::min(grid.left, screen.iLeft);
        grid.top = std::min(grid.top, screen.iTop);
        grid.right = std::max(grid.right, screen.iRight);
        grid.bottom = std::max(grid.bottom, screen.iBottom);
    }
    return grid;
}

QList<VideoWallScreenSwitch*> VideoWallScreenSwitchDlg::TilesOf(const std::string& screenId) const
{
    const auto it = m_mapTiles.find(screenId);
    return it == m_mapTiles.end() ? QList<VideoWallScreenSwitch*>() : it->second;
}

// Runs when a tile is pressed and changes marks only; no power command is sent here. It finds the
// tile through sender(), so a direct call that no tile's signal caused returns without effect.
void VideoWallScreenSwitchDlg::OnEnablePower(bool bEnable)
{
    auto* sender = qobject_cast<VideoWallScreenSwitch*>(QObject::sender());
    if (!sender)
        return;
    const WallGrid grid = GetWallGrid();
    const std::pair<std::string, int> cell(sender->GetScreenId(), sender->GetCellIndex());
    const auto it = m_mapTiles.find(cell.first);
    if (it == m_mapTiles.end())
        return;
    VideoWallScreenSwitch* tile = nullptr;
    for (VideoWallScreenSwitch* each : it->second) {
        if (each->GetCellIndex() == cell.second) {
            tile = each;
            break;
        }
    }
    if (!tile)
        return;
    if (bEnable) {
        tile->SetState(1);
        m_listChecked.append(cell);
    } else {
        // The tile goes back to state 2 only if its cell was in the list, which keeps tile and
        // list in agreement.
        const int index = m_listChecked.indexOf(cell);
        if (index >= 0) {
            m_listChecked.removeAt(index);
            tile->SetState(2);
        }
    }
    // Only a wall whose screens fill their bounding grid can get "All" by single marks.
    if (m_listChecked.size() == grid.rows() * grid.columns())
        pcheckall->setChecked(true);
    else if (pcheckall->isChecked())
        pcheckall->setChecked(false);
}

void VideoWallScreenSwitchDlg::OnCheckAll()
{
    // Starting from an empty list keeps cells that were already marked one by one from being
    // entered twice when "All" is ticked.
    m_listChecked.clear();
    const bool checked = pcheckall->isChecked();
    for (const MeridLogic::VideoWallBlock_t& screen : m_wall.vecBlocks) {
        const auto it = m_mapTiles.find(screen.strCompositeID);
        if (it == m_mapTiles.end() || it->second.isEmpty())
            break;
        for (VideoWallScreenSwitch* tile : it->second) {
            tile->SetState(checked ? 1 : 2);
            if (checked)
                m_listChecked.append({tile->GetScreenId(), tile->GetCellIndex()});
        }
    }
}

void VideoWallScreenSwitchDlg::OnBtnCloseSelected()
{
    SendPower(false);
}

void VideoWallScreenSwitchDlg::OnBtnOpenSelected()
{
    SendPower(true);
}

// Sends the command in one of three ways: per marked cell, once for the wall, or once for a single
// screen. The list stays as it is, so the same marks can be sent again. With "All" unticked and
// nothing marked, no call is made.
void VideoWallScreenSwitchDlg::SendPower(bool bOn)
{
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (!module)
        return;
    const auto eachMarked = [&] {
        for (const auto& cell : m_listChecked)
            module->SetScreenPower(m_iDevID, m_iLayoutID, cell.first, cell.second, bOn);
    };
    if (!pcheckall->isChecked()) {
        eachMarked();
        return;
    }
    // Here "All" makes one call that names no screen and passes -1 as the cell index;
    // m_listChecked isn't used.
    if (!AddressesCells(m_iDevID)) {
        module->SetScreenPower(m_iDevID, m_iLayoutID, std::string(), -1, bOn);
        return;
    }
    // With one screen, a single call with that screen's id and -1 replaces the calls per cell.
    // With more, each cell gets its own call: two screens of 2 x 2 cells make 8.
    if (m_wall.vecBlocks.size() == 1) {
        const std::string screen = m_listChecked.isEmpty() ? std::string() : m_listChecked.first().first;
        module->SetScreenPower(m_iDevID, m_iLayoutID, screen, -1, bOn);
    } else if (m_wall.vecBlocks.size() > 1) {
        eachMarked();
    }
}
