/*
 * Declares the strip that holds one thumbnail per wall and reports clicks on them and on the add
 * button. Callers address a wall by its key or by its position from 0 to GetWallCount() - 1, and
 * positions shift when a wall is removed. Methods that return bool fill their reference arguments
 * only when they return true.
 */
#pragma once

#include <cstdint>
#include <vector>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TVThumbNail;

// The horizontal strip of wall thumbnails behind an add button. It is the page's record of the current
// wall: the wall whose thumbnail is selected. Walls are named by (device identifier, layout identifier).
class VideoWallThumbnailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoWallThumbnailWidget(QWidget* parent = nullptr);
    ~VideoWallThumbnailWidget() override;

    void AddWall(int64_t iDevID, int iLayoutID, bool bEnable);
    void RemoveWall(int64_t iDevID, int iLayoutID);
    void SetWallEnabled(int64_t iDevID, int iLayoutID, bool bEnable);
    bool HasWall(int64_t iDevID, int iLayoutID) const;
    // Returns nothing to tell success by; GetSelectedWallInfo does the same search and reports
    // whether a wall was found.
    void GetSelectedWall(int64_t& iDevID, int& iLayoutID) const;
    bool IsWallSelected(int64_t iDevID, int iLayoutID) const;
    bool GetFirstEnabledWall(int64_t& iDevID, int& iLayoutID, QString& strName) const;
    bool GetSelectedWallInfo(int64_t& iDevID, int& iLayoutID, QString& strName) const;
    void SelectWall(int64_t iDevID, int iLayoutID);
    void ClearSelection();
    bool IsSelectedWallEnabled() const;
    void GetWallsOfDevice(int64_t iDevID, QList<int>& listLayouts) const;
    void SetWallName(int64_t iDevID, int iLayoutID, const QString& strName);
    void RepaintWall(int64_t iDevID, int iLayoutID);
    bool GetWallAt(int iIndex, int64_t& iDevID, int& iLayoutID) const;
    bool IsSelectedAt(int iIndex) const;
    void SelectAt(int iIndex);
    int GetWallCount() const { return int(m_vecThumbnails.size()); }
    QString GetWallNameAt(int iIndex) const;
    bool IsWallEnabledAt(int iIndex) const;
    void SetPlanCount(int64_t iDevID, int iLayoutID, int iCount);
    int GetPlanCount(int64_t iDevID, int iLayoutID) const;
    int GetPlanCountAt(int iIndex) const;

    // Null for a position out of range. The strip keeps ownership, and the pointer is dead once
    // RemoveWall has run for that wall.
    TVThumbNail* ThumbnailAt(int iIndex) const;
    QPushButton* AddButton() const { return btnAddVideoWall; }

signals:
    void SignalTVWallShow(int64_t iDevID, int iLayoutID, QString strVideoWallName);
    void SignalBtnAddVideoWallClicked();

public slots:
    // Reacts to a thumbnail's own SignalTVWallShow; the name argument is not used.
    void OnSeleceVideoWall(int64_t iDevID, int iLayoutID, QString strVideoWallName);

private:
    TVThumbNail* FindFirst(int64_t iDevID, int iLayoutID) const;
    TVThumbNail* FirstSelected() const;

    // Display order, left to right. The pointers do not own: Qt's parent deletes the thumbnails,
    // or RemoveWall does.
    std::vector<TVThumbNail*> m_vecThumbnails;

    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollAreaVideoWallConfig = nullptr;
    QWidget* wgtVideoConfigBtns = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* layoutTVWallThumbnail = nullptr;
    QPushButton* btnAddVideoWall = nullptr;
};
