#pragma once

#include <cstdint>
#include <memory>

#include <QtTest>

#include "VideoWall/tvthumbnail.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "support/testdeadline.h"
#include "support/videowallsite.h"

// The video-wall page as its tests open it and pick a wall, the way the operator does.
namespace WallPageDriving {

// The canvas shows the device's wall with that many screens (waited for).
inline bool CanvasShows(VideoWallWidget* page, int64_t device, int screens)
{
    VideoWallOperateWidget* canvas = page->Form()->pTVWallOperateWnd;
    return QTest::qWaitFor([&] { return canvas->GetDeviceID() == device && canvas->GetScreenCount() == screens; },
                           KorvaneTest::WaitMs(5000));
}

// A new page shown over the wall of the device, with the site's program folder; true once its screens are drawn.
inline bool OpenOnWall(VideoWallSite& site, std::unique_ptr<VideoWallWidget>& page, int64_t device, int screens)
{
    site.Env().UseAsProgramFolder();
    page.reset(new VideoWallWidget(nullptr));
    page->resize(1280, 800);
    page->show();
    VideoWallWidget* shown = page.get();
    if (!QTest::qWaitFor([&] { return shown->HasWall(device, 1); }, KorvaneTest::WaitMs(5000)))
        return false;
    shown->OnScreenShow(device, 1, QStringLiteral("wall"));
    return CanvasShows(shown, device, screens);
}

// The operator opens the wall pop-up and clicks the device's wall; false when the strip has none.
inline bool ClickWallOf(VideoWallWidget* page, int64_t device)
{
    VideoWallWidgetForm* ui = page->Form();
    if (!ui->wgtNail->isVisible())
        QTest::mouseClick(ui->btnVideoWall, Qt::LeftButton);
    VideoWallThumbnailWidget* strip = ui->wgtVideoConfig;
    for (int index = 0; index < strip->GetWallCount(); ++index) {
        int64_t shown = 0;
        int layout = 0;
        if (strip->GetWallAt(index, shown, layout) && shown == device) {
            QTest::mouseClick(strip->ThumbnailAt(index)->ScreenLabel(), Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace WallPageDriving
