#pragma once

#include <QDateTimeEdit>

namespace LXGUI {

// The library's date field with a pop-up calendar. Its text follows the display type: the date alone
// ("yyyy-MM-dd") or the date with its time of day.
class LXDateCalendar : public QDateTimeEdit
{
    Q_OBJECT
public:
    enum DisplayType_e { DisplayDate = 0, DisplayDateTime = 1 };

    explicit LXDateCalendar(QWidget* parent = nullptr);

    // Shows the moment, and turns the pop-up to its month.
    void InitDate(const QDateTime& dateTime);
    // An unknown type shows the date alone.
    void ChangeDisplayType(int type);
    int DisplayType() const { return m_displayType; }

private:
    int m_displayType = DisplayDate;
};

} // namespace LXGUI
