#include "support/treenodemenu.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "support/shownnode.h"
#include "support/testdeadline.h"

bool RightClickNode(QTreeView* tree, const QString& text, QList<MenuEntry>& entries, const QString& choice)
{
    if (!WaitForShownNode(tree->model(), text).isValid())
        return false;
    return RightClickFound(tree, [tree, text] { return ShownNode(tree->model(), text); }, entries, choice);
}

bool RightClickFound(QTreeView* tree, const std::function<QModelIndex()>& find, QList<MenuEntry>& entries,
                     const QString& choice)
{
    // The tree may be rebuilt meanwhile (a device's state or channels arrive): the node is looked up again,
    // and its parents opened as the operator opens them to reach it, until the view shows it.
    QModelIndex node;
    const bool reached = QTest::qWaitFor([&] {
        node = find();
        if (!node.isValid())
            return false;
        for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
            tree->expand(parent);
        tree->scrollTo(node);
        return tree->indexAt(tree->visualRect(node).center()) == node;
    }, KorvaneTest::WaitMs(5000));
    if (!reached)
        return false;
    bool shown = false;
    entries.clear();
    // Looks for the menu for a while: the click may pass through the event loop before the menu shows.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (waited.elapsed() > KorvaneTest::WaitMs(1500))
                poll.stop();
            return;
        }
        poll.stop();
        shown = true;
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator())
                entries << MenuEntry{action->text(), action->isCheckable(), action->isChecked(), action->isEnabled()};
        }
        // The choice waits for the menu's own event loop, which may start only after the menu shows.
        QTimer::singleShot(20, menu, [menu, choice] {
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isVisible() && action->text() == choice)
                    chosen = action;
            }
            if (chosen != nullptr) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
            } else {
                menu->close();
            }
        });
    });
    poll.start();
    QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, tree->visualRect(node).center());
    // Without a menu the click returns at once; the poll then runs out its time.
    if (!QTest::qWaitFor([&] { return !poll.isActive(); }, KorvaneTest::WaitMs(3000)))
        return false;
    return shown;
}
