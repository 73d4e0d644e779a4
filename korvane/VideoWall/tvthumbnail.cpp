/*
 * Shows one video wall as a small tile: a miniature of its screens above its name, an on/off
 * switch and buttons for settings and deletion. SetWallInfo ties the tile to a device and layout
 * id, and later calls to the wall manager use that pair. The miniature is not cached: an event
 * filter on the label catches its paint event, and DrawScreens reads the layout from the manager
 * each time. User actions go out as manager requests or as SignalTVWallShow, while SetEnableState
 * brings a reported state back in. The selected flag is guarded by m_mutex.
 */
#include "VideoWall/tvthumbnail.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpacerItem>

#include <algorithm>

#include "VideoWall/wallright.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videowallrecords.h"
#include "qtalclientapp.h"

namespace {

// Model text of the controller whose walls cannot be switched; empty: only controllers reporting no
// model text lose the switch.
const char* const kFixedWallControllerModel = "";

// Cuts four 18 × 18 pictures lying side by side, at x = 0, 18, 36 and 54, and leaves the fifth
// empty. If the file cannot be loaded, all of them are null pixmaps.
void LoadButtonStrip(PixmapButtonEx* button, const QString& path)
{
    QPixmap strip;
    strip.load(path, "PNG");
    auto piece = [&](int x) { return strip.isNull() ? QPixmap() : strip.copy(x, 0, 18, 18); };
    button->SetPixmaps(piece(0), piece(18), piece(36), piece(54), QPixmap());
}

} // namespace

TVThumbNail::TVThumbNail(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TVThumbNail"));
    setMinimumSize(190, 125);
    setMaximumSize(190, 125);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyleSheet(QString());
    // The skin gives the tile its own ground; a plain widget paints a style sheet background only when asked.
    setAttribute(Qt::WA_StyledBackground, true);

    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(5);
    gridLayout->setContentsMargins(0, 5, 0, 5);
    // The fixed 5-pixel spacers left and right and the 180-pixel miniature add up to the tile's
    // width of 190.
    gridLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    m_screenSplit = new QLabel(this);
    m_screenSplit->setObjectName(QStringLiteral("m_screenSplit"));
    m_screenSplit->setFixedSize(180, 90);
    gridLayout->addWidget(m_screenSplit, 0, 1);
    gridLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The row must fit under the 180-pixel miniature: 75 + 36 + 18 + 18 plus three gaps of 10 is
    // 177. A wider name or another button would not fit.
    horizontalLayout->setSpacing(10);
    m_tvwallName = new QLabel(this);
    m_tvwallName->setObjectName(QStringLiteral("m_tvwallName"));
    m_tvwallName->setFixedSize(75, 18);
    horizontalLayout->addWidget(m_tvwallName);
    m_tvwallEnable = new LXGUI::LXSwitchButton(this);
    m_tvwallEnable->setObjectName(QStringLiteral("m_tvwallEnable"));
    m_tvwallEnable->setMinimumSize(36, 18);
    m_tvwallEnable->setMaximumSize(36, 18);
    horizontalLayout->addWidget(m_tvwallEnable);
    m_modify = new PixmapButtonEx(this);
    m_modify->setObjectName(QStringLiteral("m_modify"));
    m_modify->setFixedSize(18, 18);
    horizontalLayout->addWidget(m_modify);
    m_deleteTv = new PixmapButtonEx(this);
    m_deleteTv->setObjectName(QStringLiteral("m_deleteTv"));
    m_deleteTv->setFixedSize(18, 18);
    horizontalLayout->addWidget(m_deleteTv);
    gridLayout->addLayout(horizontalLayout, 1, 1);

    LoadButtonStrip(m_modify, QStringLiteral("./Skin/theme1/TV-Matrix/Setting.png"));
    LoadButtonStrip(m_deleteTv, QStringLiteral("./Skin/theme1/TV-Matrix/ListDelete.png"));

    // Lets the tile handle the clicks and painting of a plain QLabel without a subclass; see
    // eventFilter.
    m_screenSplit->installEventFilter(this);
    m_tvwallEnable->setToggle(false);
}

void TVThumbNail::ShowName(const QString& strName)
{
    const QFontMetrics metrics(m_tvwallName->font());
    // The label is only 75 pixels wide, so a long name ends in an ellipsis and the tooltip carries
    // it whole.
    m_tvwallName->setText(metrics.elidedText(strName, Qt::ElideRight, m_tvwallName->width()));
    m_tvwallName->setToolTip(strName);
}

// The name is read from the wall manager, while the switch state is the caller's. Without a
// manager the name is that of a default-constructed wall.
void TVThumbNail::SetWallInfo(int64_t iDevID, int iLayoutID, bool bEnable)
{
    m_nDevId = iDevID;
    m_nLayoutId = iLayoutID;
    MeridLogic::VideoWallSingleWall_t wall;
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->GetVideoWallInfo(iDevID, iLayoutID, wall);
    m_tvwallEnable->setToggle(bEnable);
    m_strWallName = QString::fromStdString(wall.strName);
    ShowName(m_strWallName);

    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager) {
        const int type = devices->GetDeviceType(iDevID);
        if (type == 7 && !devices->IsDecoderBound(iDevID)) {
            // A split decoder's walls follow its outputs: they can be neither deleted nor switched.
            m_deleteTv->hide();
            m_tvwallEnable->hide();
        } else if (type == 9) {
            // The device is held only while its model text is read and is released again below.
            // Unlike the case above, this one hides just the switch and leaves the delete button.
            if (MeridLogic::IDevice* device = devices->GetDevice(iDevID)) {
                const std::string model = device->GetDeviceTypeName();
                if (model.empty() || model == kFixedWallControllerModel)
                    m_tvwallEnable->hide();
                device->Release();
            }
        }
        MeridLogic::LogicDeviceInfo info;
        // A result other than 0 means the device could not be read; the tooltip is then emptied,
        // so no earlier device name stays.
        m_screenSplit->setToolTip(devices->GetDeviceInfo(iDevID, info) == 0 ? QString::fromStdString(info.m_name)
                                                                             : QString());
    }
    // UniqueConnection matters because SetWallInfo may run again on the same tile: a second plain
    // connection would run the slot twice for one click.
    connect(m_deleteTv, &QAbstractButton::clicked, this, &TVThumbNail::OnBtnClicked, Qt::UniqueConnection);
    connect(m_modify, &QAbstractButton::clicked, this, &TVThumbNail::OnBtnClicked, Qt::UniqueConnection);
    connect(m_tvwallEnable, &QAbstractButton::toggled, this, &TVThumbNail::OnToolBtnClicked, Qt::UniqueConnection);
}

void TVThumbNail::SetEnableState(int64_t iDevID, int iLayoutID, bool bEnable)
{
    // Reports about another wall are ignored, so a caller may pass the same report to every tile.
    if (iDevID != m_nDevId || iLayoutID != m_nLayoutId)
        return;
    // Only a state the module reported: no request goes back out.
    const QSignalBlocker blocker(m_tvwallEnable);
    m_tvwallEnable->setToggle(bEnable);
    // A disabled miniature also stops answering clicks, since eventFilter checks isEnabled before
    // it selects the wall.
    m_screenSplit->setEnabled(bEnable);
}

bool TVThumbNail::IsSelected() const
{
    wkl::DAutoLock lock(m_mutex);
    return m_bSelected;
}

void TVThumbNail::SetSelected(bool bSelected)
{
    {
        // The inner block frees the mutex before the repaint is requested; paintEvent takes it
        // again through IsSelected.
        wkl::DAutoLock lock(m_mutex);
        m_bSelected = bSelected;
    }
    update();
}

// Changes only what the tile shows and what it later sends with SignalTVWallShow; nothing goes to
// the wall manager.
void TVThumbNail::SetWallName(const QString& strName)
{
    if (strName == m_strWallName)
        return;
    ShowName(strName);
    m_strWallName = strName;
}

bool TVThumbNail::IsWallEnabled() const
{
    return m_tvwallEnable->isToggled();
}

// A queued repaint is enough to show a changed layout, because DrawScreens fetches it afresh.
void TVThumbNail::RepaintScreens()
{
    m_screenSplit->update();
}

bool TVThumbNail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_screenSplit) {
        if (event->type() == QEvent::MouseButtonRelease && m_screenSplit->isEnabled()) {
            wkl::DAutoLock lock(m_mutex);
            m_bSelected = true;
            emit SignalTVWallShow(m_nDevId, m_nLayoutId, m_strWallName);
        } else if (event->type() == QEvent::Paint) {
            // The filter runs before the label gets the event, so the screens are drawn first and
            // the label's own painting follows. The event is passed on below, not swallowed.
            QPainter painter(m_screenSplit);
            DrawScreens(painter);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVThumbNail::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(IsSelected() ? QColor(0x05, 0x69, 0xFF) : QColor(0x13, 0x13, 0x14));
    const QRect area = rect();
    // A one-pixel outline reaches one pixel beyond the given size, so 189 × 124 fills the 190 ×
    // 125 tile exactly.
    painter.drawRect(area.left(), area.top(), area.width() - 1, area.height() - 1);
}

// Scales the wall's grid to the miniature: first the box around all blocks, then each screen as a
// fraction of that box. A missing manager, a failed lookup or a wall without blocks leaves the
// miniature bare.
void TVThumbNail::DrawScreens(QPainter& painter)
{
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    MeridLogic::VideoWallSingleWall_t wall;
    if (module == nullptr || module->GetVideoWallInfo(m_nDevId, m_nLayoutId, wall) != 0 || wall.vecBlocks.empty())
        return;
    const int width = m_screenSplit->geometry().width();
    const int height = m_screenSplit->geometry().height();
    // Start values for the search: they work for coordinates from 0 to 10000, where the first
    // block replaces them.
    int left = 10000, top = 10000, right = 0, bottom = 0;
    for (const auto& block : wall.vecBlocks) {
        left = std::min(left, block.iLeft);
        top = std::min(top, block.iTop);
        right = std::max(right, block.iRight);
        bottom = std::max(bottom, block.iBottom);
    }
    // The right and bottom cells are inclusive, so a wall from column 0 to 3 has 4 columns, not 3.
    const double columns = right - left + 1;
    const double rows = bottom - top + 1;
    painter.setPen(QPen(QBrush(QColor(19, 19, 20, 255)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A one-pixel outline covers its right and bottom coordinate too: lines on the miniature's far edges are
    // drawn one pixel in so that the outermost screens keep all four sides.
    const int lastX = width - 1;
    const int lastY = height - 1;
    // Outlines the grid cells [x0, x1) x [y0, y1).
    auto outline = [&](int x0, int y0, int x1, int y1) {
        const double fx0 = (x0 - left) / columns;
        const double fx1 = (x1 - left) / columns;
        const double fy0 = (y0 - top) / rows;
        const double fy1 = (y1 - top) / rows;
        const int x = int(fx0 * width);
        const int y = int(fy0 * height);
        // With 4 columns on 180 pixels each screen is 45 wide. The first runs from 0 to 45; the
        // last starts at 135 and would end at 180, so it is cut to 179 and gets a width of 44.
        painter.drawRect(x, y, std::min(x + int(width * (fx1 - fx0)), lastX) - x,
                         std::min(y + int(height * (fy1 - fy0)), lastY) - y);
    };
    for (const auto& block : wall.vecBlocks) {
        // A block with a screen size below one cell is broken: skip it rather than divide by zero.
        if (block.iUnitWidth < 1 || block.iUnitHeight < 1)
            continue;
        // Counts whole screens: a block from cell 0 to 3 with a unit width of 2 gives 2, starting
        // at cells 0 and 2. Cells left over by the division get no outline.
        const int across = (block.iRight - block.iLeft + 1) / block.iUnitWidth;
        const int down = (block.iBottom - block.iTop + 1) / block.iUnitHeight;
        // Every screen of the block keeps its own outline, column by column; a big screen fused on the device
        // is a block whose one screen covers it whole.
        for (int i = 0; i < across; ++i) {
            for (int j = 0; j < down; ++j) {
                const int x0 = block.iLeft + i * block.iUnitWidth;
                const int y0 = block.iTop + j * block.iUnitHeight;
                outline(x0, y0, x0 + block.iUnitWidth, y0 + block.iUnitHeight);
            }
        }
    }
}

// Runs on each toggled signal and sends the new state as a request. SetEnableState blocks that
// signal, so a reported state does not come back here.
void TVThumbNail::OnToolBtnClicked()
{
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->EnableVideoWall(m_nDevId, m_nLayoutId, m_tvwallEnable->isToggled());
}

// Serves both buttons and tells them apart by sender(), so it works only as a slot. Settings open
// at once; deletion first needs the operating right.
void TVThumbNail::OnBtnClicked()
{
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (module != nullptr && sender() == m_modify) {
        MeridLogic::VideoWallSingleWall_t wall;
        module->GetVideoWallInfo(m_nDevId, m_nLayoutId, wall);
        OpenCompositionConfig(m_nDevId, wall);
        return;
    }
    if (module == nullptr || sender() != m_deleteTv)
        return;
    if (!MayOperateWall())
        return;
    // Climbs to the wall page, so that the question appears over the page and not over the small
    // tile. The class is matched by name, which spares this code the page's header.
    QWidget* page = parentWidget();
    while (page != nullptr && !page->inherits("VideoWallWidget"))
        page = page->parentWidget();
    if (page != nullptr) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(
            page, tr("Prompt"), tr("Are you sure to delete the video wall?"),
            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        if (answer != LXGUI::LXMessageBox::Ok)
            return;
    }
    // Only asks the manager to delete the wall; the tile neither hides nor removes itself here.
    module->DeleteVideoWall(m_nDevId, m_nLayoutId);
}
