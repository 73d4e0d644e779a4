#pragma once

#include <QPixmap>
#include <QWidget>

// One thumbnail of the parent-map strip: the map's picture, centred and cropped, in a soft frame that turns
// blue under the mouse. A press and a release anywhere afterwards is a click.
class ShowParentEmapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ShowParentEmapWidget(QWidget* parent = nullptr);

    void SetMapId(qint64 mapId) { m_mapId = mapId; }
    qint64 GetMapId() const { return m_mapId; }
    void SetPixmap(const QPixmap& picture);
    const QPixmap& GetPixmap() const { return m_picture; }
    bool IsHovered() const { return m_hovered; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
    bool m_hovered = false;
    QPixmap m_picture;
    qint64 m_mapId = 0;
};
