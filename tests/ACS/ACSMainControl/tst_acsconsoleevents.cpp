// The console's event list and detail panel: events arrive through the console's own queued signal as the
// intake sends them, and the test reads what the table, the filter boxes and the panel show and what the
// access-control module stored.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>
#include <sqlite3.h>

#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acseventtime.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "View/Common/pixmapbuttonex.h"
#include "koina/cglobaldatacenter.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/checkboxclick.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/korvanetestenv.h"
#include "support/labelpicture.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"

namespace {

// Runs a real ACSMainControl window on a logic layer started from the simulated site below and on
// a small person database. Each test builds entries with Event and Swipe, hands them over through
// Load, and waits with QTRY checks until the table or the event list has caught up. The console is
// made anew for each test, whereas the site, the person store, the recordings and the stored
// access records live on from test to test. Checks on stored records therefore compare a
// difference or read just the newest ones. The pop-up test also builds a second console of its
// own, joined to the alarm hub.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="EVL-AC-1" address="10.8.1.8" port="37777" typeCode="12"
          model="ASC-1204">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Item role under which column 0 of a row holds the event's serial number. It has to equal the
// role the console's model uses, otherwise data() gives an invalid variant and SerialAt reads 0.
constexpr int kRoleSerialNo = 37;

// The cast gives null when no such module is there, and callers use the result at once, so the
// logic must have been started by initTestCase.
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// iClass is 0 for alarm, 1 for abnormal and 2 for normal, the order the filter test relies on. A
// device of 0 ties the entry to no controller; tests that check controller data or stored device
// ids pass m_doors.
EventListInfo_t Event(int iClass, const QString& text, int64_t device = 0)
{
    EventListInfo_t info;
    info.iUniqueID = device;
    info.iClass = iClass;
    info.iEventType = 109;
    info.strEventTime = QStringLiteral("2024-02-29 10:00:00");
    // Same as the event time unless a test overrides it. SeedRecording files a recording under
    // this received time, not under the event time.
    info.strRecvTime = info.strEventTime;
    info.strSourceName = QStringLiteral("Office Doors/Main Door");
    info.strEventText = text;
    // Makes the panel show a person; an entry about the door itself must set this to false to get
    // the controller's captions.
    info.bPersonEvent = true;
    return info;
}

// The entry of a card's swipe as the intake takes it: with the person who held the card then.
EventListInfo_t Swipe(EventListInfo_t info, const QString& card, int64_t code, const QString& number,
                      const QString& name)
{
    // The entry was taken by value, so the caller's one stays as it was and can serve as the base
    // for several swipes, as the detail panel test does for Bob.
    info.strCardNo = card;
    info.iPersonCode = code;
    info.strPersonNumber = number;
    info.strPersonName = name;
    return info;
}


} // namespace

class TestACSConsoleEvents : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these four slots by name: the TestCase pair runs once around the whole class,
    // init and cleanup around each test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // The tests run in the order declared here, and access records stored by one are still there
    // for the next.
    void hundredEventsDropTheOldestsOwnRow();
    void filterBoxesHideAndShowClasses();
    void lockedListStoresWithoutRows();
    void clearEmptiesListAndPanel();
    void showButtonHidesAndShowsTheList();
    void detailPanelShowsPersonAndController();
    void everyListedEventIsStored();
    void ignoredRemoteCheckAddsFailedEvent();
    void recordButtonPlaysTheEventsRecording();
    void aPersonNamedByNumberFillsBothPanels();
    void panelShowsThePersonRenamedSinceTheEvent();
    void popupsIgnoredRequestReachesTheList();

private:
    // The signal is queued, so this returns before the list has changed; follow it with a QTRY
    // check or Flush before reading the console.
    void Load(const EventListInfo_t& info) { emit m_console->SignalLoadDoorEventInfo(info); }
    // Used before checks that nothing has changed, where a QTRY check would pass at once without
    // waiting. The second pass takes up events that handling the first ones posted.
    void Flush() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }
    int Rows() const { return m_model->rowCount(); }
    // A row that does not exist reads as 0, which cannot be mistaken for an event because
    // numbering starts at 1.
    int SerialAt(int row) const { return m_model->index(row, 0).data(kRoleSerialNo).toInt(); }
    // The name must be that of a label in the console, as findChild gives null for any other.
    QString Text(const char* name) const { return m_console->findChild<QLabel*>(QLatin1String(name))->text(); }
    LXGUI::LXCheckBox* Box(const char* name) const { return m_console->findChild<LXGUI::LXCheckBox*>(QLatin1String(name)); }
    // A local alarm recording of the event, "Hall NVR-Door Camera", in "Alarm Records" of the configuration
    // folder; that folder, empty when it could not be made.
    QString SeedRecording(const EventListInfo_t& info, const char* fileName);
    // As with Text and Box, an unknown name gives null, so a renamed widget has to be renamed in
    // the tests too.
    PixmapButtonEx* Button(const char* name) const { return m_console->findChild<PixmapButtonEx*>(QLatin1String(name)); }

    // Declared first and so destroyed last, after the members that work on its logic and its
    // configuration folder.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    Nexa::CRecordAccessInstance m_recordInstance;
    // Obtained from m_recordInstance and lent to each console; the test does not delete it.
    Nexa::IRecordAccessComponent* m_records = nullptr;
    std::unique_ptr<ACSMainControl> m_console;
    // The model of the current console's table, fetched again by init() because every console has
    // its own.
    QAbstractItemModel* m_model = nullptr;
    // Logic id of "Office Doors", the first device of the site. Tests use it as an entry's device
    // and as the start of source ids.
    qint64 m_doors = 0;
};

void TestACSConsoleEvents::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.1.8"}}, false));
    m_site.Env().UseAsProgramFolder();   // the skin's default pictures
    m_doors = m_site.Id(0);
    const QString config = m_site.Env().ConfigDir();
    QCOMPARE(Access()->SetDataPath(config.toStdString(), std::string()), 0);
    m_persons.reset(new MeridModel::ACSUserDataManager);
    // Has to come before the inserts, which need the open database and its tables.
    QCOMPARE(m_persons->InitDatabase(), 0);
    sqlite3* db = m_persons->GetSqliteHandle();
    QVERIFY(SqliteExec(db, "INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES (5, 0, 'Research')"));
    // Several tests count on these values: card type 3 comes back in the stored record, sex 1
    // reads "woman" in the player's panel, and code 41 is what the swipes carry.
    QVERIFY(SqliteExec(db, "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, OWNER_SEX, IDENTITY_CARD, "
                     "CARD_NUMBER, CARD_TYPE, OWNER_PIC, PHONE) VALUES (41, 'E100', 'Alice Moreau', 5, 1, 'ID-77', "
                     "'10000001', 3, 'up?alice.png', '+33 1 42 68 53 00')"));
    // The length matters: the name must not fit lblDepartmentText, or the check for the ellipsis
    // fails.
    QVERIFY(SqliteExec(db, "INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES (6, 0, "
                     "'Research and Development of Access Control Hardware')"));
    // Bob has no picture and no phone, which makes him the case for the default photo.
    QVERIFY(SqliteExec(db, "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER) "
                     "VALUES (42, 'E200', 'Bob Lang', 6, '10000002')"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/PersonPic")));
    // Each picture is one solid colour, so the pixel at a label's centre tells which picture is
    // shown however it was scaled: red is Alice's photo, blue the event's picture.
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QVERIFY(photo.save(config + QStringLiteral("/PersonPic/alice.png")));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(config + QStringLiteral("/event.png")));
    // The component works on the handler opened here, which cleanupTestCase closes again.
    m_records = m_recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_records);
}

QString TestACSConsoleEvents::SeedRecording(const EventListInfo_t& info, const char* fileName)
{
    const QString folder = m_site.Env().ConfigDir() + QStringLiteral("/Alarm Records");
    QFile file(folder + QLatin1Char('/') + QLatin1String(fileName));
    // The folder is made first, since open() does not create missing folders; the test's
    // left-to-right order guarantees this.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly))
        return QString();
    // The file stays empty: the tests check which path the player is given, not what it plays.
    file.close();
    Nexa::AlarmRecordInfo seeded;
    // qstrncpy cuts a text that is too long and still ends it with a zero, so a very long
    // configuration path would be stored shortened.
    qstrncpy(seeded.szDirectory, folder.toUtf8().constData(), sizeof seeded.szDirectory);
    qstrncpy(seeded.szFileName, fileName, sizeof seeded.szFileName);
    qstrncpy(seeded.szChannelId, "7$1$0$7", sizeof seeded.szChannelId);
    qstrncpy(seeded.szTitle1, "Hall NVR", sizeof seeded.szTitle1);
    qstrncpy(seeded.szTitle2, "Door Camera", sizeof seeded.szTitle2);
    // The text is read as local time and must have exactly this format; anything else gives an
    // invalid date and a useless number.
    const uint32_t received = uint32_t(QDateTime::fromString(info.strRecvTime, "yyyy-MM-dd hh:mm:ss").toSecsSinceEpoch());
    // The recording is filed by received time, type and source, so info must be the very entry the
    // console was given. The type 109 is fixed here and matches what Event() sets. A negative
    // result means the record was not added and turns into the empty string.
    return m_records->AddAlarmRecord(&seeded, received, 109, info.szSourceID.constData()) >= 0 ? folder : QString();
}

void TestACSConsoleEvents::cleanupTestCase()
{
    // Goes backwards through the setup: the person store, then the recording database, then the
    // logic under both. The last console is already gone through cleanup().
    m_persons.reset();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_site.StopLogic();
}

void TestACSConsoleEvents::init()
{
    // The alarm hub is not set here, so tests with this console call OnRemoteIgnore themselves;
    // the pop-up test covers the path through the hub.
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.personStore = m_persons.get();
    services.recordAccess = m_records;
    m_console.reset(new ACSMainControl(services));
    m_console->Init();
    m_console->resize(1200, 760);
    m_console->show();
    // Later steps click at cell positions and ask isVisible(), which both need a window that is
    // laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_console.get()));
    m_model = m_console->findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"))->model();
}

void TestACSConsoleEvents::cleanup()
{
    // Destroying the console also discards queued events still waiting for it, so none of them
    // reaches the next test.
    m_console.reset();
}

// The list holds 100 events, and a dropped event must take its own row along, found by serial
// number, not simply the bottom one. Serial 1 is hidden, so serials 2 to 100 fill 99 rows. Event
// 101 pushes out serial 1 and removes no row, giving 100 rows; event 102 pushes out serial 2 and
// its row, leaving serial 3 at the bottom.
void TestACSConsoleEvents::hundredEventsDropTheOldestsOwnRow()
{
    // The oldest event is hidden by its box, so the bottom row is the second event.
    ClickCheckBox(Box("checkBoxNormal"));
    // Lets the filter change finish before the first event comes in.
    Flush();
    Load(Event(2, QStringLiteral("hidden normal")));
    // Starts at 2 so that the number in the text equals the event's serial number.
    for (int i = 2; i <= 100; ++i)
        Load(Event(0, QStringLiteral("alarm %1").arg(i)));
    // Waits on the event list, which counts hidden events too; the table alone would never reach
    // 100 here.
    QTRY_COMPARE(int(m_console->GetEventList().size()), 100);
    QCOMPARE(Rows(), 99);
    QCOMPARE(SerialAt(0), 100);
    QCOMPARE(SerialAt(98), 2);

    // The 101st drops the hidden event: every row stays.
    Load(Event(0, QStringLiteral("alarm 101")));
    QTRY_COMPARE(SerialAt(0), 101);
    QCOMPARE(Rows(), 100);
    QCOMPARE(SerialAt(99), 2);
    QCOMPARE(m_console->GetEventList().front().iSerialNo, 2);

    // The 102nd drops event 2, whose row is the bottom one.
    Load(Event(0, QStringLiteral("alarm 102")));
    QTRY_COMPARE(SerialAt(0), 102);
    QCOMPARE(Rows(), 100);
    QCOMPARE(SerialAt(99), 3);
    QCOMPARE(int(m_console->GetEventList().size()), 100);
}

void TestACSConsoleEvents::filterBoxesHideAndShowClasses()
{
    // The position in the array is the class number handed to Event().
    const QString texts[] = {QStringLiteral("alarm"), QStringLiteral("abnormal"), QStringLiteral("normal")};
    for (int i = 0; i < 3; ++i)
        Load(Event(i, texts[i]));
    QTRY_COMPARE(Rows(), 3);
    LXGUI::LXCheckBox* all = Box("checkBoxAll");
    LXGUI::LXCheckBox* alarm = Box("checkBoxAlarm");
    LXGUI::LXCheckBox* abnormal = Box("checkBoxAbnormal");
    LXGUI::LXCheckBox* normal = Box("checkBoxNormal");
    QVERIFY(all->isChecked() && alarm->isChecked() && abnormal->isChecked() && normal->isChecked());

    // One class off: "All" goes off alone and that class's row goes.
    ClickCheckBox(abnormal);
    QTRY_COMPARE(Rows(), 2);
    QVERIFY(!all->isChecked() && alarm->isChecked() && !abnormal->isChecked() && normal->isChecked());
    // Newest first: the normal event arrived last and is on top, the alarm arrived first and is
    // below it.
    QCOMPARE(m_model->index(0, 2).data().toString(), QStringLiteral("normal"));
    QCOMPARE(m_model->index(1, 2).data().toString(), QStringLiteral("alarm"));
    QCOMPARE(int(m_console->GetEventList().size()), 3);

    // Back on: "All" follows, and the row returns at its place by arrival.
    ClickCheckBox(abnormal);
    QTRY_COMPARE(Rows(), 3);
    QVERIFY(all->isChecked());
    QCOMPARE(m_model->index(1, 2).data().toString(), QStringLiteral("abnormal"));
    // The text colour follows the class: orange for abnormal, light grey for normal, red for
    // alarm. Each check reads a different column, so the colour is seen to cover more than one
    // cell.
    QCOMPARE(m_model->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(214, 107, 0));
    QCOMPARE(m_model->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(221, 221, 221));
    QCOMPARE(m_model->index(2, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // "All" off takes every class box with it.
    ClickCheckBox(all);
    QTRY_COMPARE(Rows(), 0);
    QVERIFY(!alarm->isChecked() && !abnormal->isChecked() && !normal->isChecked());
    // Filtering changes only the table; the events stay in the list, which is why the next click
    // can bring them all back.
    QCOMPARE(int(m_console->GetEventList().size()), 3);
    ClickCheckBox(all);
    QTRY_COMPARE(Rows(), 3);
}

void TestACSConsoleEvents::lockedListStoresWithoutRows()
{
    Load(Event(0, QStringLiteral("before")));
    QTRY_COMPARE(Rows(), 1);
    PixmapButtonEx* lock = Button("btnLockInfo");
    QTest::mouseClick(lock, Qt::LeftButton);
    QCOMPARE(lock->toolTip(), QStringLiteral("Unlock"));

    // Earlier tests have left records here, so only the growth is compared. The limit must stay
    // above the total, otherwise both counts would be cut to the same number and the growth would
    // not show.
    const size_t stored = Access()->StoredAccessRecords(1000).size();
    Load(Event(0, QStringLiteral("locked 1")));
    Load(Event(1, QStringLiteral("locked 2")));
    // The table must not change while locked, so the event list is what shows that both events
    // have arrived.
    QTRY_COMPARE(int(m_console->GetEventList().size()), 3);
    QCOMPARE(Rows(), 1);
    QCOMPARE(Access()->StoredAccessRecords(1000).size(), stored + 2);

    // A rebuild while locked leaves the table empty.
    ClickCheckBox(Box("checkBoxNormal"));
    // None of the three events is of the normal class, so the remaining row goes because of the
    // rebuild and not because of the filter.
    QTRY_COMPARE(Rows(), 0);
    QCOMPARE(int(m_console->GetEventList().size()), 3);

    // Unlocking adds nothing by itself; the next rebuild shows every event again.
    QTest::mouseClick(lock, Qt::LeftButton);
    QCOMPARE(lock->toolTip(), QStringLiteral("Lock"));
    Flush();
    QCOMPARE(Rows(), 0);
    ClickCheckBox(Box("checkBoxNormal"));
    QTRY_COMPARE(Rows(), 3);
    // The newest event has serial 3, so events were numbered on arrival even while the list was
    // locked.
    QCOMPARE(SerialAt(0), 3);
}

void TestACSConsoleEvents::clearEmptiesListAndPanel()
{
    const EventListInfo_t alice =
        Swipe(Event(2, QStringLiteral("Card Open")), QStringLiteral("10000001"), 41, "E100", "Alice Moreau");
    Load(alice);
    Load(alice);
    QTRY_COMPARE(Rows(), 2);
    // Nothing was clicked: the panel follows a newly listed event by itself.
    QCOMPARE(Text("lblNameText"), QStringLiteral("Alice Moreau"));
    // Locked before clearing, so the check further down can tell that clearing leaves the lock
    // alone.
    QTest::mouseClick(Button("btnLockInfo"), Qt::LeftButton);

    QTest::mouseClick(Button("btnDelete"), Qt::LeftButton);
    QCOMPARE(Rows(), 0);
    QVERIFY(m_console->GetEventList().empty());
    for (const char* label : {"lblIDText", "lblNameText", "lblDepartmentText", "lblTelText"})
        QVERIFY2(Text(label).isEmpty(), label);
    // The default photo is back; the lock stays.
    const QColor photo = LabelPictureCentre(m_console->findChild<QLabel*>(QStringLiteral("picFaceIcon")));
    // Alice's photo is pure red, so any other valid colour means that her picture has gone and
    // another one is shown.
    QVERIFY(photo.isValid() && photo != QColor(Qt::red));
    QCOMPARE(Button("btnLockInfo")->toolTip(), QStringLiteral("Unlock"));

    // Unlocked again first, since a locked list would take the event without adding a row.
    QTest::mouseClick(Button("btnLockInfo"), Qt::LeftButton);
    Load(alice);
    QTRY_COMPARE(Rows(), 1);
    QCOMPARE(SerialAt(0), 1);   // numbering starts again
}

void TestACSConsoleEvents::showButtonHidesAndShowsTheList()
{
    PixmapButtonEx* show = Button("btnShow");
    auto* list = m_console->findChild<QWidget*>(QStringLiteral("wgtEventList"));
    QVERIFY(list->isVisible());
    QTest::mouseClick(show, Qt::LeftButton);
    // The tip names what the next click will do, so it reads "Show" while the list is hidden.
    QCOMPARE(show->toolTip(), QStringLiteral("Show"));
    QVERIFY(!list->isVisible());
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(show->toolTip(), QStringLiteral("Hide"));
    QVERIFY(list->isVisible());
}

void TestACSConsoleEvents::detailPanelShowsPersonAndController()
{
    EventListInfo_t person =
        Swipe(Event(2, QStringLiteral("Card Open"), m_doors), QStringLiteral("10000001"), 41, "E100", "Alice Moreau");
    person.szPicPath = (m_site.Env().ConfigDir() + QStringLiteral("/event.png")).toUtf8();
    Load(person);
    EventListInfo_t door = Event(2, QStringLiteral("Door Open"), m_doors);
    // Switches the panel from the person to the controller, which uses the same four label pairs
    // with other captions.
    door.bPersonEvent = false;
    door.iEventType = 105;
    Load(door);
    EventListInfo_t unknown = door;
    // An id that no device of the site has: the controller captions must appear, with empty
    // values.
    unknown.iUniqueID = 987654321;
    Load(unknown);
    // The newest is on top, so row 2 is the person, row 1 the known controller and row 0 the
    // unknown one, as the cases below number them.
    QTRY_COMPARE(Rows(), 3);

    auto* table = m_console->findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    auto* face = m_console->findChild<QLabel*>(QStringLiteral("picFaceIcon"));
    auto* picture = m_console->findChild<QLabel*>(QStringLiteral("picDeviceEventIcon"));
    auto click = [table](int row) {
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // table. Column 1 is used because column 3 holds buttons that react to clicks.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
    };
    struct Case
    {
        int row;
        QStringList captions;
        QStringList values;
        bool pictures;
    };
    const Case cases[] = {
        {2, {"ID:", "Name:", "Department:", "Tel:"}, {"E100", "Alice Moreau", "Research", "+33 1 42 68 53 00"}, true},
        {1, {"IP:", "Device Type:", "Model:", "State:"}, {"10.8.1.8", "ACS", "ASC-1204", "Online"}, false},
        {0, {"IP:", "Device Type:", "Model:", "State:"}, {"", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        click(c.row);
        const QStringList captions = {Text("lblID"), Text("lblName"), Text("lblDepartment"), Text("lblTel")};
        const QStringList values = {Text("lblIDText"), Text("lblNameText"), Text("lblDepartmentText"), Text("lblTelText")};
        QCOMPARE(captions, c.captions);
        QCOMPARE(values, c.values);
        QCOMPARE(face->isVisible(), c.pictures);
        QCOMPARE(picture->isVisible(), c.pictures);
    }
    // The person's photo from PersonPic (after the "?" of its picture text) and the event's picture, each
    // stretched to its label.
    // A department wider than its label shows cut, in full as the tip; a person without a photo gets the
    // default one.
    EventListInfo_t bob = Swipe(person, QStringLiteral("10000002"), 42, "E200", "Bob Lang");
    // Swipe copied the picture path from Alice's entry, so it has to be cleared to get an event
    // without a picture.
    bob.szPicPath.clear();
    Load(bob);
    QTRY_COMPARE(Rows(), 4);
    auto* department = m_console->findChild<QLabel*>(QStringLiteral("lblDepartmentText"));
    QCOMPARE(department->toolTip(), QStringLiteral("Research and Development of Access Control Hardware"));
    QVERIFY(department->text().endsWith(QChar(0x2026)));
    // Neither of Alice's pictures may remain when the panel moves on to Bob; a valid colour also
    // rules out a label left blank.
    QVERIFY(LabelPictureCentre(face).isValid() && LabelPictureCentre(face) != QColor(Qt::red));
    QVERIFY(LabelPictureCentre(picture).isValid() && LabelPictureCentre(picture) != QColor(Qt::blue));

    // Bob's event pushed the others down by one, so Alice's is now in row 3.
    click(3);
    QCOMPARE(face->pixmap(Qt::ReturnByValue).size(), face->size());
    QCOMPARE(LabelPictureCentre(face), QColor(Qt::red));
    QCOMPARE(LabelPictureCentre(picture), QColor(Qt::blue));
}

void TestACSConsoleEvents::everyListedEventIsStored()
{
    // Carries a card number but no person code or name, so the person in the stored record has to
    // come from looking up the card.
    EventListInfo_t card = Event(2, QStringLiteral("Card Open"), m_doors);
    card.iDoorChannelID = 5551;
    card.iNo = 1;
    card.strCardNo = QStringLiteral("10000001");
    card.szSourceID = "src-1";
    card.iDirection = 2;
    card.iOpenMethod = 5;
    EventListInfo_t remote = card;
    remote.iEventType = 107;
    // Without a card there is no holder to look up, and the stored direction becomes 0 although
    // the entry still says 2.
    remote.strCardNo.clear();
    EventListInfo_t offline = card;
    // This type is stored under the controller's own id as channel, not under the door channel
    // 5551 that the entry carries.
    offline.iEventType = 10000;
    offline.strCardNo = QStringLiteral("99999999");   // nobody's
    for (const EventListInfo_t& info : {card, remote, offline})
        Load(info);
    QTRY_COMPARE(Rows(), 3);
    // Records come newest first, so the wanted rows below run offline, remote, card.
    const std::vector<MeridLogic::AccessEventRecord_t> stored = Access()->StoredAccessRecords(3);
    QCOMPARE(stored.size(), size_t(3));
    struct Want
    {
        int64_t channel;
        uint32_t person;
        const char* name;
        int direction;
        int cardType;
    };
    // Just the last row finds a holder: card 10000001 leads to code 41, Alice Moreau and card type
    // 3. Where no holder is found the record has person 0, an empty name and card type -1.
    const Want wants[] = {{m_doors, 0, "", 2, -1}, {5551, 0, "", 0, -1}, {5551, 41, "Alice Moreau", 2, 3}};
    for (int i = 0; i < 3; ++i) {
        const MeridLogic::AccessEventRecord_t& record = stored[size_t(i)];
        QCOMPARE(record.nChannelID, wants[i].channel);
        QCOMPARE(record.nDeviceID, int64_t(m_doors));
        QCOMPARE(record.nPersonID, wants[i].person);
        QCOMPARE(QString::fromStdString(record.strPersonName), QLatin1String(wants[i].name));
        QCOMPARE(record.nDirection, wants[i].direction);
        QCOMPARE(record.nCardType, wants[i].cardType);
        QCOMPARE(record.nOpenMethod, 5);
        QCOMPARE(record.strSourceID, std::string("src-1"));
    }
}

void TestACSConsoleEvents::ignoredRemoteCheckAddsFailedEvent()
{
    EventListInfo_t request = Event(1, QStringLiteral("Ignore Remote Verification"), m_doors);
    request.iEventType = 143;
    request.strEventTime = QStringLiteral("2024-02-29 23:59:50");
    // The blanks around the name are deliberate: OnRemoteIgnore is given the name without them and
    // must still find this request.
    request.strSourceName = QStringLiteral(" Office Doors/Main Door ");
    // Both flags are set here so that the check on the failed event can show they are not carried
    // over from the request.
    request.bHasRecord = true;
    request.bHasPicture = true;
    Load(request);
    // A later event makes sure that the request is searched for in the list and not just taken
    // from its end.
    Load(Event(2, QStringLiteral("Card Open"), m_doors));
    QTRY_COMPARE(Rows(), 2);

    // Another door, or another request of that door: nothing.
    const QString at = request.strEventTime;
    // Door name and time must both match: the first call has the right time with another door, the
    // second the right door with a time 8 seconds earlier.
    m_console->OnRemoteIgnore(QStringLiteral("Office Doors/Back Door"), at);
    m_console->OnRemoteIgnore(QStringLiteral("Office Doors/Main Door"), QStringLiteral("2024-02-29 23:59:42"));
    Flush();
    QCOMPARE(Rows(), 2);

    m_console->OnRemoteIgnore(QStringLiteral("Office Doors/Main Door"), at);
    QTRY_COMPARE(Rows(), 3);
    // A request fails once, however often its end is told.
    m_console->OnRemoteIgnore(QStringLiteral("Office Doors/Main Door"), at);
    Flush();
    QCOMPARE(Rows(), 3);
    const EventListInfo_t failed = m_console->GetEventList().back();
    QCOMPARE(failed.iEventType, 10002);
    QCOMPARE(failed.iClass, 1);
    QCOMPARE(failed.iSerialNo, 3);
    QVERIFY(!failed.bHasRecord && !failed.bHasPicture);
    // The failed event is dated 15 seconds after the request: 23:59:50 becomes 00:00:05 of the
    // next day, which is 1 March because 29 February ends the month in a leap year.
    QCOMPARE(failed.strEventTime, QStringLiteral("2024-03-01 00:00:05"));
    QCOMPARE(m_model->index(0, 2).data().toString(), QStringLiteral("Remote verification failed, console not authorized"));
    // One record is asked for, and that is the newest, so records of earlier tests do not matter.
    QCOMPARE(Access()->StoredAccessRecords(1).front().nEventType, 10002);

    // Once the request has left the list, ignoring it adds nothing.
    QTest::mouseClick(Button("btnDelete"), Qt::LeftButton);
    m_console->OnRemoteIgnore(QStringLiteral("Office Doors/Main Door"), at);
    Flush();
    QCOMPARE(Rows(), 0);
}

void TestACSConsoleEvents::recordButtonPlaysTheEventsRecording()
{
    EventListInfo_t info = Event(2, QStringLiteral("Card Open"), m_doors);
    info.strRecvTime = QStringLiteral("2024-02-29 10:00:02");
    info.szSourceID = QByteArray::number(m_doors) + "$6$0$1";
    info = Swipe(info, QStringLiteral("10000001"), 41, "E100", "Alice Moreau");
    info.bHasRecord = true;
    // Differs from the first entry in this flag alone, so the flag decides whether the row has a
    // recording to offer.
    EventListInfo_t without = info;
    without.bHasRecord = false;
    Load(info);
    Load(without);
    QTRY_COMPARE(Rows(), 2);

    // Seeded after the events were listed, so the console has to look for recordings when the
    // button is clicked and not when the event arrives.
    const QString folder = SeedRecording(info, "door.vrx");
    QVERIFY(!folder.isEmpty());

    auto* table = m_console->findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    auto clickButton = [table](int row) {
        // The delegate itself is asked where the buttons of column 3 lie, so the click keeps
        // hitting them if their layout changes.
        const QModelIndex cell = table->model()->index(row, 3);
        const QVector<LXGUI::LXPixmapItemDelegate::Button> buttons =
            LXGUI::LXPixmapItemDelegate::Buttons(cell, table->visualRect(cell));
        QVERIFY(!buttons.isEmpty());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, buttons.front().rect.center());
    };
    // Row 1 is the entry with a recording, as it was loaded first.
    QCOMPARE(m_model->index(1, 3).data(LXGUI::struTreeViewData::PixmapTipRole0).toString(), QStringLiteral("Alarm Record"));

    // The row without a recording opens no menu.
    const MenuAnswer none = AnswerMenuOpenedBy([&] { clickButton(0); }, [](QMenu*) { return nullptr; });
    QVERIFY(!none.opened);
    QVERIFY(!m_console->GetAlarmPlayer());

    // value(0) gives null for an empty menu, where at(0) would assert.
    const MenuAnswer menu = AnswerMenuOpenedBy([&] { clickButton(1); },
                                               [](QMenu* m) { return m->actions().value(0); });
    // The entry's text is made of the two titles of the seeded record, joined by a hyphen.
    QCOMPARE(menu.texts, QStringList{QStringLiteral("Hall NVR-Door Camera")});
    QAlarmEventPlayer* player = m_console->GetAlarmPlayer();
    QVERIFY(player);
    QTRY_VERIFY(player->isVisible());
    // The path is put together from the directory and file name in the record, so it must lead to
    // the file SeedRecording made.
    QCOMPARE(player->GetFilePath(), folder + QStringLiteral("/door.vrx"));
    auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
    QVERIFY(panel);
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblNameText"))->text(), QStringLiteral("Alice Moreau"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblGenderText"))->text(), QStringLiteral("woman"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblIDNumText"))->text(), QStringLiteral("ID-77"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblTelText"))->text(), QStringLiteral("+33 1 42 68 53 00"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblDoorText"))->text(), QStringLiteral("Office Doors/Main Door"));
    player->close();
}

// The entry names its person though the card is none of the person's (the controller named the person by
// the person number): the detail panel and the record player's panel show that person.
void TestACSConsoleEvents::aPersonNamedByNumberFillsBothPanels()
{
    EventListInfo_t info = Event(2, QStringLiteral("Bob Lang(E200) Card Open"), m_doors);
    // An hour later than the recording of the test before, which is still in the database with the
    // same type and source.
    info.strRecvTime = QStringLiteral("2024-02-29 11:00:02");
    info.szSourceID = QByteArray::number(m_doors) + "$6$0$1";
    // No owner in the database has this card, so the panels can reach Bob only through what the
    // entry says about him, code 42 among it.
    info = Swipe(info, QStringLiteral("77777777"), 42, "E200", "Bob Lang");
    info.bHasRecord = true;
    Load(info);
    QTRY_COMPARE(Rows(), 1);
    QCOMPARE((QStringList{Text("lblIDText"), Text("lblNameText")}), (QStringList{"E200", "Bob Lang"}));

    // Must be there before the button is clicked, otherwise the menu would have nothing to offer.
    QVERIFY(!SeedRecording(info, "bob.vrx").isEmpty());

    auto* table = m_console->findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    const QModelIndex cell = table->model()->index(0, 3);
    const QVector<LXGUI::LXPixmapItemDelegate::Button> buttons =
        LXGUI::LXPixmapItemDelegate::Buttons(cell, table->visualRect(cell));
    QVERIFY(!buttons.isEmpty());
    const MenuAnswer menu = AnswerMenuOpenedBy(
        [&] { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, buttons.front().rect.center()); },
        [](QMenu* m) { return m->actions().value(0); });
    QVERIFY(menu.opened);
    QAlarmEventPlayer* player = m_console->GetAlarmPlayer();
    QVERIFY(player);
    QTRY_VERIFY(player->isVisible());
    auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
    QVERIFY(panel);
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblNameText"))->text(), QStringLiteral("Bob Lang"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblJobNumText"))->text(), QStringLiteral("E200"));
    player->close();
}

// The person was renamed and renumbered after the swipe (a code is never given to another): the entry's panel
// shows the number and name taken with the event, and the rest of the person as the person is today.
void TestACSConsoleEvents::panelShowsThePersonRenamedSinceTheEvent()
{
    // The database holds only today's name and number. Code 43 ties them to the entry: number and
    // name come from the event (E300, Carl Old), department and phone from this row (Research,
    // 555-0199).
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(),
                       "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, PHONE) "
                       "VALUES (43, 'E301', 'Zed New', 5, '10000003', '555-0199')"));
    Load(Swipe(Event(2, QStringLiteral("Carl Old(E300) Card Open"), m_doors), QStringLiteral("10000003"), 43, "E300",
               "Carl Old"));
    QTRY_COMPARE(Rows(), 1);
    QCOMPARE((QStringList{Text("lblIDText"), Text("lblNameText"), Text("lblDepartmentText"), Text("lblTelText")}),
             (QStringList{"E300", "Carl Old", "Research", "555-0199"}));
    // The person store is shared by all tests, so the extra owner is taken out again.
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(), "DELETE FROM ACM_owner WHERE OWNER_CODE = 43"));
}

void TestACSConsoleEvents::popupsIgnoredRequestReachesTheList()
{
    // The console finds the pop-up through the alarm hub and names doors as the pop-up does.
    m_site.HandToApp();
    AlarmEventManager::CreateInstance();
    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    OrbSdk::ORBSDKFactory::SetConfigPath(m_site.Env().ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(hub->Init(entity), 0);
    EventLinkVideo* popup = hub->GetEventLinkVideo();
    QVERIFY(popup);
    {
        // The inner block ends the console's life before the hub goes: the console is given a
        // plain pointer to the hub, which does not keep it alive.
        ACSServices services;
        services.deviceManager = LogicSite::Logic();
        services.accessControl = Access();
        services.alarmHub = hub.data();
        // A second console beside the one init() made, so this test reads it directly and not
        // through Rows() or m_model, which belong to the other.
        ACSMainControl console(services);
        console.Init();
        // The list names the request by the time its controller gave, as the pop-up does.
        const qint64 madeAt = 1709251190;
        EventListInfo_t request = Event(1, QStringLiteral("Ignore Remote Verification"), m_doors);
        request.iEventType = 143;
        // Uses the pop-up's own offset function, so both texts are shifted alike whatever time
        // zone the test runs in.
        request.strEventTime = AcsEventTimeText(143, madeAt, &EventLinkVideo::GetLocalUtcOffset);
        emit console.SignalLoadDoorEventInfo(request);
        QTRY_COMPARE(int(console.GetEventList().size()), 1);

        MeridLogic::TabDevice_t device;
        QCOMPARE(LogicSite::Logic()->GetDeviceInfo(m_doors, device), 0);
        // A request of a door without scheme: the pop-up shows it without its video.
        AlarmEvent_t event;
        event.key.AlarmType = 143;
        event.nRawTime = madeAt;
        event.nStatus = 1;
        event.baExtraData = QByteArray(256, '\0');
        // Finds the id of the site's one door among the device's channels. The source is built
        // with the channel's logic id, the channel text with its number on the device, and mixing
        // them up would name another channel.
        for (const int64_t id : device.m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (LogicSite::Logic()->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor) {
                event.key.strEventSource = QStringLiteral("%1$1$0$%2").arg(m_doors).arg(id);
                event.strChannelText = QStringLiteral("%1$1$0$%2").arg(m_doors).arg(channel.m_deviceNumber);
            }
        }
        popup->OnACSEventOccur(event);
        // The door name has to be filled in before closing, because the console recognises the
        // request by it.
        QTRY_VERIFY(popup->IsRemotePending() && !popup->CurrentRecord().strDoorName.isEmpty());
        QTRY_VERIFY(popup->isVisible());
        // Closing the pop-up while the request is still pending counts as ignoring it, and the hub
        // carries this to the console.
        popup->OnCloseBtmClicked();
        // The request itself and the failed event added for it.
        QTRY_COMPARE(int(console.GetEventList().size()), 2);
        QCOMPARE(console.GetEventList().back().iEventType, 10002);
    }
    // The hub was initialised with the SDK entity, so the instance and the local reference to it
    // are given up before the entity is released.
    AlarmEventManager::DestroyInstance();
    hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

// The class with Q_OBJECT stands in a source file, so the moc output must be included after it, as
// below, or linking fails.
QTEST_MAIN(TestACSConsoleEvents)
#include "tst_acsconsoleevents.moc"
