#pragma once

#include <list>
#include <string>

#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPointF>
#include <QString>

class graphicsItems;
class mapMarker;

// The canvas of a live map: it owns the map's channel items and hot zones, indexed by device, zooms with
// the wheel within fixed limits, scrolls by dragging, and plays a camera's live video in small pop-up panes
// beside its item: a preview while the pointer rests on the item and panes pinned by clicks. It tells its
// owner which pinned camera was chosen last, so the live-view side bar can steer it. Mouse traffic it has
// no use for goes on to the enclosing video window.
class EmapRealView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr double kMinScale = 0.07;
    static constexpr double kMaxScale = 2.0;
    static constexpr int kPaneWidth = 300;
    static constexpr int kPaneHeight = 225;

    explicit EmapRealView(QWidget* parent = nullptr);
    ~EmapRealView() override;

    // Deletes every item, hot zone and video pane of the map and forgets the chosen cameras.
    void ClearItems();
    // An item named after its device (negative channel) or channel as the device logic names it now.
    void AddItem(qint64 deviceId, int kind, int channel, int channelType, const QPointF& position, double start,
                 double span, double length);
    // An item with the name the operator gave it.
    void AddNamedItem(qint64 deviceId, const QString& name, int kind, int channel, int channelType,
                      const QPointF& position, double start, double span, double length);
    void AddMarker(qint64 mapId, const QString& name, const QString& picturePath, const QPointF& position);
    void SetItemOpacity(double opacity);
    double GetItemOpacity() const { return m_itemOpacity; }
    // Scales the map by scale in both directions, kept within kMinScale to kMaxScale.
    void SetZoom(double scale);
    double GetScale() const;
    // The pinned camera chosen last; empty when none.
    std::string GetSelectedCamera() const;
    // Shows or hides the pinned panes that play (the preview is left alone).
    void SetPopupsVisible(bool visible);

    const QList<graphicsItems*>& GetItems() const { return m_items; }
    const QList<mapMarker*>& GetMarkers() const { return m_markers; }
    // The device's items, the most recently added first.
    QList<graphicsItems*> GetDeviceItems(qint64 deviceId) const { return m_deviceItems.values(deviceId); }
    // The item highlighted for the task view; the live map sets it.
    graphicsItems* GetHighlightItem() const { return m_highlightItem; }
    void SetHighlightItem(graphicsItems* item) { m_highlightItem = item; }
    QWidget* GetHoverPane() const { return m_hoverPane; }
    QWidget* GetPinnedPane(graphicsItems* item) const { return m_pinnedPanes.value(item); }
    const std::list<std::string>& GetSelectionList() const { return m_selection; }

    // "device$1$0$channel"; channel 0 for an item of the whole device.
    static std::string ChannelIdOf(const graphicsItems* item);
    // The name the device logic gives the device (negative channel) or the channel now; empty when unknown.
    static QString CurrentName(qint64 deviceId, int channel, int channelType);

signals:
    void enterMarker(mapMarker* marker);
    void SignalSelectVideoChanged(std::string strCameraID);

public slots:
    // A door of the site reported open or closed: its source "device$...$...$channel id".
    void onSetDoorStatus(const QString& source, bool open);
    void onRealPlay(bool start);
    void onItemClicked();
    void onMarkerEnter();
    void OnVideoClosed(std::string strCameraID);
    void OnVideoSelected(std::string strCameraID);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    graphicsItems* NewItem(qint64 deviceId, int kind, int channel, int channelType, const QPointF& position,
                           double start, double span, double length);
    void AppendItem(graphicsItems* item);
    // A pane playing the item's channel at the item's place, shown on top.
    QWidget* OpenPane(graphicsItems* item);
    QPoint ScreenPosOf(const graphicsItems* item) const;
    void PlacePinnedPanes();
    // Makes the video window that holds the map the selected one of its window area.
    void SelectMapWindow();
    bool PointItemUnder(const QPoint& pos) const;
    void EmitSelection();
    void RemoveFromSelection(const std::string& channelId);

    QMap<graphicsItems*, QWidget*> m_pinnedPanes;
    QList<graphicsItems*> m_items;
    QList<mapMarker*> m_markers;
    double m_itemOpacity = 0.7;
    QMultiMap<qint64, graphicsItems*> m_deviceItems;
    QWidget* m_hoverPane = nullptr;
    graphicsItems* m_highlightItem = nullptr;
    std::list<std::string> m_selection;
};
