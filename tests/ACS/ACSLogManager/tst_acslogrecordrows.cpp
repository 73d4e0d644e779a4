// The buttons of the access-record rows over a seeded store: which rows get a linked-record or a picture
// button, the event picture each finds (never outside its folder, never another kind of file), the picture
// opened as a local file, and the linked record played in the alarm player with the person panel, or the
// linked channel offered live when there is no recording to play.
#include <memory>
#include <vector>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "RealPlayCtrl/qminirealdlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

namespace {

// Devices are addressed by position: m_site.Id(0) is the controller and m_site.Id(1) the camera,
// so reordering them here or in StartLogic breaks the helpers. Main Door is tied to the camera's
// first channel by the camera's serial, which is what gives its records a linked channel. Back
// Door has no camera.
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="OFD-AC-1" address="10.8.3.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door" camera="HALL-C-3" cameraChannel="0"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
  <Device kind="ipcamera" name="Hall Camera" serial="HALL-C-3" address="10.8.3.10" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Hall"/>
  </Device>
</SimSite>
)";

const QDate kDay(2024, 3, 10);
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// The cast yields null if the module does not implement the interface, and callers use the result
// without a check, so StartLogic must have run first.
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// TimeAt(9, 1) gives "2024-03-10 09:01:00". The same text is stored as the event time, compared
// with the time cell in RowAt and parsed back to seconds by AddRecording, so all three depend on
// this one format.
QString TimeAt(int hour, int minute)
{
    return QDateTime(kDay, QTime(hour, minute)).toString(QLatin1String(kTimeFormat));
}

// Records of the 9 o'clock hour: what decides a row's buttons. A file path is below the configuration
// folder; the file is made before the search.
struct ButtonCase
{
    const char* name;
    // Rows are found by their time alone, so the minute identifies the case within its hour.
    int minute;
    bool person;          // Ada's record, else one without person
    const char* key;      // picture key
    bool pictureTime;     // the record has its picture time
    bool linkedRecord;
    const char* file;     // made below the configuration folder; null: none
    int buttons;          // 0 none, 1 one, 2 both
    // A true value needs a file, because the expected path is built from it.
    bool picture;         // the row found the file
};
// A built picture name is number, event and time: Ada's record of 9:01 looks for
// "5001_109_20240310 090100.jpg", and without a person the key takes the place of the number. A
// key that already ends in .jpg is the name itself. "../outside" builds "../outside_109_20240310
// 090700.jpg", which resolves to a file that does exist beside ACSEventPic, so the expected 0
// buttons shows that the folder limit, not a missing file, rejects it.
const ButtonCase kButtonCases[] = {
    {"record and picture by number", 1, true, "7$6$0$1", true, true, "ACSEventPic/5001_109_20240310 090100.jpg", 2, true},
    {"record only", 2, true, "7$6$0$1", true, true, nullptr, 1, false},
    {"picture by key without person", 3, false, "7$6$0$1", true, false, "ACSEventPic/7$6$0$1_109_20240310 090300.jpg", 1, true},
    {"picture named by the key", 4, false, "gate #1 100%.jpg", true, false, "ACSEventPic/gate #1 100%.jpg", 1, true},
    {"no picture time", 5, false, "gate #1 100%.jpg", false, false, nullptr, 0, false},
    {"key leading out of the folder", 6, false, "../outside.jpg", true, false, "outside.jpg", 0, false},
    {"built name leading out", 7, false, "../outside", true, false, "outside_109_20240310 090700.jpg", 0, false},
    {"another suffix", 8, false, "shot.png", true, false, "ACSEventPic/shot.png", 0, false},
    {"nothing", 9, false, "", true, false, nullptr, 0, false},
};

} // namespace

// The site, person store and record store live for the whole run, and records saved by one test
// stay for the next. The page is made anew for each test. Tests therefore search a single hour to
// keep the records of other hours out of the table.
class TestACSLogRecordRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void buttonsByLinkAndPicture_data();
    void buttonsByLinkAndPicture();
    void pictureOpensAsLocalFile();
    void recordPlaysWithThePersonPanel();
    void missingRecordingOffersTheRecordedChannel();
    void withoutRecordingTheLinkedChannelOrANotice();
    void chassisAndDecimalCardsInThePanel();
    void personNamedByNumberInThePanel();
    void numberOfThePersonStoredWith();

public slots:
    // This slot is public because Qt Test runs private slots as tests, while QDesktopServices
    // needs a slot it can call by name with the URL.
    void OpenUrl(const QUrl& url) { m_opened << url; }

private:
    // Device 0 stands for the site's controller and its first door; another value is stored as the
    // device id as it is, with channel 0.
    void SaveRecord(int hour, int minute, bool person, const QString& key, bool pictureTime, bool linkedRecord,
                    int event = 109, qint64 device = 0);
    void AddRecording(const QString& time, int event, const char* fileName, const char* title,
                      int recordedChannel = 0);
    void Search(int hour);
    int RowAt(const QString& time) const;
    ACSListOperationBtn* Cell(int row) const;
    MenuAnswer ClickRecord(const QString& time, int choice);

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    Nexa::CRecordAccessInstance m_recordInstance;
    Nexa::IRecordAccessComponent* m_records = nullptr;
    std::unique_ptr<ACSLogManagerWidget> m_page;
    QString m_config;
    // The channel the logic links to event 109 at Main Door. Recordings are listed under it
    // whatever channel made them.
    QString m_linkedChannel;
    // The code the person store gave Ada, not her number "5001". It must not be 0, since
    // SaveRecord uses 0 for a record without person.
    uint m_ada = 0;
    // Each message box raised since init, as "title: text", in order.
    QStringList m_boxes;
    int m_answer = LXGUI::LXMessageBox::Ok;
    QStringList m_dialogs;
    // URLs the page asked the desktop to open; nothing is really opened.
    QList<QUrl> m_opened;
};

// The order matters: the logic must run before its access module is used, the persons must be
// stored before Ada's code can be asked for, and the records of the 9 o'clock hour need that code.
void TestACSLogRecordRows::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Office Doors", "10.8.3.8"}, {"Hall Camera", "10.8.3.10"}}, false));
    m_site.HandToApp();
    m_site.Env().UseAsProgramFolder();
    m_config = m_site.Env().ConfigDir();
    Access()->SetDeviceManager(LogicSite::Logic());
    QCOMPARE(Access()->SetDataPath(m_config.toStdString(), std::string()), 0);
    std::string linked;
    // The linked channel is asked from the logic rather than written out, so AddRecording files
    // its entries under the id the logic itself gives for this door.
    QCOMPARE(Access()->GetEventLinkChannel(m_site.Id(0), 0, std::string(), 109, linked), 0);
    m_linkedChannel = QString::fromStdString(linked);

    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    const qint64 front = OfficeDoorSite::AddDepartment(*m_persons, "Front Office");
    MeridModel::_PERSON ada = OfficeDoorSite::Person("5001", "Ada Front", front, "AA000001");
    // The panel test expects this value to be shown as "woman".
    ada.sex = 1;
    ada.phone = "555-0101";
    ada.certificateNo = "ID-5001";
    QCOMPARE(m_persons->AddPersonInfoToDB(QVector<MeridModel::_PERSON>{ada}), 0);
    // The codes are read back from the database after the insert; GetPersonCode is asked only
    // then.
    m_persons->InitPersonIDAndCardNoFromDB();
    m_ada = uint(m_persons->GetPersonCode("5001"));
    QVERIFY(m_ada != 0);

    m_records = m_recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_records);

    // QFile does not create folders, so this one has to exist before the pictures are written.
    QVERIFY(QDir().mkpath(m_config + "/ACSEventPic"));
    for (const ButtonCase& entry : kButtonCases) {
        SaveRecord(9, entry.minute, entry.person, QString::fromUtf8(entry.key), entry.pictureTime, entry.linkedRecord);
        // The path is relative to the configuration folder, not to ACSEventPic, which lets a case
        // place its file outside the picture folder. The content is no real image: the cases turn
        // on the name and place of the file.
        if (entry.file) {
            QFile file(m_config + "/" + QString::fromUtf8(entry.file));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("jpeg");
        }
    }

    // The text is noted before the answer is given, so refused offers are listed too. A box whose
    // only button is 0x4000 gets that button back, because m_answer may not be among its buttons;
    // other boxes get what the test chose.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.title + ": " + request.text;
        return request.buttons == 0x4000 ? request.buttons : m_answer;
    });
    // A live view is noted by its title, which names the channel offered, and another dialog by
    // its object name. Tests can thus tell which channel would have been played.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog* dialog) {
        auto* live = qobject_cast<QMiniRealDlg*>(dialog);
        m_dialogs << (live ? live->GetTitle() : dialog->objectName());
        return 0;
    });
    // While this handler is set, file URLs passed to QDesktopServices::openUrl reach OpenUrl
    // instead of a viewer on the machine.
    QDesktopServices::setUrlHandler("file", this, "OpenUrl");
}

// The handlers hold this object, so they are removed before it goes. The page, which was given
// plain pointers to the stores, is already gone through cleanup, so the person store can be
// released and the logic stopped last.
void TestACSLogRecordRows::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("file");
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_persons.reset();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_site.StopLogic();
}

// The page gets plain pointers and owns none of these services. It is shown and exposed before use
// because the tests click real buttons in its table. The lists are emptied after Init, so boxes or
// dialogs raised while the page starts do not count, and the answer returns to Ok since some tests
// leave it at Cancel.
void TestACSLogRecordRows::init()
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.personStore = m_persons.get();
    services.recordAccess = m_records;
    m_page.reset(new ACSLogManagerWidget(services));
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->Init();
    m_boxes.clear();
    m_dialogs.clear();
    m_opened.clear();
    m_answer = LXGUI::LXMessageBox::Ok;
}

// Qt Test calls this after a failed test as well, so no page outlives its test.
void TestACSLogRecordRows::cleanup()
{
    m_page.reset();
}

// Ada's name and card are stored with her code, or all three are left empty. The record's picture
// time is the event time itself or empty, which is the case that finds no picture even with a key.
// As with other helpers, a failed check here leaves only the helper, while Qt Test still marks the
// test as failed.
void TestACSLogRecordRows::SaveRecord(int hour, int minute, bool person, const QString& key, bool pictureTime,
                                      bool linkedRecord, int event, qint64 device)
{
    MeridLogic::AccessEventRecord_t record;
    record.nChannelID = device == 0 ? m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0) : 0;
    record.nDeviceID = device == 0 ? m_site.Id(0) : device;
    record.nPersonID = person ? m_ada : 0;
    record.strPersonName = person ? "Ada Front" : "";
    record.strCardNo = person ? "AA000001" : "";
    record.strSourceID = key.toStdString();
    record.bHasRecord = linkedRecord;
    record.nEventType = event;
    record.strEventTime = TimeAt(hour, minute).toStdString();
    record.strReceiveTime = pictureTime ? record.strEventTime : std::string();
    record.nOpenMethod = 3;
    record.nDirection = 1;
    QCOMPARE(Access()->SaveAccessRecord(record, false), 0);
}

// A local recording of a channel of the camera made for the record of that time and event, listed under
// the door's linked channel.
void TestACSLogRecordRows::AddRecording(const QString& time, int event, const char* fileName, const char* title,
                                        int recordedChannel)
{
    // The id is the camera's device id, "$1$0$" and the channel counted from 0, so recordedChannel
    // 1 is the camera's second channel, "Hall 2". It may differ from the linked channel the entry
    // is listed under, which is how a test tells the two apart.
    const QByteArray recorded = QByteArray::number(m_site.Id(1)) + "$1$0$" + QByteArray::number(recordedChannel);
    const QString folder = m_config + "/Alarm Records";
    Nexa::AlarmRecordInfo entry;
    // qstrncpy cuts a text that is too long and always ends it with a zero byte, so the fixed
    // arrays of the entry cannot overflow.
    qstrncpy(entry.szDirectory, folder.toUtf8().constData(), sizeof entry.szDirectory);
    qstrncpy(entry.szFileName, fileName, sizeof entry.szFileName);
    qstrncpy(entry.szChannelId, recorded.constData(), sizeof entry.szChannelId);
    qstrncpy(entry.szTitle1, "Hall Camera", sizeof entry.szTitle1);
    qstrncpy(entry.szTitle2, title, sizeof entry.szTitle2);
    // The text carries no zone and is read as local time. Time and event must equal those of the
    // saved record, or its row does not find the recording.
    const uint32_t alarmTime =
        uint32_t(QDateTime::fromString(time, QLatin1String(kTimeFormat)).toSecsSinceEpoch());
    QVERIFY(m_records->AddAlarmRecord(&entry, alarmTime, event, m_linkedChannel.toUtf8().constData()) >= 0);
}

// The range covers the hour from hh:00:00 to hh:59:59. The button is clicked as a user would, so
// whatever stands in the other filter fields applies too. Row numbers and cells should be looked
// up again after a search.
void TestACSLogRecordRows::Search(int hour)
{
    m_page->findChild<LXGUI::LXDateTimeCalendar*>("dateTime")
        ->SetSelDate(QDateTime(kDay, QTime(hour, 0)), QDateTime(kDay, QTime(hour, 59, 59)));
    QTest::mouseClick(m_page->findChild<QPushButton*>("m_btnQuery"), Qt::LeftButton);
}

// Returns -1 if no row has that time, which tests use both to require a row and to see that a
// search left it out.
int TestACSLogRecordRows::RowAt(const QString& time) const
{
    const QStandardItemModel* model = m_page->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, ACSLogManagerWidget::ColTime).data().toString() == time)
            return row;
    }
    return -1;
}

// The widget must be asked for with an index of the view's own model. A row without buttons has no
// widget, and row -1 makes an invalid index; both give null.
ACSListOperationBtn* TestACSLogRecordRows::Cell(int row) const
{
    QAbstractItemView* view = m_page->GetTalTableView()->GetQtableview();
    return qobject_cast<ACSListOperationBtn*>(view->indexWidget(view->model()->index(row, ACSLogManagerWidget::ColOperation)));
}

// The choice is the position of a menu entry; a negative one closes the menu without choosing. The
// answer's "opened" is false when the click led to no menu, as for a record without recordings,
// and also when the row has no buttons, so tests expecting no menu check the boxes too.
MenuAnswer TestACSLogRecordRows::ClickRecord(const QString& time, int choice)
{
    ACSListOperationBtn* cell = Cell(RowAt(time));
    if (!cell)
        return MenuAnswer();
    return AnswerMenuOpenedBy([cell] { QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton); },
                              [choice](QMenu* menu) { return choice < 0 ? nullptr : menu->actions().value(choice); });
}

void TestACSLogRecordRows::buttonsByLinkAndPicture_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("picture");
    for (const ButtonCase& entry : kButtonCases)
        QTest::newRow(entry.name) << entry.minute << entry.buttons
                                  << (entry.picture ? m_config + "/" + QString::fromUtf8(entry.file) : QString());
}

void TestACSLogRecordRows::buttonsByLinkAndPicture()
{
    QFETCH(int, minute);
    QFETCH(int, buttons);
    QFETCH(QString, picture);
    Search(9);
    const int row = RowAt(TimeAt(9, minute));
    QVERIFY(row >= 0);
    // The operation cell keeps the full path of the picture it found under Qt::UserRole, and an
    // empty text if it found none.
    QCOMPARE(m_page->GetModel()->index(row, ACSLogManagerWidget::ColOperation).data(Qt::UserRole).toString(), picture);
    ACSListOperationBtn* cell = Cell(row);
    // With nothing to offer the cell gets no widget at all, rather than one without buttons.
    QCOMPARE(cell != nullptr, buttons > 0);
    if (cell) {
        QVERIFY(cell->GetFirstButton());
        // A single button is the first one whichever kind it is, so the second exists only when
        // the row has both a linked record and a picture.
        QCOMPARE(cell->GetSecondButton() != nullptr, buttons == 2);
    }
}

void TestACSLogRecordRows::pictureOpensAsLocalFile()
{
    Search(9);
    // The key's name needs encoding in a URL; the viewer gets the file itself.
    const QString path = m_config + "/ACSEventPic/gate #1 100%.jpg";
    ACSListOperationBtn* keyed = Cell(RowAt(TimeAt(9, 4)));
    QVERIFY(keyed);
    QTest::mouseClick(keyed->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened.at(0).isLocalFile());
    // In a URL parsed from plain text "#" would start the fragment and "%" an escape, and the path
    // would come back cut or changed. Getting the same path back shows it was turned into a proper
    // file URL.
    QCOMPARE(m_opened.at(0).toLocalFile(), path);

    // The second button of a row with both is the picture; the first plays (here: a live offer refused).
    ACSListOperationBtn* both = Cell(RowAt(TimeAt(9, 1)));
    QVERIFY(both && both->GetSecondButton());
    QTest::mouseClick(both->GetSecondButton(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.at(1).toLocalFile(), m_config + "/ACSEventPic/5001_109_20240310 090100.jpg");
    // No recording was added for 9:01, so the first button leads to the live offer. Cancel refuses
    // it, and the unchanged count of opened URLs shows that this button does not open the picture.
    m_answer = LXGUI::LXMessageBox::Cancel;
    QTest::mouseClick(both->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_boxes, QStringList{"Prompt: The link record info is empty, therefore will open source channel real!"});

    // A picture cleaned away since the search opens nothing.
    QVERIFY(QFile::rename(path, path + ".gone"));
    QTest::mouseClick(keyed->GetFirstButton(), Qt::LeftButton);
    QVERIFY(QFile::rename(path + ".gone", path));
    QCOMPARE(m_opened.size(), 2);
}

void TestACSLogRecordRows::recordPlaysWithThePersonPanel()
{
    SaveRecord(10, 1, true, "7$6$0$1", true, true);
    const QString time = TimeAt(10, 1);
    const QString folder = m_config + "/Alarm Records";
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + "/main.vrx");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Only main.vrx exists on disk, and it is empty. The menu is still expected to list both
    // entries, as it is built from the listed recordings and not from the files.
    AddRecording(time, 109, "main.vrx", "Hall 1");
    AddRecording(time, 109, "gone.vrx", "Hall 2");
    Search(10);

    // Closing the menu plays nothing.
    const MenuAnswer dismissed = ClickRecord(time, -1);
    QCOMPARE(dismissed.texts, (QStringList{"Hall Camera-Hall 1", "Hall Camera-Hall 2"}));
    QVERIFY(!m_page->GetLinkRecordPlayer());

    QVERIFY(ClickRecord(time, 0).opened);
    QAlarmEventPlayer* player = m_page->GetLinkRecordPlayer();
    QVERIFY(player);
    // The player may appear only after events have been handled, so this waits instead of checking
    // once.
    QTRY_VERIFY(player->isVisible());
    QCOMPARE(player->GetFilePath(), folder + "/main.vrx");
    auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
    QVERIFY(panel);
    const auto shown = [&panel](const char* label) { return panel->findChild<QLabel*>(label)->text(); };
    QCOMPARE(shown("lblNameText"), QString("Ada Front"));
    QCOMPARE(shown("lblGenderText"), QString("woman"));
    QCOMPARE(shown("lblTelText"), QString("555-0101"));
    QCOMPARE(shown("lblIDNumText"), QString("ID-5001"));
    QCOMPARE(shown("lblDoorText"), QString("Office Doors/Main Door"));
    QCOMPARE(shown("lblTimeText"), time);
    QVERIFY(m_boxes.isEmpty());

    // A second play reuses the player and gives it a new panel.
    QVERIFY(ClickRecord(time, 0).opened);
    // The old panel is only compared by address here and not read, since the player may have
    // dropped it when it was given the new one.
    QCOMPARE(m_page->GetLinkRecordPlayer(), player);
    QVERIFY(player->GetPersonWidget() != panel);
    player->close();
}

void TestACSLogRecordRows::missingRecordingOffersTheRecordedChannel()
{
    SaveRecord(11, 1, true, "7$6$0$1", true, true);
    const QString time = TimeAt(11, 1);
    // No gone.vrx is made, and the recording is of the second channel while the door is linked to
    // the first. The title "Hall Camera-Hall 2" therefore proves that the live offer follows the
    // channel that recorded.
    AddRecording(time, 109, "gone.vrx", "Hall 2", 1);
    Search(11);
    m_answer = LXGUI::LXMessageBox::Cancel;
    QVERIFY(ClickRecord(time, 0).opened);
    QCOMPARE(m_boxes, QStringList{"Prompt: The record file is not exists, therefore will open link channel real!"});
    QVERIFY(m_dialogs.isEmpty());
    m_answer = LXGUI::LXMessageBox::Ok;
    QVERIFY(ClickRecord(time, 0).opened);
    QCOMPARE(m_dialogs, QStringList{"Hall Camera-Hall 2"});
    QVERIFY(!m_page->GetLinkRecordPlayer());
}

// All three records are marked as linked, so they have the button, but no recording is listed for
// them. The outcome then depends on the event and on whether the device is known.
void TestACSLogRecordRows::withoutRecordingTheLinkedChannelOrANotice()
{
    SaveRecord(12, 1, true, "", true, true);
    SaveRecord(12, 2, true, "", true, true, 5);
    SaveRecord(12, 3, false, "", true, true, 109, 987654321);
    Search(12);
    // No menu without a recording: the live offer of the door's camera.
    QVERIFY(!ClickRecord(TimeAt(12, 1), 0).opened);
    QCOMPARE(m_boxes, QStringList{"Prompt: The link record info is empty, therefore will open source channel real!"});
    QCOMPARE(m_dialogs, QStringList{"Hall Camera-Hall 1"});
    // Event 5 only says so.
    m_boxes.clear();
    QVERIFY(!ClickRecord(TimeAt(12, 2), 0).opened);
    QCOMPARE(m_boxes, QStringList{"Prompt: The link record info is empty!"});
    // A controller the device manager does not know.
    m_boxes.clear();
    QVERIFY(!ClickRecord(TimeAt(12, 3), 0).opened);
    QCOMPARE(m_boxes, QStringList{"Prompt: The controller doesn't exists."});
    // The one dialog is still that of the first record: neither the notice for event 5 nor the one
    // for the unknown controller opens a live view.
    QCOMPARE(m_dialogs.size(), 1);
}

void TestACSLogRecordRows::chassisAndDecimalCardsInThePanel()
{
    const QString folder = m_config + "/Alarm Records";
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + "/chassis.vrx");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString chassis = TimeAt(13, 1);
    const QString swipe = TimeAt(13, 2);
    SaveRecord(13, 1, true, "", true, true, 22);
    SaveRecord(13, 2, true, "", true, true);
    AddRecording(chassis, 22, "chassis.vrx", "Hall 1");
    AddRecording(swipe, 109, "chassis.vrx", "Hall 1");
    // Cards shown in decimal: the panel still finds the holder by the stored number.
    m_persons->SetCardShowType(1);
    Search(13);
    QCOMPARE(m_page->GetModel()->index(RowAt(swipe), ACSLogManagerWidget::ColCardNo).data().toString(),
             QString::number(0xAA000001ULL));
    // The result is kept and the show type set back before it is checked, because a failing
    // QVERIFY would leave the test with decimal cards still on for the tests after it.
    const bool opened = ClickRecord(swipe, 0).opened;
    m_persons->SetCardShowType(0);
    QVERIFY(opened);
    QAlarmEventPlayer* player = m_page->GetLinkRecordPlayer();
    QVERIFY(player);
    // The panel is fetched on each call because each play gives the player a new one; a pointer
    // kept from the swipe's play would not show the chassis record.
    const auto shown = [player](const char* label) {
        auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
        return panel ? panel->findChild<QLabel*>(label)->text() : QString("no panel");
    };
    QCOMPARE(shown("lblNameText"), QString("Ada Front"));
    QCOMPARE(shown("lblCardNumText"), QString::number(0xAA000001ULL));

    // The chassis of the controller is no door: the place is the controller alone.
    QVERIFY(ClickRecord(chassis, 0).opened);
    QCOMPARE(shown("lblDoorText"), QString("Office Doors"));
    player->close();
}

// The record is built by hand because SaveRecord would add Ada's card to it.
void TestACSLogRecordRows::personNamedByNumberInThePanel()
{
    // The controller named the person by the person number, and read no card of the client's: the record
    // carries the person alone.
    const QString time = TimeAt(14, 1);
    MeridLogic::AccessEventRecord_t record;
    record.nChannelID = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
    record.nDeviceID = m_site.Id(0);
    record.nPersonID = m_ada;
    record.strPersonName = "Ada Front";
    record.bHasRecord = true;
    record.nEventType = 109;
    record.strEventTime = time.toStdString();
    record.strReceiveTime = record.strEventTime;
    record.nOpenMethod = 1;
    record.nDirection = 1;
    QCOMPARE(Access()->SaveAccessRecord(record, false), 0);
    const QString folder = m_config + "/Alarm Records";
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + "/number.vrx");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    AddRecording(time, 109, "number.vrx", "Hall 1");
    Search(14);
    QVERIFY(RowAt(time) >= 0);
    QVERIFY(ClickRecord(time, 0).opened);
    QAlarmEventPlayer* player = m_page->GetLinkRecordPlayer();
    QVERIFY(player);
    auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
    QVERIFY(panel);
    const auto shown = [&panel](const char* label) { return panel->findChild<QLabel*>(label)->text(); };
    QCOMPARE(shown("lblNameText"), QString("Ada Front"));
    QCOMPARE(shown("lblTelText"), QString("555-0101"));
    QCOMPARE(shown("lblIDNumText"), QString("ID-5001"));
    // Ada has a card in the person store, but the panel shows the card of the record, and this
    // record has none.
    QCOMPARE(shown("lblCardNumText"), QString());
    player->close();
}

// Records of the 11 o'clock hour, each of a person code and the number and name stored with it (a record
// stored before numbers were kept has none), and the number its row shows.
struct NumberCase
{
    const char* name;
    int minute;
    const char* code;    // the person number of today's holder of the code; "gone": a code nobody holds
    const char* number;  // stored with the record; empty: stored before numbers were kept
    const char* storedName;
    const char* shown;
};
// The earlier record of minute 5 has the code of today's 5003, Cal Now, but the name Cid Gone; the
// record of minute 2 has the same code and name and kept 4003, so 4003 is shown. At minute 6
// today's holder is Dan Twice, not Dee Before, and no record helps, so the number stays empty. At
// minute 7 the name does match today's holder, but the record of minute 8 names Eva Before for the
// same code, so neither shows a number.
const NumberCase kNumberCases[] = {
    {"kept, its person as today", 1, "5002", "5002", "Bea Early", "5002"},
    {"kept, its person renamed and renumbered since", 2, "5003", "4003", "Cid Gone", "4003"},
    {"kept, its person deleted since", 3, "gone", "4009", "Gil Gone", "4009"},
    {"earlier, its person as today", 4, "5002", "", "Bea Early", "5002"},
    {"earlier, its person's number kept by a later record", 5, "5003", "", "Cid Gone", "4003"},
    {"earlier, its code held by another name today", 6, "5004", "", "Dee Before", ""},
    {"earlier, its code's records name two persons", 7, "5005", "", "Eve Later", ""},
    {"earlier, the other person of that code", 8, "5005", "", "Eva Before", ""},
};

// A record shows the number and name it was stored with. One that kept them is today's person of its code; one
// stored before numbers were kept (when a deleted person's code could be given to another) only where nothing
// tells otherwise.
void TestACSLogRecordRows::numberOfThePersonStoredWith()
{
    const qint64 front = OfficeDoorSite::AddDepartment(*m_persons, "Hall");
    QVector<MeridModel::_PERSON> today{OfficeDoorSite::Person("5002", "Bea Early", front, "BB000002"),
                                       OfficeDoorSite::Person("5003", "Cal Now", front, "BB000003"),
                                       OfficeDoorSite::Person("5004", "Dan Twice", front, "BB000004"),
                                       OfficeDoorSite::Person("5005", "Eve Later", front, "BB000005")};
    // Cal Now's phone is what the panel must show at the end for the record stored as Cid Gone.
    today[1].phone = "555-0303";
    QCOMPARE(m_persons->AddPersonInfoToDB(today), 0);
    m_persons->InitPersonIDAndCardNoFromDB();
    for (const NumberCase& entry : kNumberCases) {
        MeridLogic::AccessEventRecord_t record;
        record.nChannelID = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
        record.nDeviceID = m_site.Id(0);
        // The comparison with QLatin1String compares the text; two plain char pointers would
        // compare addresses.
        record.nPersonID =
            entry.code == QLatin1String("gone") ? 99999u : uint32_t(m_persons->GetPersonCode(entry.code));
        QVERIFY(record.nPersonID != 0);
        record.strPersonNumber = entry.number;
        record.strPersonName = entry.storedName;
        record.bHasRecord = true;
        record.nEventType = 109;
        record.strEventTime = TimeAt(11, entry.minute).toStdString();
        record.strReceiveTime = record.strEventTime;
        record.nOpenMethod = 1;
        record.nDirection = 1;
        QCOMPARE(Access()->SaveAccessRecord(record, false), 0);
    }
    Search(11);
    // All rows are gathered before the one comparison, so a failure names the case that differs.
    QStringList shown;
    QStringList wanted;
    for (const NumberCase& entry : kNumberCases) {
        const int row = RowAt(TimeAt(11, entry.minute));
        QVERIFY2(row >= 0, entry.name);
        const QStandardItemModel* model = m_page->GetModel();
        shown << QStringLiteral("%1: %2 %3").arg(QLatin1String(entry.name),
                                               model->index(row, ACSLogManagerWidget::ColNum).data().toString(),
                                               model->index(row, ACSLogManagerWidget::ColName).data().toString());
        wanted << QStringLiteral("%1: %2 %3").arg(QLatin1String(entry.name), QLatin1String(entry.shown),
                                                QLatin1String(entry.storedName));
    }
    QCOMPARE(shown, wanted);

    // A search by a person's number finds exactly the records whose rows show that number: never those of an
    // earlier holder of today's person's code.
    auto* idOrCard = m_page->findChild<QLineEdit*>("lineEditCardNo");
    QVERIFY(idOrCard);
    // 5003, 5004 and 5005 are numbers of today's persons that no row shows, so they must find
    // nothing, although records with those persons' codes exist. 5002 finds the rows of minutes 1
    // and 4, 4003 those of minutes 2 and 5, and 4009 that of minute 3. Both lists follow the order
    // of the table, so they can be compared directly.
    for (const char* number : {"5003", "5004", "5005", "5002", "4003", "4009"}) {
        idOrCard->setText(QLatin1String(number));
        Search(11);
        QStringList found;
        QStringList showing;
        for (const NumberCase& entry : kNumberCases) {
            if (RowAt(TimeAt(11, entry.minute)) >= 0)
                found << QLatin1String(entry.name);
            if (qstrcmp(entry.shown, number) == 0)
                showing << QLatin1String(entry.name);
        }
        QVERIFY2(found == showing, qPrintable(QLatin1String(number) + ": " + found.join(", ")));
    }
    // The last number, 4009, would keep the row of 11:02 out of the table, so the field is emptied
    // and the hour searched again.
    idOrCard->clear();
    Search(11);

    // The person panel of the record of a person renamed and renumbered since: the number and name stored with
    // the record, the rest of the person as the person is today.
    const QString time = TimeAt(11, 2);
    const QString folder = m_config + "/Alarm Records";
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + "/cid.vrx");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    AddRecording(time, 109, "cid.vrx", "Hall 1");
    QVERIFY(ClickRecord(time, 0).opened);
    QAlarmEventPlayer* player = m_page->GetLinkRecordPlayer();
    QVERIFY(player);
    auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
    QVERIFY(panel);
    const auto label = [&panel](const char* name) { return panel->findChild<QLabel*>(name)->text(); };
    // Number and name come from the record, while the phone is that of Cal Now, who holds the
    // record's code today.
    QCOMPARE((QStringList{label("lblJobNumText"), label("lblNameText"), label("lblTelText")}),
             (QStringList{"4003", "Cid Gone", "555-0303"}));
    player->close();
}

// The test functions run in the order they are declared. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestACSLogRecordRows)
#include "tst_acslogrecordrows.moc"
