#pragma once

#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;

namespace LXGUI {

// The library's date-time range picker: a begin and an end instant, each with a calendar pop-up.
class LXDateTimeCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit LXDateTimeCalendar(QWidget* parent = nullptr);

    // Preselects the range.
    void SetSelDate(const QDateTime& begin, const QDateTime& end);
    // How the pickable range is restricted; the range picker keeps the mode for its pop-ups.
    void SetRestrcitDateRange(int mode);
    int RestrictMode() const { return m_restrictMode; }
    // The chosen range.
    void DateTimeRange(QDateTime& begin, QDateTime& end) const;

private:
    QDateTimeEdit* m_begin = nullptr;
    QDateTimeEdit* m_end = nullptr;
    int m_restrictMode = 0;
};

} // namespace LXGUI
