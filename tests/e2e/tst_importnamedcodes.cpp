// End to end: persons were deleted outside the client, and what named them stayed behind: an access record, a
// linked video, a controller's rights, a door group, a face, each under a code no stored person holds, among
// them the codes the store would give next. The operator imports a list of persons from the persons page's
// Import, as a workbook and then as a text file. Every imported person gets a code nothing names, so none of
// them inherits rights, records or links of another; the page lists them all.
#include <QAbstractButton>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/acspersonspage.h"
#include "support/e2eclient.h"
#include "support/filedialoganswer.h"
#include "support/korvanetestenv.h"
#include "support/leftoverkeys.h"
#include "support/personlistsite.h"
#include "support/screengrab.h"

namespace {
constexpr int kPersons = 6;

QList<QStringList> Rows(int firstId)
{
    QList<QStringList> rows{PersonListFiles::Header()};
    for (int id = firstId; id < firstId + kPersons; ++id)
        rows << QStringList{QString::number(id), QStringLiteral("Imported %1").arg(id), QString(), QString(),
                            QStringLiteral("Office")};
    return rows;
}

bool WriteList(const QString& path, int firstId)
{
    if (path.endsWith(QLatin1String(".xlsx")))
        return PersonListFiles::WriteWorkbook(path, Rows(firstId), PersonListFiles::Header().size());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (QStringList row : Rows(firstId)) {
        while (row.size() < PersonListFiles::Header().size())
            row << QString();
        out << row.join(QLatin1Char(',')) << '\n';
    }
    return file.error() == QFile::NoError;
}

bool Shows(QAbstractItemModel* rows, const QString& text)
{
    for (int row = 0; row < rows->rowCount(); ++row)
        for (int column = 0; column < rows->columnCount(); ++column)
            if (rows->index(row, column).data().toString() == text)
                return true;
    return false;
}
} // namespace

class TestImportNamedCodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void importedPersonsInheritNothing_data();
    void importedPersonsInheritNothing();

private:
    std::unique_ptr<E2EClient> m_client;
    ACSUserManagerWidget* m_page = nullptr;
};

void TestImportNamedCodes::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString started = m_client->Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QVERIFY(TalClientApp().m_pACSUserDataManager != nullptr);
    QVERIFY(LeftoverKeys::Write(*TalClientApp().m_pACSUserDataManager, m_client->Env().ConfigDir()));
    m_page = OpenPersonsPage();
    QVERIFY(m_page != nullptr);
}

void TestImportNamedCodes::cleanupTestCase()
{
    m_client.reset();
}

void TestImportNamedCodes::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestImportNamedCodes::importedPersonsInheritNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("firstId");
    QTest::newRow("workbook") << "persons.xlsx" << 101;
    QTest::newRow("text file") << "persons.csv" << 201;
}

void TestImportNamedCodes::importedPersonsInheritNothing()
{
    QFETCH(QString, fileName);
    QFETCH(int, firstId);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    const QString config = m_client->Env().ConfigDir();
    // The codes the store would give next are named too, for each list anew.
    const QList<qint64> next = LeftoverKeys::NamePersonCodes(*store, config, store->GetTableAutoIncrementID(0));
    QCOMPARE(next.size(), 5);
    const QList<qint64> named = LeftoverKeys::PersonCodes() + next;
    ACSUserManagerWidget* page = m_page;

    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QVERIFY(WriteList(path, firstId));
    AnswerFileDialogs(path);
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnImport")), Qt::LeftButton);
    QCOMPARE(boxes.LastText(), QStringLiteral("It's successful to import.\r\nPersons taken: %1, rows refused: 0")
                                   .arg(kPersons));

    QSet<qint64> codes;
    for (int id = firstId; id < firstId + kPersons; ++id) {
        const qint64 code = store->GetPersonCode(QString::number(id));
        const QString which = QStringLiteral("person %1, code %2").arg(id).arg(code);
        QVERIFY2(code > 1 && !named.contains(code), qPrintable(which));
        const QStringList naming = LeftoverKeys::RowsNamingPerson(*store, config, code);
        QVERIFY2(naming.isEmpty(), qPrintable(which + QStringLiteral(" named by ") + naming.join(QLatin1Char(' '))));
        QVERIFY2(store->GetFaceData(code).isEmpty(), qPrintable(which));
        codes.insert(code);
    }
    QCOMPARE(codes.size(), kPersons);

    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    QAbstractItemModel* rows = table->GetQtableview()->model();
    // The list's first page, in the order of their numbers, goes on with the new ones.
    QTRY_VERIFY(Shows(rows, QStringLiteral("Imported %1").arg(firstId)));
    QSingleMainDlg* main = E2EClient::MainWindow();
    QVERIFY(main != nullptr);
    const QImage shot = GrabScreen(main->geometry());
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_importnamedcodes_%1.png")
                                                          .arg(QFileInfo(fileName).suffix())));
}

QTEST_MAIN(TestImportNamedCodes)
#include "tst_importnamedcodes.moc"
