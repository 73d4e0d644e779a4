/*
 * Checks how QIvsChannelTree hands sources to channels, takes them away and moves the current
 * item, with no analyser involved. LetterPage plays the page: it owns the widget, the channel
 * records and the sources, and the tree calls back into it to ask what is selected and to assign,
 * release and describe sources. Each table row builds a page, makes the root or a channel current,
 * forgets what was shown so far, runs one operation and compares the links, the current channel
 * and the enable flags.
 */
#include <QtTest>

#include <QTreeWidget>

#include <memory>
#include <vector>

#include "Sources/ivschannelsource.h"
#include "Sources/ivschannelsourcesteps.h"
#include "Sources/qivschanneltree.h"

namespace {

// A page whose sources are letters: a channel holds a source when it links to it.
class LetterPage : public IvsChannelSourceSteps
{
public:
    LetterPage() : tree(this)
    {
        tree.SetTree(&widget);
        // Two routes fill shown: a change of current item arrives here, and the tree's own request
        // arrives through ShowDetails. A test can therefore tell that details were refreshed even
        // when the current item stayed where it was.
        QObject::connect(&widget, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* current) {
            shown.append(current);
        });
    }

    // Channels 1..count; linked gives each channel's letter index (-1 none).
    void Build(const std::vector<int>& linked)
    {
        records.clear();
        QList<IvsChannelSource*> list;
        for (size_t i = 0; i < linked.size(); ++i) {
            auto record = std::make_unique<IvsChannelSource>();
            // Channel numbers start at 0 while the item texts start at 1, so channel 1 linked to
            // letter 2 reads 2:[C].
            record->channel = int(i);
            if (linked[i] >= 0) {
                record->link = &letters[linked[i]];
                record->source.bEnable = 1;
            }
            // The list borrows the record before ownership moves into records. Moving a unique_ptr
            // leaves the object where it is, so the pointer stays valid.
            list.append(record.get());
            records.push_back(std::move(record));
        }
        tree.Build(QStringLiteral("Analyser"), QIcon(), list);
        // Building makes channel 0 current; whatever that recorded is dropped, so that it is not
        // taken for a result.
        shown.clear();
    }
    void Select(const QString& picked)
    {
        selected.clear();
        for (QChar c : picked)
            selected.append(&letters[c.unicode() - 'A']);
    }
    // Each channel's letter ('-' none), in channel order.
    QString Links() const
    {
        // The distance from the start of letters gives the letter: a link to letters[2] yields 'A'
        // + 2, which is C.
        QString out;
        for (const auto& record : records)
            out += record->link ? QChar('A' + int(static_cast<QChar*>(record->link) - letters)) : QChar('-');
        return out;
    }
    QTreeWidgetItem* Item(int channel) const { return tree.ChannelItems().value(channel); }
    int CurrentChannel() const
    {
        const IvsChannelSource* record = QIvsChannelTree::ChannelOf(widget.currentItem());
        return record ? record->channel : -1;
    }

    QList<void*> SelectedSources() override { return selected; }
    // Sources are told apart by address alone; the characters stored in letters are never read.
    bool Holds(const IvsChannelSource& channel, void* source) const override { return channel.link == source; }
    void Release(IvsChannelSource& channel, QTreeWidgetItem* item) override
    {
        channel.link = nullptr;
        channel.source.bEnable = 0;
        item->setText(0, tree.ItemText(channel));
    }
    void Assign(void* source, IvsChannelSource& channel, QTreeWidgetItem* item) override
    {
        // Only the given channel is written. Taking the source from a channel that held it before
        // is the tree's part, which the row "a held source moves" checks.
        channel.link = source;
        channel.source.bEnable = 1;
        item->setText(0, tree.ItemText(channel));
    }
    void ShowDetails(QTreeWidgetItem* current) override { shown.append(current); }
    QString LinkDescription(const IvsChannelSource& channel) const override
    {
        return QStringLiteral("[%1]").arg(QChar('A' + int(static_cast<QChar*>(channel.link) - letters)));
    }

    QChar letters[8];
    QTreeWidget widget;
    QIvsChannelTree tree;
    std::vector<std::unique_ptr<IvsChannelSource>> records;
    QList<void*> selected;
    QList<QTreeWidgetItem*> shown;
};

} // namespace

class TestIvsChannelTree : public QObject
{
    Q_OBJECT

private slots:
    void buildShowsRootAndChannels();
    void setSources_data();
    void setSources();
    void removeSources_data();
    void removeSources();
    void enableBoxNeverWritesTheRoot();
};

void TestIvsChannelTree::buildShowsRootAndChannels()
{
    LetterPage page;
    page.Build({-1, 2, -1});
    QTreeWidgetItem* root = page.tree.Root();
    QCOMPARE(root->text(0), QStringLiteral("Analyser"));
    QCOMPARE(root->toolTip(0), QStringLiteral("Analyser"));
    QVERIFY(!root->data(0, Qt::UserRole).isValid());
    QVERIFY(root->isExpanded());
    QCOMPARE(root->childCount(), 3);
    QCOMPARE(page.Item(0)->text(0), QStringLiteral("1:None"));
    QCOMPARE(page.Item(0)->toolTip(0), QString());
    QCOMPARE(page.Item(1)->text(0), QStringLiteral("2:[C]"));
    QCOMPARE(page.Item(1)->toolTip(0), QStringLiteral("2:[C]"));
    QCOMPARE(QIvsChannelTree::ChannelOf(page.Item(2)), page.records[2].get());
    QCOMPARE(page.widget.currentItem(), page.Item(0));
}

void TestIvsChannelTree::setSources_data()
{
    QTest::addColumn<QString>("links");     // before: a letter per channel, '-' none
    QTest::addColumn<int>("current");       // -1 the root
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("currentAfter");  // -1 the root
    QTest::addColumn<bool>("shownAgain");

    // A and B go to the free indexes 1 and 3; C finds no place and is left over. The root stays
    // current.
    QTest::newRow("root fills free channels in order") << "E-F-" << -1 << "ABC" << "EAFB" << -1 << false;
    // A lands on index 2, B on 3, then the search wraps and C lands on 0. The next index, 1,
    // becomes current.
    QTest::newRow("from channel 3 round to channel 1") << "----" << 2 << "ABC" << "C-AB" << 1 << false;
    QTest::newRow("replaces what they had") << "DEFG" << 1 << "AB" << "DABG" << 3 << false;
    QTest::newRow("nothing selected shows again") << "A---" << 1 << "" << "A---" << 1 << true;
    QTest::newRow("a held source moves") << "A---" << 1 << "A" << "-A--" << 2 << false;
    // A to D fill indexes 1, 2, 3 and 0, and E is left over. The next index is the starting one,
    // so the current item does not change and the details have to be shown explicitly.
    QTest::newRow("more sources than channels") << "----" << 1 << "ABCDE" << "DABC" << 1 << true;
}

void TestIvsChannelTree::setSources()
{
    QFETCH(QString, links);
    QFETCH(int, current);
    QFETCH(QString, selected);
    QFETCH(QString, after);
    QFETCH(int, currentAfter);
    QFETCH(bool, shownAgain);

    LetterPage page;
    std::vector<int> linked;
    for (QChar c : links)
        linked.push_back(c == '-' ? -1 : c.unicode() - 'A');
    page.Build(linked);
    page.widget.setCurrentItem(current < 0 ? page.tree.Root() : page.Item(current));
    page.shown.clear();
    page.Select(selected);
    page.tree.SetSources();

    QCOMPARE(page.Links(), after);
    QCOMPARE(page.CurrentChannel(), currentAfter);
    // The last item shown must be the current one exactly when the current item moved or the row
    // asks for a repeat.
    QCOMPARE(!page.shown.isEmpty() && page.shown.last() == page.widget.currentItem(), shownAgain || currentAfter != current);
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(page.records[size_t(i)]->source.bEnable, after[i] == '-' ? 0 : 1);
}

void TestIvsChannelTree::removeSources_data()
{
    QTest::addColumn<QString>("links");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("releaseUnlinked");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<QString>("enabled");   // each channel's enable flag afterwards

    // Index 1 has no link, so it is passed over here and keeps the flag the test sets on it: 0100.
    QTest::newRow("root releases the linked") << "A-C-" << -1 << false << "----" << -1 << "0100";
    QTest::newRow("root releases every channel") << "A-C-" << -1 << true << "----" << -1 << "0000";
    QTest::newRow("next linked one becomes current") << "AB-D" << 1 << false << "A--D" << 3 << "1001";
    // Nothing is linked after index 2, so the search wraps to 0. The second 1 in 1100 is the flag
    // the test sets on the unlinked channel.
    QTest::newRow("search goes round") << "A-C-" << 2 << false << "A---" << 0 << "1100";
    // No other channel is linked, so the current item stays, and releasing it clears its flag as
    // well.
    QTest::newRow("last used channel stays current") << "-B--" << 1 << false << "----" << 1 << "0000";
}

void TestIvsChannelTree::removeSources()
{
    QFETCH(QString, links);
    QFETCH(int, current);
    QFETCH(bool, releaseUnlinked);
    QFETCH(QString, after);
    QFETCH(int, currentAfter);
    QFETCH(QString, enabled);

    LetterPage page;
    std::vector<int> linked;
    for (QChar c : links)
        linked.push_back(c == '-' ? -1 : c.unicode() - 'A');
    page.Build(linked);
    // A channel without a source may still be enabled: only the root's release-all clears it.
    page.records[1]->source.bEnable = 1;
    page.widget.setCurrentItem(current < 0 ? page.tree.Root() : page.Item(current));
    page.shown.clear();
    page.tree.RemoveSources(releaseUnlinked);

    QCOMPARE(page.Links(), after);
    QCOMPARE(page.CurrentChannel(), currentAfter);
    QString flags;
    for (const auto& record : page.records)
        flags += QString::number(record->source.bEnable);
    QCOMPARE(flags, enabled);
    if (current >= 0) {
        QVERIFY(!page.shown.isEmpty());
        QCOMPARE(page.shown.last(), page.widget.currentItem());
        QCOMPARE(page.Item(current)->text(0), QStringLiteral("%1:None").arg(current + 1));
    }
}

void TestIvsChannelTree::enableBoxNeverWritesTheRoot()
{
    LetterPage page;
    page.Build({-1, -1});
    page.widget.setCurrentItem(page.tree.Root());
    page.tree.SetCurrentEnabled(true);
    QVERIFY(!page.tree.Root()->data(0, Qt::UserRole).isValid());
    QCOMPARE(page.records[0]->source.bEnable + page.records[1]->source.bEnable, 0);
    page.widget.setCurrentItem(page.Item(1));
    page.tree.SetCurrentEnabled(true);
    QCOMPARE(page.records[1]->source.bEnable, 1);
    page.tree.SetCurrentEnabled(false);
    QCOMPARE(page.records[1]->source.bEnable, 0);

    // No current item: the buttons do nothing.
    page.widget.setCurrentItem(nullptr);
    page.Select(QStringLiteral("A"));
    page.tree.SetSources();
    page.tree.RemoveSources(true);
    QCOMPARE(page.Links(), QStringLiteral("--"));
}

QTEST_MAIN(TestIvsChannelTree)
#include "tst_ivschanneltree.moc"
