#pragma once

#include <functional>

#include <QList>
#include <QModelIndex>
#include <QString>

class QTreeView;

// One entry of a context menu as the operator sees it.
struct MenuEntry
{
    QString text;
    bool checkable = false;
    bool checked = false;
    bool enabled = false;
};

// Right-clicks the tree node with that text and reads the menu that comes up, choosing the entry of that
// text (or closing it); false when no menu came up. What the chosen entry starts (a modal dialog) runs
// before this returns.
bool RightClickNode(QTreeView* tree, const QString& text, QList<MenuEntry>& entries, const QString& choice = QString());
// The same for the node find gives; find is asked again while the node is not reached (the tree may be
// rebuilt meanwhile).
bool RightClickFound(QTreeView* tree, const std::function<QModelIndex()>& find, QList<MenuEntry>& entries,
                     const QString& choice = QString());
