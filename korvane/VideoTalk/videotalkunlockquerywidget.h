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
class VideoTalkUnlockQueryWidget;
}

// The intercom page of unlock records: the door unlocks one door station recorded within a time span,
// optionally of one kind only, shown a page at a time (newest arrivals first) and exported as an
// Excel-readable file. A card's holder is looked up among the residents for every row and every exported
// record, so a resident's name and room show beside the card. The query runs asynchronously: the module
// answers the start, then hands over the unlocks in batches, the last one empty.
class VideoTalkUnlockQueryWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
    // The query machinery wires the page's slots and emits its signals.
    friend class VideoTalkRecordQueryPage;

public:
    explicit VideoTalkUnlockQueryWidget(const VideoTalkRecordQueryServices& services, QWidget* parent = nullptr);
    ~VideoTalkUnlockQueryWidget() override;

    // On the intercom module's threads: they only read the event and emit the page's signals.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalStartQuery(int64_t iDeviceID, bool bSuccess);
    void SignalStopQuery(int64_t iDeviceID);
    void SignalNotifyQuery(std::vector<MeridLogic::VideoTalkUnlockInfo_t> vecInfo);

protected slots:
    void OnStartQuery(int64_t iDeviceID, bool bSuccess);
    void OnStopQuery(int64_t iDeviceID);
    void OnNotifyQuery(std::vector<MeridLogic::VideoTalkUnlockInfo_t> vecInfo);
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
    // The cells of columns 1 onward of one unlock, alike in the table and in the export: the room and the
    // user name of the card's holder when a resident holds the card, else the record's room and no name.
    QStringList RecordCells(const MeridLogic::VideoTalkUnlockInfo_t& record) const;
    QString GetUnlockTypeText(int iCode) const;
    QString GetUnlockResultText(bool bSuccess) const;

    Ui::VideoTalkUnlockQueryWidget* m_pUi = nullptr;
    MeridLogic::IVideoTalkManager* m_pVideoTalk = nullptr;
    std::unique_ptr<VideoTalkRecordQueryPage> m_pQuery;
    // Taken from cmbUnlockType when Query is pressed: 0 every unlock, 1 to 4 only that unlock type.
    int m_iUnlockTypeIndex = 0;
    std::vector<MeridLogic::VideoTalkUnlockInfo_t> m_vecRecords;   // what passed the filter, in arrival order
};
