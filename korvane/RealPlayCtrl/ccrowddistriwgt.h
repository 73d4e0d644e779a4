#pragma once

#include <QImage>
#include <QLabel>
#include <QRect>

class QSinglePlayMnger;

// The crowd-distribution picture of one pane, over the bottom-right third of the pane's video, enlarged to
// the whole video by a double click. It is a frameless top-level widget of its own (the video surface is
// painted by the render component, so a child could not stay over it) that follows the pane's play surface
// in screen coordinates; the pane creates, places and deletes it.
class CCrowdDistriWgt : public QLabel
{
    Q_OBJECT
public:
    // Modes: 0 not yet shown, 1 small with the pointer over it, 2 small, 3 enlarged to the pane.
    enum Mode { ModeNone = 0, ModeHover = 1, ModeSmall = 2, ModeLarge = 3 };

    // parent stays unused: the widget must be a window to lie over the video surface.
    CCrowdDistriWgt(QSinglePlayMnger* owner, QWidget* parent = nullptr);

    void SetShow(bool on);
    void SetImage(const QImage& image);
    void Raise();
    // Repaints; with relayout it first takes its place over the owner's play surface and scales the picture
    // to it.
    void Refresh(bool relayout);

    bool IsShow() const { return m_bShow; }
    int GetMode() const { return m_nMode; }
    const QImage& GetImage() const { return m_image; }
    // The place for the present mode in screen coordinates; false when there is none.
    bool GetPlace(QRect& out) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_bShow = false;
    int m_nMode = ModeNone;
    QSinglePlayMnger* m_pOwner = nullptr;
    QRect m_rect;
};
