#include "PlayBackCtrl/Query/queryrecorddays.h"

#include <mutex>
#include <vector>

#include <QDate>
#include <QDateTime>

#include "lxgui/lxdatetimecalendar.h"
#include "nexa/repliocomponents.h"
#include "orbsdk/orbsdkdefine.h"

// The subscriber the component answers: it passes each answer on as a queued signal while its owner lives.
// The component keeps the raw pointer of every outstanding request, so the relay may not go with its owner;
// once the owner is gone it deletes itself with the last answer it waits for.
class QueryRecordDays::Relay : public Nexa::IQuerySubsscriber
{
public:
    explicit Relay(QueryRecordDays* owner) : m_owner(owner) {}

    void Sent()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_outstanding;
    }

    // A request the component refused: no answer comes for it.
    void Refused()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_outstanding;
    }

    // The owner goes; true when the relay can go with it.
    bool Detach()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_owner = nullptr;
        return m_outstanding == 0;
    }

    int OnQueryRecordDate(const char* cameraId, const char* days, int year, int month) override
    {
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_outstanding;
            if (m_owner) {
                emit m_owner->SignalQueryHasRecordsDate(QString::fromUtf8(cameraId ? cameraId : ""),
                                                        QString::fromUtf8(days ? days : ""), year, month);
                return 0;
            }
            last = m_outstanding <= 0;
        }
        if (last)
            delete this;
        return 0;
    }

private:
    std::mutex m_mutex;
    QueryRecordDays* m_owner;
    int m_outstanding = 0;
};

QueryRecordDays::QueryRecordDays(QObject* parent) : QObject(parent), m_pRelay(new Relay(this))
{
    const QDate today = QDate::currentDate();
    m_begin.year = m_end.year = today.year();
    m_begin.month = m_end.month = today.month();
    connect(this, &QueryRecordDays::SignalQueryHasRecordsDate, this, &QueryRecordDays::OnQueryHasRecordsDate);
}

QueryRecordDays::~QueryRecordDays()
{
    if (m_pRelay->Detach()) {
        delete m_pRelay;
        return;
    }
    // Answers are still owed: the relay waits for them and deletes itself after the last. A component torn
    // down first never answers, so the relay stays listed (never freed from here) rather than lost.
    static std::mutex orphansMutex;
    static auto* orphans = new std::vector<Relay*>;
    std::lock_guard<std::mutex> lock(orphansMutex);
    orphans->push_back(m_pRelay);
}

void QueryRecordDays::SetQueryComponent(Nexa::CQueryComponent* component)
{
    m_pQuery = component;
}

void QueryRecordDays::SetDateTimeCalendar(LXGUI::LXDateTimeCalendar* calendar)
{
    if (m_pCalendar)
        disconnect(m_pCalendar, nullptr, this, nullptr);
    m_pCalendar = calendar;
    if (!calendar)
        return;
    connect(calendar, &LXGUI::LXDateTimeCalendar::SgnStartYearMonthChanged, this,
            &QueryRecordDays::OnMonthBeginChanged);
    connect(calendar, &LXGUI::LXDateTimeCalendar::SgnEndYearMonthChanged, this, &QueryRecordDays::OnMonthEndChanged);
}

void QueryRecordDays::RequestMonth(const QString& channelId, qint64 instant)
{
    const QByteArray id = channelId.toUtf8();
    m_pRelay->Sent();
    if (m_pQuery->QueryRecordDate(id.constData(), OrbSdk::ORBSDK_RECORD_TYPE_ALL, uint64_t(instant), uint64_t(instant),
                                  m_pRelay, Nexa::PLAYBACK_RECORD_STREAM_ANY, m_szCardNo) != 0)
        m_pRelay->Refused();
}

void QueryRecordDays::AddRecordDayChannel(const QString& channelId)
{
    if (!m_pQuery || !m_pCalendar)
        return;
    m_begin.days[0].insert(channelId);
    m_end.days[0].insert(channelId);
    QDateTime begin;
    QDateTime end;
    m_pCalendar->DateTimeRange(begin, end);
    RequestMonth(channelId, begin.toSecsSinceEpoch());
    if (begin.date().year() != end.date().year() || begin.date().month() != end.date().month())
        RequestMonth(channelId, end.toSecsSinceEpoch());
}

void QueryRecordDays::RemoveRecordDayChannel(const QString& channelId)
{
    for (MonthDays* side : {&m_begin, &m_end}) {
        for (auto& day : side->days)
            day.erase(channelId);
    }
    RefreshRecordDays();
}

void QueryRecordDays::ClearRecordDays()
{
    for (MonthDays* side : {&m_begin, &m_end}) {
        for (auto& day : side->days)
            day.clear();
    }
    if (m_pCalendar)
        m_pCalendar->ClearRecord();
}

void QueryRecordDays::MonthChanged(MonthDays& side, int year, int month)
{
    side.year = year;
    side.month = month;
    if (m_pCalendar)
        m_pCalendar->ClearRecord();
    for (int day = 1; day < 32; ++day)
        side.days[day].clear();
    if (!m_pQuery)
        return;
    const qint64 first = QDateTime(QDate(year, month, 1), QTime(0, 0)).toSecsSinceEpoch();
    for (const QString& channelId : side.days[0])
        RequestMonth(channelId, first);
}

void QueryRecordDays::OnMonthBeginChanged(int iYear, int iMonth)
{
    MonthChanged(m_begin, iYear, iMonth);
}

void QueryRecordDays::OnMonthEndChanged(int iYear, int iMonth)
{
    MonthChanged(m_end, iYear, iMonth);
}

int QueryRecordDays::OnQueryHasRecordsDate(QString strCameraId, QString strHasRecordDate, int iYear, int iMonth)
{
    const QStringList parts = strHasRecordDate.split(QLatin1Char(','));
    for (MonthDays* side : {&m_begin, &m_end}) {
        if (side->year != iYear || side->month != iMonth)
            continue;
        for (const QString& part : parts) {
            bool ok = false;
            const int day = part.toInt(&ok, 10);
            if (ok && day >= 1 && day <= 31)
                side->days[day].insert(strCameraId);
        }
    }
    RefreshRecordDays();
    return 0;
}

void QueryRecordDays::RefreshRecordDays()
{
    if (!m_pCalendar)
        return;
    const int beginDays = QDate(m_begin.year, m_begin.month, 1).daysInMonth();
    for (int day = 1; day <= beginDays; ++day)
        m_pCalendar->SetStartRecordDate(m_begin.year, m_begin.month, day, !m_begin.days[day].empty());
    const int endDays = QDate(m_end.year, m_end.month, 1).daysInMonth();
    for (int day = 1; day <= endDays; ++day)
        m_pCalendar->SetEndRecordDate(m_end.year, m_end.month, day, !m_end.days[day].empty());
}
