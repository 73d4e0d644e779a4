#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>
#include <ctime>
#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "timeofdaytexts.h"

namespace {
const int kHeight = 40;
const int kBandTop = 27;      // the record band starts here
const int kLowerBandY = 28;   // mouse: from here down is the record band
const quint32 kDay = 86400;
const quint32 kHour = 3600;

const QColor kSegmentColours[6] = {QColor(0, 255, 0),   QColor(255, 0, 0),   QColor(255, 255, 0),
                                   QColor(231, 129, 39), QColor(0, 255, 255), QColor(255, 0, 255)};

struct ScaleStep
{
    float above;     // the level holds for ratios above this
    int major;       // seconds
    int minor;       // seconds
    int minorCount;  // minor ticks per major
    int majorCount;
    int labelStep;   // minutes
};

const ScaleStep kLevels[8] = {
    {0.6f, 7200, 1800, 4, 12, 120},  {0.45f, 3600, 900, 4, 24, 60}, {0.3f, 3600, 900, 4, 24, 60},
    {0.2f, 1800, 600, 3, 48, 30},    {0.12f, 900, 300, 3, 96, 15},  {0.06f, 300, 60, 5, 288, 10},
    {0.005f, 300, 60, 5, 288, 5},    {-1.0f, 60, 30, 2, 1440, 1},
};

bool IsDst(quint32 time)
{
    return QDateTime::fromSecsSinceEpoch(qint64(time), Qt::LocalTime).isDaylightTime();
}

// IsDst for many times in a row: the date-time class asks the C library the same question, but reads the
// zone again for every time, which costs a file look-up per record of a long answer. The caller reads the
// zone once (tzset) before the first.
bool IsDstInZoneRead(quint32 time)
{
    const time_t t = time_t(time);
    struct tm parts;
    if (localtime_r(&t, &parts) == nullptr)
        return IsDst(time);
    return parts.tm_isdst > 0;
}

QString LocalText(quint32 time)
{
    return QDateTime::fromSecsSinceEpoch(qint64(time), Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

TimeProgressScene::TimeProgressScene(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    QFile css(QStringLiteral("./Skin/theme1/playback/timeprogress.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));
}

quint32 TimeProgressScene::Shifted(quint32 time) const
{
    return m_dstShift && IsDst(time) ? time + kHour : time;
}

quint32 TimeProgressScene::Back(quint32 time) const
{
    return m_dstShift && IsDst(time) ? time - kHour : time;
}

void TimeProgressScene::SetTimeRange(const QDateTime& begin, const QDateTime& end, quint32 showBegin,
                                     quint32 showEnd, quint32 shadeBegin, quint32 shadeEnd, bool shade)
{
    const quint32 b = quint32(begin.toSecsSinceEpoch());
    const quint32 e = quint32(end.toSecsSinceEpoch());
    m_rangeBegin = b;
    m_rangeEnd = quint32(e - b) >= kDay ? e : b + kDay;
    if (showBegin != 0 && showEnd != 0) {
        m_showBegin = showBegin;
        m_showEnd = showEnd;
    } else {
        m_showBegin = b;
        m_showEnd = e;
    }
    if (m_dstShift) {
        if (IsDst(m_rangeBegin)) {
            m_rangeBegin += kHour;
            m_rangeEnd += kHour;
        }
        if (IsDst(m_showBegin)) {
            m_showBegin += kHour;
            m_showEnd += kHour;
            if (m_showBegin > m_rangeEnd) {
                m_showBegin = m_rangeEnd - 1;
                m_showEnd = m_rangeEnd;
            }
        }
    }
    if (shade && shadeBegin != 0 && shadeEnd != 0 && shadeBegin < shadeEnd
        && !(showBegin == shadeBegin && showEnd == shadeEnd)) {
        const quint32 shift = m_dstShift && IsDst(m_showBegin) ? kHour : 0;
        m_shadeBegin = shadeBegin + shift;
        m_shadeEnd = shadeEnd + shift;
        m_shadeShown = true;
    } else {
        m_shadeBegin = 0;
        m_shadeEnd = 0;
        m_shadeShown = false;
    }
    update();
}

void TimeProgressScene::SetRecordList(const QVector<RecordTimeRegion>& records, bool shift)
{
    m_records = records;
    m_dstShift = shift;
    m_drawRecords.clear();
    m_drawRecords.reserve(records.size());
    if (shift)
        tzset();
    for (RecordTimeRegion region : records) {
        if (shift) {
            region.begin = IsDstInZoneRead(region.begin) ? region.begin + kHour : region.begin;
            region.end = IsDstInZoneRead(region.end) ? region.end + kHour : region.end;
        }
        m_drawRecords.append(region);
    }
    m_layerValid = false;
    update();
}

void TimeProgressScene::SetCutState(bool cut)
{
    m_cutFollowsPlay = false;
    if (cut) {
        m_cutState = true;
        m_cutHandle = 1;
        m_cutBegin = m_playPos;
        if (quint64(m_playPos) + kHour <= m_rangeEnd) {
            m_cutEnd = m_playPos + kHour;
        } else {
            // Near the range's end the cut runs to the last second but one, and always ends after it begins
            // (also in the last minute), so a clip taken from it is never reversed.
            m_cutEnd = m_rangeEnd - 1 > m_playPos ? m_rangeEnd - 1 : m_playPos + 1;
        }
    } else {
        m_cutState = false;
        m_cutHandle = -1;
        m_cutBegin = 0;
        m_cutEnd = 0;
        m_cutSeconds = 0;
        m_cutHandleDrag = false;
    }
    update();
}

void TimeProgressScene::SetCutFollowsPlay(bool follow)
{
    if (!m_cutState)
        return;
    m_cutFollowsPlay = follow;
    if (follow) {
        m_cutEnd = m_playPos > m_cutBegin ? m_playPos : m_cutBegin + 1;
        update();
    }
}

void TimeProgressScene::SetCutVisible(bool visible)
{
    if (m_showPlayPos == visible)
        return;
    m_showPlayPos = visible;
    update();
}

void TimeProgressScene::SetCurrentTime(const QDateTime& time)
{
    // The operator's hand holds the marker until the button comes up.
    if (m_pressed)
        return;
    m_playPos = Shifted(quint32(time.toSecsSinceEpoch()));
    m_prevPlayPos = m_playPos;
    if (m_cutState && m_cutFollowsPlay && m_playPos > m_cutBegin && m_playPos <= m_rangeEnd)
        m_cutEnd = m_playPos;
    update();
}

void TimeProgressScene::GetCutRange(TimeCutRange& range) const
{
    const quint32 shift = m_dstShift && IsDst(m_showBegin) ? kHour : 0;
    range.begin = m_cutBegin - shift;
    range.end = m_cutEnd - shift;
    range.recorded = m_cutSeconds;
}

quint32 TimeProgressScene::TimeAt(int x) const
{
    if (m_width <= 0)
        return m_showBegin;
    const quint64 span = quint32(m_showEnd - m_showBegin);
    return m_showBegin + quint32(quint64(quint32(x)) * span / quint64(m_width));
}

float TimeProgressScene::XOf(quint32 time) const
{
    const quint32 span = m_showEnd - m_showBegin;
    if (span == 0)
        return 0.0f;
    return float(quint32(time - m_showBegin)) * float(m_width) / float(span);
}

float TimeProgressScene::ShowRatio() const
{
    const quint32 range = m_rangeEnd - m_rangeBegin;
    return range == 0 ? 1.0f : float(quint32(m_showEnd - m_showBegin)) / float(range);
}

quint32 TimeProgressScene::ClampedOffset(quint32 time) const
{
    if (time <= m_showBegin)
        return 0;
    return qMin(quint32(time - m_showBegin), quint32(m_showEnd - m_showBegin));
}

// --- painting ---------------------------------------------------------------------------------------------

bool TimeProgressScene::LayerKey::operator==(const LayerKey& other) const
{
    return showBegin == other.showBegin && showEnd == other.showEnd && rangeBegin == other.rangeBegin &&
           rangeEnd == other.rangeEnd && width == other.width && size == other.size && ratio == other.ratio;
}

void TimeProgressScene::SetLayerCached(bool cached)
{
    m_layerCached = cached;
    update();
}

void TimeProgressScene::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        m_layerValid = false;
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TimeProgressScene::PaintLayer(QPainter& painter)
{
    painter.fillRect(rect(), QColor(39, 40, 44));
    painter.fillRect(QRect(0, kBandTop, width(), height() - kBandTop), QColor(16, 16, 16));
    if (m_showBegin == m_showEnd)
        return;
    PaintSegments(painter);
    PaintTicks(painter);
    PaintLabels(painter);
}

void TimeProgressScene::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (!m_layerCached) {
        PaintLayer(painter);
    } else {
        LayerKey key;
        key.showBegin = m_showBegin;
        key.showEnd = m_showEnd;
        key.rangeBegin = m_rangeBegin;
        key.rangeEnd = m_rangeEnd;
        key.width = m_width;
        key.size = size();
        key.ratio = devicePixelRatioF();
        if (!m_layerValid || !(key == m_layerKey) || m_layer.isNull()) {
            // In the window's own format, so that the text is smoothed as it is when drawn straight.
            m_layer = QImage(size() * key.ratio, QImage::Format_ARGB32_Premultiplied);
            m_layer.setDevicePixelRatio(key.ratio);
            // Text in points takes the window's resolution, not an image's default.
            m_layer.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
            m_layer.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
            QPainter layer(&m_layer);
            layer.setFont(painter.font());
            layer.setPen(painter.pen());
            layer.setBrush(painter.brush());
            layer.setRenderHints(painter.renderHints());
            PaintLayer(layer);
            m_layerKey = key;
            m_layerValid = true;
        }
        painter.drawImage(0, 0, m_layer);
    }
    if (m_showBegin == m_showEnd)
        return;
    PaintShade(painter);
    if (m_showPlayPos)
        PaintPosition(painter);
}

void TimeProgressScene::PaintSegments(QPainter& painter)
{
    // Every segment of a type is one band between two x positions, filled and outlined (one pixel) in its
    // own opaque colour. Bands that overlap, touch, or leave a gap the outlines close (at most one pixel)
    // cover the same pixels as one band from the first's left to the last's right, so they are drawn as one,
    // and the bands go to the painter as plain rectangles: a long answer has far more segments than the bar
    // has pixels, and one path of thousands of rectangles is slow to fill.
    std::vector<std::pair<float, float>> spans[6];
    // A band whose end comes before its start winds the other way and may cut a hole where it crosses
    // another: a type holding one is drawn as a single path, as given.
    bool backwards[6] = {};
    const float past = float(m_width) + 2.0f;
    for (const RecordTimeRegion& region : m_drawRecords) {
        if (region.end < m_showBegin || region.type > 5)
            continue;
        const float left = region.begin <= m_showBegin ? 0.0f : XOf(region.begin);
        const float right = XOf(region.end);
        if (right < left)
            backwards[region.type] = true;
        else if (left > past && !backwards[region.type])
            continue;
        spans[region.type].emplace_back(left, right);
    }
    QVector<QRectF> bands;
    for (int type = 0; type < 6; ++type) {
        std::vector<std::pair<float, float>>& list = spans[type];
        if (list.empty())
            continue;
        painter.setPen(kSegmentColours[type]);
        painter.setBrush(kSegmentColours[type]);
        if (backwards[type]) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (const RecordTimeRegion& region : m_drawRecords) {
                if (region.end < m_showBegin || region.type != quint32(type))
                    continue;
                const float left = region.begin <= m_showBegin ? 0.0f : XOf(region.begin);
                path.addRect(QRectF(QPointF(left, kBandTop), QPointF(XOf(region.end), kHeight)));
            }
            painter.drawPath(path);
            continue;
        }
        std::sort(list.begin(), list.end());
        bands.clear();
        size_t i = 0;
        while (i < list.size()) {
            const float left = list[i].first;
            float right = list[i].second;
            ++i;
            while (i < list.size() && list[i].first <= right + 1.0f) {
                right = std::max(right, list[i].second);
                ++i;
            }
            bands.append(QRectF(QPointF(left, kBandTop), QPointF(right, kHeight)));
        }
        painter.drawRects(bands);
    }
}

void TimeProgressScene::PaintTicks(QPainter& painter)
{
    const float ratio = ShowRatio();
    m_scaleLevel = 7;
    for (int level = 0; level < 8; ++level) {
        if (ratio > kLevels[level].above) {
            m_scaleLevel = level;
            break;
        }
    }
    const ScaleStep& level = kLevels[m_scaleLevel];
    const float span = float(quint32(m_showEnd - m_showBegin));
    const float firstMajor = float(level.major - m_showBegin % quint32(level.major)) * m_width / span;
    const float firstMinor = float(level.minor - m_showBegin % quint32(level.minor)) * m_width / span;
    const float majorSpacing = level.major * m_width / span;
    const float minorSpacing = level.minor * m_width / span;
    QPainterPath ticks;
    for (int i = 0; i < level.majorCount; ++i) {
        const float x = firstMajor + i * majorSpacing;
        if (x > m_width)
            break;
        ticks.moveTo(x, 18);
        ticks.lineTo(x, 26);
        for (int j = 0; j < level.minorCount; ++j) {
            const float minorX = firstMinor + i * majorSpacing + j * minorSpacing;
            ticks.moveTo(minorX, 22);
            ticks.lineTo(minorX, 26);
        }
    }
    painter.setPen(QPen(QColor(125, 126, 127), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ticks);
}

QList<QPair<float, QString>> TimeProgressScene::TimeLabels() const
{
    QList<QPair<float, QString>> labels;
    const int stepMinutes = kLevels[m_scaleLevel].labelStep;
    const quint32 stepSeconds = quint32(stepMinutes) * 60;
    const QDateTime shownBegin = QDateTime::fromSecsSinceEpoch(qint64(Back(m_showBegin)), Qt::LocalTime);
    const int s = shownBegin.time().msecsSinceStartOfDay() / 1000;
    const int m = s / 60;
    const quint32 firstOffset = stepSeconds - quint32(s) % stepSeconds;
    const quint32 span = m_showEnd - m_showBegin;
    if (span == 0)
        return labels;
    const float pixelsPerStep = float(m_width) * float(stepSeconds) / float(span);
    // A long span repeats the same few times of day many times over: each is measured once.
    const QFontMetrics metrics = fontMetrics();
    std::vector<int> widths(1440, -1);
    const auto add = [&](int i) {
        const int index = ((m / stepMinutes + 1) * stepMinutes + i * stepMinutes) % 1440;
        const QString text = TimeOfDayText(index);
        float x = float(firstOffset) * pixelsPerStep / float(stepSeconds) + pixelsPerStep * i - 13;
        int& width = widths[size_t(index)];
        if (width < 0)
            width = metrics.horizontalAdvance(text);
        // Kept 30 pixels from the right edge, or as far as a wider font needs to show the whole text.
        x = qBound(0.0f, x, float(qMax(0, m_width - qMax(30, width))));
        labels.append(qMakePair(x, text));
    };
    for (int i = 0; firstOffset + quint64(i) * stepSeconds <= span; ++i)
        add(i);
    // A span shorter than one step (a short local recording) would show no time at all: it gets the first
    // boundary past its end, at the right edge.
    if (labels.isEmpty())
        add(0);
    return labels;
}

void TimeProgressScene::PaintLabels(QPainter& painter)
{
    painter.setPen(QColor(185, 185, 185));
    // A long span repeats the same few times of day thousands of times: each text is laid out once, and
    // its glyphs go wherever it stands, placed as drawing the text places them (baseline at 15).
    struct LaidOut
    {
        QList<QGlyphRun> runs;
        qreal ascent = 0;
    };
    QHash<QString, LaidOut> laidOut;
    for (const auto& label : TimeLabels()) {
        auto it = laidOut.find(label.second);
        if (it == laidOut.end()) {
            QTextLayout layout(label.second, painter.font(), painter.device());
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            it = laidOut.insert(label.second, {layout.glyphRuns(), line.isValid() ? line.ascent() : 0});
        }
        for (const QGlyphRun& run : it->runs)
            painter.drawGlyphRun(QPointF(label.first, 15 - it->ascent), run);
    }
}

void TimeProgressScene::PaintShade(QPainter& painter)
{
    if (!m_shadeShown || m_shadeBegin == 0 || m_shadeEnd == 0 || m_shadeBegin >= m_shadeEnd)
        return;
    const float a = XOf(m_showBegin + ClampedOffset(m_shadeBegin));
    const float b = XOf(m_showBegin + ClampedOffset(m_shadeEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(160, 160, 160, 120));
    painter.drawRect(QRectF(0, 0, a, height()));
    painter.drawRect(QRectF(b, 0, width() - b, height()));
}

void TimeProgressScene::PaintPosition(QPainter& painter)
{
    if (m_cutState) {
        if (m_cutHandle == -1)
            return;
        const float a = XOf(m_showBegin + ClampedOffset(m_cutBegin));
        const float b = XOf(m_showBegin + ClampedOffset(m_cutEnd));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 20, 150));
        painter.drawRect(QRectF(0, 0, a, height()));
        painter.drawRect(QRectF(b, 0, width() - b, height()));
        painter.setPen(QColor(255, 0, 0));
        painter.drawLine(QPointF(a, 1), QPointF(a, 39));
        if (m_cutEnd != 0)
            painter.drawLine(QPointF(b, 1), QPointF(b, 39));
        PaintCutBox(painter, int(a), int(b));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 0, 0));
        painter.drawRect(QRectF(a - 6, 36, 6, 4));
        painter.drawRect(QRectF(b, 36, 6, 4));
        m_cutBeginHit = QRectF(a - 6, 0, 12, 40);
        m_cutEndHit = QRectF(b - 6, 0, 12, 40);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(219, 219, 219));
    const float x = XOf(m_playPos);
    painter.drawLine(QPointF(x, 0), QPointF(x, 40));
    if (m_cutState || !(m_showBegin < m_playPos && m_playPos < m_showEnd))
        return;
    const int centre = int(x + 0.5f);
    const int left = qBound(0, centre - 65, qMax(0, width() - 130));
    m_labelRect = QRect(left, 0, 130, 15);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(219, 219, 219));
    painter.setPen(Qt::black);
    painter.drawRoundedRect(m_labelRect, 8, 8);
    QFont font = painter.font();
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(m_labelRect, Qt::AlignCenter, LocalText(Back(m_playPos)));
    painter.setPen(Qt::NoPen);
    const QPointF pointer[3] = {QPointF(centre - 3, 14), QPointF(centre, 18), QPointF(centre + 3, 14)};
    painter.drawPolygon(pointer, 3);
}

void TimeProgressScene::PaintCutBox(QPainter& painter, int a, int b)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(219, 219, 219));
    QRect box(b + 3, 2, 165, 36);
    int offset = b;
    if (width() < b + 3 + 165 && 165 < a - 3) {
        box.moveLeft(a - 3 - 165);
        offset = a - 170;
    }
    painter.drawRoundedRect(box, 5, 20, Qt::RelativeSize);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const quint32 shift = m_dstShift && IsDst(m_showBegin) ? kHour : 0;
    const quint32 cutBegin = m_cutBegin - shift;
    const quint32 cutEnd = m_cutEnd - shift;
    quint32 recorded = 0;
    for (const RecordTimeRegion& region : m_records) {
        const quint32 from = qMax(region.begin, cutBegin);
        const quint32 to = qMin(region.end, cutEnd);
        if (to > from)
            recorded += to - from;
    }
    m_cutSeconds = recorded;
    const QString range = QTime(0, 0).addSecs(int(recorded % kDay)).toString(QStringLiteral("hh:mm:ss"));

    painter.setPen(Qt::black);
    painter.drawText(QRect(offset + 10, 2, 50, 12), Qt::AlignLeft | Qt::AlignVCenter, tr("Start:"));
    painter.drawText(QRect(offset + 10, 14, 50, 12), Qt::AlignLeft | Qt::AlignVCenter, tr("End:"));
    painter.drawText(QRect(offset + 10, 26, 50, 12), Qt::AlignLeft | Qt::AlignVCenter, tr("Range:"));
    painter.drawText(QRect(offset + 60, 2, 115, 12), Qt::AlignLeft | Qt::AlignVCenter, LocalText(cutBegin));
    painter.drawText(QRect(offset + 60, 14, 115, 12), Qt::AlignLeft | Qt::AlignVCenter, LocalText(cutEnd));
    painter.drawText(QRect(offset + 60, 26, 115, 12), Qt::AlignLeft | Qt::AlignVCenter, range);
}

// --- mouse --------------------------------------------------------------------------------------------------

void TimeProgressScene::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (point.y() < kLowerBandY || m_panning) {
        if (m_labelRect.contains(point)) {
            m_posDrag = true;
            m_pressed = true;
        } else {
            m_anchorX = point.x();
        }
        m_cutHandleDrag = false;
    } else if (m_cutState && (m_cutBeginHit.contains(point) || m_cutEndHit.contains(point))) {
        // The handles keep their last painted place; outside the cut state they are not there to grab. Where
        // the two overlap (a cut of a few seconds), the press takes the handle on its side of the middle: the
        // begin's tab lies left of its line, the end's right of its line.
        const bool both = m_cutBeginHit.contains(point) && m_cutEndHit.contains(point);
        const bool end = both ? point.x() >= (m_cutBeginHit.center().x() + m_cutEndHit.center().x()) / 2
                              : m_cutEndHit.contains(point);
        m_cutHandle = end ? 1 : 0;
        m_cutHandleDrag = true;
        // A handle taken by hand holds the cut where the operator puts it.
        m_cutFollowsPlay = false;
    } else {
        m_cutHandleDrag = false;
        m_prevPlayPos = m_playPos;
        m_playPos = TimeAt(point.x());
        update();
        m_pressed = true;
        m_seekSent = false;
    }
    if (m_cutState && event->button() == Qt::RightButton) {
        emit SignalExitCutState();
        m_cutState = false;
    }
    setCursor(Qt::OpenHandCursor);
}

void TimeProgressScene::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (point.x() < 0 || point.x() > width())
        return;
    if (!m_panning && ((m_labelRect.contains(point) && m_posDrag) || point.y() >= kLowerBandY)) {
        const quint32 t = TimeAt(point.x());
        if (!m_cutState || !m_cutHandleDrag) {
            m_playPos = t;
            if (m_dragSeek) {
                m_seekSent = true;
                emit SignalClicked(Back(t));
            }
        } else if (m_cutHandle == 0) {
            if (t < m_cutEnd)
                m_cutBegin = t;
        } else if (m_cutHandle == 1) {
            if (t > m_cutBegin)
                m_cutEnd = t;
        }
        m_posDrag = true;
    } else if (!m_posDrag && m_scaleEnabled) {
        PanTo(point.x());
    }
    update();
}

void TimeProgressScene::PanTo(int x)
{
    const int dx = x - m_anchorX;
    const quint32 span = m_showEnd - m_showBegin;
    const quint32 shift = m_width > 0 ? quint32(quint64(quint32(qAbs(dx))) * span / quint64(m_width)) : 0;
    if (dx > 0) {
        if (qint64(m_showBegin) - qint64(shift) < qint64(m_rangeBegin)) {
            m_showBegin = m_rangeBegin;
            m_showEnd = m_rangeBegin + span;
        } else {
            m_showBegin -= shift;
            m_showEnd -= shift;
        }
    } else {
        if (quint64(m_showEnd) + shift > quint64(m_rangeEnd)) {
            m_showBegin = m_rangeEnd - span;
            m_showEnd = m_rangeEnd;
        } else {
            m_showBegin += shift;
            m_showEnd += shift;
        }
    }
    m_panning = true;
    m_anchorX = x;
    emit SignalScaleChanged(Back(m_showBegin), Back(m_showEnd));
}

void TimeProgressScene::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (!rect().contains(point)) {
        // Released off the bar: nothing is sought, but the press, drag and pan end all the same, or the
        // marker would stay deaf to playback until the next click. A marker the press moved without a
        // seek goes back to where the playback is.
        if (m_pressed && !m_seekSent)
            m_playPos = m_prevPlayPos;
        EndPress();
        return;
    }
    auto landsOnRecord = [this](quint32 t) {
        for (const RecordTimeRegion& region : m_drawRecords) {
            if (region.begin <= t && t <= region.end)
                return true;
        }
        return false;
    };
    if (point.y() >= kLowerBandY && !m_panning) {
        const quint32 t = TimeAt(point.x());
        if (!landsOnRecord(t)) {
            m_playPos = m_prevPlayPos;
        } else if (!m_cutHandleDrag) {
            m_playPos = t;
            m_prevPlayPos = t;
            emit SignalClicked(Back(t));
        }
    } else if (m_labelRect.contains(point)) {
        const quint32 t = TimeAt(point.x());
        if (!landsOnRecord(t)) {
            m_playPos = m_prevPlayPos;
        } else {
            m_playPos = t;
            m_prevPlayPos = t;
            emit SignalClicked(Back(t));
        }
    }
    EndPress();
}

void TimeProgressScene::EndPress()
{
    m_panning = false;
    m_posDrag = false;
    m_cutHandleDrag = false;
    m_pressed = false;
    m_seekSent = false;
    setCursor(Qt::ArrowCursor);
    update();
}

void TimeProgressScene::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (!m_scaleEnabled || delta == 0)
        return;
    if (delta > 0 && ShowRatio() < 0.005f)
        return;
    const double left = 0;
    const double right = width() - 1;
    const double x = event->position().x();
    if (!(left < x && x < right))
        return;
    const double f = (x - left) / (right - x);
    const double dl = f > 1 ? 50 : 50 * f;
    const double dr = f > 1 ? 50 / f : 50;
    const double span = double(quint32(m_showEnd - m_showBegin));
    const double w = m_width > 0 ? double(m_width) : 1.0;
    if (delta < 0) {
        qint64 begin = qint64(double(m_showBegin) + left * span / w - dl * span / w);
        const double newSpan = double(qint64(m_showEnd) - begin);
        qint64 end = qint64(double(begin) + right * newSpan / w + dr * newSpan / w);
        begin = qMax(begin, qint64(m_rangeBegin));
        end = qMin(end, qint64(m_rangeEnd));
        m_showBegin = quint32(begin);
        m_showEnd = quint32(end);
    } else {
        const qint64 begin = qint64(double(m_showBegin) + left * span / w + dl * span / w);
        const double newSpan = double(qint64(m_showEnd) - begin);
        const qint64 end = qint64(double(begin) + right * newSpan / w - dr * newSpan / w);
        // On a bar narrower than the zoom steps the far side would overtake the near one.
        if (end <= begin)
            return;
        m_showBegin = quint32(begin);
        m_showEnd = quint32(end);
    }
    emit SignalScaleChanged(Back(m_showBegin), Back(m_showEnd));
    update();
}

void TimeProgressScene::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_width = width();
}
