// End to end: the operator sets a door's parameters from the access-control console.
#include <QAbstractItemView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <cstring>

#include "ACS/ACSAuthorityManager/acsdooropensection.h"
#include "ACS/ACSAuthorityManager/acsdoorsectiondayset.h"
#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/holidaylistwidget.h"
#include "ACS/ACSAuthorityManager/holidaywidget.h"
#include "ACS/ACSAuthorityManager/holidaywidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxtabwidget.h"
#include "lxgui/lxtimeedit.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/checkboxclick.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/e2eclient.h"
#include "support/keptconfig.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"
#include "support/timezonegriddriving.h"
#include "support/treenodemenu.h"

namespace {
const char kController[] = "Office Doors";
const char kAddress[] = "192.168.1.120";
const char kSerial[] = "KVAC0006";
const char kZoneName[] = "Office hours";
constexpr int kAuthorityEntry = 3;
constexpr int kSectionOpenMethod = 6;
constexpr int kSwipeCard = 2;
constexpr int kMonday = 1;

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

// The authority entry's menu answered with the page of that text.
bool ChooseAuthorityPage(LXGUI::LXToolListView* list, const QString& page)
{
    const MenuAnswer seen = AnswerMenuOpenedBy([&] { ClickEntry(list, kAuthorityEntry); }, [&](QMenu* menu) -> QAction* {
        for (QAction* action : menu->actions())
            if (action->text() == page)
                return action;
        return nullptr;
    });
    return seen.opened;
}

// Picks the item with that data the way the operator does: the list opened and its row clicked.
bool ChooseItem(QComboBox* box, const QVariant& data)
{
    const int row = box->findData(data);
    if (row < 0)
        return false;
    box->showPopup();
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box->model()->index(row, 0)).center());
    return QTest::qWaitFor([box, row] { return box->currentIndex() == row; }, KorvaneTest::WaitMs(5000));
}

// The x of a minute in a row of the grid.
int MinuteX(const QRect& day, int minute)
{
    return day.left() + day.width() * minute / (24 * 60);
}

AcsDoorOpenSection SectionOf(const Sim::SimDoorConfig& door, int day, int index)
{
    AcsDoorOpenSection section;
    const size_t offset = size_t(day * 4 + index) * sizeof section;
    if (door.sections.size() >= offset + sizeof section)
        std::memcpy(&section, door.sections.data() + offset, sizeof section);
    return section;
}
} // namespace

// The operator logs in and adds the office controller; in the access-control module's authority menu
// adds a holiday and draws a week zone of Monday 08:00-18:00; from the console's menu of the main door
// opens its configuration, makes that zone its always-open zone and its unlock mode "Section" with a
// Monday section, and saves it: the controller holds the zone's slot index and the zone's schedule in
// that slot.
class TestACSDoorParams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void doorTakesTheDrawnZoneAndItsSections();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestACSDoorParams::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kController, kAddress) >= 0);
}

void TestACSDoorParams::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestACSDoorParams::doorTakesTheDrawnZoneAndItsSections()
{
    QStringList boxes;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        // The box's first button: every box this run may meet only informs.
        return request.buttons & -request.buttons;
    });
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    LXGUI::LXToolListView* list = frame->GetToolList();

    // A holiday.
    QVERIFY(ChooseAuthorityPage(list, QStringLiteral("Holiday setting")));
    HolidayListWidget* holidays = frame->GetHolidayPage();
    QTRY_VERIFY(holidays->isVisible());
    QTest::mouseClick(holidays->AddButton(), Qt::LeftButton);
    const HolidayWidgetForm* holiday = holidays->Editor()->Form();
    QVERIFY(holiday->lineHolidayName->isEnabled());
    holiday->lineHolidayName->clear();
    QTest::keyClicks(holiday->lineHolidayName, QStringLiteral("Founders Day"));
    holiday->dtHolidayStart->setDate(QDate(2031, 5, 12));
    holiday->dtHolidayEnd->setDate(QDate(2031, 5, 12));
    QTest::mouseClick(holiday->btnOk, Qt::LeftButton);
    QList<Holiday_t> stored;
    TalClientApp().m_pRightManagerAnalyse->QueryHolidayList(stored);
    QCOMPARE(stored.size(), 1);

    // A week zone drawn on Monday's row, 08:00 to 18:00.
    QVERIFY(ChooseAuthorityPage(list, QStringLiteral("Timezone setting")));
    TimeZoneListWidget* zones = frame->GetTimeZonePage();
    QTRY_VERIFY(zones->isVisible());
    QTest::mouseClick(zones->AddButton(), Qt::LeftButton);
    TimeZoneWidget* week = zones->WeekEditor();
    QTRY_VERIFY(week->isVisible());
    // A new zone starts open all day on every day: each row is wiped first.
    for (int row = 0; row < week->RowCount(); ++row) {
        const QRect day = week->DayRect(row);
        QVERIFY(!day.isNull());
        DragOnGrid(week, QPoint(day.left() + 1, day.center().y()), {QPoint(day.right(), day.center().y())});
        QVERIFY2(week->Periods(row).isEmpty(), qPrintable(QString::number(row)));
    }
    const QRect monday = week->DayRect(kMonday);
    const int y = monday.center().y();
    DragOnGrid(week, QPoint(MinuteX(monday, 8 * 60) + 1, y), {QPoint(MinuteX(monday, 18 * 60) - 1, y)});
    QCOMPARE(week->Periods(kMonday), (TimePeriodList{TimePeriod(8 * 60, 18 * 60)}));
    week->NameEdit()->clear();
    QTest::keyClicks(week->NameEdit(), QString::fromLatin1(kZoneName));
    QTest::mouseClick(week->SaveButton(), Qt::LeftButton);
    QList<TimeZone_t> saved;
    TalClientApp().m_pRightManagerAnalyse->GetTimeZoneList(saved);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().TimeZoneName, QString::fromLatin1(kZoneName));
    const uint32_t zoneId = saved.first().TimeZoneID;

    // The main door's configuration from its menu in the console's tree.
    ClickEntry(list, ACSMainWidget::PageConsole);
    ACSMainControl* console = frame->GetConsole();
    QTRY_VERIFY(console->isVisible() && console->IsInitialised());
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(console->GetGroupTree(), QStringLiteral("Main Door"), entries,
                           QStringLiteral("Door Configuration")));
    AcsDoorSetParameter* dialog = TalClientApp().m_pRightManagerAnalyse->DoorParameterDialog();
    QVERIFY(dialog != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->Form()->lineDoorName->text(), QStringLiteral("Main Door"));
    const int door = dialog->DoorIndex();

    AcsDoorSetParameterForm* form = dialog->Form();
    QVERIFY(ChooseItem(form->cmbOpenTimeGroup, zoneId));
    QVERIFY(ChooseItem(form->cmbDoorOpenStyle, kSectionOpenMethod));
    QTRY_VERIFY(form->btnSectionDetail->isVisible());
    QTest::mouseClick(form->btnSectionDetail, Qt::LeftButton);
    AcsDoorSectionMethodSet* sections = dialog->SectionsDialog();
    QTRY_VERIFY(sections->isVisible());
    // Monday's tab is the first; its first section from 08:00 to 18:00 by card.
    AcsDoorSectionDaySet* day = sections->GetDaySet(kMonday);
    QVERIFY(day->isVisible());
    auto* enable = day->findChild<LXGUI::LXCheckBox*>(QStringLiteral("chkEnable_1"));
    QVERIFY(enable != nullptr);
    ClickCheckBox(enable);
    QVERIFY(enable->isChecked());
    day->findChild<LXGUI::LXTimeEdit*>(QStringLiteral("tmBegin_1"))->setTime(QTime(8, 0));
    day->findChild<LXGUI::LXTimeEdit*>(QStringLiteral("tmEnd_1"))->setTime(QTime(18, 0));
    QVERIFY(ChooseItem(day->findChild<LXGUI::LXComboBox*>(QStringLiteral("cmbDoorOpenStyle_1")), kSwipeCard));
    QTest::mouseClick(sections->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(!sections->isVisible());
    QVERIFY(boxes.isEmpty());

    QVERIFY(dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acsdoorparams.png")));

    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('|'))));

    // The zone holds a slot on the controller; the door refers to it, and the slot holds its Monday.
    int slot = 0;
    std::vector<DeviceTimeZone_t> offered;
    TalClientApp().m_pRightManagerAnalyse->QueryDeviceTimeZones(offered, dialog->DeviceId());
    for (const DeviceTimeZone_t& zone : offered)
        if (zone.TimeZoneID == zoneId)
            slot = zone.DeviceTimeZoneSEQ;
    QVERIFY(slot > 0);
    Sim::SimDoorConfig held;
    QVERIFY(Sim::Site::Instance()->DoorConfig(kSerial, door, &held));
    QCOMPARE(held.alwaysOpenZone, slot - 1);
    QCOMPARE(held.openMethod, kSectionOpenMethod);
    const AcsDoorOpenSection section = SectionOf(held, kMonday, 0);
    QCOMPARE(QVector<int>({section.nBeginHour, section.nBeginMinute, section.nEndHour, section.nEndMinute,
                           section.nOpenMethod}),
             QVector<int>({8, 0, 18, 0, kSwipeCard}));
    TimeScheduleCfg_t schedule;
    QVERIFY(KeptConfig(kSerial, "AccessTimeSchedule", slot - 1, schedule));
    QCOMPARE(QVector<int>({schedule.days[kMonday][0].nEnable, schedule.days[kMonday][0].nStartHour,
                           schedule.days[kMonday][0].nStartMinute, schedule.days[kMonday][0].nEndHour}),
             QVector<int>({1, 8, 0, 18}));
}

QTEST_MAIN(TestACSDoorParams)
#include "tst_acsdoorparams.moc"
