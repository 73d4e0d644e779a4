#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPlayWndText;

// The play surface of one video pane: the render component draws the video into it, and it paints the
// pane's background colour, picture and centred text. It stays an ordinary widget; the render takes the
// widget itself, so no pane ever needs a native window of its own. The text is drawn by a child layer kept
// above every other child, the render's picture layer included.
class QPlayWnd : public QWidget
{
    Q_OBJECT
public:
    explicit QPlayWnd(QWidget* parent = nullptr);

    void SetText(const QString& text, const QColor& colour);
    void SetPicture(const QPixmap& picture, bool stretch);
    // Used at the next repaint; asks for none itself.
    void SetBackColor(const QColor& colour);
    // Whether the surface paints its background and picture. Off while video plays, so the surface never
    // paints over it. Only the surface's own painting stops: Qt's updatesEnabled would stop its children
    // too, the render's picture layer among them, and the video would stand still at its first picture.
    void SetSurfaceUpdatesEnabled(bool enable);
    bool IsSurfaceUpdatesEnabled() const { return m_bSurfaceUpdates; }

    QString GetText() const { return m_strText; }
    QColor GetTextColor() const { return m_clrText; }
    bool IsTextShown() const { return m_bShowText; }
    QColor GetBackColor() const { return m_clrBack; }
    const QPixmap& GetPicture() const { return m_pixPicture; }
    bool IsStretch() const { return m_bStretch; }

    QPlayWndText* GetTextLayer() const { return m_pTextLayer; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RaiseTextLayer();

    QPlayWndText* m_pTextLayer = nullptr;
    QColor m_clrBack{25, 28, 32};
    QColor m_clrText;
    QString m_strText;
    bool m_bShowText = false;
    bool m_bStretch = false;
    bool m_bSurfaceUpdates = true;
    QPixmap m_pixPicture;
};
