// The models behind the person selector's lists: which candidates are taken in, what a tick on either side
// does, the header's check-all state, and which rows go on a removal.

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"
#include "lxgui/lxtreeviewdata.h"

namespace {
// Both models answer this role for section 0 with whether the header's box can be used, apart from
// Qt::CheckStateRole, which carries the tick itself.
const int kHeaderCheckRole = LXGUI::struTreeViewData::HeaderCheckRole;

// Shows which context a text was translated in.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "QObject" && QByteArray(source) == "Default Department")
            return QStringLiteral("Dept (translated)");
        // A null string means "no translation here", and Qt falls back to the source text, so
        // other strings such as "Delete" stay as written.
        return QString();
    }
    // No file is loaded, so the base class would report empty, and installTranslator() returns
    // false for an empty translator.
    bool isEmpty() const override { return false; }
};

// The number ties all fields together: id 1 gives personId "1001" and name "Person 1". An empty
// card makes a person the candidate model leaves out.
MeridModel::_PERSON Person(int id, const QString& card, const QString& department = QStringLiteral("Sales"))
{
    MeridModel::_PERSON person;
    person.personCode = id;
    person.personId = QString::number(1000 + id);
    person.name = QStringLiteral("Person %1").arg(id);
    person.cardNo = card;
    person.departmentName = department;
    return person;
}

// Uses the same numbering as Person(), so id 7 gives OwnerID "1007". The department is the
// untranslated source text, which lets a test tell stored text from translated text.
DoorGroupUser_t Member(int id)
{
    DoorGroupUser_t user;
    user.UserID = uint32_t(id);
    user.OwnerID = QString::number(1000 + id);
    user.OwnerName = QStringLiteral("Person %1").arg(id);
    user.Department = QStringLiteral("Default Department");
    return user;
}

// Reads the ids in row order from column 1's user role, so one comparison checks both which rows
// are left and their order.
QList<int> RowIds(const QAbstractItemModel& model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 1).data(Qt::UserRole).toInt();
    return ids;
}

QVariant HeaderState(const QAbstractItemModel& model)
{
    return model.headerData(0, Qt::Horizontal, Qt::CheckStateRole);
}
} // namespace

// Qt Test runs initTestCase() first and cleanupTestCase() last, and calls a test once per row of
// its _data() partner. Each test builds its own models, so the translator is the only state they
// share.
class TestPersonSelectionModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void candidatesNeedACardAndAreNotChosen();
    void tickingACandidateReportsItOnce();
    void candidateHeaderFollowsTheChosenSet_data();
    void candidateHeaderFollowsTheChosenSet();
    void checkAllChoosesTheRemainingCandidates();
    void removeRowsCutsToTheRowsAndKeepsIds_data();
    void removeRowsCutsToTheRowsAndKeepsIds();
    void chosenTicksAndHeader();
    void removeCheckedRowsTakesExactlyTheTickedRows();
    void chosenCellsShowStoredDepartmentAndDeleteIcon();
    void itemCandidatesFollowTheSelectedSet();

private:
    // The application keeps only a pointer to the translator, so it has to live as long as it is
    // installed, from initTestCase() to cleanupTestCase().
    MarkingTranslator m_translator;
};

void TestPersonSelectionModels::initTestCase()
{
    // QSignalSpy stores signal arguments as variants, so the orientation in headerDataChanged must
    // be a registered type for the spy in chosenTicksAndHeader().
    qRegisterMetaType<Qt::Orientation>("Qt::Orientation");
    QCoreApplication::installTranslator(&m_translator);
}

void TestPersonSelectionModels::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
}

void TestPersonSelectionModels::candidatesNeedACardAndAreNotChosen()
{
    UnSelPersonMuchModel model;
    // Choosing id 3 before the append keeps that person from becoming a row at all.
    model.AddSelectedId(3);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Neither an empty list nor one whose persons are all refused may announce an insertion, as
    // there would be no valid row range to report.
    model.AppendPersons({});
    model.AppendPersons({Person(9, QString())});
    QCOMPARE(inserted.count(), 0);

    model.AppendPersons({Person(1, "A1"), Person(2, QString()), Person(3, "A3"), Person(4, "A4", "Default Department")});
    // Of the four, 2 has no card and 3 is already chosen, which leaves 1 and 4 in their given
    // order.
    QCOMPARE(RowIds(model), (QList<int>{1, 4}));
    // The batch is announced once, as rows 0 to 1: the range counts the persons taken in, not the
    // four handed over.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 1);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("1001"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Person 1"));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("Sales"));
    // The default department is translated when shown; "Sales" above passes through unchanged.
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("Dept (translated)"));
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    QVERIFY(!model.index(5, 1).data().isValid());
}

void TestPersonSelectionModels::tickingACandidateReportsItOnce()
{
    UnSelPersonMuchModel model;
    model.AppendPersons({Person(1, "A1"), Person(2, "A2")});
    // The id is chosen after the append, so person 2 keeps its row and becomes one that can't be
    // ticked.
    model.AddSelectedId(2);
    QString reported;
    int reports = 0;
    // Sender and receiver share a thread, so the lambda runs inside setData() and its results can
    // be checked as soon as that call returns.
    connect(&model, &UnSelPersonMuchModel::SignalDataSelectedChanged, this,
            [&](const MeridModel::PersonInfo_t* person, const bool& selected) {
                ++reports;
                QVERIFY(selected);
                reported = person->personId;
                // The receiver may empty the model while the signal is delivered; the person stays readable.
                model.removeRows(0, model.rowCount());
                reported += QLatin1Char('/') + person->name;
            });

    // Refused: a chosen row, an untick, another role, a row beyond the model.
    QVERIFY(!model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(0, 0), Qt::Checked, Qt::EditRole));
    QCOMPARE(reports, 0);
    // Only the check cell of a chosen row loses its flags; the other columns can still be
    // selected.
    QCOMPARE(model.flags(model.index(1, 0)), Qt::NoItemFlags);
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    QCOMPARE(model.flags(model.index(1, 2)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(reports, 1);
    // The part after the slash was read when the rows were already gone, so the signal must not
    // hand out a pointer into the row storage.
    QCOMPARE(reported, QStringLiteral("1001/Person 1"));
    // The receiver adds the id, not the model.
    QVERIFY(!model.IsSelected(1));
}

// "usable" has three outcomes: an invalid variant without rows, true while a row is still free,
// and false once all rows are chosen.
void TestPersonSelectionModels::candidateHeaderFollowsTheChosenSet_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("state");
    QTest::addColumn<QVariant>("usable");
    // An id is chosen here although there are no rows: the state is worked out from the rows, not
    // from the size of the set.
    QTest::newRow("empty") << 0 << QList<int>{1} << int(Qt::Unchecked) << QVariant();
    QTest::newRow("none chosen") << 3 << QList<int>{} << int(Qt::Unchecked) << QVariant(true);
    QTest::newRow("some chosen") << 3 << QList<int>{2} << int(Qt::PartiallyChecked) << QVariant(true);
    QTest::newRow("all chosen") << 3 << QList<int>{1, 2, 3} << int(Qt::Checked) << QVariant(false);
}

void TestPersonSelectionModels::candidateHeaderFollowsTheChosenSet()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    QFETCH(int, state);
    QFETCH(QVariant, usable);
    UnSelPersonMuchModel model;
    std::vector<MeridModel::_PERSON> persons;
    for (int id = 1; id <= rows; ++id)
        persons.push_back(Person(id, QStringLiteral("C%1").arg(id)));
    model.AppendPersons(persons);
    // The ids must come after the append. With 2 chosen first, only rows 1 and 3 would be taken in
    // and the header would read unchecked instead of partially checked.
    for (int id : selected)
        model.AddSelectedId(id);
    QCOMPARE(HeaderState(model).toInt(), state);
    QCOMPARE(model.headerData(0, Qt::Horizontal, kHeaderCheckRole), usable);
    // An invalid variant converts to false, so the same column also covers the empty model.
    QCOMPARE(model.HasUnselectedRow(), usable.toBool());

    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Name"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString());
    // 132 is Qt::AlignCenter, 0x80 for the vertical centre plus 0x04 for the horizontal one.
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 132);
}

void TestPersonSelectionModels::checkAllChoosesTheRemainingCandidates()
{
    UnSelPersonMuchModel model;
    model.AppendPersons({Person(1, "A1"), Person(2, "A2", "Default Department"), Person(3, "A3")});
    model.AddSelectedId(1);
    // The list already holds someone, which shows that check-all appends to the caller's list
    // rather than replacing it.
    std::vector<DoorGroupUser_t> chosen{Member(77)};

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Only Qt::Checked acts. The other two states leave the list alone and cause no reset.
    model.CheckAllRows(Qt::Unchecked, chosen);
    model.CheckAllRows(Qt::PartiallyChecked, chosen);
    QCOMPARE(chosen.size(), size_t(1));
    QCOMPARE(reset.count(), 0);

    model.CheckAllRows(Qt::Checked, chosen);
    QCOMPARE(reset.count(), 1);
    // One earlier member plus persons 2 and 3 make three; person 1 was already chosen and is
    // skipped.
    QCOMPARE(chosen.size(), size_t(3));
    QCOMPARE(chosen[1].UserID, 2u);
    QCOMPARE(chosen[1].OwnerID, QStringLiteral("1002"));
    QCOMPARE(chosen[1].OwnerName, QStringLiteral("Person 2"));
    // The new record stores the department as translated, which is why the chosen side can show
    // its stored text as it is.
    QCOMPARE(chosen[1].Department, QStringLiteral("Dept (translated)"));
    QCOMPARE(chosen[1].OperatorType, -1);
    QCOMPARE(chosen[2].UserID, 3u);
    // Unlike a single tick, check-all adds the ids to the set itself.
    QVERIFY(model.IsSelected(2) && model.IsSelected(3));
    QCOMPARE(HeaderState(model).toInt(), int(Qt::Checked));

    // Nothing is left to choose: a second check-all adds nobody.
    model.CheckAllRows(Qt::Checked, chosen);
    QCOMPARE(chosen.size(), size_t(3));
}

void TestPersonSelectionModels::removeRowsCutsToTheRowsAndKeepsIds_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("negative first") << -1 << 1 << false << QList<int>{1, 2, 3};
    QTest::newRow("first beyond") << 4 << 1 << false << QList<int>{1, 2, 3};
    QTest::newRow("no count") << 0 << 0 << false << QList<int>{1, 2, 3};
    // A first row equal to the row count is accepted and removes nothing, while one past it is
    // refused.
    QTest::newRow("at the end") << 3 << 2 << true << QList<int>{1, 2, 3};
    // Ten rows from row 1 are cut to rows 1 and 2, so only id 1 is left.
    QTest::newRow("cut to the rows") << 1 << 10 << true << QList<int>{1};
    QTest::newRow("middle") << 1 << 1 << true << QList<int>{1, 3};
}

void TestPersonSelectionModels::removeRowsCutsToTheRowsAndKeepsIds()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(QList<int>, left);
    UnSelPersonMuchModel candidates;
    candidates.AppendPersons({Person(1, "A1"), Person(2, "A2"), Person(3, "A3")});
    SelPersonMuchModel chosen;
    chosen.AppendRecords({Member(1), Member(2), Member(3)});
    candidates.AddSelectedId(2);
    chosen.AddCheckedId(2);

    QCOMPARE(candidates.removeRows(first, count), result);
    QCOMPARE(chosen.removeRows(first, count), result);
    QCOMPARE(RowIds(candidates), left);
    QCOMPARE(RowIds(chosen), left);
    // The sets are separate from the rows: id 2 stays in both even where its row has just been
    // removed.
    QVERIFY(candidates.IsSelected(2));
    QVERIFY(chosen.IsChecked(2));
}

void TestPersonSelectionModels::chosenTicksAndHeader()
{
    SelPersonMuchModel model;
    QCOMPARE(HeaderState(model).toInt(), int(Qt::Unchecked));
    // Without rows this model answers false, where the candidate model answers with an invalid
    // variant.
    QCOMPARE(model.headerData(0, Qt::Horizontal, kHeaderCheckRole), QVariant(false));

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.AppendRecords({});
    QCOMPARE(inserted.count(), 0);
    model.AppendRecords({Member(1), Member(2)});
    model.AppendRecord(Member(3));
    // There is one signal per append call, not per record; the second one starts at row 2, behind
    // the two rows of the first.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal, kHeaderCheckRole), QVariant(true));

    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    // Setting the state a row already has is refused and sends no header change, so the count
    // below stays at one.
    QVERIFY(!model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(header.count(), 1);
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(HeaderState(model).toInt(), int(Qt::PartiallyChecked));
    QCOMPARE(model.CheckedCount(), 1);

    model.OnSelectCheckAllRows(Qt::Checked);
    QCOMPARE(HeaderState(model).toInt(), int(Qt::Checked));
    // A partial state is ignored, so all three ticks remain.
    model.OnSelectCheckAllRows(Qt::PartiallyChecked);
    QCOMPARE(model.CheckedCount(), 3);
    QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QVector<int> ids;
    model.CheckedIds(ids);
    // Sorting keeps the test from depending on the order in which the ids are handed out.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QVector<int>{2, 3}));
    model.OnSelectCheckAllRows(Qt::Unchecked);
    QCOMPARE(model.CheckedCount(), 0);
    QCOMPARE(HeaderState(model).toInt(), int(Qt::Unchecked));
}

void TestPersonSelectionModels::removeCheckedRowsTakesExactlyTheTickedRows()
{
    SelPersonMuchModel model;
    model.AppendRecords({Member(1), Member(2), Member(3), Member(4), Member(5)});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    model.RemoveCheckedRows();
    QCOMPARE(model.rowCount(), 5);

    // Rows 0, 2 and 3 ticked: two runs go, the others stay in order.
    for (int id : {1, 3, 4})
        model.AddCheckedId(id);
    model.RemoveCheckedRows();
    QCOMPARE(RowIds(model), (QList<int>{2, 5}));
    QCOMPARE(model.CheckedCount(), 0);
    int removedRows = 0;
    // Adds up the rows instead of counting signals: ranges 0 to 0 and 2 to 3 give 1 + 2 = 3,
    // however the removal is split.
    for (const QList<QVariant>& range : removed)
        removedRows += range.at(2).toInt() - range.at(1).toInt() + 1;
    QCOMPARE(removedRows, 3);

    // Ids left in the set by rows removed earlier do not make every row count as ticked.
    model.AddCheckedId(90);
    model.AddCheckedId(91);
    model.AddCheckedId(5);
    // The set now holds three ids for two rows, so comparing the sizes alone would wrongly remove
    // row 2 as well.
    model.RemoveCheckedRows();
    QCOMPARE(RowIds(model), (QList<int>{2}));
    // Removing ticked rows drops only the ids of those rows; 90 has no row and stays.
    QVERIFY(model.IsChecked(90));

    model.AddCheckedId(2);
    model.RemoveCheckedRows();
    QCOMPARE(model.rowCount(), 0);
    // Once the last row goes the whole set is emptied, including 90 and 91.
    QCOMPARE(model.CheckedCount(), 0);
}

void TestPersonSelectionModels::chosenCellsShowStoredDepartmentAndDeleteIcon()
{
    SelPersonMuchModel model;
    model.AppendRecord(Member(7));
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("1007"));
    QCOMPARE(model.index(0, 1).data(Qt::UserRole).toString(), QStringLiteral("7"));
    // The stored text is shown untranslated here, unlike on the candidate side.
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("Default Department"));
    const QVariant icon = model.index(0, 4).data(LXGUI::struTreeViewData::PixmapRole0);
    // Checked first because value() returns a default-constructed map when the type does not
    // match.
    QVERIFY(icon.canConvert<LXGUI::LXPixmapStateMap>());
    QCOMPARE(icon.value<LXGUI::LXPixmapStateMap>().keys(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(model.index(0, 4).data(LXGUI::struTreeViewData::PixmapTipRole0).toString(), QStringLiteral("Delete"));
    QVERIFY(!model.index(0, 4).data().isValid());
    QCOMPARE(model.flags(model.index(0, 0)),
             Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
}

// In this item-based model the set decides the tick. The check state is read before an item's
// flags are looked at, since reading is what brings the item in line.
void TestPersonSelectionModels::itemCandidatesFollowTheSelectedSet()
{
    UnSelPersonModel model;
    QVERIFY(!model.HasUnselectedRow());
    for (const char* id : {"11", "12", "x"}) {
        QList<QStandardItem*> row{new QStandardItem, new QStandardItem(QStringLiteral("name"))};
        row[0]->setCheckable(true);
        row[1]->setData(QString::fromLatin1(id), Qt::UserRole);
        // appendRow() passes ownership of the items to the model.
        model.appendRow(row);
    }
    model.AddSelectedId(11);
    // "x" converts to 0, so choosing id 0 ticks the third row.
    model.AddSelectedId(0);  // the row whose id is no number
    QVERIFY(model.HasUnselectedRow());

    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!model.item(0, 0)->isEnabled());
    QVERIFY(!model.item(0, 0)->isCheckable());
    QCOMPARE(model.index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));

    // The operator's tick of a free row goes through; the next read puts it back in line with the set.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model.item(1, 0)->isEnabled());
    model.AddSelectedId(12);
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The set holds 11, 12 and 0, which covers all three rows.
    QVERIFY(!model.HasUnselectedRow());
    model.RemoveSelectedId(11);
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model.item(0, 0)->isCheckable());

    // Ids read from column 0 instead.
    model.SetIdColumnRole(0, Qt::UserRole);
    // The row now counts as id 12, which is still chosen, and no longer as 11, which was just
    // removed; hence the tick returns.
    model.item(0, 0)->setData(12, Qt::UserRole);
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// Creates the application object before the tests run, which the translator and the pixmaps need.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPersonSelectionModels)
#include "tst_personselectionmodels.moc"
