#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {
constexpr int kHeight = 40;
constexpr int kBandY = 27;      // the record band starts here
constexpr int kLowerBandY = 28; // mouse tests: from here down is the record band
constexpr uint32_t kDay = 86400;
constexpr uint32_t kHour = 3600;

const QColor kRecordColours[6] = {QColor(0, 255, 0),   QColor(255, 0, 0),   QColor(255, 255, 0),
                                  QColor(231, 129, 39), QColor(0, 255, 255), QColor(255, 0, 255)};

struct ScaleSteps
{
    uint32_t major;
    uint32_t minor;
    int minorsPerMajor;
    int majors;
    int labelMinutes;
};
const ScaleSteps kSteps[8] = {
    {7200, 1800, 4, 12, 120}, {3600, 900, 4, 24, 60},  {3600, 900, 4, 24, 60},  {1800, 600, 3, 48, 30},
    {900, 300, 3, 96, 15},    {300, 60, 5, 288, 10},   {300, 60, 5, 288, 5},    {60, 30, 2, 1440, 1},
};

int LevelOf(float ratio)
{
    const float bounds[7] = {0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.06f, 0.005f};
    for (int level = 0; level < 7; ++level) {
        if (ratio > bounds[level])
            return level;
    }
    return 7;
}

QString LocalText(uint32_t secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

TimeProgressScene::TimeProgressScene(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    QFile css(QStringLiteral("./Skin/theme1/playback/timeprogress.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));
}

TimeProgressScene::~TimeProgressScene() = default;

bool TimeProgressScene::InDaylightTime(uint32_t time)
{
    return QDateTime::fromSecsSinceEpoch(qint64(time)).isDaylightTime();
}

uint32_t TimeProgressScene::ToAxis(uint32_t time) const
{
    return m_bShift && InDaylightTime(time) ? time + kHour : time;
}

uint32_t TimeProgressScene::FromAxis(uint32_t time) const
{
    return m_bShift && InDaylightTime(time) ? time - kHour : time;
}

void TimeProgressScene::SetTimeRange(uint32_t begin, uint32_t end, uint32_t showBegin, uint32_t showEnd,
                                     uint32_t shadeBegin, uint32_t shadeEnd, bool shade)
{
    m_rangeBegin = begin;
    // A range is never shorter than one day.
    m_rangeEnd = uint32_t(end - begin) >= kDay ? end : begin + kDay;
    const bool shownGiven = showBegin != 0 && showEnd != 0;
    m_showBegin = shownGiven ? showBegin : begin;
    m_showEnd = shownGiven ? showEnd : end;
    if (m_bShift) {
        if (InDaylightTime(m_rangeBegin)) {
            m_rangeBegin += kHour;
            m_rangeEnd += kHour;
        }
        if (InDaylightTime(m_showBegin)) {
            m_showBegin += kHour;
            m_showEnd += kHour;
            if (m_showBegin > m_rangeEnd) {
                m_showBegin = m_rangeEnd - 1;
                m_showEnd = m_rangeEnd;
            }
        }
    }
    m_bShade = shade && shadeBegin != 0 && shadeEnd != 0 && shadeBegin < shadeEnd &&
               !(showBegin == shadeBegin && showEnd == shadeEnd);
    if (m_bShade) {
        const uint32_t add = m_bShift && InDaylightTime(m_showBegin) ? kHour : 0;
        m_shadeBegin = shadeBegin + add;
        m_shadeEnd = shadeEnd + add;
    } else {
        m_shadeBegin = m_shadeEnd = 0;
    }
    update();
}

void TimeProgressScene::SetRecordList(const std::list<RecordTimeRegion>& regions, bool shift)
{
    m_records = regions;
    m_drawRecords.clear();
    for (RecordTimeRegion region : regions) {
        if (shift) {
            region.begin += InDaylightTime(region.begin) ? kHour : 0;
            region.end += InDaylightTime(region.end) ? kHour : 0;
        }
        m_drawRecords.push_back(region);
    }
    m_bShift = shift;
    update();
}

void TimeProgressScene::SetCutState(bool on)
{
    if (on) {
        m_bCutState = true;
        m_iCutHandle = 1;
        m_cutBegin = m_playPos;
        // An hour from the play position, or what is left of the range, at least one second.
        if (uint64_t(m_playPos) + kHour <= m_rangeEnd)
            m_cutEnd = m_playPos + kHour;
        else
            m_cutEnd = std::max<uint32_t>(m_rangeEnd - 1, m_playPos + 1);
    } else {
        m_bCutState = false;
        m_iCutHandle = -1;
        m_cutBegin = m_cutEnd = m_cutRecorded = 0;
    }
    update();
}

void TimeProgressScene::SetCutVisible(bool visible)
{
    if (m_bPositionShown == visible)
        return;
    m_bPositionShown = visible;
    update();
}

void TimeProgressScene::SetCurrentTime(uint32_t time)
{
    // The operator's hand on the bar wins over the playing window.
    if (m_bPressed)
        return;
    m_playPos = m_prevPlayPos = ToAxis(time);
    update();
}

TimeCutRange TimeProgressScene::GetCutRange() const
{
    const uint32_t back = m_bShift && InDaylightTime(m_showBegin) ? kHour : 0;
    TimeCutRange range;
    range.begin = m_cutBegin - back;
    range.end = m_cutEnd - back;
    range.recorded = m_cutRecorded;
    return range;
}

float TimeProgressScene::XOfTime(uint32_t time) const
{
    const uint32_t span = m_showEnd - m_showBegin;
    if (span == 0)
        return 0.0f;
    return float(uint32_t(time - m_showBegin)) * float(m_iWidth) / float(span);
}

uint32_t TimeProgressScene::TimeAtX(int x) const
{
    if (m_iWidth <= 0)
        return m_showBegin;
    const uint64_t span = uint32_t(m_showEnd - m_showBegin);
    return m_showBegin + uint32_t(uint64_t(std::max(0, x)) * span / uint64_t(m_iWidth));
}

float TimeProgressScene::Ratio() const
{
    const uint32_t range = m_rangeEnd - m_rangeBegin;
    return range == 0 ? 1.0f : float(m_showEnd - m_showBegin) / float(range);
}

uint32_t TimeProgressScene::Clamped(uint32_t bound) const
{
    if (bound <= m_showBegin)
        return 0;
    return std::min<uint32_t>(bound - m_showBegin, m_showEnd - m_showBegin);
}

bool TimeProgressScene::IsRecorded(uint32_t time) const
{
    return std::any_of(m_drawRecords.begin(), m_drawRecords.end(),
                       [time](const RecordTimeRegion& r) { return r.begin <= time && time <= r.end; });
}

// --- painting -----------------------------------------------------------------------------------------

void TimeProgressScene::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(39, 40, 44));
    painter.fillRect(QRect(0, kBandY, width(), height() - kBandY), QColor(16, 16, 16));
    if (m_showBegin == m_showEnd)
        return;
    PaintRecords(painter);
    PaintScale(painter);
    PaintLabels(painter);
    PaintShade(painter);
    PaintCutAndPosition(painter);
}

void TimeProgressScene::PaintRecords(QPainter& painter) const
{
    QPainterPath paths[6];
    for (QPainterPath& path : paths)
        path.setFillRule(Qt::WindingFill);
    for (const RecordTimeRegion& region : m_drawRecords) {
        // A type without colour is not drawn.
        if (region.end < m_showBegin || region.type > 5)
            continue;
        const float left = region.begin <= m_showBegin ? 0.0f : XOfTime(region.begin);
        const float right = XOfTime(region.end);
        paths[region.type].addRect(QRectF(QPointF(left, kBandY), QPointF(right, kHeight)));
    }
    for (int type = 0; type < 6; ++type) {
        painter.setPen(kRecordColours[type]);
        painter.setBrush(kRecordColours[type]);
        painter.drawPath(paths[type]);
    }
}

void TimeProgressScene::PaintScale(QPainter& painter)
{
    m_iScaleLevel = LevelOf(Ratio());
    const ScaleSteps& steps = kSteps[m_iScaleLevel];
    const float span = float(m_showEnd - m_showBegin);
    const float width = float(m_iWidth);
    const float firstMajor = float(steps.major - m_showBegin % steps.major) * width / span;
    const float firstMinor = float(steps.minor - m_showBegin % steps.minor) * width / span;
    const float majorSpacing = float(steps.major) * width / span;
    const float minorSpacing = float(steps.minor) * width / span;
    QPainterPath ticks;
    for (int i = 0; i < steps.majors; ++i) {
        const float x = firstMajor + majorSpacing * float(i);
        ticks.moveTo(x, 18);
        ticks.lineTo(x, 26);
        for (int j = 0; j < steps.minorsPerMajor; ++j) {
            const float mx = firstMinor + majorSpacing * float(i) + minorSpacing * float(j);
            ticks.moveTo(mx, 22);
            ticks.lineTo(mx, 26);
        }
    }
    painter.setPen(QPen(QColor(125, 126, 127), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ticks);
}

void TimeProgressScene::PaintLabels(QPainter& painter) const
{
    const int stepMinutes = kSteps[m_iScaleLevel].labelMinutes;
    const uint32_t stepSecs = uint32_t(stepMinutes) * 60;
    const uint32_t span = m_showEnd - m_showBegin;
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(qint64(FromAxis(m_showBegin)));
    const int s = begin.time().msecsSinceStartOfDay() / 1000;
    const int m = s / 60;
    const int firstIndex = (m / stepMinutes + 1) * stepMinutes;
    const uint32_t firstOffset = stepSecs - uint32_t(s) % stepSecs;
    const float perStep = float(m_iWidth) * float(stepSecs) / float(span);
    painter.setPen(QColor(185, 185, 185));
    // Labels on the step boundaries inside the shown range.
    for (int i = 0; uint64_t(firstOffset) + uint64_t(i) * stepSecs <= span; ++i) {
        const int index = (firstIndex + i * stepMinutes) % 1440;
        const QString text = QStringLiteral("%1:%2").arg(index / 60, 2, 10, QLatin1Char('0')).arg(index % 60, 2, 10,
                                                                                                   QLatin1Char('0'));
        float x = float(firstOffset) * perStep / float(stepSecs) + perStep * float(i) - 13.0f;
        x = std::max(0.0f, std::min(x, float(m_iWidth - 30)));
        painter.drawText(QPointF(x, 15), text);
    }
}

void TimeProgressScene::PaintShade(QPainter& painter) const
{
    if (!m_bShade || m_shadeBegin == 0 || m_shadeEnd == 0 || m_shadeBegin >= m_shadeEnd)
        return;
    const float a = XOfTime(m_showBegin + Clamped(m_shadeBegin));
    const float b = XOfTime(m_showBegin + Clamped(m_shadeEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(160, 160, 160, 120));
    painter.drawRect(QRectF(0, 0, a, height()));
    painter.drawRect(QRectF(b, 0, float(width()) - b, height()));
}

void TimeProgressScene::PaintCutAndPosition(QPainter& painter)
{
    if (!m_bPositionShown)
        return;
    if (m_bCutState) {
        if (m_iCutHandle == -1)
            return;
        const float a = XOfTime(m_showBegin + Clamped(m_cutBegin));
        const float b = XOfTime(m_showBegin + Clamped(m_cutEnd));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 20, 150));
        painter.drawRect(QRectF(0, 0, a, height()));
        painter.drawRect(QRectF(b, 0, float(width()) - b, height()));
        painter.setPen(QColor(255, 0, 0));
        painter.drawLine(QPointF(a, 1), QPointF(a, 39));
        if (m_cutEnd != 0)
            painter.drawLine(QPointF(b, 1), QPointF(b, 39));
        PaintCutBox(painter, int(a), int(b));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 0, 0));
        painter.drawRect(QRectF(a - 6, 36, 6, 4));
        painter.drawRect(QRectF(b, 36, 6, 4));
        m_cutBeginArea = QRectF(a - 6, 0, 12, 40);
        m_cutEndArea = QRectF(b - 6, 0, 12, 40);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(219, 219, 219));
    const float x = XOfTime(m_playPos);
    painter.drawLine(QPointF(x, 0), QPointF(x, 40));
    if (m_bCutState || !(m_showBegin < m_playPos && m_playPos < m_showEnd))
        return;
    const int centre = int(x + 0.5f);
    const int left = std::max(0, std::min(centre - 65, width() - 130));
    m_labelRect = QRect(left, 0, 130, 15);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(219, 219, 219));
    painter.setPen(Qt::black);
    painter.drawRoundedRect(m_labelRect, 8, 8);
    QFont font = painter.font();
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(m_labelRect, Qt::AlignCenter, LocalText(FromAxis(m_playPos)));
    painter.setPen(Qt::NoPen);
    const QPointF pointer[3] = {QPointF(centre - 3, 14), QPointF(centre, 18), QPointF(centre + 3, 14)};
    painter.drawPolygon(pointer, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);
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

    const TimeCutRange cut = GetCutRange();
    uint32_t recorded = 0;
    for (const RecordTimeRegion& region : m_records) {
        const uint32_t from = std::max(region.begin, cut.begin);
        const uint32_t to = std::min(region.end, cut.end);
        if (to > from)
            recorded += to - from;
    }
    m_cutRecorded = recorded;
    const QString range = QTime(0, 0).addSecs(int(recorded)).toString(QStringLiteral("hh:mm:ss"));

    painter.setPen(Qt::black);
    const QString captions[3] = {tr("Start:"), tr("End:"), tr("Range:")};
    const QString values[3] = {LocalText(cut.begin), LocalText(cut.end), range};
    for (int row = 0; row < 3; ++row) {
        painter.drawText(QRect(offset + 10, 2 + 12 * row, 50, 12), Qt::AlignLeft | Qt::AlignVCenter, captions[row]);
        painter.drawText(QRect(offset + 60, 2 + 12 * row, 115, 12), Qt::AlignLeft | Qt::AlignVCenter, values[row]);
    }
}

// --- mouse and wheel ----------------------------------------------------------------------------------

void TimeProgressScene::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (point.y() < kLowerBandY || m_bPanning) {
        if (m_labelRect.contains(point)) {
            m_bPositionDrag = true;
            m_bPressed = true;
        } else {
            m_iAnchorX = point.x();
        }
        m_bCutHandleDrag = false;
    } else if (m_bCutState && m_cutBeginArea.contains(point)) {
        m_iCutHandle = 0;
        m_bCutHandleDrag = true;
    } else if (m_bCutState && m_cutEndArea.contains(point)) {
        m_iCutHandle = 1;
        m_bCutHandleDrag = true;
    } else {
        m_bCutHandleDrag = false;
        m_prevPlayPos = m_playPos;
        m_playPos = TimeAtX(point.x());
        update();
        m_bPressed = true;
    }
    if (m_bCutState && event->button() == Qt::RightButton) {
        emit SignalExitCutState();
        m_bCutState = false;
    }
    setCursor(Qt::OpenHandCursor);
}

void TimeProgressScene::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (point.x() < 0 || point.x() > width())
        return;
    if (!m_bPanning && ((m_labelRect.contains(point) && m_bPositionDrag) || point.y() >= kLowerBandY)) {
        const uint32_t t = TimeAtX(point.x());
        if (!m_bCutState || !m_bCutHandleDrag) {
            m_playPos = t;
            if (m_bDragSeek)
                emit SignalClicked(FromAxis(t));
        } else if (m_iCutHandle == 0) {
            if (t < m_cutEnd)
                m_cutBegin = t;
        } else if (m_iCutHandle == 1) {
            if (t > m_cutBegin)
                m_cutEnd = t;
        }
        m_bPositionDrag = true;
    } else if (!m_bPositionDrag && m_bScaleEnabled && m_iWidth > 0) {
        const int dx = point.x() - m_iAnchorX;
        const int64_t span = int64_t(m_showEnd - m_showBegin);
        const int64_t shift = int64_t(std::abs(dx)) * span / m_iWidth;
        if (dx > 0) {
            if (int64_t(m_showBegin) - shift < int64_t(m_rangeBegin)) {
                m_showBegin = m_rangeBegin;
                m_showEnd = uint32_t(int64_t(m_rangeBegin) + span);
            } else {
                m_showBegin = uint32_t(int64_t(m_showBegin) - shift);
                m_showEnd = uint32_t(int64_t(m_showEnd) - shift);
            }
        } else if (int64_t(m_showEnd) + shift > int64_t(m_rangeEnd)) {
            m_showEnd = m_rangeEnd;
            m_showBegin = uint32_t(int64_t(m_rangeEnd) - span);
        } else {
            m_showBegin = uint32_t(int64_t(m_showBegin) + shift);
            m_showEnd = uint32_t(int64_t(m_showEnd) + shift);
        }
        m_bPanning = true;
        m_iAnchorX = point.x();
        emit SignalScaleChanged(FromAxis(m_showBegin), FromAxis(m_showEnd));
    }
    update();
}

void TimeProgressScene::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    // A release off the bar seeks nothing, but ends the press: the marker follows the playing window again.
    const bool inside = point.x() >= 0 && point.x() <= width();
    if (inside) {
        const bool lower = point.y() >= kLowerBandY && !m_bPanning;
        if (lower || m_labelRect.contains(point)) {
            const uint32_t t = TimeAtX(point.x());
            // Dragging a cut handle moves no marker.
            if (!(lower && m_bCutHandleDrag)) {
                if (!IsRecorded(t)) {
                    m_playPos = m_prevPlayPos;
                } else {
                    m_playPos = m_prevPlayPos = t;
                    emit SignalClicked(FromAxis(t));
                }
            }
        }
    }
    m_bPanning = false;
    m_bPositionDrag = false;
    m_bCutHandleDrag = false;
    m_bPressed = false;
    setCursor(Qt::ArrowCursor);
    update();
}

void TimeProgressScene::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (!m_bScaleEnabled || delta == 0 || m_iWidth <= 0)
        return;
    if (delta > 0 && Ratio() < 0.005f)
        return;
    const int left = 0;
    const int right = width() - 1;
    const int x = int(event->position().x());
    if (!(left < x && x < right))
        return;
    const double f = double(x - left) / double(right - x);
    const double dl = f > 1 ? 50.0 : 50.0 * f;
    const double dr = f > 1 ? 50.0 / f : 50.0;
    const double w = double(m_iWidth);
    const double span = double(m_showEnd - m_showBegin);
    int64_t newBegin = 0;
    int64_t newEnd = 0;
    if (delta < 0) {
        newBegin = int64_t(double(m_showBegin) + left * span / w - dl * span / w);
        const double newSpan = double(int64_t(m_showEnd) - newBegin);
        newEnd = int64_t(double(newBegin) + right * newSpan / w + dr * newSpan / w);
        newBegin = std::max<int64_t>(newBegin, m_rangeBegin);
        newEnd = std::min<int64_t>(newEnd, m_rangeEnd);
    } else {
        newBegin = int64_t(double(m_showBegin) + left * span / w + dl * span / w);
        const double newSpan = double(int64_t(m_showEnd) - newBegin);
        newEnd = int64_t(double(newBegin) + right * newSpan / w - dr * newSpan / w);
    }
    m_showBegin = uint32_t(newBegin);
    m_showEnd = uint32_t(newEnd);
    emit SignalScaleChanged(FromAxis(m_showBegin), FromAxis(m_showEnd));
    update();
}

void TimeProgressScene::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_iWidth = width();
}
