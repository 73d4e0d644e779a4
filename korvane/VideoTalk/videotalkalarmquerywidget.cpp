/*
 * Runs the alarm record query of one door station and decides which records reach the table.
 * OnBtnQuery notes the chosen types and asks the logic module, either directly for the station's
 * own alarms or by starting a batch query for its monitors' alarms. Both ways lead through
 * SignalNotifyQuery to OnNotifyQuery, which filters the records into m_records and has m_query
 * display them. Paging, sorting, device choice and export are handed on to m_query, which
 * therefore has to exist before the slots run.
 */
#include "VideoTalk/videotalkalarmquerywidget.h"

#include <iterator>

#include <QDir>
#include <QResizeEvent>

#include "VideoTalk/videotalkrecordquerypage.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkhistorymetatypes.h"
#include "ui_videotalkalarmquerywidget.h"

namespace {
// The values are the positions of the items in cmbDeviceType, so the constructor must add OST
// before IST.
enum DeviceType { DeviceTypeOst = 0, DeviceTypeIst = 1 };
// The order matches the header texts set in the constructor; RecordCells supplies the cells from
// ColumnTime on.
enum Column { ColumnSerial = 0, ColumnTime, ColumnType, ColumnRoom, ColumnDevice };

// The record code each alarm type item asks for; item 0, "All", asks for none.
const int kOstAlarmCodes[] = {-1, 0, 1};
// Indexed by the position in cmbAlarmType, so the order must follow the items OnDeviceTypeChanged
// adds: "Gas" is item 3 and asks for code 5. The leading -1 only keeps the positions aligned and
// is not compared, as PassesFilter returns early for item 0.
const int kIstAlarmCodes[] = {-1, 3, 4, 5, 6, 7, 8, 9};
// The monitors' own alarm types, after "All" and "Door Magnetism".
const char* const kIstOnlyTypes[] = {QT_TRANSLATE_NOOP("VideoTalkAlarmQueryWidget", "Infrared"),
                                     QT_TRANSLATE_NOOP("VideoTalkAlarmQueryWidget", "Gas"),
                                     QT_TRANSLATE_NOOP("VideoTalkAlarmQueryWidget", "Smoking"),
                                     QT_TRANSLATE_NOOP("VideoTalkAlarmQueryWidget", "Emergency Button"),
                                     QT_TRANSLATE_NOOP("VideoTalkAlarmQueryWidget", "Steal"),
                                     QT_TRANSLATE_NOOP("VideoTalkAlarmQueryWidget", "Perimeter")};
} // namespace

VideoTalkAlarmQueryWidget::VideoTalkAlarmQueryWidget(const VideoTalkRecordQueryServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new Ui::VideoTalkAlarmQueryWidget)
{
    m_pUi->setupUi(this);
    // Qt can queue a signal's arguments to another thread only if their types are registered, and
    // SignalNotifyQuery carries a vector of records.
    MeridLogic::RegisterVideoTalkRecordMetaTypes();

    m_pUi->cmbDeviceType->addItem(tr("OST"));
    m_pUi->cmbDeviceType->addItem(tr("IST"));
    m_pUi->cmbDeviceType->setCurrentIndex(DeviceTypeOst);
    // Connected after the items are added: the first item added to an empty combo changes its
    // index, and the slot would then use m_query before it exists.
    connect(m_pUi->cmbDeviceType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoTalkAlarmQueryWidget::OnDeviceTypeChanged);

    VideoTalkRecordQueryPage::Setup setup;
    setup.TakeForm(this, m_pUi);
    setup.context = "VideoTalkAlarmQueryWidget";
    setup.headers = QStringList{tr("Serial Number"), tr("Time"), tr("Alarm Type"), tr("Room"), tr("Device")};
    setup.widths = {100, 220, 220, 180};
    setup.sortSection = ColumnTime;
    setup.exportPrefix = QStringLiteral("AlarmRecord_");
    // The callback runs RecordCells, which itself uses m_query, so it can only be called once
    // m_query has been assigned below.
    setup.KeepRecords(m_records, [this](const MeridLogic::VideoTalkAlarmInfo_t& record) {
        return RecordCells(record);
    });
    setup.stopQuery = [this](int64_t id) {
        if (m_services.videoTalk)
            m_services.videoTalk->StopQueryAlarmRecords(id);
    };
    m_query.reset(new VideoTalkRecordQueryPage(services, setup));
    // Called by hand because the combo's index was set before the connection was made; this fills
    // the alarm types and hides the room column for the initial OST choice.
    OnDeviceTypeChanged(DeviceTypeOst);
    m_query->Wire(this, m_pUi->btnExport);
    QString style;
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkAlarmQuery.css"), style);
    setStyleSheet(style);
}

VideoTalkAlarmQueryWidget::~VideoTalkAlarmQueryWidget()
{
    // No event may reach the page once it starts going.
    m_query->Detach(this);
    // reset clears the pointer before it deletes the object, so an event filtered meanwhile finds
    // m_query null and skips it. The form goes last, since the machinery was set up with it.
    m_query.reset();
    delete m_pUi;
}

int VideoTalkAlarmQueryWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    return VideoTalkRecordQueryPage::ForwardAnswer(this, event, MeridLogic::EventAlarmRecordsQueried);
}

int VideoTalkAlarmQueryWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    return m_query->ForwardBatch<MeridLogic::VideoTalkAlarmInfo_t>(this, event, MeridLogic::EventAlarmRecordsNotified);
}

void VideoTalkAlarmQueryWidget::OnStartQuery(int64_t iDeviceID, bool bSuccess)
{
    m_query->OnStartQuery(iDeviceID, bSuccess);
}

void VideoTalkAlarmQueryWidget::OnStopQuery(int64_t iDeviceID)
{
    m_query->OnStopQuery(iDeviceID);
}

void VideoTalkAlarmQueryWidget::OnNotifyQuery(std::vector<MeridLogic::VideoTalkAlarmInfo_t> vecInfo)
{
    // Filtering happens here, on arrival: a record of another type is dropped for good, and seeing
    // it takes a new query.
    for (const MeridLogic::VideoTalkAlarmInfo_t& record : vecInfo) {
        if (PassesFilter(record))
            m_records.push_back(record);
    }
    m_query->ShowArrivals();
}

void VideoTalkAlarmQueryWidget::OnDeviceTypeChanged(int iIndex)
{
    m_query->ClearRows();
    QComboBox* alarmType = m_pUi->cmbAlarmType;
    // The two device types offer different lists, so the combo is rebuilt and falls back to "All".
    // Item 2 is "Infrared" for IST but "Prevent Remove" for OST, which is why an index means
    // nothing without its device type.
    alarmType->clear();
    alarmType->addItem(tr("All"));
    alarmType->addItem(tr("Door Magnetism"));
    if (iIndex == DeviceTypeIst) {
        // The texts were marked for translation under this class's name, the context in which tr
        // looks them up.
        for (const char* text : kIstOnlyTypes)
            alarmType->addItem(tr(text));
        m_query->InnerView()->showColumn(ColumnRoom);
    } else {
        alarmType->addItem(tr("Prevent Remove"));
        m_query->InnerView()->hideColumn(ColumnRoom);
    }
    alarmType->setCurrentIndex(0);
}

void VideoTalkAlarmQueryWidget::OnPerPage(int iCount)
{
    m_query->OnPerPage(iCount);
}

void VideoTalkAlarmQueryWidget::OnPage(int iPage)
{
    m_query->OnPage(iPage);
}

void VideoTalkAlarmQueryWidget::OnTableViewHeaderClicked(int iIndex)
{
    m_query->OnTableViewHeaderClicked(iIndex);
}

void VideoTalkAlarmQueryWidget::OnCmbDeviceSelect()
{
    m_query->OnCmbDeviceSelect();
}

void VideoTalkAlarmQueryWidget::OnDeviceSelected(int64_t iDeviceID)
{
    m_query->OnDeviceSelected(iDeviceID);
}

void VideoTalkAlarmQueryWidget::OnBtnQuery()
{
    m_deviceTypeIndex = m_pUi->cmbDeviceType->currentIndex();
    m_alarmTypeIndex = m_pUi->cmbAlarmType->currentIndex();
    int64_t beginMs = 0;
    int64_t endMs = 0;
    if (!m_query->BeginQuery(beginMs, endMs))
        return;
    const int64_t deviceId = m_query->DeviceId();
    if (!m_services.videoTalk) {
        // BeginQuery has already succeeded, so the query must be ended even though there is no
        // module to ask.
        m_query->EndQuery();
        return;
    }
    // The monitors' records arrive later through NotifyEvent, so the query is left open here
    // rather than ended as it is below.
    if (m_deviceTypeIndex == DeviceTypeIst) {
        m_services.videoTalk->StartQueryAlarmRecords(deviceId, beginMs, endMs);
        return;
    }
    // The station's own alarms come back at once, on this thread.
    std::vector<MeridLogic::VideoTalkAlarmInfo_t> list;
    if (m_services.videoTalk->QueryAlarmRecords(deviceId, beginMs, endMs, &list) != 0) {
        // Said as a failed start of the monitors' query is: an empty table alone would read as no alarms.
        m_query->OnStartQuery(deviceId, false);
        return;
    }
    // Sent the same way as a monitor batch, so the station's alarms pass the same type filter and
    // display step.
    emit SignalNotifyQuery(list);
    m_query->EndQuery();
}

void VideoTalkAlarmQueryWidget::OnBtnExport()
{
    m_query->Export();
}

bool VideoTalkAlarmQueryWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The form sends events before the machinery exists and while the page goes.
    if (m_query)
        m_query->EventFilter(watched, event);
    // What the machinery returns is not used; the base class returns false, so the watched widget
    // still receives the event.
    return QWidget::eventFilter(watched, event);
}

void VideoTalkAlarmQueryWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_query)
        m_query->Resize();
}

QStringList VideoTalkAlarmQueryWidget::RecordCells(const MeridLogic::VideoTalkAlarmInfo_t& record) const
{
    // The device cell names the station m_query holds, not one read from the record, so it is the
    // same for all rows formatted for that station.
    QString device;
    m_query->DeviceName(m_query->DeviceId(), device);
    return {VideoTalkRecordQueryPage::FormatRecordTime(record.i64AlarmTime), GetTalkAlarmTypeText(record.iAlarmType),
            QString::fromStdString(record.strRoom), device};
}

bool VideoTalkAlarmQueryWidget::PassesFilter(const MeridLogic::VideoTalkAlarmInfo_t& record) const
{
    // Covers "All" as well as -1, the index of a combo without a selection.
    if (m_alarmTypeIndex <= 0)
        return true;
    if (m_deviceTypeIndex == DeviceTypeIst) {
        // The bound is checked before the array is read. With IST and item 2 chosen, a record of
        // code 4 passes and one of code 5 does not.
        return m_alarmTypeIndex < int(std::size(kIstAlarmCodes)) &&
               record.iAlarmType == kIstAlarmCodes[m_alarmTypeIndex];
    }
    return m_alarmTypeIndex < int(std::size(kOstAlarmCodes)) && record.iAlarmType == kOstAlarmCodes[m_alarmTypeIndex];
}

QString VideoTalkAlarmQueryWidget::GetTalkAlarmTypeText(int code) const
{
    // The station's and the room's door contacts have separate codes but share one text. An
    // unlisted code still gets a row when "All" was queried.
    switch (code) {
    case MeridLogic::VideoTalkAlarmStationDoor:
    case MeridLogic::VideoTalkAlarmRoomDoor:
        return tr("Door Magnetism");
    case MeridLogic::VideoTalkAlarmPreventRemove:
        return tr("Prevent Remove");
    case MeridLogic::VideoTalkAlarmInfrared:
        return tr("Infrared");
    case MeridLogic::VideoTalkAlarmGas:
        return tr("Gas");
    case MeridLogic::VideoTalkAlarmSmoking:
        return tr("Smoking");
    case MeridLogic::VideoTalkAlarmEmergency:
        return tr("Emergency Button");
    case MeridLogic::VideoTalkAlarmSteal:
        return tr("Steal");
    case MeridLogic::VideoTalkAlarmPerimeter:
        return tr("Perimeter");
    default:
        return tr("Unknown Alarm");
    }
}
