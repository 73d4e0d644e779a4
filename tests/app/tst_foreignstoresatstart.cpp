// Another program's database found where the client keeps its access records, its intercom residents or its
// alarm schemes:
// the client neither takes it for its store nor writes its own tables into it. It is set aside whole, the
// operator is told where, and a new store takes its place.
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "View/Common/vudevefunc.h"
#include "ctalapplication.h"
#include "facetta/damagedstores.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "support/acsstorestarts.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using namespace AcsStoreStarts;

namespace {
// Uses the store as the operator's pages do: true when it answered and took a change.
bool UseStore(QTalClientApp& app, const QString& file)
{
    if (file == QLatin1String("AlarmScheme.db")) {
        QSharedPointer<AlarmSchemeManager> schemes = AlarmSchemeManager::GetInstance();
        QMap<AlarmEventKey_t, AlarmScheme_t> all;
        AlarmScheme_t on;
        on.bOpen = true;
        return schemes->GetAllAlarmSchemes(all) == 0 && all.isEmpty()
               && schemes->SetAlarmScheme(AlarmEventKey_t(QStringLiteral("1$1$0$1"), 3), on) == 0;
    }
    if (file == QLatin1String("AccessControl.db")) {
        MeridLogic::AccessRecord_t condition;
        std::vector<MeridLogic::AccessRecord_t> records;
        return app.m_pAccessControl->QueryAccessRecordPage(10, 1, condition, &records) == 0 && records.empty();
    }
    MeridLogic::IVideoTalkManager* talk = app.m_pVideoTalkManager;
    std::vector<MeridLogic::VideoTalkPerson_t> persons;
    if (talk->GetPersons(-1, &persons) != 0 || !persons.empty())
        return false;
    MeridLogic::VideoTalkPerson_t person;
    person.name = "Resident";
    person.organizationId = -1;
    return talk->AddPerson(&person) > 0 && talk->GetPersons(-1, &persons) == 0 && persons.size() == 1;
}
} // namespace

class TestForeignStoresAtStart : public QObject
{
    Q_OBJECT
private slots:
    void otherProgramsDatabaseIsSetAsideAndTold_data();
    void otherProgramsDatabaseIsSetAsideAndTold();
};

void TestForeignStoresAtStart::otherProgramsDatabaseIsSetAsideAndTold_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("access records") << QStringLiteral("AccessControl.db");
    QTest::newRow("intercom residents") << QStringLiteral("VideoTalk.db");
    QTest::newRow("alarm schemes") << QStringLiteral("AlarmScheme.db");
}

void TestForeignStoresAtStart::otherProgramsDatabaseIsSetAsideAndTold()
{
    QFETCH(QString, file);
    KorvaneTestEnv env;
    const QString path = GetConfigFilePath(file);
    const QByteArray theirs = Damaged(QStringLiteral("another program's database"), QByteArray());
    QVERIFY(TestFiles::WriteAll(path, theirs));
    env.Boxes().Clear();
    Facetta::DamagedStores::TakeNotes();

    QTalClientApp app;
    StartUntilFirstDialog(app);
    QVERIFY(UseStore(app, file));
    // Told once, naming the file and where it was kept; the other program's file is kept as it was.
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 5000);
    const QString told = env.Boxes().LastText();
    QVERIFY2(told.contains(path + QStringLiteral(".damaged-")) && told.contains(QStringLiteral("another program")),
             qPrintable(told));
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{theirs});
    Stop(app);

    // The new store is the client's: the next start says nothing more.
    env.Boxes().Clear();
    QTalClientApp again;
    StartUntilFirstDialog(again);
    if (file == QLatin1String("VideoTalk.db")) {
        std::vector<MeridLogic::VideoTalkPerson_t> persons;
        QCOMPARE(again.m_pVideoTalkManager->GetPersons(-1, &persons), 0);
        QCOMPARE(persons.size(), size_t(1));
    }
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().LastText()));
    QCOMPARE(TestFiles::KeptAside(path).size(), 1);
    Stop(again);
}

int main(int argc, char* argv[])
{
    CTalApplication app(argc, argv);
    TestForeignStoresAtStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_foreignstoresatstart.moc"
