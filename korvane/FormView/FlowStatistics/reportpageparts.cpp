/*
 * Builds and dresses the widgets of a report page: the period edit, the hour combos, the pop-up
 * calendar and picker, and the charts. The set-up functions are meant to run once on fresh
 * widgets, and the pop-ups and charts come out hidden. ShowBelow is what later places a pop-up
 * under its anchor and shows it. Created widgets get the page as parent, which therefore owns and
 * deletes them.
 */
#include "FormView/FlowStatistics/reportpageparts.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTime>

#include "FormView/IOTReport/qcomboxdevtree.h"
#include "lxgui/lxcalendarex.h"
#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"

namespace {
const char kPeriodEditStyle[] = "QLineEdit:enabled{background: transparent; border: none;}"
                                "QLineEdit:focus{background: transparent; border: none;}";
const int kCalendarRestriction = 60;
const QColor kChartBackground(58, 62, 67, 160);
} // namespace

void SetUpPeriodEdit(QComboBox* combo, QObject* filter, bool readOnly)
{
    // Has to come first: lineEdit() returns null while the combo is not editable.
    combo->setEditable(true);
    QLineEdit* edit = combo->lineEdit();
    edit->installEventFilter(filter);
    edit->setAlignment(Qt::AlignCenter);
    edit->setStyleSheet(QLatin1String(kPeriodEditStyle));
    if (readOnly)
        edit->setReadOnly(true);
}

void FillHourCombos(QComboBox* from, QComboBox* to, int endMsec)
{
    for (int h = 0; h < 24; ++h) {
        const QTime start(h, 0, 0);
        const QTime end(h, 59, 59, endMsec);
        from->addItem(start.toString(QStringLiteral("hh:mm")), start);
        to->addItem(end.toString(QStringLiteral("hh:mm")), end);
    }
    // The row equals the hour only because the combos were empty before the loop; at 14:20 this
    // selects row 14, "14:59".
    to->setCurrentIndex(QTime::currentTime().hour());
}

LXGUI::LXCalendarEx* NewPopupCalendar(QWidget* page)
{
    auto* calendar = new LXGUI::LXCalendarEx(page);
    // Popup makes the calendar a window of its own, closed by a click outside it, although the
    // page stays its parent.
    calendar->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    calendar->hide();
    calendar->SetRestrcitDateRange(kCalendarRestriction);
    calendar->SetTimeEditVisible(false);
    const QDateTime now = QDateTime::currentDateTime();
    calendar->SetSelDate(now, now);
    return calendar;
}

QComboxDevTree* NewPopupPicker(MeridLogic::IDeviceManager* devices, QWidget* combo, QWidget* page)
{
    auto* picker = new QComboxDevTree(devices, page);
    const QRect place = combo->geometry();
    picker->setGeometry(place.x(), place.y(), 200, 330);
    picker->hide();
    picker->setWindowFlags(Qt::Popup);
    return picker;
}

void SetUpReportCharts(MeridComponent::QLineChart* line, MeridComponent::QBarGraph* bar)
{
    line->setPrecision(0);
    line->setXYWidth(2);
    line->setLineWidth(2);
    line->setDotsize(3);
    line->setDotLineWidth(2);
    line->setBackgroundColor(kChartBackground);
    line->setTopRightVisable(false);
    bar->setPrecision(0);
    bar->setBackgroundColor(kChartBackground);
    bar->setTopRightVisable(false);
    line->hide();
    bar->hide();
}

void LoadDefaultPicture(QLabel* label)
{
    // The path is relative, so it is looked up from the process's working directory.
    QPixmap picture;
    if (!picture.load(QStringLiteral("./Skin/theme1/FormView/default_people.png")))
        return;
    // Scaled to the label's size at this moment, without keeping proportions; a later resize does
    // not scale it again.
    label->setPixmap(picture.scaled(label->width(), label->height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QString CurrentMonthText(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    // The day count follows leap years: February 2024 gives "2024.02.01-2024.02.29".
    const QDate last(today.year(), today.month(), today.daysInMonth());
    const QString format = QStringLiteral("yyyy.MM.dd");
    return QStringLiteral("%1-%2").arg(first.toString(format), last.toString(format));
}

void ShowBelow(QWidget* popup, QWidget* anchor)
{
    // Global coordinates are needed because a pop-up window is moved relative to the screen, not
    // to the page.
    const QPoint corner = anchor->mapToGlobal(QPoint(0, 0));
    popup->move(corner.x(), corner.y() + anchor->height());
    popup->show();
}
