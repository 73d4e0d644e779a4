#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <QImage>
#include <QSize>
#include <QWidget>

class QTimer;

namespace Sonara {

// What a display region's window and the player's render thread share: the render thread composes into
// picture at size while visible; the window paints the latest picture on the GUI thread.
struct SurfaceState
{
    std::mutex mutex;
    QSize size;
    bool visible = false;
    QImage picture;
    uint64_t generation = 0;   // counts the pictures handed over
};

// The layer the player lays over a window for a display region: it fills the window, lets the mouse
// through to it, and paints the latest composed picture (black before the first). It looks for a new
// picture every 10 ms, so the render thread never touches a widget.
class CSonaDisplaySurface : public QWidget
{
    Q_OBJECT
public:
    CSonaDisplaySurface(QWidget* window, std::shared_ptr<SurfaceState> state);
    ~CSonaDisplaySurface() override;

    const std::shared_ptr<SurfaceState>& State() const { return m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Poll();

    std::shared_ptr<SurfaceState> m_state;
    QTimer* m_timer = nullptr;
    uint64_t m_shown = 0;   // generation painted last
};

} // namespace Sonara
