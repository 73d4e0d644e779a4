// End to end: the operator's access-control installation survives a damaged person store. A run keeps
// persons and ends cleanly; the person store is then cut in half while the client is stopped. At the next
// start the operator is told that the store was damaged, kept aside and restored from its last good copy,
// and the access-control module's "Personnel Management" page lists every person again.
#include <QAbstractItemModel>
#include <QStackedWidget>
#include <QtTest>

#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "facetta/cinifile.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/testfiles.h"

namespace {
// The access-control console as the start page: the operator's way into the module while the home page
// keeps its tile hidden.
const int kAccessControlStartPage = 2;
const char* const kNames[] = {"Alma Brandt", "Bruno Castel", "Cleo Dorn"};

QString ShownCells(QAbstractItemModel* model)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
    return cells.join(QLatin1Char(','));
}
} // namespace

class TestAcsStoreRestored : public QObject
{
    Q_OBJECT
private slots:
    void cutPersonStoreIsRestoredFromItsLastGoodCopy();
};

void TestAcsStoreRestored::cutPersonStoreIsRestoredFromItsLastGoodCopy()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The installation's door controller; with no device at all the device list would open over the
    // start page.
    QVERIFY(E2EClient::AddSiteDevice("Office Doors", "192.168.1.120") >= 0);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    QVERIFY(store != nullptr);
    const qint64 department = OfficeDoorSite::AddDepartment(*store, QStringLiteral("Front Office"));
    QVERIFY(department > 0);
    int n = 0;
    for (const char* name : kNames) {
        MeridModel::_PERSON person;
        person.personId = QString::number(5001 + n++);
        person.name = QString::fromLatin1(name);
        person.departmentId = department;
        QVERIFY(store->AddPersonInfoToDB(person) == 0);
    }
    // A good run with the console as its start page, ended cleanly: the last good copy holds the persons.
    QString failure = client.RestartWithStartPage(kAccessControlStartPage);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString path = GetConfigFilePath(MeridModel::ACSUserDataManager::DatabaseFileName());
    QVERIFY(QFile::exists(Facetta::VudeveFun::BackupPathOf(path)));

    // While the client is stopped the file is cut in half; the boxes of the next start are read and
    // answered as the operator answers them.
    QStringList boxes;
    int cut = 0;
    failure = client.Restart([&] {
        const QByteArray whole = TestFiles::ReadAll(path);
        cut = whole.size();
        TestFiles::WriteAll(path, whole.left(whole.size() / 2));
        // The start page as the operator left it in the settings file, read as at a program start.
        Facetta::CIniFile ini(QSystem::GetInstance()->GetSystemConfigPath());
        ini.WriteValueNoSync(QStringLiteral("NormalConfig"), QStringLiteral("InitialPage"), kAccessControlStartPage);
        ini.Sync();
        QSystem::ReloadForTest();
        LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
            boxes << request.text;
            return 0x400;
        });
    });
    QVERIFY2(cut > 8192, qPrintable(QString::number(cut)));
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString told = boxes.join(QLatin1Char('\n'));
    QVERIFY2(boxes.size() == 1 && told.contains(path + QStringLiteral(".damaged-"))
                 && told.contains(QStringLiteral("restored from the backup copy")),
             qPrintable(told));

    // The module is the start tab; its "Personnel Management" page lists the persons of the copy.
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, int(ACS_MODULE));
    auto* frame = qobject_cast<ACSMainWidget*>(current.moduleWidget);
    QVERIFY(frame != nullptr);
    window->resize(1400, 860);
    LXGUI::LXToolListView* list = frame->GetToolList();
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(1).center());
    ACSUserManagerWidget* page = frame->GetPersonsPage();
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible() && frame->GetStack()->currentWidget() == page);
    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    QAbstractItemModel* rows = table->GetQtableview()->model();
    QTRY_VERIFY2(rows->rowCount() == 3, qPrintable(ShownCells(rows)));
    for (const char* name : kNames)
        QVERIFY2(ShownCells(rows).contains(QLatin1String(name)), qPrintable(ShownCells(rows)));
    QCOMPARE(TalClientApp().m_pACSUserDataManager->GetAllPersonCount(), 3);
    QVERIFY2(ShownCells(rows).contains(QLatin1String("Front Office")), qPrintable(ShownCells(rows)));

    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acsstore_restored.png")));
}

QTEST_MAIN(TestAcsStoreRestored)
#include "tst_acsstorerestored.moc"
