// The intercom resident page over the person store and the simulated intercom site: its pages, the header
// sort, the search, the row buttons of each card, and card operations with and without a door station to
// reach.
#include <memory>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSUserManager/acstreewidget.h"
#include "VideoTalk/CardManager/videotalkaddcarddlg.h"
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"
#include "VideoTalk/CardManager/videotalkeditcarddlg.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/ostablelistoperatebtn.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/taltableview.h"
#include "support/headerboxclick.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"
#include "support/treewidgetclick.h"

namespace {

// Answers for the message boxes: kCancel is queued once to turn a question down, and kOk is what
// the door station test's policy returns so that the operation goes on.
constexpr int kOk = 0x400;
constexpr int kCancel = 0x2000;

// Counts how often the watched widget was shown.
class ShowCounter : public QObject
{
public:
    int count = 0;

protected:
    // Passes the event on through the base class, which does not swallow it, so the watched widget
    // behaves as if nobody were counting.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// QtTest runs init and cleanup around every test slot and every data row, so each one starts with
// its own site, store and message box answerer. The page is not part of that: a test adds its
// residents first and then calls OpenPage.
class TestVideoTalkPersonManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesOfTheChosenOrganization();
    void sortsByTheClickedHeader();
    void searchesAndClearsWithBlanks();
    void rowButtonsFollowTheCards();
    void cardOperationWithoutDeviceJobShowsItsResultAtOnce();
    void cardOperationWaitsForTheDoorStation();
    void deletesTickedRowsAndStepsBackFromAnEmptyLastPage();
    void renamedOrganizationShowsInItsRows();
    void editsTheClickedRowsResident();
    void timeOutClosesTheWaitSilently();
    void issuesCardsUpToTheStoreLimit_data();
    void issuesCardsUpToTheStoreLimit();

private:
    // The one store instance that init created with its services. Pointers taken from it must not
    // outlive ReleaseInstance in cleanup.
    VideoTalkPersonDataManage* Store() const { return VideoTalkPersonDataManage::Instance(); }
    qint64 AddOrganization(const char* name);
    qint64 AddResident(qint64 organization, const QString& name, const char* room, const char* card,
                       int status = MeridLogic::VideoTalkCardNormal);
    // A new page, shown, 20 rows a page (50 the second choice).
    void OpenPage();
    // Reads m_page without a check, so Table, Model, Cell, Column and ClickHeader may be called
    // only after OpenPage.
    MeridComponent::TalTableView* Table() const { return m_page->PersonTable(); }
    QAbstractItemModel* Model() const { return Table()->GetQtableview()->model(); }
    QString Cell(int row, int column) const { return Model()->index(row, column).data().toString(); }
    QStringList Column(int column) const;
    void ClickHeader(int column);
    void ClickTree(const QString& name);
    // Clicks a button of the row's operation cell once it is laid out.
    bool ClickRowButton(int row, PixmapButtonEx* OstTableListOperateBtn::*button);

    // Declared in the order in which they are built. The page works on the store, and the store on
    // services of the site, so cleanup releases them in the opposite order.
    std::unique_ptr<IntercomSite> m_site;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
    std::unique_ptr<VideoTalkPersonManager> m_page;
    // Dialogs met by the answerer of the test without a device job, where 0 proves that no busy
    // indicator ran.
    int m_dialogsRun = 0;
};

void TestVideoTalkPersonManager::init()
{
    // The site has to be running before its Logic and Talk are handed to the store. This first
    // Instance call carries the services; Store later calls Instance without any and relies on it.
    m_site.reset(new IntercomSite);
    QVERIFY(m_site->Start());
    m_site->Env().UseAsProgramFolder();
    VideoTalkPersonServices services;
    services.deviceManager = IntercomSite::Logic();
    services.videoTalk = IntercomSite::Talk();
    VideoTalkPersonDataManage::Instance(services);
    m_boxes.reset(new MessageBoxAnswerer);
    m_dialogsRun = 0;
}

void TestVideoTalkPersonManager::cleanup()
{
    // The answerers installed by the tests capture locals of the test by reference, and those are
    // gone by now, also when a failed check left the test early. Removing the hook first keeps
    // teardown from calling into them.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The page holds a pointer to the store, so it goes before ReleaseInstance, and the store goes
    // before the site whose services it was given.
    m_page.reset();
    m_boxes.reset();
    VideoTalkPersonDataManage::ReleaseInstance();
    m_site->Stop();
    m_site.reset();
}

qint64 TestVideoTalkPersonManager::AddOrganization(const char* name)
{
    return Store()->AddOrganizationPath(QLatin1String(name));
}

// Stores a resident directly, with no device named, and returns the id found in the record after
// AddPerson. An empty card string makes a resident without a card, whose status is still the
// normal one by default.
qint64 TestVideoTalkPersonManager::AddResident(qint64 organization, const QString& name, const char* room,
                                               const char* card, int status)
{
    MeridLogic::VideoTalkPerson_t person;
    person.name = name.toStdString();
    person.organizationId = organization;
    person.roomCode = room;
    person.card.cardNo = card;
    person.card.cardStatus = status;
    Store()->AddPerson(person);
    return person.id;
}

void TestVideoTalkPersonManager::OpenPage()
{
    VideoTalkPersonManagerServices services;
    services.store = Store();
    m_page.reset(new VideoTalkPersonManager(services));
    // The page sizes are set before ReloadFirstPage so that the first load already uses 20 rows.
    // Index 1 of the per-page box is then 50.
    Table()->SetNumOfOnePage({20, 50});
    m_page->resize(1115, 753);
    m_page->show();
    // The tests send mouse events to positions taken from the laid-out header and rows, so the
    // window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->ReloadFirstPage();
}

QStringList TestVideoTalkPersonManager::Column(int column) const
{
    QStringList texts;
    for (int row = 0; row < Model()->rowCount(); ++row)
        texts << Cell(row, column);
    return texts;
}

void TestVideoTalkPersonManager::ClickHeader(int column)
{
    QHeaderView* header = Table()->GetQtableview()->header();
    // sectionViewportPosition already allows for horizontal scrolling, so the point fits the
    // viewport that gets the click. The middle of the section stays clear of the resize handles at
    // its edges: a section at 100 that is 80 wide is clicked at 140.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestVideoTalkPersonManager::ClickTree(const QString& name)
{
    auto* tree = m_page->DepartmentTree()->findChild<ACSTreeWidget*>(QStringLiteral("treeDepartment"));
    QVERIFY(tree);
    // Fails the check when the name is not found or cannot be clicked, so a wrong organisation
    // name does not pass unnoticed.
    QVERIFY(TreeWidgetClick::Click(tree, TreeWidgetClick::Find(tree, name)));
}

// The button is given as a pointer to member, so one helper serves freeze, loss, modify and
// delete. It returns false when the row has no operation cell or the button is not ready in time.
bool TestVideoTalkPersonManager::ClickRowButton(int row, PixmapButtonEx* OstTableListOperateBtn::*button)
{
    OstTableListOperateBtn* cell = m_page->RowButtons(row);
    if (!cell)
        return false;
    PixmapButtonEx* target = cell->*button;
    // A cell widget gets its final geometry from the event loop, so this waits until the button is
    // visible and has its laid-out width of 18. A click sent earlier could miss it.
    if (!QTest::qWaitFor([target] { return target->isVisible() && target->width() == 18; }, KorvaneTest::WaitMs(3000)))
        return false;
    // The click is delivered synchronously, so questions and dialogs it raises directly are
    // answered before this returns. The operation may rebuild the rows, so neither cell nor target
    // is used afterwards.
    QTest::mouseClick(target, Qt::LeftButton);
    return true;
}

void TestVideoTalkPersonManager::pagesOfTheChosenOrganization()
{
    const qint64 estate = AddOrganization("Estate");
    AddOrganization("Empty");
    // 45 residents at 20 a page give pages of 20, 20 and 5. The number is padded to two digits, so
    // text order equals number order: "Resident 02" comes before "Resident 10".
    for (int i = 1; i <= 45; ++i)
        AddResident(estate, QStringLiteral("Resident %1").arg(i, 2, 10, QLatin1Char('0')), "101", "");
    OpenPage();
    // Nothing was clicked in the tree yet: the page starts on the first organisation added.
    QCOMPARE(m_page->CurrentDepartment(), estate);
    QCOMPARE(Model()->rowCount(), 20);
    QCOMPARE(Model()->columnCount(), 7);
    QCOMPARE(Table()->GetTotalPage(), 3);
    QCOMPARE(Table()->GetCurPage(), 1);
    QCOMPARE(Cell(0, VideoTalkPersonManager::ColumnDepartment), QStringLiteral("Estate"));
    QCOMPARE(Model()->headerData(VideoTalkPersonManager::ColumnCardNo, Qt::Horizontal).toString(), QStringLiteral("Card No."));

    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    QCOMPARE(Table()->GetCurPage(), 3);
    QCOMPARE(Model()->rowCount(), 5);
    // Fifty a page: one page of all 45, shown from the first.
    Table()->PerPageBox()->setCurrentIndex(1);
    QCOMPARE(Model()->rowCount(), 45);
    QCOMPARE(Table()->GetTotalPage(), 1);
    QCOMPARE(Table()->GetCurPage(), 1);

    // An organisation without residents: nothing shown, page 0 of 0.
    ClickTree(QStringLiteral("Empty"));
    QCOMPARE(Model()->rowCount(), 0);
    QCOMPARE(Table()->GetTotalPage(), 0);
    QCOMPARE(Table()->GetCurPage(), 0);
    ClickTree(QStringLiteral("Estate"));
    QCOMPARE(Model()->rowCount(), 45);
    // No organisation at all: an empty list on page 1 of 0, and no card can be issued.
    emit m_page->DepartmentTree()->SignalClickDepItem(0);
    QCOMPARE(Model()->rowCount(), 0);
    QCOMPARE(Table()->GetTotalPage(), 0);
    QCOMPARE(Table()->GetCurPage(), 1);
    // With department 0 chosen the button ends in a message instead of the card dialog.
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("m_btnSendCard")), Qt::LeftButton);
    QCOMPARE(m_boxes->LastText(), QStringLiteral("Select a department first."));
}

void TestVideoTalkPersonManager::sortsByTheClickedHeader()
{
    const qint64 estate = AddOrganization("Estate");
    // The values are chosen so that every sort gives its own row order: Abe, Bea, Cid by name,
    // Cid, Abe, Bea by card number, and Bea, Abe, Cid by department. None of them equals the order
    // of insertion, so a sort that did nothing would show.
    AddResident(estate, QStringLiteral("Bea"), "0302", "0000000C");
    AddResident(estate, QStringLiteral("Cid"), "0101", "0000000A");
    AddResident(estate, QStringLiteral("Abe"), "0205", "0000000B");
    OpenPage();
    QHeaderView* header = Table()->GetQtableview()->header();

    ClickHeader(VideoTalkPersonManager::ColumnName);
    QCOMPARE(Column(VideoTalkPersonManager::ColumnName), (QStringList{"Abe", "Bea", "Cid"}));
    QVERIFY(header->isSortIndicatorShown());
    // A second click on the same header turns the order round.
    ClickHeader(VideoTalkPersonManager::ColumnName);
    QCOMPARE(Column(VideoTalkPersonManager::ColumnName), (QStringList{"Cid", "Bea", "Abe"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The room code does not sort: the indicator goes back to the name, descending.
    ClickHeader(VideoTalkPersonManager::ColumnRoomCode);
    QCOMPARE(Column(VideoTalkPersonManager::ColumnName), (QStringList{"Cid", "Bea", "Abe"}));
    QCOMPARE(header->sortIndicatorSection(), int(VideoTalkPersonManager::ColumnName));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another sortable column starts ascending.
    ClickHeader(VideoTalkPersonManager::ColumnCardNo);
    QCOMPARE(Column(VideoTalkPersonManager::ColumnCardNo), (QStringList{"0000000A", "0000000B", "0000000C"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The organisation column: by organisation, and within one by room code from the highest.
    ClickHeader(VideoTalkPersonManager::ColumnDepartment);
    // All three residents share one organisation, so the room code alone decides here.
    QCOMPARE(Column(VideoTalkPersonManager::ColumnRoomCode), (QStringList{"0302", "0205", "0101"}));
}

void TestVideoTalkPersonManager::searchesAndClearsWithBlanks()
{
    // The digits 10 occur in all four records: inside a name, as a whole room code, at the start
    // of room 101 and at the end of a card number. One keyword can thus tell partial matches from
    // whole ones.
    const qint64 estate = AddOrganization("Estate");
    AddResident(estate, QStringLiteral("Flat 10 owner"), "0302", "");
    AddResident(estate, QStringLiteral("Ann"), "10", "");
    AddResident(estate, QStringLiteral("Bob"), "101", "");
    AddResident(estate, QStringLiteral("Cy"), "0203", "00000010");
    OpenPage();
    // Sorted by name so that the expected lists have a fixed order.
    ClickHeader(VideoTalkPersonManager::ColumnName);
    auto* search = m_page->findChild<LXGUI::LXSearchEdit*>(QStringLiteral("m_pSearchListBar"));
    QVERIFY(search);
    QCOMPARE(search->placeholderText(), QStringLiteral("Name/Card/RoomCode"));

    // Any part of the name in the letter case typed, or the whole room code or card number.
    search->setText(QStringLiteral(" 10 "));
    // The blanks around the keyword are dropped. "10" finds Ann by her whole room code and "Flat
    // 10 owner" by part of the name, while room 101 and card 00000010 merely contain it and stay
    // out.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(Column(VideoTalkPersonManager::ColumnName), (QStringList{"Ann", "Flat 10 owner"}));
    QCOMPARE(Table()->GetTotalPage(), 1);
    // A search with a keyword keeps the sort, unlike the search for blanks at the end of this
    // test.
    QVERIFY(Table()->GetQtableview()->header()->isSortIndicatorShown());
    // Pairs that differ in one respect: "0001" is part of card 00000010 and "030" the start of
    // room 0302, so both find nothing, while the whole numbers do. "OWN" and "ann" fail on letter
    // case alone.
    const struct
    {
        const char* keyword;
        QStringList names;
    } searches[] = {
        {"00000010", {"Cy"}},
        {"0001", {}},
        {"fLAT 10", {}},
        {"Flat 10", {"Flat 10 owner"}},
        {"OWN", {}},
        {"own", {"Flat 10 owner"}},
        {"ann", {}},
        {"030", {}},
        {"0302", {"Flat 10 owner"}},
        {"101", {"Bob"}},
        {"zz", {}},
    };
    for (const auto& searched : searches) {
        search->setText(QString::fromLatin1(searched.keyword));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(Column(VideoTalkPersonManager::ColumnName), searched.names);
    }

    // Blanks only clear the search and the sort indicator.
    search->setText(QStringLiteral("   "));
    QTest::keyClick(search, Qt::Key_Return);
    // All four residents are back, so blanks are not taken as a keyword that matches nothing.
    QCOMPARE(Model()->rowCount(), 4);
    QVERIFY(!Table()->GetQtableview()->header()->isSortIndicatorShown());
}

void TestVideoTalkPersonManager::rowButtonsFollowTheCards()
{
    const qint64 estate = AddOrganization("Estate");
    AddResident(estate, QStringLiteral("A none"), "0101", "");
    AddResident(estate, QStringLiteral("B card"), "0102", "00000001");
    AddResident(estate, QStringLiteral("C frozen"), "0103", "00000002", MeridLogic::VideoTalkCardFrozen);
    OpenPage();
    // Sorting by name ties the rows to the expected entries: row 0 has no card, row 1 a normal
    // one, row 2 a frozen one.
    ClickHeader(VideoTalkPersonManager::ColumnName);
    struct Expected
    {
        bool usable;
        const char* face;
    };
    // The object name of the freeze button tells its face: "2" offers freezing, "3" unfreezing. A
    // resident without a card keeps face "2" but both buttons are disabled; a frozen card can
    // still be reported lost.
    const Expected expected[] = {{false, "2"}, {true, "2"}, {true, "3"}};
    for (int row = 0; row < 3; ++row) {
        OstTableListOperateBtn* cell = m_page->RowButtons(row);
        QVERIFY(cell);
        QCOMPARE(cell->pBtnLoss->isEnabled(), expected[row].usable);
        QCOMPARE(cell->pBtnFreeze->isEnabled(), expected[row].usable);
        QCOMPARE(cell->pBtnFreeze->objectName(), QLatin1String(expected[row].face));
    }
    QCOMPARE(m_page->RowButtons(2)->pBtnFreeze->toolTip(), QStringLiteral("Unfreeze"));
    // Row 0 has no card, yet its type column still shows the text for a normal one.
    QCOMPARE(Cell(0, VideoTalkPersonManager::ColumnCardType), QStringLiteral("Normal Card"));
}

void TestVideoTalkPersonManager::cardOperationWithoutDeviceJobShowsItsResultAtOnce()
{
    const qint64 estate = AddOrganization("Estate");
    // Ann is stored without any device, so the store has no station to wait for and the result can
    // come within the click.
    const qint64 id = AddResident(estate, QStringLiteral("Ann"), "0101", "00001A2B");
    OpenPage();
    // Counts every dialog that reaches the hook. A busy indicator would be one of them, so the
    // count must stay 0 through both operations.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog*) {
        ++m_dialogsRun;
        return 0;
    });

    // A question not confirmed changes nothing.
    m_boxes->QueueAnswer(kCancel);
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnFreeze));
    QCOMPARE(m_boxes->ShownTexts(), (QStringList{"Are you sure to freeze?"}));
    MeridLogic::VideoTalkPerson_t stored;
    // Read back from the store rather than the table, so a change that was made but not shown
    // would be caught too.
    QVERIFY(Store()->GetPerson(id, stored));
    QCOMPARE(stored.card.cardStatus, int(MeridLogic::VideoTalkCardNormal));

    m_boxes->Clear();
    // The queued answer has been used up. This question gets the answerer's default, which
    // confirms it, so the result text follows.
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnFreeze));
    QCOMPARE(m_boxes->ShownTexts(), (QStringList{"Are you sure to freeze?", "Freeze user card ok."}));
    QCOMPARE(m_dialogsRun, 0);   // no busy indicator
    QVERIFY(Store()->GetPerson(id, stored));
    QCOMPARE(stored.card.cardStatus, int(MeridLogic::VideoTalkCardFrozen));
    QCOMPARE(m_page->RowButtons(0)->pBtnFreeze->objectName(), QStringLiteral("3"));

    m_boxes->Clear();
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnLoss));
    QCOMPARE(m_boxes->ShownTexts(), (QStringList{"Are you sure to report loss?", "Loss user card ok."}));
    QCOMPARE(m_dialogsRun, 0);
    // Reporting the loss takes the card away but keeps the resident: the row stays, its card
    // number is empty and both card buttons are disabled.
    QVERIFY(Cell(0, VideoTalkPersonManager::ColumnCardNo).isEmpty());
    QVERIFY(!m_page->RowButtons(0)->pBtnLoss->isEnabled());
    QVERIFY(!m_page->RowButtons(0)->pBtnFreeze->isEnabled());
    QVERIFY(Store()->GetPerson(id, stored));
    QVERIFY(stored.card.cardNo.empty());
}

void TestVideoTalkPersonManager::cardOperationWaitsForTheDoorStation()
{
    const qint64 estate = AddOrganization("Estate");
    const qint64 gate = m_site->Id(IntercomSite::Gate);
    QVERIFY(gate > 0);
    MeridLogic::VideoTalkPersonTask_t task;
    task.name = "Ann";
    task.organizationId = estate;
    task.roomCode = "0101";
    task.card.cardNo = "00001A2B";
    task.deviceIds = {gate};
    task.addDeviceIds = {gate};
    task.operation = MeridLogic::VideoTalkPersonAdd;
    // Adds Ann through a download to the gate instead of AddResident, so that her card is on a
    // station and the later freeze has a device to reach.
    Store()->DownloadCard(task);
    // The download ends through the event loop, which this macro keeps running while it waits. A
    // plain check right after DownloadCard would come too early.
    QTRY_VERIFY_WITH_TIMEOUT(Store()->IsDownloadFinished(), 10000);
    QVERIFY(!Store()->HasDownloadError());
    OpenPage();
    QCOMPARE(Model()->rowCount(), 1);

    // The busy indicator runs until the station has answered; the result follows it.
    ShowCounter shown;
    // The counter is a local and dies before the page does. Qt drops a destroyed filter object by
    // itself, so it need not be removed.
    m_page->Waiting()->installEventFilter(&shown);
    // Starts as true so that the check below fails if the result box never appears and nothing is
    // sampled.
    bool waitingAtResult = true;
    // Called for each box. The question comes before the wait and is skipped; any other text is
    // the result, and at that moment the indicator must already be hidden.
    m_boxes->SetPolicy([this, &waitingAtResult](const LXGUI::MessageBoxRequest& request) {
        if (request.text != QLatin1String("Are you sure to freeze?"))
            waitingAtResult = m_page->Waiting()->isVisible();
        return kOk;
    });
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnFreeze));
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes->ShownTexts(), (QStringList{"Are you sure to freeze?", "Freeze user card ok."}), 10000);
    // One wait for the whole operation: the indicator is not shown again when the result comes in.
    QCOMPARE(shown.count, 1);
    QVERIFY(!waitingAtResult);
    QVERIFY(!m_page->Waiting()->IsWaiting());
    QCOMPARE(m_page->RowButtons(0)->pBtnFreeze->objectName(), QStringLiteral("3"));
    MeridLogic::VideoTalkPerson_t stored;
    // Column 0 carries the resident's id under Qt::UserRole. It is needed here because
    // DownloadCard, unlike AddResident, gives the test no id.
    QVERIFY(Store()->GetPerson(Model()->index(0, 0).data(Qt::UserRole).toLongLong(), stored));
    QCOMPARE(stored.card.cardStatus, int(MeridLogic::VideoTalkCardFrozen));
}

void TestVideoTalkPersonManager::deletesTickedRowsAndStepsBackFromAnEmptyLastPage()
{
    const qint64 estate = AddOrganization("Estate");
    // 25 residents make a full page of 20 and a last page of 5, so deleting that last page empties
    // it.
    for (int i = 1; i <= 25; ++i)
        AddResident(estate, QStringLiteral("Resident %1").arg(i, 2, 10, QLatin1Char('0')), "101", "");
    OpenPage();
    ClickHeader(VideoTalkPersonManager::ColumnName);
    QPushButton* remove = m_page->findChild<QPushButton*>(QStringLiteral("m_btnDelete"));
    // No row is ticked, so the button asks for a selection and deletes nothing.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(m_boxes->LastText(), QStringLiteral("Select a person to delete."));

    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    QCOMPARE(Model()->rowCount(), 5);
    // The tick-all box in the header of column 0, as the operator clicks it.
    QVERIFY(ClickHeaderBox(Table()->GetQtableview()));
    for (int row = 0; row < Model()->rowCount(); ++row)
        QCOMPARE(Model()->index(row, VideoTalkPersonManager::ColumnCheck).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    m_boxes->Clear();
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(m_boxes->ShownTexts(), (QStringList{"Are you sure to delete it?", "Delete user card ok."}));
    // The emptied last page gives way to the one before.
    QCOMPARE(Table()->GetCurPage(), 1);
    QCOMPARE(Table()->GetTotalPage(), 1);
    QCOMPARE(Model()->rowCount(), 20);
    // The store agrees with the table: 25 less the 5 ticked rows. Rows of the first page were not
    // touched.
    QCOMPARE(Store()->GetAllPersonCount(), quint64(20));

    // One row's own Delete button: the rest of the page stays, the next resident would move up.
    m_boxes->Clear();
    // Taken before the deletion, because afterwards this resident is expected in row 0.
    const QString second = Cell(1, VideoTalkPersonManager::ColumnName);
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnDelete));
    QCOMPARE(m_boxes->ShownTexts(), (QStringList{"Are you sure to delete it?", "Delete user card ok."}));
    QCOMPARE(Model()->rowCount(), 19);
    QCOMPARE(Cell(0, VideoTalkPersonManager::ColumnName), second);
}

void TestVideoTalkPersonManager::renamedOrganizationShowsInItsRows()
{
    const qint64 estate = AddOrganization("Estate");
    const qint64 other = AddOrganization("Other");
    AddResident(estate, QStringLiteral("Ann"), "0101", "");
    AddResident(estate, QStringLiteral("Bob"), "0102", "");
    OpenPage();
    // Renames an organisation that has no rows on the page, to show that rows of Estate are
    // matched by id and do not take the wrong name.
    emit m_page->DepartmentTree()->SignalUpdateDep(other, QStringLiteral("Elsewhere"));
    emit m_page->DepartmentTree()->SignalUpdateDep(estate, QStringLiteral("Estate North"));
    // It arrives queued, after the rename has returned.
    QCOMPARE(Cell(0, VideoTalkPersonManager::ColumnDepartment), QStringLiteral("Estate"));
    // Runs the event loop until the queued update has reached both rows.
    QTRY_COMPARE(Column(VideoTalkPersonManager::ColumnDepartment), (QStringList{"Estate North", "Estate North"}));
}

void TestVideoTalkPersonManager::editsTheClickedRowsResident()
{
    const qint64 estate = AddOrganization("Estate");
    AddResident(estate, QStringLiteral("Ann"), "0101", "00000001");
    AddResident(estate, QStringLiteral("Bob"), "0102", "00000002");
    AddResident(estate, QStringLiteral("Cy"), "0103", "00000003");
    OpenPage();
    ClickHeader(VideoTalkPersonManager::ColumnName);
    QStringList opened;
    QString newName;
    // Both locals are captured by reference, so giving newName a value later switches the same
    // answerer from cancelling to saving. While it is empty, 0 is returned, which is
    // QDialog::Rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([&opened, &newName](QDialog* dialog) {
        auto* edit = qobject_cast<VideoTalkEditCardDlg*>(dialog);
        if (!edit)
            return 0;
        auto* name = edit->findChild<QLineEdit*>(QStringLiteral("lineUserName"));
        opened << (name ? name->text() : QStringLiteral("?"));
        if (newName.isEmpty() || !name)
            return 0;
        name->setText(newName);
        // Calls the save slot by name, and on the same thread it runs before the next line. The
        // result returned is therefore the one the dialog set itself while saving.
        QMetaObject::invokeMethod(edit, "OnBtnSaveClicked");
        return edit->result();
    });
    // Modify opens its own row's resident; a cancelled dialog leaves the row.
    QVERIFY(ClickRowButton(2, &OstTableListOperateBtn::pBtnModify));
    QCOMPARE(opened, (QStringList{"Cy"}));
    // A double click on any cell of a row, saved: the row shows the stored change.
    newName = QStringLiteral("Bobby");
    const QRect cell = Table()->GetQtableview()->visualRect(Model()->index(1, VideoTalkPersonManager::ColumnRoomCode));
    // As the system delivers a double click: the first click, then the double click.
    QWidget* viewport = Table()->GetQtableview()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.center());
    // "Bob" is listed once, so the click before the double click did not open a dialog of its own.
    QCOMPARE(opened, (QStringList{"Cy", "Bob"}));
    // "Bobby" still falls between Ann and Cy, so the expected order holds whether or not the page
    // sorts again after the change.
    QCOMPARE(Column(VideoTalkPersonManager::ColumnName), (QStringList{"Ann", "Bobby", "Cy"}));
    QCOMPARE(Model()->rowCount(), 3);
}

void TestVideoTalkPersonManager::timeOutClosesTheWaitSilently()
{
    const qint64 estate = AddOrganization("Estate");
    const qint64 gate = m_site->Id(IntercomSite::Gate);
    MeridLogic::VideoTalkPersonTask_t task;
    task.name = "Ann";
    task.organizationId = estate;
    task.roomCode = "0101";
    task.card.cardNo = "00001A2B";
    task.deviceIds = {gate};
    task.addDeviceIds = {gate};
    task.operation = MeridLogic::VideoTalkPersonAdd;
    Store()->DownloadCard(task);
    QTRY_VERIFY_WITH_TIMEOUT(Store()->IsDownloadFinished(), 10000);
    OpenPage();
    // The busy indicator runs out before the station answers, as its time-out would end it.
    int timeOuts = 0;
    // Ends the wait from inside the hook by StopWaiting(false), so the test need not sit through
    // the real time-out. Other dialogs get 0.
    LXGUI::LXModalHook::SetDialogAnswerer([&timeOuts](QDialog* dialog) {
        if (auto* waiting = qobject_cast<WaitingWidget*>(dialog)) {
            ++timeOuts;
            waiting->StopWaiting(false);
        }
        return 0;
    });
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnFreeze));
    QCOMPARE(timeOuts, 1);
    // The station's late answer ends the store's run, but the page shows no result and keeps its row.
    QTRY_VERIFY_WITH_TIMEOUT(Store()->IsDownloadFinished(), 10000);
    // Leaves time for a late result box to appear, since its absence is what the next check relies
    // on.
    QTest::qWait(200);
    QCOMPARE(m_boxes->ShownTexts(), (QStringList{"Are you sure to freeze?"}));
    // Still the face of a normal card: the row was not refreshed after the wait was given up.
    QCOMPARE(m_page->RowButtons(0)->pBtnFreeze->objectName(), QStringLiteral("2"));
    // The next operation starts afresh: a delete refreshes the page after its result.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_boxes->Clear();
    QVERIFY(ClickRowButton(0, &OstTableListOperateBtn::pBtnDelete));
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes->ShownTexts(), (QStringList{"Are you sure to delete it?", "Delete user card ok."}), 10000);
    // Ann was the single resident, so the refreshed page is empty with 0 pages.
    QCOMPARE(Model()->rowCount(), 0);
    QCOMPARE(Table()->GetTotalPage(), 0);
}

void TestVideoTalkPersonManager::issuesCardsUpToTheStoreLimit_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("opens");
    // The two counts lie on either side of the limit: with 9999 stored the dialog opens for the
    // 10000th resident, with 10000 it does not.
    QTest::newRow("one place left") << 9999 << true;
    QTest::newRow("store full") << 10000 << false;
}

void TestVideoTalkPersonManager::issuesCardsUpToTheStoreLimit()
{
    QFETCH(int, stored);
    QFETCH(bool, opens);
    const qint64 estate = AddOrganization("Estate");
    OpenPage();
    // Sets a sort indicator as a marker: it is still there when the page refuses, and gone after
    // an accepted dialog has reset the page.
    ClickHeader(VideoTalkPersonManager::ColumnName);
    // Residents the store holds in its list, without writing thousands of them.
    for (int i = 0; i < stored; ++i) {
        // Goes into the store's cached list only, with ids counted from 1 so that no two entries
        // share one.
        MeridLogic::VideoTalkPerson_t person;
        person.id = i + 1;
        person.name = "Cached";
        person.organizationId = estate;
        Store()->UpdatePersonCache(person, MeridLogic::VideoTalkPersonAdd);
    }
    // Stays 0 unless the card dialog opens, so one comparison checks both that it opened and that
    // it was given the chosen organisation.
    qint64 shownFor = 0;
    LXGUI::LXModalHook::SetDialogAnswerer([&shownFor](QDialog* dialog) {
        auto* add = qobject_cast<VideoTalkAddCardDlg*>(dialog);
        if (!add)
            return 0;
        shownFor = add->OrganizationId();
        // Reports success without adding anyone, so the store still holds 9999 when the page
        // reloads.
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("m_btnSendCard")), Qt::LeftButton);
    QCOMPARE(shownFor, opens ? estate : 0);
    if (!opens) {
        QCOMPARE(m_boxes->ShownTexts(), (QStringList{"The max count of persons is 10000."}));
        QVERIFY(Table()->GetQtableview()->header()->isSortIndicatorShown());
        return;
    }
    // Accepted: the sort is forgotten and the first page shows what the store holds now.
    QVERIFY(m_boxes->Shown().isEmpty());
    QVERIFY(!Table()->GetQtableview()->header()->isSortIndicatorShown());
    QCOMPARE(Model()->rowCount(), 20);
    // 9999 residents at 20 a page fill 499 pages and leave 19 for the last, 500 in all.
    QCOMPARE(Table()->GetTotalPage(), 500);
}

// Supplies main with an application object for the widgets. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVideoTalkPersonManager)
#include "tst_videotalkpersonmanager.moc"
