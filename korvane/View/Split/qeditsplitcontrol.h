#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

#include "View/splitinfo.h"

// Draws one split layout as a grid of at most 8 x 8 cells grouped into windows. In edit mode the operator
// merges neighbouring windows and splits merged ones with the mouse (a second press without a move undoes
// the last change, a third redoes it); in thumbnail mode it is a read-only picture whose release is a click.
class QEditSplitControl : public QWidget
{
    Q_OBJECT
public:
    explicit QEditSplitControl(QWidget* parent = nullptr);

    void SetThumbnailMode(bool thumbnail) { m_thumbnail = thumbnail; }
    bool IsThumbnailMode() const { return m_thumbnail; }
    void SetFillColor(const QColor& color) { m_fillColor = color; }
    void SetLineColor(const QColor& color) { m_lineColor = color; }
    QColor FillColor() const { return m_fillColor; }
    QColor LineColor() const { return m_lineColor; }

    void SetSplitInfo(const SplitInfo_t& info);
    void GetSplitInfo(SplitInfo_t& info) const;

    void AddRow();
    void RemoveRow();
    void AddColumn();
    void RemoveColumn();

    int Rows() const { return m_rows; }
    int Columns() const { return m_cols; }
    int WindowCount() const;
    // The grid lines (x1, y1, x2, y2) that are highlighted now, in segment order.
    QVector<QRect> HighlightedLines() const;

signals:
    void sgnThumbnailClicked();
    void sgnSplitCountChanged(int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Segment
    {
        bool vertical = false;
        bool solid = false;
        bool highlighted = false;
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
    };
    enum class Pending { None, Merge, Split };
    // A rectangle of grid points: left, top, right, bottom (right and bottom exclusive in cells).
    struct GridRect
    {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
    };

    bool HasLayout() const { return m_cells.size() >= m_rows * m_cols && m_rows > 0 && m_cols > 0; }
    void Rebuild();
    // The pixel positions of the grid lines for the current size.
    void PlaceLines();
    void ForgetInteraction();
    int HitSegment(const QPoint& pos) const;
    int FindSegment(int x1, int y1, int x2, int y2) const;
    GridRect WindowOfCell(int column, int row) const;
    static bool LiesOnEdge(const Segment& s, const GridRect& w);
    void PrepareMerge(const Segment& hit);
    void PrepareSplit(const Segment& hit);
    void ApplyToCells(const GridRect& rect, bool ownerOnly);
    void RepairCombine();
    void Changed();

    int m_rows = 1;
    int m_cols = 1;
    QVector<SplitWndInfo_t> m_cells;
    QVector<SplitWndInfo_t> m_backup;
    int m_rowPos[9] = {};
    int m_colPos[9] = {};
    QVector<Segment> m_segments;
    QVector<int> m_highlighted;
    Pending m_pending = Pending::None;
    GridRect m_merge;
    GridRect m_parts[2];
    bool m_thumbnail = false;
    QColor m_fillColor = QColor(132, 144, 167);
    QColor m_lineColor = QColor(233, 233, 233);
};
