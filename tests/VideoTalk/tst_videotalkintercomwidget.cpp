/*
 * Tests the intercom page end to end: a simulated site feeds the logic library, the page shows its
 * door stations and rooms, and the tests work the page's widgets and read back its table, cards,
 * call records and notes. IntercomLogic starts the library for the devices a test names, and Page
 * builds the page over it. A test declares the logic first, then a call dialog if it needs one,
 * then the page, so that they are destroyed in reverse. Changes made at the simulated site reach
 * the page through the event loop, so they are polled. The last tests check the generated form by
 * itself.
 */
#include <functional>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QTimer>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include "VideoTalk/callingcardedit.h"
#include "VideoTalk/videotalkaddresslistview.h"
#include "VideoTalk/videotalkcallingcard.h"
#include "VideoTalk/videotalkcallingcardwidget.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/devicetreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/grouptreemodel.h"
#include "sim/simsite.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/formwidgetrows.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "ui_videotalkintercomwidget.h"

namespace {

// Building 1 unit 1 behind Gate (room 102 not registered), building 2 unit 3 behind Annex and Twin (one
// address book for both), and a camera. Rooms of Annex: 10, 101, 102 and 210, whose name holds "10".
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="1" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT8101" address="10.4.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
    <Door name="Gate Lock"/>
    <IndoorMonitor room="101" name="Ann Berg" phone="555-1" address="10.4.0.11"/>
    <IndoorMonitor room="102" address="10.4.0.12" registered="false"/>
    <IndoorMonitor room="103" address="10.4.0.13"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT8102" address="10.4.0.20" typeCode="10" building="2" unit="3" code="8002">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="10" address="10.4.0.21"/>
    <IndoorMonitor room="101" address="10.4.0.22"/>
    <IndoorMonitor room="102" address="10.4.0.23"/>
    <IndoorMonitor room="210" name="Lab10" address="10.4.0.24"/>
  </Device>
  <Device kind="doorstation" name="Twin" serial="KVVT8103" address="10.4.0.30" typeCode="10" building="2" unit="3" code="8003">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC8104" address="10.4.0.50" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

// Has to match Gate's serial in the site description: the simulator is addressed by serial, the
// logic library by device id.
const char kGate[] = "KVVT8101";

MeridLogic::IDeviceManager* Devices()
{
    return LogicSite::Logic();
}

// Gives nullptr when the library has no such module or the module lacks this interface.
// IntercomLogic checks this once, so tests may use the result after Ready().
MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

// The logic library over the test's site, with the named devices listed and online.
class IntercomLogic : public LogicSite
{
public:
    // The order of the names matters: Id() finds a device by its place in the list, and the order
    // also decides in which sequence the devices are listed.
    explicit IntercomLogic(const QStringList& names) : m_names(names)
    {
        const QMap<QString, QByteArray> addresses{
            {"Gate", "10.4.0.10"}, {"Annex", "10.4.0.20"}, {"Twin", "10.4.0.30"}, {"Cam", "10.4.0.50"}};
        // The logins are given character pointers into these arrays and into the address map, so
        // both are kept until StartLogic() has returned.
        std::vector<QByteArray> keep;
        std::vector<DeviceLogin> logins;
        for (const QString& name : names)
            keep.push_back(name.toLatin1());
        for (size_t i = 0; i < keep.size(); ++i)
            logins.push_back({keep[i].constData(), addresses.value(names.at(int(i))).constData()});
        // Talk() is asked only after the library has started. When either part fails, Ready()
        // stays false and the test stops before it builds a page.
        m_ready = StartLogic(kSite, logins, false) && Talk() != nullptr;
        if (m_ready) {
            // The intercom module needs the device manager before a page uses it, so it is set
            // here once for all tests.
            Talk()->SetDeviceManager(Devices());
            Env().UseAsProgramFolder();  // the page and its cards read their skin under the current folder
        }
    }
    // Stops the library, so pages and call dialogs that use it must be gone by then; tests declare
    // them after the logic for this reason.
    ~IntercomLogic() { StopLogic(); }
    bool Ready() const { return m_ready; }
    // Answers -1 for a device that is not in the list given to the constructor, the same value the
    // page reports when it has no station.
    qint64 Id(const QString& name) const { return m_names.contains(name) ? LogicSite::Id(m_names.indexOf(name)) : -1; }

private:
    QStringList m_names;
    bool m_ready = false;
};

// One intercom page over the logic, with the notifications it shows.
class Page
{
public:
    // Without a call dialog the page still places calls and lists them, so tests of the call
    // records need none.
    explicit Page(VideoTalkCommunicateDialog* callDialog = nullptr)
    {
        // The page gets a bare pointer to this model, so the model is made first, and the
        // destructor releases it last.
        m_model.reset(new MeridModel::GroupTreeModel(Devices(), 0));
        VideoTalkIntercomServices services;
        services.deviceManager = Devices();
        services.videoTalk = Talk();
        services.groupTreeModel = m_model.get();
        services.callDialog = callDialog;
        // Keeps only notes with the title "Prompt" and kind 1. One with another title or kind is
        // missing from m_notes, so a test that expects a note checks these two as well.
        services.notify = [this](const QString& title, const QString& text, int kind) {
            if (title == "Prompt" && kind == 1)
                m_notes << text;
        };
        m_page.reset(new VideoTalkIntercomWidget(services));
        // A fixed size, so that the card columns and the look of the page do not depend on the
        // desktop.
        m_page->resize(1101, 702);
        m_page->show();
    }
    ~Page()
    {
        m_page.reset();
        m_model.reset();
    }

    VideoTalkIntercomWidget* operator->() const { return m_page.get(); }
    VideoTalkIntercomWidget* Widget() const { return m_page.get(); }
    template <typename T>
    T* Child(const char* name) const
    {
        return m_page->findChild<T*>(QString::fromLatin1(name));
    }
    // Gives nullptr if the view has another kind of model. The table is filled whether or not it
    // is the view on show, so tests can read it without switching.
    QStandardItemModel* Table() const
    {
        return qobject_cast<QStandardItemModel*>(Child<LXGUI::LXTableView>("tbvAddressList")->model());
    }
    QStandardItemModel* Records() const
    {
        return qobject_cast<QStandardItemModel*>(Child<LXGUI::LXTableView>("tbvRecordList")->model());
    }
    // The rooms the table shows, "unit-room".
    QStringList TableRooms() const
    {
        QStringList rooms;
        for (int row = 0; row < Table()->rowCount(); ++row)
            rooms << Table()->item(row, 0)->text();
        return rooms;
    }
    // Numbers have the form building#unit#room, such as 1#1#101, in the order of the cards.
    QStringList CardNumbers() const
    {
        QStringList numbers;
        for (VideoTalkCallingCard* card : Cards()->Cards())
            numbers << card->GetNumber();
        return numbers;
    }
    VideoTalkCallingCardWidget* Cards() const
    {
        return Child<VideoTalkAddressListView>("addressListView")->CardContainer();
    }
    QString OnlineCount() const { return Child<QLabel>("lblOnline")->text(); }
    // The page renames its status label with the station's state, lblRegister or lblUnRegister, so
    // the presence of the name tells the state.
    bool Registered() const { return Child<QLabel>("lblRegister") != nullptr; }
    QString Path() const { return Child<QLabel>("lblBuilding")->text(); }
    LXGUI::LXLineEdit* DialEdit() const { return Child<LXGUI::LXLineEdit>("edtSearch"); }
    // Presses the dial plate's keys: digits, "#", and "<" for the delete key.
    void Dial(const QString& keys) const
    {
        // Each key is a separate click and is handled before the next, so a search that one key
        // starts is finished when the next is pressed. "2#<" presses btn2, btnPound and
        // btnAsterisk.
        for (const QChar key : keys) {
            const QString name = key == '#' ? "btnPound" : key == '<' ? "btnAsterisk" : "btn" + QString(key);
            QTest::mouseClick(Child<QToolButton>(qPrintable(name)), Qt::LeftButton);
        }
    }
    // Role 257 is Qt::UserRole + 1, where the first cell of a record holds the dialled number; row
    // 0 is the newest record.
    QString RecordNumber(int row) const { return Records()->item(row, 0)->data(257).toString(); }

    MeridModel::GroupTreeModel* Model() const { return m_model.get(); }

    // Grows over the whole life of the page; tests clear it before a step whose notes they want to
    // see alone.
    QStringList m_notes;

private:
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    std::unique_ptr<VideoTalkIntercomWidget> m_page;
};

// Runs start(), which opens the call dialog modally; from inside its loop takes the dialog's title and
// closes it. The title, empty when the dialog did not open.
QString TitleOfCallDialogOpenedBy(VideoTalkCommunicateDialog* dialog, const std::function<void()>& start)
{
    // start() does not return while the dialog is open, so the dialog has to be read and closed
    // from a timer that fires inside the dialog's own loop.
    QString title;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Another modal window, such as a menu on the way to the dialog, leaves the timer running
        // until the dialog itself is active.
        if (QApplication::activeModalWidget() != dialog)
            return;
        // Stopped before the close, so that a further tick cannot close the dialog twice. The
        // title is taken first, while the call is still shown.
        poll.stop();
        title = dialog->GetTitle();
        dialog->OnCloseBtmClicked();
    });
    poll.start();
    start();
    // Needed when no dialog opened: start() then returned at once, the timer is still active and
    // the title is empty.
    poll.stop();
    return title;
}

} // namespace

// The tests share no state but the registered type: each builds its own logic library and, where
// it needs one, its own page, and both go when the test returns.
class TestVideoTalkIntercomWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theFirstStationShowsAtStart();
    void withoutStationsNothingIsShownOrDialled();
    void searchesFindAStationAndItsRooms_data();
    void searchesFindAStationAndItsRooms();
    void theDialPlateCallsOnlyKnownOnlineRooms_data();
    void theDialPlateCallsOnlyKnownOnlineRooms();
    void theDeleteKeyRestoresTheHint();
    void aStoredSearchOutlivesAStationChange();
    void registrationsChangeRoomsAndStation();
    void anEditedNameIsCutAndKeptForANewPage();
    void aDeletedStationEmptiesTheLists();
    void thePathFollowsARenamedGroup();
    void cardsAreLaidOutInRowsOfThePageWidth();
    void callsAndShoutsRunInTheCallDialog();
    void aCallOrShoutWhileACallIsShownListsNothing();
    void theTreeMenuExpandsAndContracts();
    void theFormLaysOutTheDialPlate();
    void theFormBuildsEachWidget_data();
    void theFormBuildsEachWidget();
    void retranslationSetsOnlyTheFormsTexts();
};

void TestVideoTalkIntercomWidget::initTestCase()
{
    // As the program does at start: the page's signals carry 64-bit ids across threads.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkIntercomWidget::theFirstStationShowsAtStart()
{
    // The camera is listed first on purpose: the page has to pass over it and start with Gate, the
    // first door station.
    IntercomLogic logic({"Cam", "Gate", "Annex"});
    QVERIFY(logic.Ready());
    Page page;
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Gate"));
    QCOMPARE(page.TableRooms(), (QStringList{"1-101", "1-102", "1-103"}));
    QCOMPARE(page.CardNumbers(), (QStringList{"1#1#101", "1#1#102", "1#1#103"}));
    // Online rooms over all rooms. Gate has three, and room 102 is not registered, which leaves 2
    // of 3.
    QCOMPARE(page.OnlineCount(), QString("2 / 3"));
    QVERIFY(page.Registered());
    QVERIFY(!page.Path().isEmpty());
    QCOMPARE(page.Child<QStackedWidget>("stackedWidget")->currentIndex(), 0);

    // Name and phone cells show the stored texts, or the placeholders for none.
    QStandardItemModel* table = page.Table();
    QCOMPARE(table->item(0, 2)->text(), QString("Ann Berg"));
    QCOMPARE(table->item(0, 3)->text(), QString("555-1"));
    QCOMPARE(table->item(1, 2)->text(), QString("VT Name"));
    // The cell shows a placeholder, but its data under role 256, Qt::UserRole, stays empty, so
    // code that reads the name is not misled by the shown text.
    QCOMPARE(table->item(1, 2)->data(256).toString(), QString());
    QCOMPARE(table->item(0, 0)->data(256).toString(), QString("1#1#101"));
    QCOMPARE(table->item(0, 4)->data(466).toString(), QString("Call"));

    // The list switch shows the table.
    QTest::mouseClick(page.Child<QToolButton>("btnList"), Qt::LeftButton);
    QCOMPARE(page.Child<QStackedWidget>("stackedWidget")->currentIndex(), 1);
    QTest::mouseClick(page.Child<QToolButton>("btnView"), Qt::LeftButton);
    QCOMPARE(page.Child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
}

void TestVideoTalkIntercomWidget::withoutStationsNothingIsShownOrDialled()
{
    IntercomLogic logic({"Cam"});
    QVERIFY(logic.Ready());
    Page page;
    // Without a door station the page reports -1, and the camera does not stand in for one.
    QCOMPARE(page->GetCurrentDoorStation(), qint64(-1));
    QVERIFY(page.Path().isEmpty());
    QVERIFY(page.Child<QLabel>("lblUnRegister"));
    QVERIFY(page.OnlineCount().isEmpty());
    QVERIFY(page.TableRooms().isEmpty());
    QVERIFY(page.CardNumbers().isEmpty());
    // Each key from the third part on searches, and finds no station.
    page.Dial("1#1#1");
    // Five keys are pressed, but only the fourth ("1#1#") and the fifth ("1#1#1") leave a text
    // with a third part. That makes two searches and two notes.
    QCOMPARE(page.m_notes, (QStringList{"The user you search does not exist!", "The user you search does not exist!"}));
    page.m_notes.clear();
    // Dialling has a note of its own, which differs from the search's, so the earlier notes were
    // cleared first.
    QTest::mouseClick(page.Child<QToolButton>("btnCall"), Qt::LeftButton);
    QCOMPARE(page.m_notes, QStringList{"The user you dialed does not exist!"});
}

void TestVideoTalkIntercomWidget::searchesFindAStationAndItsRooms_data()
{
    QTest::addColumn<QString>("text");        // typed in the search bar (Enter), or dialled with a leading "d"
    QTest::addColumn<QString>("station");     // the current station afterwards
    QTest::addColumn<QStringList>("rooms");   // the table's rooms
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("note");
    // A third part that is present but empty matches all rooms of the station.
    QTest::newRow("building and unit, empty key")
        << "1#1#" << "Gate" << QStringList{"1-101", "1-102", "1-103"} << "2 / 3" << "";
    QTest::newRow("room prefix") << "1#1#10" << "Gate" << QStringList{"1-101", "1-102", "1-103"} << "2 / 3" << "";
    // The count follows the rooms found and not the whole station: the one room found is the
    // unregistered one, hence 0 of 1.
    QTest::newRow("one room") << "1#1#102" << "Gate" << QStringList{"1-102"} << "0 / 1" << "";
    // Rooms 10, 101 and 102 begin with the key, while 210 is found only because its name Lab10
    // contains it.
    QTest::newRow("prefix or name") << "2#3#10" << "Annex" << QStringList{"3-10", "3-101", "3-102", "3-210"}
                                    << "4 / 4" << "";
    QTest::newRow("the name alone") << "2#3#Lab" << "Annex" << QStringList{"3-210"} << "1 / 1" << "";
    // The station is found and becomes current even though no room matches, so the lists are empty
    // and there is no note. An unknown building, in contrast, gives a note.
    QTest::newRow("no such room") << "2#3#999" << "Annex" << QStringList{} << "0 / 0" << "";
    // A failed search changes nothing: Gate stays current, with its full list and count.
    QTest::newRow("no such building") << "7#7#1" << "Gate" << QStringList{"1-101", "1-102", "1-103"} << "2 / 3"
                                      << "The user you search does not exist!";
    // Without the second # there is no third part, so no search runs, although building 2 unit 3
    // exists.
    QTest::newRow("two parts do nothing") << "2#3" << "Gate" << QStringList{"1-101", "1-102", "1-103"}
                                          << "2 / 3" << "";
    QTest::newRow("dialled building and unit")
        << "d2#3#" << "Annex" << QStringList{"3-10", "3-101", "3-102", "3-210"} << "4 / 4" << "";
    QTest::newRow("dialled two parts") << "d2#3" << "Gate" << QStringList{"1-101", "1-102", "1-103"} << "2 / 3"
                                       << "";
}

void TestVideoTalkIntercomWidget::searchesFindAStationAndItsRooms()
{
    QFETCH(QString, text);
    QFETCH(QString, station);
    QFETCH(QStringList, rooms);
    QFETCH(QString, count);
    QFETCH(QString, note);
    // Twin shares Annex's building and unit; the station with the smaller id is found.
    IntercomLogic logic({"Gate", "Annex", "Twin"});
    QVERIFY(logic.Ready());
    QVERIFY(logic.Id("Annex") < logic.Id("Twin"));
    Page page;
    // The leading d is only the test's mark for the dial plate; it is cut off before the keys are
    // pressed.
    if (text.startsWith('d')) {
        page.Dial(text.mid(1));
        QCOMPARE(page.DialEdit()->text(), text.mid(1));
        QVERIFY(page.Child<QToolButton>("btnClearFilter")->isVisible());
    } else {
        auto* bar = page.Child<LXGUI::LXSearchEdit>("wgtSearchBar");
        QTest::keyClicks(bar, text);
        // In the search bar the Return key starts the search, whereas the dial plate searches with
        // each key.
        QTest::keyClick(bar, Qt::Key_Return);
    }
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id(station));
    QCOMPARE(page.TableRooms(), rooms);
    // The cards and the table show the same search, so their numbers have to agree.
    QCOMPARE(page.CardNumbers().size(), rooms.size());
    QCOMPARE(page.OnlineCount(), count);
    QCOMPARE(page.m_notes, note.isEmpty() ? QStringList() : QStringList{note});
}

void TestVideoTalkIntercomWidget::theDialPlateCallsOnlyKnownOnlineRooms_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("note");    // empty: the call goes out
    QTest::addColumn<QString>("number");  // the call record, when it went out
    QTest::newRow("online room") << "1#1#101" << "" << "1#1#101";
    // The parts are compared as numbers: 01#1#0101 calls, and is recorded as, 1#1#101.
    QTest::newRow("leading zeros") << "01#1#0101" << "" << "1#1#101";
    // The room exists but is not registered, so the note differs from the one for an unknown room
    // and no record is added.
    QTest::newRow("unregistered room") << "1#1#102" << "The current device is offline!" << "";
    QTest::newRow("unknown room") << "1#1#999" << "The user you dialed does not exist!" << "";
    QTest::newRow("two parts") << "1#1" << "The user you dialed does not exist!" << "";
    // The closing # starts a fourth, empty part, and only texts of exactly three parts are called.
    QTest::newRow("four parts") << "1#1#101#" << "The user you dialed does not exist!" << "";
    // The keys' search moved to Annex, whose rooms the dial plate then calls.
    QTest::newRow("room the search moved to") << "2#3#10" << "" << "2#3#10";
}

void TestVideoTalkIntercomWidget::theDialPlateCallsOnlyKnownOnlineRooms()
{
    QFETCH(QString, keys);
    QFETCH(QString, note);
    QFETCH(QString, number);
    IntercomLogic logic({"Gate", "Annex"});
    QVERIFY(logic.Ready());
    Page page;
    page.Dial(keys);
    // A search the keys started may have moved to another station; the dial plate calls from the current
    // station's rooms.
    page.m_notes.clear();
    // This row depends on the station changed by the search; without that change room 10 of Annex
    // would count as unknown.
    if (keys == "2#3#10")
        QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Annex"));
    // The records are counted before the call, so the test looks at what the call adds and not at
    // what the list held before.
    const int recordsBefore = page.Records()->rowCount();
    QTest::mouseClick(page.Child<QToolButton>("btnCall"), Qt::LeftButton);
    if (note.isEmpty()) {
        QVERIFY(page.m_notes.isEmpty());
        QCOMPARE(page.Records()->rowCount(), recordsBefore + 1);
        // A new record is put at the top, so row 0 is the call just made.
        QCOMPARE(page.RecordNumber(0), number);
    } else {
        QCOMPARE(page.m_notes, QStringList{note});
        QCOMPARE(page.Records()->rowCount(), recordsBefore);
    }
}

void TestVideoTalkIntercomWidget::theDeleteKeyRestoresTheHint()
{
    IntercomLogic logic({"Gate", "Annex"});
    QVERIFY(logic.Ready());
    Page page;
    // The hint is the field's actual text and not a Qt placeholder, so text() returns it, and the
    // page has to tell it from dialled input.
    const QString hint = page.DialEdit()->text();
    QCOMPARE(hint, QString("Input search context like 1#1#101"));
    page.Dial("2#3#101");
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Annex"));
    QCOMPARE(page.TableRooms(), QStringList{"3-101"});
    page.Dial("<");
    // One deletion shortens the key to "10" and searches again, which brings back the other rooms
    // that match.
    QCOMPARE(page.DialEdit()->text(), QString("2#3#10"));
    QCOMPARE(page.TableRooms(), (QStringList{"3-10", "3-101", "3-102", "3-210"}));
    // From "2#3#10" five deletions leave "2". On the way the text loses its third part and the
    // searching stops, with no note.
    page.Dial("<<<<<");
    QCOMPARE(page.DialEdit()->text(), QString("2"));
    // The last character goes: the hint is back, the search is cleared and the station's full list shows.
    page.Dial("<");
    QCOMPARE(page.DialEdit()->text(), hint);
    QVERIFY(!page.Child<QToolButton>("btnClearFilter")->isVisible());
    // Emptying the field clears the search but does not return to the first station.
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Annex"));
    QCOMPARE(page.TableRooms().size(), 4);
    QVERIFY(page.m_notes.isEmpty());
    // The delete key on the hint changes nothing.
    page.Dial("<");
    QCOMPARE(page.DialEdit()->text(), hint);
    QVERIFY(page.m_notes.isEmpty());

    // A click into the field takes the hint away; leaving it empty brings the hint back.
    QTest::mouseClick(page.DialEdit(), Qt::LeftButton);
    QVERIFY(page.DialEdit()->text().isEmpty());
    // Sent by hand, so the test does not depend on the window really gaining or losing the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(page.DialEdit(), &out);
    QCOMPARE(page.DialEdit()->text(), hint);
    QVERIFY(page.m_notes.isEmpty());
}

void TestVideoTalkIntercomWidget::aStoredSearchOutlivesAStationChange()
{
    IntercomLogic logic({"Gate", "Annex"});
    QVERIFY(logic.Ready());
    Page page;
    // Leaves a search in force that matches a single room, so that a reload of the whole list
    // would be noticed.
    page.Dial("1#1#101");
    QCOMPARE(page.TableRooms(), QStringList{"1-101"});

    // A room fitted at Gate: the stored search runs again and still shows one room.
    QSignalSpy contacts(page.Widget(), &VideoTalkIntercomWidget::SignalUpdateContacts);
    Sim::SimIndoorMonitor fitted;
    fitted.room = 104;
    fitted.address = "10.4.0.14";
    QVERIFY(Sim::Site::Instance()->AddIndoorMonitor(kGate, fitted));
    QTRY_VERIFY(!contacts.isEmpty());
    // The signal tells that the contacts changed; the page's own handling of it may still be
    // queued, so pending events are run before the lists are read.
    QCoreApplication::processEvents();
    // The new room 104 does not match the stored key 101, so both the count and the table stay at
    // one room.
    QCOMPARE(page.OnlineCount(), QString("1 / 1"));
    QCOMPARE(page.TableRooms(), QStringList{"1-101"});

    // Clearing the dial plate shows the full list, now with the new room.
    QTest::mouseClick(page.Child<QToolButton>("btnClearFilter"), Qt::LeftButton);
    QCOMPARE(page.TableRooms(), (QStringList{"1-101", "1-102", "1-103", "1-104"}));
    // Four rooms now, and the new one is online: 101, 103 and 104 count, 102 does not.
    QCOMPARE(page.OnlineCount(), QString("3 / 4"));
}

void TestVideoTalkIntercomWidget::registrationsChangeRoomsAndStation()
{
    IntercomLogic logic({"Gate"});
    QVERIFY(logic.Ready());
    Page page;
    QCOMPARE(page.OnlineCount(), QString("2 / 3"));
    // Asks the page for its cards each time, because a reload may replace them and a kept pointer
    // would then be stale.
    auto cardOnline = [&](int index) { return page.Cards()->Cards().at(index)->IsOnline(); };
    QVERIFY(!cardOnline(1));

    // Room 102 registers (1138): its card, its icon and the count follow.
    const qint64 iconBefore = page.Table()->item(1, 1)->icon().cacheKey();
    QVERIFY(Sim::Site::Instance()->SetIntercomRegistered(kGate, 102, true));
    QTRY_COMPARE(page.OnlineCount(), QString("3 / 3"));
    QVERIFY(cardOnline(1));
    QVERIFY(page.Table()->item(1, 1)->icon().cacheKey() != iconBefore);

    // Room 101 leaves (1139).
    QVERIFY(Sim::Site::Instance()->SetIntercomRegistered(kGate, 101, false));
    QTRY_COMPARE(page.OnlineCount(), QString("2 / 3"));
    QVERIFY(!cardOnline(0));

    // The station itself leaves and comes back: the status label's look follows.
    QVERIFY(page.Registered());
    // Room number 0 stands for the door station itself in this simulator call.
    QVERIFY(Sim::Site::Instance()->SetIntercomRegistered(kGate, 0, false));
    QTRY_VERIFY(page.Child<QLabel>("lblUnRegister"));
    QVERIFY(Sim::Site::Instance()->SetIntercomRegistered(kGate, 0, true));
    QTRY_VERIFY(page.Registered());

    // The station going offline reloads its rooms: none is reachable.
    QVERIFY(Sim::Site::Instance()->SetOnline(kGate, false));
    // The registrations at the station are untouched, but no room can be reached through a station
    // that is offline.
    QTRY_COMPARE(page.OnlineCount(), QString("0 / 3"));
    // It logs in again: its registered rooms are reachable again, without the operator doing anything.
    QVERIFY(Sim::Site::Instance()->SetOnline(kGate, true));
    QTRY_COMPARE(page.OnlineCount(), QString("2 / 3"));
    // The two reachable rooms are 102 and 103: room 101 was taken off above and has to stay off
    // after the new login.
    QVERIFY(cardOnline(1) && !cardOnline(0));
}

void TestVideoTalkIntercomWidget::anEditedNameIsCutAndKeptForANewPage()
{
    IntercomLogic logic({"Gate"});
    QVERIFY(logic.Ready());
    {
        // The block ends this page's life before the next is built, so the second page cannot take
        // the name from the first.
        Page page;
        QTest::mouseClick(page.Child<QToolButton>("btnList"), Qt::LeftButton);
        auto* table = page.Child<LXGUI::LXTableView>("tbvAddressList");
        const QModelIndex nameCell = page.Table()->index(1, 2);
        // The click is emitted directly for the cell, which puts the editor into it at once,
        // without working out a position on screen.
        emit table->clicked(nameCell);
        auto* editor = qobject_cast<LXGUI::LXLineEdit*>(table->indexWidget(nameCell));
        QVERIFY(editor);
        // The cell showed its placeholder, which must not get into the editor, or it would be
        // saved as a name.
        QVERIFY(editor->text().isEmpty());
        // Eleven three-byte characters: the eleventh does not fit in 30 bytes.
        for (int i = 0; i < 11; ++i)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(QChar(0x738B)), Qt::NoModifier);
        // In UTF-8 this character takes three bytes, so ten of them fill the 30 bytes exactly and
        // the eleventh is refused whole and not cut in the middle.
        QCOMPARE(editor->text(), QString(10, QChar(0x738B)));
        // Emitted by hand in place of Return or a lost focus; this is what stores the text and
        // updates both the cell and the card.
        emit editor->editingFinished();
        QCOMPARE(page.Table()->item(1, 2)->text(), QString(10, QChar(0x738B)));
        QCOMPARE(page.Cards()->Cards().at(1)->Name(), QString(10, QChar(0x738B)));

        // An edit left empty keeps the old phone of room 101.
        const QModelIndex phoneCell = page.Table()->index(0, 3);
        emit table->clicked(phoneCell);
        editor = qobject_cast<LXGUI::LXLineEdit*>(table->indexWidget(phoneCell));
        QVERIFY(editor);
        editor->clear();
        emit editor->editingFinished();
        // The editor has to go even when nothing was stored, or it would cover the old phone
        // number.
        QVERIFY(!table->indexWidget(phoneCell));
        QCOMPARE(page.Table()->item(0, 3)->text(), QString("555-1"));
    }
    // A new page reads the remark back from the intercom module.
    Page again;
    QCOMPARE(again.Table()->item(1, 2)->text(), QString(10, QChar(0x738B)));
    QCOMPARE(again.Table()->item(0, 3)->text(), QString("555-1"));
}

void TestVideoTalkIntercomWidget::aDeletedStationEmptiesTheLists()
{
    IntercomLogic logic({"Gate", "Annex"});
    QVERIFY(logic.Ready());
    Page page;
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Gate"));
    // Gate is the current station, so the page loses the device it is showing.
    QVERIFY(Devices()->DeleteDevice(logic.Id("Gate")) >= 0);
    QTRY_COMPARE(page.OnlineCount(), QString("0 / 0"));
    QVERIFY(page.TableRooms().isEmpty());
    QVERIFY(page.CardNumbers().isEmpty());
    // The page keeps the deleted station's id and does not move to Annex by itself. The check that
    // follows relies on this: Annex is still not the current station.
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Gate"));

    // Another station's rooms changing leaves the lists alone.
    QSignalSpy contacts(page.Widget(), &VideoTalkIntercomWidget::SignalUpdateContacts);
    Sim::SimIndoorMonitor fitted;
    // A room of Annex, which is not on show: the signal must come, but the lists must stay empty.
    fitted.room = 11;
    fitted.address = "10.4.0.25";
    QVERIFY(Sim::Site::Instance()->AddIndoorMonitor("KVVT8102", fitted));
    QTRY_VERIFY(!contacts.isEmpty());
    // Gives the page the chance to fill its lists wrongly; without it the checks could pass before
    // the change was handled.
    QCoreApplication::processEvents();
    QVERIFY(page.TableRooms().isEmpty());
    QCOMPARE(page.OnlineCount(), QString("0 / 0"));
}

void TestVideoTalkIntercomWidget::thePathFollowsARenamedGroup()
{
    IntercomLogic logic({"Gate"});
    QVERIFY(logic.Ready());
    MeridLogic::GroupInfo_t root;
    QCOMPARE(Devices()->GetGroupInfo(1, root), 0);
    // Created below group 1, the root whose name was just read, so the expected path has two
    // steps.
    const qint64 block = Devices()->AddGroup(1, "Block A");
    QVERIFY(block > 0);
    QCOMPARE(Devices()->MoveDeviceToGroup(logic.Id("Gate"), block), 0);
    // The macro evaluates the whole expression on each try, so the lambda asks for the device
    // again until the move shows in its group. The page is built only after that.
    QTRY_VERIFY([&] {
        MeridLogic::LogicDeviceInfo info;
        return Devices()->GetDeviceInfo(logic.Id("Gate"), info) == 0 && info.m_groupId == block;
    }());
    Page page;
    const QString top = QString::fromStdString(root.m_name);
    // The group names are joined from the root down with " >> ". The device's own name is not part
    // of the path.
    QCOMPARE(page.Path(), top + " >> Block A");
    QCOMPARE(page.Child<QLabel>("lblBuilding")->toolTip(), page.Path());
    QCOMPARE(Devices()->RenameGroup(block, "Block B"), 0);
    // The page is not told anything by the test; it has to notice the new group name by itself.
    QTRY_COMPARE(page.Path(), top + " >> Block B");
}

void TestVideoTalkIntercomWidget::cardsAreLaidOutInRowsOfThePageWidth()
{
    IntercomLogic logic({"Annex"});
    QVERIFY(logic.Ready());
    Page page;
    auto* view = page.Child<VideoTalkAddressListView>("addressListView");
    // The view gets its real width only after the layout has run, and the test needs room for at
    // least two cards side by side.
    QTRY_VERIFY(view->viewport()->width() > 420);
    const QList<VideoTalkCallingCard*> cards = page.Cards()->Cards();
    QCOMPARE(cards.size(), 4);
    // The layout in numbers: with a viewport of 700, 690 are used, which fits three cards of 210.
    // With 5 free at each side, 690 - 10 - 630 = 50 is shared by two gaps of 25.
    const int width = view->viewport()->width() - 10;
    const int cols = width / 210;
    // Also protects the next division, which would be by zero for a single column.
    QVERIFY(cols >= 2);
    const int gap = (width - 10 - cols * 210) / (cols - 1);
    for (int k = 0; k < cards.size(); ++k) {
        // With three columns and gaps of 25, card 1 lies at (240, 10), and card 3 starts the
        // second row at (5, 150). Rows are 140 apart.
        QCOMPARE(cards.at(k)->pos().toPoint(), QPoint(5 + (k % cols) * (210 + gap), 10 + (k / cols) * 140));
        QVERIFY(cards.at(k)->isVisible());
    }
    // Hiding the tree widens the card area: the cards follow.
    const int before = view->viewport()->width();
    QTest::mouseClick(page.Child<QToolButton>("btnTreeHide"), Qt::LeftButton);
    QTRY_VERIFY(view->viewport()->width() > before);
    QVERIFY(page.Child<QToolButton>("btnTreeShow")->isVisible());
    const int wide = view->viewport()->width() - 10;
    const int wideCols = wide / 210;
    // A single column has no gap, and the division by its number of gaps must not happen.
    const int wideGap = wideCols > 1 ? (wide - 10 - wideCols * 210) / (wideCols - 1) : 0;
    // Polled, because the cards move only after the resize has been handled. The second card is
    // enough, as its place depends on both the column count and the gap.
    QTRY_COMPARE(cards.at(1)->pos().toPoint(), QPoint(5 + (1 % wideCols) * (210 + wideGap), 10 + (1 / wideCols) * 140));
}

void TestVideoTalkIntercomWidget::callsAndShoutsRunInTheCallDialog()
{
    IntercomLogic logic({"Gate"});
    QVERIFY(logic.Ready());
    VideoTalkCallServices callServices;
    callServices.deviceManager = Devices();
    callServices.videoTalk = Talk();
    // Declared before the page that holds a pointer to it, so the page is destroyed first.
    VideoTalkCommunicateDialog dialog(nullptr, callServices);
    Page page(&dialog);

    // The call button of room 101's card.
    auto* view = page.Child<VideoTalkAddressListView>("addressListView");
    // A click needs a card that is already on screen; value(0) gives nullptr for an empty list, so
    // the test keeps waiting and does not fail on the index.
    QTRY_VERIFY(page.Cards()->Cards().value(0) && page.Cards()->Cards().at(0)->isVisible());
    VideoTalkCallingCard* card = page.Cards()->Cards().at(0);
    // The point (175, 95) lies on the call button in the card's own coordinates. It is taken
    // through the scene to the view, which is where the mouse event has to be sent.
    const QPoint button = view->mapFromScene(card->mapToScene(QPointF(175, 95)));
    QString title = TitleOfCallDialogOpenedBy(&dialog, [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button); });
    QCOMPARE(title, QString("You are calling: building1 unit1 room101"));
    QCOMPARE(page.RecordNumber(0), QString("1#1#101"));

    // The table's call button: room 102 is not registered, room 103 is called.
    auto* table = page.Child<LXGUI::LXTableView>("tbvAddressList");
    const int records = page.Records()->rowCount();
    // Row 1 is room 102 and column 4 holds the call button. The room is not registered, so there
    // is a note but neither a dialog nor a record.
    title = TitleOfCallDialogOpenedBy(&dialog, [&] {
        emit table->SignalPixmapClicked(page.Table()->index(1, 4), LXGUI::struTreeViewData::PixmapRole0);
    });
    QVERIFY(title.isEmpty());
    QCOMPARE(page.m_notes, QStringList{"The current device is offline!"});
    QCOMPARE(page.Records()->rowCount(), records);
    // A click on the second picture of the same cell must not call, although room 103 is online.
    title = TitleOfCallDialogOpenedBy(&dialog, [&] {
        emit table->SignalPixmapClicked(page.Table()->index(2, 4), LXGUI::struTreeViewData::PixmapRole1);
    });
    QVERIFY(title.isEmpty());
    title = TitleOfCallDialogOpenedBy(&dialog, [&] {
        emit table->SignalPixmapClicked(page.Table()->index(2, 4), LXGUI::struTreeViewData::PixmapRole0);
    });
    QCOMPARE(title, QString("You are calling: building1 unit1 room103"));
    QCOMPARE(page.RecordNumber(0), QString("1#1#103"));

    // A right click on the station offers the shout, which runs the dialog with the station's code.
    // The model builds its nodes afresh as devices change: the station's index is taken when needed.
    auto gate = [&] { return page.Model()->indexFromItem(page.Model()->GetItem(2, logic.Id("Gate"))); };
    // The tree model may not have the station's node yet, and an invalid index would be taken as a
    // click beside the nodes.
    QTRY_VERIFY(gate().isValid());
    auto* tree = page.Child<MeridComponent::DeviceTreeCtrl>("groupTreeCtrl");
    MenuAnswer menu;
    title = TitleOfCallDialogOpenedBy(&dialog, [&] {
        // The two helpers are nested: the inner one picks the first menu entry, whose action opens
        // the call dialog, and the outer one closes that dialog. Only then does the click return.
        menu = AnswerMenuOpenedBy([&] { emit tree->SignalClicked(gate(), 2); },
                                  [](QMenu* shown) { return shown->actions().value(0); });
    });
    QCOMPARE(menu.texts, QStringList{"Shout"});
    QCOMPARE(title, QString("You are shout: building1 unit1"));
    // A shout has no room, so its record carries the station's code from the site description in
    // place of a number in three parts.
    QCOMPARE(page.RecordNumber(0), QString("8001"));
    // Role 258 of the record's first cell has to be false for this outgoing shout.
    QCOMPARE(page.Records()->item(0, 0)->data(258).toBool(), false);

    // An offline station offers no menu.
    QVERIFY(Sim::Site::Instance()->SetOnline(kGate, false));
    QTRY_VERIFY(!Devices()->IsDeviceOnline(logic.Id("Gate")));
    // The second function chooses nothing, in case a menu opens after all; the test then fails on
    // the flag and does not hang.
    menu = AnswerMenuOpenedBy([&] { emit tree->SignalClicked(gate(), 2); }, [](QMenu*) { return nullptr; });
    QVERIFY(!menu.opened);
}

// A call rings in the call dialog: the page's Call and Shout only bring it forward. Nothing is placed, so
// the call list gains no row and no missed-call dot.
void TestVideoTalkIntercomWidget::aCallOrShoutWhileACallIsShownListsNothing()
{
    IntercomLogic logic({"Gate"});
    QVERIFY(logic.Ready());
    VideoTalkCallServices callServices;
    callServices.deviceManager = Devices();
    callServices.videoTalk = Talk();
    VideoTalkCommunicateDialog dialog(nullptr, callServices);
    Page page(&dialog);
    auto* view = page.Child<VideoTalkAddressListView>("addressListView");
    QTRY_VERIFY(page.Cards()->Cards().value(0) && page.Cards()->Cards().at(0)->isVisible());
    auto gate = [&] { return page.Model()->indexFromItem(page.Model()->GetItem(2, logic.Id("Gate"))); };
    QTRY_VERIFY(gate().isValid());

    const QString ringing = QStringLiteral("Building1 unit1 is calling you");
    // The ringing call is imitated by setting the title and showing the dialog without a loop of
    // its own, so the page stays usable for the presses below.
    dialog.SetTitle(ringing);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* redDot = page.Child<QToolButton>("btnRedDot");
    QVERIFY(redDot != nullptr && !redDot->isVisible());
    // Nothing has been called yet in this test, but the comparison is with the count found here,
    // not with zero.
    const int rows = page.Records()->rowCount();

    // The four ways to start a call or a shout, each with a name that QVERIFY2 prints on failure.
    // They run one after another against the same ringing dialog.
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"a card's call", [&] {
             VideoTalkCallingCard* card = page.Cards()->Cards().at(0);
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(card->mapToScene(QPointF(175, 95))));
         }},
        {"the table's call", [&] {
             emit page.Child<LXGUI::LXTableView>("tbvAddressList")
                 ->SignalPixmapClicked(page.Table()->index(2, 4), LXGUI::struTreeViewData::PixmapRole0);
         }},
        {"the dial plate's call", [&] {
             // The room is online and known, so the call is held back by the ringing dialog alone
             // and not by a refusal.
             page.Dial("1#1#101");
             QTest::mouseClick(page.Child<QToolButton>("btnCall"), Qt::LeftButton);
         }},
        {"the station's shout", [&] {
             auto* tree = page.Child<MeridComponent::DeviceTreeCtrl>("groupTreeCtrl");
             const MenuAnswer menu = AnswerMenuOpenedBy([&] { emit tree->SignalClicked(gate(), 2); },
                                                        [](QMenu* shown) { return shown->actions().value(0); });
             // A failing QCOMPARE returns from this lambda only: the failure is recorded, and the
             // loop goes on to its own checks.
             QCOMPARE(menu.texts, QStringList{"Shout"});
         }},
    };
    for (const auto& press : presses) {
        press.second();
        QVERIFY2(dialog.isVisible(), press.first);
        // An unchanged title shows that the press did not turn the ringing dialog into an outgoing
        // call.
        QCOMPARE(dialog.GetTitle(), ringing);
        QVERIFY2(page.Records()->rowCount() == rows, press.first);
        QVERIFY2(!redDot->isVisible(), press.first);
    }
    QVERIFY(page.m_notes.isEmpty());
    dialog.hide();
}

void TestVideoTalkIntercomWidget::theTreeMenuExpandsAndContracts()
{
    IntercomLogic logic({"Gate"});
    QVERIFY(logic.Ready());
    Page page;
    auto* tree = page.Child<MeridComponent::DeviceTreeCtrl>("groupTreeCtrl");
    auto gate = [&] { return page.Model()->indexFromItem(page.Model()->GetItem(2, logic.Id("Gate"))); };
    QTRY_VERIFY(gate().isValid());
    // Gives the tree a known state, because the menu offers to expand or to contract depending on
    // it.
    tree->collapseAll();
    auto choose = [](QMenu* shown) { return shown->actions().value(0); };
    // An invalid index stands for a click beside the nodes, and 2 for the right button. The
    // station's own menu is not offered there.
    MenuAnswer menu = AnswerMenuOpenedBy([&] { emit tree->SignalClicked(QModelIndex(), 2); }, choose);
    QCOMPARE(menu.texts, QStringList{"Expand Tree"});
    QVERIFY(tree->isExpanded(tree->model()->index(0, 0)));
    // The same click now finds the tree expanded by the entry just chosen, so the opposite entry
    // is offered.
    menu = AnswerMenuOpenedBy([&] { emit tree->SignalClicked(QModelIndex(), 2); }, choose);
    QCOMPARE(menu.texts, QStringList{"Contract Tree"});
    QVERIFY(!tree->isExpanded(tree->model()->index(0, 0)));
    // Left clicks on a station select it and open no menu.
    menu = AnswerMenuOpenedBy([&] { emit tree->SignalClicked(gate(), 1); }, choose);
    QVERIFY(!menu.opened);
    QCOMPARE(page->GetCurrentDoorStation(), logic.Id("Gate"));
}

void TestVideoTalkIntercomWidget::theFormLaysOutTheDialPlate()
{
    IntercomLogic logic({"Cam"});
    QVERIFY(logic.Ready());
    Page page;
    QCOMPARE(page->objectName(), QString("VideoTalkIntercomWidget"));
    QCOMPARE(page->minimumSize(), QSize(900, 600));
    QVERIFY(page->windowTitle().isEmpty());

    // The keys in their rows; their texts and tips are their characters, the delete key has none.
    auto* keys = page.Child<QWidget>("KeyWidget");
    auto* grid = qobject_cast<QGridLayout*>(keys->layout());
    QVERIFY(grid);
    // The expected grid, read row by row; the delete key is the one named btnAsterisk.
    const QStringList rows[] = {{"btn1", "btn2", "btn3"}, {"btn4", "btn5", "btn6"}, {"btn7", "btn8", "btn9"},
                                {"btnAsterisk", "btn0", "btnPound"}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            QWidget* key = grid->itemAtPosition(row, column)->widget();
            QCOMPARE(key->objectName(), rows[row].at(column));
            auto* button = qobject_cast<QToolButton*>(key);
            // The delete key is the exception: its text is empty while its tip is "*", so it is
            // compared with an empty string.
            QCOMPARE(button->text(), key == page.Child<QToolButton>("btnAsterisk") ? QString() : button->toolTip());
            QVERIFY(button->minimumSize().width() >= 99 && button->minimumSize().height() >= 60);
        }
    }
    QCOMPARE(page.Child<QToolButton>("btnAsterisk")->toolTip(), QString("*"));
    // The keys' focus order is their creation order: 2 to 9, delete, 0, #, 1.
    QStringList order;
    // The walk starts at the first key created and takes twelve steps, one for each key. A widget
    // put in between, or a key out of order, would change the list.
    QWidget* next = page.Child<QToolButton>("btn2");
    for (int i = 0; i < 12; ++i, next = next->nextInFocusChain())
        order << next->objectName();
    QCOMPARE(order, (QStringList{"btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9", "btnAsterisk",
                                 "btn0", "btnPound", "btn1"}));

    // The page put its two views into the stacked area, and its buttons over the form.
    QCOMPARE(page.Child<QStackedWidget>("stackedWidget")->count(), 2);
    QCOMPARE(page.Child<QWidget>("wgtRightPanel")->minimumWidth(), 300);
    QCOMPARE(page.Child<QToolButton>("btnCall")->toolTip(), QString("Call"));
    QCOMPARE(page.Child<QPushButton>("btnMissedRecords")->text(), QString("Missed"));
    // The clear button lies inside the dial field, so it moves and hides with the field.
    QCOMPARE(page.Child<QToolButton>("btnClearFilter")->parentWidget(), page.Child<QWidget>("edtSearch"));
    QVERIFY(!page.Child<QToolButton>("btnClearFilter")->isVisible());
    QCOMPARE(page.Child<QToolButton>("btnTreeHide")->size(), QSize(13, 94));
    QCOMPARE(page.Child<LXGUI::LXSearchEdit>("wgtSearchBar")->placeholderText(), QString("Input Search Context"));

    page->resize(1101, 702);
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    // Renders the page into an image, so the colours can be checked without reading the screen.
    // The saved copy is for looking at when the check fails.
    const QImage shot = page->grab().toImage();
    QVERIFY(shot.save(KorvaneTestEnv::ArtefactDir() + "/intercom-form.png"));
    // Without a door station the card view is empty: from edge to edge it shows the scene's colour, also in the
    // strips the narrower scene leaves at both sides (rows above and below the tree's hide button, which lies
    // over the view's left edge halfway down).
    auto* cards = page.Child<QWidget>("addressListView");
    // The image covers the whole page, so the view's rectangle is taken into the page's
    // coordinates first.
    const QRect area(cards->mapTo(page.operator->(), QPoint(0, 0)), cards->size());
    QVERIFY(area.width() > 20 && area.height() > 200);
    // Two rows near the top and the bottom, each read at both edges, just inside them and in the
    // middle, ten pixels in all.
    for (int y : {area.top() + 10, area.bottom() - 10}) {
        for (int x : {area.left(), area.left() + 3, area.center().x(), area.right() - 3, area.right()})
            QCOMPARE(shot.pixelColor(x, y), QColor(29, 31, 35));
    }
}

namespace {
// Qt's largest widget size, which is what a widget reports for a direction in which the form sets
// no maximum.
const int kMax = QWIDGETSIZE_MAX;
const QString kEmpty(""); // an empty text, which the rows compare (a null one they skip)
} // namespace

void TestVideoTalkIntercomWidget::theFormBuildsEachWidget_data()
{
    // A default QSize is invalid and a default QVariant is null, so neither can be mistaken for a
    // value the form sets; the rows put them where they make no demand.
    const QSize any;
    const QVariant none;
    // A row gives the name, class, parent's name, minimum size, maximum size, size policy as
    // horizontal/vertical, text and tool tip. An empty policy is used where the row does not state
    // one.
    std::vector<FormWidgetRow> rows = {
        {"widgetTitle", "QWidget", "VideoTalkIntercomWidget", {0, 50}, {kMax, 50}, "Expanding/Fixed", none, none},
        {"lblContact", "QLabel", "widgetTitle", {16, 16}, {16, 16}, "Fixed/Fixed", kEmpty, none},
        {"lblAddress", "QLabel", "widgetTitle", {100, 50}, {kMax, 50}, "Fixed/Preferred", "Address Book", none},
        {"wgtSearchBar", "LXGUI::LXSearchEdit", "widgetTitle", {190, 0}, {190, kMax}, "", none, none},
        {"btnView", "QToolButton", "widgetTitle", {18, 18}, {18, 18}, "Fixed/Fixed", kEmpty, "View"},
        {"btnList", "QToolButton", "widgetTitle", {18, 18}, {18, 18}, "Fixed/Fixed", kEmpty, "List"},
        {"wgtGroupTreeCtrl", "QWidget", "VideoTalkIntercomWidget", {200, 0}, {200, kMax}, "Fixed/Preferred", none, none},
        {"wgtStatus", "QWidget", "VideoTalkIntercomWidget", {0, 30}, {kMax, 30}, "Preferred/Preferred", none, none},
        {"lblBuilding", "QLabel", "wgtStatus", {350, 0}, {500, kMax}, "Minimum/Preferred", kEmpty, none},
        {"lblStatus", "QLabel", "wgtStatus", {16, 16}, {16, 16}, "", kEmpty, none},
        {"lblOnline", "QLabel", "wgtStatus", {50, 0}, {80, kMax}, "Minimum/Preferred", kEmpty, none},
        {"stackedWidget", "QStackedWidget", "VideoTalkIntercomWidget", any, any, "Preferred/Preferred", none, none},
        // The maximum below the minimum, as the form has it.
        {"wgtRightPanel", "QWidget", "VideoTalkIntercomWidget", {300, 0}, {270, kMax}, "", none, none},
        {"edtSearch", "LXGUI::LXLineEdit", "wgtRightPanel", {299, 50}, any, "Fixed/Fixed", none, none},
        {"KeyWidget", "QWidget", "wgtRightPanel", {297, 0}, any, "", none, none},
        {"btnCall", "QToolButton", "wgtRightPanel", {299, 50}, {299, 50}, "", kEmpty, "Call"},
        {"widget", "QWidget", "wgtRightPanel", {0, 40}, {kMax, 40}, "", none, none},
        {"lblRecord", "QLabel", "widget", {16, 16}, {16, 16}, "Fixed/Fixed", kEmpty, none},
        {"label", "QLabel", "widget", {0, 40}, {kMax, 40}, "Preferred/Fixed", "Call Records", none},
        {"btnAllRecords", "QPushButton", "widget", {80, 40}, {80, 40}, "Fixed/Fixed", "All", none},
        {"btnMissedRecords", "QPushButton", "widget", {80, 40}, {80, 40}, "Fixed/Fixed", "Missed", none},
        {"tbvRecordList", "LXGUI::LXTableView", "wgtRightPanel", {299, 0}, {299, kMax}, "", none, none},
        {"btnAsterisk", "QToolButton", "KeyWidget", {99, 60}, any, "", kEmpty, "*"},
        {"btnPound", "QToolButton", "KeyWidget", {99, 60}, any, "", "#", "#"},
    };
    // The ten digit keys differ only in their character, which serves as object name ending, text
    // and tool tip.
    for (int digit = 0; digit <= 9; ++digit) {
        const QString key = QString::number(digit);
        rows.push_back({"btn" + key.toLatin1(), "QToolButton", "KeyWidget", {99, 60}, any, "", key, key});
    }
    AddFormWidgetRows(rows);
}

void TestVideoTalkIntercomWidget::theFormBuildsEachWidget()
{
    QFETCH(FormWidgetRow, row);
    // The form as built, before the page adds its own widgets and renames the status label.
    QWidget page;
    Ui::VideoTalkIntercomWidget form;
    form.setupUi(&page);
    QCOMPARE(FormWidgetMismatch(&page, row), QString());
    // The stacked area is empty in the form; the page adds its two views later, as
    // theFormLaysOutTheDialPlate checks.
    QCOMPARE(form.stackedWidget->count(), 0);
    QCOMPARE(page.size(), QSize(1101, 702));
}

void TestVideoTalkIntercomWidget::retranslationSetsOnlyTheFormsTexts()
{
    QWidget page;
    // The name is set before setupUi(), which gives the widget the form's name only if it has
    // none.
    page.setObjectName("IntercomPage");
    Ui::VideoTalkIntercomWidget form;
    form.setupUi(&page);
    // A page that has a name keeps it.
    QCOMPARE(page.objectName(), QString("IntercomPage"));

    // Texts the page gives at run time stay; the form's own come back.
    QList<QAbstractButton*> keys = form.KeyWidget->findChildren<QAbstractButton*>();
    // Guards the loops below, which would prove nothing on an empty list.
    QCOMPARE(keys.size(), 12);
    for (QAbstractButton* key : keys)
        key->setText("k");
    // Each widget gets a text that the form never uses, so afterwards it is plain which ones
    // retranslateUi() has written.
    form.btnCall->setText("dial");
    form.lblStatus->setText("reg");
    form.lblContact->setText("c");
    form.label->setText("x");
    form.btnAllRecords->setText("x");
    page.setWindowTitle("t");
    form.retranslateUi(&page);
    for (QAbstractButton* key : keys)
        QCOMPARE(key->text(), QString("k"));
    QCOMPARE(form.btnCall->text(), QString("dial"));
    // The same button is treated in two ways: its tip belongs to the form's translated texts,
    // while its text is left to the page.
    QCOMPARE(form.btnCall->toolTip(), QString("Call"));
    QCOMPARE(form.lblStatus->text(), QString("reg"));
    QCOMPARE(form.lblContact->text(), QString("c"));
    QCOMPARE(page.windowTitle(), QString("t"));
    // These labels are translated by the form, so a text that the page wants to change for good
    // must be set again after each retranslation.
    QCOMPARE(form.label->text(), QString("Call Records"));
    QCOMPARE(form.btnAllRecords->text(), QString("All"));
}

QTEST_MAIN(TestVideoTalkIntercomWidget)
#include "tst_videotalkintercomwidget.moc"
