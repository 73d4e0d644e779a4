// The notification page of the event linkage editor: its one switch shows and hands back the alarm sound
// and leaves the record's other two flags alone.

#include <QtTest>

#include "ACS/ACSLogManager/acseventnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "lxgui/lxswitchbutton.h"

class TestACSEventNotifyEditor : public QObject
{
    Q_OBJECT
private slots:
    void switchCarriesOnlyTheSound();
};

void TestACSEventNotifyEditor::switchCarriesOnlyTheSound()
{
    ACSEventNotifyEditor page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* sound = page.findChild<LXGUI::LXSwitchButton*>(QStringLiteral("btnAlarmSound"));
    QVERIFY(sound);
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Alarm Sound:"));
    QVERIFY(!sound->isToggled());

    AlarmSchemeBase_t all;
    all.bOpenSound = all.bEmapTwinkle = all.bSendEmail = true;
    page.SetSchemeBaseInfo(all);
    QVERIFY(sound->isToggled());
    // Read back unchanged: the value last set.
    AlarmSchemeBase_t read;
    QCOMPARE(page.GetSchemeBaseInfo(read), 0);
    QVERIFY(read.bOpenSound && !read.bEmapTwinkle && !read.bSendEmail);

    // The operator turns the sound off: the other flags of the record stay as they were.
    QTest::mouseClick(sound, Qt::LeftButton);
    QCOMPARE(page.GetSchemeBaseInfo(all), 0);
    QVERIFY(!all.bOpenSound);
    QVERIFY(all.bEmapTwinkle && all.bSendEmail);
}

QTEST_MAIN(TestACSEventNotifyEditor)
#include "tst_acseventnotifyeditor.moc"
