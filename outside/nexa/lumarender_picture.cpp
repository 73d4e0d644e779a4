/*
 * Reads and changes how a port's picture is shown, and turns pictures into snapshots. The zoom,
 * colour and split calls check their input first, store it on the port and end in ApplyView, so a
 * refused call leaves the old settings in force. SnapPicture writes pixels supplied by the caller
 * to disk, while SetSnapMode goes through DeliverSnapshot, which copies the shown picture and
 * posts it to m_worker for the notify callbacks. m_frameMutex is held while m_latest is read, and
 * m_notifyMutex while the callbacks run.
 */
#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>
#include "os/oswholefile.h"

namespace Nexa {

int CRenderComponentImp::GetStreamStatistics(int port, int* width, int* height)
{
    Port* entry = Find(port);
    // An empty pictureSize counts as failure, so a caller never gets a 0 x 0 size with a success
    // code, and the outputs stay untouched on -1.
    if (!entry || !width || !height || entry->pictureSize.isEmpty())
        return -1;
    *width = entry->pictureSize.width();
    *height = entry->pictureSize.height();
    return 0;
}

int CRenderComponentImp::GetPictureSize(int port, int* width, int* height)
{
    return GetStreamStatistics(port, width, height);
}

int CRenderComponentImp::GetBitrateInfo(int port, double* kbps)
{
    Port* entry = Find(port);
    if (!entry || !kbps)
        return -1;
    // A port with a file takes the rate from that file; other ports take it from the newest data
    // of their session.
    if (entry->file) {
        *kbps = double(entry->file->BitRateKbps());
        return 0;
    }
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    // A session with no entry yet still succeeds and reports 0.0, so zero can mean that nothing
    // has arrived.
    const auto it = m_latest.find(entry->session);
    *kbps = it == m_latest.end() ? 0.0 : double(it->second.kbps);
    return 0;
}

int CRenderComponentImp::SetDisplayScale(int port, int mode)
{
    Port* entry = Find(port);
    if (!entry || mode < 0 || mode > 1)
        return -1;
    entry->playMode = mode;
    return 0;
}

int CRenderComponentImp::SetDisplayRegion(int port, int left, int top, int right, int bottom)
{
    // Four zeros pass through here as well and clear the zoom, as in SetZoomRect.
    const int32_t rect[4] = {left, top, right, bottom};
    return SetZoomRect(port, rect, nullptr, 1);
}

// The caller's array must have room for six ints: whether a frame is held, picture width and
// height, window width and height, and the play mode. Without a window its two sizes are 0.
int CRenderComponentImp::GetDisplayInfo(int port, int* values)
{
    Port* entry = Find(port);
    if (!entry || !values)
        return -1;
    values[0] = entry->surface && !entry->surface->Frame().isNull() ? 1 : 0;
    values[1] = entry->pictureSize.width();
    values[2] = entry->pictureSize.height();
    values[3] = entry->window ? entry->window->width() : 0;
    values[4] = entry->window ? entry->window->height() : 0;
    values[5] = entry->playMode;
    return 0;
}

int CRenderComponentImp::SetZoomRect(int port, const int32_t* rect, QWidget*, int)
{
    Port* entry = Find(port);
    if (!entry || !rect)
        return -1;
    // Four zeros mean no zoom, which an empty QRect stands for. This test has to come before the
    // next one, which would refuse them as an empty rectangle.
    if (rect[0] == 0 && rect[1] == 0 && rect[2] == 0 && rect[3] == 0)
        entry->view.zoom = QRect();
    else if (rect[2] <= rect[0] || rect[3] <= rect[1])
        return -1;
    else
        entry->view.zoom = QRect(QPoint(rect[0], rect[1]), QPoint(rect[2] - 1, rect[3] - 1));
    // Right and bottom are exclusive in the input, but QRect built from two points includes its
    // second corner, hence the -1 above. For example 0, 0, 100, 50 becomes a rectangle 100 wide
    // and 50 high.
    ApplyView(*entry);
    return 0;
}

int CRenderComponentImp::SetColor(int port, int brightness, int contrast, int saturation, int hue)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    const int values[4] = {brightness, contrast, saturation, hue};
    // The four values are checked before the first is stored, so one value outside 0 to 128 cannot
    // leave a half-changed colour setting.
    for (int i = 0; i < 4; ++i) {
        if (values[i] < 0 || values[i] > 128)
            return -1;
    }
    std::copy(values, values + 4, entry->view.colour);
    ApplyView(*entry);
    return 0;
}

int CRenderComponentImp::GetColor(int port, int* brightness, int* contrast, int* saturation, int* hue)
{
    Port* entry = Find(port);
    if (!entry || !brightness || !contrast || !saturation || !hue)
        return -1;
    *brightness = entry->view.colour[0];
    *contrast = entry->view.colour[1];
    *saturation = entry->view.colour[2];
    *hue = entry->view.colour[3];
    return 0;
}

int CRenderComponentImp::SetSnapMode(int port, bool on)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    // With no picture shown yet the request stays pending; passing false withdraws it. Once
    // shownSequence is above zero the snapshot is made within this call, and DeliverSnapshot
    // clears the flag.
    entry->snapPending = on;
    if (on && entry->shownSequence != 0)
        DeliverSnapshot(port, *entry);
    return 0;
}

int CRenderComponentImp::SnapPicture(int, const char* frame, int size, int width, int height, int frameType, int quality,
                const char* path, int format)
{
    // The size must match exactly four bytes per pixel: 1920 x 1080 needs 8294400. The product is
    // taken in 64 bits, since large dimensions would overflow an int and could then match a wrong
    // size.
    if (!frame || !path || !*path || width <= 0 || height <= 0 || frameType != SnapFrameType ||
        qint64(size) != qint64(width) * height * 4)
        return -1;
    // This QImage wraps the caller's buffer without copying it, so the frame must stay valid until
    // save returns.
    const QImage picture(reinterpret_cast<const uchar*>(frame), width, height, width * 4, QImage::Format_RGB32);
    Os::WholeFile file(QString::fromUtf8(path));
    // Format 1 writes JPG with the quality held to 0 to 100; other values write BMP, where -1
    // leaves the quality to Qt. Commit is reached only after a complete save.
    if (!file.Open() ||
        !picture.save(&file, format == 1 ? "JPG" : "BMP", format == 1 ? qBound(0, quality, 100) : -1))
        return -1;
    return file.Commit() ? 0 : -1;
}

int CRenderComponentImp::CaptureFrameForRecord(int port, char* buffer, int size, int* written, int format)
{
    if (!Find(port))
        return -1;
    // Created on the first capture and then shared by the ports. Its two functions keep a plain
    // pointer to this component, so it must not use them after the component is gone.
    if (!m_recordCapture)
        m_recordCapture = std::make_shared<CRecordFrameCapture>(
            [this](std::function<void()> job) { m_worker.Post(0, std::move(job)); },
            [this](const RenderNotifyEvent& event) { Post(event); });
    return m_recordCapture->Capture(port, GetShownFrame(port), buffer, size, written, format);
}

// Returns 1 for success and 0 for failure, unlike the neighbouring calls that use 0 and -1. Type 0
// removes the split.
int CRenderComponentImp::SetPicSplitMode(int port, int type)
{
    Port* entry = Find(port);
    if (!entry || type < 0 || type > 2)
        return 0;
    entry->splitType = type;
    LayOutSplit(*entry);
    return 1;
}

// Regions are fractions of the picture, so each must be non-empty and lie within 0 to 1 on both
// axes. One bad region refuses the whole list. A list set while no split is active is kept and
// used once SetPicSplitMode turns one on.
int CRenderComponentImp::SetPicSplitRegions(int port, const std::vector<QRectF>& regions)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    for (const QRectF& region : regions) {
        if (!QRectF(0, 0, 1, 1).contains(region) || region.isEmpty())
            return -1;
    }
    entry->splitRegions = regions;
    LayOutSplit(*entry);
    return 0;
}

QImage CRenderComponentImp::GetShownFrame(int port) const
{
    const auto it = m_ports.find(port);
    return it == m_ports.end() || !it->second.surface ? QImage() : it->second.surface->Frame();
}

int64_t CRenderComponentImp::GetShownTimeMs(int port) const
{
    const auto it = m_ports.find(port);
    return it == m_ports.end() ? 0 : it->second.shownTimeMs;
}

// "1+3": the overview in the top-left quarter, regions in the other three. "1+5": a 3 x 3 grid, the
// overview over its top-left 2 x 2 block, the regions down the right column and along the bottom row.
void CRenderComponentImp::LayOutSplit(Port& port)
{
    port.view.cells.clear();
    // Counts the region cells without the overview: type 1 gives 3 regions in 4 cells, type 2
    // gives 5 in 6, and type 0 leaves the cell list empty.
    const int count = port.splitType == 1 ? 3 : port.splitType == 2 ? 5 : 0;
    if (count > 0) {
        const double t = 1.0 / 3;
        const std::vector<QRectF> cells =
            port.splitType == 1
                ? std::vector<QRectF>{QRectF(0, 0, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5),
                                      QRectF(0.5, 0.5, 0.5, 0.5)}
                : std::vector<QRectF>{QRectF(0, 0, 2 * t, 2 * t), QRectF(2 * t, 0, t, t), QRectF(2 * t, t, t, t),
                                      QRectF(0, 2 * t, t, t),     QRectF(t, 2 * t, t, t), QRectF(2 * t, 2 * t, t, t)};
        port.view.cells.push_back({cells[0], QRectF(0, 0, 1, 1)});
        for (int i = 0; i < count; ++i) {
            // Region i goes into cell i + 1, because cell 0 is the overview. A cell without a
            // region shows the whole picture: with type 2 and two regions, cells 3 to 5 do so.
            // Surplus regions are ignored.
            const QRectF source = i < int(port.splitRegions.size()) ? port.splitRegions[i] : QRectF(0, 0, 1, 1);
            port.view.cells.push_back({cells[i + 1], source});
        }
    }
    // Needed for type 0 too, so that the emptied cell list reaches the display.
    ApplyView(port);
}

// The picture as the window shows it, handed to the notify callbacks; the buffer goes with the event. It is
// drawn as the surface paints, not grabbed from the widget: a grab first sends the pending move and resize
// events of every widget of the window, from inside whatever asked for the picture.
void CRenderComponentImp::DeliverSnapshot(int portNumber, Port& port)
{
    port.snapPending = false;
    QImage picture;
    if (port.surface && port.surface->isVisible())
        picture = port.surface->Shown();
    // A hidden surface, or one that yields no painted picture, falls back to its raw frame, which
    // lacks what painting adds.
    if (picture.isNull() && port.surface)
        picture = port.surface->Frame();
    picture = picture.convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return;
    // RGB32 has four bytes per pixel, so 640 x 480 gives rows of 2560 bytes and a buffer of
    // 1228800.
    const int rowBytes = picture.width() * 4;
    RenderNotifyEvent event;
    event.nKind = RENDER_NOTIFY_SNAPSHOT;
    event.nPort = portNumber;
    event.nFrameSize = rowBytes * picture.height();
    event.nFrameWidth = picture.width();
    event.nFrameHeight = picture.height();
    event.nFrameType = SnapFrameType;
    event.pFrame = new char[size_t(event.nFrameSize)];
    // Copied row by row so that the buffer has no gaps between rows, whatever row stride the
    // QImage uses.
    for (int y = 0; y < picture.height(); ++y)
        memcpy(event.pFrame + size_t(y) * size_t(rowBytes), picture.constScanLine(y), size_t(rowBytes));
    // The event is captured by value, as the local one is gone when the job runs; the copy still
    // points to the same pixel buffer.
    m_worker.Post(0, [this, event]() {
        std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
        // The loop runs over a copy of the list, so a callback that changes m_notify does not
        // upset it. The mutex is recursive, so the same thread may lock it again from inside a
        // callback.
        const auto callbacks = m_notify;
        for (const auto& entry : callbacks)
            entry.first(0, &event, entry.second);
        // Nobody to take the frame over.
        if (callbacks.empty())
            delete[] event.pFrame;
    });
}

} // namespace Nexa
