#include "sim/simframedrawer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <QPainter>
#include <QPainterPath>

#include "sim/simframe.h"
#include "sim/simptz.h"

namespace Sim {

namespace {
// Two buffers may be held by the render path (the latest delivered and the one painted); one more is drawn.
const size_t kMaxBuffers = 4;
// Kept while nobody holds them: the picture shown and the one drawn next.
const size_t kKeptBuffers = 2;
// Degrees across the picture of a head at zoom 1, as the PTZ component turns for 3D positioning.
const double kWideFieldOfView = 60.0;
// One trip of the mark down its track and back.
const qint64 kMarkPeriodMs = 2000;
const QColor kMarkColour(70, 220, 250);

std::atomic<bool> g_changingEveryFrame{true};

// Copies the pixels of from, starting at fromAt, over area of to; both images have one format.
void CopyPixels(const QImage& from, const QPoint& fromAt, QImage* to, const QRect& area)
{
    const int bytes = to->depth() / 8;
    for (int y = 0; y < area.height(); ++y) {
        std::memcpy(to->scanLine(area.y() + y) + area.x() * bytes,
                    from.constScanLine(fromAt.y() + y) + fromAt.x() * bytes, size_t(area.width()) * bytes);
    }
}
} // namespace

void FrameDrawer::SetChangingEveryFrame(bool changing)
{
    g_changingEveryFrame.store(changing, std::memory_order_relaxed);
}

bool FrameDrawer::ChangingEveryFrame()
{
    return g_changingEveryFrame.load(std::memory_order_relaxed);
}

FrameDrawer::FrameDrawer(const QString& deviceName, const QString& serialNumber, int channel, const QSize& size,
                         bool fisheye, QImage::Format format)
    : m_size(std::max(size.width(), 16), std::max(size.height(), 16)), m_fisheye(fisheye), m_format(format),
      m_serial(serialNumber.toStdString()), m_hash(DeviceHash(serialNumber)), m_channel(channel)
{
    const int w = m_size.width();
    const int h = m_size.height();
    m_font.setBold(true);
    m_font.setPixelSize(std::max(8, h / 8));
    m_name = QStringLiteral("%1\nCH %2").arg(deviceName).arg(channel + 1, 2, 10, QLatin1Char('0'));
    m_nameRect = QRect(w / 20, h / 10, w - w / 10, h / 2 - h / 10);
    m_timeRect = QRect(w / 20, h / 2 + h / 40, w - w / 10, std::max(10, h / 5));
    m_ptzRect = QRect(w / 20, m_timeRect.bottom() + 1, w - w / 10, std::max(10, h / 5));
    // The mark runs in the margin left of the text (which starts at w / 20), from the name's top to the
    // time line's bottom, clear of the tag strip along the top edge.
    m_markSize = std::max(4, std::min(w / 24, h / 12));
    m_markTop = m_nameRect.top();
    m_markTravel = std::max(0, m_timeRect.bottom() - m_markSize - m_markTop);
}

QRect FrameDrawer::MarkAt(qint64 msec) const
{
    const qint64 phase = msec % kMarkPeriodMs;
    const qint64 half = kMarkPeriodMs / 2;
    const qint64 along = phase < half ? phase : kMarkPeriodMs - phase;
    const int y = m_markTop + int(along * m_markTravel / half);
    const int x = std::max(0, m_size.width() / 40 - m_markSize / 2);
    return QRect(x, y, m_markSize, m_markSize);
}

QRect FrameDrawer::MarkRect(const QDateTime& time) const
{
    return ChangingEveryFrame() ? MarkAt(time.time().msecsSinceStartOfDay()) : QRect();
}

void FrameDrawer::RestoreStill(QPainter* painter, const QRect& area, const QString& ptz) const
{
    if (ptz.isEmpty()) {
        // No copy of the still picture is kept at full size: it is drawn again inside the area.
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
        DrawBackdrop(painter);
        if (area.intersects(m_nameRect))
            DrawName(painter);
        painter->restore();
    } else {
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(area.topLeft(), m_scene, area);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void FrameDrawer::SetSensorPanels(int panels)
{
    m_panels = panels >= 2 ? std::min(panels, 16) : 0;
}

QImage FrameDrawer::Backdrop() const
{
    QImage backdrop(m_size, QImage::Format_RGB32);
    QPainter painter(&backdrop);
    DrawBackdrop(&painter);
    return backdrop;
}

void FrameDrawer::DrawBackdrop(QPainter* target) const
{
    const int w = m_size.width();
    const int h = m_size.height();
    QPainter& painter = *target;
    // Each device and channel has its own colour.
    const int hue = (m_hash + m_channel * 47) % 360;
    painter.fillRect(QRect(QPoint(0, 0), m_size), QColor::fromHsv(hue, 120, 90));
    const int barWidth = std::max(4, w / 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 140, 130));
    for (int x = -2 * barWidth; x < w + h; x += 2 * barWidth) {
        const QPoint bar[4] = {QPoint(x, h), QPoint(x + barWidth, h), QPoint(x + barWidth + h / 2, 0),
                               QPoint(x + h / 2, 0)};
        painter.drawPolygon(bar, 4);
    }
    if (m_panels >= 2) {
        QFont font = m_font;
        font.setPixelSize(std::max(8, h / 14));
        painter.setFont(font);
        for (int i = 0; i < m_panels; ++i) {
            const int left = i * w / m_panels;
            const int right = (i + 1) * w / m_panels;
            painter.fillRect(QRect(left, 0, right - left, h), QColor::fromHsv((hue + 30 * i) % 360, 90, 60, 110));
            painter.setPen(QPen(Qt::white, std::max(1, w / 400)));
            if (i > 0)
                painter.drawLine(left, 0, left, h);
            painter.drawText(QRect(left, h - h / 8, right - left, h / 8), Qt::AlignCenter, QStringLiteral("S%1").arg(i + 1));
            painter.setPen(Qt::NoPen);
        }
    }
    if (m_fisheye) {
        // A fisheye lens sees a circle; the corners stay dark.
        QPainterPath outside;
        outside.addRect(QRectF(QPointF(0, 0), m_size));
        QPainterPath circle;
        circle.addEllipse(QPointF(w / 2.0, h / 2.0), h / 2.0, h / 2.0);
        painter.fillPath(outside.subtracted(circle), Qt::black);
    }
}

void FrameDrawer::DrawName(QPainter* painter) const
{
    painter->setFont(m_font);
    painter->setPen(Qt::white);
    painter->drawText(m_nameRect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, m_name);
}

QImage FrameDrawer::Scene(const PtzPosition& position) const
{
    QImage scene = Backdrop();
    const double w = scene.width();
    const double h = scene.height();
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pixels per degree: the picture spans the wide field of view at zoom 1 and a zoom-th of it beyond.
    const double ppd = w * std::max(1.0, position.zoom) / kWideFieldOfView;
    auto panX = [&](double pan) {
        double d = std::fmod(pan - position.pan, 360.0);
        if (d < -180.0)
            d += 360.0;
        else if (d >= 180.0)
            d -= 360.0;
        return w / 2 + d * ppd;
    };
    auto tiltY = [&](double tilt) { return h / 2 + (tilt - position.tilt) * ppd; };

    QFont label = m_font;
    label.setPixelSize(std::max(8, m_font.pixelSize() / 2));
    painter.setFont(label);
    for (int pan = 0; pan < 360; pan += 10) {
        const double x = panX(pan);
        if (x < -1 || x > w + 1)
            continue;
        painter.setPen(QPen(QColor(255, 255, 255, pan % 90 == 0 ? 140 : 70), pan % 90 == 0 ? 2 : 1));
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
        painter.setPen(QColor(255, 255, 255, 160));
        painter.drawText(QPointF(x + 3, h - 3), QString::number(pan));
    }
    for (int tilt = -30; tilt <= 120; tilt += 10) {
        const double y = tiltY(tilt);
        if (y < -1 || y > h + 1)
            continue;
        painter.setPen(QPen(QColor(255, 255, 255, tilt == 0 ? 140 : 70), tilt == 0 ? 2 : 1));
        painter.drawLine(QPointF(0, y), QPointF(w, y));
    }
    // Something to aim at: a target 3 degrees across.
    const QPointF target(panX(0.0), tiltY(20.0));
    painter.setPen(QPen(QColor(255, 200, 60, 200), 2));
    painter.setBrush(Qt::NoBrush);
    for (double r : {1.5, 0.75})
        painter.drawEllipse(target, r * ppd, r * ppd);
    DrawName(&painter);
    return scene;
}

QImage FrameDrawer::Frame(const QDateTime& time)
{
    // The local second the picture shows, found without asking the time zone (as the epoch's second would):
    // recorders ask for a picture of every channel many times a second.
    const qint64 ofDay = time.time().msecsSinceStartOfDay();
    const qint64 second = time.date().toJulianDay() * 86400 + ofDay / 1000;
    const qint64 msec = ChangingEveryFrame() ? ofDay : -1;
    PtzPosition position;
    const QString ptz = PtzDomes::Instance()->Position(m_serial, m_channel, &position)
                            ? PtzDomes::CaptionOf(position)
                            : QString();
    if (!ptz.isEmpty() && ptz != m_sceneCaption) {
        m_scene = Scene(position);
        m_sceneCaption = ptz;
    }
    // The picture of this moment is out already: the same buffer again, also while others hold it (they only
    // read it), so that a still picture stays one picture downstream.
    for (size_t i = 0; i < m_buffers.size(); ++i) {
        const size_t at = (m_last + i) % m_buffers.size();
        if (m_buffers[at].second == second && m_buffers[at].msec == msec && m_buffers[at].ptz == ptz) {
            m_last = at;
            return m_buffers[at].image;
        }
    }
    for (size_t i = 0; i < m_buffers.size(); ++i) {
        const size_t at = (m_next + i) % m_buffers.size();
        if (m_buffers[at].image.isDetached()) {
            size_t chosen = at;
            DropSpareBuffers(chosen);
            Buffer& buffer = m_buffers[chosen];
            m_next = (chosen + 1) % m_buffers.size();
            m_last = chosen;
            Update(buffer, time, second, msec, ptz);
            return buffer.image;
        }
    }
    // Every buffer is held elsewhere: start one more, with nothing of a picture in it yet.
    Buffer fresh;
    fresh.image = QImage(m_size, m_format);
    Update(fresh, time, second, msec, ptz);
    if (m_buffers.size() < kMaxBuffers) {
        m_buffers.push_back(fresh);
        m_last = m_buffers.size() - 1;
    } else {
        m_buffers[m_next] = fresh;
        m_last = m_next;
        m_next = (m_next + 1) % m_buffers.size();
    }
    return fresh.image;
}

bool FrameDrawer::HasFreeBuffer(int buffers) const
{
    if (static_cast<int>(m_buffers.size()) < buffers)
        return true;
    return std::any_of(m_buffers.begin(), m_buffers.end(), [](const Buffer& buffer) { return buffer.image.isDetached(); });
}

void FrameDrawer::DropSpareBuffers(size_t& keep)
{
    // Made while the holders were late: once they let go again, the buffers beyond the two a steady stream
    // needs go, the one about to be drawn into stays.
    for (size_t i = m_buffers.size(); i-- > 0 && m_buffers.size() > kKeptBuffers;) {
        if (i == keep || !m_buffers[i].image.isDetached())
            continue;
        m_buffers.erase(m_buffers.begin() + std::ptrdiff_t(i));
        if (i < keep)
            --keep;
    }
}

void FrameDrawer::Update(Buffer& buffer, const QDateTime& time, qint64 second, qint64 msec, const QString& ptz)
{
    const bool whole = !buffer.still || buffer.ptz != ptz;
    const QRect mark = msec >= 0 ? MarkAt(msec) : QRect();
    const QRect tagRect = FrameTagRect(m_size);
    if (!whole && buffer.second == second && ptz.isEmpty() && !buffer.mark.intersects(m_timeRect) &&
        !buffer.mark.intersects(tagRect) && !mark.intersects(m_timeRect) && !mark.intersects(tagRect)) {
        // Only the mark moved (the picture of every frame but one a second): its old square comes back from
        // the still strip and the new one is copied in, both as plain pixels, with no painter to set up.
        EnsureTrack();
        if (!buffer.mark.isEmpty()) {
            const QRect area = buffer.mark.intersected(m_trackRect);
            CopyPixels(m_track, area.topLeft() - m_trackRect.topLeft(), &buffer.image, area);
        }
        if (!mark.isEmpty()) {
            if (m_markPixels.isNull()) {
                m_markPixels = QImage(mark.size(), m_format);
                m_markPixels.fill(kMarkColour);
            }
            CopyPixels(m_markPixels, QPoint(0, 0), &buffer.image, mark.intersected(buffer.image.rect()));
        }
        buffer.mark = mark;
        buffer.msec = msec;
        return;
    }
    QPainter painter(&buffer.image);
    if (whole) {
        // A new buffer, or the head moved (or went) since this one was drawn: the whole picture changed.
        if (ptz.isEmpty()) {
            DrawBackdrop(&painter);
            DrawName(&painter);
        } else {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, m_scene);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        DrawTexts(&painter, time, ptz);
        buffer.still = true;
    } else {
        if (!buffer.mark.isEmpty()) {
            // Everything under the mark's old square again, as a fresh picture of this time has it there.
            RestoreUnderMark(&painter, buffer.mark, ptz);
            painter.save();
            painter.setClipRect(buffer.mark);
            // The texts are drawn only where the square overlaps them (in small pictures only).
            if (buffer.mark.intersects(m_timeRect))
                DrawTime(&painter, time);
            if (!ptz.isEmpty() && buffer.mark.intersects(m_ptzRect))
                DrawCaption(&painter, ptz);
            if (buffer.mark.intersects(FrameTagRect(m_size)))
                DrawTag(&painter, m_size, time);
            painter.restore();
        }
        if (buffer.second != second) {
            RestoreStill(&painter, m_timeRect, ptz);
            DrawTime(&painter, time);
            DrawTag(&painter, buffer.image.size(), time);
        }
    }
    buffer.mark = mark;
    if (!buffer.mark.isEmpty())
        painter.fillRect(buffer.mark, kMarkColour);
    buffer.ptz = ptz;
    buffer.second = second;
    buffer.msec = msec;
}

void FrameDrawer::RestoreUnderMark(QPainter* painter, const QRect& mark, const QString& ptz)
{
    if (!ptz.isEmpty()) {
        RestoreStill(painter, mark, ptz);
        return;
    }
    EnsureTrack();
    const QRect area = mark.intersected(m_trackRect);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(area.topLeft(), m_track, area.translated(-m_trackRect.topLeft()));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void FrameDrawer::EnsureTrack()
{
    if (!m_track.isNull())
        return;
    // The still picture along the mark's track, drawn once, so that the mark's old square is copied back
    // rather than drawn again. Only the strip is drawn: a whole picture for it would be one more of full size
    // for every stream starting at once.
    m_trackRect = QRect(MarkAt(0).topLeft(), QSize(m_markSize, m_markTravel + m_markSize))
                      .intersected(QRect(QPoint(0, 0), m_size));
    m_track = QImage(m_trackRect.size(), m_format);
    QPainter still(&m_track);
    still.translate(-m_trackRect.topLeft());
    DrawBackdrop(&still);
    DrawName(&still);
}

void FrameDrawer::DrawTime(QPainter* painter, const QDateTime& time) const
{
    painter->setFont(m_font);
    painter->setPen(Qt::white);
    painter->drawText(m_timeRect, Qt::AlignHCenter | Qt::AlignTop, time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void FrameDrawer::DrawTag(QPainter* painter, const QSize& size, const QDateTime& time) const
{
    FrameTag tag;
    tag.deviceHash = m_hash;
    tag.channel = m_channel;
    tag.secondOfDay = static_cast<uint32_t>(time.time().msecsSinceStartOfDay() / 1000);
    DrawFrameTag(painter, size, tag);
}

void FrameDrawer::DrawCaption(QPainter* painter, const QString& ptz) const
{
    // A PTZ channel's head position, so a picture tells where the dome looks.
    QFont small = m_font;
    small.setPixelSize(std::max(8, m_font.pixelSize() * 2 / 3));
    painter->setFont(small);
    painter->setPen(QColor(255, 230, 120));
    painter->drawText(m_ptzRect, Qt::AlignHCenter | Qt::AlignTop, ptz);
}

void FrameDrawer::DrawTexts(QPainter* painter, const QDateTime& time, const QString& ptz) const
{
    DrawTime(painter, time);
    if (!ptz.isEmpty())
        DrawCaption(painter, ptz);
    DrawTag(painter, m_size, time);
}

} // namespace Sim
