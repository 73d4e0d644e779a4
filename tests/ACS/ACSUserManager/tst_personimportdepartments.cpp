// A person list that brings thousands of new departments: the operator's import through the persons page
// ends well within a minute, puts every person into the department its row names, numbers the departments
// one above the highest, as ever, and leaves the page's tree showing them all with their counts.
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/deptreemodel.h"
#include "support/filedialoganswer.h"
#include "support/korvanetestenv.h"

class TestPersonImportDepartments : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void threeThousandNewDepartmentsImportQuickly();
};

void TestPersonImportDepartments::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestPersonImportDepartments::threeThousandNewDepartmentsImportQuickly()
{
    KorvaneTestEnv env;
    MeridModel::ACSUserDataManager store;
    QCOMPARE(store.InitDatabase(), 0);
    store.InitPersonIDAndCardNoFromDB();
    store.InitDepFromDepTable();
    RightManagerAnalyse rights;
    rights.InitDatabase(store.GetSqliteHandle());
    ACSServices services;
    services.personStore = &store;
    services.rightManager = &rights;
    ACSUserManagerWidget page(services);
    page.resize(1320, 771);
    page.Init();
    page.RefreshPersonList();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // One person a row, each in a room of its own below its floor: 3,000 rooms, 31 floors, one site.
    constexpr int kRows = 3000;
    constexpr int kFloors = kRows / 100 + 1;
    QTemporaryDir in;
    const QString path = in.filePath(QStringLiteral("persons.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Num,Name,Card No.,Card Type,Department,Finger Name 1,Finger Property 1,Finger Name 2,"
               "Finger Property 2,Finger Name 3,Finger Property 3,Pic Path\r\n");
    for (int row = 1; row <= kRows; ++row)
        file.write(QStringLiteral("%1,Person %1,,,Site\\Floor %2\\Room %1,,,,,,,\r\n").arg(row).arg(row / 100).toUtf8());
    file.close();

    AnswerFileDialogs(path);
    QElapsedTimer clock;
    clock.start();
    page.OnClickImport();
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(env.Boxes().LastText(),
             QStringLiteral("It's successful to import.\r\nPersons taken: %1, rows refused: 0").arg(kRows));
    QCOMPARE(store.GetAllPersonCount(), kRows);

    // "Site" first, then each floor and room as the rows name them, one above the highest each time.
    const QMap<qint64, MeridModel::_DepartmentnodeInfo> departments = store.GetMapDepartmentInfo();
    QCOMPARE(departments.size(), 1 + kFloors + kRows);
    QCOMPARE(departments.firstKey(), qint64(1));
    QCOMPARE(departments.lastKey(), qint64(1 + kFloors + kRows));
    QCOMPARE(departments.value(1).levelNames, QStringList{QStringLiteral("Site")});
    MeridModel::_PERSON last;
    QVERIFY(store.GetPersonByID(store.GetPersonCode(QString::number(kRows)), last));
    QCOMPARE(store.ChangeDepStuToString(store.GetDepartmentByDepID(last.departmentId)),
             QStringLiteral("Site\\Floor 30\\Room %1").arg(kRows));

    // The page's tree holds every department, counted: the site all persons, a full floor its hundred.
    const MeridModel::DepTreeModel* tree = page.Form()->m_pAcsDepTreeWidget->TreeModel();
    QCOMPARE(tree->rowCount(), 1);
    const QStandardItem* site = tree->item(0);
    QCOMPARE(site->text(), QStringLiteral("Site(%1)").arg(kRows));
    QCOMPARE(site->rowCount(), kFloors);
    QCOMPARE(site->child(1)->text(), QStringLiteral("Floor 1(100)"));
    QVERIFY(tree->GetItem(last.departmentId));
    QCOMPARE(tree->GetItem(last.departmentId)->text(), QStringLiteral("Room %1(1)").arg(kRows));

    // Reading every department for each new one, and the tree again for each, took many minutes; the
    // bound is far above what it takes now, for a busy machine.
    QVERIFY2(elapsed < 60000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    qInfo("3,000 new departments imported in %lld ms", static_cast<long long>(elapsed));
}

QTEST_MAIN(TestPersonImportDepartments)
#include "tst_personimportdepartments.moc"
