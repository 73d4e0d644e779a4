/*
 * Converts between pixels and seconds of the day in both directions: paintEvent turns section
 * times into bars, and the mouse handlers turn pointer positions into seconds that go out as
 * signals. Both directions use the same 3-pixel offset and a span of width minus 4, so a bar edge
 * and a press at the same x agree up to rounding. An accepted press stores its row and x; later
 * moves and releases report that stored row, and the tool tip opens at that x. Dragging changes no
 * section here: the bars change only through SetSections.
 */
#include "LocalNvr/RecordPlan/qrecplancontrol.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kAxisLeft = 3;     // the kind legend takes the first pixels
constexpr int kDaySeconds = 86400;
constexpr int kHitScaleTop = 21; // presses over the scale band are not on a row

// Indexed by record kind, so this order decides which picture a row and its bars get. The paths
// are relative to the working directory of the process.
const char* const kKindImages[kRecPlanKinds] = {
    "./Skin/theme1/Vaultor/color_green.png", "./Skin/theme1/Vaultor/color_yellow.png",
    "./Skin/theme1/Vaultor/color_red.png", "./Skin/theme1/Vaultor/color_blue.png",
    "./Skin/theme1/Vaultor/color_orange.png"};

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QRecPlanControl::QRecPlanControl(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held. With it the owner also gets
    // hover moves, told apart by the last argument of sgnOnMouseMove.
    setMouseTracking(true);
    for (int n = 0; n < kRecPlanKinds; ++n)
        m_kindImages[n].load(QLatin1String(kKindImages[n]));
}

QRecPlanControl::~QRecPlanControl() = default;

void QRecPlanControl::SetDay(int nDay)
{
    m_nDay = nDay;
}

void QRecPlanControl::SetShowTimeScale(bool bShow)
{
    m_bShowTimeScale = bShow;
    repaint();
}

void QRecPlanControl::SetSections(const QList<RecPlanBarSection>& sections)
{
    m_sections.clear();
    m_sections.append(sections);
    repaint();
}

void QRecPlanControl::ShowSectionTip(bool bDraw, int nBegin, int nEnd)
{
    // The range only grows until the release resets it: 3600..7200 followed by 7200..9000 shows
    // 01:00:00 to 02:30:00, and dragging back does not shrink it.
    m_nTipBegin = std::min(m_nTipBegin, nBegin);
    m_nTipEnd = std::max(m_nTipEnd, nEnd);
    const QString prefix = bDraw ? tr("Draw time section ") : tr("Erase time section ");
    m_tipText = prefix
        + tr("from %1:%2:%3 to %4:%5:%6")
              .arg(TwoDigits(m_nTipBegin / 3600), TwoDigits(m_nTipBegin / 60 % 60), TwoDigits(m_nTipBegin % 60),
                   TwoDigits(m_nTipEnd / 3600), TwoDigits(m_nTipEnd / 60 % 60), TwoDigits(m_nTipEnd % 60));
    QToolTip::showText(mapToGlobal(QPoint(m_nPressX, -40)), m_tipText);
}

double QRecPlanControl::Scale() const
{
    // Pixels per second: a width of 868 gives 864 / 86400 = 0.01, so an hour takes 36 pixels.
    return (width() - 1.0 - kAxisLeft) / kDaySeconds;
}

int QRecPlanControl::SecondAt(int x) const
{
    // (x - 3) / ((W - 4) / 86400) in whole numbers, so that the right end is exactly 86400.
    const qint64 span = width() - 1 - kAxisLeft;
    if (span <= 0)
        return 0;
    // The product is 64-bit because 32 bits would overflow beyond 24855 pixels. With a width of
    // 868, x = 103 gives 100 * 86400 / 864 = 10000, which is 02:46:40, and x = 867 gives 86400.
    return static_cast<int>(qint64(x - kAxisLeft) * kDaySeconds / span);
}

int QRecPlanControl::ClampedSecondAt(int x) const
{
    // The bar keeps the mouse while a button is held, so the pointer may lie beyond either end.
    if (x < kAxisLeft)
        return 0;
    return std::min(SecondAt(x), kDaySeconds);
}

int QRecPlanControl::HitTop() const
{
    return m_bShowTimeScale ? kHitScaleTop : 0;
}

void QRecPlanControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    const int top = HitTop();
    if (pos.x() < kAxisLeft || pos.x() > width() - 1 || pos.y() < top || pos.y() >= height() - 1)
        return;
    const double rowHeight = (height() - top - 1) / 5.0;
    // With the scale shown and a height of 70, a row is (70 - 21 - 1) / 5 = 9.6 pixels, so y = 45
    // gives 24 / 9.6 = 2.5 and row 2. The cap keeps the index inside the five kinds.
    const int row = std::min(static_cast<int>((pos.y() - top) / rowHeight), kRecPlanKinds - 1);
    m_nPressedRow = row;
    m_nPressX = pos.x();
    emit sgnOnLBtnDown(m_nDay, row, std::min(SecondAt(pos.x()), kDaySeconds));
}

void QRecPlanControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int second = ClampedSecondAt(event->pos().x());
    QToolTip::hideText();
    // An inverted, empty range, so that the first min and max of the next drag take over its
    // values whatever they are.
    m_nTipBegin = kDaySeconds;
    m_nTipEnd = 0;
    emit sgnOnLBtnUp(m_nDay, m_nPressedRow, second);
}

void QRecPlanControl::mouseMoveEvent(QMouseEvent* event)
{
    // An equality test, not a bit test: holding a second button along with the left one reports
    // false.
    const bool leftOnly = event->buttons() == Qt::LeftButton;
    emit sgnOnMouseMove(m_nDay, m_nPressedRow, ClampedSecondAt(event->pos().x()), leftOnly);
}

void QRecPlanControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit sgnOnMouseLeave(m_nDay);
}

void QRecPlanControl::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const double scale = Scale();
    const double band = h * 2.0 / 7.0;
    // A height of 70 gives a band of 20 and a top of 21; the row lines then fall at 21, 31, 40,
    // 50, 59 and 69, the last being the bottom pixel.
    const int top = m_bShowTimeScale ? static_cast<int>(band + 1) : 0;
    const double rowHeight = (h - top - 1) / 5.0;
    const int rowPixels = static_cast<int>(rowHeight + 0.5);
    auto rowY = [&](int row) { return static_cast<int>(top + row * rowHeight + 0.5); };

    QPainter painter(this);
    painter.setPen(QColor(93, 100, 109));
    painter.setBrush(QColor(93, 100, 109));
    painter.drawRect(rect());
    if (m_bShowTimeScale) {
        painter.setPen(QColor(58, 62, 67));
        painter.setBrush(QColor(58, 62, 67));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, static_cast<int>(band))));
    }

    for (int row = 0; row < kRecPlanKinds; ++row) {
        if (!m_kindImages[row].isNull())
            painter.drawPixmap(QRect(0, rowY(row), kAxisLeft, rowPixels), m_kindImages[row]);
    }
    for (const RecPlanBarSection& section : m_sections) {
        // The owner never passes another kind or a reversed range; such a bar is not painted.
        if (section.nType < 0 || section.nType >= kRecPlanKinds || section.nEnd < section.nBegin)
            continue;
        const QPixmap& image = m_kindImages[section.nType];
        if (image.isNull())
            continue;
        // With a width of 868, a section from 08:00 to 10:00 starts at 3 + 288 = 291 and is 72
        // pixels wide.
        const int x = static_cast<int>(kAxisLeft + section.nBegin * scale + 0.5);
        const int width = static_cast<int>((section.nEnd - section.nBegin) * scale + 0.5);
        painter.drawPixmap(QRect(x, rowY(section.nType), width, rowPixels), image);
    }

    if (m_bShowTimeScale) {
        // Half-hour steps over the same offset and span as the bars, so the 08:00 tick (i = 16)
        // also lands on 291 at a width of 868.
        const double step = (w - 4) / 48.0;
        const int baseline = static_cast<int>(band + 1);
        // Small enough that "24" fits between its place and the right edge, and the digits above the ticks.
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        for (int i = 0; i <= 48; ++i) {
            const int x = static_cast<int>(kAxisLeft + i * step + 0.5);
            painter.setPen(QColor(0, 0, 0));
            painter.drawLine(x, baseline - (i % 2 == 0 ? 8 : 4), x, baseline);
            if (i % 2 != 0)
                continue;
            const int hour = i / 2;
            int textX = x;
            if (hour == 24)
                textX = w - 14;
            else if (hour >= 10)
                textX = x - 6;
            else if (hour >= 1)
                textX = x - 3;
            painter.setPen(QColor(255, 255, 255));
            painter.drawText(textX, baseline - 10, QString::number(hour));
        }
    }

    // The grid is drawn after the bars so that they do not hide it.
    painter.setPen(QColor(119, 119, 119));
    for (int j = 0; j <= 5; ++j)
        painter.drawLine(0, rowY(j), w, rowY(j));
    const double hourStep = (w - 4) / 24.0;
    for (int k = 0; k < 24; ++k) {
        const int x = static_cast<int>(kAxisLeft + k * hourStep + 0.5);
        painter.drawLine(x, top, x, h);
    }
}
