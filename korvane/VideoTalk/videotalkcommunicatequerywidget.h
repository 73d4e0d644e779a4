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
class QStringList;
class VideoTalkRecordQueryPage;
namespace MeridLogic {
class IVideoTalkManager;
}
namespace Ui {
class VideoTalkCommunicateQueryWidget;
}

// The intercom page of call records: the calls one door station recorded within a time span, optionally
// only incoming or only outgoing ones, shown a page at a time (newest arrivals first) and exported as an
// Excel-readable file. The query runs asynchronously: the module answers the start, then hands over the
// calls in batches, the last one empty.
class VideoTalkCommunicateQueryWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
    // The query machinery wires the page's slots and emits its signals.
    friend class VideoTalkRecordQueryPage;

public:
    explicit VideoTalkCommunicateQueryWidget(const VideoTalkRecordQueryServices& services, QWidget* parent = nullptr);
    ~VideoTalkCommunicateQueryWidget() override;

    // On the intercom module's threads: they only read the event and emit the page's signals.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalStartQuery(int64_t iDeviceID, bool bSuccess);
    void SignalStopQuery(int64_t iDeviceID);
    void SignalNotifyQuery(std::vector<MeridLogic::VideoTalkLogInfo_t> vecInfo);

protected slots:
    void OnStartQuery(int64_t iDeviceID, bool bSuccess);
    void OnStopQuery(int64_t iDeviceID);
    void OnNotifyQuery(std::vector<MeridLogic::VideoTalkLogInfo_t> vecInfo);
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
    // The cells of columns 1 onward of one call, alike in the table and in the export.
    QStringList RecordCells(const MeridLogic::VideoTalkLogInfo_t& record) const;
    QString GetCallTypeText(bool bCallIn) const;
    QString GetCallStatusText(bool bReceived) const;

    Ui::VideoTalkCommunicateQueryWidget* m_pUi = nullptr;
    MeridLogic::IVideoTalkManager* m_pVideoTalk = nullptr;
    std::unique_ptr<VideoTalkRecordQueryPage> m_pQuery;
    // Taken from cmbCallType when Query is pressed: 0 every call, 1 incoming only, 2 outgoing only.
    int m_iCallTypeIndex = 0;
    std::vector<MeridLogic::VideoTalkLogInfo_t> m_vecRecords;   // what passed the filter, in arrival order
};
