// The fingerprint tab over the simulated site: its form, the reader kinds and the reader pop-up of online
// controllers (a centralised one through sub-controller 0 only), picking a reader, loading a person's
// slots, capture results into the list, the limits of the Add button, the name rules, delete and clear,
// and the record written back on save.

#include <functional>
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxpushbutton.h"
#include "support/acsreadersite.h"
#include "support/readertree.h"
#include "support/korvanetestenv.h"

namespace {

// Runs the fingerprint page through simulated clicks, key presses and capture results handed
// straight to it, then checks the list rows, the picked reader, the message box texts and the
// person record. The simulated site is built once and shared by the tests, so a test that changes
// it, as by taking a controller offline, has to put it back before it ends. Each test makes its
// own page and clears the message boxes around itself. Small helpers flatten the pop-up tree and
// the list into strings, so one comparison covers content, order and count together.
MeridModel::_PERSON PersonWithSlots(const QStringList& data, const QStringList& names)
{
    MeridModel::_PERSON person;
    person.personCode = 5;
    // QStringList::value gives an empty string past the end of the list, so short lists are
    // allowed: {"A1", "B2"} fills the first two slots and leaves the third without data.
    for (int i = 0; i < 3; ++i) {
        person.fingerprints[size_t(i)].data = data.value(i);
        person.fingerprints[size_t(i)].name = names.value(i);
    }
    return person;
}

// These names build the site and are also the keys for finding a controller's serial and device.
// The expected pop-up lines spell them out as literals, so a renamed controller has to be changed
// there too.
const char kOffice[] = "Office Doors";
const char kLab[] = "Lab Doors";
const char kTower[] = "Tower Doors";
const char kKiosk[] = "Kiosk Doors";
const char kLobby[] = "Lobby Attendance";

// The pop-up list, one line per item: depth, text and reader number; hidden items left out.
QStringList PopupLines(QTreeWidget* tree)
{
    QStringList lines;
    // The lambda calls itself for the children, which needs a declared std::function: an auto
    // variable cannot be used inside its own initialiser.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        // Returning here drops the whole branch, so the children of a hidden item are missing from
        // the result even when they are not hidden themselves.
        if (item->isHidden())
            return;
        // An item without a reader number yields 0 from toInt, which is why controllers and doors
        // end in 0. A reader two levels down with text "Reader7" and number 7 becomes "--Reader7
        // 7".
        lines << QStringLiteral("%1%2 %3")
                     .arg(QString(depth, QLatin1Char('-')), item->text(0))
                     .arg(item->data(0, ACSUserFingerPrintInfoWidget::kRoleReader).toInt());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// Gives the name column from top to bottom, so comparing it with an expected list checks the row
// count as well.
QStringList RowNames(const ACSUserFingerPrintInfoWidget& page)
{
    QStringList names;
    for (int row = 0; row < page.FingerModel()->rowCount(); ++row)
        names << page.FingerModel()->item(row, 0)->text();
    return names;
}

} // namespace

// Qt Test runs the private slots in the order declared, calling init and cleanup around each test
// and around each data row. A slot ending in _data is not a test: it supplies the rows for the
// slot of the same name.
class TestACSUserFingerPrintInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void formFollowsTheLayout();
    void readerKindsChooseWhatThePopupLists();
    void onlyAReaderItemPicksTheReader();
    void loadsFilledSlotsAndKeepsEveryNameByPosition();
    void captureResultsFillUpToTheLimit_data();
    void captureResultsFillUpToTheLimit();
    void renamingRefusesBlanksAndDuplicates();
    void savingNeedsANameForEveryRow();
    void deletingARowFreesItsNameSlot();
    void deletingTheOnlyLongRowReturnsTheReaderKind();
    void addRefusesAFullList_data();
    void addRefusesAFullList();
    void typingStopsAtTwentyBytes();
    void promptSoundFollowsTheLanguage_data();
    void promptSoundFollowsTheLanguage();

private:
    MessageBoxAnswerer& Boxes() const { return m_readers->Env().Boxes(); }
    // A page with the site's services, shown, as the person dialog holds it.
    std::unique_ptr<ACSUserFingerPrintInfoWidget> ShownPage() const;
    // Finds a child by object name and type. The result is null when either does not match, so a
    // renamed widget shows up as a null pointer here and not as a build error.
    template <typename T> static T* Child(const QWidget& page, const char* name)
    {
        return page.findChild<T*>(QLatin1String(name));
    }
    // The operator presses the reader box, which opens the pop-up list.
    static void OpenPopup(const ACSUserFingerPrintInfoWidget& page);

    // Lives from initTestCase to cleanupTestCase. Pages are local to their tests, so they are gone
    // before the site is torn down.
    std::unique_ptr<AcsReaderSite> m_readers;
    ACSServices m_services;
};

void TestACSUserFingerPrintInfoWidget::initTestCase()
{
    m_readers.reset(new AcsReaderSite({kOffice, kLab, kTower, kKiosk, kLobby}));
    // A failure here makes Qt Test skip all the test functions, so they can rely on a site that is
    // ready.
    QVERIFY(m_readers->Ready());
    m_services = m_readers->Services();
}

void TestACSUserFingerPrintInfoWidget::cleanupTestCase()
{
    m_readers.reset();
}

void TestACSUserFingerPrintInfoWidget::init()
{
    // LastText and Shown are read as the outcome of the current test, so boxes left from an
    // earlier one must not be in the list.
    Boxes().Clear();
}

void TestACSUserFingerPrintInfoWidget::cleanup()
{
    Boxes().Clear();
}

// Starts the page with a blank person, so its list has no rows, and waits until the window is
// exposed, because isVisible is true only for widgets inside a shown window. Callers must check
// for null: QVERIFY holds a bare return and cannot be used in a function that returns a value.
std::unique_ptr<ACSUserFingerPrintInfoWidget> TestACSUserFingerPrintInfoWidget::ShownPage() const
{
    std::unique_ptr<ACSUserFingerPrintInfoWidget> page(new ACSUserFingerPrintInfoWidget(m_services));
    page->SetPersonInfo(MeridModel::_PERSON());
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

// Clicks the line edit inside the combo box, since that child receives the mouse there, and then
// polls until the tree is visible. QVERIFY returns from this helper only; the calling test carries
// on with the failure recorded.
void TestACSUserFingerPrintInfoWidget::OpenPopup(const ACSUserFingerPrintInfoWidget& page)
{
    auto* box = Child<Facetta::VoComboBox>(page, "cboReader");
    QVERIFY(box && box->lineEdit());
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(page.ControllerTree()->isVisible());
}

void TestACSUserFingerPrintInfoWidget::formFollowsTheLayout()
{
    ACSUserFingerPrintInfoWidget page{m_services};
    QCOMPARE(page.objectName(), QStringLiteral("ACSUserFingerPrintInfoWidget"));
    QCOMPARE(page.size(), QSize(690, 470));
    // Each rectangle is relative to the widget's own parent, not necessarily to the page.
    const QList<QPair<const char*, QRect>> places = {
        {"layoutWidget", {20, 10, 631, 26}},     {"wdtFingerPic", {20, 50, 301, 311}},
        {"labelFinger", {10, 10, 281, 20}},      {"labelFinger_1", {10, 30, 281, 61}},
        {"m_finger", {10, 110, 50, 50}},         {"m_finger2", {10, 180, 50, 50}},
        {"m_finger3", {10, 250, 50, 50}},        {"lblFinger", {80, 97, 201, 211}},
        {"tableViewFinger", {340, 50, 321, 310}},
    };
    for (const auto& place : places) {
        auto* child = Child<QWidget>(page, place.first);
        QVERIFY2(child, place.first);
        QCOMPARE(child->geometry(), place.second);
    }
    QCOMPARE(Child<QPushButton>(page, "BtnAdd")->text(), QStringLiteral("Collect"));
    auto* kinds = Child<Facetta::VoComboBox>(page, "cboFingerReader");
    QCOMPARE(kinds->count(), 3);
    QCOMPARE(kinds->itemText(0), QStringLiteral("Finger Instrument(V2.0)"));
    QCOMPARE(kinds->itemText(1), QStringLiteral("Finger Reader"));
    QCOMPARE(kinds->itemText(2), QStringLiteral("Attendance"));
    // The page is not shown in this test, so isVisible would be false for every widget on it;
    // isHidden tells whether the tree itself is hidden.
    QVERIFY(page.ControllerTree()->isHidden());
    // The busy overlay lies over the picture, in the page's coordinates.
    auto* overlay = page.findChild<MyWait*>();
    QVERIFY(overlay);
    QCOMPARE(overlay->geometry(), QRect(60, 137, 240, 220));

    // Walks the Tab order from the first combo box and notes six named widgets. Unnamed widgets
    // and those named "qt_..." are inner parts of composite controls and are passed over. The
    // focus chain is a ring, so the inner loop meets a named widget again at the latest when it is
    // back at the start.
    QStringList order;
    QWidget* next = kinds;
    for (int i = 0; i < 6; ++i, next = next->nextInFocusChain()) {
        while (next->objectName().isEmpty() || next->objectName().startsWith(QLatin1String("qt_")))
            next = next->nextInFocusChain();
        order << next->objectName();
    }
    QCOMPARE(order, (QStringList{"cboFingerReader", "cboReader", "BtnAdd", "BtnClear", "tableViewFinger",
                                 "treeWidgetController"}));
}

void TestACSUserFingerPrintInfoWidget::readerKindsChooseWhatThePopupLists()
{
    std::unique_ptr<ACSUserFingerPrintInfoWidget> page = ShownPage();
    QVERIFY(page);
    auto* kinds = Child<Facetta::VoComboBox>(*page, "cboFingerReader");
    auto* reader = Child<Facetta::VoComboBox>(*page, "cboReader");
    auto* add = Child<QPushButton>(*page, "BtnAdd");
    // The USB instrument: its press indicators, no reader box.
    QVERIFY(!reader->isVisible());
    QVERIFY(Child<QWidget>(*page, "m_finger")->isVisible());
    QVERIFY(add->isEnabled());

    // Index 1 is the controller reader kind, index 2 the attendance kind and index 0 the USB
    // instrument. Only the first two need a reader, so Add goes grey here until one is picked.
    kinds->setCurrentIndex(1);
    QVERIFY(reader->isVisible());
    QVERIFY(!Child<QWidget>(*page, "m_finger")->isVisible());
    QVERIFY(!add->isEnabled());
    OpenPopup(*page);
    // Office Doors' doors have two readers each: door 3 (Server Door) offers readers 7 and 8. Of the
    // centralised controllers only an answering sub-controller 0 is offered: none of Lab Doors (1 and 2),
    // Tower Doors' base but not its silent top.
    const QStringList office = {
        "Office Doors 0", "-Main Door 0",  "--Reader1 1", "--Reader2 2", "-Office Door 0", "--Reader3 3",
        "--Reader4 4",    "-Store Door 0", "--Reader5 5", "--Reader6 6", "-Server Door 0", "--Reader7 7",
        "--Reader8 8",
    };
    const QStringList tower = {
        "Tower Doors 0", "-Tower Base 0", "--Tower Lobby 0", "---Reader1 1", "---Reader2 2", "--Tower Stairs 0",
        "---Reader3 3",  "---Reader4 4",
    };
    // One reader a door: the fourth door (number 3) has reader 4 only.
    const QStringList kiosk = {
        "Kiosk Doors 0", "-Kiosk 1 0", "--Reader1 1", "-Kiosk 2 0",  "--Reader2 2",
        "-Kiosk 3 0",    "--Reader3 3", "-Kiosk 4 0",  "--Reader4 4",
    };
    // Lab Doors stays in the list as a bare root, although nothing below it can be offered. The
    // attendance terminal is absent, as it belongs to the other kind.
    QCOMPARE(PopupLines(page->ControllerTree()), office + QStringList{"Lab Doors 0"} + tower + kiosk);
    const QRect g = reader->geometry();
    // The pop-up starts 20 pixels right of the box's left edge and 14 below its bottom, and takes
    // a third of the page height in whole pixels: 156 for a page 470 high.
    QCOMPARE(page->ControllerTree()->geometry(),
             QRect(g.left() + 20, g.top() + g.height() + 14, g.width(), page->height() / 3));

    // Attendance terminals only, each with its one reader.
    kinds->setCurrentIndex(2);
    OpenPopup(*page);
    QCOMPARE(PopupLines(page->ControllerTree()), (QStringList{"Lobby Attendance 0", "-Reader1 1"}));

    // A click on the page closes the pop-up; the USB kind hides the reader box again.
    QTest::mouseClick(page.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 460));
    QVERIFY(!page->ControllerTree()->isVisible());
    kinds->setCurrentIndex(0);
    QVERIFY(!reader->isVisible());
    QVERIFY(add->isEnabled());

    // An offline controller is not offered after the next person is shown.
    QVERIFY(m_readers->Site()->SetOnline(AlarmSite::Serial(kOffice), false));
    // The state change reaches the client through the event loop, so the test must wait for it
    // before SetPersonInfo rebuilds the list.
    QTRY_VERIFY(!AlarmSite::Logic()->IsDeviceOnline(m_readers->Device(kOffice)));
    page->SetPersonInfo(MeridModel::_PERSON());
    // The tree can be read while the pop-up is closed, because PopupLines looks at the hidden flag
    // of the items and not of the tree. With an empty list value(0) gives an empty string, so the
    // comparison fails instead of crashing.
    QCOMPARE(PopupLines(page->ControllerTree()).value(0), QStringLiteral("Lab Doors 0"));
    // The site is shared and later tests pick readers of this controller, so it goes back online,
    // and the test waits until that has arrived.
    QVERIFY(m_readers->Site()->SetOnline(AlarmSite::Serial(kOffice), true));
    QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(m_readers->Device(kOffice)));
}

void TestACSUserFingerPrintInfoWidget::onlyAReaderItemPicksTheReader()
{
    std::unique_ptr<ACSUserFingerPrintInfoWidget> page = ShownPage();
    QVERIFY(page);
    auto* kinds = Child<Facetta::VoComboBox>(*page, "cboFingerReader");
    auto* reader = Child<Facetta::VoComboBox>(*page, "cboReader");
    auto* add = Child<QPushButton>(*page, "BtnAdd");
    kinds->setCurrentIndex(1);
    OpenPopup(*page);
    // One controller with doors, one door and one controller without children: clicking any of
    // them leaves the pop-up open, so the loop can go on to the next without opening it again.
    const QList<QPair<const char*, const char*>> notReaders = {
        {kOffice, "Office Doors"}, {kOffice, "Server Door"}, {kLab, "Lab Doors"}};
    for (const auto& item : notReaders) {
        QVERIFY2(ReaderTree::ClickItem(page->ControllerTree(), QLatin1String(item.first), QString(), QLatin1String(item.second)),
                 item.second);
        QVERIFY(page->ControllerTree()->isVisible());
        QCOMPARE(page->PickedReader(), 0);
        // No pick is door -1 and reader 0. Doors count from 0, so 0 would name a real door, while
        // readers count from 1.
        QCOMPARE(page->PickedDoor(), -1);
        QVERIFY(!add->isEnabled());
    }
    QVERIFY(ReaderTree::ClickItem(page->ControllerTree(), QLatin1String(kOffice), QString(), QStringLiteral("Reader7")));
    QVERIFY(!page->ControllerTree()->isVisible());
    QCOMPARE(reader->currentText(), QStringLiteral("Reader7"));
    QCOMPARE(page->PickedDevice(), m_readers->Device(kOffice));
    // The door index counts from 0. With two readers a door, reader 7 is on door (7 - 1) / 2 = 3,
    // the fourth one, Server Door.
    QCOMPARE(page->PickedDoor(), 3);
    QCOMPARE(page->PickedReader(), 7);
    QVERIFY(add->isEnabled());

    // The pick belongs to its kind: another kind shows nothing and cannot add, coming back restores it.
    kinds->setCurrentIndex(2);
    QVERIFY(reader->currentText().isEmpty());
    QVERIFY(!add->isEnabled());
    kinds->setCurrentIndex(1);
    QCOMPARE(reader->currentText(), QStringLiteral("Reader7"));
    QVERIFY(add->isEnabled());
    // The terminal's reader is door 0, reader 1.
    kinds->setCurrentIndex(2);
    OpenPopup(*page);
    QVERIFY(ReaderTree::ClickItem(page->ControllerTree(), QLatin1String(kLobby), QString(), QStringLiteral("Reader1")));
    QCOMPARE(page->PickedDevice(), m_readers->Device(kLobby));
    QCOMPARE(page->PickedDoor(), 0);
    QCOMPARE(page->PickedReader(), 1);
    QVERIFY(add->isEnabled());
    kinds->setCurrentIndex(1);
    // The page holds one pick in all, not one for each kind: picking the terminal's reader
    // replaced Reader7, so the controller kind has nothing to show and Reader7 is picked again
    // below.
    QVERIFY(!add->isEnabled());
    OpenPopup(*page);
    QVERIFY(ReaderTree::ClickItem(page->ControllerTree(), QLatin1String(kOffice), QString(), QStringLiteral("Reader7")));
    // Showing the next person keeps a picked reader, though the box shows it only when the kind is chosen.
    page->SetPersonInfo(MeridModel::_PERSON());
    QCOMPARE(page->PickedReader(), 7);
    kinds->setCurrentIndex(1);
    QCOMPARE(reader->currentText(), QStringLiteral("Reader7"));
}

void TestACSUserFingerPrintInfoWidget::loadsFilledSlotsAndKeepsEveryNameByPosition()
{
    ACSUserFingerPrintInfoWidget page{m_services};
    // Only the middle slot has data, so the list gets one row, and row 0 stands for the second
    // slot. This tells the row number and the slot number apart in the checks that follow.
    page.SetPersonInfo(PersonWithSlots({QString(), "AB12", QString()}, {"Thumb", "Index", "Ring"}));
    QCOMPARE(RowNames(page), QStringList{"Index"});
    QCOMPARE(page.FingerModel()->item(0, 0)->data(ACSUserFingerPrintInfoWidget::kTemplateRole).toString(),
             QStringLiteral("AB12"));
    // Its row is not the slot of its number: a refused rename puts back the row's own name.
    page.FingerModel()->item(0, 0)->setText(QStringLiteral(" "));
    QCOMPARE(RowNames(page), QStringList{"Index"});
    // Slot 1 still holds "Thumb", so a new capture is named Finger1, and written to slot 2 on save.
    page.OnCaptureResult(QStringLiteral("CD34"), true);
    QCOMPARE(RowNames(page), (QStringList{"Index", "Finger1"}));
    QCOMPARE(page.StatusText(), QStringLiteral("Successfully register!"));

    // The record starts with other contents in all three slots, to show that saving replaces them.
    MeridModel::_PERSON saved = PersonWithSlots({"old", "old", "old"}, {"x", "y", "z"});
    QVERIFY(page.GetPersonInfo(saved));
    // Rows are saved in list order from the first slot on: "Index" came from the second slot and
    // goes to the first, the new capture to the second, and the slot left over is emptied.
    QCOMPARE(saved.fingerprints[0], (MeridModel::PersonFingerprint{"AB12", "Index"}));
    QCOMPARE(saved.fingerprints[1], (MeridModel::PersonFingerprint{"CD34", "Finger1"}));
    QCOMPARE(saved.fingerprints[2], MeridModel::PersonFingerprint());
}

void TestACSUserFingerPrintInfoWidget::captureResultsFillUpToTheLimit_data()
{
    QTest::addColumn<int>("firstChars");
    QTest::addColumn<int>("limit");
    QTest::newRow("short templates: three") << 512 << 3;
    QTest::newRow("long templates: two") << 1080 << 2;
}

void TestACSUserFingerPrintInfoWidget::captureResultsFillUpToTheLimit()
{
    QFETCH(int, firstChars);
    QFETCH(int, limit);
    ACSUserFingerPrintInfoWidget page{m_services};
    page.SetPersonInfo(PersonWithSlots({QString(firstChars, 'A')}, {"Thumb"}));
    // The expected kind turns at 810 characters: 512 gives 0 and 1080 gives 2.
    QCOMPARE(page.GetTemplateKind(), firstChars > 810 ? 2 : 0);
    // One row is loaded and four captures follow, more than fit in either case: the list stops at
    // three rows for a short template and at two for a long one. The captures themselves are
    // short, so the loaded long template alone lowers the limit.
    for (int i = 0; i < 4; ++i)
        page.OnCaptureResult(QString(512, 'B'), true);
    QCOMPARE(page.FingerModel()->rowCount(), limit);

    // A failed capture adds nothing and says so.
    page.OnCaptureResult(QString(), false);
    QCOMPARE(page.FingerModel()->rowCount(), limit);
    QCOMPARE(page.StatusText(), QStringLiteral("Failed register!"));
    // After the dialog stopped the capture, a late result is dropped.
    page.SetPersonInfo(MeridModel::_PERSON());
    page.StopCapture();
    page.OnCaptureResult(QString(512, 'B'), true);
    QCOMPARE(page.FingerModel()->rowCount(), 0);
}

void TestACSUserFingerPrintInfoWidget::renamingRefusesBlanksAndDuplicates()
{
    ACSUserFingerPrintInfoWidget page{m_services};
    page.SetPersonInfo(PersonWithSlots({"A1", "B2"}, {"Thumb", "Index"}));
    QStandardItem* second = page.FingerModel()->item(1, 0);

    // The page handles the change while setText is still running, so the refusal and the old name
    // can be checked on the next lines without waiting.
    second->setText(QStringLiteral("Thumb"));
    QCOMPARE(Boxes().LastText(), QStringLiteral("The name exists."));
    QCOMPARE(second->text(), QStringLiteral("Index"));

    second->setText(QStringLiteral("   "));
    QCOMPARE(Boxes().LastText(), QStringLiteral("The name can't be null."));
    QCOMPARE(second->text(), QStringLiteral("Index"));

    // Names compare with letter case.
    Boxes().Clear();
    second->setText(QStringLiteral("thumb"));
    // The two earlier refusals were cleared, so an empty list means that this rename raised no
    // box.
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(RowNames(page), (QStringList{"Thumb", "thumb"}));
}

void TestACSUserFingerPrintInfoWidget::savingNeedsANameForEveryRow()
{
    ACSUserFingerPrintInfoWidget page{m_services};
    // A stored fingerprint without a name cannot be saved until it has one.
    page.SetPersonInfo(PersonWithSlots({"A1", "B2"}, {"Thumb", QString()}));
    MeridModel::_PERSON saved;
    QVERIFY(!page.GetPersonInfo(saved));
    QCOMPARE(Boxes().LastText(), QStringLiteral("Input name."));
    // Rows are written one after the other until one has no name. The first is therefore already
    // in the record when the call returns false, and a caller must not take the record as
    // unchanged after a refusal.
    QCOMPARE(saved.fingerprints[0], (MeridModel::PersonFingerprint{"A1", "Thumb"}));
}

void TestACSUserFingerPrintInfoWidget::deletingARowFreesItsNameSlot()
{
    ACSUserFingerPrintInfoWidget page{m_services};
    page.resize(690, 470);
    page.SetPersonInfo(PersonWithSlots({"A1", "B2", "C3"}, {"Finger1", "Finger2", "Finger3"}));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The delete button of the first row, answered "cancel" first: nothing goes.
    auto* cell = qobject_cast<ACSListOperationBtn*>(
        page.FingerView()->indexWidget(page.FingerView()->model()->index(0, 1)));
    QVERIFY(cell);
    // A queued answer serves one box. The second click finds none queued, is answered with consent
    // and deletes the row.
    Boxes().QueueAnswer(0x2000);
    QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(page.FingerModel()->rowCount(), 3);
    QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete it?"));
    QCOMPARE(RowNames(page), (QStringList{"Finger2", "Finger3"}));

    // A refused rename of a row that moved up puts back that row's own name, never another row's.
    const struct
    {
        int row;
        const char* typed;
        const char* refusal;
    } refusals[] = {
        {0, " ", "The name can't be null."},
        {1, "Finger2", "The name exists."},
        {0, "Finger3", "The name exists."},
    };
    for (const auto& refused : refusals) {
        page.FingerModel()->item(refused.row, 0)->setText(QLatin1String(refused.typed));
        QCOMPARE(Boxes().LastText(), QLatin1String(refused.refusal));
        QCOMPARE(RowNames(page), (QStringList{"Finger2", "Finger3"}));
    }
    // An accepted rename is the name a later refusal puts back.
    page.FingerModel()->item(1, 0)->setText(QStringLiteral("Ring"));
    // "Finger2" is taken by row 0, so it is refused, and row 1 falls back to "Ring", the last
    // accepted name, and not to "Finger3".
    page.FingerModel()->item(1, 0)->setText(QStringLiteral("Finger2"));
    QCOMPARE(RowNames(page), (QStringList{"Finger2", "Ring"}));

    // Slot 1 is free again, so the next capture is Finger1.
    page.OnCaptureResult(QStringLiteral("D4"), true);
    QCOMPARE(RowNames(page), (QStringList{"Finger2", "Ring", "Finger1"}));
    MeridModel::_PERSON saved;
    QVERIFY(page.GetPersonInfo(saved));
}

void TestACSUserFingerPrintInfoWidget::deletingTheOnlyLongRowReturnsTheReaderKind()
{
    std::unique_ptr<ACSUserFingerPrintInfoWidget> page = ShownPage();
    QVERIFY(page);
    page->SetPersonInfo(PersonWithSlots({QString(1080, 'A')}, {"Thumb"}));
    QCOMPARE(page->GetTemplateKind(), 2);
    auto* kinds = Child<Facetta::VoComboBox>(*page, "cboFingerReader");
    // Moves away from the USB kind first. Otherwise index 0 after the delete would prove nothing,
    // as it could have been there all along.
    kinds->setCurrentIndex(1);
    auto* cell = qobject_cast<ACSListOperationBtn*>(
        page->FingerView()->indexWidget(page->FingerView()->model()->index(0, 1)));
    QVERIFY(cell);
    QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(page->FingerModel()->rowCount(), 0);
    // With the last long template gone the kind falls back to 0, so the list takes short templates
    // up to three again.
    QCOMPARE(page->GetTemplateKind(), 0);
    QCOMPARE(kinds->currentIndex(), 0);
    QCOMPARE(Child<QPushButton>(*page, "BtnAdd")->text(), QStringLiteral("Collect"));
    QVERIFY(page->StatusText().isEmpty());

    // Clear does the same for a long person, after its question.
    page->SetPersonInfo(PersonWithSlots({QString(1080, 'A'), QString(1080, 'B')}, {"Thumb", "Index"}));
    kinds->setCurrentIndex(1);
    // The first press of Clear is answered with cancel and both rows stay; the second has no
    // queued answer and empties the list.
    Boxes().QueueAnswer(0x2000);
    QTest::mouseClick(Child<QPushButton>(*page, "BtnClear"), Qt::LeftButton);
    QCOMPARE(page->FingerModel()->rowCount(), 2);
    QTest::mouseClick(Child<QPushButton>(*page, "BtnClear"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to clear?"));
    QCOMPARE(page->FingerModel()->rowCount(), 0);
    QCOMPARE(page->GetTemplateKind(), 0);
    QCOMPARE(kinds->currentIndex(), 0);
    // Clear also stops a capture: its late result is dropped.
    page->OnCaptureResult(QStringLiteral("AB"), true);
    QCOMPARE(page->FingerModel()->rowCount(), 0);
}

void TestACSUserFingerPrintInfoWidget::addRefusesAFullList_data()
{
    QTest::addColumn<QStringList>("templates");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("three short") << QStringList{"A1", "B2", "C3"} << "The max count of finger is less than 3.";
    // The refusal is compared character for character, including the two spaces before "xAg".
    QTest::newRow("two long") << QStringList{QString(1080, 'A'), QString(1080, 'B')}
                              << "The max count of  xAg finger is less than 2.";
}

void TestACSUserFingerPrintInfoWidget::addRefusesAFullList()
{
    QFETCH(QStringList, templates);
    QFETCH(QString, refusal);
    std::unique_ptr<ACSUserFingerPrintInfoWidget> page = ShownPage();
    QVERIFY(page);
    // Three names are passed even for two templates. A slot with a name but no data makes no row,
    // so the row count is still the number of templates.
    page->SetPersonInfo(PersonWithSlots(templates, {"F1", "F2", "F3"}));
    auto* add = Child<QPushButton>(*page, "BtnAdd");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), refusal);
    // The caption is the one the form starts with: the limit is checked before a capture begins,
    // so the button does not change.
    QCOMPARE(add->text(), QStringLiteral("Collect"));
    QCOMPARE(page->FingerModel()->rowCount(), templates.size());
}

void TestACSUserFingerPrintInfoWidget::typingStopsAtTwentyBytes()
{
    std::unique_ptr<ACSUserFingerPrintInfoWidget> page = ShownPage();
    QVERIFY(page);
    page->SetPersonInfo(PersonWithSlots({"A1"}, {"Thumb"}));
    QTreeView* view = page->FingerView();
    // Opens the name cell's editor without a double-click. The view creates the line edit below
    // itself, where findChild can reach it.
    view->edit(view->model()->index(0, 0));
    auto* editor = view->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("abcdefghijklmnopqrs"));   // 19 bytes
    // A two-byte character would make 21.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(editor, &accented);
    QCOMPARE(editor->text(), QStringLiteral("abcdefghijklmnopqrs"));
    // The limit is reached in the middle of this input: "t" is byte 20 and is taken, "u" would be
    // byte 21 and is not.
    QTest::keyClicks(editor, QStringLiteral("tu"));
    QCOMPARE(editor->text(), QStringLiteral("abcdefghijklmnopqrst"));
    // Characters a file name cannot hold are not taken at all.
    editor->setText(QStringLiteral("ab"));
    QTest::keyClicks(editor, QStringLiteral("/:*?"));
    QCOMPARE(editor->text(), QStringLiteral("ab"));
}

void TestACSUserFingerPrintInfoWidget::promptSoundFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<QString>("file");
    // A controller capture's failure has one fixed file for Chinese and one for every other language.
    QTest::addColumn<QString>("controllerFailure");
    QTest::newRow("Chinese") << "zh_cn" << 2 << false << "fingsuccessfuldu.wav" << "fingfailureldu.wav";
    QTest::newRow("first language") << "en" << 1 << false << "fingsuccessfuldu-en.wav" << "fingerfailure-en.wav";
    // This row and the next have the same language and differ only in whether its sound file
    // exists. With the file its own name is used; without it the "-en" file takes its place.
    QTest::newRow("another, with its file") << "fr" << 3 << true << "fingsuccessfuldu-fr.wav"
                                            << "fingerfailure-en.wav";
    QTest::newRow("another, without") << "fr" << 3 << false << "fingsuccessfuldu-en.wav" << "fingerfailure-en.wav";
}

void TestACSUserFingerPrintInfoWidget::promptSoundFollowsTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(int, number);
    QFETCH(bool, ownFile);
    QFETCH(QString, file);
    QFETCH(QString, controllerFailure);
    SettingsInfo_t& settings = QSystem::GetInstance()->m_SettingsInfo;
    // The settings belong to a process-wide object and are changed through a reference, so a full
    // copy is kept to put them back.
    const SettingsInfo_t kept = settings;
    settings.LanguageCode = code;
    settings.CurrentLanguage = number;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sound")));
    const QString before = QDir::currentPath();
    // Sound paths are resolved against the current directory, so a fresh folder decides which
    // files exist, whatever the build folder holds.
    QVERIFY(QDir::setCurrent(folder.path()));
    if (ownFile) {
        // An empty file is enough, since only its existence counts; it is closed when the block
        // ends.
        QFile own(folder.filePath(QStringLiteral("sound/fingsuccessfuldu-%1.wav").arg(code)));
        QVERIFY(own.open(QIODevice::WriteOnly));
    }
    // Both paths are fetched while the changed settings and folder are in force, but compared only
    // after both are restored. A failed QCOMPARE returns at once and would otherwise leave the
    // changes in place. The current directory also has to leave the temporary folder before that
    // is deleted.
    const QString path = ACSUserFingerPrintInfoWidget::GetSoundPath(QStringLiteral("fingsuccessfuldu"));
    const QString failure = ACSUserFingerPrintInfoWidget::ControllerFailureSoundPath();
    QDir::setCurrent(before);
    settings = kept;
    QCOMPARE(path, QDir(folder.path()).absoluteFilePath(QStringLiteral("sound/") + file));
    QCOMPARE(failure, QDir(folder.path()).absoluteFilePath(QStringLiteral("sound/") + controllerFailure));
}

// Supplies main with an application object and runs the class. The moc file has to be included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestACSUserFingerPrintInfoWidget)
#include "tst_acsuserfingerprintinfowidget.moc"
