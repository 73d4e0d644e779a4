#pragma once

#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>
#include <QVector>

#include "lxgui/lxtreeviewdata.h"

namespace LXGUI {

// Draws a cell as usual and then the cell's picture buttons (struTreeViewData roles 436 to 440), in the
// state the view reports: hovered buttons show picture 1, a pressed one picture 2.
class LXPixmapItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Button
    {
        int role = 0;
        QRect rect;
    };

    explicit LXPixmapItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Rows are at least tall enough for a button with some air, so views side by side keep level rows.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static constexpr int kMinimumRowHeight = 30;

    // The buttons of the cell drawn in cellRect, left to right; null pictures are left out.
    static QVector<Button> Buttons(const QModelIndex& index, const QRect& cellRect);
    // The role of the button under pos, or 0.
    static int ButtonAt(const QModelIndex& index, const QRect& cellRect, const QPoint& pos);

    // True when the hovered button changed (the view repaints only then).
    bool SetHover(const QModelIndex& index, int role);
    void SetPressed(const QModelIndex& index, int role);

private:
    QPersistentModelIndex m_hoverIndex;
    int m_hoverRole = 0;
    QPersistentModelIndex m_pressedIndex;
    int m_pressedRole = 0;
};

} // namespace LXGUI
