// The event filter of the log search: the rows each log category offers, clicks read as a 64-bit type mask,
// the "All" row's rules and the summary a closing shows.

#include <memory>

#include <QListWidget>
#include <QtTest>

#include "QLogSearchCtrl/qdecrinfocombobox.h"
#include "QLogSearchCtrl/qtypelabel.h"
#include "System/qsystem.h"
#include "lxgui/lxcheckbox.h"
#include "support/korvanetestenv.h"

namespace {
// Builds a mask from bit numbers, for example {2, 18} gives 0x40004. The shift is done on a qint64
// because bits up to 35 are used, which a 32-bit int cannot hold; an empty list gives 0.
qint64 Bits(std::initializer_list<int> bits)
{
    qint64 mask = 0;
    for (int bit : bits)
        mask |= qint64(1) << bit;
    return mask;
}

// The order is that of the rows in the popup and pairs by position with the bit list in
// categoryRows_data(): "Video Lost" is bit 20, "IPC Offline" bit 28, "Abnormality Alarm" bit 30.
// The alarm-host row is left out, as it does not appear under the English setting that init()
// makes.
const QStringList kAlarmRows{
    QStringLiteral("Video Lost"),         QStringLiteral("External Alarm"),      QStringLiteral("Motion Detect"),
    QStringLiteral("Video Shelter"),      QStringLiteral("Audio Detection"),     QStringLiteral("Mutation Detection"),
    QStringLiteral("Bad Focus Detection"), QStringLiteral("IPC External Alarm"), QStringLiteral("IPC Offline"),
    QStringLiteral("Abnormality Alarm"),  QStringLiteral("IVS Analyse"),         QStringLiteral("Heating Alarm"),
    QStringLiteral("Alarm Box"),          QStringLiteral("Coaxial Alarm")};
} // namespace

// Each test, and each data row of a test, gets a fresh environment and combo box from init(). The
// helpers read the popup's list widget, so they are called between showPopup() and hidePopup().
class TestQDecrInfoComboBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithLogins();
    void categoryRows_data();
    void categoryRows();
    void clicksMakeTheMask_data();
    void clicksMakeTheMask();
    void alarmHostRowInChineseOnly();
    void closingWithoutOpeningKeepsTheSummary();

private:
    void SelectCategory(int category);
    QStringList RowTexts() const;
    QTypeLabel* Row(const QString& text) const;
    QList<bool> Ticks() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QDecrInfoComboBox> m_combo;
};

// The environment and the language come before the combo box, so it is built and first shown under
// English settings, which the expected row texts rely on.
void TestQDecrInfoComboBox::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder()->m_SettingsInfo.LanguageCode = QStringLiteral("en");
    m_combo.reset(new QDecrInfoComboBox);
    m_combo->resize(160, 24);
    m_combo->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_combo.get()));
}

// The reverse of init(): the combo box goes while the environment it was built in still exists.
// Emptying both here also matters for the next init(), since reset(new ...) constructs the new
// object before it deletes an old one.
void TestQDecrInfoComboBox::cleanup()
{
    m_combo.reset();
    m_env.reset();
}

// What the page does when the operator picks another log category.
void TestQDecrInfoComboBox::SelectCategory(int category)
{
    // Only the mask is handed over, not the category number; categoryRows() checks that
    // LogCategory() then reports the right one. The categories share bits: 31 is "Open Door" under
    // operate and "IVS Analyse" under alarm.
    m_combo->SetLogTypeMask(QDecrInfoComboBox::AllMaskOf(category));
    m_combo->UpdateShowText();
}

QStringList TestQDecrInfoComboBox::RowTexts() const
{
    QStringList texts;
    QListWidget* list = m_combo->List();
    for (int row = 0; row < list->count(); ++row) {
        auto* label = qobject_cast<QTypeLabel*>(list->itemWidget(list->item(row)));
        // A row without a type label yields an empty string instead of being skipped, so positions
        // in the result stay equal to row numbers.
        texts << (label ? label->GetText() : QString());
    }
    return texts;
}

// Finds a row by its exact text and returns null if there is none. The label belongs to the list,
// so the pointer is for use while the popup's rows exist.
QTypeLabel* TestQDecrInfoComboBox::Row(const QString& text) const
{
    QListWidget* list = m_combo->List();
    for (int row = 0; row < list->count(); ++row) {
        auto* label = qobject_cast<QTypeLabel*>(list->itemWidget(list->item(row)));
        if (label && label->GetText() == text)
            return label;
    }
    return nullptr;
}

QList<bool> TestQDecrInfoComboBox::Ticks() const
{
    QList<bool> ticks;
    QListWidget* list = m_combo->List();
    for (int row = 0; row < list->count(); ++row) {
        auto* label = qobject_cast<QTypeLabel*>(list->itemWidget(list->item(row)));
        // A row without a label counts as unticked, so it would fail the check that all rows are
        // ticked.
        ticks << (label && label->IsChecked());
    }
    return ticks;
}

void TestQDecrInfoComboBox::startsWithLogins()
{
    // Bits 0 and 1, login and logout, which together are the whole of category 0; hence the
    // summary "All".
    QCOMPARE(m_combo->GetTypeMask(), qint64(0x3));
    QCOMPARE(m_combo->LogCategory(), 0);
    // While closed, the box holds a single item, the summary text.
    QCOMPARE(m_combo->count(), 1);
    QCOMPARE(m_combo->currentText(), QStringLiteral("All"));
}

void TestQDecrInfoComboBox::categoryRows_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("rows");
    // One entry longer than "rows": the first value belongs to the "All" row, which categoryRows()
    // puts in front of the texts.
    QTest::addColumn<QList<qint64>>("values");

    QTest::newRow("system") << 0 << QStringList{QStringLiteral("User Login"), QStringLiteral("User Logout")}
                            << QList<qint64>{0x3, 0x1, 0x2};
    QStringList operate{QStringLiteral("Start Play"),     QStringLiteral("Stop Play"),     QStringLiteral("Start Record"),
                        QStringLiteral("Stop Record"),    QStringLiteral("Start Playback"), QStringLiteral("Stop Playback"),
                        QStringLiteral("Download Record"), QStringLiteral("Ptz Control"),   QStringLiteral("Add Group"),
                        QStringLiteral("Delete Group"),   QStringLiteral("Add Device"),     QStringLiteral("Delete Device"),
                        QStringLiteral("Modify Device"),  QStringLiteral("Query Form"),     QStringLiteral("Add Role"),
                        QStringLiteral("Delete Role"),    QStringLiteral("Add User"),       QStringLiteral("Delete User"),
                        QStringLiteral("Open Door"),      QStringLiteral("Close Door"),     QStringLiteral("Add Map"),
                        QStringLiteral("Modify Map"),     QStringLiteral("Delete Map")};
    // The values must stay in step with the texts above: 18 rows for bits 2 to 19, then 5 for bits
    // 31 to 35, after the mask of "All".
    QList<qint64> operateValues{QDecrInfoComboBox::kOperateAllMask};
    for (int bit = 2; bit <= 19; ++bit)
        operateValues << Bits({bit});
    // The door commands and map changes, codes 32 to 36.
    for (int bit = 31; bit <= 35; ++bit)
        operateValues << Bits({bit});
    QTest::newRow("operate") << 1 << operate << operateValues;
    // The mask of "All" covers the 16 bits 20 to 35, but only 14 of them have a row here; 29 and
    // 33 are missing from the list below.
    QList<qint64> alarmValues{0xffff00000};
    for (int bit : {20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 34, 35})
        alarmValues << Bits({bit});
    QTest::newRow("alarm") << 2 << kAlarmRows << alarmValues;
}

void TestQDecrInfoComboBox::categoryRows()
{
    QFETCH(int, category);
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, values);

    SelectCategory(category);
    QCOMPARE(m_combo->LogCategory(), category);
    QCOMPARE(m_combo->currentText(), QStringLiteral("All"));

    m_combo->showPopup();
    QCOMPARE(RowTexts(), QStringList{QStringLiteral("All")} + rows);
    QList<qint64> data;
    for (int row = 0; row < m_combo->List()->count(); ++row)
        data << m_combo->List()->item(row)->data(Qt::UserRole).toLongLong();
    QCOMPARE(data, values);
    // The category was chosen with its full mask, so "All" and every single row must be ticked.
    QVERIFY(!Ticks().contains(false));
    // While the popup is open no item is current; closing brings the summary back, as checked
    // below.
    QCOMPARE(m_combo->currentIndex(), -1);
    m_combo->hidePopup();
    QCOMPARE(m_combo->currentText(), QStringLiteral("All"));
}

void TestQDecrInfoComboBox::clicksMakeTheMask_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("clicks"); // row texts, clicked in order from the category's "All" state
    QTest::addColumn<qint64>("mask");
    QTest::addColumn<QString>("summary");

    const QString all = QStringLiteral("All");
    // Everything is ticked at the start, so a click on a row takes it away: 0x3 without the logout
    // bit 0x2 leaves 0x1.
    QTest::newRow("logins only") << 0 << QStringList{QStringLiteral("User Logout")} << qint64(0x1)
                                 << QStringLiteral("Login");
    QTest::newRow("logouts only") << 0 << QStringList{QStringLiteral("User Login")} << qint64(0x2)
                                  << QStringLiteral("Logout");
    QTest::newRow("last row unticked") << 0 << QStringList{QStringLiteral("User Login"), QStringLiteral("User Logout")}
                                       << qint64(0) << QStringLiteral("None");
    QTest::newRow("All unticked") << 1 << QStringList{all} << qint64(0) << QStringLiteral("None");
    // "All" clears the mask first, then the two clicks add bit 18 and bit 2. The summary lists
    // them by bit and not by click, so "Start Play" comes first.
    QTest::newRow("operate in bit order") << 1 << QStringList{all, QStringLiteral("Add User"), QStringLiteral("Start Play")}
                                          << Bits({2, 18}) << QStringLiteral("Start Play;Add User");
    // The first click removes the row's bit and the second restores it. The full mask is reached
    // through a single row here, and the summary must return to "All".
    QTest::newRow("operate every row again") << 1 << QStringList{QStringLiteral("Query Form"), QStringLiteral("Query Form")}
                                             << QDecrInfoComboBox::kOperateAllMask << all;
    QTest::newRow("operate door and map rows") << 1 << QStringList{all, QStringLiteral("Modify Map"), QStringLiteral("Open Door")}
                                               << Bits({31, 34}) << QStringLiteral("Open Door;Modify Map");
    // Alarm summaries are joined with "; ", whereas the operate ones above use ";" without a
    // space.
    QTest::newRow("alarm two kinds") << 2 << QStringList{all, QStringLiteral("Motion Detect"), QStringLiteral("Video Lost")}
                                     << Bits({20, 22}) << QStringLiteral("Video Lost; Motion Detect");
    // Bit 33 and the alarm-host bit have no row here: ticking every row never ticks "All".
    QTest::newRow("alarm every row one by one") << 2 << QStringList{all} + kAlarmRows
                                                << Bits({20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 34, 35})
                                                << kAlarmRows.join(QStringLiteral("; "));
    // The last click finds only bit 20 set and fills the whole mask, including bits 29 and 33,
    // which clicking single rows cannot add.
    QTest::newRow("alarm All again") << 2 << QStringList{all, QStringLiteral("Video Lost"), all} << qint64(0xffff00000)
                                     << all;
    // The kinds without a row go with the last ticked row.
    QTest::newRow("alarm every row unticked") << 2 << kAlarmRows << qint64(0) << QStringLiteral("None");
}

void TestQDecrInfoComboBox::clicksMakeTheMask()
{
    QFETCH(int, category);
    QFETCH(QStringList, clicks);
    QFETCH(qint64, mask);
    QFETCH(QString, summary);

    SelectCategory(category);
    m_combo->showPopup();
    for (const QString& text : clicks) {
        QTypeLabel* row = Row(text);
        QVERIFY2(row, qPrintable(text));
        // Without a position, QTest clicks the centre of the widget, so the click goes to the
        // row's check box itself.
        QTest::mouseClick(row->CheckBox(), Qt::LeftButton);
    }
    QCOMPARE(m_combo->GetTypeMask(), mask);
    // "All" is ticked exactly when the category's whole mask is picked; no row is ticked for an empty mask.
    const qint64 allMask = QDecrInfoComboBox::AllMaskOf(category);
    QCOMPARE(Row(QStringLiteral("All"))->IsChecked(), (mask & allMask) == allMask);
    if (mask == 0)
        QVERIFY(!Ticks().contains(true));
    m_combo->hidePopup();
    QCOMPARE(m_combo->count(), 1);
    QCOMPARE(m_combo->currentText(), summary);
    // Closing writes the summary but must leave the mask as the clicks made it.
    QCOMPARE(m_combo->GetTypeMask(), mask);

    // Reopened, the rows show the mask.
    m_combo->showPopup();
    // Starts at 1 because row 0 carries the whole category mask: any partial mask would overlap
    // it, although "All" is unticked then.
    for (int row = 1; row < m_combo->List()->count(); ++row) {
        const qint64 value = m_combo->List()->item(row)->data(Qt::UserRole).toLongLong();
        QCOMPARE(Ticks().at(row), (mask & value) != 0);
    }
    m_combo->hidePopup();
}

void TestQDecrInfoComboBox::alarmHostRowInChineseOnly()
{
    // The combo box already exists and was built under English, so the rows have to follow the
    // language in force when the popup opens. The next init() sets English again.
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    SelectCategory(2);
    m_combo->showPopup();
    const QStringList rows = RowTexts();
    // "All", the 14 usual alarm rows and the alarm-host row.
    QCOMPARE(rows.size(), 16);
    // The place is not by bit number: this row has bit 29 but follows "IVS Analyse", which has bit
    // 31.
    QCOMPARE(rows.indexOf(QStringLiteral("AlarmHost Alarm")), rows.indexOf(QStringLiteral("IVS Analyse")) + 1);

    // Clears everything, so the next click leaves the alarm-host bit as the only one set.
    QTest::mouseClick(Row(QStringLiteral("All"))->CheckBox(), Qt::LeftButton);
    QTest::mouseClick(Row(QStringLiteral("AlarmHost Alarm"))->CheckBox(), Qt::LeftButton);
    QCOMPARE(m_combo->GetTypeMask(), Bits({29}));
    m_combo->hidePopup();
    QCOMPARE(m_combo->currentText(), QStringLiteral("AlarmHost Alarm"));
}

// Closes the popup twice in a row, then switches category while it is closed, to check that
// neither the summary nor the mask depends on rows being present.
void TestQDecrInfoComboBox::closingWithoutOpeningKeepsTheSummary()
{
    SelectCategory(2);
    m_combo->showPopup();
    QTest::mouseClick(Row(QStringLiteral("All"))->CheckBox(), Qt::LeftButton);
    QTest::mouseClick(Row(QStringLiteral("IPC Offline"))->CheckBox(), Qt::LeftButton);
    m_combo->hidePopup();
    QCOMPARE(m_combo->currentText(), QStringLiteral("IPC Offline"));

    // A second closing finds no rows to read: the last summary stands.
    m_combo->hidePopup();
    QCOMPARE(m_combo->currentText(), QStringLiteral("IPC Offline"));
    QCOMPARE(m_combo->GetTypeMask(), Bits({28}));

    // Another category starts with "All" again.
    SelectCategory(1);
    QCOMPARE(m_combo->currentText(), QStringLiteral("All"));
    QCOMPARE(m_combo->GetTypeMask(), QDecrInfoComboBox::kOperateAllMask);
}

QTEST_MAIN(TestQDecrInfoComboBox)
#include "tst_qdecrinfocombobox.moc"
