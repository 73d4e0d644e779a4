#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// The delegate of the speed-dome lists of the calibration dialogs: an item whose Qt::UserRole + 1 is true
// (the speed dome has enough calibration points) carries a tick at its right end, any other a cross.
class showPlanCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit showPlanCheckDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the mark of an item of that rectangle is drawn.
    static QRect MarkRect(const QRect& itemRect);
    // The mark of a complete (true) or incomplete speed dome.
    static QPixmap Mark(bool complete);
};
