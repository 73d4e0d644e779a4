#pragma once

#include <memory>

#include <QDateTime>

#include "RealPlayCtrl/qvideoplaydlg.h"
#include "nexa/repliocomponents.h"

class QPushButton;
class ThumbnailWidget;

// The video area of the device record page: the split windows with the record list panel that slides in
// at the right edge, opened and closed by a narrow button (disabled while the list is empty).
class QVideoPlayDlgEx : public QVideoPlayDlg
{
    Q_OBJECT
public:
    explicit QVideoPlayDlgEx(QWidget* parent = nullptr);
    ~QVideoPlayDlgEx() override;

    // Shared until the next one; the panel's tiles hold their share of it.
    void SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet> result);
    // Borrowed: the set must outlive the panel's tiles.
    void SetQueryResult(Nexa::QueryRecFileSet* result);
    void SetRecordTypeMask(int mask);
    void SetQueryTimeRange(const QDateTime& begin, const QDateTime& end);
    // Rebuilds the list, selects window 0 and puts it on the page's time bar.
    void ShowQueryResult();

    ThumbnailWidget* GetThumbnailWidget() const { return m_thumbnail; }
    QPushButton* GetThumbnailButton() const { return m_btnShowThumbnail; }
    bool IsThumbnailShown() const { return m_thumbnailShown; }

signals:
    void SignalShowCameraRecords(QString strCameraID);
    void SignalCheckedDeviceRecordItem(QString strCameraID, void* pSingalRecordInfo, bool bCheck);
    void SignalDoubleClickDeviceRecordItem(QString strCameraID, uint iTime);
    void SignalSaveRecord();
    void SignalCancleChannelItemCheck(QString strCaremeID);

public slots:
    void OnShowThumbnail();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateThumbnailGeometry();

    ThumbnailWidget* m_thumbnail = nullptr;
    QPushButton* m_btnShowThumbnail = nullptr;
    bool m_thumbnailShown = false;
    std::shared_ptr<Nexa::QueryRecFileSet> m_result;
    int m_recordTypeMask = 0;
    int m_timerId = 0;
};
