// The event person panel: which rows and captions an event shows, the controller it reads from the device
// manager, and the photo it finds in PersonPic.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"

namespace {

// The one controller the panel tests read. Its name and address are repeated in initTestCase(),
// and modeFollowsEventType() expects its address and model back as row texts, so a change here has
// to be made there too.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="EPI-AC-1" address="10.8.2.8" port="37777" typeCode="12"
          model="ASC-1204">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Samples one pixel, which is enough because the test photo is a single colour: for a 150 x 200
// picture it reads (75, 100). A label with no pixmap gives an invalid colour.
QColor CentreColour(const QLabel* label)
{
    const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestEventPersonInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Not a test itself: QtTest calls it by its _data suffix to fill the rows, then runs
    // modeFollowsEventType() once per row.
    void modeFollowsEventType_data();
    void modeFollowsEventType();
    void deviceThenPersonInOnePanel();
    void photoFromPersonPic();

private:
    // The name has to be the object name of a label somewhere inside the panel, since callers use
    // the result without a null check.
    QLabel* Label(const EventPersonInfo& panel, const char* name) const
    {
        return panel.findChild<QLabel*>(QLatin1String(name));
    }
    QString Text(const EventPersonInfo& panel, const char* name) const { return Label(panel, name)->text(); }

    // Started once and shared by the tests; each test, and each data row, builds a panel of its
    // own, so no shown state carries over.
    LogicSite m_site;
};

void TestEventPersonInfo::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.2.8"}}, false));
    m_site.Env().UseAsProgramFolder();   // the skin's default pictures
    const QString folder = m_site.Env().ConfigDir() + QStringLiteral("/PersonPic");
    QVERIFY(QDir().mkpath(folder));
    // Square on purpose, unlike the label: a scaling that kept the proportions would give 150 x
    // 150, not the 150 x 200 that photoFromPersonPic() expects. PNG is lossless, so the green can
    // be compared exactly.
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QVERIFY(photo.save(folder + QStringLiteral("/bob.png")));
}

// Also runs when initTestCase() has failed. The panels are locals of the tests, so none is left
// when the logic stops.
void TestEventPersonInfo::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestEventPersonInfo::modeFollowsEventType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("device");
    // Event types about the controller itself, then those about a person. The number names the
    // row, so a failure shows its type.
    for (int type : {2, 22, 23, 105, 107, 123, 131})
        QTest::newRow(qPrintable(QString::number(type))) << type << true;
    for (int type : {104, 109, 121, 143})
        QTest::newRow(qPrintable(QString::number(type))) << type << false;
}

void TestEventPersonInfo::modeFollowsEventType()
{
    QFETCH(int, type);
    QFETCH(bool, device);
    EventPersonInfo panel(LogicSite::Logic(), nullptr);
    // isVisible() is false for children of an unshown panel: without this the person rows would
    // fail and the hidden-label checks of the device rows would prove nothing.
    panel.show();
    EventPersonData_t data;
    data.iDeviceID = m_site.Id(0);
    data.iEventType = type;
    data.strDoorName = QStringLiteral("Office Doors/Main Door");
    data.strTime = QStringLiteral("2024-02-29 10:00:00");
    // Set for device rows too, where "Access Controller" must show in its place.
    data.strName = QStringLiteral("Bob");
    panel.SetEventInfo(data);
    QCOMPARE(Label(panel, "picFaceIcon")->isVisible(), !device);
    for (const char* name : {"lblTel", "lblTelText", "lblIDNum", "lblIDNumText"})
        QCOMPARE(Label(panel, name)->isVisible(), !device);
    QCOMPARE(Text(panel, "lblJobNum"), device ? QStringLiteral("Device IP:") : QStringLiteral("Job Number:"));
    QCOMPARE(Text(panel, "lblNameText"), device ? QStringLiteral("Access Controller") : QStringLiteral("Bob"));
    QCOMPARE(Text(panel, "lblDoorText"), data.strDoorName);
    QCOMPARE(Label(panel, "lblDoorText")->toolTip(), data.strDoorName);
    QCOMPARE(Label(panel, "lblTimeText")->toolTip(), data.strTime);
    // The event carries only the device's id, so these texts have to come from the device manager.
    if (device) {
        QCOMPARE(Text(panel, "lblJobNumText"), QStringLiteral("10.8.2.8"));
        QCOMPARE(Text(panel, "lblGenderText"), QStringLiteral("ASC-1204"));
        QCOMPARE(Text(panel, "lblDepartmentText"), QStringLiteral("Online"));
        QCOMPARE(Text(panel, "lblCardNumText"), QStringLiteral("2"));
    }
}

// Goes from device to person in the same panel, so labels hidden and captions changed by the first
// event must be restored by the later one.
void TestEventPersonInfo::deviceThenPersonInOnePanel()
{
    EventPersonInfo panel(LogicSite::Logic(), nullptr);
    panel.show();
    EventPersonData_t device;
    device.iDeviceID = m_site.Id(0);
    device.iEventType = 105;
    panel.SetEventInfo(device);
    QCOMPARE(Text(panel, "lblDepartment"), QStringLiteral("Device State:"));

    // An unknown controller keeps the rows the last one left.
    EventPersonData_t unknown = device;
    unknown.iDeviceID = 4242;
    panel.SetEventInfo(unknown);
    QCOMPARE(Text(panel, "lblJobNumText"), QStringLiteral("10.8.2.8"));

    EventPersonData_t person;
    person.iEventType = 121;
    // The tool tip must hold all 80 letters, whatever the label itself shows of them.
    const QString longName(80, QLatin1Char('N'));
    person.strName = longName;
    person.strTelephone = QStringLiteral("555-0100");
    person.strIDNum = QStringLiteral("ID-9");
    panel.SetEventInfo(person);
    QVERIFY(Label(panel, "picFaceIcon")->isVisible());
    QVERIFY(Label(panel, "lblIDNumText")->isVisible());
    QCOMPARE(Text(panel, "lblDepartment"), QStringLiteral("Department:"));
    QCOMPARE(Text(panel, "lblTelText"), QStringLiteral("555-0100"));
    QCOMPARE(Label(panel, "lblNameText")->toolTip(), longName);
    // Without a person store the card number shows as it came (empty here).
    QCOMPARE(Text(panel, "lblCardNumText"), QString());
}

void TestEventPersonInfo::photoFromPersonPic()
{
    // No device manager is passed: a person event's photo must not depend on one.
    EventPersonInfo panel(nullptr, nullptr);
    QLabel* photo = Label(panel, "picFaceIcon");
    // Taken before the first event, so it is the default picture that an empty photo must restore.
    const QColor initial = CentreColour(photo);
    EventPersonData_t data;
    data.iEventType = 109;
    data.strPhoto = QStringLiteral("bob.png");
    panel.SetEventInfo(data);
    // A 300 x 300 photo stretched to the label.
    QCOMPARE(photo->pixmap(Qt::ReturnByValue).size(), QSize(150, 200));
    QCOMPARE(CentreColour(photo), QColor(Qt::green));

    // A missing file keeps what is shown; an empty photo brings the default back.
    data.strPhoto = QStringLiteral("nobody.png");
    panel.SetEventInfo(data);
    QCOMPARE(CentreColour(photo), QColor(Qt::green));
    data.strPhoto.clear();
    panel.SetEventInfo(data);
    QCOMPARE(CentreColour(photo), initial);
    // Were the default green as well, the colour checks above could not tell it from the photo.
    QVERIFY(initial != QColor(Qt::green));
}

QTEST_MAIN(TestEventPersonInfo)
#include "tst_eventpersoninfo.moc"
