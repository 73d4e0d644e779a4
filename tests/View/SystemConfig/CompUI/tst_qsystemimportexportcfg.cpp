// The client starts the local NVR program of its configuration folder.
#include <QBuffer>
#include <QFile>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sqlite3.h>

#include "System/qrestoreandbackup.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/SystemConfig/CompUI/qsystemimportexportcfg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file the next file dialog chooses; other dialogs run as usual.
void ChooseInFileDialogs(const QString& path)
{
    LXGUI::LXModalHook::SetDialogAnswerer([path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return dialog->exec();
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}

QString AllNotifications()
{
    QStringList all;
    for (const auto& one : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        all << one.title + QLatin1Char(':') + one.text;
    return all.join(QLatin1Char('|'));
}

bool HasNotification(const QString& text)
{
    for (const auto& one : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History()) {
        if (one.text == text)
            return true;
    }
    return false;
}

// The content of one entry of a settings file, empty when it holds none of that name.
QByteArray SettingsEntry(const QString& settingsFile, const QString& name)
{
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QRestoreAndBackup::ReadFileVersion(&file);
    QByteArray entryName;
    QByteArray content;
    while (QRestoreAndBackup::ReadBlock(entryName, &file) && QRestoreAndBackup::ReadBlock(content, &file)) {
        if (entryName == name.toUtf8())
            return content;
    }
    return QByteArray();
}
} // namespace

// The import and export page in the running client: the backup takes the device manager's organisation
// file fresh, and a restore leaves the import pending and closes the client.
class TestQSystemImportExportCfg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void backupHoldsTheOrganisationFileWrittenForIt();
    void wrongFileIsRefusedBeforeTheRestart_data();
    void wrongFileIsRefusedBeforeTheRestart();
    void backupWithAStoreOfAnotherKindIsRefused_data();
    void backupWithAStoreOfAnotherKindIsRefused();
    void theSettingsSavedBeforeAnImportCanBeChosen();
    // Last: once an import is pending, every close of the main window is an import close.
    void restoreLeavesAPendingImportAndClosesTheMainWindow();

private:
    // Imports the file through the page as the operator does; what the one message shown said, after the
    // running test was failed unless the import was refused at once with the client still running.
    QString ImportOf(const QString& path);

    E2EClient m_client;
    QTemporaryDir m_files;
};

void TestQSystemImportExportCfg::initTestCase()
{
    // The closer looks at this run's processes only.
    qputenv("KORVANE_PROCESS_SCOPE", QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    const QString failure = m_client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(m_files.isValid());
}

void TestQSystemImportExportCfg::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

void TestQSystemImportExportCfg::backupHoldsTheOrganisationFileWrittenForIt()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    QVERIFY(devices != nullptr);
    QCOMPARE(devices->AddDevice(1, "Backup Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    QTRY_VERIFY([devices] {
        std::vector<MeridLogic::LogicDeviceInfo> list;
        devices->GetDeviceMap(list);
        return std::any_of(list.begin(), list.end(), [](const auto& d) { return d.m_name == "Backup Recorder"; });
    }());

    QSystemImportExportCfg page;
    ChooseInFileDialogs(m_files.filePath(QStringLiteral("backup")));
    page.btnExport->click();
    QCOMPARE(page.ExportPath(), m_files.filePath(QStringLiteral("backup.taldata")));
    // Until the device manager has answered, another backup waits.
    page.btnExport->click();
    QVERIFY(HasNotification(QStringLiteral("Please wait for the last export.")));
    // A plain notification shows its text alone, whatever its title.
    QTRY_VERIFY2_WITH_TIMEOUT(HasNotification(QStringLiteral("Export of system setting  is done.")),
                              qPrintable(AllNotifications()), 60000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);

    const QString unpacked = m_files.filePath(QStringLiteral("unpacked"));
    QStringList members;
    QVERIFY(QRestoreAndBackup::UnCompressBackUpFile(page.ExportPath(), unpacked, QRestoreAndBackup::ArchivePassword(), members));
    QVERIFY2(members.contains(unpacked + QStringLiteral("/backup.merid")), qPrintable(members.join(',')));
    const QByteArray organisation = SettingsEntry(unpacked + QStringLiteral("/backup.merid"),
                                                  QStringLiteral("Organization/Organization.xml"));
    QVERIFY2(organisation.contains("Backup Recorder"), organisation.constData());
}

QString TestQSystemImportExportCfg::ImportOf(const QString& path)
{
    QPointer<QSingleMainDlg> window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    if (window.isNull()) {
        QTest::qFail("no main window", __FILE__, __LINE__);
        return QString();
    }
    QStringList asked;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&asked](const LXGUI::MessageBoxRequest& request) {
        asked << request.text;
        return int(LXGUI::LXMessageBox::Ok);
    });
    {
        QSystemImportExportCfg page(window);
        ChooseInFileDialogs(path);
        page.btnImport->click();
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);

    // The operator is told at once, and nothing restarts.
    if (asked.size() != 1 || !asked.first().startsWith(QStringLiteral("The backup was not imported: ")))
        QTest::qFail(qPrintable(asked.join(QLatin1Char('|'))), __FILE__, __LINE__);
    if (QRestoreAndBackup::IsImportPending())
        QTest::qFail("an import is pending", __FILE__, __LINE__);
    QTest::qWait(200);
    if (window.isNull() || !window->isVisible())
        QTest::qFail("the main window closed", __FILE__, __LINE__);
    return asked.value(0);
}

void TestQSystemImportExportCfg::wrongFileIsRefusedBeforeTheRestart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not an archive") << "holiday.taldata" << QByteArray("PK\x03\x04 not really an archive");
    QTest::newRow("not a settings file") << "notes.merid" << QByteArray(300, 'x');
}

void TestQSystemImportExportCfg::wrongFileIsRefusedBeforeTheRestart()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_files.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    const QString told = ImportOf(path);
    QVERIFY2(told.endsWith(QStringLiteral("Nothing was changed.")), qPrintable(told));
}

void TestQSystemImportExportCfg::backupWithAStoreOfAnotherKindIsRefused_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("sql"); // what makes the database; empty: a file of no bytes
    QTest::addColumn<QString>("wrong");
    const auto table = [](const QByteArray& name) {
        return "CREATE TABLE " + name + " (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO " + name
               + " (text) VALUES ('kept')";
    };
    const QString foreign = QStringLiteral("belongs to another program");
    QTest::newRow("another program's access records") << "AccessControl.db" << table("notes") << foreign;
    QTest::newRow("another program's intercom store") << "VideoTalk.db" << table("contacts") << foreign;
    QTest::newRow("another program's person store") << "ACSManagerDbFile.db" << table("owners") << foreign;
    QTest::newRow("emptied person store") << "ACSManagerDbFile.db" << QByteArray() << QStringLiteral("is empty");
    QTest::newRow("emptied controller store") << "ACSRightDeviceDbFile.db" << QByteArray() << QStringLiteral("is empty");
    // Its persons' search index of a tokenizer this library has none of: it can be neither read nor made
    // again.
    QTest::newRow("person store whose search index cannot be made again")
        << "ACSManagerDbFile.db"
        << QByteArray("CREATE TABLE ACM_owner (OWNER_CODE INTEGER PRIMARY KEY, OWNER_ID varchar(50), "
                      "OWNER_Name varchar(100), CARD_NUMBER varchar(50), IDENTITY_CARD varchar(50)); "
                      "INSERT INTO ACM_owner VALUES (1, '1001', 'Alpha Smith', '10000001', NULL); "
                      "CREATE VIRTUAL TABLE ACM_owner_search USING fts5(OWNER_ID, OWNER_Name, CARD_NUMBER, "
                      "IDENTITY_CARD, tokenize = 'trigram', columnsize = 0); "
                      "INSERT INTO ACM_owner_search (rowid, OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD) "
                      "SELECT * FROM ACM_owner; PRAGMA writable_schema = ON; "
                      "UPDATE sqlite_master SET sql = replace(sql, 'trigram', 'nonesuch') "
                      "WHERE name = 'ACM_owner_search'; PRAGMA writable_schema = OFF")
        << QStringLiteral("is damaged");
}

// A backup made here, its settings whole, one of whose databases is not the store it would replace: the
// operator learns which before the client closes for it, and the store in place keeps what it holds.
void TestQSystemImportExportCfg::backupWithAStoreOfAnotherKindIsRefused()
{
    QFETCH(QString, member);
    QFETCH(QByteArray, sql);
    QFETCH(QString, wrong);
    const QString folder = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString settings = folder + QStringLiteral("/site.merid");
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(settings), 0);
    const QString database = folder + QLatin1Char('/') + member;
    QFile(database).open(QIODevice::WriteOnly);
    if (!sql.isEmpty()) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(database).constData(), &db);
        const int made = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(made, SQLITE_OK);
    }
    const QString archive = folder + QStringLiteral("/site.taldata");
    const QString password = QRestoreAndBackup::ArchivePassword();
    QVERIFY(QRestoreAndBackup::CompressBackUpFile(archive, database, password));
    QVERIFY(QRestoreAndBackup::CompressBackUpFile(archive, settings, password));
    const QString inPlace = m_client.Env().ConfigDir() + QLatin1Char('/') + member;
    const QByteArray before = ReadAll(inPlace);

    const QString told = ImportOf(archive);
    QVERIFY2(told.contains(member) && told.contains(wrong) && told.endsWith(QStringLiteral("Nothing was changed.")),
             qPrintable(told));
    QCOMPARE(ReadAll(inPlace), before);
}

void TestQSystemImportExportCfg::theSettingsSavedBeforeAnImportCanBeChosen()
{
    // The copy an import keeps of the settings as they were, which the client tells the operator to choose
    // with "Restore" to go back.
    const QString config = m_client.Env().ConfigDir();
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(config + QStringLiteral("/SystemCfg.merid.backup")), 0);
    QPointer<QSingleMainDlg> window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(!window.isNull());
    auto* page = new QSystemImportExportCfg(window);

    // What the dialog lists in that folder under each of its filters.
    QStringList listed;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->setDirectory(config);
        auto* view = files->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        for (const QString& filter : files->nameFilters()) {
            files->selectNameFilter(filter);
            const bool shown = QTest::qWaitFor([&] {
                for (int row = 0; view != nullptr && row < view->model()->rowCount(view->rootIndex()); ++row) {
                    if (view->model()->index(row, 0, view->rootIndex()).data().toString() == QLatin1String("SystemCfg.merid.backup"))
                        return true;
                }
                return false;
            }, KorvaneTest::WaitMs(2000));
            if (shown)
                listed << filter;
        }
        return int(QDialog::Rejected);
    });
    page->btnImport->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    delete page;
    QFile::remove(config + QStringLiteral("/SystemCfg.merid.backup"));
    QCOMPARE(listed, QStringList{QStringLiteral("Setting file (*.merid *.merid.backup)")});
}

void TestQSystemImportExportCfg::restoreLeavesAPendingImportAndClosesTheMainWindow()
{
    const QString settings = m_files.filePath(QStringLiteral("restore.merid"));
    QCOMPARE(QRestoreAndBackup::ExportSystemSetting(settings), 0);
    QPointer<QSingleMainDlg> window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(!window.isNull());

    QStringList asked;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&asked](const LXGUI::MessageBoxRequest& request) {
        asked << request.text;
        return int(LXGUI::LXMessageBox::Ok);
    });
    auto* page = new QSystemImportExportCfg(window);
    ChooseInFileDialogs(settings);
    page->btnImport->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 10000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);

    // Only the restart question; the client closed without asking whether to exit.
    QCOMPARE(asked, QStringList({QStringLiteral("Import need to restart software. Are you sure to go on?")}));
    QVERIFY(QRestoreAndBackup::IsImportPending());
    QVERIFY(QFile::exists(m_client.Env().ConfigDir() + QStringLiteral("/SystemCfg.merid.tmp")));
    QCOMPARE(m_client.Stop(), 0);
}

QTEST_MAIN(TestQSystemImportExportCfg)
#include "tst_qsystemimportexportcfg.moc"
