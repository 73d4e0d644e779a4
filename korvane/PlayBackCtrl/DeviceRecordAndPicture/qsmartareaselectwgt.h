#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QWidget>

// One cell of the smart-search grid.
struct SmartAreaCell
{
    QRectF rcCell;
    bool bSelected = false;
};

// The 22 x 18 grid laid over a still picture of a playback window: the operator marks the cells to search
// for motion by clicking them one by one or by dragging over a block. It follows its parent's size.
class QSmartAreaSelectWgt : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 18;
    static constexpr int kColumns = 22;
    // The mask is 32 x 32 bytes, [row][column].
    static constexpr int kMaskSide = 32;

    explicit QSmartAreaSelectWgt(QWidget* parent = nullptr);
    ~QSmartAreaSelectWgt() override;

    // Zero-fills the 1024 bytes of mask, then sets 1 at [row * 32 + column] for each selected cell.
    void GetSelectedCells(char* mask) const;
    // The column (row) of the cell under x (y); 0 when none is.
    int FindColumn(int x) const;
    int FindRow(int y) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // From (0, 0) to the bottom-right corner of the last cell.
    QRectF GridArea() const;
    bool InGrid(const QPoint& point) const;

    SmartAreaCell m_cells[kRows][kColumns];
    QRect m_rcDrag;
    // (0, 0): no drag under way.
    QPoint m_ptAnchor;
};
