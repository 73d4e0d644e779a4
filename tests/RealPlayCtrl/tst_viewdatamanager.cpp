// The saved-view store against its files: what it writes reads back, an older View.dat is taken over
// without losing views, damaged files are kept aside and put back from their last good copies instead of
// being overwritten, layouts the video area cannot index by are refused, and every open tree follows the
// moves.

#include <memory>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "support/damagecases.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

// A layout of rows x cols single-cell windows.
SplitInfo_t Grid(int rows, int cols)
{
    // Cells are numbered along the rows, and x2 and y2 lie one past the last covered cell: in a 2
    // x 2 grid, window 3 runs from column 1, row 1 to column 2, row 2.
    SplitInfo_t split;
    split.row = rows;
    split.col = cols;
    split.count = rows * cols;
    // The fill stops at MaxWindows, the size the window table allows, while count above keeps the
    // full product.
    for (int i = 0; i < rows * cols && i < SplitInfo_t::MaxWindows; ++i)
        split.wnds[i] = SplitWndInfo_t{true, 0, i % cols, i / cols, i % cols + 1, i / cols + 1};
    return split;
}

// The two channels differ in every field, and the second has a negative stream type, so a store
// that mixed up channels or lost the sign would be caught on reading back.
ViewItemData View(const QString& name, int rows = 2, int cols = 2)
{
    ViewItemData view;
    view.strName = name;
    view.stSplitInfo = Grid(rows, cols);
    view.lstChnls.append(ViewChnlInfo_t{0, 1, 1, QStringLiteral("4294967303$1$0$3")});
    view.lstChnls.append(ViewChnlInfo_t{2, 0, -2, QStringLiteral("7$1.000$320.00$240.00")});
    return view;
}

// One view record in the file layout, written field by field in the stored order (name after the
// channels, col before row, x2 before y1) rather than through the store.
void WriteRecord(QDataStream& out, qint32 id, const QString& name, const SplitInfo_t& split, qint32 channels = 1)
{
    // The caller must have written the number of records first, as a quint32; a record carries
    // only its own channel count.
    out << id << channels;
    for (qint32 i = 0; i < channels; ++i)
        out << i << qint32(0) << qint32(1) << QStringLiteral("1$1$0$%1").arg(i);
    out << name << qint32(split.col) << qint32(split.row) << qint32(split.count);
    // The number of windows written follows row * col, not split.count, and is held between 0 and
    // MaxWindows. Rows -2 and columns -32 multiply to 64, so even that layout gets window entries
    // after it and the record has the shape of a real one.
    for (int i = 0; i < qBound(0, split.row * split.col, SplitInfo_t::MaxWindows); ++i) {
        const SplitWndInfo_t& c = split.wnds[i];
        out << c.enable << qint32(c.combine) << qint32(c.x1) << qint32(c.x2) << qint32(c.y1) << qint32(c.y2);
    }
}

// Pairs are id and name, written in list order with a 1 x 2 layout each. The list may hold ids out
// of order or already in use, which is what the take-over tests need.
QByteArray ViewFile(const QList<QPair<int, QString>>& views)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(views.size());
    for (const auto& view : views)
        WriteRecord(out, view.first, view.second, Grid(1, 2));
    return bytes;
}

// Ids come in display order, so comparing against a list checks the order of the views as well as
// which ones are there.
QList<int> Ids(QTreeWidgetItem* group)
{
    QList<int> ids;
    for (int i = 0; i < group->childCount(); ++i)
        ids.append(group->child(i)->data(0, ViewDataManager::RoleId).toInt());
    return ids;
}
} // namespace

// Each test works on a single shared store and a configuration folder of its own. The trees in
// m_trees must belong to the store that is alive at that moment, because cleanup() hands each of
// them to it; a test that calls Fresh() therefore unregisters its trees or clears the list.
class TestViewDataManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedViewsAndGroupsReadBack();
    void legacyViewFileIsTakenOverWithItsIds();
    void legacyViewsAreMergedWithStoredOnes();
    void legacyFileStaysWhenTheNewFilesCannotBeWritten();
    void damagedFilesAreKeptAside_data();
    void damagedFilesAreKeptAside();
    void aFolderInPlaceOfAViewFileIsToldOfAtStart_data();
    void aFolderInPlaceOfAViewFileIsToldOfAtStart();
    void layoutsOutsideTheGridAreRefused_data();
    void layoutsOutsideTheGridAreRefused();
    void movesReorderTheGroupInEveryTree();
    void freedIdIsReused();
    void aGroupAddedBeforeAnyTreeKeepsItsName();

private:
    // Stands for a program restart: the new store knows only what the files hold. A pointer to the
    // earlier store is stale afterwards, so the tests take the returned one in its place.
    ViewDataManager* Fresh()
    {
        ViewDataManager::ReleaseInstance();
        return ViewDataManager::GetInstance();
    }
    QString Path(const QString& name) const { return m_env->ConfigDir() + QLatin1Char('/') + name; }

    std::unique_ptr<KorvaneTestEnv> m_env;
    // Serves as parent for the trees of all the tests. QTEST_MAIN creates the application before
    // the test object, which a QWidget member relies on.
    QWidget m_page;
    QList<QViewListCtrl*> m_trees;
};

void TestViewDataManager::init()
{
    // The new environment comes first, so that the store created by the test's first GetInstance()
    // reads this folder and not that of the test before.
    m_env.reset(new KorvaneTestEnv);
    // The trees read their icons from the skin beside the program, as the client does.
    m_env->UseAsProgramFolderUnread();
    ViewDataManager::ReleaseInstance();
    Facetta::DamagedStores::TakeNotes();
}

void TestViewDataManager::cleanup()
{
    // Trees are unregistered while their store still lives, then the store goes, and the folder it
    // works on goes last. A failed check leaves a test early, so this also clears up trees that
    // the test did not get to.
    for (QViewListCtrl* tree : qAsConst(m_trees))
        ViewDataManager::GetInstance()->RemoveViewListCtrl(tree);
    m_trees.clear();
    ViewDataManager::ReleaseInstance();
    m_env.reset();
}

void TestViewDataManager::savedViewsAndGroupsReadBack()
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    m_trees << store->CreateViewListCtrl(&m_page, 0);
    QVERIFY(!QFile::exists(Path("ViewGroup.dat"))); // the default group is written with the first change
    store->AddViewGroup(QStringLiteral("Lobby"));
    ViewItemData custom = View(QStringLiteral("Doors"));
    // Columns 0 up to 2 of row 0 make one window of two cells. The entry after it has the same
    // rectangle but is disabled; both must survive, since the layout is stored window by window.
    custom.stSplitInfo.wnds[0] = SplitWndInfo_t{true, 1, 0, 0, 2, 1}; // a window over two cells
    custom.stSplitInfo.wnds[1] = SplitWndInfo_t{false, 1, 0, 0, 2, 1};
    // The store answers with the id of the new view, counting from 0, whichever group it goes to.
    QCOMPARE(store->AddView(custom, QStringLiteral("Lobby")), 0);
    QCOMPARE(store->AddView(View(QStringLiteral("Hall"), 1, 1), QStringLiteral("Default Group")), 1);
    // Group 1 is "Lobby", as the default group has id 0. The view saved under the old name must
    // still be found in the renamed group after the restart.
    store->RenameViewGroup(1, QStringLiteral("Lobby 2"));

    for (QViewListCtrl* tree : qAsConst(m_trees))
        store->RemoveViewListCtrl(tree);
    m_trees.clear();
    store = Fresh();
    QCOMPARE(store->GetViewGroupNames(), QStringList({QStringLiteral("Default Group"), QStringLiteral("Lobby 2")}));
    ViewItemData back;
    store->GetView(0, back);
    QCOMPARE(back.strName, QStringLiteral("Doors"));
    QCOMPARE(back.stSplitInfo.row, 2);
    QCOMPARE(back.stSplitInfo.col, 2);
    QCOMPARE(back.stSplitInfo.wnds[0].x2, 2);
    QCOMPARE(back.stSplitInfo.wnds[1].enable, false);
    // Window 3 of the 2 x 2 layout starts in the second row, 3 / 2 = 1, so a mix-up of x and y or
    // a short read of the windows shows here.
    QCOMPARE(back.stSplitInfo.wnds[3].y1, 1);
    QCOMPARE(back.lstChnls.size(), 2);
    QCOMPARE(back.lstChnls.at(1).nStreamType, -2);
    QCOMPARE(back.lstChnls.at(1).strSource, QStringLiteral("7$1.000$320.00$240.00"));

    QViewListCtrl* tree = store->CreateViewListCtrl(&m_page, 0);
    m_trees << tree;
    // The two groups and the "New Group" entry, which comes last.
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Default Group"));
    QCOMPARE(Ids(tree->topLevelItem(0)), QList<int>({1}));
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("Doors"));
    QCOMPARE(tree->topLevelItem(2)->data(0, ViewDataManager::RoleKind).toInt(), int(ViewDataManager::KindNewGroup));
    // A view shows the saved-view tile of the skin's shared icon sheet.
    const QPixmap viewIcon = tree->topLevelItem(1)->child(0)->icon(0).pixmap(24, 24);
    QVERIFY(!viewIcon.isNull());
    QCOMPARE(viewIcon.size(), QSize(24, 24));
    // A pixmap of the right size can still be blank, so the middle pixel must have some opacity.
    QVERIFY(qAlpha(viewIcon.toImage().pixel(12, 12)) > 0);
}

void TestViewDataManager::legacyViewFileIsTakenOverWithItsIds()
{
    // The ids are neither sorted nor consecutive: a take-over that renumbered the views or sorted
    // them would not give 5, 2, 9 below.
    QVERIFY(WriteAll(Path("View.dat"), ViewFile({{5, "A"}, {2, "B"}, {9, "C"}})));
    ViewDataManager* store = ViewDataManager::GetInstance();
    // Creating the store is enough to take the old file over; no tree has been opened yet.
    QVERIFY(!QFile::exists(Path("View.dat")));
    QCOMPARE(store->GetViewCount(), 3);
    QCOMPARE(store->GetViewGroupNames(), QStringList({QStringLiteral("Default Group")}));

    // What the files hold, read by the next start.
    store = Fresh();
    QViewListCtrl* tree = store->CreateViewListCtrl(&m_page, 10);
    m_trees << tree;
    QCOMPARE(tree->topLevelItemCount(), 1); // no "New Group" entry in the record query's tree
    QCOMPARE(Ids(tree->topLevelItem(0)), QList<int>({5, 2, 9}));
    ViewItemData b;
    store->GetView(2, b);
    QCOMPARE(b.strName, QStringLiteral("B"));
}

void TestViewDataManager::legacyViewsAreMergedWithStoredOnes()
{
    {
        ViewDataManager* store = ViewDataManager::GetInstance();
        m_trees << store->CreateViewListCtrl(&m_page, 0);
        store->AddViewGroup(QStringLiteral("Lobby"));
        store->AddView(View(QStringLiteral("A")), QStringLiteral("Lobby"));
        // An empty group name puts the view in the default group, so "A" has id 0 in "Lobby" and
        // "B" has id 1 in the default group.
        store->AddView(View(QStringLiteral("B")), QString());
        store->RemoveViewListCtrl(m_trees.takeFirst());
    }
    // Ids 0 and 1 are taken, and "B" is a stored view's name.
    QVERIFY(WriteAll(Path("View.dat"), ViewFile({{0, "Old"}, {1, "B"}})));
    ViewDataManager* store = Fresh();
    QVERIFY(!QFile::exists(Path("View.dat")));
    QCOMPARE(store->GetViewCount(), 4);
    // -1 is the answer for a name that is in use. "Old" kept its name, while the old file's "B"
    // became "B-1" beside the stored "B".
    QCOMPARE(store->CheckViewName(QStringLiteral("Old"), -1), -1);
    QCOMPARE(store->CheckViewName(QStringLiteral("B-1"), -1), -1);

    // A further start finds the merged views in the new files and must not add them again.
    store = Fresh();
    QCOMPARE(store->GetViewCount(), 4);
    QViewListCtrl* tree = store->CreateViewListCtrl(&m_page, 0);
    m_trees << tree;
    // The stored "B" keeps id 1 and the old views follow it with the next free ids: "Old" moves
    // from 0 to 2 and "B-1" from 1 to 3. Both land in the default group, and "Lobby" is untouched.
    QCOMPARE(Ids(tree->topLevelItem(0)), QList<int>({1, 2, 3}));
    QCOMPARE(Ids(tree->topLevelItem(1)), QList<int>({0}));
    ViewItemData old;
    store->GetView(2, old);
    QCOMPARE(old.strName, QStringLiteral("Old"));
}

void TestViewDataManager::legacyFileStaysWhenTheNewFilesCannotBeWritten()
{
    const QByteArray legacy = ViewFile({{0, "A"}});
    QVERIFY(WriteAll(Path("View.dat"), legacy));
    QVERIFY(QDir(m_env->ConfigDir()).mkdir(QStringLiteral("ViewItem.dat"))); // no file can take its place
    ViewDataManager* store = ViewDataManager::GetInstance();
    QCOMPARE(store->GetViewCount(), 1);
    // The view can be used from memory, but the old file is its only copy on disk and must stay
    // byte for byte until the new files are written.
    QCOMPARE(ReadAll(Path("View.dat")), legacy);

    // rmdir removes only an empty folder, so this also shows that nothing was left inside it.
    QVERIFY(QDir(m_env->ConfigDir()).rmdir(QStringLiteral("ViewItem.dat")));
    store = Fresh();
    QVERIFY(!QFile::exists(Path("View.dat")));
    QCOMPARE(store->GetViewCount(), 1); // taken over once, not twice
}

void TestViewDataManager::damagedFilesAreKeptAside_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("backup");
    // Two files, four kinds of damage, with and without a backup: 16 rows. The old View.dat adds
    // one more below, without a backup.
    for (const char* file : {"ViewItem.dat", "ViewGroup.dat"}) {
        for (const char* form : {"emptied", "cut", "garbage", "huge count"}) {
            for (bool backup : {true, false}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(file, form, backup ? "good backup" : "no backup")))
                    << QString::fromLatin1(file) << QString::fromLatin1(form) << backup;
            }
        }
    }
    QTest::newRow("legacy views cut") << "View.dat" << "cut" << false;
}

void TestViewDataManager::damagedFilesAreKeptAside()
{
    QFETCH(QString, file);
    QFETCH(QString, form);
    QFETCH(bool, backup);
    {
        ViewDataManager* store = ViewDataManager::GetInstance();
        m_trees << store->CreateViewListCtrl(&m_page, 0);
        store->AddViewGroup(QStringLiteral("G"));
        for (const char* name : {"A", "B", "C"})
            store->AddView(View(QString::fromLatin1(name)), QStringLiteral("G"));
        store->RemoveViewListCtrl(m_trees.takeFirst());
    }
    // The exit of that run kept the last good copies.
    if (backup) {
        Facetta::VudeveFun::BackupConfigFile(Path("ViewItem.dat"));
        Facetta::VudeveFun::BackupConfigFile(Path("ViewGroup.dat"));
    }
    // The stored file can play the old one because both use the same record layout. Its views have
    // the same names and ids as the stored ones.
    if (file == QLatin1String("View.dat"))
        QVERIFY(QFile::copy(Path("ViewItem.dat"), Path("View.dat")));
    const QByteArray whole = ReadAll(Path(file));
    QByteArray damaged;
    // "emptied" matches no branch and leaves the array empty. For the view files, 20 bytes are the
    // five integers of the last window, so the file ends right after that window's one-byte enable
    // flag.
    if (form == QLatin1String("cut"))
        damaged = whole.left(file == QLatin1String("ViewGroup.dat") ? whole.size() - 2 : whole.size() - 20);
    else if (form == QLatin1String("garbage"))
        damaged = TestFiles::Garbage();
    else if (form == QLatin1String("huge count"))
        damaged = QByteArray::fromHex("7fffffff") + whole.mid(4);
    QVERIFY(WriteAll(Path(file), damaged));
    // Boxes shown so far are dropped, so the count below is that of the restart alone.
    m_env->Boxes().Clear();

    ViewDataManager* store = Fresh();
    const bool views = file != QLatin1String("ViewGroup.dat");
    // Content is lost only when a current file has no backup. A damaged View.dat costs nothing, as
    // the same views are still in ViewItem.dat.
    const bool lost = file != QLatin1String("View.dat") && !backup;
    // Each file fails on its own. Without a backup, a damaged ViewItem.dat gives 0 views but keeps
    // group "G"; a damaged ViewGroup.dat loses "G" but keeps all 3 views.
    QCOMPARE(store->GetViewCount(), views && lost ? 0 : 3);
    QCOMPARE(store->GetViewGroupNames().contains(QStringLiteral("G")), views || !lost);
    // Exactly one copy is kept, with the damaged bytes unchanged; for the emptied file that is one
    // empty copy.
    QCOMPARE(TestFiles::KeptAside(Path(file)), QList<QByteArray>{damaged});
    // The page that opens the store tells the operator, once.
    m_trees << store->CreateViewListCtrl(&m_page, 0);
    m_trees << store->CreateViewListCtrl(&m_page, 10);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString told = m_env->Boxes().LastText();
    QVERIFY2(told.contains(Path(file) + QStringLiteral(".damaged-")), qPrintable(told));
    const QString wrong = DamageCases::NoteMismatch(told, Path(file), backup);
    if (file != QLatin1String("View.dat"))
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The next save writes a fresh file and leaves the damaged one where it is.
    store->AddView(View(QStringLiteral("D")), QString());
    store->AddViewGroup(QStringLiteral("H"));
    QCOMPARE(TestFiles::KeptAside(Path(file)), QList<QByteArray>{damaged});
    QVERIFY(!QFile::exists(Path("View.dat")));
}

void TestViewDataManager::aFolderInPlaceOfAViewFileIsToldOfAtStart_data()
{
    QTest::addColumn<bool>("backup");
    QTest::newRow("good backup") << true;
    QTest::newRow("no backup") << false;
}

void TestViewDataManager::aFolderInPlaceOfAViewFileIsToldOfAtStart()
{
    QFETCH(bool, backup);
    {
        ViewDataManager* store = ViewDataManager::GetInstance();
        m_trees << store->CreateViewListCtrl(&m_page, 0);
        for (const char* name : {"A", "B"})
            store->AddView(View(QString::fromLatin1(name)), QString());
        store->RemoveViewListCtrl(m_trees.takeFirst());
    }
    // The copy has to be taken before the next lines replace the file with a folder.
    if (backup)
        Facetta::VudeveFun::BackupConfigFile(Path("ViewItem.dat"));
    QVERIFY(QFile::remove(Path("ViewItem.dat")));
    QVERIFY(QDir().mkdir(Path("ViewItem.dat")));
    m_env->Boxes().Clear();

    // The page that opens the store tells the operator why no change will be saved, and what to do.
    ViewDataManager* store = Fresh();
    m_trees << store->CreateViewListCtrl(&m_page, 0);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    const QString told = m_env->Boxes().LastText();
    QVERIFY2(told.contains(QStringLiteral("In place of the file %1 there is a folder")
                               .arg(QDir::toNativeSeparators(Path("ViewItem.dat")))),
             qPrintable(told));
    QVERIFY2(told.contains(backup ? QStringLiteral("Its backup copy is read instead") : QStringLiteral("no usable backup")),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Remove or rename the folder"), Qt::CaseInsensitive), qPrintable(told));
    // Views "A" and "B" come from the backup; without one the store starts empty.
    QCOMPARE(store->GetViewCount(), backup ? 2 : 0);
    // The folder is left as it is.
    QVERIFY(QFileInfo(Path("ViewItem.dat")).isDir());
}

void TestViewDataManager::layoutsOutsideTheGridAreRefused_data()
{
    QTest::addColumn<SplitInfo_t>("split");
    // The table is filled for 64 cells and only then is the row count raised, so 9 x 8 asks for 72
    // cells while the windows themselves are in order.
    SplitInfo_t tooMany = Grid(8, 8);
    tooMany.row = 9;
    QTest::newRow("72 cells") << tooMany;
    // Window 1 covers the second of two columns, so its x2 may be 2 at most.
    SplitInfo_t wide = Grid(2, 2);
    wide.wnds[1].x2 = 3;
    QTest::newRow("window past the last column") << wide;
    SplitInfo_t negative = Grid(2, 2);
    negative.wnds[2].y1 = -1;
    QTest::newRow("window above the grid") << negative;
    // -2 * -32 is 64, a product that looks usable; a check of the product alone would let this
    // layout through.
    SplitInfo_t negativeRows = Grid(1, 1);
    negativeRows.row = -2;
    negativeRows.col = -32;
    QTest::newRow("negative rows and columns") << negativeRows;
}

void TestViewDataManager::layoutsOutsideTheGridAreRefused()
{
    QFETCH(SplitInfo_t, split);
    ViewDataManager* store = ViewDataManager::GetInstance();
    m_trees << store->CreateViewListCtrl(&m_page, 0);
    ViewItemData view = View(QStringLiteral("Bad"));
    view.stSplitInfo = split;
    // The store answers -1 and the tree -3 for the same refusal, and neither may leave a view or a
    // tree entry behind.
    QCOMPARE(store->AddView(view, QString()), -1);
    QCOMPARE(m_trees.first()->AddView(view, QString()), -3);
    QCOMPARE(store->GetViewCount(), 0);
    QCOMPARE(m_trees.first()->topLevelItem(0)->childCount(), 0);

    // Written by someone else, such a record makes the file unreadable; it is kept aside.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(2);
    // A sound record comes first on purpose: the file is refused as a whole, so "Good" is not
    // loaded either and the count below is 0.
    WriteRecord(out, 0, QStringLiteral("Good"), Grid(2, 2));
    WriteRecord(out, 1, QStringLiteral("Bad"), split);
    store->RemoveViewListCtrl(m_trees.takeFirst());
    QVERIFY(WriteAll(Path("ViewItem.dat"), bytes));
    store = Fresh();
    QCOMPARE(store->GetViewCount(), 0);
    QCOMPARE(TestFiles::KeptAside(Path("ViewItem.dat")), QList<QByteArray>{bytes});
}

void TestViewDataManager::movesReorderTheGroupInEveryTree()
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    QViewListCtrl* live = store->CreateViewListCtrl(&m_page, 0);
    QViewListCtrl* query = store->CreateViewListCtrl(&m_page, 10);
    m_trees << live << query;
    for (const char* name : {"A", "B", "C", "D"})
        store->AddView(View(QString::fromLatin1(name)), QString());
    // A view moved down lands behind its target and one moved up lands before it. From 0, 1, 2, 3,
    // moving 0 onto 2 gives 1, 2, 0, 3; moving 3 onto 1 then gives 3, 1, 2, 0.
    store->MoveViewInGroup(0, 0, 2); // A onto C
    QCOMPARE(Ids(live->topLevelItem(0)), QList<int>({1, 2, 0, 3}));
    store->MoveViewInGroup(0, 3, 1); // D onto B
    QCOMPARE(Ids(live->topLevelItem(0)), QList<int>({3, 1, 2, 0}));
    QCOMPARE(Ids(query->topLevelItem(0)), QList<int>({3, 1, 2, 0}));

    store->AddViewGroup(QStringLiteral("Lobby"));
    // Before "New Group" in the live view's tree, before its last group in the record query's.
    QCOMPARE(live->topLevelItem(1)->text(0), QStringLiteral("Lobby"));
    QCOMPARE(query->topLevelItem(0)->text(0), QStringLiteral("Lobby"));
    // The arguments are source group, target group, view; in the next call they are source group,
    // view, target group and the view to follow. View 2 goes to "Lobby" first, and view 0 is then
    // placed behind it.
    store->MoveViewToGroup(0, 1, 2);
    store->MoveViewToGroupAfter(0, 0, 1, 2);
    QCOMPARE(Ids(live->topLevelItem(1)), QList<int>({2, 0}));
    QCOMPARE(Ids(live->topLevelItem(0)), QList<int>({3, 1}));
    // The moved entry must also carry its new group id, not just hang under the new group.
    QCOMPARE(live->topLevelItem(1)->child(1)->data(0, ViewDataManager::RoleGroupId).toInt(), 1);

    store = Fresh();
    // A tree built from the files has the default group first, whatever place the new group took
    // in the trees that were open.
    QViewListCtrl* again = store->CreateViewListCtrl(&m_page, 18);
    QCOMPARE(Ids(again->topLevelItem(0)), QList<int>({3, 1}));
    QCOMPARE(Ids(again->topLevelItem(1)), QList<int>({2, 0}));
    // This tree is not in m_trees, which still holds the two of the released store, so it is
    // unregistered here.
    store->RemoveViewListCtrl(again);
    m_trees.clear(); // the released store took its trees' registrations with it
    delete live;
    delete query;
}

void TestViewDataManager::freedIdIsReused()
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    QViewListCtrl* tree = store->CreateViewListCtrl(&m_page, 0);
    m_trees << tree;
    for (int i = 0; i < ViewDataManager::MaxViewCount; ++i)
        QCOMPARE(store->AddView(View(QString::number(i), 1, 1), QString()), i);
    ViewItemData one = View(QStringLiteral("one more"));
    // The tree answers with a status, 0 for success, where the store answers with the view's id.
    // -1 means that the limit is reached.
    QCOMPARE(tree->AddView(one, QString()), -1);
    store->DeleteView(0, 17);
    ViewItemData again = View(QStringLiteral("  again  "));
    QCOMPARE(tree->AddView(again, QString()), 0);
    // The tree trims the name in the caller's own data, so the caller sees the name that was
    // stored.
    QCOMPARE(again.strName, QStringLiteral("again"));
    // The new view takes over the freed id 17 but stands at the end of the group, not in the old
    // view's place.
    QCOMPARE(Ids(tree->topLevelItem(0)).last(), 17);
    ViewItemData taken = View(QStringLiteral(" again"));
    QCOMPARE(tree->AddView(taken, QString()), -1); // the limit comes first
    store->DeleteView(0, 3);
    // With a place free again, the name is what stops it: " again" trims to a name already in use,
    // which gives -2.
    QCOMPARE(tree->AddView(taken, QString()), -2);
}

// No tree has put the default group in the list yet: the group the operator names must not become it.
void TestViewDataManager::aGroupAddedBeforeAnyTreeKeepsItsName()
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    QVERIFY(store->AddViewGroup(QStringLiteral("Lobby")));
    // Id 0 belongs to the default group, even though no tree has shown it so far.
    QVERIFY(store->GetViewGroupIdByName(QStringLiteral("Lobby")) > 0);
    QCOMPARE(store->AddView(View(QStringLiteral("Doors")), QStringLiteral("Lobby")), 0);
    // A group name that does not exist is no error: the view is saved and goes to the default
    // group, where id 1 is found below.
    QCOMPARE(store->AddView(View(QStringLiteral("Hall")), QStringLiteral("Nowhere")), 1);

    store = Fresh();
    QCOMPARE(store->GetViewGroupNames(), QStringList({QStringLiteral("Default Group"), QStringLiteral("Lobby")}));
    QViewListCtrl* tree = store->CreateViewListCtrl(&m_page, 0);
    m_trees << tree;
    QCOMPARE(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* fallback = tree->topLevelItem(0);
    QCOMPARE(fallback->data(0, ViewDataManager::RoleKind).toInt(), int(ViewDataManager::KindDefaultGroup));
    QCOMPARE(fallback->data(0, ViewDataManager::RoleId).toInt(), 0);
    QCOMPARE(Ids(fallback), QList<int>({1}));
    QTreeWidgetItem* lobby = tree->topLevelItem(1);
    QCOMPARE(lobby->text(0), QStringLiteral("Lobby"));
    QCOMPARE(lobby->data(0, ViewDataManager::RoleKind).toInt(), int(ViewDataManager::KindGroup));
    QCOMPARE(Ids(lobby), QList<int>({0}));
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestViewDataManager)
#include "tst_viewdatamanager.moc"
