#pragma once

#include <QPixmap>
#include <QPushButton>

class QMouseEvent;

// The tab of one open module in a window's tab strip: paints its caption, the underline of the current
// tab and a close mark, and reports the operator's mouse actions.
class ModuleButton : public QPushButton
{
    Q_OBJECT
public:
    enum HoverState { HoverNone = 0, Hovered = 1, HoverClose = 2, Dragged = 3 };

    explicit ModuleButton(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& text);
    QString GetCaption() const { return m_caption; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    void SetClosable(bool closable) { m_closable = closable; }
    bool IsClosable() const { return m_closable; }
    int GetHoverState() const { return m_hoverState; }

    static QRect CloseMarkRect() { return QRect(85, 0, 12, 12); }

signals:
    void SignalClose();
    void SignalEnter();
    void SignalMove(QMouseEvent* event);
    void SignalReleased();
    void SignalPressed(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QPixmap m_closeImage;
    QPixmap m_closeHoverImage;
    QPoint m_pressPos;
    int m_hoverState = HoverNone;
    bool m_selected = false;
    bool m_closable = true;
};
