/*
 * Pins the contents of constant tables and the helpers that read them, so an accidental edit to a
 * row, a count or the row order fails here. The code lists, colours and named constants are
 * compared directly. The time labels run from a data table, and the button names are translated
 * under two successive fake translators to show that the texts are rebuilt.
 */
#include <QtTest>

#include "acseventcodes.h"
#include "globalconstants.h"
#include "masterslaveplancolors.h"
#include "playbtnnames.h"
#include "timeofdaytexts.h"

namespace {
// Answers every lookup in the "QObject" context with a marked text, standing in for a loaded .qm file.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QString mark) : m_mark(std::move(mark)) {}
    // A QTranslator with no file loaded reports itself empty, and installTranslator then returns
    // false without announcing a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string tells Qt that this translator has no answer. Blank source texts get no
        // mark either, so unnamed buttons can be checked as empty.
        if (qstrcmp(context, "QObject") != 0 || !sourceText || !*sourceText)
            return QString();
        return m_mark + QString::fromLatin1(sourceText);
    }

private:
    QString m_mark;
};
} // namespace

class TestGlobalTables : public QObject
{
    Q_OBJECT

private slots:
    void acsCodeLists()
    {
        QCOMPARE(int(ACSAlarmEventCodes.size()), 10);
        QCOMPARE(int(ACSNormalEventCodes.size()), 29);
        QCOMPARE(int(ACSUnnormalEventCodes.size()), 28);
        QCOMPARE(int(ACSOpenMethodCodes.size()), 21);
        // Every filter starts with "All".
        QCOMPARE(ACSAlarmEventCodes[0], 0);
        QCOMPARE(ACSNormalEventCodes[0], 0);
        QCOMPARE(ACSUnnormalEventCodes[0], 0);
        QCOMPARE(ACSOpenMethodCodes[0], 0);
        // Row order is the filter order, not code order.
        QCOMPARE(ACSAlarmEventCodes[9], 20002);
        QCOMPARE(ACSNormalEventCodes[16], 10005);
        QCOMPARE(ACSNormalEventCodes[28], 160);
        QCOMPARE(ACSUnnormalEventCodes[17], 10002);
        QCOMPARE(ACSUnnormalEventCodes[27], 168);
        QCOMPARE(ACSOpenMethodCodes[3], 8);
        QCOMPARE(ACSOpenMethodCodes[20], 27);
        // The result is a row index, not a code: 10000 sits at row 18, just after 10002 at row 17.
        // A code missing from the list gives -1.
        QCOMPARE(FindACSCode(ACSUnnormalEventCodes, 10000), 18);
        QCOMPARE(FindACSCode(ACSAlarmEventCodes, 109), -1);
    }

    void timeOfDayLabels_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("label");
        QTest::newRow("midnight") << 0 << "00:00";
        QTest::newRow("one past") << 1 << "00:01";
        QTest::newRow("noon-ish") << 12 * 60 + 34 << "12:34";
        QTest::newRow("last minute") << 1439 << "23:59";
        QTest::newRow("next day wraps") << 1440 << "00:00";
        // 2 * 1440 + 61 is 2941; dropping whole days leaves minute 61, hence 01:01.
        QTest::newRow("two days on") << 2 * 1440 + 61 << "01:01";
    }
    void timeOfDayLabels()
    {
        QFETCH(int, minute);
        QFETCH(QString, label);
        QCOMPARE(TimeOfDayTexts.size(), 1440);
        QCOMPARE(TimeOfDayText(minute), label);
    }

    void playButtonNamesFollowTheLanguage()
    {
        QCOMPARE(int(PlayBtnNames.size()), 43);
        QCOMPARE(QString::fromLatin1(PlayBtnNames[0]), QStringLiteral("LocalRecord"));
        QCOMPARE(QString::fromLatin1(PlayBtnNames[4]), QStringLiteral("Zoom In"));
        QCOMPARE(QString::fromLatin1(PlayBtnNames[32]), QStringLiteral("Audio2"));

        MarkingTranslator first(QStringLiteral("A:"));
        QCoreApplication::installTranslator(&first);
        const QVector<QString>& texts = TranslatePlayBtnNames();
        QCOMPARE(texts.size(), 43);
        QCOMPARE(texts[19], QStringLiteral("A:PlayPrew"));
        // Rows 33 to 42 have no name and must stay empty in translation; a failure prints the row
        // index.
        for (int i = 33; i < 43; ++i)
            QVERIFY2(texts[i].isEmpty(), qPrintable(QString::number(i)));

        // A change of language: the next strip built reads the new translation.
        QCoreApplication::removeTranslator(&first);
        MarkingTranslator second(QStringLiteral("B:"));
        QCoreApplication::installTranslator(&second);
        // The return value is ignored on purpose: the call itself must refresh the shared
        // PlayBtnTexts read below.
        TranslatePlayBtnNames();
        QCOMPARE(PlayBtnTexts[19], QStringLiteral("B:PlayPrew"));
        QCOMPARE(PlayBtnTexts[33], QString());
        QCoreApplication::removeTranslator(&second);
    }

    void planColours()
    {
        const MasterSlavePlanColor& plan = MasterSlavePlanColors[2];
        QCOMPARE(plan.position, 2);
        QCOMPARE(QString::fromLatin1(plan.text), QStringLiteral("#C600FF"));
        // The hex pairs C6, 00 and FF are 198, 0 and 255.
        QCOMPARE(plan.color, QColor(198, 0, 255));
        QCOMPARE(plan.color.alpha(), 255);
        // name() gives lower-case #rrggbb without alpha, hence toUpper() here and the separate
        // alpha check above.
        for (const MasterSlavePlanColor& row : MasterSlavePlanColors)
            QCOMPARE(row.color.name().toUpper(), QString::fromLatin1(row.text));
    }

    void namedConstants()
    {
        // Length and zero count together prove that all 128 characters are zeros. Appending "101"
        // makes 131, and right(128) drops three leading zeros.
        QCOMPARE(RightZeroPadding.size(), 128);
        QCOMPARE(RightZeroPadding.count(QLatin1Char('0')), 128);
        // The padding use: any right text ends up exactly 128 characters long.
        QCOMPARE((RightZeroPadding + QStringLiteral("101")).right(128).size(), 128);
        QCOMPARE(QString::fromLatin1(ACSRightDeviceDbFileName), QStringLiteral("ACSRightDeviceDbFile.db"));
        QCOMPARE(QString::fromLatin1(UserStoreFileName), QStringLiteral("conf.xml"));
        QCOMPARE(AlarmSoundButtonSize, QSize(24, 22));
        QCOMPARE(AlarmToolbarSize, QSize(38, 22));
    }
};

// Creates a QCoreApplication, which installing translators needs, but no display connection;
// QColor and QSize work without one.
QTEST_GUILESS_MAIN(TestGlobalTables)
#include "tst_globaltables.moc"
