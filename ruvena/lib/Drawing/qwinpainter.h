#pragma once
#include "Drawing/qipainter.h"

// QIPainter over the frame's painter: each call maps to the line, text and pen operations of one device context.
class QWinPainter : public QIPainter {
public:
    QWinPainter() = default;
    ~QWinPainter();
    QWinPainter(const QWinPainter&) = delete;
    QWinPainter& operator=(const QWinPainter&) = delete;

    void SetDC(HDC dc) override;
    void SetPen(int width, QColor colour, int style) override;
    void DrawRect(int x1, int y1, int x2, int y2) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawPointMark(int x, int y, int r, int type) override;
    void DrawText(const QString& text, int x, int y) override;
    QSize GetTextSize(const QString& text) override;

    // Colour conversion of the device context: red | green << 8 | blue << 16, alpha dropped.
    static COLORREF ToColorRef(const QColor& colour);
    static QColor FromColorRef(COLORREF colour);

private:
    void SelectPen();

    HDC m_hDC = nullptr;
    HPEN m_hPen = nullptr;
    COLORREF m_textColor = 0;
    int m_penStyle = 0;
};
