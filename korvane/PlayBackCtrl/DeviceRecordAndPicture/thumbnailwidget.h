#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QFrame>
#include <QPixmap>

#include "nexa/repliocomponents.h"

class QGraphicsItem;
class QHBoxLayout;
class QStreamComboBox;
class QToolButton;
class QVBoxLayout;
class QueryResultsShowView;

// The panel beside the record windows that lists the recordings of a record query: one tile per kept
// recording of every channel, with its type icon and check box, a type filter, a select-all switch and a
// save button. It shows the tiles of one channel at a time.
class ThumbnailWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ThumbnailWidget(QWidget* parent = nullptr);
    ~ThumbnailWidget() override;

    void SetRecordTypeMask(int mask);
    void SetQueryTimeRange(const QDateTime& begin, const QDateTime& end);
    // Rebuilds the tiles from the set; the panel and each of its tiles hold a share of it.
    void SetQueryResult(std::shared_ptr<const Nexa::QueryRecFileSet> result);
    // Borrowed: the set must outlive the tiles.
    void SetQueryResult(const Nexa::QueryRecFileSet* result);
    int GetItemCount() const;
    void SelectItem(int index);

    QueryResultsShowView* View() const { return m_view; }
    QToolButton* SelectAllSwitch() const { return m_btnSelectAllSwitch; }
    QToolButton* SaveButton() const { return m_btnSaveRecord; }
    QStreamComboBox* TypeCombo() const { return m_cbxType; }
    int CurrentIndex() const { return m_currentIndex; }
    bool IsAllSelected() const { return m_allSelected; }
    // The icon of a record type; null for a type without one.
    QPixmap TypeIcon(int recordType) const;

signals:
    void SignalShowCameraRecords(QString strCameraID);
    void SignalCheckedDeviceRecordItem(QString strCameraID, void* pSingalRecordInfo, bool bCheck);
    void SignalDoubleClickDeviceRecordItem(QString strCameraID, uint iTime);
    void SignalSaveRecord();
    void SignalCancleChannelItemCheck(QString strCaremeID);
    void SignalSelectAllChannelItems(bool bCheck);

public slots:
    void OnRecordTypeChanged(bool bCard);
    void OnHandleShowCameraRecords(QString strCameraID);
    void OnClickedItem(QGraphicsItem* pItem, int iIndex);
    void OnVisibleItemChange(std::vector<int> vecItems);
    void OnCurrentChanged(QGraphicsItem* pItem);
    void OnSelectAllSwitchClicked();
    void OnCheckedDeviceRecordItem(QString strCameraID, void* pSingalRecordInfo, bool bCheck);

private:
    void SetupUi();
    void UpdateSelectAllSwitch();
    bool IsRecordTypeQueried(int recordType) const;

    QVBoxLayout* m_verticalLayout = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
    QToolButton* m_btnSelectAllSwitch = nullptr;
    QToolButton* m_btnSaveRecord = nullptr;
    QStreamComboBox* m_cbxType = nullptr;
    QueryResultsShowView* m_view = nullptr;

    std::shared_ptr<const Nexa::QueryRecFileSet> m_result;
    int m_recordTypeMask = 0;
    QPixmap m_iconMotion;
    QPixmap m_iconAlarm;
    QPixmap m_iconNormal;
    QPixmap m_iconIntelligent;
    QPixmap m_iconCard;
    QPixmap m_checked;
    QPixmap m_unchecked;
    int m_currentIndex = 0;
    std::vector<int> m_visible;
    QDateTime m_queryBegin;
    QDateTime m_queryEnd;
    bool m_allSelected = false;
};
