#pragma once

#include <QImage>
#include <QWidget>

namespace Nexa {

// The picture layer the render component lays over a window: fills the window, lets the mouse through and
// paints the latest picture scaled to its size.
class CRenderSurface : public QWidget
{
    Q_OBJECT
public:
    explicit CRenderSurface(QWidget* window);

    void SetFrame(const QImage& frame);
    QImage Frame() const { return m_frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};

} // namespace Nexa
