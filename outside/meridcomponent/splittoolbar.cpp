/*
 * Keeps a row of layout buttons with painted icons, the custom button last. ShowSplit rebuilds the
 * numbered buttons, while the custom one is made once in the constructor and stays. Each numbered
 * button carries its count in the "windowCount" property, which the lookups read back, and a click
 * passes that count on through SignalSplit.
 */
#include "meridcomponent/splittoolbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QtMath>

namespace MeridComponent {

namespace {
constexpr int kIconSize = 18;

// A small picture of the layout: a grid of about n cells, or for the custom button a grid with one large
// cell. Drawn rather than loaded, so the bar looks the same in every skin.
QIcon LayoutIcon(int windowCount, bool custom)
{
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap has undefined content, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0xc8, 0xcc, 0xd2), 1));
    // The half-pixel inset centres the one-pixel pen on pixels: edges at 0.5 and 17.5, width 17.
    const QRectF frame(0.5, 0.5, kIconSize - 1, kIconSize - 1);
    painter.drawRect(frame);
    // The smallest square grid that holds the count: 4 windows give 2 x 2, 5 give 3 x 3.
    const int side = custom ? 3 : qMax(1, qCeil(qSqrt(double(windowCount))));
    const double step = frame.width() / side;
    for (int i = 1; i < side; ++i) {
        const double at = frame.left() + i * step;
        // The custom picture keeps its top-left 2 x 2 cells as one.
        const bool merged = custom && i == 1;
        // With three cells a side the step is about 5.67, so the first custom lines start near
        // 11.83, past the merged cells.
        const double left = merged ? frame.left() + 2 * step : frame.left();
        const double top = merged ? frame.top() + 2 * step : frame.top();
        painter.drawLine(QPointF(at, top), QPointF(at, frame.bottom()));
        painter.drawLine(QPointF(left, frame.top() + i * step), QPointF(frame.right(), frame.top() + i * step));
    }
    return QIcon(pixmap);
}

void StyleButton(QToolButton* button)
{
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFixedSize(kIconSize + 8, kIconSize + 8);
    button->setFocusPolicy(Qt::NoFocus);
}
} // namespace

SplitToolBar::SplitToolBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplitToolBar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_custom = new QToolButton(this);
    m_custom->setObjectName(QStringLiteral("SplitCustom"));
    m_custom->setText(tr("Custom"));
    m_custom->setToolTip(tr("Custom Split"));
    m_custom->setIcon(LayoutIcon(0, true));
    StyleButton(m_custom);
    m_layout->addWidget(m_custom);
    connect(m_custom, &QToolButton::clicked, this, &SplitToolBar::SignalCustom);
}

void SplitToolBar::ShowSplit(const QList<int>& windowCounts)
{
    // Deleting a button also takes it out of the layout. m_custom is not in this list, so it
    // survives.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    int position = 0;
    for (const int count : windowCounts) {
        if (count < 1)
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Split%1").arg(count));
        button->setText(QString::number(count));
        button->setToolTip(tr("%1 Windows").arg(count));
        button->setProperty("windowCount", count);
        button->setIcon(LayoutIcon(count, false));
        StyleButton(button);
        connect(button, &QToolButton::clicked, this, [this, count] { emit SignalSplit(count); });
        // position counts only the buttons made, which keeps them ahead of the custom one: for {1,
        // 0, 4} they land at 0 and 1, and custom moves to 2.
        m_layout->insertWidget(position++, button);
        m_buttons.append(button);
    }
}

QList<int> SplitToolBar::GetSplits() const
{
    QList<int> counts;
    for (const QToolButton* button : m_buttons)
        counts.append(button->property("windowCount").toInt());
    return counts;
}

QToolButton* SplitToolBar::SplitButton(int windowCount) const
{
    // Should a count be listed twice, the first button is returned.
    for (QToolButton* button : m_buttons) {
        if (button->property("windowCount").toInt() == windowCount)
            return button;
    }
    return nullptr;
}

} // namespace MeridComponent
