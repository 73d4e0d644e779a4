// The alarm type catalogue: lists, membership tests, texts and the default-scheme test.
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "System/qsystem.h"
#include "View/Common/alarmtypename.h"
#include "support/korvanetestenv.h"

class TestAlarmTypeCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void ivsListFollowsTheLanguage();
    void membershipTests();
    void recordsRouteByType();
    void voltageText();
    void defaultSchemes();
};

void TestAlarmTypeCatalogue::ivsListFollowsTheLanguage()
{
    KorvaneTestEnv env;
    QSystem* system = QSystem::GetInstance();
    for (const char* code : {"en", "ZH_CN", ""}) {
        system->m_SettingsInfo.LanguageCode = QLatin1String(code);
        QCOMPARE(GetIvsAlarmTypes().size(), 24);
        QVERIFY(!GetIvsAlarmTypes().contains(307));
    }
    system->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    const QList<int> chinese = GetIvsAlarmTypes();
    QCOMPARE(chinese.size(), 28);
    QCOMPARE(chinese.mid(6, 4), QList<int>({307, 311, 309, 578}));
    QCOMPARE(GetACSNormalEventTypes().size(), 23);
    QCOMPARE(GetACSNormalEventTypes().last(), 160);
    system->m_SettingsInfo.LanguageCode = QStringLiteral("en");
}

void TestAlarmTypeCatalogue::membershipTests()
{
    const struct
    {
        int type;
        bool alarm;
        bool acs;
        bool channel;
    } cases[] = {
        {22, true, true, false},   {2, true, true, false},    {101, false, true, false}, {100, false, false, false},
        {198, false, true, false}, {199, false, false, false}, {24, true, false, false}, {28, true, false, false},
        {3, true, false, true},    {903, true, false, true},  {833, true, false, true},  {1054, false, false, false},
    };
    for (const auto& c : cases) {
        QVERIFY2(IsAlarmEventType(c.type) == c.alarm, qPrintable(QString::number(c.type)));
        QVERIFY2(IsACSEventType(c.type) == c.acs, qPrintable(QString::number(c.type)));
        QVERIFY2(IsChannelAlarmType(c.type) == c.channel, qPrintable(QString::number(c.type)));
    }
}

void TestAlarmTypeCatalogue::recordsRouteByType()
{
    AlarmEvent_t event;
    QCOMPARE(event.key.AlarmType, -1);
    QCOMPARE(event.nStatus, -1);
    QVERIFY(!event.IsAlarmEvent() && !event.IsACSEvent());
    event.key.AlarmType = 22;
    QVERIFY(event.IsAlarmEvent() && event.IsACSEvent());
    // The extra text copies whole, all 256 bytes.
    std::memset(event.szExtraText, 'k', sizeof event.szExtraText);
    const AlarmEvent_t copy = event;
    QCOMPARE(std::memcmp(copy.szExtraText, event.szExtraText, sizeof event.szExtraText), 0);
}

void TestAlarmTypeCatalogue::voltageText()
{
    QCOMPARE(GetAlarmTypeText(27, true), QStringLiteral("Voltage Alarm"));
    QCOMPARE(GetAlarmTypeText(27, false), GetAlarmTypeName(27));
    QCOMPARE(GetAlarmTypeText(28, true), GetAlarmTypeName(28));
}

void TestAlarmTypeCatalogue::defaultSchemes()
{
    AlarmScheme_t scheme;
    QVERIFY(IsAlarmSchemeDefault(&scheme));
    scheme.stBaseInfo.bSendEmail = true;
    scheme.stLinkVideoInfo.stSplitInfo.count = 4;
    QVERIFY(IsAlarmSchemeDefault(&scheme));
    AlarmScheme_t output;
    output.lstLinkAlarmOut.append(LinkAlarmOut_t());
    QVERIFY(!IsAlarmSchemeDefault(&output));
    AlarmScheme_t twoPeriods;
    twoPeriods.lstDefenceTime[1] = {DefenceTime_t{0, 43199}, DefenceTime_t{43200, 86399}};
    QVERIFY(!IsAlarmSchemeDefault(&twoPeriods));
    AlarmScheme_t on;
    on.bOpen = true;
    QVERIFY(!IsAlarmSchemeDefault(&on));
    QVERIFY(!IsAlarmSchemeDefault(nullptr));
}

QTEST_MAIN(TestAlarmTypeCatalogue)
#include "tst_alarmtypecatalogue.moc"
