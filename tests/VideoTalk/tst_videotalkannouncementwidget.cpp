// The announcement page over a simulated site: what its tree lists, how it cuts over-long texts, what it
// sends to which door station and what the simulated indoor monitors receive, and what it refuses.

#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "VideoTalk/videotalkannouncementwidget.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/grouptreemodel.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/treecheckbox.h"
#include "support/typetext.h"

namespace {

// Gate: rooms 101 and 102 (not registered); Annex: rooms 201 and 202; Yard: no indoor monitors; Desk: a
// management station; Cam: a camera.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorstation" name="Gate" serial="KVVT8601" address="10.4.6.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="101" address="10.4.6.11"/>
    <IndoorMonitor room="102" address="10.4.6.12" registered="false"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT8602" address="10.4.6.20" typeCode="10" building="2" unit="1" code="8002">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="201" address="10.4.6.21"/>
    <IndoorMonitor room="202" address="10.4.6.22"/>
  </Device>
  <Device kind="doorstation" name="Yard" serial="KVVT8603" address="10.4.6.30" typeCode="10" code="9052">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS8604" address="10.4.6.40" typeCode="11" code="7001">
    <User name="admin" password="pw"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC8605" address="10.4.6.50" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

// The order counts: each value indexes kSerials and is handed to the site's Id() and ChannelOf(),
// so it has to match the device list given to StartLogic.
enum Device { Gate, Annex, Yard, Desk, Cam };
const char* const kSerials[] = {"KVVT8601", "KVVT8602", "KVVT8603", "KVMS8604", "KVC8605"};
// Ids past 32 bits, as a grown installation has: neither a station nor a monitor may be narrowed.
constexpr qint64 kFirstId = 7000000001LL;
// Kinds of tree nodes, as the check box helpers take them together with an id. A station is looked
// up with the first and its monitors with the second.
constexpr int kDeviceNode = 2;
constexpr int kChannelNode = 3;

// Gives null if the module does not offer this interface, which Start() checks before it goes on.
MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

class AnnouncementSite : public LogicSite
{
public:
    bool Start()
    {
        // Has to come before the devices are added in StartLogic, as they take their ids from this
        // start value.
        StartIdsAt(kFirstId);
        // Talk() is asked only after the logic has started, because the second half of the
        // condition is skipped when the first one fails.
        if (!StartLogic(kSite,
                        {{"Gate", "10.4.6.10"}, {"Annex", "10.4.6.20"}, {"Yard", "10.4.6.30"}, {"Desk", "10.4.6.40"},
                         {"Cam", "10.4.6.50"}},
                        false) ||
            Talk() == nullptr)
            return false;
        Talk()->SetDeviceManager(Logic());
        Env().UseAsProgramFolder();   // the page reads its style sheet under the current folder
        return true;
    }
    // The number is the position among the station's monitors, from 0, not the room: Monitor(Gate,
    // 1) is room 102.
    qint64 Monitor(Device device, int number) const { return ChannelOf(device, MeridLogic::ChannelIndoorMonitor, number); }
};

// What the simulated monitor of a room took in, each as title and content with a bar between: a
// title Notice without content reads "Notice|". The latest one is at the back.
std::vector<std::string> Received(Device device, int room)
{
    std::vector<std::string> texts;
    for (const Sim::SimAnnouncement& announcement : Sim::Site::Instance()->IndoorMonitorAnnouncements(kSerials[device], room))
        texts.push_back(announcement.title + "|" + announcement.content);
    return texts;
}

} // namespace

// One site object serves all the tests and is started and stopped around each of them, while the
// page is made new. Tests tick monitors in the tree, type the texts and press Send, then look on
// both sides: at the notices and boxes the operator gets, and at what the simulated monitors
// received.
class TestVideoTalkAnnouncementWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theTreeListsDoorStationsWithTheirIndoorMonitors();
    void theTitleIsCutTo63Bytes_data();
    void theTitleIsCutTo63Bytes();
    void aTitleIsCutFromItsEnd();
    void theContentIsCutTo255BytesFromItsEnd();
    void monitorsUnderTwoStationsGetOneSendEach();
    void refusedSendsSendNothing_data();
    void refusedSendsSendNothing();
    void aFailedAnswerEnablesSendAgain();

private:
    template <typename T>
    T* Child(const char* name) const
    {
        return m_page->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* Title() const { return Child<QLineEdit>("edtTitle"); }
    QTextEdit* Content() const { return Child<QTextEdit>("edtContent"); }
    QPushButton* Send() const { return Child<QPushButton>("btnSend"); }
    MeridComponent::GroupTreeCtrl* Tree() const { return m_page->GetGroupTreeCtrl(); }
    bool Tick(int kind, qint64 id) { return TreeCheckBox::Click(Tree(), kind, id); }
    QStringList Boxes() { return m_site.Env().Boxes().ShownTexts(); }

    // Declared before the page, so that it outlives it.
    AnnouncementSite m_site;
    std::unique_ptr<VideoTalkAnnouncementWidget> m_page;
    QStringList m_notices;
};

void TestVideoTalkAnnouncementWidget::init()
{
    QVERIFY(m_site.Start());
    // The list belongs to the test object and not to the page, so notices of the previous test
    // would still be in it.
    m_notices.clear();
    VideoTalkServices services;
    services.deviceManager = LogicSite::Logic();
    services.videoTalk = Talk();
    // Collects the texts of prompts of kind 1. A notice with another title or kind is left out, so
    // a test that waits for its text fails.
    services.notify = [this](const QString& title, const QString& text, int kind) {
        if (title == QLatin1String("Prompt") && kind == 1)
            m_notices << text;
    };
    m_page.reset(new VideoTalkAnnouncementWidget(services));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestVideoTalkAnnouncementWidget::cleanup()
{
    // The page holds pointers to the device manager and the video talk module, so it goes before
    // the logic stops.
    m_page.reset();
    m_site.StopLogic();
}

void TestVideoTalkAnnouncementWidget::theTreeListsDoorStationsWithTheirIndoorMonitors()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("VideoTalkAnnouncementWidget"));
    QCOMPARE(m_page->size(), QSize(975, 636));
    QCOMPARE(m_page->minimumSize(), QSize(900, 600));
    QVERIFY(m_page->styleSheet().contains(QStringLiteral("VideoTalkAnnouncementWidget")));
    // A limit in characters, which cannot keep the bytes in check: 63 characters of three bytes
    // each are 189 bytes. The cut by bytes is tested separately below.
    QCOMPARE(Title()->maxLength(), 63);
    // The tree has to lie exactly over this widget and follow it when the page is resized. Both
    // are compared with a wait, as the layout settles through events.
    auto* placeholder = Child<QWidget>("wgtGroupTreeCtrl");
    QVERIFY(placeholder && Tree());
    QCOMPARE(placeholder->width(), 200);
    QTRY_COMPARE(Tree()->geometry(), placeholder->geometry());
    m_page->resize(1200, 700);
    QTRY_COMPARE(Tree()->geometry(), placeholder->geometry());
    QCOMPARE(Tree()->geometry().height(), 700);

    // The management station and the camera are in the site too, but must not be listed.
    QCOMPARE(TreeCheckBox::ShownIds(Tree(), kDeviceNode),
             (QSet<qint64>{m_site.Id(Gate), m_site.Id(Annex), m_site.Id(Yard)}));
    // Below the stations their indoor monitors only, each with a check box.
    QCOMPARE(TreeCheckBox::ShownIds(Tree(), kChannelNode),
             (QSet<qint64>{m_site.Monitor(Gate, 0), m_site.Monitor(Gate, 1), m_site.Monitor(Annex, 0),
                           m_site.Monitor(Annex, 1)}));
    QCOMPARE(TreeCheckBox::Mark(Tree(), kChannelNode, m_site.Monitor(Gate, 0)), int(Qt::Unchecked));
    // Shows that the ids in use really are beyond 2147483647; with small ones a narrowed id would
    // go unnoticed in all these tests.
    QVERIFY(m_site.Monitor(Gate, 0) > qint64(INT32_MAX));

    // The other trees over the client's shared model do not list the monitors.
    MeridModel::GroupTreeModel shared(LogicSite::Logic(), 1);
    MeridComponent::GroupTreeCtrl plain;
    plain.SetModel(&shared);
    // The video channel of the same station is shown, so the monitor missing in the next check is
    // left out by its kind and not because the tree lists no channels.
    QVERIFY(TreeCheckBox::Shown(&plain, kChannelNode, m_site.ChannelOf(Gate, MeridLogic::ChannelVideo, 0)).isValid());
    QVERIFY(!TreeCheckBox::Shown(&plain, kChannelNode, m_site.Monitor(Gate, 0)).isValid());

    Tree()->expandAll();
    QTest::keyClicks(Title(), QStringLiteral("Water off"));
    QTest::keyClicks(Content(), QStringLiteral("From 9 to 12 \"tomorrow\""));
    QVERIFY(Tick(kChannelNode, m_site.Monitor(Gate, 0)));
    const QImage shot = m_page->grab().toImage();
    shot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/intercom_announcement.png"));
    // The two-tone line under the buttons, from beside the tree to the right edge.
    const int x = placeholder->geometry().right() + 5;
    const int y = Send()->geometry().bottom() + 5;
    // Left end, middle and the last pixel column, which is width - 1 since the columns count from
    // 0.
    for (const int at : {x, (x + m_page->width()) / 2, m_page->width() - 1}) {
        QCOMPARE(QColor(shot.pixel(at, y)), QColor(26, 29, 32));
        // The upper row of the line is dark at all three points. The lower, lighter row does not
        // reach the left end: there the pixel has the colour of the one below it, the plain
        // background.
        QCOMPARE(QColor(shot.pixel(at, y + 1)), at == x ? QColor(shot.pixel(at, y + 2)) : QColor(77, 82, 88));
    }
}

void TestVideoTalkAnnouncementWidget::theTitleIsCutTo63Bytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("pasted");
    // 21 of these make exactly 63 bytes, so the 22nd has to go, although 22 characters are far
    // below the length limit of the field.
    const QString three = QString(QChar(0x4E2D));            // three bytes in UTF-8
    const QString four = QString::fromUtf8("\xF0\x9F\x94\x94");  // four bytes, two UTF-16 units
    QTest::newRow("63 letters") << QString(63, QLatin1Char('a')) << QString(63, QLatin1Char('a')) << false;
    QTest::newRow("a 64th letter cannot be typed") << QString(64, QLatin1Char('a')) << QString(63, QLatin1Char('a'))
                                                   << false;
    QTest::newRow("22 characters of 3 bytes") << three.repeated(22) << three.repeated(21) << false;
    QTest::newRow("22 characters of 3 bytes pasted") << three.repeated(22) << three.repeated(21) << true;
    // 62 + 3 bytes are 65. The last character goes as a whole, which leaves 62 bytes and not 63.
    QTest::newRow("62 letters and one of 3 bytes") << QString(62, QLatin1Char('b')) + three
                                                   << QString(62, QLatin1Char('b')) << false;
    // 16 of them are 64 bytes and 15 are 60. Each takes two UTF-16 units, so a cut that went by
    // units could leave half a character at the end.
    QTest::newRow("no half of a 4-byte character") << four.repeated(16) << four.repeated(15) << true;
}

void TestVideoTalkAnnouncementWidget::theTitleIsCutTo63Bytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, pasted);
    Title()->setFocus();
    // insert() brings the whole text in one change, as a paste does, so the page has to cut
    // several characters at once. Typed text comes a character at a time and is never far above
    // the limit.
    if (pasted)
        Title()->insert(typed);
    else
        TypeText(Title(), typed);
    QCOMPARE(Title()->text(), kept);
    QVERIFY(Title()->text().toUtf8().size() <= 63);
}

void TestVideoTalkAnnouncementWidget::aTitleIsCutFromItsEnd()
{
    // At the limit in bytes, a letter typed in front stays, the last character goes, the cursor stays.
    const QString three = QString(QChar(0x4E2D));
    // 21 times 3 is 63 bytes, so the field is full before the letter is typed.
    Title()->setText(three.repeated(21));
    Title()->setCursorPosition(0);
    Title()->setFocus();
    TypeText(Title(), QStringLiteral("Z"));
    // The letter makes 64 bytes. Taking the last character off leaves 1 + 20 * 3 = 61.
    QCOMPARE(Title()->text(), QStringLiteral("Z") + three.repeated(20));
    // Setting a new text moves the cursor of a line edit to the end, so the page has to put it
    // back after its cut.
    QCOMPARE(Title()->cursorPosition(), 1);
}

void TestVideoTalkAnnouncementWidget::theContentIsCutTo255BytesFromItsEnd()
{
    const QString three = QString(QChar(0x4E2D));
    struct Paste
    {
        QString text;
        QString kept;
    };
    // 300 one-byte letters are cut to 255, and 100 characters of three bytes to 85, which are 255
    // bytes as well. The last text has exactly 255 bytes and must stay whole.
    const Paste pastes[] = {
        {QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
        {three.repeated(100), three.repeated(85)},
        {QString(255, QLatin1Char('y')), QString(255, QLatin1Char('y'))},
    };
    for (const Paste& paste : pastes) {
        Content()->clear();
        Content()->insertPlainText(paste.text);
        QCOMPARE(Content()->toPlainText(), paste.kept);
    }

    // At the limit, a letter typed in the middle stays and the last one goes; the cursor stays after it.
    QString full(250, QLatin1Char('a'));
    // 250 + 5 = 255 bytes, just full. The distinct letters at the end show which ones a cut takes
    // away.
    full += QStringLiteral("vwxyz");
    Content()->setPlainText(full);
    QCOMPARE(Content()->toPlainText(), full);
    QTextCursor cursor = Content()->textCursor();
    cursor.setPosition(10);
    // textCursor() returns a copy, so the new position has no effect until the cursor is set back.
    Content()->setTextCursor(cursor);
    Content()->setFocus();
    QTest::keyClicks(Content(), QStringLiteral("Q"));
    QCOMPARE(Content()->toPlainText(), QString(10, QLatin1Char('a')) + QLatin1Char('Q') + QString(240, QLatin1Char('a')) +
                                           QStringLiteral("vwxy"));
    // Position 10 plus the typed letter. A cursor thrown to the end by the cut would stand at 255.
    QCOMPARE(Content()->textCursor().position(), 11);
    // The page keeps cutting after its own edit.
    QTest::keyClicks(Content(), QStringLiteral("R"));
    // The second letter pushes out the y, as the first did the z.
    QVERIFY(Content()->toPlainText().endsWith(QStringLiteral("aavwx")));
    QCOMPARE(Content()->textCursor().position(), 12);
}

void TestVideoTalkAnnouncementWidget::monitorsUnderTwoStationsGetOneSendEach()
{
    // Room 101 of the Gate alone, and the Annex station, which ticks both its monitors.
    QVERIFY(Tick(kChannelNode, m_site.Monitor(Gate, 0)));
    QVERIFY(Tick(kDeviceNode, m_site.Id(Annex)));
    // One click on the station marks its monitors as well, here the second of them.
    QCOMPARE(TreeCheckBox::Mark(Tree(), kChannelNode, m_site.Monitor(Annex, 1)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(Tree(), kChannelNode, m_site.Monitor(Gate, 1)), int(Qt::Unchecked));
    // The curly quotes take three bytes each in UTF-8, so the comparison with what arrived also
    // shows that the title is not garbled on the way.
    const QString title = QString::fromUtf8("Water \xE2\x80\x9Coff\xE2\x80\x9D");
    TypeText(Title(), title);
    QTest::keyClicks(Content(), QStringLiteral("From 9 to 12 \"tomorrow\""));

    QTest::mouseClick(Send(), Qt::LeftButton);
    QVERIFY(Boxes().isEmpty());
    // Checked right after the click: Send is locked before any station has answered.
    QVERIFY(!Send()->isEnabled());
    QCOMPARE(m_notices, QStringList{QStringLiteral("Announcement is sending, please waiting...")});

    const std::string sent = title.toUtf8().toStdString() + "|From 9 to 12 \"tomorrow\"";
    QTRY_COMPARE(Received(Annex, 202), std::vector<std::string>{sent});
    QTRY_COMPARE(Received(Gate, 101), std::vector<std::string>{sent});
    // Rooms 201 and 202 belong to the one send to the Annex.
    QCOMPARE(Received(Annex, 201), std::vector<std::string>{sent});
    QVERIFY(Received(Gate, 102).empty());
    // One answer per station, each enabling Send.
    QTRY_COMPARE(m_notices.count(QStringLiteral("Announcement send complete!")), 2);
    QVERIFY(Send()->isEnabled());
    // One notice for the sending, although two stations are addressed, and one for each answer.
    QCOMPARE(m_notices.size(), 3);

    // An empty content goes too; the texts and the marks stay for the next one.
    QCOMPARE(Title()->text(), title);
    Content()->clear();
    QTest::mouseClick(Send(), Qt::LeftButton);
    QTRY_COMPARE(Received(Gate, 101).size(), size_t(2));
    QCOMPARE(Received(Gate, 101).back(), title.toUtf8().toStdString() + "|");
    // The list was not emptied, so these are the two answers of the first send and two new ones.
    // It shows that both stations were still marked.
    QTRY_COMPARE(m_notices.count(QStringLiteral("Announcement send complete!")), 4);

    // Clear empties the texts and leaves the marks.
    QTest::mouseClick(Child<QPushButton>("btnClear"), Qt::LeftButton);
    QVERIFY(Title()->text().isEmpty() && Content()->toPlainText().isEmpty());
    QCOMPARE(TreeCheckBox::Mark(Tree(), kChannelNode, m_site.Monitor(Gate, 0)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(Tree(), kDeviceNode, m_site.Id(Annex)), int(Qt::Checked));
}

void TestVideoTalkAnnouncementWidget::refusedSendsSendNothing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("monitorTicked");   // room 101, else only the Yard station, which has none
    QTest::addColumn<QString>("box");
    // Each row breaks one rule and keeps the others, so the expected box can come from that rule
    // alone.
    QTest::newRow("no title") << "" << "text" << true << "Please input title!";
    QTest::newRow("only a station without monitors") << "Notice" << "text" << false << "Please select a IST!";
    QTest::newRow("apostrophe in the title") << "Ann's" << "text" << true << "Announcement send failed!";
    QTest::newRow("apostrophe in the content") << "Notice" << "it's" << true << "Announcement send failed!";
}

void TestVideoTalkAnnouncementWidget::refusedSendsSendNothing()
{
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(bool, monitorTicked);
    QFETCH(QString, box);
    // Ticking the Yard marks a station without monitors, which leaves nobody to send to.
    QVERIFY(monitorTicked ? Tick(kChannelNode, m_site.Monitor(Gate, 0)) : Tick(kDeviceNode, m_site.Id(Yard)));
    QTest::keyClicks(Title(), title);
    QTest::keyClicks(Content(), content);

    QTest::mouseClick(Send(), Qt::LeftButton);
    QCOMPARE(Boxes(), QStringList{box});
    QCOMPARE(m_site.Env().Boxes().Shown().front().title, QStringLiteral("Prompt"));
    QCOMPARE(m_site.Env().Boxes().Shown().front().buttons, 0x4000);
    // A refused send does not lock the button, and the two texts stay for the operator to correct.
    QVERIFY(Send()->isEnabled());
    QCOMPARE(Title()->text(), title);
    QCOMPARE(Content()->toPlainText(), content);
    // Nothing is expected to happen, so there is no condition to wait for. The pause is several
    // times as long as an answer takes, and something sent in spite of the refusal would show by
    // then.
    QTest::qWait(200);   // an answer would take 40 ms
    QVERIFY(m_notices.isEmpty());
    QVERIFY(Received(Gate, 101).empty());

    // A double quote is no apostrophe.
    if (title.contains(QLatin1Char('\''))) {
        // Done only in the row with the apostrophe in the title. The monitor is still ticked
        // there, so this one character decides between refusal and sending.
        Title()->setText(QStringLiteral("Ann\"s"));
        QTest::mouseClick(Send(), Qt::LeftButton);
        QTRY_COMPARE(Received(Gate, 101).size(), size_t(1));
    }
}

void TestVideoTalkAnnouncementWidget::aFailedAnswerEnablesSendAgain()
{
    // Room 102 is not registered: the Gate answers that none of the targets received it.
    QVERIFY(Tick(kChannelNode, m_site.Monitor(Gate, 1)));
    QTest::keyClicks(Title(), QStringLiteral("Notice"));
    QTest::mouseClick(Send(), Qt::LeftButton);
    QVERIFY(!Send()->isEnabled());
    QTRY_VERIFY(Send()->isEnabled());
    // The failure comes as a notice, not as a box, because it is the answer of the station and not
    // a refusal by the page.
    QCOMPARE(m_notices, (QStringList{QStringLiteral("Announcement is sending, please waiting..."),
                                     QStringLiteral("Announcement send failed!")}));
    QVERIFY(Boxes().isEmpty());

    // Room 101 too: it takes the announcement, room 102 still does not, and the send is not told as complete.
    m_notices.clear();
    // Room 102 is still marked from before, so two monitors are addressed now.
    QVERIFY(Tick(kChannelNode, m_site.Monitor(Gate, 0)));
    QTest::mouseClick(Send(), Qt::LeftButton);
    QVERIFY(!Send()->isEnabled());
    QTRY_VERIFY(Send()->isEnabled());
    QCOMPARE(m_notices, (QStringList{QStringLiteral("Announcement is sending, please waiting..."),
                                     QStringLiteral("Announcement reached 1 of 2 indoor monitors.")}));
    // Room 101 has the announcement once, although the send as a whole was not told as complete.
    QCOMPARE(Received(Gate, 101), std::vector<std::string>{"Notice|"});
    QVERIFY(Received(Gate, 102).empty());

    // Once room 102 registers, the same send goes through.
    QVERIFY(Sim::Site::Instance()->SetIntercomRegistered(kSerials[Gate], 102, true));
    QTest::mouseClick(Send(), Qt::LeftButton);
    QTRY_COMPARE(m_notices.count(QStringLiteral("Announcement send complete!")), 1);
    // A single entry: the two earlier sends were not kept for room 102 and delivered later.
    QCOMPARE(Received(Gate, 102), std::vector<std::string>{"Notice|"});
}

// The moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVideoTalkAnnouncementWidget)
#include "tst_videotalkannouncementwidget.moc"
