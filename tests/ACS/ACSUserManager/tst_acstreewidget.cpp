// The styled tree's release signals: which button, over an item or over nothing, and before Qt's own click.

#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSUserManager/acstreewidget.h"
#include "support/korvanetestenv.h"

// Each test builds its own tree on the stack, so nothing but the environment is shared and no
// cleanup is needed.
class TestACSTreeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void releases_data();
    void releases();
    void leftReleaseOnItemComesBeforeItemClicked();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestACSTreeWidget::initTestCase()
{
    // Set up before any tree exists, because the tree takes its stylesheet from the skin folder.
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSTreeWidget::releases_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onItem");
    QTest::addColumn<int>("treeSignals");   // sgnclickTree
    QTest::addColumn<int>("nullSignals");   // sgnClickNull
    QTest::addColumn<bool>("leftFlag");
    QTest::newRow("left on item") << int(Qt::LeftButton) << true << 1 << 0 << true;
    // Over nothing the buttons differ: left sends only sgnClickNull, while right still sends
    // sgnclickTree, with a null item. Slots must therefore check the item.
    QTest::newRow("left on nothing") << int(Qt::LeftButton) << false << 0 << 1 << false;
    QTest::newRow("right on item") << int(Qt::RightButton) << true << 1 << 0 << false;
    QTest::newRow("right on nothing") << int(Qt::RightButton) << false << 1 << 0 << false;
    // The middle button sends neither signal, even over an item.
    QTest::newRow("middle on item") << int(Qt::MiddleButton) << true << 0 << 0 << false;
}

void TestACSTreeWidget::releases()
{
    QFETCH(int, button);
    QFETCH(bool, onItem);
    QFETCH(int, treeSignals);
    QFETCH(int, nullSignals);
    QFETCH(bool, leftFlag);

    ACSTreeWidget tree;
    tree.setHeaderHidden(true);
    // With the header hidden and a single row at the top, the point (100, 180) used below is
    // inside the tree but under the item.
    tree.resize(200, 200);
    auto* item = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Sales")});
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The stylesheet comes from the skin folder beside the program.
    QVERIFY(!tree.styleSheet().isEmpty());

    QList<QPair<QTreeWidgetItem*, bool>> clickTree;
    connect(&tree, &ACSTreeWidget::sgnclickTree,
            [&](QTreeWidgetItem* it, bool left) { clickTree.append(qMakePair(it, left)); });
    QSignalSpy clickNull(&tree, &ACSTreeWidget::sgnClickNull);
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree itself.
    const QPoint pos = onItem ? tree.visualItemRect(item).center() : QPoint(100, 180);
    QTest::mouseClick(tree.viewport(), Qt::MouseButton(button), Qt::NoModifier, pos);

    QCOMPARE(clickTree.count(), treeSignals);
    QCOMPARE(clickNull.count(), nullSignals);
    // The count has already matched, so entry 0 exists here.
    if (treeSignals == 1) {
        QCOMPARE(clickTree.at(0).first, onItem ? item : nullptr);
        QCOMPARE(clickTree.at(0).second, leftFlag);
    }
}

void TestACSTreeWidget::leftReleaseOnItemComesBeforeItemClicked()
{
    ACSTreeWidget tree;
    tree.setHeaderHidden(true);
    auto* item = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Sales")});
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    // Both slots append to one list, so the comparison checks the order and also rejects a
    // repeated signal.
    QStringList heard;
    connect(&tree, &ACSTreeWidget::sgnclickTree, [&](QTreeWidgetItem*, bool) { heard << "release"; });
    connect(&tree, &QTreeWidget::itemClicked, [&](QTreeWidgetItem*, int) { heard << "clicked"; });
    // itemClicked comes from Qt's own release handling, so sgnclickTree must be sent before that
    // handling runs.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(item).center());
    QCOMPARE(heard, (QStringList{"release", "clicked"}));
}

QTEST_MAIN(TestACSTreeWidget)
#include "tst_acstreewidget.moc"
