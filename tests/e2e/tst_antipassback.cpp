// End to end: the operator logs in, adds "Office Doors" and the centralised "Tower Doors", opens the
// access-control module, goes to "Anti-passback" and adds a local rule and a centralised rule through the
// editor, clicking as an operator clicks. Both controllers then hold their rule: the office its routes and
// door switches, the tower its rule record with the time-zone slot and the person's card with the rule.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/antipassbackeditwidget.h"
#include "ACS/ACSAuthorityManager/antipassbackeditwidgetform.h"
#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxtoollistview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "qtalclientapp.h"
#include "support/authoritypageopen.h"
#include "support/carddoorgroupstore.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/controllerpick.h"
#include "support/doorgrouprows.h"
#include "support/e2eclient.h"
#include "support/itemcheckclick.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/readergroupclicks.h"

namespace {
// The names and addresses add the two controllers to the client, while the serials find the same
// two in the simulated site, so the three values of a controller must belong together.
const char kOffice[] = "Office Doors";
const char kOfficeAddress[] = "192.168.1.120";
const char kOfficeSerial[] = "KVAC0006";
const char kTower[] = "Tower Doors";
const char kTowerAddress[] = "192.168.1.127";
const char kTowerSerial[] = "KVAC0031";
const char kZone[] = "Day Shift";
const char kCardPrefix[] = "55";
constexpr int kPersonId = 8001;
constexpr int kTowerDoors = 4;
// The answer given to each message box that comes up while the rules are added.
const int kConfirm = 0x400;
constexpr int kResetTime = 45;

// Returns the site's record by value, so it shows the controller as it was at the call. Take it
// after the rule is saved; a record held from earlier does not follow later changes.
Sim::DeviceRecord Held(const char* serial)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(serial, &device);
    return device;
}

// While the client is stopped: a person with a card in a door group of the tower's doors, and a week time
// zone; the person, door-group and time-zone pages' work.
bool AddPersonAndTimeZone(const std::vector<DoorGroupDoor_t>& towerDoors)
{
    // One person is asked for, so a result of any other size counts as a failure and the time zone
    // is not added.
    if (CardDoorGroupStore::AddCardPersonsInDoorGroup(QStringLiteral("Tower Staff"), 1, kPersonId,
                                                      QLatin1String(kCardPrefix), towerDoors)
            .size()
        != 1)
        return false;
    // This store opens the database itself because the client is stopped. It is declared before
    // the rights object that works on its SQLite handle, so it is also destroyed after it.
    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return false;
    RightManagerAnalyse rights(nullptr, nullptr, &store);
    rights.InitDatabase(store.GetSqliteHandle());
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = rights.GetNewKeyID(1);
    zone.TimeZoneName = QLatin1String(kZone);
    return rights.AddTimeZone(zone) == 0;
}
} // namespace

// The slots share one client: initTestCase prepares controllers, person and time zone, and the
// test relies on all of them. The test adds the local rule first and the centralised one second,
// and its row numbers depend on that order.
class TestAntiPassBack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void localAndCentralRulesReachTheControllers();

private:
    // The editor's run for a local rule on the office controller, as the operator fills it.
    int FillLocalRule(AntiPassBackEditWidget* editor);
    // Goes through both steps of the editor, reader groups and then persons. Any step that does
    // not take returns Rejected early and leaves m_filled false.
    int FillCentralRule(AntiPassBackEditWidget* editor);

    std::unique_ptr<E2EClient> m_client;
    // Carries the result of a fill function out of the dialog answerer to the test, which clears
    // it before each click on the add button.
    bool m_filled = false;
};

void TestAntiPassBack::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kOffice, kOfficeAddress) >= 0);
    const qint64 tower = E2EClient::AddSiteDevice(kTower, kTowerAddress);
    QVERIFY(tower >= 0);
    // The doors are read now, through the running client's rights object, and kept in a local
    // list, because the callback below needs them while the client is stopped.
    const std::vector<DoorGroupDoor_t> doors =
        DoorGroupRows::Doors(TalClientApp().m_pRightManagerAnalyse, tower, kTowerDoors);
    QCOMPARE(int(doors.size()), kTowerDoors);
    bool added = false;
    // Restart's text reports on the restart only, so the callback's own result comes out through a
    // flag, and both are checked.
    const QString restarted = m_client->Restart([&] { added = AddPersonAndTimeZone(doors); });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QVERIFY(added);
    // Both controllers must be back online after the restart before a rule is sent to them.
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kOffice) >= 0 && E2EClient::OnlineDeviceId(kTower) >= 0,
                             20000);
}

void TestAntiPassBack::cleanupTestCase()
{
    // The answerers set by the test capture its local variables by reference, which are gone once
    // it returns. They are removed before the client shuts down, so that no late dialog or box can
    // call them.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

int TestAntiPassBack::FillLocalRule(AntiPassBackEditWidget* editor)
{
    const AntiPassBackEditWidgetForm& form = editor->Form();
    if (!PickTreeNode(form.cmbController, QLatin1String(kOffice)))
        return QDialog::Rejected;
    QTest::keyClicks(form.EditName, QStringLiteral("Office lanes"));
    LXGUI::LXRadioButton* choice = Child<LXGUI::LXRadioButton>(editor, "rdoBtn13And24");
    QTest::mouseClick(choice, Qt::LeftButton);
    // Read before Ok is clicked, this proves that the click really selected the reader pairing and
    // did not miss the button.
    m_filled = choice->isChecked();
    QTest::mouseClick(editor->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    return QDialog::Accepted;
}

int TestAntiPassBack::FillCentralRule(AntiPassBackEditWidget* editor)
{
    const AntiPassBackEditWidgetForm& form = editor->Form();
    if (!PickTreeNode(form.cmbController, QLatin1String(kTower)))
        return QDialog::Rejected;
    QTest::keyClicks(form.EditName, QStringLiteral("Tower lobby"));
    form.spinResetTime->setValue(kResetTime);
    QTest::keyClicks(form.lineRemark, QStringLiteral("lobby in and out"));
    AccessControlUI::CentralizeGroupSelectWidget* groups = form.CentralizeAntiModel->GroupSelect();
    const int reader = AccessControlUI::CentralizeTreeWidget::KindReader;
    // The lobby's entry reader in the first group, its exit reader in the second.
    if (!QTest::qWaitFor([&] { return ReaderGroupClicks::CheckNode(groups, reader, 1); })
        || !ReaderGroupClicks::SelectGroup(groups, 1) || !ReaderGroupClicks::CheckNode(groups, reader, 2))
        return QDialog::Rejected;
    QApplication::processEvents();
    editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_antipassback_readergroups.png"));
    QPushButton* ok = editor->GetButton(LXGUI::LXCustomDialog::Ok);
    // This first Ok only moves the editor on to the persons step, which the step number confirms.
    // The same button is clicked again at the end to finish.
    QTest::mouseClick(ok, Qt::LeftButton);
    if (form.CentralizeAntiModel->GetCurrentStep() != 1)
        return QDialog::Rejected;

    ACSUserSelectWidget* persons = form.CentralizeAntiModel->UserSelect();
    QTest::keyClicks(Child<LXGUI::LXSearchEdit>(persons, "m_pSearchListBar"), QString::number(kPersonId));
    QTest::keyClick(Child<LXGUI::LXSearchEdit>(persons, "m_pSearchListBar"), Qt::Key_Return);
    auto* candidates = Child<QTreeView>(persons, "tbvUnSelectedUsers");
    // Waiting until the search leaves exactly one row makes row 0 the wanted person; an earlier
    // click could tick somebody else.
    if (!QTest::qWaitFor([&] { return candidates->model()->rowCount() == 1; }))
        return QDialog::Rejected;
    ClickItemCheck(candidates, candidates->model()->index(0, 0));
    m_filled = form.CentralizeAntiModel->GetSelectedPersonCount() == 1;
    QTest::mouseClick(ok, Qt::LeftButton);
    return QDialog::Accepted;
}

void TestAntiPassBack::localAndCentralRulesReachTheControllers()
{
    QStringList boxes;
    // Keeps the text of each box for the check at the end, and confirms it so that no box waits
    // for an operator.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return kConfirm;
    });
    auto* page =
        OpenAuthorityPage<AntiPassBackListWidget>(QStringLiteral("Anti-passback"), "pAntiPassBackListWidget");
    QVERIFY(page != nullptr);
    // The list starts empty, so the local rule will be row 0 and the centralised one row 1.
    QCOMPARE(page->Model()->rowCount(), 0);

    // The local rule: the office's two-way doors, readers 1 and 3 against 2 and 4.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        // Runs inside the click on the add button, so it has to be installed before that click. A
        // dialog that is not the rule editor gives a null cast and is rejected.
        auto* editor = qobject_cast<AntiPassBackEditWidget*>(dialog);
        return editor ? FillLocalRule(editor) : int(QDialog::Rejected);
    });
    m_filled = false;
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QVERIFY(m_filled);
    QTRY_COMPARE(page->Model()->rowCount(), 1);
    QCOMPARE(page->Model()->index(0, AntiPassBackListWidget::ColName).data().toString(),
             QStringLiteral("Office lanes"));
    QCOMPARE(page->Model()->index(0, AntiPassBackListWidget::ColRemark).data().toString(),
             QStringLiteral("Reader1/3 andReader2/4 AntiPass; "));
    const Sim::DeviceRecord office = Held(kOfficeSerial);
    const std::vector<std::vector<std::string>> pair = {{"1", "3"}, {"2", "4"}};
    QCOMPARE(office.authority.openDoorRoutes.size(), size_t(4));
    // All four routes hold the same two groups, readers 1 and 3 then 2 and 4, whereas the switches
    // are on for indexes 0 and 1 only.
    for (const auto& [index, route] : office.authority.openDoorRoutes)
        QVERIFY2(route == pair, qPrintable(QString::number(index)));
    QCOMPARE(office.authority.ruleEnable, (std::map<int, bool>{{0, true}, {1, true}, {2, false}, {3, false}}));

    // The centralised rule in its two steps.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* editor = qobject_cast<AntiPassBackEditWidget*>(dialog);
        return editor ? FillCentralRule(editor) : int(QDialog::Rejected);
    });
    // The local rule left this true; without the reset, the check after the click would pass even
    // if the centralised form was never filled.
    m_filled = false;
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QVERIFY(m_filled);
    QTRY_COMPARE(page->Model()->rowCount(), 2);
    QCOMPARE(page->Model()->index(1, AntiPassBackListWidget::ColName).data().toString(), QStringLiteral("Tower lobby"));
    QCOMPARE(page->Model()->index(1, AntiPassBackListWidget::ColRemark).data().toString(),
             QStringLiteral("lobby in and out"));
    const Sim::DeviceRecord tower = Held(kTowerSerial);
    QCOMPARE(tower.authority.centralAntiPassBacks.size(), size_t(1));
    const Sim::SimCentralAntiPassBack& rule = tower.authority.centralAntiPassBacks.at(0);
    QCOMPARE(rule.readerGroups, (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
    QCOMPARE(rule.name, std::string("Tower lobby"));
    QVERIFY(rule.enable);
    // The time zone took the tower's first slot.
    QCOMPARE(rule.timeZoneIndex, 0);
    // The checks in the loop run only for the matching card, so without this flag a tower that
    // holds no such card would pass.
    bool cardHeld = false;
    for (const Sim::SimCard& card : tower.cards) {
        if (QString::fromStdString(card.cardNo) != CardDoorGroupStore::CardNumber(QLatin1String(kCardPrefix), 0))
            continue;
        cardHeld = true;
        QCOMPARE(card.antiPassDoors, std::vector<int>{0});
        // The rule's reset time is in minutes; the card holds it in seconds.
        QCOMPARE(card.antiPassResetSecs, kResetTime * 60);
    }
    QVERIFY(cardHeld);
    // The list covers both rules, so a box saying that either controller was offline fails the
    // test, and the texts collected are printed.
    QVERIFY2(!boxes.contains(QStringLiteral("The controller is offline")), qPrintable(boxes.join('|')));

    // Lets pending repaints finish, so that the picture shows the list with both rules.
    QApplication::processEvents();
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir()
                                                 + QStringLiteral("/e2e_antipassback_list.png")));
}

QTEST_MAIN(TestAntiPassBack)
#include "tst_antipassback.moc"
