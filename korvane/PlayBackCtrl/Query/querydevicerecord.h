#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "PlayBackCtrl/Query/querycondtion.h"
#include "RealPlayCtrl/viewdatamanager.h"

class QVBoxLayout;
class QueryCondition;
class QueryDeviceTreeAndView;

namespace Nexa {
class CQueryComponent;
class IQuerySubsscriber;
}

// The device side of the playback module's query panel: searches the records or pictures of the checked
// channels (or of a saved view) on their devices through the record query component, one message per
// channel, and tells the playback page what was searched. The answers go to the page's subscriber.
class QueryDeviceRecord : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxQueryChannels = 36;

    explicit QueryDeviceRecord(QWidget* parent = nullptr);
    ~QueryDeviceRecord() override;

    // A null subscriber keeps the one set before.
    void SetQuerySubscriber(Nexa::IQuerySubsscriber* subscriber);
    // Asks the component to cancel whether or not a query runs (the playback module going away).
    int CancelQuery();
    // Starts one query for the first count channels of the channel list. 0 started; -1 refused.
    int QueryRecord(int count, const QueryCondtion_t& condition);
    // Today's records of one channel, whatever is checked.
    int QueryChannelToday(const std::string& channelId);
    // Searches the records of a saved view with the form's condition. Always 0.
    int QueryView(int iGroupId, int iViewId);
    // Runs the form's search when the node selected in the tree is checked (a channel dropped on a window).
    int QuerySelectedChannel();
    void CheckAllChannels(bool bChecked);
    int GetRecordType() const;
    bool IsPictureQuery() const;
    // The query is over: the form returns to idle.
    void ResetSearchState();

    const std::vector<std::string>& QueryChannels() const { return m_vecChannels; }
    QueryDeviceTreeAndView* GetDeviceTree() const { return deviceTreeWgt; }
    QueryCondition* GetQueryCondition() const { return queryCondition; }

    // A record search covers whole days centred on the chosen span (local time): 10:00 to 12:00 becomes
    // 23:00 of the day before to 22:59:59.
    static void WidenToWholeDays(uint64_t& begin, uint64_t& end);
    // The picture cache under the current (program) folder; emptied before every picture search.
    static QString PictureCacheFolder();

signals:
    void SignalQueryType(int iType);
    void SignalQueryRecord(int iCondition, QueryCondtion_t queryCondition, ViewItemData view);
    void SignalHighLightChannel(QString strCameraID);

public slots:
    void OnQueryDeviceRecord(QueryCondtion_t queryConditon);
    void OnQueryType(int iType);
    void OnQueryConditionChange(int iCondition);
    void OnCancleSearch();
    void OnHighLightChannel(QString strCameraID);

private:
    static void EmptyPictureCache();

    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QueryDeviceTreeAndView* deviceTreeWgt = nullptr;
    QueryCondition* queryCondition = nullptr;
    Nexa::IQuerySubsscriber* m_pSubscriber = nullptr;
    Nexa::CQueryComponent* m_pQuery = nullptr;
    std::vector<std::string> m_vecChannels;
};
