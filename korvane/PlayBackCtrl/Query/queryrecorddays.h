#pragma once

#include <memory>
#include <set>

#include <QObject>
#include <QString>

namespace LXGUI {
class LXDateTimeCalendar;
}
namespace Nexa {
class CQueryComponent;
}

// The days with records of the checked channels, marked on the query form's range calendar: the calendar
// shows two months (the begin's and the end's) and each side gets its own marks. The days of one month of
// one channel are asked from the query component at a time; the answers are collected per day. The query
// device tree owns one and hands it the channels that join and leave its checked list. GUI thread.
class QueryRecordDays : public QObject
{
    Q_OBJECT
public:
    explicit QueryRecordDays(QObject* parent = nullptr);
    ~QueryRecordDays() override;

    void SetQueryComponent(Nexa::CQueryComponent* component);
    // Follows the calendar's month changes from now on.
    void SetDateTimeCalendar(LXGUI::LXDateTimeCalendar* calendar);
    void AddRecordDayChannel(const QString& channelId);
    void RemoveRecordDayChannel(const QString& channelId);
    // Redraws every mark of both months from what was collected.
    void RefreshRecordDays();
    // Forgets every channel and day and clears the calendar's marks.
    void ClearRecordDays();

    // The month each side shows, as last reported.
    int BeginYear() const { return m_begin.year; }
    int BeginMonth() const { return m_begin.month; }
    int EndYear() const { return m_end.year; }
    int EndMonth() const { return m_end.month; }

signals:
    void SignalQueryHasRecordsDate(QString strCameraId, QString strHasRecordDate, int iYear, int iMonth);

public slots:
    int OnQueryHasRecordsDate(QString strCameraId, QString strHasRecordDate, int iYear, int iMonth);
    void OnMonthBeginChanged(int iYear, int iMonth);
    void OnMonthEndChanged(int iYear, int iMonth);

private:
    // One side of the calendar: the month shown; set 0 holds every channel whose days are asked, set d the
    // channels with records on day d.
    struct MonthDays
    {
        int year = 0;
        int month = 0;
        std::set<QString> days[32];
    };
    class Relay;

    void RequestMonth(const QString& channelId, qint64 instant);
    void MonthChanged(MonthDays& side, int year, int month);

    LXGUI::LXDateTimeCalendar* m_pCalendar = nullptr;
    Nexa::CQueryComponent* m_pQuery = nullptr;
    MonthDays m_begin;
    MonthDays m_end;
    char m_szCardNo[64] = {};
    // Answers arrive on the component's thread through the relay, which outlives this object while
    // requests are outstanding.
    Relay* m_pRelay = nullptr;
};
