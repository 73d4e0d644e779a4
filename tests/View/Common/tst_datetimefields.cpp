// The operator's date and time fields under the client's skin: dark with light text, the date pickers' month
// pages too, and a time typed after a click into the field, or over the whole field, is the time shown;
// typed after a click anywhere into the field, the digits alone fill the time from the hour on.

#include <algorithm>
#include <memory>

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>

#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdaydetaileditor.h"
#include "LocalNvr/RecordPlan/qtimesectionconfig.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxdatetimeedit.h"
#include "orvessastyle.h"
#include "support/korvanetestenv.h"

namespace {
// The mean grey of what a widget shows.
int MeanGrey(QWidget* widget)
{
    const QImage shown = widget->grab().toImage();
    qint64 sum = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            sum += qGray(shown.pixel(x, y));
    }
    return shown.isNull() ? -1 : int(sum / (qint64(shown.width()) * shown.height()));
}

// As the operator does: a click on the field's first section, or a click and Ctrl+A, then the keys.
void TypeInto(QTimeEdit* edit, bool selectAll, const QString& keys)
{
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, edit->height() / 2));
    if (selectAll)
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, keys);
}

// As the operator clicks into a field's text box (the click goes to the box, which puts its cursor
// there): on the first section, on the middle of the shown time, past its end.
void ClickIntoText(QDateTimeEdit* edit, const QString& where)
{
    QLineEdit* text = edit->findChild<QLineEdit*>();
    const int shown = text->fontMetrics().horizontalAdvance(text->text());
    int x = 4;
    if (where == QLatin1String("middle"))
        x = 4 + shown / 2;
    else if (where == QLatin1String("past the end"))
        x = std::max(shown + 12, text->width() - 6);
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(x, text->height() / 2));
}

// The field of that name on its window, shown; the window is kept in *window.
QTimeEdit* ShowField(const QString& field, std::unique_ptr<QWidget>* window, LXGUI::LXDateTimeCalendar** range)
{
    QTimeEdit* edit = nullptr;
    static TimePeriodList none;
    *range = nullptr;
    if (field == QLatin1String("timezone")) {
        window->reset(new TimeZoneTimeInputDlg(1, &none, nullptr, 2));
        edit = (*window)->findChild<QTimeEdit*>(QStringLiteral("tmBegin_1"));
    } else if (field == QLatin1String("alarm")) {
        window->reset(new QAlarmDayDetailEditor);
        edit = (*window)->findChild<QTimeEdit*>(QStringLiteral("timeEditBegin1"));
    } else if (field == QLatin1String("recordplan")) {
        window->reset(new QTimeSectionConfig);
        edit = (*window)->findChildren<QTimeEdit*>().value(0);
    } else {
        window->reset(new QWidget);
        (*window)->resize(320, 40);
        *range = new LXGUI::LXDateTimeCalendar(window->get());
        (*range)->setGeometry(0, 0, 300, 24);
    }
    (*window)->show();
    if (!QTest::qWaitForWindowExposed(window->get()))
        return nullptr;
    if (*range != nullptr) {
        (*range)->ShowPopup();
        if (!QTest::qWaitFor([range] { return (*range)->IsPopupVisible(); }))
            return nullptr;
        edit = (*range)->StartTimeEdit();
    }
    return edit;
}
} // namespace

class TestDateTimeFields : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fieldsAreDarkWithLightText();
    void typedTimeIsTaken_data();
    void typedTimeIsTaken();
    void digitsAfterAClickFillTheTimeFromTheHour_data();
    void digitsAfterAClickFillTheTimeFromTheHour();
    void aDateAndTimeFieldFillsThePartClickedInto_data();
    void aDateAndTimeFieldFillsThePartClickedInto();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestDateTimeFields::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // What start-up gives every window: the client's style and its skin.
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    QFile sheet(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void TestDateTimeFields::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
    m_env.reset();
}

void TestDateTimeFields::fieldsAreDarkWithLightText()
{
    QWidget window;
    window.resize(400, 120);
    auto* dateTime = new LXGUI::LXDateTimeEdit(&window);
    dateTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dateTime->setGeometry(10, 10, 180, 24);
    auto* plain = new QDateTimeEdit(&window);
    plain->setGeometry(200, 10, 180, 24);
    auto* range = new LXGUI::LXDateTimeCalendar(&window);
    range->setGeometry(10, 50, 300, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (QDateTimeEdit* edit : {static_cast<QDateTimeEdit*>(dateTime), plain}) {
        QVERIFY2(MeanGrey(edit) < 80, qPrintable(edit->metaObject()->className()));
        const QColor text = edit->palette().color(QPalette::Text);
        QVERIFY2(text.lightness() > 180, qPrintable(text.name()));
    }

    // The record query's range picker: its Begin and End month pages and times are dark as well.
    range->ShowPopup();
    QTRY_VERIFY(range->IsPopupVisible());
    for (QCalendarWidget* month : {range->StartCalendar(), range->EndCalendar()}) {
        auto* days = month->findChild<QAbstractItemView*>();
        QVERIFY(days != nullptr);
        QVERIFY2(MeanGrey(days) < 90, qPrintable(QString::number(MeanGrey(days))));
    }
    for (QTimeEdit* time : {range->StartTimeEdit(), range->EndTimeEdit()})
        QVERIFY(MeanGrey(time) < 80);
    range->HidePopup();
}

void TestDateTimeFields::typedTimeIsTaken_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QTime>("time");

    for (const bool all : {false, true}) {
        const char* how = all ? "over the whole field" : "after a click";
        QTest::addRow("time zone section, %s", how) << "timezone" << all << "09:30" << QTime(9, 30);
        QTest::addRow("alarm schedule, %s", how) << "alarm" << all << "8:15:20" << QTime(8, 15, 20);
        QTest::addRow("record plan, %s", how) << "recordplan" << all << "07:45:00" << QTime(7, 45);
        QTest::addRow("query range, %s", how) << "range" << all << "18:05:30" << QTime(18, 5, 30);
    }
}

void TestDateTimeFields::typedTimeIsTaken()
{
    QFETCH(QString, field);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QTime, time);

    std::unique_ptr<QWidget> window;
    LXGUI::LXDateTimeCalendar* range = nullptr;
    QTimeEdit* edit = ShowField(field, &window, &range);
    QVERIFY(edit != nullptr);
    QVERIFY(edit->isEnabled());

    TypeInto(edit, selectAll, keys);
    QCOMPARE(edit->time(), time);
    if (range != nullptr)
        range->HidePopup();
}

void TestDateTimeFields::digitsAfterAClickFillTheTimeFromTheHour_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("where");

    for (const char* field : {"timezone", "alarm", "recordplan", "range"}) {
        for (const char* where : {"first section", "middle", "past the end"})
            QTest::addRow("%s, click on the %s", field, where) << field << where;
    }
}

void TestDateTimeFields::digitsAfterAClickFillTheTimeFromTheHour()
{
    QFETCH(QString, field);
    QFETCH(QString, where);

    std::unique_ptr<QWidget> window;
    LXGUI::LXDateTimeCalendar* range = nullptr;
    QTimeEdit* edit = ShowField(field, &window, &range);
    QVERIFY(edit != nullptr);
    QVERIFY(edit->isEnabled());
    // A time of its own first, so that digits landing anywhere but from the hour on are seen.
    edit->setTime(QTime(13, 14, 15));

    ClickIntoText(edit, where);
    QTest::keyClicks(edit, QStringLiteral("0730"));
    const QTime shown = edit->time();
    QVERIFY2(shown.hour() == 7 && shown.minute() == 30, qPrintable(edit->findChild<QLineEdit*>()->text()));
    if (range != nullptr)
        range->HidePopup();
}

void TestDateTimeFields::aDateAndTimeFieldFillsThePartClickedInto_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDateTime>("taken");

    const QDate day(2026, 3, 4);
    QTest::newRow("time part, from the hour") << "past the end" << "0730" << QDateTime(day, QTime(7, 30, 15));
    QTest::newRow("date part, from the year") << "first section" << "2027" << QDateTime(QDate(2027, 3, 4), QTime(13, 14, 15));
}

void TestDateTimeFields::aDateAndTimeFieldFillsThePartClickedInto()
{
    QFETCH(QString, where);
    QFETCH(QString, keys);
    QFETCH(QDateTime, taken);

    QWidget window;
    window.resize(260, 40);
    auto* edit = new LXGUI::LXDateTimeEdit(&window);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    edit->setGeometry(10, 8, 220, 24);
    edit->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(13, 14, 15)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ClickIntoText(edit, where);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->dateTime(), taken);
}

QTEST_MAIN(TestDateTimeFields)
#include "tst_datetimefields.moc"
