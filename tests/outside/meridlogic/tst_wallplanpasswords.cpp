// Source passwords of the wall plans file: scrambled under the installation key, unreadable under another
// key, still read from files written before keys were used, and carried over to a new key by a settings
// import.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "meridlogic/meridlogic.h"
#include "meridlogic/passwordscrambler.h"
#include "support/fulldiskchild.h"
#include "support/testfiles.h"

using MeridLogic::PasswordScrambler;

class TestWallPlanPasswords : public QObject
{
    Q_OBJECT
private slots:
    void keyedScramblingNeedsItsKey();
    void importMovesPlanPasswordsToNewKey();
    void importOnAFullDiskKeepsThePlansThere();
};

void TestWallPlanPasswords::keyedScramblingNeedsItsKey()
{
    const std::string keyed = PasswordScrambler::ScrambleWithKey("Secret#Wall1", "a2V5LW9uZQ==");
    QVERIFY(keyed.find("Secret") == std::string::npos);
    QCOMPARE(PasswordScrambler::UnscrambleWithKey(keyed, "a2V5LW9uZQ=="), std::string("Secret#Wall1"));
    QVERIFY(PasswordScrambler::UnscrambleWithKey(keyed, "a2V5LXR3bw==") != "Secret#Wall1");
    // A file written with the shared scheme still reads.
    QCOMPARE(PasswordScrambler::UnscrambleWithKey(PasswordScrambler::Scramble("old"), "any"), std::string("old"));
    QCOMPARE(PasswordScrambler::UnscrambleWithKey("plain", "any"), std::string());
}

void TestWallPlanPasswords::importMovesPlanPasswordsToNewKey()
{
    QTemporaryDir from;
    QTemporaryDir to;
    const std::string oldKey = "b2xkLWtleQ==";
    const std::string newKey = "bmV3LWtleQ==";
    QFile plans(from.filePath(QStringLiteral("VideoWallPlan.xml")));
    QVERIFY(plans.open(QIODevice::WriteOnly));
    const std::string text = "<VideoWallPlans><Device id=\"5000000001\"><Wall layout=\"1\"><Plan name=\"Night\">"
                             "<Source ip=\"192.168.1.108\" password=\""
                             + PasswordScrambler::ScrambleWithKey("Secret#Wall1", oldKey)
                             + "\"/></Plan></Wall></Device></VideoWallPlans>";
    plans.write(text.c_str());
    plans.close();

    QCOMPARE(MeridLogic::MeridLogic::ImportData(QDir::toNativeSeparators(from.path()).toLocal8Bit().constData(),
                                                oldKey.c_str(), to.path().toLocal8Bit().constData(),
                                                newKey.c_str()),
             0);
    QFile moved(to.filePath(QStringLiteral("VideoWallPlan.xml")));
    QVERIFY(moved.open(QIODevice::ReadOnly));
    const QByteArray written = moved.readAll();
    QVERIFY(written.contains("Night") && written.contains("5000000001"));
    QVERIFY(!written.contains("Secret"));
    const int start = written.indexOf("password=\"") + 10;
    const std::string password = written.mid(start, written.indexOf('"', start) - start).toStdString();
    QCOMPARE(PasswordScrambler::UnscrambleWithKey(password, newKey), std::string("Secret#Wall1"));

    // Nothing to move is no failure.
    QTemporaryDir empty;
    QCOMPARE(MeridLogic::MeridLogic::ImportData(empty.path().toLocal8Bit().constData(), oldKey.c_str(),
                                                to.path().toLocal8Bit().constData(), newKey.c_str()),
             0);
}

void TestWallPlanPasswords::importOnAFullDiskKeepsThePlansThere()
{
    QTemporaryDir from;
    QTemporaryDir to;
    const std::string oldKey = "b2xkLWtleQ==";
    const std::string newKey = "bmV3LWtleQ==";
    // Plans of many walls: more than Qt's buffer, so the rekeyed file goes to the disk in one write, which
    // takes what fits and reports no error.
    std::string text = "<VideoWallPlans>";
    for (int i = 0; i < 400; ++i) {
        text += "<Device id=\"50000000" + std::to_string(10 + i) + "\"><Wall layout=\"1\"><Plan name=\"Night\">"
                "<Source ip=\"192.168.1.108\" password=\"" + PasswordScrambler::ScrambleWithKey("Secret#Wall1", oldKey)
                + "\"/></Plan></Wall></Device>";
    }
    text += "</VideoWallPlans>";
    QVERIFY(text.size() > 32 * 1024);
    QVERIFY(TestFiles::WriteAll(from.filePath(QStringLiteral("VideoWallPlan.xml")), QByteArray::fromStdString(text)));
    const QString target = to.filePath(QStringLiteral("VideoWallPlan.xml"));
    const QByteArray kept = "<VideoWallPlans><Device id=\"5000000001\"/></VideoWallPlans>";
    QVERIFY(TestFiles::WriteAll(target, kept));
    QVERIFY(TestFiles::WriteAll(target + QStringLiteral(".bak"), kept));

    const ChildOutcome outcome = RunWithFileSizeLimit(16 * 1024, [&] {
        return MeridLogic::MeridLogic::ImportData(from.path().toLocal8Bit().constData(), oldKey.c_str(),
                                                  to.path().toLocal8Bit().constData(), newKey.c_str()) == 0;
    });
    // The import is refused, and the plans there and their backup copy stay as they were, with nothing cut beside them.
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Failed));
    QCOMPARE(TestFiles::ReadAll(target), kept);
    QCOMPARE(TestFiles::ReadAll(target + QStringLiteral(".bak")), kept);
    QCOMPARE(QDir(to.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("VideoWallPlan.xml"), QStringLiteral("VideoWallPlan.xml.bak")}));
}

QTEST_MAIN(TestWallPlanPasswords)
#include "tst_wallplanpasswords.moc"
