#pragma once

#include <string>

#include <QFrame>
#include <QString>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;

// The electronic map shown inside one video window: the live-play engine creates it as a child of the
// window's play surface and opens a map of the device manager's register in it.
class QEmapView : public QFrame
{
    Q_OBJECT
public:
    explicit QEmapView(QWidget* parent = nullptr);

    // Shows the map: its register entry gives the title, the parent map and the map file, whose
    // "background" picture the view shows. A map the register does not hold leaves the view as it was.
    void OpenMap(qint64 mapId);
    // "map id$scale$x$y": opens the map, applies the scale and centres the view on (x, y) of the map.
    void SetViewPosition(const QString& view);
    qint64 GetMapId() const { return m_mapId; }
    // -1 when the shown map has none.
    qint64 GetParentMapId() const { return m_parentMapId; }
    double GetScale() const { return m_scale; }
    // The map point at the centre of the view.
    QPointF GetViewCentre() const;
    // "map id$scale$x$y" of what the view shows now (scale with 3 decimals, the centre with 2).
    QString GetViewPosition() const;
    // The channel identifier of the video chosen on the map; empty when none is.
    std::string GetSelectedCameraId() const { return m_selectedCameraId; }
    void SetSelectedCameraId(const std::string& cameraId);
    // The background picture shown (null when the map file names none that loads).
    QPixmap GetBackground() const;

    // Items of the map that carry the view's mark.
    void SetMarkedItemsVisible(bool visible);
    bool IsMarkedItemsVisible() const { return m_markedVisible; }
    // The TV-wall pane of the view: opened by the operator, shown or hidden with the other map parts.
    bool IsTvWallOpened() const { return m_tvWallOpened; }
    void SetTvWallVisible(bool visible);
    bool IsTvWallVisible() const { return m_tvWallVisible; }

signals:
    void SignalSelectVideoChanged(std::string strCameraID);

public slots:
    void onGotoMap(qint64 mapId);

    // --- Window menu of a map window ---
public:
    // The videos of the map's channels are open.
    bool IsTaskViewOpened() const { return m_taskViewOpened; }
    // Door items of the map: the first flag when one is closed, the second when one is open.
    void CheckDoorItems(bool& anyClosed, bool& anyOpen) const;
public slots:
    void onOpenTaskView();
    void onCloseTaskView();
    void onOpenTvWall();
    void onOpenAllDoor();
    void onCloseAllDoor();

private:
    // The "background" attribute of the map file's root element "EMAP"; empty when unreadable.
    static QString ReadBackground(const QString& mapPath);

    QGraphicsView* m_view = nullptr;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsPixmapItem* m_background = nullptr;
    qint64 m_mapId = -1;
    qint64 m_parentMapId = -1;
    double m_scale = 1.0;
    bool m_markedVisible = true;
    bool m_tvWallOpened = false;
    bool m_tvWallVisible = true;
    std::string m_selectedCameraId;
    bool m_taskViewOpened = false;
};
