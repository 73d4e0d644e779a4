// End to end: the operator logs in, adds an ordinary and a centralized controller, goes to "Door Group" in
// the access-control module, adds a group of two office doors and one tower door in the editor and picks
// two persons for it in "Person Select". Both controllers then hold exactly those persons' cards for those
// doors, and "Person Right" shows the group for the first of them.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupusersselectdlg.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlg.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/grouptreectrl.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/carddoorgroupstore.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/departmentclick.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"
#include "support/viewcheckclick.h"

namespace {

struct Controller
{
    const char* name;
    const char* address;
    const char* serial;
};
const Controller kOffice = {"Office Doors", "192.168.1.120", "KVAC0006"};
const Controller kTower = {"Tower Doors", "192.168.1.127", "KVAC0031"};
const char kDepartment[] = "Front Desk";
const char kCardPrefix[] = "8D";
constexpr int kFirstPersonId = 8001;
constexpr int kKindDoor = 3;
constexpr int kAuthorityEntry = 3;
const int kConfirm = 0x400;

// "card/person:doors" of the fixture's cards the controller holds (beside the site's own), sorted.
QStringList HeldCards(const char* serial)
{
    Sim::DeviceRecord device;
    QStringList cards;
    if (!Sim::Site::Instance()->FindBySerial(serial, &device))
        return cards;
    for (const Sim::SimCard& card : device.cards) {
        if (card.cardNo.rfind(kCardPrefix, 0) != 0)
            continue;
        QStringList doors;
        for (int door : card.doors)
            doors << QString::number(door);
        cards << QString::fromStdString(card.cardNo + "/" + card.personId) + ":" + doors.join(QLatin1Char(','));
    }
    cards.sort();
    return cards;
}

QString Card(int index)
{
    return CardDoorGroupStore::CardNumber(QString::fromLatin1(kCardPrefix), index) + QLatin1Char('/')
           + QString::number(kFirstPersonId + index);
}

// Opens the authority menu from the navigation list and takes its entry of that text.
bool ChooseAuthorityPage(ACSMainWidget* frame, const QString& text)
{
    LXGUI::LXToolListView* list = frame->GetToolList();
    const MenuAnswer seen = AnswerMenuOpenedBy(
        [list] { QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(kAuthorityEntry).center()); },
        [&text](QMenu* menu) -> QAction* {
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    return action;
            return nullptr;
        });
    return seen.opened;
}

} // namespace

class TestDoorGroup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupMadeInThePagesReachesItsPersonsCards();

private:
    std::unique_ptr<E2EClient> m_client;
    qint64 m_office = -1;
    qint64 m_tower = -1;
};

void TestDoorGroup::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_office = E2EClient::AddSiteDevice(kOffice.name, kOffice.address);
    m_tower = E2EClient::AddSiteDevice(kTower.name, kTower.address);
    QVERIFY(m_office >= 0 && m_tower >= 0);
    // The persons are the persons page's work: written while the client is stopped.
    QList<unsigned long> codes;
    const QString restarted = m_client->Restart([&] {
        codes = CardDoorGroupStore::AddCardPersons(QString::fromLatin1(kDepartment), 3, kFirstPersonId,
                                                   QString::fromLatin1(kCardPrefix));
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QCOMPARE(codes.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT((m_office = E2EClient::OnlineDeviceId(kOffice.name)) >= 0
                                 && (m_tower = E2EClient::OnlineDeviceId(kTower.name)) >= 0,
                             10000);
}

void TestDoorGroup::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestDoorGroup::groupMadeInThePagesReachesItsPersonsCards()
{
    QStringList boxes;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return kConfirm;
    });
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1400, 860);
    QContainManager* container = QContainManager::Existing();
    QVERIFY(container != nullptr);
    container->OpenModuleByIndex(ACS_MODULE, 0, false);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(ChooseAuthorityPage(frame, QStringLiteral("Door Group")));
    DoorGroupListWidget* page = frame->GetDoorGroupPage();
    QTRY_VERIFY(page->isVisible());

    RightManagerAnalyse* rights = TalClientApp().m_pRightManagerAnalyse;
    QVERIFY(rights != nullptr);
    const qint64 doors[] = {rights->GetDoorChannelId(m_office, 0), rights->GetDoorChannelId(m_office, 1),
                            rights->GetDoorChannelId(m_tower, 0)};
    bool edited = false;
    bool picked = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        if (auto* editor = qobject_cast<DoorGroupEditWidget*>(dialog)) {
            editor->NameEdit()->setText(QStringLiteral("Front Doors"));
            edited = true;
            for (qint64 door : doors)
                edited = edited && TreeCheckBox::Click(editor->DoorTree(), kKindDoor, door);
            QTest::mouseClick(editor->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        } else if (auto* select = qobject_cast<DoorGroupUsersSelectDlg*>(dialog)) {
            auto* search = select->Picker()->findChild<LXGUI::LXSearchEdit*>(QStringLiteral("m_pSearchListBar"));
            auto* candidates = select->Picker()->findChild<LXGUI::LXTableView*>(QStringLiteral("tbvUnSelectedUsers"));
            if (!search || !candidates)
                return int(QDialog::Rejected);
            QTest::keyClicks(search, QStringLiteral("Staff"));
            QTest::keyClick(search, Qt::Key_Return);
            picked = QTest::qWaitFor([candidates] { return candidates->model()->rowCount() == 3; }, KorvaneTest::WaitMs(5000));
            // The first two of the three, in the order the search lists them.
            for (int row = 0; row < 2 && picked; ++row)
                ViewCheckClick::ClickCheck(candidates, candidates->model()->index(row, 0));
            QTest::mouseClick(select->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        } else {
            return int(QDialog::Rejected);
        }
        return dialog->result();
    });

    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QVERIFY(edited);
    QTRY_COMPARE(page->Model()->rowCount(), 1);
    QCOMPARE(page->Model()->index(0, DoorGroupListWidget::ColName).data().toString(), QStringLiteral("Front Doors"));
    QCOMPARE(page->Detail()->DoorsTitle()->text(), QStringLiteral("DoorGroup(3)"));

    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(page->OperationCell(0));
    QVERIFY(cell != nullptr);
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnUser), Qt::LeftButton);
    QVERIFY(picked);
    QTRY_COMPARE(page->Detail()->UsersTitle()->text(), QStringLiteral("Person List(2)"));
    QCOMPARE(HeldCards(kOffice.serial), (QStringList{Card(0) + ":0,1", Card(1) + ":0,1"}));
    QCOMPARE(HeldCards(kTower.serial), (QStringList{Card(0) + ":0", Card(1) + ":0"}));
    QVERIFY2(!boxes.contains(QStringLiteral("DoorGroup save failure!")), qPrintable(boxes.join('|')));
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_doorgroup.png")));

    // "Person Right": the department's first person holds the group.
    QVERIFY(ChooseAuthorityPage(frame, QStringLiteral("Person Right")));
    UserAuthorityManagerDlg* persons = frame->GetPersonRightPage();
    QTRY_VERIFY(persons->isVisible());
    LXGUI::LXTreeView* tree = persons->DepartmentTree()->TreeView();
    QVERIFY(ClickDepartment(tree, QString::fromLatin1(kDepartment)));
    LXGUI::LXTableView* people = persons->PersonView();
    QTRY_COMPARE(people->model()->rowCount(), 3);
    ViewCheckClick::ClickCell(people, people->model()->index(0, UserAuthorityManagerDlg::ColName));
    const QAbstractItemModel* groups = persons->AuthorityView()->model();
    QTRY_COMPARE(groups->rowCount(), 1);
    QCOMPARE(groups->index(0, UserAuthorityManagerDlg::ColDoorGroup).data().toString(), QStringLiteral("Front Doors"));
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_doorgroup-person.png")));
}

QTEST_MAIN(TestDoorGroup)
#include "tst_doorgroup.moc"
