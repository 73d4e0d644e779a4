// Which schemes a page changed against the copy it took, and how those changes go over the store's map of
// now: viewing a key changes nothing, a removed scheme leaves the store, keys saved by someone else stay.

#include <functional>

#include <QtTest>

#include "ACS/ACSLogManager/alarmschemechanges.h"

namespace {
// Differs from a default scheme in bOpen alone, which is enough for a key that was absent before
// to count as changed.
AlarmScheme_t Armed()
{
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    return scheme;
}
const AlarmEventKey_t kA(QStringLiteral("5$1$0$17"), 22);
const AlarmEventKey_t kB(QStringLiteral("5$1$0$18"), 22);
const AlarmEventKey_t kC(QStringLiteral("5$3$1$42"), 2);

// Turns keys into readable text, so kA becomes "5$1$0$17/22" and a failed QCOMPARE prints both
// lists. The order of the keys is kept and takes part in the comparison.
QStringList Texts(const QList<AlarmEventKey_t>& keys)
{
    QStringList texts;
    for (const AlarmEventKey_t& key : keys)
        texts << QStringLiteral("%1/%2").arg(key.strEventSource).arg(key.AlarmType);
    return texts;
}
} // namespace

// Lets the map travel through QVariant as a column of the test table. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(AlarmSchemeMap)

class TestAlarmSchemeChanges : public QObject
{
    Q_OBJECT
private slots:
    void everyMemberCounts();
    void changedKeys_data();
    void changedKeys();
    void changesGoOverTheStore();
};

void TestAlarmSchemeChanges::everyMemberCounts()
{
    const AlarmScheme_t base = Armed();
    QVERIFY(SameAlarmScheme(base, Armed()));
    // One edit for each entry, from a plain flag down to the last window's x2 and an End inside a
    // day's list. A comparison that skips one of these members fails with the index of its edit.
    QList<std::function<void(AlarmScheme_t&)>> edits{
        [](AlarmScheme_t& s) { s.bOpen = false; },
        [](AlarmScheme_t& s) { s.stBaseInfo.bSendEmail = true; },
        [](AlarmScheme_t& s) { s.stLinkVideoInfo.stSplitInfo.count = 4; },
        [](AlarmScheme_t& s) { s.stLinkVideoInfo.stSplitInfo.wnds[63].x2 = 2; },
        [](AlarmScheme_t& s) { s.stLinkVideoInfo.mapLinkVideo[1].Time = 30; },
        [](AlarmScheme_t& s) { s.lstLinkAlarmOut.append(LinkAlarmOut_t()); },
        [](AlarmScheme_t& s) { s.lstLinkDoor.append({QStringLiteral("17"), true}); },
        [](AlarmScheme_t& s) { s.lstDefenceTime[6].first().End = 3600; },
    };
    for (int i = 0; i < edits.size(); ++i) {
        AlarmScheme_t edited = base;
        edits[i](edited);
        QVERIFY2(!SameAlarmScheme(base, edited), qPrintable(QString::number(i)));
    }
    // Both lists hold one door with the same text, so comparing sizes or door names would find
    // them equal. The flag alone tells them apart.
    AlarmScheme_t door = base;
    door.lstLinkDoor.append({QStringLiteral("17"), true});
    AlarmScheme_t otherDoor = base;
    otherDoor.lstLinkDoor.append({QStringLiteral("17"), false});
    QVERIFY(!SameAlarmScheme(door, otherDoor));
}

void TestAlarmSchemeChanges::changedKeys_data()
{
    QTest::addColumn<AlarmSchemeMap>("before");
    QTest::addColumn<AlarmSchemeMap>("after");
    QTest::addColumn<QStringList>("changed");
    AlarmScheme_t sound = Armed();
    sound.stBaseInfo.bOpenSound = true;
    QTest::newRow("untouched") << AlarmSchemeMap{{kA, Armed()}} << AlarmSchemeMap{{kA, Armed()}}
                               << QStringList();
    // A default scheme under a key the copy lacked equals having no scheme at all, so it is no
    // change.
    QTest::newRow("viewed only") << AlarmSchemeMap{} << AlarmSchemeMap{{kA, AlarmScheme_t()}}
                                 << QStringList();
    QTest::newRow("armed") << AlarmSchemeMap{} << AlarmSchemeMap{{kA, Armed()}} << Texts({kA});
    QTest::newRow("edited") << AlarmSchemeMap{{kA, Armed()}, {kB, Armed()}} << AlarmSchemeMap{{kA, Armed()}, {kB, sound}}
                            << Texts({kB});
    QTest::newRow("removed") << AlarmSchemeMap{{kA, Armed()}} << AlarmSchemeMap{} << Texts({kA});
    // Here the key was armed in the copy, so the same default value is a change.
    QTest::newRow("reset to defaults") << AlarmSchemeMap{{kC, Armed()}} << AlarmSchemeMap{{kC, AlarmScheme_t()}}
                                       << Texts({kC});
}

void TestAlarmSchemeChanges::changedKeys()
{
    QFETCH(AlarmSchemeMap, before);
    QFETCH(AlarmSchemeMap, after);
    QFETCH(QStringList, changed);
    QCOMPARE(Texts(ChangedAlarmSchemeKeys(before, after)), changed);
}

void TestAlarmSchemeChanges::changesGoOverTheStore()
{
    // The page took A and B; it armed C, removed B and left A. Meanwhile another editor changed A and saved
    // a new key: both of those stay.
    AlarmScheme_t theirs = Armed();
    theirs.stBaseInfo.bEmapTwinkle = true;
    const AlarmEventKey_t other(QStringLiteral("9$1$0$0"), 1);
    const AlarmSchemeMap before{{kA, Armed()}, {kB, Armed()}};
    const AlarmSchemeMap after{{kA, Armed()}, {kC, Armed()}, {AlarmEventKey_t(QStringLiteral("5$1$0$19"), 101), AlarmScheme_t()}};
    // A differs from the copy here, but the page left it alone, so their version must survive. B
    // is unchanged here and still goes, because the page removed it.
    AlarmSchemeMap store{{kA, theirs}, {kB, Armed()}, {other, Armed()}};
    ApplyAlarmSchemeChanges(before, after, store);
    // 5$1$0$19 was viewed and kept its defaults, so it must not turn up among the store's keys.
    QCOMPARE(Texts(store.keys()), Texts({kA, kC, other}));
    QVERIFY(SameAlarmScheme(store.value(kA), theirs));
    QVERIFY(store.value(kC).bOpen);
}

QTEST_MAIN(TestAlarmSchemeChanges)
#include "tst_alarmschemechanges.moc"
