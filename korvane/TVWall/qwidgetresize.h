#pragma once

#include <QMap>
#include <QRect>
#include <QString>
#include <QWidget>

#include "TVWall/qtwndinfo.h"

class QMimeData;

// Base of a screen tile on the composition canvas: holds the tile's record, turns presses, drags and edge
// drags into signals for the canvas, resizes itself on an edge drag and turns dropped tree nodes into
// binding requests. The canvas decides everything about the layout; the tile only reports.
class QWidgetResize : public QWidget
{
    Q_OBJECT
public:
    // Border zones, as edge bits: 1 left, 2 top, 4 right, 8 bottom.
    enum Zone { ZoneNone = 0, ZoneLeft = 1, ZoneTop = 2, ZoneTopLeft = 3, ZoneRight = 4, ZoneTopRight = 6,
                ZoneBottom = 8, ZoneBottomLeft = 9, ZoneBottomRight = 12 };
    enum MouseState { MouseIdle = 0, MouseMoving = 2, MouseResizing = 3 };

    explicit QWidgetResize(QWidget* parent = nullptr);
    ~QWidgetResize() override;

    virtual QTWNDINFO_BASE* GetWndInfo() const;
    virtual void SetWndInfo(const QTWNDINFO_BASE* info);
    virtual void SetGripRect(const QRect& rect);
    virtual void DrawGrip(const QRect& inner);

    void SetBindMode(int mode);
    int BindMode() const { return m_bindMode; }
    void SetBinding(const QString& deviceName, const QString& outputName, qint64 deviceId, int output);
    void ClearBinding();
    void SetDisplayText(const QString& text);
    QString DisplayText() const { return m_paintedText; }
    bool TextOverflows() const { return m_overflow; }
    QRect GetPressGeometry() const { return m_pressGeometry; }
    void SetGripShown(bool shown) { m_gripShown = shown; }
    int MouseStateNow() const { return m_mouseState; }
    // Zone of a point in the parent's coordinates; 0 when on no border.
    int HitTest(const QPoint& p) const;

signals:
    void sgnHandleWnd(int HandleType, int nWndId, QPoint pointWnd, int buttonType, bool bCtrlPressed);
    void sgnMoveWnd(int nType, int nWndId, QPoint point, bool bCtrlPressed = false);
    void sgnBindDevice(int nWndId, QString strDevice, QString strChannel, qint64 device, qint64 channel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    bool IsResizable() const;
    QPoint ParentPos(const QMouseEvent* event) const;
    void WrapText(QString& text) const;

    QTWNDINFO_BASE* m_info = nullptr;

private:
    void GeometryToRecord();
    void UpdateOverflow();
    QPoint ResizeStep(const QPoint& globalPos);
    void DropTreeNode(qint64 nodeId);

    int m_bindMode = 0;
    int m_mouseState = MouseIdle;
    int m_zone = ZoneNone;
    QRect m_pressGeometry;
    QPoint m_anchor;
    QRect m_gripRect;
    QMap<qint64, QString> m_deviceNames;   // device id (64-bit) -> name, from the device manager's map
    bool m_gripShown = false;
    QString m_paintedText;
    bool m_overflow = false;
    QRect m_handles[8];
};
