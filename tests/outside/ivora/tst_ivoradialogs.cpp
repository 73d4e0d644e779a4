/*
 * Checks how rules are read from a device's JSON text and how their enable flags are written back,
 * then drives two configuration dialogs by their buttons. The rule tests share one text with three
 * rules, which ReadRules turns into entries and WithEnableFlags rewrites. The dialog tests set a
 * channel or leave it out, call showConfig, click buttons found by object name and read the codes
 * that IvsConfigResult carries.
 */
#include <QtTest>

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include "ivora/ivoraruletext.h"
#include "ivora/qivsipcconfig.h"
#include "ivora/qivssdconfig.h"

namespace {

// Three rules: enabled by its own run; disabled with no run over the enable byte; enabled inside a run
// that also carries bytes beyond it.
QByteArray RuleText()
{
    // The name takes 5 bytes and the zeros 123, so the 1 lands at offset 128, the enable byte. The
    // bytes after it show whether a change touches its neighbours.
    const QByteArray third = QByteArray("Fence") + QByteArray(123, '\0') + '\x01' + QByteArray(3, '\0') + "tail";
    // Each pair in Data is a run: the offset where it starts in the record, and its bytes in
    // base64. Offsets that no run covers are simply absent.
    return R"({"result":true,"params":{"table":{"Rules":[)"
           R"({"Type":2,"Size":681616,"Data":[[0,"UnVsZTE="],[128,"AQ=="]]},)"
           R"({"Type":3,"Size":681624,"Data":[[0,"R2F0ZQ=="],[2000,"BwcH"]]},)"
           R"({"Type":5,"Size":341976,"Data":[[0,")" +
           third.toBase64() + R"("]]}]}},"id":7})";
}

// QVERIFY returns from this helper only: a missing button is recorded as a failure, and the
// calling test goes on.
void Click(QWidget* dialog, const char* button)
{
    QPushButton* pushButton = dialog->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(pushButton);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

} // namespace

class TestIvoraDialogs : public QObject
{
    Q_OBJECT

private slots:
    void rulesAreReadFromTheirRecordsRuns()
    {
        std::vector<Ivora::RuleEntry> rules;
        QVERIFY(Ivora::ReadRules(RuleText(), &rules));
        QCOMPARE(int(rules.size()), 3);
        QCOMPARE(rules[0].name, QStringLiteral("Rule1"));
        QCOMPARE(rules[0].type, 2);
        QVERIFY(rules[0].enabled);
        QCOMPARE(rules[1].name, QStringLiteral("Gate"));
        // Gate has runs at 0 and 2000 but none over offset 128, and a missing enable byte reads as
        // off.
        QVERIFY(!rules[1].enabled);
        QCOMPARE(rules[2].name, QStringLiteral("Fence"));
        QVERIFY(rules[2].enabled);
    }

    void enableFlagsAreWrittenIntoTheRuns()
    {
        QByteArray written;
        // Each flag is the opposite of the rule's present state. Enabling the second rule needs a
        // byte at an offset that no run of it covers yet.
        QVERIFY(Ivora::WithEnableFlags(RuleText(), {false, true, false}, &written));
        // The source text begins with "result", so the order of the keys is not kept; the values
        // are.
        QVERIFY(written.startsWith("{\"params\":{\"table\":{\"Rules\":["));
        QVERIFY(written.contains("\"id\":7"));
        std::vector<Ivora::RuleEntry> rules;
        QVERIFY(Ivora::ReadRules(written, &rules));
        QCOMPARE(int(rules.size()), 3);
        QVERIFY(!rules[0].enabled);
        QVERIFY(rules[1].enabled);
        QVERIFY(!rules[2].enabled);
        QCOMPARE(rules[2].name, QStringLiteral("Fence"));
        // Bytes beyond the enable byte travel as they were.
        QVERIFY(written.contains("[2000,\"BwcH\"]"));
        // The same run as in RuleText with only the byte at 128 changed from 1 to 0, so its length
        // and the bytes after it must match.
        const QByteArray tail = QByteArray("Fence") + QByteArray(123, '\0') + '\0' + QByteArray(3, '\0') + "tail";
        QVERIFY(written.contains(tail.toBase64()));
        // Writing the flags it has gives the same rules back.
        QByteArray again;
        // Equal byte for byte, so the run added for the second rule is reused and not added again.
        QVERIFY(Ivora::WithEnableFlags(written, {false, true, false}, &again));
        QCOMPARE(again, written);
    }

    void textsOfAnotherFormAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("{\"params\":");
        QTest::newRow("no table") << QByteArray(R"({"params":{"caps":{}},"id":1})");
        QTest::newRow("rules not a list") << QByteArray(R"({"params":{"table":{"Rules":{}}},"id":1})");
        // The table and the list are fine here, but without Data there is no record to take a name
        // or a flag from.
        QTest::newRow("a rule without data") << QByteArray(R"({"params":{"table":{"Rules":[{"Type":2}]}},"id":1})");
    }

    void textsOfAnotherFormAreRefused()
    {
        QFETCH(QByteArray, text);
        std::vector<Ivora::RuleEntry> rules;
        QVERIFY(!Ivora::ReadRules(text, &rules));
        QByteArray out;
        QVERIFY(!Ivora::WithEnableFlags(text, {}, &out));
        // A count that is not the rules' own is refused too.
        QVERIFY(!Ivora::WithEnableFlags(RuleText(), {true}, &out));
    }

    // Without a device channel nothing is listed and nothing can be written: Apply and Save report their
    // failure, Back goes back.
    void buttonsReportTheirResults()
    {
        // No device channel is set, only the counts of channels and alarm outputs, 4 and 2, that
        // are read back at the end.
        QIvsSDConfig dialog;
        dialog.setConfigType(19);
        dialog.setChannelNum(4, 2);
        dialog.show();
        dialog.showConfig();
        QCOMPARE(dialog.ruleList()->count(), 0);
        QSignalSpy results(&dialog, &QIvsDeviceRuleConfigBase::IvsConfigResult);
        Click(&dialog, "m_btnApply");
        Click(&dialog, "m_btnSave");
        Click(&dialog, "m_btnBack");
        QCOMPARE(results.count(), 3);
        // The code is the signal's first argument: 1 for the failed Apply, 3 for the failed Save
        // and 4 for Back, in the order of the clicks.
        QCOMPARE(results.at(0).at(0).toInt(), 1);
        QCOMPARE(results.at(1).at(0).toInt(), 3);
        QCOMPARE(results.at(2).at(0).toInt(), 4);
        QCOMPARE(dialog.channelCount(), 4);
        QCOMPARE(dialog.alarmOutCount(), 2);
    }

    void aPlatformChannelIsShownAndNotWritten()
    {
        QIvsIPCConfig dialog;
        // The handle is 2^32 + 1, too large for 32 bits, and the channel is given as a text, which
        // the dialog shows unchanged.
        dialog.setDeviceChannelInfo_orbsdk(0x100000001LL, QStringLiteral("1000$1$0$5"));
        dialog.showConfig();
        QCOMPARE(dialog.channelText(), QStringLiteral("Channel 1000$1$0$5"));
        QSignalSpy results(&dialog, &QIvsDeviceRuleConfigBase::IvsConfigResult);
        dialog.show();
        Click(&dialog, "m_btnApply");
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toInt(), 1);

        // A device channel given afterwards takes its place.
        dialog.setDeviceChannelInfo(42LL, 2);
        dialog.showConfig();
        // Channel numbers count from 0 in the call and from 1 on screen, so 2 is shown as "Channel
        // 3".
        QCOMPARE(dialog.channelText(), QStringLiteral("Channel 3"));
    }
};

QTEST_MAIN(TestIvoraDialogs)
#include "tst_ivoradialogs.moc"
