#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// The grid of cells of a home-page tile page; draws nothing, only places its invisible cells.
class AutoLayout : public QWidget
{
    Q_OBJECT
public:
    explicit AutoLayout(QWidget* parent = nullptr);

    int Init(int count, const QSize& cellSize, int spacing, int left, int right, int top, int bottom);
    void SetLayoutGeometry(const QRect& rect);
    int GetCellRects(QList<QRect>& rects, int& count) const;
    int GetColumnCount() const;
    int GetRowCount() const;
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
    QList<QWidget*> m_cells;
    int m_cellCount = -1;
    QSize m_cellSize;
    int m_columns = -1;
    int m_spacing = 0;
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
};
