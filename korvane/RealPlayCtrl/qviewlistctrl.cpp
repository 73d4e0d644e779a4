/*
 * Turns the operator's clicks, menu choices and drags on the view tree into calls on
 * ViewDataManager, and reports a change that could not be saved. The rows carry their kind, id and
 * group id in data roles, and the handlers decide from these what a row allows. After a successful
 * call nothing here edits the rows, because the store updates the tree. The menu and the drop
 * handler share the move methods, which silently ignore an id of -1. The remembered item is kept
 * apart from Qt's current item.
 */
#include "RealPlayCtrl/qviewlistctrl.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "RealPlayCtrl/qaddgroup.h"
#include "RealPlayCtrl/qviewctrldelegate.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "View/Common/userright.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"

const char* const QViewListCtrl::DragFormat = "View-Dragdrop";

namespace {
// For a group row this is the group id, for a view row the view id, so the kind has to be tested
// before the number is used. A row without the role gives 0.
int IdOf(const QTreeWidgetItem* item)
{
    return item->data(0, ViewDataManager::RoleId).toInt();
}

int KindOf(const QTreeWidgetItem* item)
{
    return item->data(0, ViewDataManager::RoleKind).toInt();
}

// Read from the view row itself, not from its parent. For a group row the group id comes from
// IdOf.
int GroupOf(const QTreeWidgetItem* item)
{
    return item->data(0, ViewDataManager::RoleGroupId).toInt();
}

// The playback module's operation right.
constexpr quint32 kRightPlaybackModule = 2;
} // namespace

QViewListCtrl::QViewListCtrl(QWidget* parent, int mode) : QTreeWidget(parent), m_iMode(mode)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(24, 24));
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    // setItemDelegate does not take ownership, so the tree is passed as the parent that deletes
    // the delegate.
    setItemDelegate(new QViewCtrlDelegate(this));
    // Without this policy Qt would not emit customContextMenuRequested, and a right click would
    // not reach OnMenu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::customContextMenuRequested, this, &QViewListCtrl::OnMenu);
    connect(this, &QTreeWidget::itemClicked, this, &QViewListCtrl::OnItemClicked);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setAnimated(true);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QViewListCtrl.css"), QStringLiteral("theme1/ViewListCtrl"));
}

QViewListCtrl::~QViewListCtrl()
{
    // A row taken out of a QTreeWidget is no longer deleted by it, so this list owns such rows. A
    // row must be either in the tree or in the list, and listed once, or it would be deleted
    // twice.
    qDeleteAll(m_lstDetached);
}

void QViewListCtrl::KeepDetached(QTreeWidgetItem* item)
{
    if (item != nullptr)
        m_lstDetached.append(item);
}

// Climbs from the remembered row to the top, so the pointer is cleared both when that row is the
// group and when it is a view inside it. It has to run before the group is destroyed, because the
// climb reads the rows. A view already detached from the group has no parent and stays remembered.
void QViewListCtrl::ForgetItem(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* at = m_pRememberedItem; at != nullptr; at = at->parent()) {
        if (at == item) {
            m_pRememberedItem = nullptr;
            break;
        }
    }
}

// For two spaces, "a b" and one more space, begin stops at 2 and end at 5, which leaves "a b" with
// its inner space. A text of spaces alone gives an empty string.
QString QViewListCtrl::TrimSpaces(const QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// Goes by the remembered row, not by currentItem(), which dragMoveEvent shifts while a drag passes
// over the tree.
bool QViewListCtrl::GetCurrentView(ViewItemData& view) const
{
    if (m_pRememberedItem == nullptr || KindOf(m_pRememberedItem) != ViewDataManager::KindView)
        return false;
    ViewDataManager::GetInstance()->GetView(IdOf(m_pRememberedItem), view);
    return true;
}

void QViewListCtrl::SetCurrentView(int iGroupId, int iItemId)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = topLevelItem(i);
        // The New Group entry is passed over by its kind, so whatever id it carries cannot match a
        // real group.
        if (KindOf(group) == ViewDataManager::KindNewGroup || IdOf(group) != iGroupId)
            continue;
        for (int c = 0; c < group->childCount(); ++c) {
            if (IdOf(group->child(c)) == iItemId) {
                setCurrentItem(group->child(c));
                // setCurrentItem does not emit itemClicked, so the row has to be remembered here
                // as well.
                m_pRememberedItem = group->child(c);
                return;
            }
        }
        // The search ends at the first group with this id. If the view is not in it, the selection
        // and the remembered row stay as they were.
        return;
    }
}

bool QViewListCtrl::GetViewById(int iItemId, ViewItemData& view) const
{
    if (iItemId == -1)
        return false;
    ViewDataManager::GetInstance()->GetView(iItemId, view);
    return true;
}

int QViewListCtrl::AddView(ViewItemData& view, const QString& groupName)
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    if (store->GetViewCount() >= ViewDataManager::MaxViewCount)
        return -1;
    const QString name = TrimSpaces(view.strName);
    // The view has no id yet, so -1 goes where a rename passes the view's own id.
    if (store->CheckViewName(name, -1) == -1)
        return -2;
    // Set before the store answers, so the caller's record carries the trimmed name even when -3
    // or -4 is returned.
    view.strName = name;
    const int added = store->AddView(view, groupName);
    // Tested ahead of the sign check, which could not tell a failed write from the other results.
    if (added == ViewDataManager::kNotStored)
        return -4;
    return added >= 0 ? 0 : -3;
}

QStringList QViewListCtrl::GetViewGroupNames() const
{
    return ViewDataManager::GetInstance()->GetViewGroupNames();
}

bool QViewListCtrl::Confirm(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), text,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
           == LXGUI::LXMessageBox::Ok;
}

void QViewListCtrl::Notice(const QString& text, int button)
{
    LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), text, button);
}

// The && leaves the store untouched when the operator declines, and a declined question is not
// reported as a failed save.
void QViewListCtrl::DeleteViewItem(int iGroupId, int iItemId)
{
    if (Confirm(tr("Are you sure to delete this view?")) && !ViewDataManager::GetInstance()->DeleteView(iGroupId, iItemId))
        ViewDataManager::ShowNotSaved(this);
}

void QViewListCtrl::DeleteGroupItem(int iGroupId)
{
    if (Confirm(tr("Are you sure to delete this group?")) && !ViewDataManager::GetInstance()->DeleteViewGroup(iGroupId))
        ViewDataManager::ShowNotSaved(this);
}

// The -2 of the name check counts as done and writes nothing. It is not the -2 returned here,
// which tells the caller that the store could not save.
int QViewListCtrl::RenameViewItem(int iGroupId, int iItemId, const QString& name)
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    switch (store->CheckViewName(name, iItemId)) {
    case 0:
        if (store->RenameView(iGroupId, iItemId, name))
            return 0;
        ViewDataManager::ShowNotSaved(this);
        return -2;
    case -2:
        return 0;
    default:
        return -1;
    }
}

int QViewListCtrl::RenameGroupItem(int iGroupId, const QString& name)
{
    ViewDataManager* store = ViewDataManager::GetInstance();
    switch (store->CheckViewGroupName(name, iGroupId)) {
    case 0:
        if (store->RenameViewGroup(iGroupId, name))
            return 0;
        ViewDataManager::ShowNotSaved(this);
        return -2;
    case -2:
        return 0;
    default:
        return -1;
    }
}

void QViewListCtrl::MoveViewToGroup(int iSrcGroupId, int iDstGroupId, int iItemId)
{
    if (iSrcGroupId != -1 && iDstGroupId != -1 && iItemId != -1
        && !ViewDataManager::GetInstance()->MoveViewToGroup(iSrcGroupId, iDstGroupId, iItemId))
        ViewDataManager::ShowNotSaved(this);
}

void QViewListCtrl::MoveViewInGroup(int iGroupId, int iItemId, int iTargetItemId)
{
    if (iGroupId != -1 && iItemId != -1 && iTargetItemId != -1
        && !ViewDataManager::GetInstance()->MoveViewInGroup(iGroupId, iItemId, iTargetItemId))
        ViewDataManager::ShowNotSaved(this);
}

void QViewListCtrl::MoveViewToGroupAfter(int iSrcGroupId, int iItemId, int iDstGroupId, int iTargetItemId)
{
    if (iSrcGroupId != -1 && iItemId != -1 && iDstGroupId != -1 && iTargetItemId != -1
        && !ViewDataManager::GetInstance()->MoveViewToGroupAfter(iSrcGroupId, iItemId, iDstGroupId, iTargetItemId))
        ViewDataManager::ShowNotSaved(this);
}

// Qt opens no editor on a row that lacks the editable flag, so the flag has to be set before
// editItem.
void QViewListCtrl::EditItem(QTreeWidgetItem* item)
{
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item, 0);
}

// The default group and the New Group entry pass neither kind test and so get no menu.
void QViewListCtrl::OnMenu(const QPoint& pos)
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!m_bMenuEnabled || item == nullptr)
        return;
    const int kind = KindOf(item);
    if (kind == ViewDataManager::KindGroup) {
        LXGUI::LXMenu menu(this);
        QAction* rename = menu.addAction(tr("Change Group Name"));
        QAction* remove = menu.addAction(tr("Delete Group"));
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen == rename) {
            EditItem(item);
        } else if (chosen == remove) {
            if (item->childCount() > 0)
                Notice(tr("Can not delete the group! There are still view(s) in the group!"), LXGUI::LXMessageBox::Ok);
            else
                DeleteGroupItem(IdOf(item));
        }
        return;
    }
    if (kind != ViewDataManager::KindView)
        return;

    // Copied before the menu runs its own event loop, so deleting, moving and playback use the ids
    // the row had when the menu opened.
    const int viewId = IdOf(item);
    const int groupId = GroupOf(item);
    const QString parentText = item->parent() != nullptr ? item->parent()->text(0) : QString();
    LXGUI::LXMenu menu(this);
    QAction* rename = menu.addAction(tr("Change Name"));
    QAction* remove = menu.addAction(tr("Delete Item"));
    LXGUI::LXMenu* moveMenu = new LXGUI::LXMenu(&menu);
    moveMenu->setTitle(tr("Move to Group"));
    const QStringList groups = ViewDataManager::GetInstance()->GetViewGroupNames();
    for (const QString& name : groups) {
        // The view's own group is left out by name, which relies on the parent row showing exactly
        // the group's name.
        if (name != parentText)
            moveMenu->addAction(name);
    }
    menu.addMenu(moveMenu);
    QAction* playback = nullptr;
    if (m_iMode == 0) {
        playback = menu.addAction(tr("Playback"));
        playback->setEnabled(CheckUserRight(kRightPlaybackModule));
    }
    QAction* chosen = menu.exec(QCursor::pos());
    // This return must come before the comparisons: outside mode 0 playback is null, and a
    // dismissed menu would otherwise match it.
    if (chosen == nullptr)
        return;
    if (chosen == remove) {
        DeleteViewItem(groupId, viewId);
    } else if (chosen == rename) {
        EditItem(item);
    } else if (chosen == playback) {
        emit sgnPlayBack(groupId, viewId);
    } else if (chosen->parent() == moveMenu || moveMenu->actions().contains(chosen)) {
        MoveViewToGroup(groupId, ViewDataManager::GetInstance()->GetViewGroupIdByName(chosen->text()), viewId);
    }
}

// Each click is remembered, whatever the row's kind, so after a click on a group GetCurrentView
// returns false.
void QViewListCtrl::OnItemClicked(QTreeWidgetItem* item, int)
{
    m_pRememberedItem = item;
    if (item == nullptr || KindOf(item) != ViewDataManager::KindNewGroup)
        return;
    QAddGroup dialog(this);
    dialog.SetViewDataManager(ViewDataManager::GetInstance());
    // Connected before exec(), which returns only once the dialog has closed.
    connect(&dialog, &QAddGroup::NewGroup, this, &QViewListCtrl::OnNewGroup);
    dialog.exec();
}

void QViewListCtrl::OnNewGroup(QString name)
{
    if (!ViewDataManager::GetInstance()->AddViewGroup(TrimSpaces(name)))
        ViewDataManager::ShowNotSaved(this);
}

// Replaces Qt's own drag of the row, which would remove it from the tree after a move. The result
// of exec() is not used, because dropEvent has the store do the move.
void QViewListCtrl::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr || KindOf(item) != ViewDataManager::KindView)
        return;
    auto* data = new QMimeData;
    // View 12 of group 3 travels as "3,12", the form dropEvent splits again.
    data->setData(QLatin1String(DragFormat),
                  QStringLiteral("%1,%2").arg(GroupOf(item)).arg(IdOf(item)).toLatin1());

    const QString text = item->text(0);
    // 16 pixels for the icon and one for the gap, so a text 60 pixels wide gives a picture of 77
    // by 16.
    QPixmap picture(fontMetrics().horizontalAdvance(text) + 17, 16);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed to the drag.
        QPainter painter(&picture);
        painter.setFont(font());
        item->icon(0).paint(&painter, QRect(0, 0, 16, 16));
        painter.setPen(Qt::black);
        painter.drawText(QPoint(17, 14), text);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(10, 11));
    drag->exec(Qt::MoveAction);
}

void QViewListCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // A null source means the drag began in another application, whose ids would mean nothing to
    // this store.
    if (event->source() == nullptr)
        return;
    if (event->mimeData()->hasFormat(QLatin1String(DragFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QViewListCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(DragFormat))) {
        event->ignore();
        return;
    }
    // Marks the row under the pointer as the target. The dragged ids are already in the MIME data,
    // so changing the current row does not change what is moved.
    if (QTreeWidgetItem* item = itemAt(event->pos()))
        setCurrentItem(item);
    event->acceptProposedAction();
}

void QViewListCtrl::dropEvent(QDropEvent* event)
{
    if (event->source() == nullptr)
        return;
    if (!event->mimeData()->hasFormat(QLatin1String(DragFormat))) {
        event->ignore();
        return;
    }
    const QStringList parts =
        QString::fromLatin1(event->mimeData()->data(QLatin1String(DragFormat))).split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    // toInt gives 0 for text that is no number, so only these flags tell a bad part from a real 0.
    bool groupOk = false;
    bool viewOk = false;
    const int srcGroup = parts.at(0).toInt(&groupOk);
    const int viewId = parts.at(1).toInt(&viewOk);
    QTreeWidgetItem* target = itemAt(event->pos());
    if (!groupOk || !viewOk || target == nullptr)
        return;

    // With "3,12" dropped, view 15 of group 3 leads to MoveViewInGroup(3, 12, 15), view 20 of
    // group 5 to MoveViewToGroupAfter(3, 12, 5, 20), and the row of group 5 to MoveViewToGroup(3,
    // 5, 12). The argument order differs between these methods.
    const int kind = KindOf(target);
    if (kind == ViewDataManager::KindView) {
        const int targetGroup = GroupOf(target);
        const int targetView = IdOf(target);
        if (targetGroup == srcGroup && targetView == viewId)
            return;
        if (targetGroup == srcGroup)
            MoveViewInGroup(srcGroup, viewId, targetView);
        else
            MoveViewToGroupAfter(srcGroup, viewId, targetGroup, targetView);
    } else if (kind == ViewDataManager::KindGroup || kind == ViewDataManager::KindDefaultGroup) {
        const int targetGroup = IdOf(target);
        if (targetGroup == srcGroup)
            return;
        MoveViewToGroup(srcGroup, targetGroup, viewId);
    } else {
        return;
    }
    // Reached once a move was passed on, also if saving it failed. The base class is not called,
    // or Qt would try to move rows itself.
    event->accept();
}
