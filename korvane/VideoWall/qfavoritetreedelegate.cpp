/*
 * Edits names in the favourites tree. createEditor limits what can be typed, setModelData checks
 * the result and, for a group, renames it in FavoriteManager before the tree is changed. The event
 * filter keeps an edit alive while the tree is scrolled sideways.
 */
#include "VideoWall/qfavoritetreedelegate.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QRegExp>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QTreeWidget>

#include "VideoWall/favoritemanager.h"
#include "VideoWall/favoritetree.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {

// The favourites tree has two levels: groups and their entries.
QTreeWidgetItem* RowOf(QTreeWidget* tree, const QModelIndex& index)
{
    if (!tree || !index.isValid())
        return nullptr;
    if (!index.parent().isValid())
        return tree->topLevelItem(index.row());
    // An entry is found through its group, whose row is a top-level one.
    QTreeWidgetItem* parent = tree->topLevelItem(index.parent().row());
    return parent ? parent->child(index.row()) : nullptr;
}

} // namespace

QFavoriteTreeDelegate::QFavoriteTreeDelegate(QTreeWidget* tree)
    : QStyledItemDelegate(tree)
    , m_tree(tree)
{
}

// Shared with the dialog for new favourites, so both accept the same characters. It also matches
// an empty text, so blank names must be caught separately.
QString QFavoriteTreeDelegate::NamePattern()
{
    // Every character from '0' to U+FFFD, and the few signs below the digits.
    return QStringLiteral("^[ !%&'()+,\\-.") + QChar(0x30) + QLatin1Char('-') + QChar(0xFFFD) + QStringLiteral("]*$");
}

QWidget* QFavoriteTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new LXGUI::LXLineEdit(parent);
    editor->setMaxLength(31);
    // Owned by the editor and deleted with it.
    editor->setValidator(new QRegExpValidator(QRegExp(NamePattern(), Qt::CaseSensitive), editor));
    editor->setText(index.data(Qt::DisplayRole).toString());
    return editor;
}

void QFavoriteTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field)
        return;
    const QString text = field->text();
    QTreeWidgetItem* row = RowOf(m_tree, index);
    // Editing is switched off again before the checks, so it ends for a refused name too; the flag
    // must be set anew before the next edit.
    if (row)
        row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    // Spaces are trimmed first, so the checks, the store and the tree all work with the same text.
    const QString name = FavoriteTree::TrimSpace(text);
    if (IsBlankString(name)) {
        LXGUI::LXMessageBox::ShowInformation(m_tree, tr("Prompt"), tr("The favorite name shouldn't be empty!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    // Only groups are checked for duplicates and renamed in the store here; an entry's name goes
    // straight to the model.
    if (row && row->data(0, FavoriteRoleKind).toInt() == FAVORITE_GROUP) {
        const int groupId = row->data(0, FavoriteRoleId).toInt();
        // The group's own id goes along with the name. An answer of -1 refuses it, 0 leads to the
        // rename, and any other value goes on to the model without one.
        const int check = FavoriteManager::GetInstance()->CheckGroupName(name, groupId);
        if (check == -1) {
            LXGUI::LXMessageBox::ShowInformation(m_tree, tr("Prompt"), tr("Favorite name is already exit!"),
                                                 LXGUI::LXMessageBox::Yes);
            return;
        }
        if (check == 0 && !FavoriteManager::GetInstance()->RenameFavoriteGroup(groupId, name)) {
            // The row keeps the name the file holds.
            FavoriteManager::ShowNotSaved(m_tree);
            return;
        }
    }
    model->setData(index, name, Qt::EditRole);
}

bool QFavoriteTreeDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Scrolling the tree sideways while editing must not end the edit.
    if (event->type() == QEvent::FocusOut && m_tree
        && QApplication::widgetAt(QCursor::pos()) == m_tree->horizontalScrollBar()) {
        if (auto* editor = qobject_cast<QWidget*>(object))
            editor->setFocus();
        // Swallowing the event keeps it from the base delegate, which would commit and close the
        // editor on lost focus.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
