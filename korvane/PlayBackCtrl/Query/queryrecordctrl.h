#pragma once

#include <string>
#include <vector>

#include <QFrame>
#include <QString>

#include "PlayBackCtrl/Query/querycondtion.h"
#include "RealPlayCtrl/viewdatamanager.h"

class QButtonGroup;
class QPixmapButton;
class QueryDeviceRecord;
class QueryLocalRecord;

namespace Nexa {
class IQuerySubsscriber;
}

// The left-hand search panel of the playback module: "Device" and "Local" switch between the search of the
// records and pictures on devices and the lists of those stored on this computer. It shows one side at a
// time, tells the playback page which side and which kind of search is shown, and relays both sides'
// signals; every query operation is the side's own.
class QueryRecordCtrl : public QFrame
{
    Q_OBJECT
public:
    explicit QueryRecordCtrl(QWidget* parent = nullptr);
    ~QueryRecordCtrl() override;

    // A null subscriber keeps the one given before.
    void SetQuerySubscriber(Nexa::IQuerySubsscriber* subscriber);
    // Today's records of one channel on the device side: 0 started, -1 the component was busy.
    int QueryChannelToday(const std::string& channelId);
    // Searches a saved view on the device side. Always 0.
    int QueryView(int iGroupId, int iViewId);
    // Searches when the node selected in the device tree is checked.
    void QuerySelectedChannel();
    void CheckAllChannels(bool bChecked);

    bool IsLocalLoaded() const { return m_bLocalLoaded; }
    QPixmapButton* GetDeviceButton() const { return m_pBtnDevice; }
    QPixmapButton* GetLocalButton() const { return m_pBtnLocal; }

    // The two sides; the playback page works on them directly.
    QueryDeviceRecord* m_pQueryDeviceRecord = nullptr;
    QueryLocalRecord* m_pQueryLocalRecord = nullptr;

signals:
    void SignalQueryRecord(int iCondition, QueryCondtion_t queryCondition, ViewItemData view);
    void SignalQueryType(int iType);
    void SignalQuerySource(int iSource);
    void SignalVisibleItemChange(std::vector<int> vecItem, int iPlaybackSource, int iQueryType);
    void SignalHighLightChannel(QString strCameraID);
    void SignalCheckedLocalRecordItem(int iRecordFileID, bool bCheck);
    void SignalCancleAllCheckedLocalRecordItems();

public slots:
    void OnShowDeviceRecordAndPicture();
    void OnShowLocalRecordAndPicture();
    // The playback page handled the answer of a device query: the form returns to idle.
    void OnQueryOver();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int GetQueryType() const;
    static void ShowChecked(QPixmapButton* button, bool checked);

    QPixmapButton* m_pBtnDevice = nullptr;
    QPixmapButton* m_pBtnLocal = nullptr;
    QButtonGroup* m_pButtonGroup = nullptr;
    bool m_bLocalLoaded = false;
};
