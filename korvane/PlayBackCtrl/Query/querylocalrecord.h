#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "nexa/imagiolocalfiles.h"

class LocalPictureThumbnail;
class LocalRecordView;
class QButtonGroup;
class QPushButton;
class QTimer;
class QueryLocalPictureObserver;
class QueryLocalRecordObserver;
namespace Nexa {
class IPicAccessComponent;
class IRecordAccessComponent;
}

// The local side of the query panel: the recordings and pictures this workstation stored, under the header
// buttons "Record" and "Picture". Records are found by a walk over the last year, one day per timer tick,
// newest day first; pictures by one query over the last 365 days.
class QueryLocalRecord : public QWidget
{
    Q_OBJECT
public:
    explicit QueryLocalRecord(QWidget* parent = nullptr);
    ~QueryLocalRecord() override;

    void AddPictureObserver(QueryLocalPictureObserver* observer);
    void AddRecordObserver(QueryLocalRecordObserver* observer);
    void RemovePictureObserver(QueryLocalPictureObserver* observer);
    void RemoveRecordObserver(QueryLocalRecordObserver* observer);
    void QueryLocalPictures();
    bool IsPictureUIVisible() const;
    void SelectPicture(int n);
    void SetAccessComponents(Nexa::IPicAccessComponent* pictures, Nexa::IRecordAccessComponent* records);

    LocalRecordView* RecordView() const { return m_recordView; }
    LocalPictureThumbnail* PictureView() const { return m_pictureView; }
    bool IsWalking() const;
    int DaysQueried() const { return m_dayCounter; }
    int64_t WalkStart() const { return m_walkStart; }
    const std::map<int, Nexa::LocalPictureInfo_t>& Pictures() const { return m_pictures; }
    // Tests: the period of the walk's ticks for walks started from now on (10 ms unless set; a test that
    // needs only the order of the days sets a shorter one).
    static void SetWalkTickForTest(int milliseconds);

signals:
    void SignalQueryType(int iType);
    void SignalVisibleItemChange(std::vector<int> vecItem, int iPlaybackSource, int iQueryType);
    void SignalCheckedLocalRecordItem(int iRecordFileID, bool bCheck);
    void SignalCancleAllCheckedLocalRecordItems();

private slots:
    void OnSwitchToPictureUI();
    void OnSwitchToRecordUI();
    void OnShowPicture(int iPictureNo);
    void OnQueryRecords();
    void OnClickedRecord(int iIndex);
    void OnDoubleClickedRecord(int iIndex);
    void OnRefreshLocalRecord();
    void OnRefreshLocalPicture();
    void LocalPictureVisibleItemChange(std::vector<int> vecItem);
    void LocalRecordVisibleItemChange(std::vector<int> vecItem);

private:
    void BuildChannelList();
    // 0 records found, 1 none, 2 the component refused.
    int DoQueryRecords(const Nexa::LocalRecordQuery_t& query);
    int DoQueryPictures(const Nexa::LocalPictureQuery_t& query);
    void StartWalk();

    QPushButton* m_pbtnRecord = nullptr;
    QPushButton* m_pbtnPicture = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    LocalPictureThumbnail* m_pictureView = nullptr;
    LocalRecordView* m_recordView = nullptr;
    Nexa::IPicAccessComponent* m_picAccess = nullptr;
    Nexa::IRecordAccessComponent* m_recordAccess = nullptr;
    std::vector<std::string> m_channels;
    std::map<int, Nexa::LocalPictureInfo_t> m_pictures;
    std::map<int, Nexa::LocalRecordInfo_t> m_recordBatch;
    std::vector<QueryLocalPictureObserver*> m_pictureObservers;
    std::vector<QueryLocalRecordObserver*> m_recordObservers;
    QTimer* m_walkTimer = nullptr;
    int m_dayCounter = 0;
    int m_recordNumber = 0;
    int64_t m_walkStart = 0;
    // A component that keeps refusing is reported once per walk, not once per day.
    bool m_refusalReported = false;
};
