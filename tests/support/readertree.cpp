/*
 * Turns a reader tree into text lines that a test can compare with the expected lists kept here,
 * and clicks items in such a tree. Lines and the lists share one format, so a change to it must be
 * made in both.
 */
#include "support/readertree.h"

#include <functional>

#include <QTreeWidget>
#include <QtTest>

namespace ReaderTree {

QStringList Lines(const QTreeWidget* tree, int readerRole)
{
    QStringList lines;
    // std::function lets the lambda call itself. A reader two levels down with number 1 becomes
    // "--Reader1 1"; an item without data under the role gets 0.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines << QStringLiteral("%1%2 %3")
                     .arg(QString(depth, QLatin1Char('-')), item->text(0))
                     .arg(item->data(0, readerRole).toInt());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

QStringList OfficeDoorsLines()
{
    return {
        "Office Doors 0", "-Main Door 0",  "--Reader1 1", "--Reader2 2", "-Office Door 0", "--Reader3 3",
        "--Reader4 4",    "-Store Door 0", "--Reader5 5", "--Reader6 6", "-Server Door 0", "--Reader7 7",
        "--Reader8 8",
    };
}

QStringList LabDoorsLines()
{
    return {
        "Lab Doors 0",    "-East Wing 0", "--Lab Entrance 0", "---Reader1 1", "---Reader2 2",
        "--Clean Room 0", "---Reader3 3", "---Reader4 4",     "-West Wing 0", "--Archive 0",
        "---Reader5 5",   "--Loading Bay 0", "---Reader6 6",
    };
}

bool ClickItem(QTreeWidget* tree, const QString& controller, const QString& parent, const QString& text)
{
    QTreeWidgetItem* target = nullptr;
    // Texts such as Reader1 can occur under several controllers, so each match is traced up to its
    // top-level item. If several fit, the last one found is clicked.
    for (QTreeWidgetItem* item : tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive)) {
        QTreeWidgetItem* top = item;
        while (top->parent())
            top = top->parent();
        const bool under = parent.isEmpty() || (item->parent() && item->parent()->text(0) == parent);
        if (top->text(0) == controller && under)
            target = item;
    }
    if (!target)
        return false;
    tree->expandAll();
    tree->scrollToItem(target);
    const QRect place = tree->visualItemRect(target);
    // The rectangle is empty for an item the tree does not show, such as a hidden one.
    if (place.isEmpty())
        return false;
    // Pop-up trees are narrow: deep items reach past the right edge, so the click goes near the left.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(place.left() + 4, place.center().y()));
    return true;
}

} // namespace ReaderTree
