#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QWidget>

#include "VideoTalk/videotalkrecordqueryservices.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/videotalkhistoryrecords.h"

class QEvent;
class QResizeEvent;
class VideoTalkRecordQueryPage;
namespace Ui {
class VideoTalkAlarmQueryWidget;
}

// The intercom page that lists the alarms one door station recorded over a span: the station's own (OST,
// one synchronous query) or its indoor monitors' (IST, records in batches), of one alarm type or all,
// page by page, sortable, exportable. The query machinery is shared with the call and unlock pages.
class VideoTalkAlarmQueryWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
    // The query machinery wires the page's slots and emits its signals.
    friend class VideoTalkRecordQueryPage;

public:
    VideoTalkAlarmQueryWidget(const VideoTalkRecordQueryServices& services, QWidget* parent);
    ~VideoTalkAlarmQueryWidget() override;

    // On the logic module's threads: they only read the event and emit.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalStartQuery(int64_t iDeviceID, bool bSuccess);
    void SignalStopQuery(int64_t iDeviceID);
    void SignalNotifyQuery(std::vector<MeridLogic::VideoTalkAlarmInfo_t> vecInfo);

protected slots:
    void OnStartQuery(int64_t iDeviceID, bool bSuccess);
    void OnStopQuery(int64_t iDeviceID);
    void OnNotifyQuery(std::vector<MeridLogic::VideoTalkAlarmInfo_t> vecInfo);
    void OnDeviceTypeChanged(int iIndex);
    void OnPerPage(int iCount);
    void OnPage(int iPage);
    void OnTableViewHeaderClicked(int iIndex);
    void OnCmbDeviceSelect();
    void OnDeviceSelected(int64_t iDeviceID);
    void OnBtnQuery();
    void OnBtnExport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The cells of columns 1 to 4 of one alarm, in the table and in the export.
    QStringList RecordCells(const MeridLogic::VideoTalkAlarmInfo_t& record) const;
    bool PassesFilter(const MeridLogic::VideoTalkAlarmInfo_t& record) const;
    QString GetTalkAlarmTypeText(int code) const;

    VideoTalkRecordQueryServices m_services;
    Ui::VideoTalkAlarmQueryWidget* m_pUi = nullptr;
    std::unique_ptr<VideoTalkRecordQueryPage> m_query;
    std::vector<MeridLogic::VideoTalkAlarmInfo_t> m_records;
    // The combos' indexes when Query was last pressed: later batches are filtered by them.
    int m_deviceTypeIndex = 0;
    int m_alarmTypeIndex = 0;
};
