/*
 * Grabs one tree view first with the standard delegate and then with one that sends plain cells
 * through ItemTextCache, and compares the images pixel by pixel. The delegate counts the cells it
 * hands to the cache, so equal images cannot come merely from every cell falling back to the
 * style. A second test feeds hand-built options to the check that picks those cells. Style and
 * skin are set once on the application, before either test runs.
 */
#include <QtTest>

#include <QApplication>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "View/Common/itemtextcache.h"
#include "orvessastyle.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {

// Draws text cells through the cache, everything else as the style does.
class CachedTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The incoming option is const and lacks the item's text, font and features;
        // initStyleOption fills them into this copy, and IsPlainText judges by them.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        if (ItemTextCache::IsPlainText(cell)) {
            ++cached;
            texts.Paint(painter, cell);
            return;
        }
        // The base class gets the untouched option because its paint runs initStyleOption itself.
        QStyledItemDelegate::paint(painter, option, index);
    }
    // Mutable, as paint is const yet has to fill the cache and raise the count.
    mutable ItemTextCache texts{8};
    mutable int cached = 0;
};

} // namespace

// Text cells drawn from the cache look exactly as the style draws them, in the alarm table's skin.
class TestItemTextCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cachedCellsLookAsTheStyleDrawsThem_data();
    void cachedCellsLookAsTheStyleDrawsThem();
    void onlyOneLineOfPlainTextIsCached();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestItemTextCache::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
}

void TestItemTextCache::cleanupTestCase()
{
    m_env.reset();
}

void TestItemTextCache::cachedCellsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::newRow("alarm table skin") << QStringLiteral("./Skin/theme1/AlarmCtrl/QAlarmEventDisplayWnd.css");
    // An empty sheet name leaves the view without a sheet of its own, under the application's
    // alone.
    QTest::newRow("application skin only") << QString();
}

void TestItemTextCache::cachedCellsLookAsTheStyleDrawsThem()
{
    QFETCH(QString, sheet);
    QStandardItemModel model(0, 3);
    const QList<QStringList> rows = {
        {QStringLiteral("1"), QStringLiteral("2026-07-14 09:30:00"), QStringLiteral("Motion detection")},
        {QStringLiteral("2"), QStringLiteral("A device name far too long for its column to show it whole"),
         QStringLiteral("Video loss")},
        {QStringLiteral("3"), QStringLiteral("Ärger, Straße & 東京"), QStringLiteral("Right")},
        {QStringLiteral("4"), QStringLiteral(" leading and trailing spaces "), QStringLiteral("Centred")},
        {QStringLiteral("5"), QString(), QString()},
    };
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : texts)
            items << new QStandardItem(text);
        // The model takes ownership of the items and deletes them with itself.
        model.appendRow(items);
    }
    // Rows and columns count from zero, so item(2, 2) is the cell reading "Right".
    model.item(2, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model.item(3, 2)->setTextAlignment(Qt::AlignCenter);
    model.item(1, 2)->setForeground(QColor(220, 60, 60));
    QFont bold = model.item(0, 2)->font();
    bold.setBold(true);
    model.item(0, 2)->setFont(bold);

    QTreeView view;
    view.setObjectName(QStringLiteral("tableView"));
    view.setRootIsDecorated(false);
    view.setAlternatingRowColors(true);
    if (!sheet.isEmpty())
        view.setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(sheet)));
    view.setModel(&model);
    view.resize(520, 220);
    // Columns exist only once the model is set, so the widths come after setModel.
    view.setColumnWidth(0, 40);
    view.setColumnWidth(1, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Selected before the first grab, so that every image shows the same highlighted row.
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const QImage byStyle = view.viewport()->grab().toImage();
    // setItemDelegate takes no ownership; the view deletes the delegate as its parent.
    auto* delegate = new CachedTextDelegate(&view);
    view.setItemDelegate(delegate);
    const QImage fromCache = view.viewport()->grab().toImage();
    // Five rows of three columns, each painted once by the grab: 5 * 3 = 15, the two empty cells
    // of the last row included.
    QCOMPARE(delegate->cached, 15);
    // Painted again from what the first paint laid out (the cache holds fewer texts than the view shows,
    // so it also starts again on the way).
    const QImage again = view.viewport()->grab().toImage();
    QCOMPARE(fromCache.size(), byStyle.size());
    QVERIFY2(fromCache == byStyle, "a cell drawn from the cache differs from the style's");
    QVERIFY(again == byStyle);
}

void TestItemTextCache::onlyOneLineOfPlainTextIsCached()
{
    QStyleOptionViewItem option;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("plain");
    QVERIFY(ItemTextCache::IsPlainText(option));
    // Clearing the text leaves HasDisplay set; an empty cell still counts as plain.
    option.text.clear();
    QVERIFY(ItemTextCache::IsPlainText(option));
    // Each entry departs from the accepted option in one respect: a line break, a tab, an extra
    // feature or the editing state.
    const struct
    {
        QStyleOptionViewItem::ViewItemFeatures features;
        QString text;
        QStyle::State state;
    } kept[] = {
        {QStyleOptionViewItem::HasDisplay, QStringLiteral("two\nlines"), QStyle::State_None},
        {QStyleOptionViewItem::HasDisplay, QStringLiteral("a\ttab"), QStyle::State_None},
        {QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration, QStringLiteral("icon"),
         QStyle::State_None},
        {QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator, QStringLiteral("check"),
         QStyle::State_None},
        {QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText, QStringLiteral("wrap"),
         QStyle::State_None},
        {QStyleOptionViewItem::HasDisplay, QStringLiteral("editing"), QStyle::State_Editing},
    };
    for (const auto& cell : kept) {
        // All three fields are overwritten each round, so nothing carries over from the entry
        // before.
        option.features = cell.features;
        option.text = cell.text;
        option.state = cell.state;
        QVERIFY2(!ItemTextCache::IsPlainText(option), qPrintable(cell.text));
    }
}

QTEST_MAIN(TestItemTextCache)
#include "tst_itemtextcache.moc"
