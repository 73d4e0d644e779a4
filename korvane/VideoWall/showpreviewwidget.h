#pragma once

#include <string>

#include <QFrame>
#include <QPoint>
#include <QRect>

class QTimer;
class RegionSelectedWidget;

// The live video of one channel inside the wall window's PTZ dialog. In positioning mode a rectangle
// dragged with the left button is framed in red and, on release, sent as 3D positioning numbers.
class ShowPreviewWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ShowPreviewWidget(QWidget* parent = nullptr);
    ~ShowPreviewWidget() override;

    void SetPositionMode(bool on) { m_positionMode = on; }
    bool PositionMode() const { return m_positionMode; }
    // 0 when the video shows; -1 without the stream or render component, without the operator's live-view
    // right on the channel, or when the stream cannot be opened (then nothing stays open).
    int OpenPreview(const std::string& channelId, int secondStream);
    // 0 closed; -1 when a component is missing.
    int ClosePreview();
    bool IsPreviewOpen() const { return m_session >= 0; }

    // The positioning numbers of a rectangle from p1 to p2 on a w × h video: its centre from the video's
    // centre, the half sizes scaled to 8192, and the video's area over the rectangle's (0 for no area,
    // negative when drawn from right to left).
    static void PositionNumbers(int w, int h, const QPoint& p1, const QPoint& p2, int* x, int* y, int* multiple);
    // The rectangle spanned by the points, kept inside a w × h widget.
    static QRect SelectionOf(int w, int h, const QPoint& p1, const QPoint& p2);

    RegionSelectedWidget* Overlay() const { return m_overlay; }
    QRect Selection() const { return m_selection; }

signals:
    void Signal3DSite(int, int, int);

public slots:
    void OnTimerOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_positionMode = false;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    QRect m_selection;
    QTimer* m_timer = nullptr;
    RegionSelectedWidget* m_overlay = nullptr;
    long m_session = -1;
    int m_port = 0;
    bool m_portOpen = false;
};
