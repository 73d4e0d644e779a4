#pragma once

#include <QGraphicsView>

class QGraphicsItem;
namespace LXGUI {
class LXGraphicsLayout;
}

// The item area of the result lists: shows the tiles of its item layout and turns mouse actions on them
// into signals with the tile's place in the layout.
class QueryResultsShowView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit QueryResultsShowView(QWidget* parent = nullptr);
    ~QueryResultsShowView() override;

    void SetGraphicsViewBackground(const QBrush& brush);
    // Installs the layout (the view deletes it with itself; one it replaces is not deleted) and lays out.
    void SetGraphicsViewLayout(LXGUI::LXGraphicsLayout* layout);
    LXGUI::LXGraphicsLayout* GetLayout() const { return m_layout; }
    // The display mode (1 thumbnails, 0 list) handed to the layout, which then lays out again.
    void SetItemMode(int mode);
    int ItemMode() const { return m_itemMode; }
    void ApplyItemMode();
    // Removes every tile of the layout from the scene and deletes it, then empties the layout.
    void ClearGraphicsViewItems();
    void SetRecordTypeMask(int mask);
    void FilterByRecordType(int mask);
    void ShowCameraRecords(const QString& channelId);
    int GetItemCount() const;
    bool IsAllVisibleChecked() const;

signals:
    void SignalCurrentChanged(QGraphicsItem* pItem);
    void SignalClickedItem(QGraphicsItem* pItem, int iIndex);
    void SignalDoubleClickedItem(QGraphicsItem* pItem, int iIndex);
    void SignalDoubleClickDeviceRecordItem(QString strCameraID, uint iTime);
    void SignalCheckedDeviceRecordItem(QString strCameraID, void* pSingalRecordInfo, bool bCheck);
    void SignalCheckedItem(int iIndex, bool bChecked);
    void SignalCheckedLocalRecordItem(int iRecordFileID, bool bCheck);
    void SignalCancleChannelItemCheck(QString strCaremeID);
    void SignalCancleAllCheckedLocalRecordItems();

public slots:
    void OnSelectionChanged();
    void OnCancleChooseChannelItems(QString strCameraID);
    void OnCancleAllCheckedLocalRecordItems();
    // Shown device records only: those hidden by the channel or type filter keep their state.
    void OnSelectAllDeviceRecords(bool bChecked);
    void OnSelectAllDevicePicture(bool bChecked);

private:
    void ArrangeTilesInSight();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tiles coming into sight lay out their children (which some make only then).
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    // The topmost layout tile under a point of the viewport, with its index; null when none.
    QGraphicsItem* LayoutItemAt(const QPoint& viewPos, int* index) const;

    LXGUI::LXGraphicsLayout* m_layout = nullptr;
    int m_itemMode = 1;
    bool m_reportSelection = true;
};
