// The logic library's own files damaged between two runs: the controllers whose monitoring was stopped
// and the video-wall files. What can be kept is kept, the damaged file is set aside under a dated name
// (earlier set-aside copies stay), and the operator is told.
#include <QDir>
#include <QtTest>

#include "facetta/damagedstores.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/damagecases.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using TestFiles::KeptAside;
using TestFiles::ReadAll;
using TestFiles::WriteAll;

namespace {
template <class Module>
Module* LogicModule(int number)
{
    return dynamic_cast<Module*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(number));
}

// The library started as the client starts it, the access-control data in the folder.
struct Logic
{
    explicit Logic(const QString& dataDir)
    {
        MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
        Access()->SetDataPath(dataDir.toStdString(), std::string());
    }
    ~Logic() { MeridLogic::MeridLogic::UnInstance(); }
    static MeridLogic::IAccessControl* Access() { return LogicModule<MeridLogic::IAccessControl>(6); }
    static MeridLogic::IVideoWallManager* Walls() { return LogicModule<MeridLogic::IVideoWallManager>(4); }
};

QList<qint64> StoppedOf(const QList<qint64>& candidates)
{
    QList<qint64> stopped;
    for (const qint64 id : candidates) {
        if (Logic::Access()->IsMonitorStopped(id))
            stopped << id;
    }
    return stopped;
}

const QList<qint64> kStopped{12, 34, 4294967301};
const QByteArray kStoppedFile = "12\n34\n4294967301\n";
} // namespace

class TestLogicStoreDamage : public QObject
{
    Q_OBJECT
private slots:
    void init() { Facetta::DamagedStores::TakeNotes(); }
    void stoppedMonitoringIsNeverResumedWithoutAWord_data();
    void stoppedMonitoringIsNeverResumedWithoutAWord();
    void folderInPlaceOfTheStoppedListIsToldAsTheLibraryStarts_data();
    void folderInPlaceOfTheStoppedListIsToldAsTheLibraryStarts();
    void videoWallFilesAreSetAsideAndTold_data();
    void videoWallFilesAreSetAsideAndTold();
};

void TestLogicStoreDamage::stoppedMonitoringIsNeverResumedWithoutAWord_data()
{
    // An emptied file is no damage here: it is what the save writes once no controller is stopped.
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QList<qint64>>("salvaged");
    const QList<QPair<const char*, QPair<QByteArray, QList<qint64>>>> forms{
        {"cut in a line", {"12\n34\n42949", {12, 34}}},
        {"a line of garbage", {"12\n\x01zz\xfe\n4294967301\n", {12, 4294967301}}},
        {"garbage", {TestFiles::Garbage(), {}}},
        {"another file", {"<?xml version=\"1.0\"?>\n<DeviceList/>\n", {}}},
        {"a number beyond 64 bits", {"12\n99999999999999999999\n", {12}}},
    };
    for (const auto& form : forms) {
        for (const bool backup : {true, false}) {
            const QString tag = QStringLiteral("%1, %2").arg(QLatin1String(form.first),
                                                             QLatin1String(backup ? "good backup" : "no backup"));
            QTest::newRow(qPrintable(tag)) << form.second.first << backup << form.second.second;
        }
    }
}

void TestLogicStoreDamage::stoppedMonitoringIsNeverResumedWithoutAWord()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, backup);
    QFETCH(QList<qint64>, salvaged);
    KorvaneTestEnv env;
    const QString path = QDir(env.ConfigDir()).filePath(QStringLiteral("AcsStopMonitor.txt"));
    WriteAll(path, kStoppedFile);
    if (backup) {
        // A run that read the list whole keeps it as its last-good copy.
        Logic logic(env.ConfigDir());
        QCOMPARE(StoppedOf(kStopped), kStopped);
    }
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();

    for (int run = 0; run < 2; ++run) {
        Logic logic(env.ConfigDir());
        QCOMPARE(StoppedOf(kStopped), backup ? kStopped : salvaged);
        QCOMPARE(KeptAside(path), QList<QByteArray>{damaged});
        if (run == 0) {
            const QString wrong = DamageCases::OneNoteMismatch(path, backup);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        } else {
            // What was kept was saved again: the next start reads it whole and has nothing to say.
            QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
        }
    }
}

void TestLogicStoreDamage::folderInPlaceOfTheStoppedListIsToldAsTheLibraryStarts_data()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("good backup") << true;
    QTest::newRow("no backup") << false;
}

void TestLogicStoreDamage::folderInPlaceOfTheStoppedListIsToldAsTheLibraryStarts()
{
    QFETCH(bool, backup);
    KorvaneTestEnv env;
    const QString path = QDir(env.ConfigDir()).filePath(QStringLiteral("AcsStopMonitor.txt"));
    if (backup) {
        WriteAll(path, kStoppedFile);
        Logic logic(env.ConfigDir());
        QCOMPARE(StoppedOf(kStopped), kStopped);
    }
    QVERIFY(QFile::remove(path) || !backup);
    QVERIFY(QDir().mkpath(path));
    WriteAll(path + QStringLiteral("/kept.txt"), "what the folder holds");
    Facetta::DamagedStores::TakeNotes();

    // Told as the data folder is set, before anything asks for a controller.
    Logic logic(env.ConfigDir());
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(QStringLiteral("%1, there was a folder").arg(QDir::toNativeSeparators(path)))
                 && notes.first().contains(backup ? QStringLiteral("restored from the backup copy")
                                                  : QStringLiteral("Every controller is monitored")),
             qPrintable(notes.first()));
    QCOMPARE(StoppedOf(kStopped), backup ? kStopped : QList<qint64>());
    // The folder is kept whole under a name of its own; the list is a file again.
    const QStringList aside = QDir(env.ConfigDir()).entryList({QStringLiteral("AcsStopMonitor.txt.damaged-*")}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(ReadAll(QDir(env.ConfigDir()).filePath(aside.first() + QStringLiteral("/kept.txt"))),
             QByteArray("what the folder holds"));
    QVERIFY(QFileInfo(path).isFile());
}

void TestLogicStoreDamage::videoWallFilesAreSetAsideAndTold_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("damaged");
    for (const char* file : {"VideoWall.xml", "VideoWallPlan.xml"}) {
        const QList<QPair<const char*, QByteArray>> forms{
            {"emptied", QByteArray()},
            {"cut", QByteArray("<?xml version=\"1.0\"?><VideoWalls><Device id=\"3\" serial=\"KV")},
            {"garbage", TestFiles::Garbage()},
            {"another root", QByteArray("<?xml version=\"1.0\"?><FishLinkList/>")},
        };
        for (const auto& form : forms)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(file), QLatin1String(form.first))))
                << QString::fromLatin1(file) << form.second;
    }
}

void TestLogicStoreDamage::videoWallFilesAreSetAsideAndTold()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, damaged);
    KorvaneTestEnv env;
    Logic logic(env.ConfigDir());
    const QString path = QDir(env.ConfigDir()).filePath(file);
    const bool walls = file == QLatin1String("VideoWall.xml");
    const auto load = [&] {
        return walls ? Logic::Walls()->LoadVideoWalls(path.toLocal8Bit().constData())
                     : Logic::Walls()->LoadVideoWallPlans(path.toUtf8().constData());
    };
    const auto save = [&] {
        return walls ? Logic::Walls()->SaveVideoWalls(path.toLocal8Bit().constData())
                     : Logic::Walls()->SaveVideoWallPlans(path.toUtf8().constData());
    };

    // Damaged twice: each damaged file is kept, the first one too, and each time the operator is told.
    const QByteArray second = damaged + "<second/>";
    WriteAll(path, damaged);
    QCOMPARE(load(), -1);
    QString wrong = DamageCases::OneNoteMismatch(path, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(!QFile::exists(path));
    WriteAll(path, second);
    QCOMPARE(load(), -1);
    wrong = DamageCases::OneNoteMismatch(path, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(KeptAside(path), (QList<QByteArray>{damaged, second}));

    // The client goes on with a new file that reads.
    QCOMPARE(save(), 0);
    QCOMPARE(load(), 0);
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
    QCOMPARE(KeptAside(path).size(), 2);
}

QTEST_MAIN(TestLogicStoreDamage)
#include "tst_logicstoredamage.moc"
