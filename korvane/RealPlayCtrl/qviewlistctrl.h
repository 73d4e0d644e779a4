#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

struct ViewItemData;

// The tree of saved views: groups at the top level, their views below, and a "New Group" entry last. It
// asks the operator and checks names; the saved-view store, which alone creates it and fills it, carries
// out every change in all open trees. Owners open a view on itemDoubleClicked.
class QViewListCtrl : public QTreeWidget
{
    Q_OBJECT
    friend class ViewDataManager;

public:
    // The MIME format of a dragged view: "group id,view id" in Latin-1.
    static const char* const DragFormat;

    ~QViewListCtrl() override;

    void SetMenuEnabled(bool enabled) { m_bMenuEnabled = enabled; }
    bool IsMenuEnabled() const { return m_bMenuEnabled; }
    int GetMode() const { return m_iMode; }

    // False when nothing is remembered or the remembered item is no view. True otherwise, also when that
    // view has since been deleted (view is then left as passed).
    bool GetCurrentView(ViewItemData& view) const;
    void SetCurrentView(int iGroupId, int iItemId);
    bool GetViewById(int iItemId, ViewItemData& view) const;
    // -1 when the store already holds 80 views, -2 when the trimmed name is a view's already, -3 when the
    // layout is refused, -4 when the view files could not be written (nothing added); else 0 (the record
    // then carries the trimmed name).
    int AddView(ViewItemData& view, const QString& groupName);
    QStringList GetViewGroupNames() const;
    // Leading and trailing U+0020 removed; other blanks stay.
    static QString TrimSpaces(const QString& text);

    // The item last clicked or selected through SetCurrentView.
    QTreeWidgetItem* RememberedItem() const { return m_pRememberedItem; }
    QTreeWidgetItem* ItemFromIndex(const QModelIndex& index) const { return itemFromIndex(index); }

    // Steps of the menus and the in-place editor, each through the store; a change the view files do not
    // take is told here. The renames: 0 done, -1 the name is taken, -2 not saved.
    void DeleteViewItem(int iGroupId, int iItemId);
    void DeleteGroupItem(int iGroupId);
    int RenameViewItem(int iGroupId, int iItemId, const QString& name);
    int RenameGroupItem(int iGroupId, const QString& name);
    void MoveViewToGroup(int iSrcGroupId, int iDstGroupId, int iItemId);
    void MoveViewInGroup(int iGroupId, int iItemId, int iTargetItemId);
    void MoveViewToGroupAfter(int iSrcGroupId, int iItemId, int iDstGroupId, int iTargetItemId);

signals:
    void sgnPlayBack(int iGroupId, int iItemId);

public slots:
    void OnMenu(const QPoint& pos);
    void OnItemClicked(QTreeWidgetItem* item, int column);
    void OnNewGroup(QString name);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QViewListCtrl(QWidget* parent, int mode);

    // Items the store takes out of the tree live on with it, so the remembered item stays valid.
    void KeepDetached(QTreeWidgetItem* item);
    // The store is about to destroy the group item.
    void ForgetItem(QTreeWidgetItem* item);
    void EditItem(QTreeWidgetItem* item);
    // True when the answer is the confirming button.
    static bool Confirm(const QString& text);
    static void Notice(const QString& text, int button);

    bool m_bMenuEnabled = true;
    int m_iMode = 0;
    QTreeWidgetItem* m_pRememberedItem = nullptr;
    QList<QTreeWidgetItem*> m_lstDetached;
};
