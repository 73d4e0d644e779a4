// The grid's geometry, its painting into the back buffer and the mouse: hover picks draw or erase, a drag
// grows a span on its row, the release applies it or refuses a fifth period.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/timezonegridwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"

namespace {

const QColor kBackground(47, 51, 55);
const QColor kQuarterLine(219, 219, 219);
constexpr int kLeft = 100;
constexpr int kTop = 110;
constexpr int kRowPitch = 45;
constexpr int kRowHeight = 25;
constexpr int kCells = 96;
constexpr int kMinutesPerDay = 1440;
constexpr int kStep = 15;
constexpr int kInformationOk = 0x4000;

} // namespace

// Whole pixels per quarter hour; the remainder of the division stays unused. A width of 892 gives
// (892 - 124) / 96 = 8 and rows of 768 pixels; below 220 the result is 0 or negative, and DayRect
// then returns null.
int TimeZoneGridWidget::CellWidth() const
{
    return (width() - 124) / kCells;
}

QRect TimeZoneGridWidget::DayRect(int row) const
{
    const int cell = CellWidth();
    if (cell <= 0 || row < 0 || row >= m_rows.size())
        return QRect();
    return QRect(kLeft, kTop + kRowPitch * row, kCells * cell, kRowHeight);
}

int TimeZoneGridWidget::MinuteAt(int x) const
{
    const int rowWidth = kCells * CellWidth();
    // With 8-pixel cells, x = 400 gives 300 * 1440 / 768 = 562, that is 09:22. An x left of the
    // row can give a negative minute, so mouseMoveEvent handles the edges itself.
    return rowWidth > 0 ? (x - kLeft) * kMinutesPerDay / rowWidth : 0;
}

QRect TimeZoneGridWidget::BlockRect(int row, uint32_t start, uint32_t end) const
{
    const QRect day = DayRect(row);
    // The row is 96 cells wide, so multiples of 15 minutes land exactly on grid lines: with
    // 8-pixel cells, 480 to 720 covers x 356 to 484. The product is taken in 64 bits before the
    // division.
    const int from = day.left() + int(int64_t(day.width()) * start / kMinutesPerDay);
    const int to = day.left() + int(int64_t(day.width()) * end / kMinutesPerDay);
    return QRect(from, day.top() + 2, to - from, day.height() - 2);
}

void TimeZoneGridWidget::DrawGridLines(int row)
{
    const QRect day = DayRect(row);
    const int cell = CellWidth();
    // One line more than there are cells, to close the last one. Every fourth line is a full hour
    // and starts two pixels higher than the quarters.
    for (int i = 0; i <= kCells; ++i) {
        const int x = day.left() + i * cell;
        if (i % 4 == 0) {
            m_painter->setPen(Qt::white);
            m_painter->drawLine(x, day.top(), x, day.bottom());
        } else {
            m_painter->setPen(kQuarterLine);
            m_painter->drawLine(x, day.top() + 2, x, day.bottom());
        }
    }
}

void TimeZoneGridWidget::RedrawDay(int row)
{
    // Before the first resize there is no painter yet; resizeEvent draws the rows then.
    if (!m_painter || DayRect(row).isNull())
        return;
    const QRect day = DayRect(row);
    m_painter->fillRect(day.adjusted(0, 2, 0, 0), kBackground);
    for (const TimePeriod& period : m_rows[row])
        m_painter->drawImage(BlockRect(row, period.first, period.second), m_periodImage);
    // The lines come last, otherwise the fills would cover them.
    DrawGridLines(row);
}

void TimeZoneGridWidget::DrawLabels()
{
    m_painter->setPen(Qt::white);
    const QFontMetrics metrics(font());
    for (int row = 0; row < m_rows.size(); ++row) {
        const QRect day = DayRect(row);
        if (day.isNull())
            continue;
        const QString label = RowLabel(row);
        const QSize box(metrics.horizontalAdvance(label), metrics.height());
        m_painter->drawText(QRect(QPoint(50, day.top() + (kRowHeight - box.height()) / 2), box),
                            Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    const QRect first = DayRect(0);
    if (first.isNull())
        return;
    for (int hour = 0; hour <= 24; ++hour) {
        const QString number = QString::number(hour);
        const QSize box(metrics.horizontalAdvance(number), metrics.height());
        // Four cells make an hour, so the number sits centred over its hour line: with 8-pixel
        // cells, 12 goes to 100 + 12 * 32 = 484.
        const int centre = kLeft + hour * (first.width() / 24);
        m_painter->drawText(QRect(QPoint(centre - box.width() / 2, 109 - box.height()), box), Qt::AlignCenter,
                            number);
    }
}

// Paints the span into the buffer and leaves m_rows alone. Painting over the old state is enough
// because a span never shrinks during a drag; a refused one is wiped by RedrawDay on release.
void TimeZoneGridWidget::DrawDragPreview()
{
    if (!m_painter || m_dragMode == DragIdle || DayRect(m_dragRow).isNull())
        return;
    const QRect block = BlockRect(m_dragRow, uint32_t(m_dragStart), uint32_t(m_dragEnd));
    if (m_dragMode == DragDraw)
        m_painter->drawImage(block, m_periodImage);
    else
        m_painter->fillRect(block, kBackground);
    DrawGridLines(m_dragRow);
    update(DayRect(m_dragRow));
}

void TimeZoneGridWidget::ShowDragTip()
{
    const QRect day = DayRect(m_dragRow);
    if (m_dragMode == DragIdle || day.isNull())
        return;
    // An end that reaches kEndOfDay is shown as kLastMinute; the span itself keeps its end.
    const int end = m_dragEnd >= int(TimeZonePeriods::kEndOfDay) ? int(TimeZonePeriods::kLastMinute) : m_dragEnd;
    const QString text = QStringLiteral("%1 %2 - %3")
                             .arg(m_dragMode == DragDraw ? tr("Added:") : tr("Removed:"))
                             .arg(QString::asprintf("%02d:%02d", m_dragStart / 60, m_dragStart % 60))
                             .arg(QString::asprintf("%02d:%02d", end / 60, end % 60));
    const int textWidth = QFontMetrics(font()).boundingRect(text).width();
    QToolTip::showText(mapToGlobal(QPoint(day.left() + (day.width() - textWidth) / 2, day.top() - 50)), text);
}

void TimeZoneGridWidget::SetDragMode(uint8_t mode)
{
    if (mode == m_dragMode)
        return;
    m_dragMode = mode;
    if (mode == DragDraw)
        setCursor(m_drawCursor);
    else if (mode == DragErase)
        setCursor(m_eraseCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void TimeZoneGridWidget::UpdateHoverState(const QPoint& pos)
{
    const QRect pointerArea(kLeft, kTop, width() - 124, height() - 160);
    if (!pointerArea.contains(pos) || m_editMode == Nexa::OperatorNone) {
        // m_dragRow keeps its old value here; it is the idle mode that stops the preview, the tip
        // and the release from acting. In view mode this is what blocks painting.
        SetDragMode(DragIdle);
        return;
    }
    m_dragRow = -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        const QRect hit = DayRect(row).adjusted(0, 2, 0, 0);
        if (DayRect(row).isNull() || !hit.contains(pos))
            continue;
        m_dragRow = row;
        const int minute = MinuteAt(pos.x());
        // The span starts empty at the left edge of the cell: minute 562 gives 555 for both ends.
        // The choice between draw and erase uses the exact minute.
        m_dragStart = m_dragEnd = minute / kStep * kStep;
        SetDragMode(TimeZonePeriods::Contains(m_rows[row], uint32_t(minute)) ? DragErase : DragDraw);
        return;
    }
    SetDragMode(DragIdle);
}

void TimeZoneGridWidget::mousePressEvent(QMouseEvent* event)
{
    // The pointer may not have moved since the last release, so the row is looked up again. The
    // copy taken below lets the release undo a refused change.
    UpdateHoverState(event->pos());
    if (m_dragRow >= 0 && m_dragRow < m_rows.size())
        m_savedRow = m_rows[m_dragRow];
    QWidget::mousePressEvent(event);
}

void TimeZoneGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        UpdateHoverState(event->pos());
        return;
    }
    const QRect day = DayRect(m_dragRow);
    if (m_dragRow < 0 || day.isNull())
        return;
    // Only x counts: the drag stays on its row, and the span only grows while the button is held.
    const int x = event->pos().x();
    bool changed = false;
    // Beyond either edge the span jumps to the day's end or start, so a fast drag off the row
    // still reaches it.
    if (x > day.right()) {
        if (m_dragEnd != kMinutesPerDay) {
            m_dragEnd = kMinutesPerDay;
            changed = true;
        }
    } else if (x <= day.left()) {
        if (m_dragStart != 0) {
            m_dragStart = 0;
            changed = true;
        }
    } else {
        const int minute = MinuteAt(x);
        const int snapped = minute / kStep * kStep;
        // From an empty span at 555, minute 563 moves the end to 570, so the cell under the
        // pointer is taken whole. Minute 570 itself does not pass the end yet; 571 makes it 585.
        if (minute > m_dragEnd) {
            m_dragEnd = snapped + kStep;
            changed = true;
        } else if (minute < m_dragStart) {
            m_dragStart = snapped;
            changed = true;
        }
    }
    if (changed)
        DrawDragPreview();
    ShowDragTip();
}

void TimeZoneGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_dragRow < 0 || m_dragRow >= m_rows.size())
        return;
    TimePeriodList& row = m_rows[m_dragRow];
    if (m_dragMode == DragErase)
        TimeZonePeriods::RemovePeriod(row, uint32_t(m_dragStart), uint32_t(m_dragEnd));
    else if (m_dragMode == DragDraw)
        TimeZonePeriods::AddPeriod(row, uint32_t(m_dragStart), uint32_t(m_dragEnd));
    else
        return;

    // Both operations are checked, as erasing can raise the count too: 09:00 to 10:00 taken out of
    // 08:00 to 12:00 leaves two periods. Within the limit nothing is redrawn, since the preview
    // has already painted the span.
    if (row.size() > TimeZonePeriods::kMaxPeriods) {
        row = m_savedRow;
        RedrawDay(m_dragRow);
        update(DayRect(m_dragRow));
        m_savedRow.clear();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Exceed the maximum number of allowed selections!"),
                                             kInformationOk);
    }
    m_dragRow = -1;
    SetDragMode(DragIdle);
}

void TimeZoneGridWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawImage(0, 0, m_backBuffer);
}

void TimeZoneGridWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The old painter has to let go of the image before it is replaced. The new one starts with
    // its own defaults, so the widget's font is set again.
    m_painter.reset();
    m_backBuffer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_backBuffer.fill(kBackground);
    m_painter.reset(new QPainter(&m_backBuffer));
    m_painter->setFont(font());
    DrawLabels();
    for (int row = 0; row < m_rows.size(); ++row) {
        RedrawDay(row);
        const QRect day = DayRect(row);
        m_rowButtons[row]->move(day.left() + day.width() + 5, day.top());
    }
    m_nameLabel->setGeometry(100, 10, 60, 24);
    m_nameEdit->setGeometry(165, 10, m_nameEditWidth, 24);
    m_saveButton->setGeometry(width() - 240, height() - 40, 75, 24);
    m_cancelButton->setGeometry(width() - 150, height() - 40, 75, 24);
    PlaceExtraControls();
    ApplyEditMode();
    update();
}
