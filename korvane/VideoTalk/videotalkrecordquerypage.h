#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QHeaderView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "VideoTalk/videotalkrecordqueryservices.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/videotalkhistoryrecords.h"

class QEvent;
class QSortFilterProxyModel;
class QStandardItemModel;
class QWidget;
class VideoTalkQuerySelectTree;

namespace Facetta {
class VoComboBox;
}
namespace LXGUI {
class LXDateTimeCalendar;
class LXTableView;
}
namespace MeridLogic {
class IMeridLogicObserver;
}

// What the three intercom record query pages (alarms, calls, unlocks) do alike, held by each page: the
// device picker, the checks before a query, the answer and the end of an asynchronous query, paging with
// the newest arrivals first, sorting a page with serial numbers that go on from the pages before it, the
// export of every record in arrival order, and the table's geometry.
//
// The page keeps its records (its own record type) and its form; it forwards its slots here and tells the
// machinery, through the hooks, how many records it has and what the cells of one are. Cells are the same
// in the table and in the export. All of it runs on the GUI thread, except DeviceId, QueriedDeviceId and the
// Read... helpers, which the page's observer operations call on the logic module's threads.
//
// A page's life, in its own words:
//   constructor:  build the form; fill its type combos; Setup::TakeForm and Setup::KeepRecords, then the
//                 rest of the setup; construct this; Wire(page, btnExport), which connects the table, the
//                 header, the page's own signals and the buttons to the page's slots and attaches the page.
//                 The slots are the page's own (protected): the page befriends this class for the wiring.
//   destructor:   Detach(this) (the stop for DeviceId(), then RemoveObserver) before anything else.
//   eventFilter:  EventFilter(watched, event), then the base class.
//   resizeEvent:  the base class, then Resize().
//   OnCmbDeviceSelect / OnDeviceSelected / OnPerPage / OnPage / OnTableViewHeaderClicked / OnStartQuery /
//   OnStopQuery: the operations of the same name here.
//   OnBtnQuery:   capture the type combos; BeginQuery(begin, end); when true, start the query.
//   ResponseEvent: ForwardAnswer(page, event, answer code).
//   NotifyEvent:  ForwardBatch<Record>(page, event, batch code).
//   OnNotifyQuery: append what passes the filter to the records, then ShowArrivals().
//   OnBtnExport:  Export().
class VideoTalkRecordQueryPage
{
public:
    struct Setup
    {
        // The page (parent of the picker, the table and the models; parent of the message boxes) and the
        // parts of its form the machinery drives.
        QWidget* page = nullptr;
        Facetta::VoComboBox* cmbDevice = nullptr;
        LXGUI::LXDateTimeCalendar* dtTime = nullptr;
        QAbstractButton* btnQuery = nullptr;
        QWidget* wgtTableView = nullptr;   // the place holder whose geometry the table takes
        // The page's translation context for the messages ("VideoTalkAlarmQueryWidget"); "Prompt" and
        // "Save as..." use the global one.
        const char* context = "";
        // Header texts (translated), column 0 the serial number; widths by column, 0 or less (or none)
        // leaves the table's default.
        QStringList headers;
        QVector<int> widths;
        int sortSection = 1;   // the first sort, descending
        // The export's default file name begins with it ("AlarmRecord_").
        QString exportPrefix;

        // The page's records, in arrival order.
        std::function<int()> recordCount;
        // Cells of columns 1 onward of the record at that index, as the table and the export show them.
        std::function<QStringList(int index)> recordCells;
        // Empties the records (a new Query, before its checks).
        std::function<void()> clearRecords;
        // The page's stop operation (StopQuery...Records) for that device.
        std::function<void(int64_t deviceId)> stopQuery;

        // The parts of the form that every record page names alike.
        template <typename Form>
        void TakeForm(QWidget* owner, Form* form)
        {
            page = owner;
            cmbDevice = form->cmbDevice;
            dtTime = form->dtTime;
            btnQuery = form->btnQuery;
            wgtTableView = form->wgtTableView;
        }
        // The page's records: counted and emptied here, shown through the page's cells of one record.
        template <typename Record, typename Cells>
        void KeepRecords(std::vector<Record>& records, Cells cells)
        {
            recordCount = [&records] { return int(records.size()); };
            recordCells = [&records, cells](int index) { return cells(records.at(size_t(index))); };
            clearRecords = [&records] { records.clear(); };
        }
    };

    // Builds the picker, the models and the paged table (children of the page), makes the device combo's
    // line edit a read-only display watched by the page, writes the headers and widths and sets the
    // calendar to today 00:00:00 .. 23:59:59.
    VideoTalkRecordQueryPage(const VideoTalkRecordQueryServices& services, Setup setup);
    ~VideoTalkRecordQueryPage();
    VideoTalkRecordQueryPage(const VideoTalkRecordQueryPage&) = delete;
    VideoTalkRecordQueryPage& operator=(const VideoTalkRecordQueryPage&) = delete;

    // The page as observer of the intercom logic module: added, and at teardown the page's stop for the
    // chosen device (sent even when none was chosen, -1) before it is taken off.
    void Attach(MeridLogic::IMeridLogicObserver* observer);
    void Detach(MeridLogic::IMeridLogicObserver* observer);

    // The page's slots behind the table's paging, the header's clicks, its own signals (queued when the
    // observer operations emit them on the logic module's threads) and the Query and Export buttons; then
    // the page is attached as observer.
    template <typename Page>
    void Wire(Page* page, QAbstractButton* btnExport)
    {
        QObject::connect(Header(), &QHeaderView::sectionClicked, page, &Page::OnTableViewHeaderClicked);
        QObject::connect(m_tableView, &MeridComponent::TalTableView::SignalOnPerPage, page, &Page::OnPerPage);
        QObject::connect(m_tableView, &MeridComponent::TalTableView::SignalOnPage, page, &Page::OnPage);
        QObject::connect(page, &Page::SignalStartQuery, page, &Page::OnStartQuery);
        QObject::connect(page, &Page::SignalStopQuery, page, &Page::OnStopQuery);
        QObject::connect(page, &Page::SignalNotifyQuery, page, &Page::OnNotifyQuery);
        QObject::connect(m_setup.btnQuery, &QAbstractButton::clicked, page, &Page::OnBtnQuery);
        QObject::connect(btnExport, &QAbstractButton::clicked, page, &Page::OnBtnExport);
        Attach(page);
    }

    // --- device picking ---
    // A press on the device combo's line edit opens the picker; the event always goes on (false).
    bool EventFilter(QObject* watched, QEvent* event);
    void OnCmbDeviceSelect();
    // The id holds even when the device manager does not know it; its name is shown when it does.
    void OnDeviceSelected(int64_t deviceId);
    int64_t DeviceId() const { return m_deviceId.load(); }
    // The device the last accepted Query was started for (-1 before one): the end of its results stops
    // that one, whatever the operator picked since.
    int64_t QueriedDeviceId() const { return m_queriedDeviceId.load(); }
    // The device's name; false (name untouched) when the device manager does not know it.
    bool DeviceName(int64_t deviceId, QString& name) const;

    // --- a query ---
    // Empties the records and the table, then checks the device and the range (a box tells what is
    // wrong; false). Accepted: Query is disabled, the device kept as the queried one, the range in
    // milliseconds since the epoch; the page starts its query.
    bool BeginQuery(int64_t& beginMs, int64_t& endMs);
    // Query enabled again (the synchronous query returned, a failed answer, the end of the results).
    void EndQuery();
    // The answer to a start: a failure ends the query; a known device's name is followed in a notification
    // by "Query successful, please wait..." or "Query failed!".
    void OnStartQuery(int64_t deviceId, bool ok);
    // The empty batch came: the page's stop for that device, and the query ends.
    void OnStopQuery(int64_t deviceId);
    // The page appended a batch: back to page 1, recounted.
    void ShowArrivals();

    // --- paging and sorting ---
    void UpdateTotalPage(int count);
    void OnPerPage(int count);
    void OnPage(int page);
    void OnTableViewHeaderClicked(int section);
    // Every row of the table goes; the records and the paging stay.
    void ClearRows();
    // Appends one row: column 0 the row number on the page, then the cells.
    void AddRow(const QStringList& cells);
    int PerPage() const;
    int CurrentPage() const { return m_currentPage; }
    int SortSection() const { return m_sortSection; }
    int SortOrder() const { return m_sortOrder; }   // Qt::SortOrder

    // --- export and geometry ---
    // Every record in arrival order into an Excel-readable file the operator names; a box tells whether
    // the file was written. Nothing without records or when the dialog is cancelled.
    void Export();
    void Resize();

    static QString FormatRecordTime(int64_t ms);

    VideoTalkQuerySelectTree* SelectTree() const { return m_selectTree; }
    MeridComponent::TalTableView* Table() const { return m_tableView; }
    LXGUI::LXTableView* InnerView() const;
    QStandardItemModel* Model() const { return m_model; }
    QSortFilterProxyModel* ProxyModel() const { return m_proxyModel; }

    // For the observer operations (any thread). The answer to a start of that event code: its device and
    // whether it started; false for another event.
    static bool ReadAnswer(const MeridLogic::LogicEvent* event, int answerCode, int64_t& deviceId, bool& ok);
    // The page's ResponseEvent: the answer to a start of that code becomes its SignalStartQuery.
    template <typename Page>
    static int ForwardAnswer(Page* page, const MeridLogic::LogicEvent* event, int answerCode)
    {
        int64_t deviceId = -1;
        bool ok = false;
        if (ReadAnswer(event, answerCode, deviceId, ok))
            emit page->SignalStartQuery(deviceId, ok);
        return 0;
    }
    // The page's NotifyEvent: a batch of that code becomes its SignalNotifyQuery; after the empty last one
    // SignalStopQuery stops the query that brought the results, whatever the operator picked since.
    template <typename Record, typename Page>
    int ForwardBatch(Page* page, const MeridLogic::LogicEvent* event, int batchCode) const
    {
        std::vector<Record> batch;
        if (!ReadBatch(event, batchCode, batch))
            return 0;
        const bool last = batch.empty();
        emit page->SignalNotifyQuery(batch);
        if (last)
            emit page->SignalStopQuery(QueriedDeviceId());
        return 0;
    }
    // A batch of that event code, copied; false for another event.
    template <typename Record>
    static bool ReadBatch(const MeridLogic::LogicEvent* event, int batchCode, std::vector<Record>& batch)
    {
        if (!event || event->m_eventId != batchCode)
            return false;
        const auto* records = static_cast<const MeridLogic::VideoTalkRecordsEvent<Record>*>(event)->m_records;
        if (records)
            batch = *records;
        else
            batch.clear();
        return true;
    }

private:
    QHeaderView* Header() const;
    void ShowBox(const char* text) const;
    void ShowWriteFailure(const QString& path) const;

    VideoTalkRecordQueryServices m_services;
    Setup m_setup;
    std::atomic<int64_t> m_deviceId{-1};
    std::atomic<int64_t> m_queriedDeviceId{-1};
    int m_currentPage = 1;
    int m_sortSection = 1;
    int m_sortOrder = 1;   // Qt::DescendingOrder
    VideoTalkQuerySelectTree* m_selectTree = nullptr;
    MeridComponent::TalTableView* m_tableView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxyModel = nullptr;
};
