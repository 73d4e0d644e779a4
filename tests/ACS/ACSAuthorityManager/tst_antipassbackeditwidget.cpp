// The anti-passback editor over the site's controllers, driven as the operator drives it: the route choices
// an ordinary controller offers, a local rule handed to the owner, a stored rule shown for editing, the
// controllers that take no further rule, the two steps of a centralized rule and the text limits.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/addsmallgroupbutton.h"
#include "ACS/ACSAuthorityManager/antipassbackeditwidget.h"
#include "ACS/ACSAuthorityManager/antipassbackeditwidgetform.h"
#include "ACS/ACSAuthorityManager/antipassbackruleowner.h"
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxspinbox.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/acsreadersite.h"
#include "support/controllerpick.h"
#include "support/formwidgetrows.h"
#include "support/itemcheckclick.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/noticetexts.h"
#include "support/readergroupclicks.h"
#include "support/sqlitenumber.h"

namespace {
// Each name is used twice: Id() asks the site for the controller by it, and Pick() finds the tree
// node by it. The names must therefore stay distinct.
const char kOffice[] = "Office Doors";   // four two-way doors
const char kKiosk[] = "Kiosk Doors";     // four one-way doors
const char kPek[] = "Pek Doors";         // two one-way doors
const char kSingle[] = "Single Door";    // one two-way door
const char kClock[] = "Lobby Attendance"; // one one-way door
const char kTower[] = "Tower Doors";     // centralized

using Routes = std::vector<std::vector<int32_t>>;

// The page the editor hands its rules to.
class RuleOwner : public QWidget, public AntiPassBackRuleOwner
{
public:
    // The rule arrives by reference and is copied, so the tests can look at it after the editor
    // has closed. Entry n of modes belongs to entry n of rules, for both kinds of rule.
    void SaveLocalAntiPassBack(Nexa::AcsAntiPassBack_t& rule, int mode) override
    {
        rules.push_back(rule);
        modes.push_back(mode);
    }
    void SaveCentralAntiPassBack(Nexa::AcsAntiPassBack_t& rule, Nexa::AcsAntiPassBackUserVector& rows,
                                 int mode) override
    {
        rules.push_back(rule);
        modes.push_back(mode);
        // Unlike the rules, the persons are not collected: they are those of the latest
        // centralized rule.
        persons = rows;
    }
    std::vector<Nexa::AcsAntiPassBack_t> rules;
    std::vector<int> modes;
    Nexa::AcsAntiPassBackUserVector persons;
};

// Reduces a rule to its reader numbers so that a test can compare it with a literal such as {{1},
// {2, 3, 4}}. The order of routes and of readers counts.
Routes RoutesOf(const Nexa::AcsAntiPassBack_t& rule)
{
    Routes routes;
    for (const auto& route : rule.vecRoutes)
        routes.push_back(route.vecReaders);
    return routes;
}

// The defaults describe a rule of an ordinary controller; the tests pass type 1 and an index for
// the centralized one. KeyID is left to the caller: Store() draws a new one, and the editing test
// sets its own.
Nexa::AcsAntiPassBack_t Stored(qint64 deviceId, const QString& name, const Routes& routes, int type = 0,
                               int doorIdx = 0)
{
    Nexa::AcsAntiPassBack_t rule;
    rule.DeviceID = deviceId;
    rule.AntiPassBackName = name;
    rule.AntiPassBackType = type;
    rule.DoorIdx = doorIdx;
    // Within the field's range of 5 to 300, but different from the 30 a new rule starts with.
    rule.ResetTime = 45;
    for (const auto& readers : routes) {
        Nexa::AcsAntiPassBackRoute_t route;
        route.vecReaders = readers;
        rule.vecRoutes.push_back(route);
    }
    return rule;
}
} // namespace

// Needed for the Routes column of a data table, which is kept as QVariant. The macro has to stand
// outside of a namespace.
Q_DECLARE_METATYPE(Routes)

class TestAntiPassBackEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void theFormPlacesEachRow_data();
    void theFormPlacesEachRow();
    void theFieldsTakeTheirLimits();
    void routeChoicesFollowTheController_data();
    void routeChoicesFollowTheController();
    void localRuleGoesToTheOwner();
    void storedRoutesSelectTheirChoice_data();
    void storedRoutesSelectTheirChoice();
    void usedControllersCannotBePicked();
    void centralRuleInTwoSteps();
    void centralRuleTakesTheFreeIndex();
    void namesAreCutAndFiltered();

private:
    // The controller's id is asked from the site by name each time, so no test depends on a
    // particular number.
    qint64 Id(const char* name) const { return m_site->Device(name); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MeridModel::ACSUserDataManager* Persons() const { return TalClientApp().m_pACSUserDataManager; }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    const AntiPassBackEditWidgetForm& Form() const { return m_editor->Form(); }
    QPushButton* OkButton() const { return m_editor->GetButton(LXGUI::LXCustomDialog::Ok); }
    QPushButton* PreButton() const { return m_editor->GetButton(LXGUI::LXCustomDialog::Other); }
    void ClickOk() { QTest::mouseClick(OkButton(), Qt::LeftButton); }
    // Opens the picker and clicks the controller; false when the picker would not take it.
    bool Pick(const char* name);
    QStringList ShownChoices() const;
    QString CheckedChoice() const;
    void Store(const Nexa::AcsAntiPassBack_t& rule);
    // On the person step: lists every candidate and ticks the one the store holds.
    void ChooseThePerson();

    // The owner is declared after the site and so is destroyed before it, together with the
    // editor, which works with the site's services.
    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<RuleOwner> m_owner;
    // A child of m_owner and deleted with it, hence a plain pointer.
    AntiPassBackEditWidget* m_editor = nullptr;
};

// The site, its controllers, one time zone and one person are set up once and shared by the tests.
// What the tests change, the stored rules, is cleared by init() instead.
void TestAntiPassBackEditWidget::initTestCase()
{
    // Qt finds the type of a queued signal argument by the name written in the signal, so the
    // typedef is registered under its own name.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsReaderSite({kOffice, kKiosk, kPek, kSingle, kClock, kTower}));
    QVERIFY(m_site->Ready());
    // Rules and persons live in the same database: the rights manager works on the person store's
    // handle, and init() clears the rule tables through that handle too.
    Rights()->InitDatabase(Persons()->GetSqliteHandle());
    // The controllers need not be in the tree model right after the site is ready, so the last one
    // of the list is awaited for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_site->Expand()->DeviceIsInExpandList(Id(kTower)), 10000);
    // Both controllers have four doors and differ only in being two-way or not. The choices
    // expected in routeChoicesFollowTheController() rest on this difference, so it is checked here
    // first.
    QVERIFY(m_site->Expand()->IsBidirectionDevice(Id(kOffice)));
    QVERIFY(!m_site->Expand()->IsBidirectionDevice(Id(kKiosk)));

    // The single time zone is what a centralized rule finds preselected; centralRuleInTwoSteps()
    // expects its name in the box and an id other than 0 in the rule.
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = Rights()->GetNewKeyID(1);
    zone.TimeZoneName = QStringLiteral("Office Hours");
    QCOMPARE(Rights()->AddTimeZone(zone), 0);
    // Exactly one person is stored. ChooseThePerson() relies on that when it expects a single
    // candidate and ticks row 0.
    MeridModel::_PERSON person;
    person.personId = QStringLiteral("E1");
    person.name = QStringLiteral("Eve");
    person.cardNo = QStringLiteral("20000001");
    QCOMPARE(Persons()->AddPersonInfoToDB(person), 0);
}

void TestAntiPassBackEditWidget::cleanupTestCase()
{
    // The owner goes first because its child, the editor, holds services that come from the site.
    m_owner.reset();
    m_site.reset();
}

void TestAntiPassBackEditWidget::init()
{
    // The rows are deleted behind the rights manager's back, so it has to load the rules again
    // right after. Otherwise it could still count controllers as used by rules of the previous
    // test.
    QVERIFY(SqliteExec(Persons()->GetSqliteHandle(),
                       "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_ANTIPASS_ROUTE; DELETE FROM ACS_ANTIPASS_USER"));
    QCOMPARE(Rights()->LoadAntiPassBacks(), 0);
    m_owner.reset(new RuleOwner);
    m_owner->resize(900, 700);
    m_owner->show();
    // A copy of the site's services is completed with the person store, which the person step of a
    // centralized rule lists its candidates from.
    ACSServices services = m_site->Services();
    services.personStore = Persons();
    m_editor = new AntiPassBackEditWidget(services, m_owner.get());
    // No rule together with mode 1 opens the editor for a new rule; mode 2 with a rule is used for
    // editing. The mode comes back unchanged with the saved rule.
    m_editor->SetAntiPassBack(nullptr, 1);
    m_editor->MoveToCenter();
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    // Done last, so that LastText() and NoticeTexts() in a test speak only of what the test itself
    // caused.
    Boxes().Clear();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestAntiPassBackEditWidget::cleanup()
{
    // Deleting the owner deletes the editor as its child. The pointer is then cleared so that it
    // does not outlive the object.
    m_owner.reset();
    m_editor = nullptr;
}

// Works on a copy because the key is assigned here. The rule goes through the rights manager, but
// the editor on screen was set up before it, so a test calls SetAntiPassBack() again before
// picking.
void TestAntiPassBackEditWidget::Store(const Nexa::AcsAntiPassBack_t& rule)
{
    Nexa::AcsAntiPassBack_t stored = rule;
    stored.KeyID = Rights()->GetNewKeyID(6);
    QCOMPARE(Rights()->AddAntiPassBack(stored), 0);
}

void TestAntiPassBackEditWidget::ChooseThePerson()
{
    ACSUserSelectWidget* picker = Form().CentralizeAntiModel->UserSelect();
    // Return in the empty search box is a search without a limit and lists the candidates; until
    // then the list is not relied on.
    QTest::keyClick(Child<LXGUI::LXSearchEdit>(picker, "m_pSearchListBar"), Qt::Key_Return);
    auto* candidates = Child<QTreeView>(picker, "tbvUnSelectedUsers");
    // A failure here leaves only this helper. The calling test goes on and fails again where it
    // counts the chosen persons or the saved rules.
    QCOMPARE(candidates->model()->rowCount(), 1);
    ClickItemCheck(candidates, candidates->model()->index(0, 0));
}

bool TestAntiPassBackEditWidget::Pick(const char* name)
{
    // Two things must hold: the tree took the click, and the editor then has that controller
    // selected. A node that can be clicked but is refused by the editor therefore gives false as
    // well.
    return PickTreeNode(Form().cmbController, QLatin1String(name)) && m_editor->SelectedController() == Id(name);
}

QStringList TestAntiPassBackEditWidget::ShownChoices() const
{
    QStringList shown;
    for (const LXGUI::LXRadioButton* choice : Form().rdoRoutes) {
        // isHidden() is the button's own flag and not affected by a hidden parent. The texts come
        // in the order of rdoRoutes, so comparing with a list checks the order too.
        if (!choice->isHidden())
            shown << choice->text();
    }
    return shown;
}

QString TestAntiPassBackEditWidget::CheckedChoice() const
{
    // The group is exclusive, so the first hit is the only one. Hidden buttons are not skipped; a
    // null string means that none is checked.
    for (const LXGUI::LXRadioButton* choice : Form().rdoRoutes) {
        if (choice->isChecked())
            return choice->text();
    }
    return QString();
}

void TestAntiPassBackEditWidget::theFormPlacesEachRow_data()
{
    // A default-constructed size or variant is invalid and stands for a property the row leaves
    // open. The last text is the place in the grid: "1,2" is row 1, column 2, where the label of
    // the reset time stands.
    const QSize any;
    const QVariant none;
    const char* const form = "AntiPassBackEditWidget";
    std::vector<FormWidgetRow> rows = {
        {"lblDevice", "QLabel", form, any, any, "", "Controller:", none, {}, "0,0"},
        {"cmbController", "AcsComboBoxTreeCtrl", form, {200, 28}, {205, 28}, "", none, none, {}, "0,1"},
        {"lblName", "QLabel", form, any, any, "", "Name:", none, {}, "1,0"},
        {"EditName", "Facetta::LXLineEditEx", form, any, any, "", none, none, {}, "1,1"},
        {"lblResetTime", "QLabel", form, any, any, "", "ResetTime:", none, {}, "1,2"},
        {"spinResetTime", "LXGUI::LXSpinBox", form, any, any, "", none, none, {}, "1,3"},
        {"lblTimeZone", "QLabel", form, any, any, "", "TimeZone:", none, {}, "2,0"},
        {"cmbTimeZone", "LXGUI::LXComboBox", form, any, any, "", none, none, {}, "2,1"},
        {"lblRemark", "QLabel", form, any, any, "", "Remark:", none, {}, "3,0"},
        {"lineRemark", "LXGUI::LXLineEdit", form, any, any, "", none, none, {}, "3,1"},
        {"wdtOldAntiModel", "QWidget", form, any, any, "", none, none, {}, "4,0+6"},
        {"CentralizeAntiModel", "AccessControlUI::CentralizeAntiPassBackWidget", form, {200, 100}, any, "", none, none,
         {}, "7,0+6"},
    };
    // The ten choices differ only in name and text. Their parent is wdtOldAntiModel and not the
    // form, so hiding that one widget takes them away together; they are listed without a grid
    // place.
    const char* const routes[][2] = {
        {"rdoBtn1And2", "Reader1And2 Antipass"},       {"rdoBtn3And4", "Reader3And4 Antipass"},
        {"rdoBtn5And6", "Reader5And6 Antipass"},       {"rdoBtn7And8", "Reader7And8 Antipass"},
        {"rdoBtn13And24", "Reader13And24 Antipass"},   {"rdoBtn57And68", "Reader57And68 Antipass"},
        {"rdoBtn1And23", "Reader1And23 Antipass"},     {"rdoBtn1And234", "Reader1And234 Antipass"},
        {"rdoBtn1And23456", "Reader1And23456 Antipass"}, {"rdoBtn1And2345678", "Reader1And2345678 Antipass"},
    };
    for (const auto& route : routes)
        rows.push_back({route[0], "LXGUI::LXRadioButton", "wdtOldAntiModel", any, any, "", route[1], none});
    AddFormWidgetRows(rows);
}

void TestAntiPassBackEditWidget::theFormPlacesEachRow()
{
    QFETCH(FormWidgetRow, row);
    // The helper returns a description of the first difference or an empty text, so comparing with
    // QString() prints what is wrong when a row fails.
    QCOMPARE(FormWidgetMismatch(m_editor->GetCentralWidget(), row), QString());
}

void TestAntiPassBackEditWidget::theFieldsTakeTheirLimits()
{
    const AntiPassBackEditWidgetForm& form = Form();
    QCOMPARE(m_editor->size(), QSize(500, 460));
    // Equal limits mean the operator cannot resize the dialog. The size still depends on the
    // controller: 500 by 460 here, 580 by 550 once a centralized one is picked.
    QCOMPARE(m_editor->minimumSize(), m_editor->maximumSize());
    QCOMPARE(m_editor->GetTitle(), QString("Add Open Door Route"));
    QCOMPARE(form.gridLayout->contentsMargins(), QMargins(18, 10, 18, 10));
    QCOMPARE(form.gridLayout->spacing(), 6);
    // This limit counts characters. The stricter one of 20 bytes is applied while typing and is
    // checked in namesAreCutAndFiltered().
    QCOMPARE(form.EditName->maxLength(), 30);
    QCOMPARE(form.lineRemark->maxLength(), 300);
    QCOMPARE(form.spinResetTime->minimum(), 5);
    QCOMPARE(form.spinResetTime->maximum(), 300);
    QCOMPARE(form.spinResetTime->value(), 30);
    QCOMPARE(form.spinResetTime->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    QVERIFY(!form.cmbTimeZone->isEditable());
    QCOMPARE(form.routeLayout->contentsMargins(), QMargins(20, 10, 0, 0));
    QCOMPARE(form.routeLayout->spacing(), 10);
    for (const LXGUI::LXRadioButton* choice : form.rdoRoutes)
        QCOMPARE(choice->focusPolicy(), Qt::NoFocus);
    // Exclusive, so a rule has a single route choice, and CheckedChoice() can stop at the first
    // button it finds checked.
    QVERIFY(form.routeGroup->exclusive());
    // A new rule shows the controller and name rows over the ten routes.
    QVERIFY(form.CentralizeAntiModel->isHidden());
    // The fields exist but are hidden until a centralized controller is picked. The casts give the
    // list one element type, without which the loop would not compile.
    for (QWidget* row : {static_cast<QWidget*>(form.lblTimeZone), static_cast<QWidget*>(form.cmbTimeZone),
                         static_cast<QWidget*>(form.lblResetTime), static_cast<QWidget*>(form.spinResetTime),
                         static_cast<QWidget*>(form.lblRemark), static_cast<QWidget*>(form.lineRemark)})
        QVERIFY2(row->isHidden(), qPrintable(row->objectName()));
    QCOMPARE(ShownChoices().size(), 10);
    QVERIFY(PreButton()->isHidden());
    QCOMPARE(OkButton()->text(), QString("OK"));
    // Saving a pixmap does not create folders, so the folder is made first; otherwise save() would
    // return false on a fresh machine.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(m_editor->grab().save(KorvaneTestEnv::ArtefactDir() + "/antipassback-form.png"));
}

void TestAntiPassBackEditWidget::routeChoicesFollowTheController_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("checked");
    // In the order of the buttons on the form, because ShownChoices() returns them that way and
    // the lists are compared entry by entry.
    const QStringList all = {"Reader1And2 Antipass",     "Reader3And4 Antipass",   "Reader5And6 Antipass",
                             "Reader7And8 Antipass",     "Reader13And24 Antipass", "Reader57And68 Antipass",
                             "Reader1And23 Antipass",    "Reader1And234 Antipass", "Reader1And23456 Antipass",
                             "Reader1And2345678 Antipass"};
    // Four two-way doors have 4 x 2 = 8 readers, enough for the choices up to reader 8. Qt Test
    // stores a C string as QString, which is why the plain constants fit the column.
    QTest::newRow("four two-way doors") << kOffice << all << "Reader13And24 Antipass";
    // One reader per door makes four, so only choices naming readers 1 to 4 remain: five of the
    // ten. The pairing of 1 and 3 against 2 and 4 is still possible and stays the default.
    QTest::newRow("four one-way doors: two pairs")
        << kKiosk
        << QStringList{"Reader1And2 Antipass", "Reader3And4 Antipass", "Reader13And24 Antipass",
                       "Reader1And23 Antipass", "Reader1And234 Antipass"}
        << "Reader13And24 Antipass";
    // Two one-way doors and one two-way door both come to two readers. The only choice left is 1
    // against 2, and it is checked in place of the usual default.
    QTest::newRow("two one-way doors: one pair") << kPek << QStringList{"Reader1And2 Antipass"}
                                                 << "Reader1And2 Antipass";
    QTest::newRow("one two-way door: one pair") << kSingle << QStringList{"Reader1And2 Antipass"}
                                                << "Reader1And2 Antipass";
}

void TestAntiPassBackEditWidget::routeChoicesFollowTheController()
{
    QFETCH(QString, device);
    QFETCH(QStringList, choices);
    QFETCH(QString, checked);
    // Before a choice all ten are offered.
    QCOMPARE(ShownChoices().size(), 10);
    // The converted text is a temporary that lives until the end of the full expression, thus for
    // the whole call of Pick().
    QVERIFY(Pick(device.toLatin1().constData()));
    QCOMPARE(ShownChoices(), choices);
    QCOMPARE(CheckedChoice(), checked);
    QVERIFY(OkButton()->isEnabled());
    QCOMPARE(OkButton()->text(), QStringLiteral("OK"));
    // An ordinary controller changes neither the size nor the fields: OK finishes at once, without
    // the second step of a centralized rule.
    QCOMPARE(m_editor->size(), QSize(500, 460));
    QVERIFY(Form().CentralizeAntiModel->isHidden());
    QVERIFY(Form().cmbTimeZone->isHidden() && Form().spinResetTime->isHidden() && Form().lineRemark->isHidden());
}

void TestAntiPassBackEditWidget::localRuleGoesToTheOwner()
{
    // Nothing chosen yet.
    ClickOk();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Please select device!"));

    // A one-door one-reader controller has no reader pair: nothing to choose, OK off, until another one.
    m_editor->OnSelCboItem(Id(kClock));
    QVERIFY(ShownChoices().isEmpty());
    QVERIFY(!OkButton()->isEnabled());

    QVERIFY(Pick(kOffice));
    QVERIFY(OkButton()->isEnabled());
    // Blanks alone count as no name, so the editor stays open and nothing reaches the owner. They
    // stay in the field, which is why the name typed afterwards is saved as "   Hall": the check
    // ignores blanks, but saving does not trim them.
    QTest::keyClicks(Form().EditName, QStringLiteral("   "));
    // The field is hidden for an ordinary controller. Its text must not get into the rule, which
    // the empty remark at the end confirms.
    Form().lineRemark->setText(QStringLiteral("hidden remark"));
    ClickOk();
    QCOMPARE(QToolTip::text(), QStringLiteral("Antipass name can't be null"));
    QVERIFY(m_editor->isVisible());
    QVERIFY(m_owner->rules.empty());

    QTest::keyClicks(Form().EditName, QStringLiteral("Hall"));
    // Index 7 counts from 0 and is the eighth button, reader 1 against readers 2, 3 and 4. It
    // becomes the two routes {1} and {2, 3, 4}.
    QTest::mouseClick(Form().rdoRoutes[7], Qt::LeftButton);
    QCOMPARE(CheckedChoice(), QStringLiteral("Reader1And234 Antipass"));
    ClickOk();
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(m_owner->rules.size(), size_t(1));
    const Nexa::AcsAntiPassBack_t& rule = m_owner->rules.front();
    QCOMPARE(m_owner->modes.front(), 1);
    QCOMPARE(rule.DeviceID, Id(kOffice));
    QCOMPARE(rule.AntiPassBackName, QStringLiteral("   Hall"));
    QCOMPARE(RoutesOf(rule), (Routes{{1}, {2, 3, 4}}));
    QCOMPARE(rule.AntiPassBackType, 0);
    QCOMPARE(rule.DoorIdx, 0);
    QCOMPARE(rule.TimeZoneID, 0u);
    QVERIFY(rule.AntiPassRemark.isEmpty());
    QCOMPARE(rule.Enable, 1);
    // The editor gives a new rule no key; 0 tells the owner that the rule is not stored yet.
    QCOMPARE(rule.KeyID, 0u);
}

void TestAntiPassBackEditWidget::storedRoutesSelectTheirChoice_data()
{
    QTest::addColumn<Routes>("routes");
    QTest::addColumn<QString>("checked");
    // The row names show routes as text: two digits per reader and a colon between the routes, so
    // {1, 3} and {2, 4} read 0103:0204.
    QTest::newRow("pattern 0103:0204") << Routes{{1, 3}, {2, 4}} << "Reader13And24 Antipass";
    QTest::newRow("pattern 01:0203") << Routes{{1}, {2, 3}} << "Reader1And23 Antipass";
    // No pattern: the controller's default stays, and is what OK stores.
    QTest::newRow("no pattern") << Routes{{1}, {4}} << "Reader13And24 Antipass";
}

void TestAntiPassBackEditWidget::storedRoutesSelectTheirChoice()
{
    QFETCH(Routes, routes);
    QFETCH(QString, checked);
    Nexa::AcsAntiPassBack_t rule = Stored(Id(kOffice), QStringLiteral("Hall"), routes);
    // The rule is handed over directly and not stored, so key and controller name are filled in by
    // hand.
    rule.KeyID = 5;
    rule.strDeviceName = QStringLiteral("Office Doors");
    // The rule is a local variable passed by address; it stays alive until the end of the test,
    // past the click on OK.
    m_editor->SetAntiPassBack(&rule, 2);
    QCOMPARE(m_editor->GetTitle(), QStringLiteral("Edit Open Door Route"));
    QCOMPARE(Form().EditName->text(), QStringLiteral("Hall"));
    QCOMPARE(m_editor->SelectedController(), Id(kOffice));
    // The controller of a stored rule cannot be changed.
    QVERIFY(Form().cmbController->Combo()->isHidden());
    QCOMPARE(CheckedChoice(), checked);

    ClickOk();
    QCOMPARE(m_owner->rules.size(), size_t(1));
    QCOMPARE(m_owner->modes.front(), 2);
    QCOMPARE(m_owner->rules.front().KeyID, 5u);
    const auto& choice = m_owner->rules.front();
    QCOMPARE(RoutesOf(choice).size(), size_t(2));
    // Stored() leaves the route's rule id unset, so the 5 found here was put in by the editor from
    // the key of the rule.
    QCOMPARE(choice.vecRoutes.front().AntiPassBackID, 5u);
}

void TestAntiPassBackEditWidget::usedControllersCannotBePicked()
{
    // One rule is enough to use up an ordinary controller. The centralized one takes three, with
    // the indexes 0, 1 and 2, so after T0 and T1 it can still be picked.
    Store(Stored(Id(kOffice), QStringLiteral("Hall"), {{1}, {2}}));
    Store(Stored(Id(kTower), QStringLiteral("T0"), {{1}, {2}}, 1, 0));
    Store(Stored(Id(kTower), QStringLiteral("T1"), {{1}, {2}}, 1, 1));
    // init() set the editor up while there were no rules. Setting it up again makes it take the
    // rules stored since into account.
    m_editor->SetAntiPassBack(nullptr, 1);
    QVERIFY(!Pick(kOffice));
    QVERIFY(Pick(kTower));

    // With its third rule the centralized controller is full too.
    Store(Stored(Id(kTower), QStringLiteral("T2"), {{1}, {2}}, 1, 2));
    m_editor->SetAntiPassBack(nullptr, 1);
    // Starting over also drops the controller picked before, so the failed pick that follows
    // cannot pass because of an old selection.
    QCOMPARE(m_editor->SelectedController(), qint64(0));
    QVERIFY(!Pick(kTower));
    QVERIFY(Pick(kKiosk));
}

void TestAntiPassBackEditWidget::centralRuleInTwoSteps()
{
    // Typed before the controller is picked, to show that picking a centralized one starts a new
    // rule and overwrites the name field.
    QTest::keyClicks(Form().EditName, QStringLiteral("typed before"));
    QVERIFY(Pick(kTower));
    AccessControlUI::CentralizeAntiPassBackWidget* panel = Form().CentralizeAntiModel;
    AccessControlUI::CentralizeGroupSelectWidget* groups = panel->GroupSelect();
    QCOMPARE(m_editor->size(), QSize(580, 550));
    QCOMPARE(OkButton()->text(), QStringLiteral("NextStep"));
    QVERIFY(!panel->isHidden() && Form().wdtOldAntiModel->isHidden());
    // The name comes from the new rule, so what was typed is gone.
    QVERIFY(Form().EditName->text().isEmpty());
    QCOMPARE(Form().spinResetTime->value(), 30);
    QCOMPARE(Form().cmbTimeZone->currentText(), QStringLiteral("Office Hours"));

    ClickOk();
    QCOMPARE(QToolTip::text(), QStringLiteral("Antipass name can't be null"));
    QTest::keyClicks(Form().EditName, QStringLiteral("Tower rule"));
    // Two groups are there from the start, with the first one current. With only reader 1 in it a
    // single group is filled, so OK asks for at least two.
    QVERIFY(ReaderGroupClicks::CheckNode(groups, AccessControlUI::CentralizeTreeWidget::KindReader, 1));
    ClickOk();
    QCOMPARE(NoticeTexts().last(), QStringLiteral("You must select two group at least!"));
    QVERIFY(ReaderGroupClicks::SelectGroup(groups, 1));
    QVERIFY(ReaderGroupClicks::CheckNode(groups, AccessControlUI::CentralizeTreeWidget::KindReader, 2));
    QVERIFY(ReaderGroupClicks::CheckNode(groups, AccessControlUI::CentralizeTreeWidget::KindReader, 6));
    // With groups {1} and {2, 6} the minimum is met. The added third group is empty, though, and
    // an empty group is refused by a notice of its own.
    QTest::mouseClick(groups->AddButton()->Button(), Qt::LeftButton);
    ClickOk();
    QCOMPARE(NoticeTexts().last(), QStringLiteral("Antipass group can't be null!"));
    QVERIFY(ReaderGroupClicks::SelectGroup(groups, 2));
    QVERIFY(ReaderGroupClicks::CheckNode(groups, AccessControlUI::CentralizeTreeWidget::KindReader, 3));
    // For a centralized controller these fields are visible, and unlike the hidden remark of an
    // ordinary rule their values must arrive in the rule.
    Form().lineRemark->setText(QStringLiteral("night shift"));
    Form().spinResetTime->setValue(60);

    // On to the persons: only the panel is shown, with the way back.
    ClickOk();
    // Step 0 is the choice of groups and step 1 the choice of persons. The same button is
    // "NextStep" in the first and "OK" in the second.
    QCOMPARE(panel->GetCurrentStep(), 1);
    QCOMPARE(OkButton()->text(), QStringLiteral("OK"));
    QVERIFY(!PreButton()->isHidden());
    QCOMPARE(PreButton()->text(), QStringLiteral("PreStep"));
    QVERIFY(Form().EditName->isHidden() && Form().cmbController->isHidden() && Form().cmbTimeZone->isHidden());
    ClickOk();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Please check person!"));
    // Going back keeps what was entered: the three groups are still there, and the next click on
    // OK passes the checks without further input.
    QTest::mouseClick(PreButton(), Qt::LeftButton);
    QCOMPARE(panel->GetCurrentStep(), 0);
    QCOMPARE(OkButton()->text(), QStringLiteral("NextStep"));
    QVERIFY(!Form().EditName->isHidden() && PreButton()->isHidden());
    QCOMPARE(groups->GetGroupCount(), 3);
    ClickOk();
    QCOMPARE(panel->GetCurrentStep(), 1);

    ChooseThePerson();
    QCOMPARE(panel->GetSelectedPersonCount(), 1);
    ClickOk();

    QVERIFY(!m_editor->isVisible());
    QCOMPARE(m_owner->rules.size(), size_t(1));
    const Nexa::AcsAntiPassBack_t& rule = m_owner->rules.front();
    QCOMPARE(rule.AntiPassBackType, 1);
    QCOMPARE(rule.DeviceID, Id(kTower));
    QCOMPARE(rule.AntiPassBackName, QStringLiteral("Tower rule"));
    QCOMPARE(rule.AntiPassRemark, QStringLiteral("night shift"));
    QCOMPARE(rule.ResetTime, 60);
    // The tables are empty, so the first index is free.
    QCOMPARE(rule.DoorIdx, 0);
    // The editor is only hidden after saving and still belongs to the owner, so its form can be
    // read here.
    QCOMPARE(rule.TimeZoneID, Form().cmbTimeZone->currentData().toUInt());
    QVERIFY(rule.TimeZoneID != 0);
    QCOMPARE(RoutesOf(rule), (Routes{{1}, {2, 6}, {3}}));
    QCOMPARE(m_owner->persons.size(), size_t(1));
    QCOMPARE(m_owner->persons.front().OperatorType, 1);
}

void TestAntiPassBackEditWidget::centralRuleTakesTheFreeIndex()
{
    // The indexes 0 and 2 are taken, leaving a gap. Numbering by count would give 2 and collide
    // with T2; the expected 1 shows that the lowest free index is taken.
    Store(Stored(Id(kTower), QStringLiteral("T0"), {{1}, {2}}, 1, 0));
    Store(Stored(Id(kTower), QStringLiteral("T2"), {{1}, {2}}, 1, 2));
    m_editor->SetAntiPassBack(nullptr, 1);
    QVERIFY(Pick(kTower));
    AccessControlUI::CentralizeGroupSelectWidget* groups = Form().CentralizeAntiModel->GroupSelect();
    QTest::keyClicks(Form().EditName, QStringLiteral("T1"));
    // The least that passes the first step: two groups with one reader each, and no third group
    // added.
    QVERIFY(ReaderGroupClicks::CheckNode(groups, AccessControlUI::CentralizeTreeWidget::KindReader, 1));
    QVERIFY(ReaderGroupClicks::SelectGroup(groups, 1));
    QVERIFY(ReaderGroupClicks::CheckNode(groups, AccessControlUI::CentralizeTreeWidget::KindReader, 2));
    ClickOk();
    QCOMPARE(Form().CentralizeAntiModel->GetCurrentStep(), 1);
    ChooseThePerson();
    ClickOk();
    QCOMPARE(m_owner->rules.size(), size_t(1));
    // Together with T0 and T2 the controller now has its three rules, with each index used once.
    QCOMPARE(m_owner->rules.front().DoorIdx, 1);
}

void TestAntiPassBackEditWidget::namesAreCutAndFiltered()
{
    // Of the 21 characters typed, the 10 separators are dropped and the 11 letters stay. The input
    // is filtered key by key, so the dropped ones do not use up the length.
    QTest::keyClicks(Form().EditName, QStringLiteral("a/b:c*d?e\"f<g>h|i\\j;k"));
    QCOMPARE(Form().EditName->text(), QStringLiteral("abcdefghijk"));
    Form().EditName->clear();
    // 25 letters are within the field's own limit of 30 characters, so the cut to 20 comes from
    // the separate limit on the encoded length.
    QTest::keyClicks(Form().EditName, QString(25, QLatin1Char('n')));
    QCOMPARE(Form().EditName->text(), QString(20, QLatin1Char('n')));
    // Three bytes each in the local 8-bit encoding.
    Form().EditName->clear();
    // keyClicks types Latin-1 only; these come as the input method hands them over.
    for (int i = 0; i < 10; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)));
        // sendEvent() delivers at once and does not take ownership, so the event may live on the
        // stack; posting it would not allow that.
        QApplication::sendEvent(Form().EditName, &press);
    }
    // Six characters take 6 x 3 = 18 bytes; a seventh would make 21 and pass the limit of 20. The
    // character is dropped as a whole and not cut in the middle.
    QCOMPARE(Form().EditName->text(), QString(6, QChar(0x4E2D)));
    // The remark has only the plain limit of 300 characters, so the last 10 of the 310 are
    // refused.
    QTest::keyClicks(Form().lineRemark, QString(310, QLatin1Char('r')));
    QCOMPARE(Form().lineRemark->text().size(), 300);
}

QTEST_MAIN(TestAntiPassBackEditWidget)
#include "tst_antipassbackeditwidget.moc"
