/*
 * Shows a plus sign with an optional count on a button that fills the whole widget, and reports
 * its click as SignalAdd. The pictures are drawn in code for the current size, so each change of
 * the count or the size goes through Redraw, which makes new ones for the normal, hover and
 * pressed states.
 */
#include "ACS/ACSAuthorityManager/addsmallgroupbutton.h"

#include <QPainter>
#include <QPixmap>

#include "View/Common/pixmapbuttonex.h"

namespace AccessControlUI {

namespace {
constexpr int kPlusLength = 58;
const QColor kBackground(QStringLiteral("#3A3E43"));
const QColor kLine(QStringLiteral("#131314"));
const QColor kActiveBorder(QStringLiteral("#0569FF"));

int Half(double value)
{
    // Cuts toward zero: 101 gives 50, and -18, from a height of 40 less the plus length of 58,
    // gives -9.
    return static_cast<int>(value / 2.0);
}

// One state image: border, plus sign (lowered by shift pixels) and, for a count above 0, the count.
QPixmap DrawState(int w, int h, int count, const QColor& border, int shift)
{
    // At least one pixel each way, because a pixmap without size cannot be painted on.
    QPixmap image(qMax(w, 1), qMax(h, 1));
    image.fill(kBackground);
    QPainter painter(&image);
    QPen thin(border, 1);
    QPen thick(kLine, 8);
    // Flat ends keep the bars exactly 58 long; square ones would add half the pen width, 4 pixels,
    // at each end.
    thick.setCapStyle(Qt::FlatCap);
    painter.setPen(thin);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setPen(thick);
    const int l = kPlusLength;
    // In a 100 by 100 image the bar runs from y 21 to 79 at x 50; the pressed picture, with shift
    // 1, from 22 to 80.
    painter.drawLine(Half(w), Half(h - l) + shift, Half(w), Half(h + l) + shift);
    painter.drawLine(Half(w - l), Half(h) + shift, Half(w + l), Half(h) + shift);
    if (count > 0) {
        QFont font = painter.font();
        font.setPointSize(20);
        painter.setFont(font);
        // The text starts at the right end of the plus, with its baseline 2 pixels above the lower
        // edge.
        painter.drawText(Half(w + l), h - 2, QString::number(count));
    }
    return image;
}
} // namespace

AddSmallGroupButton::AddSmallGroupButton(QWidget* parent)
    : QWidget(parent)
    , m_button(new PixmapButtonEx(this))
{
    connect(m_button, &QPushButton::clicked, this, &AddSmallGroupButton::SignalAdd);
    m_button->setGeometry(0, 0, width(), height());
    Redraw();
}

void AddSmallGroupButton::SetCount(int count)
{
    m_count = count;
    Redraw();
}

void AddSmallGroupButton::IncreaseCount()
{
    ++m_count;
    Redraw();
}

void AddSmallGroupButton::DecreaseCount()
{
    --m_count;
    Redraw();
}

void AddSmallGroupButton::resizeEvent(QResizeEvent* event)
{
    // No layout manages the button, so its geometry has to follow the widget by hand.
    m_button->setGeometry(0, 0, width(), height());
    Redraw();
    QWidget::resizeEvent(event);
}

void AddSmallGroupButton::Redraw()
{
    const int w = width();
    const int h = height();
    const QPixmap normal = DrawState(w, h, m_count, kLine, 0);
    const QPixmap hover = DrawState(w, h, m_count, kActiveBorder, 0);
    const QPixmap pressed = DrawState(w, h, m_count, kActiveBorder, 1);
    m_button->SetPixmaps(normal, hover, pressed, QPixmap(), QPixmap());
}

} // namespace AccessControlUI
