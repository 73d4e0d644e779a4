#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"

// The table behind the alarm window: the most recent alarms (at most 1000), newest on top, page by page,
// with their handling. Incoming alarms are collected and inserted once a second as one batch.
class QAlarmEventModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Roles of the program's own: column 8 gives the handling state and column 2 the alarm status under
    // RoleState; column 2 tells under RoleOffersPicture whether the alarm has an analysis picture.
    enum Role
    {
        RoleState = 257,
        RoleOffersPicture = 258,
    };

    // What the model asks of the rest of the client: the [group, device, channel] names of an alarm source,
    // the codes of the analysis alarm types, and the alarm host's current arming flags. The owner gives
    // them; without them the names are empty, no row offers a picture and no arming word is known.
    struct Lookups
    {
        std::function<QStringList(const QString& source, int type)> sourceLocation;
        std::function<QList<int>()> ivsAlarmTypes;
        std::function<int()> armStateFlags;
    };

    static constexpr int kMaxRows = 1000;

    explicit QAlarmEventModel(QObject* parent = nullptr);
    ~QAlarmEventModel() override;

    void SetLookups(const Lookups& lookups) { m_lookups = lookups; }
    // The word for the alarm host's arming state an arming alarm of the type reports; empty when the
    // flags tell nothing for the type.
    static QString ArmStateWord(int type, int flags);

    void QueueEvent(const AlarmEvent_t& event);
    void AddEvents(const QList<AlarmEvent_t>& events,
                   const QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>>& handling);
    // Takes over a handling confirmed elsewhere; -1 when the record is not handled.
    int ApplyConfirmedEvent(const AlarmEventHandleInfo_t& info);
    // Puts the row (of the current page) back as it was before it was just marked handled, for a
    // handling that could not be stored. Valid while SignalRequestWriteToLog for that row is being
    // delivered; 0 when the row was put back, -1 otherwise.
    int RestoreUnhandled(int row);

    void SetPageSize(int size);
    void SetPage(int page);
    int GetPage() const { return m_page; }
    int GetPageSize() const { return m_pageSize; }
    int GetTotalCount() const { return m_rows.size(); }
    // Alarms queued to the table since the model was made, also those the 1000-row cap has pushed out again.
    qint64 GetReceivedCount() const { return m_received; }
    AlarmEventHandleInfo_t* GetRowEvent(int row);
    int GetHandledCount() const { return m_handled; }
    int GetUnhandledCount() const { return m_unhandled; }
    // Marks the checked unhandled rows of the page handled, each remark extended by the text.
    int ConfirmSelections(const QString& remark);

    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void SignalRowCountChanged(int rows);
    void SignalAlarmEventHandled(int row);
    void SignalSelectionChanged(int checkState);
    void SignalRequestWriteToLog(int row);
    void SignalHandleCountChanged(int handled, int unhandled);
    // A row shown handled is unhandled again (its handling could not be stored).
    void SignalAlarmEventUnhandled(int row);
    // A batch is about to replace every row of the page in place (followed by dataChanged over the page):
    // what a view holds for the rows as they were (an open editor, the selection) no longer applies.
    void SignalPageReplacing();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int RowIndex(int row) const { return m_page * m_pageSize + row; }
    bool IsRowValid(int row) const { return row >= 0 && row < rowCount(); }
    QString TypeText(const AlarmEventHandleInfo_t& info) const;
    QString ArmStateText(int type) const;
    int PageCheckState() const;
    void Stamp(AlarmEventHandleInfo_t& info) const;
    void CountHandled();
    // Keeps the row as it was, tells the owner to store the handling, then forgets it again.
    void RequestWrite(int row, const AlarmEventHandleInfo_t& before);
    void ClearChecks(int from, int to);
    // The [group, device, channel] names of the alarm's source; asked once per source while a batch is
    // being added.
    QStringList SourceLocation(const AlarmEventKey_t& key) const;

    QList<AlarmEventHandleInfo_t> m_rows;
    int m_pageSize = 20;
    int m_page = 0;
    QList<int> m_checks;
    int m_handled = 0;
    int m_unhandled = 0;
    QString m_currentUser;
    int m_timerId = 0;
    bool m_pending = false;
    qint64 m_received = 0;
    QList<AlarmEvent_t> m_pendingEvents;
    QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>> m_pendingHandling;
    Lookups m_lookups;
    // While a batch is added, the view reads every cell of the page before and after it: the names of a
    // source are asked of the device store (shared with the alarm intake's threads) only once then.
    bool m_adding = false;
    mutable QHash<AlarmEventKey_t, QStringList> m_addingLocations;
    // Rows announced as removed from the bottom of the page while a batch is being inserted.
    int m_hiddenRows = 0;
    // The row being written and how it was before it was marked handled.
    int m_writingIndex = -1;
    AlarmEventHandleInfo_t m_beforeWriting;
};
