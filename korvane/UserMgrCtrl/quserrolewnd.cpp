/*
 * Shows the roles and their users in a tree, and beside it the editor for whichever item is
 * current. RefreshTree rebuilds the tree from the SDK user manager and sets the current item; that
 * change reaches OnTreeItemChanged, which picks and loads the editor. Commands from the buttons,
 * the context menu and the hover button work on the current item. The editors report back by
 * signals: the left column is disabled when an edit starts, and enabled again when it finishes,
 * mostly followed by a rebuild. m_addCanceled links the cancel signal to the finish signal after
 * it.
 */
#include "UserMgrCtrl/quserrolewnd.h"

#include <cstring>
#include <vector>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/userroleicondelegate.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxsearchedit.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
// These values are stored in each item under KindRole, which is a Qt data role and not a user
// role. RefreshTree must set it on each item it creates, because missing data reads as 0 and would
// pass for a user.
constexpr int kKindUser = 0;
constexpr int kKindRole = 1;

// Can be null, so callers test it, or call ReadIds first, which returns false in that case.
OrbSdk::IORBSDKUserManager* Users()
{
    return TalClientApp().m_pSdkUserManager;
}

// Reads a fixed-size text field that may fill its array without a terminator. strnlen stops at N,
// so an array of 32 bytes with no zero in it gives 32 bytes of UTF-8 and nothing past the end is
// read.
template <size_t N>
QString TextOf(const char (&text)[N])
{
    return QString::fromUtf8(text, int(strnlen(text, N)));
}

// The ids of every role (or user); false when there are none or the list cannot be read.
bool ReadIds(bool roles, std::vector<int>& ids)
{
    ids.clear();
    if (Users() == nullptr)
        return false;
    const int count = roles ? Users()->GetRoleCount() : Users()->GetUserCount();
    if (count <= 0)
        return false;
    // The buffer must have its full size before the list call, which writes straight into it. A
    // true result therefore also means that ids isn't empty, which OnAddUser relies on when it
    // takes the first role. After a false result the contents mean nothing.
    ids.resize(size_t(count));
    return (roles ? Users()->GetRoleList(ids.data(), count) : Users()->GetUserList(ids.data(), count)) == 0;
}

int KindOf(const QTreeWidgetItem* item)
{
    return item->data(0, QUserRoleWnd::KindRole).toInt();
}

int IdOf(const QTreeWidgetItem* item)
{
    return item->data(0, QUserRoleWnd::IdRole).toInt();
}
} // namespace

// The order matters: InitUI connects and configures widgets through m_form, and those pointers are
// null until SetupUi has run.
QUserRoleWnd::QUserRoleWnd(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    InitUI();
}

// The child editors are deleted by the QWidget base destructor, after m_form is gone. Slots such
// as OnEditFinished would then work on destroyed members, so the connections have to be cut here.
QUserRoleWnd::~QUserRoleWnd()
{
    // The editors still report while they go (a user editor withdraws its provisional user); this window
    // no longer listens.
    disconnect(m_form.wndUser, nullptr, this, nullptr);
    disconnect(m_form.wndRole, nullptr, this, nullptr);
}

// Builds the fixed widget structure, with ownership by Qt parents. The hover button btnEdit is
// missing here because it belongs to the tree's viewport; InitUI creates it.
void QUserRoleWnd::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QUserRoleWnd"));
    resize(1114, 765);
    setWindowTitle(tr("Form"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_6"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("wndBackground"));
    outer->addWidget(background);
    auto* columns = new QHBoxLayout(background);
    columns->setObjectName(QStringLiteral("horizontalLayout_4"));
    columns->setSpacing(10);
    columns->setContentsMargins(10, 10, 10, 10);

    auto* left = new QWidget(background);
    left->setObjectName(QStringLiteral("wndLeftContainer"));
    left->setFixedWidth(220);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(1, 1, 1, 1);
    auto* title = new QWidget(left);
    title->setObjectName(QStringLiteral("wndTitle"));
    title->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setSpacing(10);
    titleLayout->setContentsMargins(20, 0, 10, 0);
    auto* caption = new QLabel(tr("UserAndRole"), title);
    caption->setObjectName(QStringLiteral("label"));
    titleLayout->addWidget(caption);
    titleLayout->addStretch();
    leftLayout->addWidget(title);

    m_form.wndLeft = new QWidget(left);
    m_form.wndLeft->setObjectName(QStringLiteral("wndLeft"));
    auto* leftBody = new QVBoxLayout(m_form.wndLeft);
    leftBody->setSpacing(10);
    leftBody->setContentsMargins(0, 10, 0, 0);
    auto* commands = new QWidget(m_form.wndLeft);
    commands->setObjectName(QStringLiteral("widget_2"));
    auto* commandLayout = new QVBoxLayout(commands);
    commandLayout->setSpacing(10);
    commandLayout->setContentsMargins(10, 0, 10, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Buttons get commands as their parent at once, since the row layout has no parent widget
    // until it is added to commandLayout further down.
    auto makeButton = [commands, buttons](const char* name) {
        auto* button = new QPushButton(commands);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(18, 18);
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
        return button;
    };
    m_form.btnAddRole = makeButton("btnAddRole");
    m_form.btnAddUser = makeButton("btnAddUser");
    m_form.btnDel = makeButton("btnDel");
    buttons->addStretch();
    commandLayout->addLayout(buttons);
    m_form.edtSearch = new LXGUI::LXSearchEdit(commands);
    m_form.edtSearch->setObjectName(QStringLiteral("edtSearch"));
    commandLayout->addWidget(m_form.edtSearch);
    leftBody->addWidget(commands);
    m_form.treeUserRole = new QTreeWidget(m_form.wndLeft);
    m_form.treeUserRole->setObjectName(QStringLiteral("treeUserRole"));
    m_form.treeUserRole->setColumnCount(1);
    m_form.treeUserRole->header()->setVisible(false);
    // Without tracking, Qt delivers mouse moves only while a button is pressed, and eventFilter
    // could not place the edit button under a plain hover.
    m_form.treeUserRole->setMouseTracking(true);
    m_form.treeUserRole->setStyleSheet(QStringLiteral("color: black;"));
    leftBody->addWidget(m_form.treeUserRole);
    leftLayout->addWidget(m_form.wndLeft);
    columns->addWidget(left);

    auto* right = new QWidget(background);
    right->setObjectName(QStringLiteral("wndRightContainer"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(1, 1, 1, 1);
    auto* subTitle = new QWidget(right);
    subTitle->setObjectName(QStringLiteral("wndTitle_2"));
    subTitle->setFixedHeight(40);
    auto* subTitleLayout = new QHBoxLayout(subTitle);
    subTitleLayout->setSpacing(10);
    subTitleLayout->setContentsMargins(20, 0, 10, 0);
    m_form.lblSubTitle = new QLabel(QStringLiteral("Detail"), subTitle);
    m_form.lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    subTitleLayout->addWidget(m_form.lblSubTitle);
    subTitleLayout->addStretch();
    rightLayout->addWidget(subTitle);
    m_form.wndRight = new QWidget(right);
    m_form.wndRight->setObjectName(QStringLiteral("wndRight"));
    m_form.wndRight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* editors = new QHBoxLayout(m_form.wndRight);
    editors->setSpacing(0);
    editors->setContentsMargins(0, 0, 0, 0);
    // Both editors share one layout. A hidden widget takes no room in it, so the one being shown
    // fills the whole right side.
    m_form.wndRole = new QRoleRightEditor(m_form.wndRight);
    m_form.wndRole->setObjectName(QStringLiteral("wndRole"));
    m_form.wndUser = new QUserRightEditor(m_form.wndRight);
    m_form.wndUser->setObjectName(QStringLiteral("wndUser"));
    editors->addWidget(m_form.wndRole);
    editors->addWidget(m_form.wndUser);
    rightLayout->addWidget(m_form.wndRight);
    columns->addWidget(right);

    setTabOrder(m_form.btnAddRole, m_form.btnAddUser);
    setTabOrder(m_form.btnAddUser, m_form.btnDel);
    setTabOrder(m_form.btnDel, m_form.treeUserRole);
}

void QUserRoleWnd::InitUI()
{
    // The path is relative to the working directory of the process. If the file can't be opened,
    // the window simply keeps its default look.
    QFile css(QStringLiteral("./Skin/theme1/UserMgr/QUserRoleWnd.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));
    m_form.btnAddRole->setToolTip(tr("Add Role"));
    m_form.btnAddUser->setToolTip(tr("Add User"));
    m_form.btnDel->setToolTip(tr("Delete Current User or Role"));

    // As a child of the viewport, the button uses the same coordinates as itemAt and
    // visualItemRect. eventFilter places it, and OnEditBtnClicked finds its row, without any
    // mapping.
    m_form.btnEdit = new QPushButton(m_form.treeUserRole->viewport());
    m_form.btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_form.btnEdit->setToolTip(tr("Edit"));
    m_form.btnEdit->setFixedSize(18, 18);
    m_form.btnEdit->setFocusPolicy(Qt::NoFocus);
    m_form.btnEdit->hide();

    connect(m_form.btnAddRole, &QPushButton::clicked, this, &QUserRoleWnd::OnAddRole);
    connect(m_form.btnAddUser, &QPushButton::clicked, this, &QUserRoleWnd::OnAddUser);
    connect(m_form.btnDel, &QPushButton::clicked, this, &QUserRoleWnd::OnDelUserRole);
    connect(m_form.edtSearch, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this, &QUserRoleWnd::OnSearch);
    connect(m_form.treeUserRole, &QTreeWidget::currentItemChanged, this, &QUserRoleWnd::OnTreeItemChanged);
    connect(m_form.wndUser, &QUserRightEditor::SignalEditFinished, this, &QUserRoleWnd::OnEditFinished);
    connect(m_form.wndUser, &QUserRightEditor::SignalEditStarted, this, &QUserRoleWnd::OnEditing);
    connect(m_form.wndUser, &QUserRightEditor::SignalAddCanceled, this, &QUserRoleWnd::OnAddCanceled);
    connect(m_form.wndRole, &QRoleRightEditor::SignalEditFinished, this, &QUserRoleWnd::OnEditFinished);
    connect(m_form.wndRole, &QRoleRightEditor::SignalEditStarted, this, &QUserRoleWnd::OnEditing);
    connect(m_form.wndRole, &QRoleRightEditor::SignalAddCanceled, this, &QUserRoleWnd::OnAddCanceled);
    connect(m_form.btnEdit, &QPushButton::clicked, this, &QUserRoleWnd::OnEditBtnClicked);

    // Both objects are watched because a context menu request can arrive at either one, while the
    // mouse moves and leave events used for hovering are those of the viewport.
    m_form.treeUserRole->installEventFilter(this);
    m_form.treeUserRole->viewport()->installEventFilter(this);
    m_form.wndUser->hide();
    m_form.wndRole->hide();
    // A view doesn't take ownership of its delegate, so the window is made the parent that frees
    // it.
    m_form.treeUserRole->setItemDelegate(new UserRoleIconDelegate(this));
    // The search is recursive and so includes the combo boxes inside both editors. Those created
    // after this point are not covered.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        auto* view = new QListView(combo);
        view->setItemDelegate(new QNoFocusItemDelegate(this));
        combo->setView(view);
    }

    // Only an operator of the built-in administrator role manages users and roles.
    bool administrator = false;
    OrbSdk::UserInfo user;
    OrbSdk::RoleInfo role;
    const int loginId = UserRoleVudeve::GetLoginUserId();
    // Each step needs the one before it: login id, then that user's record, then the record of its
    // role. If one fails, the operator counts as no administrator. The role's name is compared
    // with the same AdminUserName() that also marks the built-in user.
    if (Users() && loginId >= 0 && Users()->GetUserInfo(loginId, &user) == 0 &&
        Users()->GetRoleInfo(user.roleId, &role) == 0)
        administrator = TextOf(role.name) == UserRoleVudeve::AdminUserName();
    if (!administrator)
        m_form.wndLeft->setEnabled(false);
    // Must come after the connections and after both editors are hidden, because making the first
    // role current is what brings up the role editor.
    RefreshTree(-1, -1);
}

void QUserRoleWnd::RefreshTree(int roleId, int userId)
{
    QTreeWidget* tree = m_form.treeUserRole;
    // Remembers which roles were open, by role id, since the items themselves are destroyed by
    // clear().
    QMap<int, bool> expanded;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        expanded.insert(IdOf(tree->topLevelItem(i)), tree->topLevelItem(i)->isExpanded());
    // Clearing also drops the current item, so OnTreeItemChanged gets null and hides both editors.
    // Selecting an item below is then a real change, which reloads the editor even for the same
    // record.
    tree->clear();

    std::vector<int> users;
    std::vector<int> roles;
    // Also covers a null user manager, so the loops can use Users() unchecked. When either list is
    // empty or unreadable, the tree stays empty.
    if (!ReadIds(false, users) || !ReadIds(true, roles))
        return;
    QMap<int, QTreeWidgetItem*> roleItems;
    for (const int id : roles) {
        OrbSdk::RoleInfo role;
        if (Users()->GetRoleInfo(id, &role) != 0)
            continue;
        auto* item = new QTreeWidgetItem(tree);
        item->setText(0, TextOf(role.name));
        item->setToolTip(0, TextOf(role.name));
        item->setData(0, KindRole, kKindRole);
        item->setData(0, IdRole, id);
        roleItems.insert(id, item);
    }
    // A user can only be placed beneath an existing role item. If role 7 could not be read, the
    // users with roleId 7 are left out of the tree.
    for (const int id : users) {
        OrbSdk::UserInfo user;
        if (Users()->GetUserInfo(id, &user) != 0 || !roleItems.contains(user.roleId))
            continue;
        auto* item = new QTreeWidgetItem(roleItems.value(user.roleId));
        item->setText(0, TextOf(user.name));
        item->setToolTip(0, TextOf(user.name));
        item->setData(0, KindRole, kKindUser);
        item->setData(0, IdRole, id);
    }
    // Nothing was remembered on the first build, so everything is opened. Later, known roles get
    // their old state back, and a new role stays closed unless it is the one asked for.
    if (expanded.isEmpty()) {
        tree->expandAll();
    } else {
        for (auto it = roleItems.constBegin(); it != roleItems.constEnd(); ++it) {
            if (expanded.contains(it.key()))
                it.value()->setExpanded(expanded.value(it.key()));
        }
    }
    QTreeWidgetItem* roleItem = roleId >= 0 ? roleItems.value(roleId, nullptr) : nullptr;
    if (roleItem != nullptr)
        roleItem->setExpanded(true);

    QTreeWidgetItem* current = nullptr;
    QTreeWidgetItem* first = tree->topLevelItem(0);
    // Without a role id, or when that role no longer exists, the first role becomes current. If
    // the role exists but userId isn't beneath it, current stays null and no editor is shown.
    if (roleId < 0 || roleItem == nullptr) {
        current = first;
    } else if (userId >= 0) {
        for (int i = 0; i < roleItem->childCount(); ++i) {
            if (IdOf(roleItem->child(i)) == userId)
                current = roleItem->child(i);
        }
    } else {
        current = roleItem;
    }
    if (current != nullptr)
        tree->setCurrentItem(current);
}

void QUserRoleWnd::ShowAllItems(bool show)
{
    QTreeWidget* tree = m_form.treeUserRole;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* role = tree->topLevelItem(i);
        role->setHidden(!show);
        for (int j = 0; j < role->childCount(); ++j)
            role->child(j)->setHidden(!show);
    }
}

// Also called directly by OnAddCanceled to bring the editor back in line with the tree. Null
// arrives when the tree is cleared.
void QUserRoleWnd::OnTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* /*previous*/)
{
    if (current == nullptr) {
        m_form.wndUser->hide();
        m_form.wndRole->hide();
        return;
    }
    if (KindOf(current) == kKindUser) {
        m_form.wndUser->show();
        m_form.wndRole->hide();
        // The editor has to know its record before it is told to show it.
        m_form.wndUser->SelectUser(IdOf(current));
        m_form.wndUser->ShowUserInfo();
        m_form.lblSubTitle->setText(tr("User Info"));
    } else {
        m_form.wndRole->show();
        m_form.wndUser->hide();
        m_form.wndRole->SelectRole(IdOf(current));
        m_form.wndRole->ShowRoleInfo();
        m_form.lblSubTitle->setText(tr("Role Info"));
    }
}

void QUserRoleWnd::OnAddUser()
{
    m_form.wndUser->show();
    m_form.wndRole->hide();
    QTreeWidgetItem* current = m_form.treeUserRole->currentItem();
    int roleId = -1;
    // The new user starts in the selected role, or in the role of the selected user. With nothing
    // selected, the first role in the store is used. The tree's current item stays as it is, so a
    // cancelled add can return to it.
    if (current != nullptr && KindOf(current) == kKindRole) {
        roleId = IdOf(current);
    } else if (current != nullptr && current->parent() != nullptr) {
        roleId = IdOf(current->parent());
    } else {
        std::vector<int> roles;
        if (!ReadIds(true, roles))
            return;
        roleId = roles.front();
    }
    m_form.wndUser->BeginAdd(roleId);
}

// The current item may still be a user while the role editor is on screen. OnAddCanceled looks for
// exactly this mismatch.
void QUserRoleWnd::OnAddRole()
{
    m_form.wndUser->hide();
    m_form.wndRole->show();
    m_form.wndRole->BeginAdd();
}

// Starts editing in an editor that OnTreeItemChanged has already loaded with the current item, so
// callers must set the current item first.
void QUserRoleWnd::OnEdit()
{
    QTreeWidgetItem* current = m_form.treeUserRole->currentItem();
    if (current == nullptr)
        return;
    if (KindOf(current) == kKindRole)
        m_form.wndRole->BeginEdit();
    else
        m_form.wndUser->BeginEdit();
}

void QUserRoleWnd::Refuse(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}

bool QUserRoleWnd::Confirm(const QString& text)
{
    // Only an explicit Ok counts as consent; every other result keeps the record.
    return LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), text,
                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) ==
        LXGUI::LXMessageBox::Ok;
}

// Shortens a name for the prompts only; checks and log entries use the full text. A name 300
// pixels wide is cut to 220 with an ellipsis at its end, while one of 120 pixels comes back
// unchanged.
QString QUserRoleWnd::DisplayName(const QString& name) const
{
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(name) >= 220 ? metrics.elidedText(name, Qt::ElideRight, 220) : name;
}

void QUserRoleWnd::OnDelUserRole()
{
    QTreeWidgetItem* current = m_form.treeUserRole->currentItem();
    if (current == nullptr || Users() == nullptr)
        return;
    const int id = IdOf(current);
    if (KindOf(current) == kKindRole) {
        OrbSdk::RoleInfo role;
        if (Users()->GetRoleInfo(id, &role) != 0)
            return;
        // The name comes from the store, not from the tree row, and is copied before the deletion
        // because the log entry needs it afterwards.
        const QString name = TextOf(role.name);
        if (name == UserRoleVudeve::AdminUserName()) {
            Refuse(tr("Admin role can not be deleted."));
            return;
        }
        const QString text = tr("Delete") + QStringLiteral(" \"") + DisplayName(name) + QStringLiteral("\" ") +
            tr("role and all users under this role?");
        if (!Confirm(text))
            return;
        Users()->DeleteRole(id);
        // The store keeps changes until it is saved: a deletion that never reached the file would let the
        // deleted users log in again after a restart.
        if (Users()->SaveRoles(0) == 0)
            ClientLogCtrl::GetInstance()->WriteOperateLog(18, -1, -1, name.toStdString());
        else
            Refuse(tr("Delete failed."));
        // The deleted role can't be selected again, so the first one is. The rebuild also runs
        // after a failed save, so that the tree shows what the store now holds.
        RefreshTree(-1, -1);
        return;
    }
    OrbSdk::UserInfo user;
    if (Users()->GetUserInfo(id, &user) != 0)
        return;
    const QString name = TextOf(user.name);
    if (name == UserRoleVudeve::AdminUserName()) {
        Refuse(tr("Admin user can not be deleted."));
        return;
    }
    // The account in use is recognised by id, unlike the built-in user above, which is recognised
    // by name.
    if (id == UserRoleVudeve::GetLoginUserId()) {
        Refuse(tr("Login user can not be delete!"));
        return;
    }
    const QString text = tr("Delete User") + QStringLiteral(" \"") + DisplayName(name) + QStringLiteral("\" ?");
    if (!Confirm(text))
        return;
    // Read before RefreshTree destroys the items. That role then becomes current, which keeps the
    // operator in the same place in the tree.
    const int parentRole = current->parent() != nullptr ? IdOf(current->parent()) : -1;
    Users()->DeleteUser(id);
    if (Users()->SaveUsers(0) == 0)
        ClientLogCtrl::GetInstance()->WriteOperateLog(20, -1, -1, name.toStdString());
    else
        Refuse(tr("Delete failed."));
    RefreshTree(parentRole, -1);
}

// Filters by hiding rows, ignoring case. Searching "ann" in a role "Guests" with users "Joanna"
// and "Bob" hides Bob and keeps Joanna; the role stays visible because a child matched. Searching
// "guest" leaves just the role's own row.
void QUserRoleWnd::OnSearch(QString& text)
{
    if (text.isEmpty()) {
        ShowAllItems(true);
        return;
    }
    QTreeWidget* tree = m_form.treeUserRole;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* role = tree->topLevelItem(i);
        bool userMatched = false;
        for (int j = 0; j < role->childCount(); ++j) {
            QTreeWidgetItem* user = role->child(j);
            const bool match = user->text(0).contains(text, Qt::CaseInsensitive);
            user->setHidden(!match);
            userMatched = userMatched || match;
        }
        role->setHidden(!userMatched && !role->text(0).contains(text, Qt::CaseInsensitive));
    }
}

bool QUserRoleWnd::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* tree = m_form.treeUserRole;
    // The request reaches the viewport first when it comes from the mouse over the rows.
    if ((watched == tree || watched == tree->viewport()) && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // itemAt expects viewport coordinates, while an event sent to the tree itself is measured
        // from the tree's outer corner.
        const QPoint atViewport =
            watched == tree ? tree->viewport()->mapFrom(tree, menuEvent->pos()) : menuEvent->pos();
        // Requests from the keyboard, on empty space or on a disabled tree fall through to the
        // default handling.
        if (menuEvent->reason() == QContextMenuEvent::Mouse && tree->itemAt(atViewport) != nullptr &&
            tree->isEnabled()) {
            // The menu deletes itself on closing, so it must not be touched after exec returns.
            // Its actions carry no item; they read the tree's current item when they run.
            auto* menu = new LXGUI::LXMenu(tree->viewport());
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addAction(tr("Edit"), this, &QUserRoleWnd::OnEdit);
            menu->addAction(tr("Delete"), this, &QUserRoleWnd::OnDelUserRole);
            menu->exec(menuEvent->globalPos());
            return true;
        }
    } else if (watched == tree->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        QTreeWidgetItem* item = tree->itemAt(pos);
        if (item != nullptr) {
            const QRect rect = tree->visualItemRect(item);
            QPushButton* button = m_form.btnEdit;
            // In a viewport 200 wide, the 18-pixel button goes to x = 200 - 10 - 18 = 172. For a
            // row covering y 40 to 59 the centre is 49, giving y = 49 - 9 = 40. Rows must be
            // taller than the button, or its top corner, which OnEditBtnClicked uses, would lie in
            // the row above.
            button->move(tree->viewport()->width() - 10 - button->width(), rect.center().y() - button->height() / 2);
            button->show();
        } else {
            m_form.btnEdit->hide();
        }
    } else if (watched == tree->viewport() && event->type() == QEvent::Leave) {
        // Moving onto the button raises no Leave for the viewport, its parent, so the button stays
        // up to be clicked.
        m_form.btnEdit->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void QUserRoleWnd::OnEditBtnClicked()
{
    // Hovering doesn't change the current item, so the row is found from the button's position.
    // Making it current loads the right editor before OnEdit starts the edit.
    QTreeWidgetItem* item = m_form.treeUserRole->itemAt(m_form.btnEdit->pos());
    if (item == nullptr)
        return;
    m_form.treeUserRole->setCurrentItem(item);
    OnEdit();
}

// Locks the tree and its commands, so that the operator can't switch to another record in the
// middle of an edit.
void QUserRoleWnd::OnEditing()
{
    m_form.wndLeft->setEnabled(false);
}

void QUserRoleWnd::OnEditFinished(int32_t roleId, int32_t userId)
{
    m_form.wndLeft->setEnabled(true);
    // A cancelled add leaves the tree as it was, so no rebuild is needed. The flag serves for one
    // finish signal and is cleared here, which requires the cancel signal to arrive before the
    // finish signal.
    if (m_addCanceled) {
        m_addCanceled = false;
        return;
    }
    RefreshTree(roleId, userId);
}

void QUserRoleWnd::OnAddCanceled()
{
    m_addCanceled = true;
    QTreeWidgetItem* current = m_form.treeUserRole->currentItem();
    if (current == nullptr)
        return;
    const bool isUser = KindOf(current) == kKindUser;
    // Reloads only if the add had swapped editors: with a user selected, adding a role hid
    // wndUser, so the user is shown again. isHidden tells whether the editor itself was hidden,
    // whatever the state of the windows around it.
    if ((isUser && m_form.wndUser->isHidden()) || (!isUser && m_form.wndRole->isHidden()))
        OnTreeItemChanged(current, nullptr);
}
