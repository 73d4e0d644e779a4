#pragma once

#include <QStyledItemDelegate>

class QTreeWidget;

// The in-place editor of a user group's name in the favourites tree: a name field with the program's name
// characters and at most 31 of them; a blank name or the name of another group is refused with a notice.
class QFavoriteTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QFavoriteTreeDelegate(QTreeWidget* tree);

    bool eventFilter(QObject* object, QEvent* event) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The name characters the program's name fields admit: the blank, ! % & ' ( ) + , - . and every
    // character from the digit zero up to U+FFFD; not control characters, " # $ * / nor U+FFFE, U+FFFF.
    static QString NamePattern();

private:
    QTreeWidget* m_tree;
};
