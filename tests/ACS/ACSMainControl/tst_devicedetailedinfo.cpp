// The controller detail dialog: what the console reads of a device and which rows the operator sees.
#include <QLabel>
#include <QtTest>

#include "ACS/ACSMainControl/devicedetailedinfo.h"
#include "support/logicsite.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="DDI-AC-1" address="10.8.0.8" port="37777" typeCode="12"
          version="V2.8.1" model="ASC-1204">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
  <Device kind="recorder" name="Hall NVR" serial="DDI-NVR-1" address="10.8.0.9" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Hall"/>
  </Device>
</SimSite>
)";

QString Value(const DeviceDetailedInfo& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QLatin1String(name))->text();
}
} // namespace

class TestDeviceDetailedInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readsControllerRecord();
    void anyDeviceReadsAsAccessController();
    void unknownDeviceOpensNothing();
    void dialogShowsSevenRows();

private:
    LogicSite m_site;
};

void TestDeviceDetailedInfo::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.0.8"}, {"Hall NVR", "10.8.0.9"}}, false));
}

void TestDeviceDetailedInfo::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestDeviceDetailedInfo::readsControllerRecord()
{
    DeviceDetailedInfo_t info;
    QVERIFY(DeviceDetailedInfo::ReadDeviceInfo(LogicSite::Logic(), m_site.Id(0), info));
    QCOMPARE(info.title, QStringLiteral("Office Doors"));
    QCOMPARE(info.ip, QStringLiteral("10.8.0.8"));
    QCOMPARE(info.deviceType, QStringLiteral("Access Controller"));
    QCOMPARE(info.state, QStringLiteral("Online"));
    QCOMPARE(info.channelCount, 2);
    QCOMPARE(info.model, QStringLiteral("ASC-1204"));
    QCOMPARE(info.serialNumber, QStringLiteral("DDI-AC-1"));
    // The firmware reports no build text: the version row is the version and one blank.
    QCOMPARE(info.version, QStringLiteral("V2.8.1 "));
}

void TestDeviceDetailedInfo::anyDeviceReadsAsAccessController()
{
    DeviceDetailedInfo_t info;
    QVERIFY(DeviceDetailedInfo::ReadDeviceInfo(LogicSite::Logic(), m_site.Id(1), info));
    QCOMPARE(info.deviceType, QStringLiteral("Access Controller"));
    QCOMPARE(info.channelCount, 0);
}

void TestDeviceDetailedInfo::unknownDeviceOpensNothing()
{
    DeviceDetailedInfo_t info;
    info.title = QStringLiteral("untouched");
    QVERIFY(!DeviceDetailedInfo::ReadDeviceInfo(LogicSite::Logic(), 987654, info));
    QCOMPARE(info.title, QStringLiteral("untouched"));
}

void TestDeviceDetailedInfo::dialogShowsSevenRows()
{
    DeviceDetailedInfo dialog;
    DeviceDetailedInfo_t info;
    QVERIFY(DeviceDetailedInfo::ReadDeviceInfo(LogicSite::Logic(), m_site.Id(0), info));
    info.recordCount = 12;
    info.alarmRecordCount = 3;
    dialog.SetDeviceInfo(info);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Device Detailed Infomation"));

    QStringList shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->objectName().startsWith(QLatin1String("label_")))
            shown << label->text();
    }
    shown.sort();
    QCOMPARE(shown, QStringList({"Device Channel:", "Device IP:", "Device Model:", "Device State:", "Device Type:",
                                 "Version Number:"}));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("label"))->isVisible());
    for (const char* hidden : {"labelSerialNum", "labelRecordNum", "labelAlarmRecordNum", "label_7", "label_9",
                               "label_10"})
        QVERIFY2(!dialog.findChild<QLabel*>(QLatin1String(hidden))->isVisible(), hidden);
    QCOMPARE(Value(dialog, "labelChannel"), QStringLiteral("2"));
    QCOMPARE(Value(dialog, "labelRecordNum"), QStringLiteral("12"));
    QCOMPARE(Value(dialog, "labelVersionNum"), QStringLiteral("V2.8.1 "));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("labelIP"))->textInteractionFlags() &
            Qt::TextSelectableByMouse);
}

QTEST_MAIN(TestDeviceDetailedInfo)
#include "tst_devicedetailedinfo.moc"
