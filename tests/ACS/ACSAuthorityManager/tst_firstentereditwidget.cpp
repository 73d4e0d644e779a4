// The first-card rule editor against simulated controllers: a rule added with its persons reaches its door
// and marks the persons' cards, an edit takes a person off; the refusals of Save; the question before the
// door changes and its undo; the time zones a door is offered; the candidates and the selected persons;
// and a rule its page could not store that leaves no persons and sends nothing.
#include <sqlite3.h>

#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/ifirstentereditowner.h"
#include "ACS/ACSAuthorityManager/firstentereditwidget.h"
#include "ACS/ACSAuthorityManager/firstenterdetailwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/clearbuttonsatrest.h"
#include "support/controllerpick.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/keptconfig.h"
#include "support/modaleditorrun.h"
#include "support/namedchild.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"
#include "support/testdeadline.h"

namespace {
// The names are also keys: the device id, the door ids and the simulator's serial number are
// looked up by them.
const char kOffice[] = "Office Doors";
const char kLanes[] = "Gate Lanes";
// These are the TimeZoneID values of the rows that init inserts, so both places must change
// together.
constexpr uint32_t kDayShift = 30;
constexpr uint32_t kSpecial = 31;
// The order matters, as the tests compare whole lists: the all-day entry comes first, then the
// stored zones 30, 31 and 32.
const QStringList kAllZones = {"All Day Timezone", "Day shift", "Special check", "Night shift"};

// The page that opens the editor, as far as the editor sees it: it stores what Save hands it, or fails.
class RecordingHost : public QWidget, public IFirstEnterEditOwner
{
public:
    explicit RecordingHost(RightManagerAnalyse* rights) : m_rights(rights) {}

    // The call and the rule are recorded before the failure is decided, so a test can see what
    // Save handed over even when nothing was stored. Add mode inserts the rule, and other modes
    // update it.
    int CommitFirstEnter(Nexa::AcsFirstEnterCard_t* rule, Nexa::OperatorRight_e mode) override
    {
        calls << QStringLiteral("commit %1").arg(int(mode));
        committed = *rule;
        if (failing)
            return -1;
        const int result = mode == Nexa::OperatorAdd ? m_rights->AddFirstEnter(*rule) : m_rights->SaveFirstEnter(*rule);
        // A stored rule also registers its time zone for the device. The slot it gets is what the
        // tests later read with GetDeviceTimeZoneSeq and compare with the door's configuration.
        if (result == 0)
            m_rights->AddDeviceTimeZoneRef(rule->TimeZoneID, rule->DeviceID);
        return result;
    }
    void CancelFirstEnterEdit() override { calls << QStringLiteral("cancel"); }
    void RefreshFirstEnterData() override { calls << QStringLiteral("refresh"); }

    // The order is kept, so {"commit 1", "refresh"} proves that the page was refreshed after the
    // store and not before it.
    QStringList calls;
    Nexa::AcsFirstEnterCard_t committed;
    bool failing = false;

private:
    // Not owned; it belongs to the site, which outlives the host.
    RightManagerAnalyse* m_rights;
};

QStringList ChoiceTexts(const QComboBox* choice)
{
    QStringList texts;
    for (int i = 0; i < choice->count(); ++i)
        texts << choice->itemText(i);
    return texts;
}

// Column 1 (the person numbers) of every row.
QStringList Numbers(const QStandardItemModel* model)
{
    // The rows are read in model order, so persons chosen later must come later in the expected
    // lists.
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 1).data().toString();
    return numbers;
}
} // namespace

// One site with two controllers and five persons serves the whole run, while init replaces the
// rules and time zones and cleanup drops the editor and its host. The helpers work on m_editor, so
// the same steps drive an editor made by Open and one that a page runs.
class TestFirstEnterEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void addedRuleReachesTheDoorAndMarksItsPersons();
    void failedStoreLeavesNoPersonsAndSendsNothing();
    void saveRefusals_data();
    void saveRefusals();
    void doorChangeAsksAndUndoesThePick();
    void zonesOfferedByControllerKind();
    void editShowsStoredZoneAndStatus_data();
    void editShowsStoredZoneAndStatus();
    void candidatesAndSelectedPersons();
    void headerBoxesChooseAndTickEveryPerson();
    void pageRunsTheEditorForAddAndModify();

private:
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MeridModel::ACSUserDataManager* Persons() const { return TalClientApp().m_pACSUserDataManager; }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    qint64 Office() const { return m_site->Device(kOffice); }
    qint64 Door(const char* device, int index) const { return m_site->Channel(device, MeridLogic::ChannelDoor, index); }
    // An editor over the host, shown, in that mode for that rule (null: a fresh rule with a new key).
    FirstEnterEditWidget* Open(int mode, const Nexa::AcsFirstEnterCard_t* rule = nullptr);
    void Search(const QString& text);
    // Runs the steps in the editor that the click opens, then cancels it if it is still open.
    void InEditor(QWidget* opener, const std::function<void()>& steps);
    void Tick(const QString& number);
    void Save() { QTest::mouseClick(m_editor->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton); }
    QStringList CandidateNumbers() const { return Numbers(m_editor->CandidateModel()); }
    QStringList SelectedNumbers() const { return Numbers(m_editor->SelectedModel()); }
    // Puts a rule in the database and in the rights manager without going through the editor, for
    // tests that need one to edit or to collide with.
    Nexa::AcsFirstEnterCard_t StoredRule(uint32_t key, int door, uint32_t zone, uint32_t status = 2);
    // Person ID -> the first-card mark of the person's card on the office controller.
    QMap<QString, int> CardMarks() const;

    // The site is declared before the host and the editor, so it is destroyed after them.
    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<FirstEnterEditWidget> m_owned;
    // The editor the helpers drive: the one Open made, or the one a page runs.
    FirstEnterEditWidget* m_editor = nullptr;
    // The answer for the message boxes. The policy reads it when a box appears, so a test can
    // refuse one question and accept the next by changing it in between.
    int m_answer = LXGUI::LXMessageBox::Ok;
    // Person number to database code. Rules and door groups store the code.
    QMap<QString, unsigned long> m_codes;
};

void TestFirstEnterEditWidget::initTestCase()
{
    // Qt looks up argument types of queued signals by their written name, and int64_t is not one
    // it knows by itself.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsReaderSite({kOffice, kLanes}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    Rights()->SetTaskWaitLimit(30000);

    // 2004's card is one character short; 2005 has none; 2003 holds no authority on the office doors.
    const QList<QPair<QString, QString>> persons = {
        {"2001", "20000011"}, {"2002", "20000012"}, {"2003", "20000013"}, {"2004", "2000001"}, {"2005", ""}};
    for (const auto& entry : persons) {
        MeridModel::_PERSON person = OfficeDoorSite::Person(entry.first, "Person " + entry.first, 0, entry.second);
        QCOMPARE(Persons()->AddPersonInfoToDB(person), 0);
    }
    // The codes are given by the database when the persons are added, so they are read back here
    // and not assumed.
    std::vector<MeridModel::_PERSON> all;
    Persons()->QueryPersonInfoFromDB(0, all);
    for (const auto& person : all)
        m_codes.insert(person.personId, static_cast<unsigned long>(person.personCode));
    // The count must be right before the map is used: operator[] on a missing number would quietly
    // add it with code 0.
    QCOMPARE(m_codes.size(), 5);
    // 2003 is left out and so has a good card but no right to open these doors.
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), Office(), {m_codes["2001"], m_codes["2002"], m_codes["2004"],
                                                          m_codes["2005"]}));
    // The controller holds their cards before any first-card rule.
    QWidget page;
    QVERIFY(Rights()->RightDataDownPersons(&page, std::vector<unsigned long>{m_codes["2001"], m_codes["2002"]},
                                           MeridModel::RightUserChanged));
    // The starting point for the marks: both cards are on the controller with mark 0, so a later 1
    // can only come from a rule.
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"2001", 0}, {"2002", 0}}));
}

void TestFirstEnterEditWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestFirstEnterEditWidget::init()
{
    // Zone 31 is the one with SpecialDayScheduleEnable set, which decides whether a controller is
    // offered it. Zones 30 and 32 have weekly times: 8:00 to 17:30 and 22:00 to 23:59 on WeekIndex
    // 1.
    Exec("DELETE FROM ACS_FIRSTENTER; DELETE FROM ACS_FIRSTENTER_USER; DELETE FROM ACS_DEVICE_TIMEGROUP; "
         "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
         "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) "
         "VALUES (30, 'Day shift', 0, 0, 0), (31, 'Special check', 0, 0, 1), (32, 'Night shift', 0, 0, 0);"
         "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, Time1_EndHour, "
         "Time1_EndMin) VALUES (1, 30, 1, 8, 0, 17, 30), (2, 32, 1, 22, 0, 23, 59)");
    // The rights manager works from what it has loaded, so rows replaced by SQL must be loaded
    // again or it would go on with the last test's zones and rules.
    Rights()->LoadTimeZones();
    Rights()->LoadFirstEnters();
    m_answer = LXGUI::LXMessageBox::Ok;
    Boxes().Clear();
    // The lambda captures this and not the current value, so a later change of m_answer takes
    // effect.
    Boxes().SetPolicy([this](const LXGUI::MessageBoxRequest&) { return m_answer; });
    m_host.reset(new RecordingHost(Rights()));
}

void TestFirstEnterEditWidget::cleanup()
{
    // A hook left over from a modal run would answer dialogs of the next test.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_editor = nullptr;
    // The clear buttons' fades end before their boxes go, or their animations outlive the program.
    if (m_owned)
        QVERIFY(WaitForClearButtonsAtRest(m_owned.get(), KorvaneTest::WaitMs(5000)));
    if (m_host)
        QVERIFY(WaitForClearButtonsAtRest(m_host.get(), KorvaneTest::WaitMs(5000)));
    // The editor goes before the host, because it holds a pointer to it.
    m_owned.reset();
    m_host.reset();
    // The policy refers to this test object, so it is removed once the boxes of the test are over.
    Boxes().SetPolicy(nullptr);
}

// Makes a new editor in place of the last one, so a test may call it twice to add a rule and then
// edit it. The editor is shown and not executed, so the call returns and the test itself does the
// clicks.
FirstEnterEditWidget* TestFirstEnterEditWidget::Open(int mode, const Nexa::AcsFirstEnterCard_t* rule)
{
    ACSServices services = m_site->Services();
    services.personStore = Persons();
    m_owned.reset(new FirstEnterEditWidget(services, m_host.get()));
    m_editor = m_owned.get();
    Nexa::AcsFirstEnterCard_t fresh;
    // Without a given rule the editor still needs a key, because the persons are stored under it
    // along with the rule.
    fresh.KeyID = Rights()->GetNewKeyID(4);
    m_editor->SetFirstEnterInfo(rule ? rule : &fresh, mode);
    m_editor->show();
    return m_editor;
}

void TestFirstEnterEditWidget::InEditor(QWidget* opener, const std::function<void()>& steps)
{
    // The opener's click blocks while the editor runs modally, so the steps have to run from
    // inside that loop, with m_editor pointing at the page's editor.
    const bool ran = RunModalEditor<FirstEnterEditWidget>(opener, [&](FirstEnterEditWidget& editor) {
        m_editor = &editor;
        editor.show();
        steps();
    });
    // Cleared before the check, because the page's editor is no longer ours to use, and a failed
    // check leaves the function at once.
    m_editor = nullptr;
    QVERIFY(ran);
}

// With an empty text nothing is typed, and Return alone asks for every person who may be chosen.
void TestFirstEnterEditWidget::Search(const QString& text)
{
    auto* search = Child<LXGUI::LXSearchEdit>(m_editor->PersonPicker(), "m_pSearchListBar");
    search->clear();
    QTest::keyClicks(search, text);
    QTest::keyClick(search, Qt::Key_Return);
}

void TestFirstEnterEditWidget::Tick(const QString& number)
{
    // The row is found by person number, so a test need not know where the candidate stands. A
    // person not listed gives -1 and fails with the number in the message.
    const int row = CandidateNumbers().indexOf(number);
    QVERIFY2(row >= 0, qPrintable(number));
    auto* view = Child<LXGUI::LXTableView>(m_editor->PersonPicker(), "tbvUnSelectedUsers");
    ClickItemCheck(view, view->model()->index(row, 0));
}

Nexa::AcsFirstEnterCard_t TestFirstEnterEditWidget::StoredRule(uint32_t key, int door, uint32_t zone, uint32_t status)
{
    Nexa::AcsFirstEnterCard_t rule;
    rule.KeyID = key;
    rule.DeviceID = Office();
    rule.DoorID = uint32_t(door);
    rule.DoorUniqueID = Door(kOffice, door);
    rule.TimeZoneID = zone;
    rule.Status = status;
    rule.strDoorName = QStringLiteral("Office Door");
    // QCOMPARE leaves its function with a bare return, which does not compile in one that returns
    // a value, so it stands in a lambda. A failure is still recorded, and the rule is returned all
    // the same.
    [&] { QCOMPARE(Rights()->AddFirstEnter(rule), 0); }();
    return rule;
}

QMap<QString, int> TestFirstEnterEditWidget::CardMarks() const
{
    QMap<QString, int> marks;
    Sim::DeviceRecord controller;
    // An unknown controller gives an empty map, which no comparison here with expected marks would
    // accept.
    if (!Sim::Site::Instance()->FindBySerial(AlarmSite::Serial(kOffice), &controller))
        return marks;
    for (const Sim::SimCard& card : controller.cards) {
        const QString id = QString::fromStdString(card.personId);
        // Keeps the persons of this test, 2001 to 2005, and passes over cards that the simulated
        // site may hold for others.
        if (id.startsWith(QLatin1String("200")))
            marks.insert(id, card.firstEnter);
    }
    return marks;
}

void TestFirstEnterEditWidget::addedRuleReachesTheDoorAndMarksItsPersons()
{
    Open(1);
    QCOMPARE(m_editor->GetTitle(), QStringLiteral("FirstEnter Add"));
    QVERIFY(PickTreeNode(m_editor->DoorPicker(), QStringLiteral("Office Door")));
    m_editor->TimeZoneChoice()->setCurrentIndex(m_editor->TimeZoneChoice()->findText("Day shift"));
    // Index 1 is stored as Status 1, which the editor shows as KeepOpen when the rule is opened
    // again below.
    m_editor->StatusChoice()->setCurrentIndex(1);
    Search(QString());
    Tick("2001");
    Tick("2002");
    QCOMPARE(SelectedNumbers(), (QStringList{"2001", "2002"}));
    Save();
    QVERIFY(Boxes().Shown().isEmpty());
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(m_host->calls, (QStringList{"commit 1", "refresh"}));
    // A reference to the host's record, which the second Save overwrites. That is why the edit
    // below starts from a copy.
    const Nexa::AcsFirstEnterCard_t& rule = m_host->committed;
    QCOMPARE(rule.DeviceID, int64_t(Office()));
    QCOMPARE(rule.DoorID, 1u);
    QCOMPARE(rule.DoorUniqueID, int64_t(Door(kOffice, 1)));
    QCOMPARE(rule.TimeZoneID, kDayShift);
    QCOMPARE(rule.Status, 1u);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER_USER WHERE FirstEnterCardID = "
                                    + QByteArray::number(rule.KeyID)),
             2);
    DoorCfg_t door;
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nFirstEnterEnable, 1);
    QCOMPARE(door.nFirstEnterStatus, 1);
    // The door's configuration counts the controller's slots from zero and the rights manager from
    // one, so a zone in slot 1 is sent as schedule 0.
    QCOMPARE(door.nFirstEnterSchedule, Rights()->GetDeviceTimeZoneSeq(kDayShift, Office()) - 1);
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"2001", 1}, {"2002", 1}}));

    // Edited: the door stays, the stored persons are shown, and the one taken off loses the mark.
    Nexa::AcsFirstEnterCard_t stored = rule;
    stored.strDoorName = QStringLiteral("Office Door");
    m_host->calls.clear();
    Open(2, &stored);
    QCOMPARE(m_editor->GetTitle(), QStringLiteral("FirstEnter Edit"));
    // An edit does not offer the door picker, so a rule cannot be moved to another door.
    QVERIFY(!m_editor->DoorPicker()->Combo()->isVisible());
    QCOMPARE(m_editor->TimeZoneChoice()->currentText(), QStringLiteral("Day shift"));
    QCOMPARE(m_editor->StatusChoice()->currentText(), QStringLiteral("KeepOpen"));
    QCOMPARE(SelectedNumbers(), (QStringList{"2001", "2002"}));
    auto* selectedView = Child<LXGUI::LXTableView>(m_editor->PersonPicker(), "tbvSelectedUsers");
    // Row 1 is 2002, the second of the two stored persons. Its delete button lives in a cell
    // widget, which the picker hands out by index.
    const QModelIndex cell = selectedView->model()->index(1, FirstEnterEditWidget::SelOperation);
    QWidget* operation = m_editor->PersonPicker()->GetSelectedIndexWidget(cell);
    QVERIFY(operation);
    QTest::mouseClick(operation->findChild<QPushButton*>(QStringLiteral("BtnDelete")), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the person?"));
    QCOMPARE(SelectedNumbers(), QStringList{"2001"});
    Save();
    QCOMPARE(m_host->calls, (QStringList{"commit 2", "refresh"}));
    // 2002 keeps the card and loses the first-card mark: the entry is still there with 0, where a
    // deleted card would be missing from the map.
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"2001", 1}, {"2002", 0}}));
    // Rows with OperatorType 3 do not count. IFNULL is needed because NULL <> 3 is not true in
    // SQL, and a row without a type would be left out of the count.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER_USER WHERE IFNULL(OperatorType, 0) <> 3"), 1);
}

void TestFirstEnterEditWidget::failedStoreLeavesNoPersonsAndSendsNothing()
{
    DoorCfg_t before;
    // The door may have no kept configuration yet. The result is remembered and compared
    // afterwards, so "still none" passes as well as "unchanged".
    const bool kept = KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 2, before);
    const QMap<QString, int> marks = CardMarks();
    // The rule row is there, so persons could be stored for it.
    const Nexa::AcsFirstEnterCard_t rule = StoredRule(Rights()->GetNewKeyID(4), 2, 255);
    m_host->failing = true;
    Open(2, &rule);
    Search(QString());
    Tick("2001");
    Save();
    // The page is refreshed and the editor closes even though the commit failed; the persons and
    // the controller are what must stay as they were.
    QCOMPARE(m_host->calls, (QStringList{"commit 2", "refresh"}));
    QVERIFY(!m_editor->isVisible());
    // Counts rows of any OperatorType, so even a person marked with type 3 would be noticed.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER_USER"), 0);
    DoorCfg_t after;
    QCOMPARE(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 2, after), kept);
    QCOMPARE(after.nFirstEnterEnable, before.nFirstEnterEnable);
    QCOMPARE(CardMarks(), marks);
}

void TestFirstEnterEditWidget::saveRefusals_data()
{
    QTest::addColumn<int>("door");         // -1: none picked
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("full");        // every slot of the controller taken by other zones
    QTest::addColumn<QString>("refusal");  // empty: saved
    QTest::newRow("no door") << -1 << "All Day Timezone" << false << "Please select the door!";
    QTest::newRow("door with a rule") << 0 << "All Day Timezone" << false << "The door has firstEnter!";
    // The zone is not yet on the controller, so it would need a slot of its own, and none is free.
    QTest::newRow("no slot left") << 3 << "Day shift" << true << "The max timezone count of one device is 128!";
    // The controller is just as full here, but the all-day zone takes no slot, so the rule is
    // saved.
    QTest::newRow("all day needs no slot") << 3 << "All Day Timezone" << true << "";
}

void TestFirstEnterEditWidget::saveRefusals()
{
    QFETCH(int, door);
    QFETCH(QString, zone);
    QFETCH(bool, full);
    QFETCH(QString, refusal);
    // The recursive query counts i from 1 to 128 and fills slot i with zone 1000 + i. These ids,
    // 1001 to 1128, are none of the zones on offer, so a rule cannot share one of the slots.
    if (full)
        Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 128) "
             "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, OperatorType) "
             "SELECT 1000 + i, " + QByteArray::number(Office()) + ", i, 1, 1 FROM k");
    Open(1);
    // A rule that came for the main door after the dialog opened.
    StoredRule(Rights()->GetNewKeyID(4), 0, 255);
    // Door 0 already has a rule, so it is set by its id and not picked in the tree; door 3 is
    // picked there by name, as the operator would.
    if (door == 0)
        m_editor->DoorPicker()->SetSelectedId(Door(kOffice, 0));
    else if (door > 0)
        QVERIFY(PickTreeNode(m_editor->DoorPicker(), QStringLiteral("Server Door")));
    m_editor->TimeZoneChoice()->setCurrentIndex(m_editor->TimeZoneChoice()->findText(zone));
    Save();
    QCOMPARE(Boxes().LastText(), refusal);
    // A refusal leaves the editor open and the host uncalled; a save closes it and makes both
    // calls.
    QCOMPARE(m_editor->isVisible(), !refusal.isEmpty());
    QCOMPARE(m_host->calls, refusal.isEmpty() ? (QStringList{"commit 1", "refresh"}) : QStringList());
    if (refusal.isEmpty())
        QCOMPARE(m_host->committed.TimeZoneID, 255u);
}

void TestFirstEnterEditWidget::doorChangeAsksAndUndoesThePick()
{
    Open(1);
    AcsComboBoxTreeCtrl* picker = m_editor->DoorPicker();
    QVERIFY(PickTreeNode(picker, QStringLiteral("Main Door")));
    QVERIFY(Boxes().Shown().isEmpty());
    // Moved off the first entry, so that the return to index 0 after the second pick shows the
    // list was filled again.
    m_editor->TimeZoneChoice()->setCurrentIndex(1);
    // The same door again asks nothing and offers the zones afresh.
    QVERIFY(PickTreeNode(picker, QStringLiteral("Main Door")));
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(m_editor->TimeZoneChoice()->currentIndex(), 0);
    Search(QString());
    // From here on a door change has something to lose, which is what makes the editor ask.
    Tick("2001");
    QCOMPARE(CandidateNumbers(), (QStringList{"2001", "2002"}));

    // Any answer but yes: the previous door comes back with its text and the persons stay.
    m_answer = LXGUI::LXMessageBox::Cancel;
    QVERIFY(PickTreeNode(picker, QStringLiteral("Office Door")));
    QCOMPARE(Boxes().LastText(), QStringLiteral("Reselect door ,will clear the selected users,and need to re-query users?"));
    // The picker has already moved when the question comes, so its id, its text and the editor's
    // own door are each checked to be back at Main Door.
    QCOMPARE(picker->GetSelectedId(), int64_t(Door(kOffice, 0)));
    QCOMPARE(picker->Combo()->currentText(), QStringLiteral("Main Door"));
    QCOMPARE(m_editor->CurrentDoor(), int64_t(Door(kOffice, 0)));
    QCOMPARE(SelectedNumbers(), QStringList{"2001"});
    QCOMPARE(CandidateNumbers(), (QStringList{"2001", "2002"}));

    // Yes: the new door, both tables empty.
    m_answer = LXGUI::LXMessageBox::Ok;
    QVERIFY(PickTreeNode(picker, QStringLiteral("Office Door")));
    QCOMPARE(picker->GetSelectedId(), int64_t(Door(kOffice, 1)));
    QCOMPARE(m_editor->CurrentDoor(), int64_t(Door(kOffice, 1)));
    QCOMPARE(SelectedNumbers(), QStringList{});
    QCOMPARE(CandidateNumbers(), QStringList{});
    // The chosen mark must go with the rows. If it stayed, the next search would show 2001 as
    // ticked while the selected list was empty.
    QVERIFY(!m_editor->CandidateModel()->IsSelected(int(m_codes["2001"])));
}

void TestFirstEnterEditWidget::zonesOfferedByControllerKind()
{
    Open(1);
    LXGUI::LXComboBox* zones = m_editor->TimeZoneChoice();
    // No door is picked yet, so there is no controller to limit the choice.
    QCOMPARE(ChoiceTexts(zones), kAllZones);
    QVERIFY(PickTreeNode(m_editor->DoorPicker(), QStringLiteral("Lane 1")));
    // Gate Lanes is offered the all-day zone and the one with the special-day schedule; the office
    // controller below gets the all-day zone and the two without it.
    QCOMPARE(ChoiceTexts(zones), (QStringList{"All Day Timezone", "Special check"}));
    QVERIFY(PickTreeNode(m_editor->DoorPicker(), QStringLiteral("Server Door")));
    QCOMPARE(ChoiceTexts(zones), (QStringList{"All Day Timezone", "Day shift", "Night shift"}));
    // Searching waits for a door; an edit offers every zone.
    const Nexa::AcsFirstEnterCard_t rule = StoredRule(Rights()->GetNewKeyID(4), 1, kSpecial);
    Open(2, &rule);
    QCOMPARE(ChoiceTexts(m_editor->TimeZoneChoice()), kAllZones);
    // Special check is not offered when a rule is added on this controller. An edit lists it all
    // the same, or the stored zone could not be shown and Save would replace it.
    QCOMPARE(m_editor->TimeZoneChoice()->currentText(), QStringLiteral("Special check"));
}

void TestFirstEnterEditWidget::editShowsStoredZoneAndStatus_data()
{
    QTest::addColumn<uint>("zone");
    QTest::addColumn<uint>("status");
    QTest::addColumn<QString>("shownZone");
    QTest::addColumn<QString>("shownStatus");
    QTest::addColumn<uint>("savedZone");
    QTest::addColumn<uint>("savedStatus");
    QTest::newRow("normal, day shift") << 30u << 2u << "Day shift" << "Normal" << 30u << 2u;
    // No row has zone 77, so the choice falls back to the all-day entry, and saving the untouched
    // editor stores 255 in place of 77.
    QTest::newRow("zone gone") << 77u << 1u << "All Day Timezone" << "KeepOpen" << 255u << 1u;
    QTest::newRow("all day") << 255u << 2u << "All Day Timezone" << "Normal" << 255u << 2u;
    // Status 3 is neither of the two on offer. It is shown as KeepOpen and saved as 1.
    QTest::newRow("unknown status") << 32u << 3u << "Night shift" << "KeepOpen" << 32u << 1u;
}

void TestFirstEnterEditWidget::editShowsStoredZoneAndStatus()
{
    QFETCH(uint, zone);
    QFETCH(uint, status);
    QFETCH(QString, shownZone);
    QFETCH(QString, shownStatus);
    QFETCH(uint, savedZone);
    QFETCH(uint, savedStatus);
    const Nexa::AcsFirstEnterCard_t rule = StoredRule(Rights()->GetNewKeyID(4), 1, zone, status);
    Open(2, &rule);
    QCOMPARE(m_editor->TimeZoneChoice()->currentText(), shownZone);
    QCOMPARE(m_editor->StatusChoice()->currentText(), shownStatus);
    // Nothing is changed before saving, so what reaches the host is what the editor made of the
    // stored values.
    Save();
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(m_host->calls, (QStringList{"commit 2", "refresh"}));
    QCOMPARE(m_host->committed.TimeZoneID, savedZone);
    QCOMPARE(m_host->committed.Status, savedStatus);
    // An edit must come back under the same key and door, or it would become a second rule.
    QCOMPARE(m_host->committed.KeyID, rule.KeyID);
    QCOMPARE(m_host->committed.DoorUniqueID, rule.DoorUniqueID);
}

void TestFirstEnterEditWidget::candidatesAndSelectedPersons()
{
    const Nexa::AcsFirstEnterCard_t rule = StoredRule(Rights()->GetNewKeyID(4), 1, 255);
    // Stored through the rights manager before the editor opens, so that 2002 is already chosen
    // when it loads.
    std::vector<Nexa::AcsFirstEnterCardUser_t> users(1);
    users[0].UserID = uint32_t(m_codes["2002"]);
    QCOMPARE(Rights()->SaveFirstEnterUsers(rule.KeyID, users, {}), 1);
    Open(2, &rule);
    QCOMPARE(SelectedNumbers(), QStringList{"2002"});

    // Card holders with authority on the door and a full card only, less those chosen already.
    Search(QString());
    // 2002 is chosen, 2003 has no authority on the door, 2004's card is a character short and 2005
    // has none, which leaves 2001.
    QCOMPARE(CandidateNumbers(), QStringList{"2001"});
    // A text is trimmed, and found in any part of the person number, the name or the card.
    Search(QStringLiteral("  2001 "));
    QCOMPARE(m_editor->SearchKey(), QStringLiteral("2001"));
    QCOMPARE(CandidateNumbers(), QStringList{"2001"});
    Search(QStringLiteral("20000011"));
    QCOMPARE(CandidateNumbers(), QStringList{"2001"});
    Search(QStringLiteral("0000011"));
    QCOMPARE(CandidateNumbers(), QStringList{"2001"});
    // This is the card of 2002, found by the text but left out because the person is chosen.
    Search(QStringLiteral("20000012"));
    QCOMPARE(CandidateNumbers(), QStringList{});

    // A ticked candidate stays, ticked and greyed; ticking it again makes no second row.
    Search(QString());
    Tick("2001");
    // The index is used again after the deletion. That works because deleting a person changes the
    // candidate's row in place and does not rebuild the list.
    const QModelIndex ticked = m_editor->CandidateModel()->index(0, 0);
    QCOMPARE(ticked.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!(m_editor->CandidateModel()->flags(ticked) & Qt::ItemIsEnabled));
    Tick("2001");
    // 2001 follows the stored 2002, since a newly chosen person goes to the end.
    QCOMPARE(SelectedNumbers(), (QStringList{"2002", "2001"}));

    Boxes().Clear();
    // No row is ticked for deletion yet, so this click gives a notice and no question.
    QTest::mouseClick(Child<QPushButton>(m_editor->PersonPicker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Select a person to delete."));
    // Row 1 is 2001. This tick marks the person for Delete and is separate from the candidate's
    // tick, which means chosen.
    m_editor->SelectedModel()->item(1, 0)->setCheckState(Qt::Checked);
    m_answer = LXGUI::LXMessageBox::Cancel;
    QTest::mouseClick(Child<QPushButton>(m_editor->PersonPicker(), "btnDelUser"), Qt::LeftButton);
    // A refused question leaves the person in the list and the row ticked, so the next click asks
    // about the same person.
    QCOMPARE(SelectedNumbers(), (QStringList{"2002", "2001"}));
    m_answer = LXGUI::LXMessageBox::Ok;
    QTest::mouseClick(Child<QPushButton>(m_editor->PersonPicker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete selected users?"));
    QCOMPARE(SelectedNumbers(), QStringList{"2002"});
    // The removed person can be ticked again.
    QCOMPARE(ticked.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(m_editor->CandidateModel()->flags(ticked) & Qt::ItemIsEnabled);
    QTest::mouseClick(Child<QPushButton>(m_editor->PersonPicker(), "btnClear"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to clear users?"));
    QCOMPARE(SelectedNumbers(), QStringList{});

    // A rule may keep no persons at all.
    Save();
    // No refusal for the empty list: the rule is committed as usual, and the count below shows
    // that the stored 2002 was taken off.
    QCOMPARE(m_host->calls, (QStringList{"commit 2", "refresh"}));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER_USER WHERE IFNULL(OperatorType, 0) <> 3"), 0);
}

// The select-all boxes of both person lists, clicked as the operator does.
void TestFirstEnterEditWidget::headerBoxesChooseAndTickEveryPerson()
{
    // The rule starts without persons, so both card holders with authority are candidates and
    // nobody is left out as chosen.
    const Nexa::AcsFirstEnterCard_t rule = StoredRule(Rights()->GetNewKeyID(4), 1, 255);
    Open(2, &rule);
    auto* candidates = Child<LXGUI::LXTableView>(m_editor->PersonPicker(), "tbvUnSelectedUsers");
    auto* selected = Child<LXGUI::LXTableView>(m_editor->PersonPicker(), "tbvSelectedUsers");
    // The state is read from the header itself and not from the rows, since the two must agree and
    // are checked separately.
    const auto box = [](QTreeView* view) { return qobject_cast<LXGUI::LXHeaderView*>(view->header())->CheckBoxState(); };
    // The numbers of the selected persons whose rows are ticked for Delete, in row order.
    const auto ticked = [this] {
        QStringList numbers;
        for (int row = 0; row < m_editor->SelectedModel()->rowCount(); ++row)
            if (m_editor->SelectedModel()->item(row, 0)->checkState() == Qt::Checked)
                numbers << m_editor->SelectedModel()->item(row, 1)->text();
        return numbers;
    };

    // The candidates' box chooses every card holder listed, and is then of no more use.
    Search(QString());
    QCOMPARE(CandidateNumbers(), (QStringList{"2001", "2002"}));
    QVERIFY(ClickHeaderBox(candidates));
    QCOMPARE(SelectedNumbers(), (QStringList{"2001", "2002"}));
    QCOMPARE(box(candidates), Qt::Checked);
    QVERIFY(!candidates->header()->isEnabled());

    // The persons' box ticks every row for Delete and unticks them again; a row unticked by hand
    // unticks the box, whose next click ticks them all.
    QVERIFY(ClickHeaderBox(selected));
    QCOMPARE(ticked(), (QStringList{"2001", "2002"}));
    QCOMPARE(box(selected), Qt::Checked);
    QVERIFY(ClickHeaderBox(selected));
    QCOMPARE(ticked(), QStringList());
    QCOMPARE(box(selected), Qt::Unchecked);
    QVERIFY(ClickHeaderBox(selected));
    // Unticks row 0, 2001, and leaves 2002 ticked. The box must drop to unticked, or its next
    // click would untick the rest instead of ticking both.
    ClickItemCheck(selected, selected->model()->index(0, 0));
    QCOMPARE(ticked(), QStringList{"2002"});
    QCOMPARE(box(selected), Qt::Unchecked);
    QVERIFY(ClickHeaderBox(selected));
    QCOMPARE(ticked(), (QStringList{"2001", "2002"}));

    // Deleted, a person is offered again: the candidates' box shows unticked and chooses anew.
    ClickItemCheck(selected, selected->model()->index(0, 0));
    // 2001 was unticked just before, so Delete takes 2002 and 2001 stays.
    QTest::mouseClick(Child<QPushButton>(m_editor->PersonPicker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(SelectedNumbers(), QStringList{"2001"});
    QCOMPARE(box(selected), Qt::Unchecked);
    QCOMPARE(box(candidates), Qt::Unchecked);
    QVERIFY(candidates->header()->isEnabled());
    QVERIFY(ClickHeaderBox(candidates));
    // 2001 was still chosen when the box was clicked; it appears once, and 2002 is added behind
    // it.
    QCOMPARE(SelectedNumbers(), (QStringList{"2001", "2002"}));

    Save();
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER_USER WHERE IFNULL(OperatorType, 0) <> 3"), 2);
}

void TestFirstEnterEditWidget::pageRunsTheEditorForAddAndModify()
{
    ACSServices services = m_site->Services();
    services.personStore = Persons();
    // The real page takes the place of the recording host here, so its own commit and refresh are
    // tested together with the editor.
    FirstEnterListWidget page(services);
    page.resize(1000, 600);
    page.show();
    QCOMPARE(page.Model()->rowCount(), 0);

    InEditor(page.AddButton(), [&] {
        QCOMPARE(m_editor->GetTitle(), QStringLiteral("FirstEnter Add"));
        QVERIFY(PickTreeNode(m_editor->DoorPicker(), QStringLiteral("Server Door")));
        m_editor->TimeZoneChoice()->setCurrentIndex(m_editor->TimeZoneChoice()->findText("Night shift"));
        Search(QString());
        Tick("2001");
        Tick("2002");
        Save();
    });
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page.Model()->rowCount(), 1);
    QCOMPARE(page.Model()->index(0, FirstEnterListWidget::ColDoor).data().toString(), QStringLiteral("Server Door"));
    QCOMPARE(page.Model()->index(0, FirstEnterListWidget::ColTimeZone).data().toString(), QStringLiteral("Night shift"));
    // The detail list shows the two persons of the new rule without a click on its row.
    QCOMPARE(page.Detail()->Model()->rowCount(), 2);
    DoorCfg_t door;
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 3, door));
    QCOMPARE(door.nFirstEnterEnable, 1);
    // The status was not touched in the editor, so the first entry applies, which is sent as 2.
    QCOMPARE(door.nFirstEnterStatus, 2);
    QCOMPARE(door.nFirstEnterSchedule, Rights()->GetDeviceTimeZoneSeq(32, Office()) - 1);
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"2001", 1}, {"2002", 1}}));

    // Modify opens the rule with its persons; a cancel changes nothing and ends the edit.
    QWidget* cell = page.OperationCell(0);
    QVERIFY(cell);
    // The steps read the editor and do not save, so it is still open when they end and InEditor
    // cancels it.
    InEditor(cell->findChild<QPushButton*>(QStringLiteral("BtnEdit")), [&] {
        QCOMPARE(m_editor->GetTitle(), QStringLiteral("FirstEnter Edit"));
        QCOMPARE(m_editor->DoorPicker()->GetSelectedId(), int64_t(Door(kOffice, 3)));
        QCOMPARE(SelectedNumbers(), (QStringList{"2001", "2002"}));
        QCOMPARE(m_editor->TimeZoneChoice()->currentText(), QStringLiteral("Night shift"));
    });
    // The page must drop its edit state after a cancel, and the single rule with its two persons
    // must be as before.
    QCOMPARE(page.Operation(), 0);
    QCOMPARE(page.Model()->rowCount(), 1);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER_USER WHERE IFNULL(OperatorType, 0) <> 3"), 2);
}

QTEST_MAIN(TestFirstEnterEditWidget)
#include "tst_firstentereditwidget.moc"
