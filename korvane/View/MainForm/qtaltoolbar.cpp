/*
 * Runs the tab strip on top of a main window: m_tabs holds the module pages in order, one of them
 * current, and each button stands in a fixed-width slot or is parked in the overflow menu. Code
 * that adds, closes or moves a tab goes mostly through the container manager, while AddTab and
 * RemoveTab keep the list, the slots, the menu and the current button in step. All bars share one
 * slide animation, and steps that change the layout wait for it first. The bar also turns hot keys
 * and filtered key events into actions of the current page, hides the pages behind the lock
 * dialog, and carries a tab between windows by drag and drop.
 */
#include "View/MainForm/qtaltoolbar.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QWindow>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "System/qsystem.h"
#include "System/qsystemdeps.h"
#include "ClientInitCtrl/qtalunlockdlg.h"
#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "VideoWall/videowallwidget.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/userright.h"
#include "View/MainForm/alarmquickoperator.h"
#include "View/MainForm/alarmtoolbar.h"
#include "View/MainForm/deviceconfig.h"
#include "nexa/confidadevcfg.h"
#include "View/MainForm/helpmenu.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/systemstatusmenu.h"
#include "View/MainForm/timewidget.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "lxgui/lxdialog.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxsearchedit.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"
#include "View/Common/windoworder.h"

namespace {

// Masks passed to CheckUserRight, each with a single bit set: 1 << 1, 1 << 11 and 1 << 15.
constexpr quint32 kRightPlaybackModule = 2;
constexpr quint32 kRightMonitorPlan = 2048;
constexpr quint32 kRightSystemConfig = 32768;

QContainManager* Manager()
{
    return QContainManager::GetInstance();
}

// May be null, so each caller tests the result before using it.
QTalHomePage* HomePageHolder()
{
    return TalClientApp().m_pHomePage;
}

bool IsEditorObject(QObject* object)
{
    // The walk up the parents matters because the object with the keyboard is often an inner part
    // of an editor: a spin box, for example, types into a line edit of its own.
    for (QObject* o = object; o != nullptr; o = o->parent()) {
        if (qobject_cast<QLineEdit*>(o) != nullptr || qobject_cast<QTextEdit*>(o) != nullptr
            || qobject_cast<QTimeEdit*>(o) != nullptr || qobject_cast<QSpinBox*>(o) != nullptr
            || qobject_cast<LXGUI::LXSearchEdit*>(o) != nullptr)
            return true;
    }
    return false;
}

// The window of the client a key event is sent to: the window of a widget, the widget of a window; for an
// object that is neither (a graphics scene of a page), the window that has the keyboard.
const QWidget* KeyWindow(QObject* watched)
{
    if (const auto* widget = qobject_cast<const QWidget*>(watched))
        return widget->window();
    const QWindow* target = qobject_cast<const QWindow*>(watched);
    if (target == nullptr)
        target = QGuiApplication::focusWindow();
    // No window of the client has the keyboard, so the key belongs to none of them.
    if (target == nullptr)
        return nullptr;
    // Qt delivers a key to the native QWindow before the widget, and that object has no widget
    // parent. Comparing window handles leads back to the top-level widget it stands for.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == target)
            return window;
    }
    return nullptr;
}

// Whether a key is typed into the main window's own frame: the window itself or a window of one of its
// pages (the live view's full-screen windows), never a dialog or a pop-up, which have their own keys.
bool TypedIntoFrame(QObject* watched, const QWidget* frame)
{
    const QWidget* window = KeyWindow(watched);
    if (window == nullptr || frame == nullptr)
        return false;
    if (window == frame)
        return true;
    // This test must come before the walk up the parents: a dialog opened over the frame usually
    // has the frame as its parent and would otherwise count as part of it.
    if (qobject_cast<const QDialog*>(window) != nullptr)
        return false;
    for (const QWidget* above = window->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (above == frame)
            return true;
    }
    return false;
}

} // namespace

// The living bars. The constructor appends and the destructor removes, so the static shortcut
// functions can reach every bar.
QList<QTalToolBar*> QTalToolBar::s_bars;
// One animation serves all bars, so at most one tab slides at a time in the whole client. The
// first bar creates it and DestroyTabAnimation deletes it, which is why its users test it for
// null.
QPropertyAnimation* QTalToolBar::s_animation = nullptr;

// The maximized flag only picks the picture and tip the maximize button starts with; OnBtnMax
// swaps them from then on.
QTalToolBar::QTalToolBar(QWidget* window, bool maximized) : QDlgSkin(window)
{
    SetSkin("PNG", QStringLiteral("./Skin/theme1/main/toolbar.png"), QString(), QString());
    SetDragMoveWidget(qobject_cast<QDlgSkin*>(window), true);
    setAcceptDrops(true);
    // A child bar, not a window of its own: the skinned base made it frameless top-level.
    setWindowFlags(Qt::Widget);

    m_overflowMenu = new LXGUI::LXMenu(this);
    RegisterShortcuts();
    // The settings' save of the hot keys rebuilds every bar's shortcuts, so a changed key works at once.
    QSystemDeps::Instance().UnregisterAllShortcuts = &QTalToolBar::UnregisterAllShortcuts;
    QSystemDeps::Instance().RegisterAllShortcuts = &QTalToolBar::RegisterAllShortcuts;
    // -1 means that no drop marker is painted; any other value is the tab position where a drop
    // would insert.
    m_dropMarker = -1;
    m_rememberedPos = 0;

    // Only a bar built before a main window is registered gets the user, settings, status, alarm
    // and clock items. On other bars their pointers stay null, so code that touches them has to
    // test first.
    if (TalClientApp().m_pMainWnd == nullptr)
        CreateMainBarExtras();

    m_addButton = new PixmapButtonEx(this);
    m_addButton->resize(24, 24);
    m_addButton->setObjectName(QStringLiteral("Add"));
    m_addButton->SetPixmapFiles(QStringLiteral("./Skin/theme1/homepage/add_normal.png"),
                                QStringLiteral("./Skin/theme1/homepage/add_hover.png"),
                                QStringLiteral("./Skin/theme1/homepage/add_pressed.png"), QString(), QString());
    m_addButton->SetKeepCheckedLook(false);
    connect(m_addButton, &QAbstractButton::clicked, this, &QTalToolBar::OnBtnAddDefaultPage);

    m_minButton = CreateStripButton(QStringLiteral("./Skin/theme1/homepage/toolbar_min.png"), tr("Minimize"));
    connect(m_minButton, &QAbstractButton::clicked, this, &QTalToolBar::OnBtnMinimize);
    m_maxButton = maximized
        ? CreateStripButton(QStringLiteral("./Skin/theme1/homepage/toolbar_normal.png"), tr("Restore"))
        : CreateStripButton(QStringLiteral("./Skin/theme1/homepage/toolbar_max.png"), tr("Max"));
    connect(m_maxButton, &QAbstractButton::clicked, this, &QTalToolBar::OnBtnMax);
    m_closeButton = CreateStripButton(QStringLiteral("./Skin/theme1/homepage/toolbar_close.png"), tr("Close"));
    connect(m_closeButton, &QAbstractButton::clicked, this, &QTalToolBar::sgnWantToClose);

    m_overflowButton = new PixmapButtonEx(this);
    m_overflowButton->resize(24, 24);
    m_overflowButton->SetPixmapFiles(QStringLiteral("./Skin/theme1/homepage/arrow_normal.png"),
                                     QStringLiteral("./Skin/theme1/homepage/arrow_hover.png"),
                                     QStringLiteral("./Skin/theme1/homepage/arrow_pressed.png"), QString(), QString());
    m_overflowButton->hide();
    connect(m_overflowButton, &QAbstractButton::clicked, this, &QTalToolBar::OnDropMenuClicked);
    // With no tabs yet, the add button stands where the first tab will go.
    PlaceAddButton(kFirstSlotX, false);

    if (s_animation == nullptr) {
        s_animation = new QPropertyAnimation;
        s_animation->setPropertyName("pos");
    }
    s_bars.append(this);
}

QTalToolBar::~QTalToolBar()
{
    // Leaving the list first keeps the static shortcut functions from visiting a bar that is being
    // torn down while the wait below runs events.
    s_bars.removeAll(this);
    WaitForAnimation();
    // The shared animation outlives this bar, so it must not keep one of the bar's buttons as its
    // target.
    if (s_animation != nullptr && s_animation->targetObject() != nullptr
        && s_animation->targetObject()->parent() == this)
        s_animation->setTargetObject(nullptr);
    UnregisterShortcuts();

    // The manager may already be gone at shutdown. The pages are then deleted here, as nothing is
    // left to pool them.
    QContainManager* manager = QContainManager::Existing();
    // The loop works on a copy and the members are emptied first, so anything that calls back into
    // the bar while pages are released finds no tabs and no current button.
    const QList<TabItemInfo> tabs = m_tabs;
    m_tabs.clear();
    m_currentButton = nullptr;
    for (const TabItemInfo& tab : tabs) {
        DisconnectButton(tab.tabButton);
        if (manager != nullptr) {
            manager->ReleaseInstanceNumber(tab.moduleIndex, tab.moduleWidget);
            // Zero means the pool has taken the pair. The button is a child of this bar, so
            // without clearing its parent Qt would delete it together with the bar while the pool
            // still holds it.
            if (manager->ReturnToPool(tab.moduleIndex, tab.tabButton, tab.moduleWidget) == 0) {
                tab.tabButton->setParent(nullptr);
                if (tab.moduleWidget != nullptr)
                    tab.moduleWidget->setParent(nullptr);
                continue;
            }
        }
        delete tab.tabButton;
        delete tab.moduleWidget;
    }
    // On bars without the main bar's items several of these are null, which delete accepts.
    delete m_closeButton;
    delete m_maxButton;
    delete m_minButton;
    delete m_userButton;
    delete m_configButton;
    delete m_overflowButton;
    delete m_systemStatusButton;
    delete m_alarmQuickOperator;
    // Taken by reference so that the array entry itself becomes null after the delete.
    for (QShortcut*& shortcut : m_shortcuts) {
        delete shortcut;
        shortcut = nullptr;
    }
}

// --- helpers ------------------------------------------------------------------------------------------------

QSingleMainDlg* QTalToolBar::Window() const
{
    // Null when the parent is not a main window, so callers that dereference the result directly
    // rely on the bar sitting in one.
    return qobject_cast<QSingleMainDlg*>(parentWidget());
}

// Turns true only once the application has registered the parent as its main window. The
// constructor can't rely on it and tests m_pMainWnd for null instead.
bool QTalToolBar::IsMainBar() const
{
    return parentWidget() != nullptr && TalClientApp().m_pMainWnd == parentWidget();
}

// The right end of the space for tabs; the rest is kept for the buttons and, on the main bar, the
// alarm and clock items. A bar 1280 wide gives its tabs up to x 900 on the main window and up to x
// 1100 on others.
int QTalToolBar::GetTabAreaRight() const
{
    return width() - (IsMainBar() ? 380 : 180);
}

// Compares the exact class name, so a subclass doesn't match, and renaming the class or moving it
// into a namespace makes every home page test here fail without a compile error.
bool QTalToolBar::IsHomePageWidget(const QWidget* widget)
{
    return widget != nullptr && qstrcmp(widget->metaObject()->className(), "HomePageDlg") == 0;
}

// Runs the event loop until the slide ends. Mouse and key input is held back and delivered later,
// but timers and other events still run, so callers look up tab indexes after this call, not
// before.
void QTalToolBar::WaitForAnimation()
{
    while (s_animation != nullptr && s_animation->state() == QAbstractAnimation::Running)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Mouse handlers use this to ignore a button while it slides, since the animation and the pointer
// would both be setting its position.
bool QTalToolBar::IsAnimating(const QObject* button)
{
    return s_animation != nullptr && s_animation->state() == QAbstractAnimation::Running
        && s_animation->targetObject() == button;
}

const QList<QTalToolBar*>& QTalToolBar::AllBars()
{
    return s_bars;
}

void QTalToolBar::DestroyTabAnimation()
{
    delete s_animation;
    s_animation = nullptr;
}

// Compares pointers without dereferencing them, so it can be asked about a button that may already
// be gone, such as one remembered in a menu action or a queued close. -1 means not on this bar.
int QTalToolBar::IndexOfButton(const ModuleButton* button) const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i).tabButton == button)
            return i;
    }
    return -1;
}

QAction* QTalToolBar::ActionOfButton(const ModuleButton* button) const
{
    // ParkInOverflow stores the button's address as the action's data, and this is the only link
    // between the two. A tab counts as overflowed exactly while the menu holds such an action;
    // there is no separate flag to keep in step.
    const qint64 address = reinterpret_cast<qint64>(button);
    for (QAction* action : m_overflowMenu->actions()) {
        if (action->data().toLongLong() == address)
            return action;
    }
    return nullptr;
}

bool QTalToolBar::IsOverflowed(const ModuleButton* button) const
{
    return ActionOfButton(button) != nullptr;
}

void QTalToolBar::ShowOverflowButton(int x)
{
    // Only the first parked tab places the arrow, so it stays at the first slot that did not fit.
    // isHidden() looks at the button's own flag, so this also works while the whole window is not
    // shown yet.
    if (m_overflowButton->isHidden()) {
        m_overflowButton->move(IsMainBar() ? x + 13 : x, 13);
        m_overflowButton->show();
    }
}

// Hides the button and builds its menu action but does not add the action to the menu: the caller
// decides where it goes, AddTab at the front and resizeEvent at the end.
QAction* QTalToolBar::ParkInOverflow(TabItemInfo& tab, int x)
{
    tab.tabButton->hide();
    tab.slotX = x;
    ShowOverflowButton(x);
    auto* action = new QAction(tab.tabButton->GetCaption(), m_overflowMenu);
    action->setData(reinterpret_cast<qint64>(tab.tabButton));
    return action;
}

void QTalToolBar::PlaceAddButton(int x, bool overflowed)
{
    // Leaves room for the overflow arrow when there is one. For x 500 the button goes to 513, or
    // to 550 with overflow: on the main bar the 24 pixel arrow then covers 513 to 537, with a gap
    // of 13 after it.
    m_addButton->move(overflowed ? x + 37 + 13 : x + 13, 13);
}

void QTalToolBar::ConnectButton(ModuleButton* button)
{
    // A button can be connected again when its tab returns to this bar. The unique connection
    // keeps one click from being handled twice.
    connect(button, &ModuleButton::SignalEnter, this, &QTalToolBar::OnBtnEnter, Qt::UniqueConnection);
    connect(button, &ModuleButton::SignalPressed, this, &QTalToolBar::OnBtnPressed, Qt::UniqueConnection);
    connect(button, &ModuleButton::SignalReleased, this, &QTalToolBar::OnBtnReleased, Qt::UniqueConnection);
    connect(button, &ModuleButton::SignalMove, this, &QTalToolBar::OnBtnMove, Qt::UniqueConnection);
    connect(button, &ModuleButton::SignalClose, this, &QTalToolBar::OnCloseSubWidget, Qt::UniqueConnection);
}

void QTalToolBar::DisconnectButton(ModuleButton* button)
{
    // Cuts every signal from the button to this bar, so a button that moves to another window or
    // to the pool no longer drives this one.
    if (button != nullptr)
        disconnect(button, nullptr, this, nullptr);
}

PixmapButtonEx* QTalToolBar::CreateStripButton(const QString& path, const QString& toolTip)
{
    const QPixmap strip(path);
    // The strip holds four pictures of 14 by 14 side by side, at x 0, 14, 28 and 42; the empty
    // fifth rectangle leaves the last look without a picture. CutStripInto makes the same cuts for
    // a button that already exists.
    const QRect rects[5] = {QRect(0, 0, 14, 14), QRect(14, 0, 14, 14), QRect(28, 0, 14, 14), QRect(42, 0, 14, 14),
                            QRect()};
    PixmapButtonEx* button = CreateSkinButton(strip, rects, QString());
    button->resize(14, 14);
    button->setToolTip(toolTip);
    return button;
}

void QTalToolBar::CutStripInto(PixmapButtonEx* button, const QString& path)
{
    const QPixmap strip(path);
    button->SetPixmaps(strip.copy(0, 0, 14, 14), strip.copy(14, 0, 14, 14), strip.copy(28, 0, 14, 14),
                       strip.copy(42, 0, 14, 14), QPixmap());
}

void QTalToolBar::CreateMainBarExtras()
{
    m_helpMenu = new HelpMenu(this);
    connect(m_helpMenu, &HelpMenu::SignalLockScreen, this, &QTalToolBar::OnBtnLock);
    connect(m_helpMenu, &HelpMenu::SignalLoginOut, this, &QTalToolBar::OnBtnChangeUser);

    m_userButton = CreateStripButton(QStringLiteral("./Skin/theme1/homepage/toolbar_User.png"), tr("User"));
    m_userButton->setObjectName(QStringLiteral("mainWindowBtnUser"));
    connect(m_userButton, &QAbstractButton::clicked, this, &QTalToolBar::OnBtnUser);

    m_configButton = CreateStripButton(QStringLiteral("./Skin/theme1/homepage/toolbar_settings.png"),
                                       tr("System Config"));
    m_configButton->setObjectName(QStringLiteral("btnConfig"));
    connect(m_configButton, &QAbstractButton::clicked, this, &QTalToolBar::OnBtnConfig);

    const QPixmap statusStrip(QStringLiteral("./Skin/theme1/homepage/toolbar_systemstatus.png"));
    const QRect first(0, 0, 14, 14);
    // Four of the five looks use the same picture, so only the fifth, cut at x 56, differs.
    // OnShowCPUMemoryStatus switches the look through the checked state.
    const QRect rects[5] = {first, first, first, first, QRect(56, 0, 14, 14)};
    m_systemStatusButton = CreateSkinButton(statusStrip, rects, QString());
    m_systemStatusButton->resize(18, 18);
    m_systemStatusButton->setToolTip(tr("System Status"));
    m_systemStatusButton->setObjectName(QStringLiteral("btnSystemStatus"));
    connect(m_systemStatusButton, &QAbstractButton::clicked, this, &QTalToolBar::OnBtnSystemStatus);

    if (m_statusMenu == nullptr) {
        m_statusMenu = new SystemStatusMenu(this);
        connect(m_statusMenu, &SystemStatusMenu::SignalCPUMemoryStatus, this, &QTalToolBar::OnShowCPUMemoryStatus);
    }

    m_alarmQuickOperator = new AlarmQuickOperator(this);
    connect(m_alarmQuickOperator->Counter(), &QAbstractButton::clicked, this, &QTalToolBar::OnOpenAlarmMgr);

    m_clock = new TimeWidget(this);
}

// --- tabs ---------------------------------------------------------------------------------------------------

int QTalToolBar::AddTab(int moduleIndex, QWidget* widget, ModuleButton* button, bool framed, int position)
{
    // A running slide still aims at a slot from before the insertion and would leave its button in
    // the wrong place.
    WaitForAnimation();
    button->SetSelected(true);
    ConnectButton(button);
    // The page that was current is hidden here, but the new page is not shown: this function only
    // selects its button.
    if (m_currentButton != nullptr && !m_tabs.isEmpty()) {
        const int current = IndexOfButton(m_currentButton);
        m_currentButton->SetSelected(false);
        if (current >= 0 && m_tabs.at(current).moduleWidget != nullptr)
            m_tabs.at(current).moduleWidget->hide();
    }
    m_currentButton = button;
    button->setParent(this);

    // Brings the position into range: with three tabs, 5 becomes 3, which appends, and -1 becomes
    // 0.
    int i = 0;
    while (i < position && i < m_tabs.size())
        ++i;
    TabItemInfo info;
    info.framed = framed;
    info.moduleIndex = moduleIndex;
    info.tabButton = button;
    info.moduleWidget = widget;
    m_tabs.insert(i, info);

    // Tabs before the new one keep their slots, so the layout starts at the new tab's own slot.
    int x = kFirstSlotX + kSlotWidth * i;
    const int limit = GetTabAreaRight();
    bool overflowed = false;
    for (int j = i; j < m_tabs.size(); ++j) {
        TabItemInfo& tab = m_tabs[j];
        // A tab met in the menu ends the loop, because the tabs after it are parked too. With room
        // for four, A B C D on the bar and E parked, inserting N at 0 places N A B C and pushes
        // out D, and the menu then reads D, E.
        if (j > i && IsOverflowed(tab.tabButton))
            break;
        if (x + kSlotWidth > limit) {
            // The tab pushed out by an insertion comes first in the menu.
            m_overflowMenu->insertAction(m_overflowMenu->actions().value(0, nullptr), ParkInOverflow(tab, x));
            overflowed = true;
            break;
        }
        tab.tabButton->setGeometry(x, 0, kSlotWidth, 50);
        tab.tabButton->show();
        tab.slotX = x;
        x += kSlotWidth;
    }
    PlaceAddButton(x, overflowed);
    return 0;
}

// Returns the number of tabs left, or -1 when the button is not on this bar or the operator
// declines the closing. With close false the page is only taken off the bar, unasked and alive,
// for a move to another place or window.
int QTalToolBar::RemoveTab(ModuleButton* button, bool close)
{
    WaitForAnimation();
    int index = IndexOfButton(button);
    if (index < 0)
        return -1;
    if (close) {
        QString warning;
        // The page is asked for a warning text through this event; if the text stays empty the tab
        // closes without a question.
        SendUIEvent<UIEVENT_CLOSE_WARNING>(m_tabs.at(index).moduleWidget, &warning);
        if (!warning.isEmpty()) {
            const QString question = button->GetCaption() + QLatin1Char(':') + warning
                + QObject::tr("Are you sure to close this item?");
            const int answer = LXGUI::LXMessageBox::ShowInformation(
                Window(), tr("Prompt"), question, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
            if (answer != LXGUI::LXMessageBox::Ok)
                return -1;
            // The message box ran its own event loop, in which tabs may have been moved or closed,
            // so the old index can't be used any more.
            index = IndexOfButton(button);
            if (index < 0)
                return -1;
        }
    }

    // A copy, because the list entry is removed before the button and the page are dealt with.
    const TabItemInfo tab = m_tabs.at(index);
    int x = tab.slotX;
    // The action carries the button's address and has to go before the button may be deleted.
    if (QAction* action = ActionOfButton(button)) {
        m_overflowMenu->removeAction(action);
        delete action;
    }
    bool deletePair = false;
    if (close) {
        QContainManager* manager = QContainManager::Existing();
        // Non-zero from the pool means it did not take the pair, and without a manager there is no
        // pool; in both cases the pair is deleted below.
        deletePair = manager == nullptr || manager->ReturnToPool(tab.moduleIndex, tab.tabButton, tab.moduleWidget) != 0;
    }
    DisconnectButton(tab.tabButton);
    const bool wasCurrent = m_currentButton == tab.tabButton;
    m_tabs.removeAt(index);
    if (wasCurrent)
        m_currentButton = nullptr;
    if (deletePair) {
        delete tab.tabButton;
        delete tab.moduleWidget;
    } else {
        // The pair lives on in the pool or in another window, so it must not stay a child here and
        // be destroyed along with this bar or window.
        tab.tabButton->hide();
        tab.tabButton->setParent(nullptr);
        if (tab.moduleWidget != nullptr) {
            tab.moduleWidget->hide();
            tab.moduleWidget->setParent(nullptr);
        }
    }
    if (m_tabs.isEmpty()) {
        m_overflowButton->hide();
        PlaceAddButton(kFirstSlotX, false);
        return 0;
    }

    if (wasCurrent) {
        // The tab that moved into the freed position becomes current, or the last one if there is
        // none. Closing index 2 of three selects index 1; closing index 0 selects the former index
        // 1.
        const int neighbour = index < m_tabs.size() ? index : m_tabs.size() - 1;
        TabItemInfo& next = m_tabs[neighbour];
        next.tabButton->SetSelected(true);
        if (next.moduleWidget != nullptr)
            next.moduleWidget->show();
        m_currentButton = next.tabButton;
    }

    const int limit = GetTabAreaRight();
    // Tabs behind the removed one move left, starting at the slot it left free. One removal frees
    // one slot, so at most one parked tab returns to the bar before the loop ends.
    for (int j = index; j < m_tabs.size(); ++j) {
        TabItemInfo& each = m_tabs[j];
        if (IsOverflowed(each.tabButton)) {
            if (x + kSlotWidth <= limit) {
                // The first menu entry is dropped for the tab that comes back, which is the right
                // one only while the menu keeps the order of the tabs.
                QAction* first = m_overflowMenu->actions().value(0, nullptr);
                if (first != nullptr) {
                    m_overflowMenu->removeAction(first);
                    delete first;
                }
                each.tabButton->show();
                each.tabButton->move(x, each.tabButton->y());
                each.slotX = x;
                x += kSlotWidth;
            }
            break;
        }
        each.tabButton->show();
        each.tabButton->move(x, each.tabButton->y());
        each.slotX = x;
        x += kSlotWidth;
    }
    if (m_overflowMenu->actions().isEmpty()) {
        m_overflowButton->hide();
        PlaceAddButton(x, false);
    } else {
        PlaceAddButton(x, true);
    }
    return m_tabs.size();
}

// Needs a valid index. The new page is shown before the old one is hidden, so there is no moment
// in which both are hidden.
void QTalToolBar::MakeCurrent(int index)
{
    TabItemInfo& tab = m_tabs[index];
    if (tab.tabButton == m_currentButton)
        return;
    const int old = IndexOfButton(m_currentButton);
    tab.tabButton->SetSelected(true);
    if (tab.moduleWidget != nullptr)
        tab.moduleWidget->show();
    if (old >= 0) {
        if (m_tabs.at(old).moduleWidget != nullptr)
            m_tabs.at(old).moduleWidget->hide();
        m_tabs.at(old).tabButton->SetSelected(false);
    }
    m_currentButton = tab.tabButton;
}

// A parked tab has no slot to be selected in, so it is taken off without closing and inserted
// again at position 0. The tabs on the bar then move right and the last may go into the menu
// instead.
void QTalToolBar::MoveToFront(const TabItemInfo& tab)
{
    QContainManager* manager = Manager();
    if (manager->RemoveModuleFromWindow(Window(), tab.moduleIndex, tab.moduleWidget, tab.tabButton, false) <= 0)
        return;
    manager->AddModuleToWindow(Window(), tab.moduleIndex, tab.moduleWidget, tab.tabButton, tab.framed, 0);
}

// An empty caption accepts any tab of the module, and the first match wins. Returns 0 when a tab
// was found, otherwise -1, which leaves the caller to open one.
int QTalToolBar::ActivateTab(int moduleIndex, const QString& caption)
{
    // MoveToFront removes and inserts entries of m_tabs, so the loop walks a copy.
    const QList<TabItemInfo> tabs = m_tabs;
    for (const TabItemInfo& tab : tabs) {
        if (tab.moduleIndex != moduleIndex || (!caption.isEmpty() && tab.tabButton->GetCaption() != caption))
            continue;
        if (QSingleMainDlg* window = Window()) {
            window->RestoreShowState();
            WindowOrder::GiveKeyboard(window);
        }
        if (IsOverflowed(tab.tabButton)) {
            MoveToFront(tab);
        } else {
            const int index = IndexOfButton(tab.tabButton);
            if (index >= 0)
                MakeCurrent(index);
        }
        return 0;
    }
    return -1;
}

// Returns 0 and fills info, or returns -1 and leaves info as it was when no tab is current.
int QTalToolBar::GetCurrentTab(TabItemInfo& info) const
{
    const int index = IndexOfButton(m_currentButton);
    if (m_currentButton == nullptr || index < 0)
        return -1;
    info = m_tabs.at(index);
    return 0;
}

// First step of replacing a page: remember the current tab here, queue it with
// QueueRememberedTabClose, and let OnCloseDefaultPage close it later. The result is the tab's
// position, or -1 without a current tab.
int QTalToolBar::RememberCurrentTab()
{
    const int index = IndexOfButton(m_currentButton);
    if (m_currentButton == nullptr || index < 0)
        return -1;
    m_rememberedPos = index;
    m_rememberedTab = m_tabs.at(index);
    return index;
}

void QTalToolBar::QueueRememberedTabClose()
{
    // Queues a copy, so remembering another tab before the close runs doesn't change which one is
    // closed. Closes are taken in the order they were queued.
    m_pendingCloses.append(m_rememberedTab);
}

int QTalToolBar::OnCloseDefaultPage()
{
    if (m_pendingCloses.isEmpty())
        return -1;
    // A page opened twice before the first close ran: the second close finds its tab gone already.
    const TabItemInfo tab = m_pendingCloses.takeFirst();
    if (tab.tabButton == nullptr || IndexOfButton(tab.tabButton) < 0)
        return -1;
    return Manager()->RemoveModuleFromWindow(Window(), tab.moduleIndex, tab.moduleWidget, tab.tabButton, true);
}

// Finds the home page tab and opens one if there is none. Failure returns the number of tabs, an
// index past the end, so callers have to check the upper bound.
int QTalToolBar::GetHomePageItemInfo()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (IsHomePageWidget(m_tabs.at(i).moduleWidget))
            return i;
    }
    // Opening the home page makes it current. The earlier button is noted so that selection and
    // m_currentButton can go back to it; which page is visible is left to the caller.
    ModuleButton* noted = m_currentButton;
    OnBtnAddDefaultPage();
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (!IsHomePageWidget(m_tabs.at(i).moduleWidget))
            continue;
        if (m_currentButton != nullptr)
            m_currentButton->SetSelected(false);
        m_currentButton = noted;
        if (noted != nullptr)
            noted->SetSelected(true);
        return i;
    }
    wkl::DPrintLog::instance()->Log("View/MainForm/qtaltoolbar", __LINE__, "QTalToolBar::GetHomePageItemInfo", "", 6,
                                    "Cannot find Homepage!");
    return m_tabs.size();
}

void QTalToolBar::OnCloseSubWidget()
{
    auto* button = qobject_cast<ModuleButton*>(sender());
    WaitForAnimation();
    const int index = IndexOfButton(button);
    if (index < 0)
        return;
    const TabItemInfo tab = m_tabs.at(index);
    const int left = Manager()->RemoveModuleFromWindow(Window(), tab.moduleIndex, tab.moduleWidget, tab.tabButton, true);
    // A window that has just lost its last tab gets a home page instead of standing empty. A
    // refused close gives -1 and changes nothing.
    if (left == 0 && HomePageHolder() != nullptr)
        HomePageHolder()->OpenModule(DEFAULTPAGE_MODULE, Window(), false);
}

void QTalToolBar::OnBtnAddDefaultPage()
{
    // An existing home page is activated, so the add button doesn't open a second one.
    for (const TabItemInfo& tab : m_tabs) {
        if (IsHomePageWidget(tab.moduleWidget)) {
            Manager()->ActivateOrOpenModule(Window(), DEFAULTPAGE_MODULE, nullptr, QString(), false);
            return;
        }
    }
    if (HomePageHolder() != nullptr)
        HomePageHolder()->OpenModule(DEFAULTPAGE_MODULE, Window(), false);
}

void QTalToolBar::OnDropMenuClicked()
{
    QAction* chosen = m_overflowMenu->exec(m_overflowButton->mapToGlobal(QPoint(0, m_overflowButton->height())));
    if (chosen == nullptr)
        return;
    auto* button = reinterpret_cast<ModuleButton*>(chosen->data().toLongLong());
    // The menu ran its own event loop, so the tab behind the chosen entry may be gone; the address
    // is looked up before it is used as a button.
    const int index = IndexOfButton(button);
    if (index < 0)
        return;
    MoveToFront(m_tabs.at(index));
}

// --- window buttons and painting ---------------------------------------------------------------------------

void QTalToolBar::OnBtnMinimize()
{
    if (QSingleMainDlg* window = Window())
        window->showMinimized();
}

void QTalToolBar::OnBtnMax()
{
    QSingleMainDlg* window = Window();
    if (window == nullptr)
        return;
    // The picture and the tip name what the next click will do, so they are set to the opposite of
    // the state being entered.
    if (window->IsMaximized()) {
        CutStripInto(m_maxButton, QStringLiteral("./Skin/theme1/homepage/toolbar_max.png"));
        m_maxButton->setToolTip(tr("Max"));
        window->RestoreNormal();
    } else {
        CutStripInto(m_maxButton, QStringLiteral("./Skin/theme1/homepage/toolbar_normal.png"));
        m_maxButton->setToolTip(tr("Restore"));
        MaximizeToScreen(window, QSystem::GetInstance()->m_SystemConfig.MaximumBehavior == 0);
    }
}

void QTalToolBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnBtnMax();
}

void QTalToolBar::paintEvent(QPaintEvent* event)
{
    QDlgSkin::paintEvent(event);
    QPainter painter(this);
    // A bar 3 pixels wide at the left edge of the slot. RepaintMarker refreshes exactly this
    // rectangle, so the two have to change together.
    if (m_dropMarker != -1)
        painter.fillRect(QRect(kFirstSlotX + kSlotWidth * m_dropMarker, 0, 3, height()), QColor(84, 217, 255));
    painter.setPen(QPen(QColor(0, 176, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    if (m_userButton != nullptr) {
        painter.setPen(QColor(47, 51, 56));
        painter.drawLine(width() - 110, 7, width() - 110, 19);
        painter.setPen(QColor(71, 76, 80));
        painter.drawLine(width() - 109, 7, width() - 109, 19);
    }
}

void QTalToolBar::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    WaitForAnimation();
    // The room for tabs has changed, so the menu is emptied and the layout is worked out again
    // from the first slot. Leftover actions would make IsOverflowed report tabs that are back on
    // the bar.
    qDeleteAll(m_overflowMenu->actions());
    m_overflowMenu->clear();
    m_overflowButton->hide();

    const int w = width();
    // Skips null items, since a bar without the main bar's extras goes through the same list. At
    // width 1000 the close button covers x 977 to 991.
    auto place = [](QWidget* widget, int x, int y, int width, int height) {
        if (widget != nullptr)
            widget->setGeometry(x, y, width, height);
    };
    place(m_closeButton, w - 23, 6, 14, 14);
    place(m_maxButton, w - 51, 6, 14, 14);
    place(m_minButton, w - 79, 6, 14, 14);
    place(m_systemStatusButton, w - 121, 6, 14, 14);
    place(m_configButton, w - 149, 6, 14, 14);
    place(m_userButton, w - 177, 6, 14, 14);
    place(m_alarmQuickOperator, w - 249, 1, 62, 22);
    // The clock ends where the window buttons end, so a 12-hour time keeps its AM/PM inside the bar.
    if (m_clock != nullptr)
        m_clock->move(w - m_clock->width() - 6, 28);

    int x = kFirstSlotX;
    const int limit = GetTabAreaRight();
    bool overflowed = false;
    bool currentOverflowed = false;
    TabItemInfo currentTab;
    for (TabItemInfo& tab : m_tabs) {
        // x stops growing at the first tab that doesn't fit, so every later one is parked as well,
        // in tab order. With room for three of five tabs, the fourth and fifth go into the menu
        // and the arrow takes the fourth slot.
        if (x + kSlotWidth > limit) {
            m_overflowMenu->addAction(ParkInOverflow(tab, x));
            overflowed = true;
            if (tab.tabButton == m_currentButton) {
                currentOverflowed = true;
                currentTab = tab;
            }
            continue;
        }
        tab.tabButton->move(x, tab.tabButton->y());
        tab.slotX = x;
        tab.tabButton->show();
        x += kSlotWidth;
    }
    PlaceAddButton(x, overflowed);
    // Waits until the loop is over because MoveToFront changes m_tabs. Without it the current page
    // would be open while its tab is out of sight in the menu.
    if (currentOverflowed)
        MoveToFront(currentTab);
}

// --- hot keys and commands ---------------------------------------------------------------------------------

void QTalToolBar::RegisterShortcuts()
{
    // Can run again after the settings change: existing shortcuts get the new key instead of being
    // built twice, and the unique connections keep each press to one call.
    const QSystem* system = QSystem::GetInstance();
    for (int i = 0; i < kHotKeyCount; ++i) {
        m_hotKeys[i] = QKeySequence(system->m_SystemConfig.ShortKey[i]);
        if (m_shortcuts[i] != nullptr)
            m_shortcuts[i]->setKey(m_hotKeys[i]);
        else
            m_shortcuts[i] = new QShortcut(m_hotKeys[i], this, nullptr, nullptr, Qt::WindowShortcut);
        connect(m_shortcuts[i], &QShortcut::activated, this, &QTalToolBar::OnShortCutALL, Qt::UniqueConnection);
    }
    connect(this, &QTalToolBar::sgnShortCut, this, &QTalToolBar::OnShortCut, Qt::UniqueConnection);
}

// Only cuts the connections; the shortcut objects and their keys stay until RegisterShortcuts sets
// them again.
void QTalToolBar::UnregisterShortcuts()
{
    for (QShortcut* shortcut : m_shortcuts) {
        if (shortcut != nullptr)
            disconnect(shortcut, &QShortcut::activated, this, &QTalToolBar::OnShortCutALL);
    }
    disconnect(this, &QTalToolBar::sgnShortCut, this, &QTalToolBar::OnShortCut);
}

int QTalToolBar::RegisterAllShortcuts()
{
    for (QTalToolBar* bar : s_bars)
        bar->RegisterShortcuts();
    return s_bars.size();
}

int QTalToolBar::UnregisterAllShortcuts()
{
    for (QTalToolBar* bar : s_bars)
        bar->UnregisterShortcuts();
    return s_bars.size();
}

QKeySequence QTalToolBar::GetHotKey(int index) const
{
    if (index < 0 || index >= kHotKeyCount)
        return QKeySequence();
    return m_hotKeys[index];
}

void QTalToolBar::OpenUserGuide()
{
    if (m_helpMenu != nullptr)
        m_helpMenu->OnOpenUserGuide();
}

void QTalToolBar::OnShortCutALL()
{
    int index = -1;
    // All hot keys share this slot, so the sender's place in m_shortcuts tells which was pressed.
    // The case numbers below are therefore positions in the ShortKey settings, and reordering
    // those means changing the cases.
    for (int i = 0; i < kHotKeyCount; ++i) {
        if (sender() == m_shortcuts[i])
            index = i;
    }
    switch (index) {
    case 1:
        if (CheckUserRight(kRightPlaybackModule))
            emit sgnShortCut(PLAYBACK_MODULE, nullptr);
        break;
    case 2:
        if (CheckUserRight(kRightEvent))
            emit sgnShortCut(EVENT_MODULE, nullptr);
        break;
    case 3:
        // Goes through the button's click, so OnBtnConfig does the work. A bar without a settings
        // button ignores this key.
        if (CheckUserRight(kRightSystemConfig) && m_configButton != nullptr)
            m_configButton->click();
        break;
    case 4:
        if (CheckUserRight(kRightMonitorPlan))
            emit sgnShortCut(TOUR_MODULE, nullptr);
        break;
    case 7:
        OnBtnLock();
        break;
    case 8:
        OnBtnChangeUser();
        break;
    case 0:
    case 5:
    case 6:
    case 10:
        OnLiveViewHotKey(index);
        break;
    case 9:
        if (CheckUserRight(kRightEvent))
            ToggleAlarmSound();
        break;
    default:
        break;
    }
}

void QTalToolBar::ToggleAlarmSound()
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    if (!hub)
        return;
    // The sound button of the alarm quick operator follows the switch's signal.
    if (AlarmEventStatusManager* status = hub->GetStatusManager())
        status->SetSoundStatus(!status->IsSoundDisabled());
}

void QTalToolBar::OnLiveViewHotKey(int index)
{
    TabItemInfo current;
    // These keys act on the live view only while it is the current tab of this bar; with any other
    // page in front they do nothing.
    if (GetCurrentTab(current) != 0 || current.moduleIndex != REALPLAY_MODULE)
        return;
    auto* page = qobject_cast<QRealMonitorDlg*>(current.moduleWidget);
    if (page == nullptr)
        return;
    switch (index) {
    case 0:
        page->OnFullScreen();
        break;
    case 5:
        if (QPreviewToolBar* toolBar = page->GetPreviewToolBar()) {
            if (toolBar->IsTouring())
                toolBar->OnTourStop();
            else
                toolBar->OnTourStart();
        }
        break;
    case 6:
        if (CRealPlayCommand* command = page->GetRealPlayCommand())
            command->CapturePicture();
        break;
    case 10: {
        int wnd = -1;
        quint64 handle = 0;
        // Recording is switched for the selected window only; without a selection the call doesn't
        // return 0 and the key has no effect.
        if (page->GetPlayCtrl()->GetSelectedWnd(&wnd, &handle) == 0)
            page->ToggleLocalRecord(wnd);
        break;
    }
    default:
        break;
    }
}

// Leaves a module alone if it is already current, brings its tab forward if it has one, and
// otherwise creates it and adds it to this window.
void QTalToolBar::OnShortCut(int moduleIndex, QWidget* /*target*/)
{
    bool has = false;
    for (const TabItemInfo& tab : m_tabs)
        has = has || tab.moduleIndex == moduleIndex;
    if (has) {
        TabItemInfo current;
        if (GetCurrentTab(current) != 0 || current.moduleIndex == moduleIndex)
            return;
        ActivateTab(moduleIndex, QString());
        return;
    }
    if (HomePageHolder() == nullptr)
        return;
    ModuleButton* button = nullptr;
    QWidget* widget = nullptr;
    HomePageHolder()->CreateModule(moduleIndex, &button, &widget);
    // No button means the module was not created, so there is nothing to add.
    if (button == nullptr)
        return;
    Manager()->AddModuleOrDiscard(Window(), moduleIndex, widget, button, false, 1);
}

// Hides the current page and shows the home page, handing both back so the caller can undo it.
// Also returns true, with both pointers untouched, when no tab is current or the home page is in
// front already; false means no home page could be had.
bool QTalToolBar::SwapInHomePage(QWidget*& module, QWidget*& home)
{
    TabItemInfo current;
    if (GetCurrentTab(current) != 0 || IsHomePageWidget(current.moduleWidget))
        return true;
    const int index = GetHomePageItemInfo();
    if (index < 0 || index >= m_tabs.size())
        return false;
    module = current.moduleWidget;
    home = m_tabs.at(index).moduleWidget;
    if (module != nullptr)
        module->hide();
    if (home != nullptr && home->isHidden())
        home->show();
    return true;
}

void QTalToolBar::OnBtnLock()
{
    // Nothing of the current module may stay visible behind the lock: the home page is put in front of it,
    // in this window or, when this window cannot take a home page, in the main window.
    QWidget* module = nullptr;
    QWidget* home = nullptr;
    auto* mainWindow = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    if (!SwapInHomePage(module, home) && mainWindow != nullptr && mainWindow->GetToolBar() != nullptr)
        mainWindow->GetToolBar()->SwapInHomePage(module, home);

    // The configuration component of a device configuration tab may show windows of its own.
    QList<QPointer<QWidget>> hiddenConfigs;
    QList<QSingleMainDlg*> ordered = Manager()->GetWindows();
    if (mainWindow != nullptr && ordered.removeAll(mainWindow) > 0)
        ordered.prepend(mainWindow);
    for (QSingleMainDlg* window : qAsConst(ordered)) {
        if (window->GetToolBar() == nullptr)
            continue;
        for (const TabItemInfo& tab : window->GetToolBar()->GetTabs()) {
            auto* page = tab.moduleIndex == DEV_CFG_MODULE ? qobject_cast<DeviceConfig*>(tab.moduleWidget) : nullptr;
            QWidget* config = page != nullptr ? page->GetDevCfgPage() : nullptr;
            // Only pages that are visible now are hidden and noted, so unlocking doesn't bring up
            // one that was hidden before. They are held by QPointer because they may be destroyed
            // while the lock dialog is open.
            if (config != nullptr && config->isVisible()) {
                config->hide();
                hiddenConfigs.append(config);
            }
        }
    }

    QList<QSingleMainDlg*> hidden;
    for (QSingleMainDlg* window : Manager()->GetWindows()) {
        // The main window stays on screen; the other visible windows are hidden and noted for the
        // way back.
        if (window != mainWindow && window->isVisible()) {
            window->hide();
            hidden.append(window);
        }
    }

    QSystem* system = QSystem::GetInstance();
    // Set before the dialog opens, so code that runs during its event loop already sees the locked
    // state.
    system->SetScreenLocked(true);
    QTalUnlockDlg dialog(this);
    // Only a result of 1 undoes the lock. After any other result the locked state and the hidden
    // windows stay as they are.
    if (dialog.exec() != 1)
        return;
    system->SetScreenLocked(false);
    if (home != nullptr)
        home->hide();
    if (module != nullptr)
        module->show();
    for (QSingleMainDlg* window : qAsConst(hidden)) {
        // A window may have been closed while the dialog was open, so the noted pointer is used
        // only if the manager still lists it.
        if (!Manager()->GetWindows().contains(window))
            continue;
        MoveWidgetToScreen(window, false, -1);
        window->show();
    }
    for (const QPointer<QWidget>& config : qAsConst(hiddenConfigs)) {
        if (!config.isNull())
            config->show();
    }
}

void QTalToolBar::OnBtnChangeUser()
{
    // Has to be set before the signal, so that whatever handles the closing can tell a change of
    // user from a plain exit.
    TalClientApp().m_ChangeUser = true;
    emit sgnWantToClose();
}

void QTalToolBar::OnBtnUser()
{
    TogglePopup(m_helpMenu, 170);
}

void QTalToolBar::TogglePopup(QWidget* popup, int rightOffset)
{
    if (popup == nullptr)
        return;
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    const QRect bar = rect();
    // Centres the popup under its button. On a bar 1280 wide with offset 170, a popup 100 wide
    // starts at 1279 - 170 - 50 = 1059, so its middle is at x 1109, under the user button at 1103
    // to 1117.
    popup->move(mapToGlobal(QPoint(bar.right() - rightOffset - popup->width() / 2, bar.top() + 24)));
    popup->show();
}

void QTalToolBar::OnBtnConfig()
{
    // The hot key tests this right before it clicks, but a mouse click arrives here directly, so
    // the test is needed here too.
    if (!CheckUserRight(kRightSystemConfig)) {
        TalClientApp().AddNotification(QString(), tr("You do not have system config right."), 1);
        return;
    }
    // One dialog for the life of the bar: each opening reloads its pages, and the scroll position stays.
    if (m_systemConfigDlg == nullptr)
        m_systemConfigDlg = new QSystemConfigDlg(this);
    m_systemConfigDlg->MoveToCenter();
    m_systemConfigDlg->exec();
}

void QTalToolBar::OnBtnSystemStatus()
{
    TogglePopup(m_statusMenu, 114);
}

void QTalToolBar::OnShowCPUMemoryStatus(bool high)
{
    if (m_systemStatusButton != nullptr)
        m_systemStatusButton->SetCheckedState(high);
}

void QTalToolBar::OnOpenAlarmMgr()
{
    if (CheckUserRight(kRightEvent))
        emit SignalOpenAlarmModule();
}

// False lets the key travel on to its usual receiver. Only the handlers of the live view and the
// wall can consume a key, by returning true.
bool QTalToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (m_currentButton == nullptr)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The filter sees the keys of every window of the client: only those typed into this bar's own window
    // work its pages. A key typed into a pop-up, a dialog or another main window is that window's.
    if (!TypedIntoFrame(watched, window()))
        return false;
    // The watched object can be the native window, which tells nothing about editors, so the
    // widget with the focus is tested as well. Without this, typing text would operate the page.
    if (IsEditorObject(watched) || IsEditorObject(QApplication::focusWidget()))
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Presses of these two stay out of the pages' reach; F1 opens the user menu in
        // keyPressEvent.
        if (key == Qt::Key_F1 || key == Qt::Key_Escape)
            return false;
        // An open popup (a list's drop-down, a menu) has the keyboard: the operator steps through its entries
        // and picks one with the arrows and Return. Releases still reach the page, so that a camera move its
        // key started before the popup opened stops.
        if (QApplication::activePopupWidget() != nullptr)
            return false;
    }
    if (auto* mainWnd = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd)) {
        const LXGUI::LXDialog* configDlg = mainWnd->GetToolBar() != nullptr ? mainWnd->GetToolBar()->SystemConfigDialog()
                                                                             : nullptr;
        // While the settings dialog of the main window is open, the pages of all windows ignore
        // the keyboard.
        if (configDlg != nullptr && configDlg->isVisible())
            return false;
    }
    TabItemInfo current;
    if (GetCurrentTab(current) != 0)
        return false;
    if (current.moduleIndex == REALPLAY_MODULE) {
        auto* page = qobject_cast<QRealMonitorDlg*>(current.moduleWidget);
        if (page == nullptr || !page->isVisible())
            return false;
        // A graphics view passes its key events on to its scene and from there to embedded
        // widgets, so one key press can come through this filter several times. Skipping these
        // stages keeps the page from acting on it again.
        if (qobject_cast<QGraphicsScene*>(watched) != nullptr || qobject_cast<QGraphicsView*>(watched) != nullptr
            || qobject_cast<QGraphicsProxyWidget*>(watched) != nullptr)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        return event->type() == QEvent::KeyPress ? page->OnKeyPress(keyEvent) : page->OnKeyRelease(keyEvent);
    }
    if (current.moduleIndex == TVWALL_MODULE) {
        // The wall keyboard: every key but those of text and number fields works the wall.
        auto* page = qobject_cast<VideoWallWidget*>(current.moduleWidget);
        if (page == nullptr || !page->isVisible())
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        return event->type() == QEvent::KeyPress ? page->HandleKeyPress(keyEvent) : page->HandleKeyRelease(keyEvent);
    }
    return false;
}

void QTalToolBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnBtnUser();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- sliding and dragging tabs -----------------------------------------------------------------------------

void QTalToolBar::OnBtnEnter()
{
    auto* button = qobject_cast<ModuleButton*>(sender());
    if (button == nullptr || IsAnimating(button))
        return;
    const int index = IndexOfButton(button);
    if (index < 0)
        return;
    // A home page that is the only tab can't be closed, since the window would just get a new one.
    // With a second tab beside it, it can, and other modules can be closed even when alone.
    button->SetClosable(!(IsHomePageWidget(m_tabs.at(index).moduleWidget) && m_tabs.size() < 2));
}

void QTalToolBar::OnBtnPressed(QMouseEvent* event)
{
    auto* button = qobject_cast<ModuleButton*>(sender());
    if (button == nullptr || IsAnimating(button))
        return;
    // Kept in screen coordinates: the button moves along with the pointer, so positions relative
    // to it would not show how far the pointer went.
    m_dragOriginX = event->globalPos().x();
    // Keeps the dragged button above the neighbours it passes over.
    button->raise();
    const int index = IndexOfButton(button);
    if (index >= 0)
        MakeCurrent(index);
}

void QTalToolBar::OnBtnMove(QMouseEvent* event)
{
    auto* button = qobject_cast<ModuleButton*>(sender());
    if (button == nullptr || IsAnimating(button))
        return;
    const int index = IndexOfButton(button);
    if (index < 0)
        return;
    const int y = event->pos().y();
    // The position is relative to the button, which stands at the top of the bar, so 0 to height()
    // means the pointer is still over the strip. Beyond that the tab is torn off, except for a
    // home page, which stays with its window.
    if (y >= 0 && y <= height()) {
        DragTabInStrip(index, event->globalPos().x());
    } else if (!IsHomePageWidget(m_tabs.at(index).moduleWidget)) {
        StartTabDrag(index);
    }
}

void QTalToolBar::OnBtnReleased()
{
    auto* button = qobject_cast<ModuleButton*>(sender());
    if (button == nullptr || IsAnimating(button))
        return;
    const int index = IndexOfButton(button);
    // A button let go between slots slides back to the slot its tab now owns, which may have
    // changed through swaps during the drag.
    if (index >= 0 && button->x() != m_tabs.at(index).slotX)
        AnimateTab(button, button->x(), m_tabs.at(index).slotX, 200);
}

void QTalToolBar::DragTabInStrip(int index, int globalX)
{
    ModuleButton* button = m_tabs.at(index).tabButton;
    // Follows the pointer by the distance since the last move event. slotX stays as it is, since
    // it names the slot the tab owns and not where the button is at the moment.
    button->move(button->x() + globalX - m_dragOriginX, button->y());
    const bool animating = s_animation != nullptr && s_animation->state() == QAbstractAnimation::Running;
    if (!animating) {
        if (globalX > m_dragOriginX) {
            const int next = index + 1;
            // Swaps once the dragged tab covers more than 50 pixels of its right neighbour. With
            // slots 150 wide at 200 and 350, that is when the right edge passes 400, after a drag
            // of more than 50.
            if (next < m_tabs.size() && !IsOverflowed(m_tabs.at(next).tabButton)
                && m_tabs.at(next).slotX + 50 < button->x() + button->width()) {
                // Both slots are read before SwapTabs exchanges them. Afterwards index holds the
                // neighbour, which in the same example slides from 350 to the freed slot at 200.
                const int from = m_tabs.at(next).slotX;
                const int to = m_tabs.at(index).slotX;
                SwapTabs(index, next);
                AnimateTab(m_tabs.at(index).tabButton, from, to, 200);
            }
        } else if (globalX < m_dragOriginX && index > 0) {
            const int previous = index - 1;
            if (button->x() < m_tabs.at(previous).slotX + 50) {
                const int from = m_tabs.at(previous).slotX;
                const int to = m_tabs.at(index).slotX;
                SwapTabs(index, previous);
                AnimateTab(m_tabs.at(index).tabButton, from, to, 200);
            }
        }
    }
    // Updated even when no swap was possible, because the button has already moved by this
    // distance.
    m_dragOriginX = globalX;
}

void QTalToolBar::SwapTabs(int a, int b)
{
    const int slotA = m_tabs.at(a).slotX;
    const int slotB = m_tabs.at(b).slotX;
    // The entries change places but each slot stays with its position, so slotX is written back
    // after the swap.
    m_tabs.swapItemsAt(a, b);
    m_tabs[a].slotX = slotA;
    m_tabs[b].slotX = slotB;
}

void QTalToolBar::AnimateTab(ModuleButton* button, int fromX, int toX, int ms)
{
    // The shared animation may still be moving another tab; giving it a new target now would
    // strand that button halfway.
    WaitForAnimation();
    if (s_animation == nullptr)
        return;
    s_animation->setTargetObject(button);
    s_animation->setStartValue(QPoint(fromX, button->y()));
    s_animation->setEndValue(QPoint(toX, button->y()));
    s_animation->setDuration(ms);
    s_animation->start();
}

void QTalToolBar::StartTabDrag(int index)
{
    // The main window keeps at least one tab, so its only one can't be dragged away.
    if (IsMainBar() && m_tabs.size() < 2)
        return;
    const TabItemInfo tab = m_tabs.at(index);
    const int position = index;
    QSingleMainDlg* window = Window();
    QContainManager* manager = Manager();
    const int left = manager->RemoveModuleFromWindow(window, tab.moduleIndex, tab.moduleWidget, tab.tabButton, false);
    if (left == -1)
        return;
    // The emptied window is only hidden, because the tab may come back to it if nothing takes it.
    // Its fate is decided after the drag.
    if (left == 0)
        window->hide();

    // Carries the page to whichever bar takes the drop and brings the outcome back: dropEvent
    // finds it through the address in the mime data. It has to live until exec returns, so it is
    // deleted at the very end.
    auto* record = new TabDragRecord;
    record->moduleIndex = tab.moduleIndex;
    record->moduleWidget = tab.moduleWidget;
    record->framed = tab.framed;

    // The button is the source of the drag, and dropEvent gets it back from event->source(), which
    // is why the record doesn't hold it.
    auto* drag = new QDrag(tab.tabButton);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kDragMimeType), QByteArray::number(reinterpret_cast<qulonglong>(record)));
    drag->setMimeData(mime);
    if (tab.moduleWidget != nullptr) {
        QPixmap image(tab.moduleWidget->size());
        tab.moduleWidget->render(&image);
        image = image.scaled(300, 200, Qt::IgnoreAspectRatio);
        QPainter painter(&image);
        painter.setPen(QColor(0, 131, 213));
        // A one pixel outline is drawn one pixel beyond the rectangle's size, so on a 300 by 200
        // picture the right and bottom lines would fall outside without the adjustment.
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        painter.end();
        drag->setPixmap(image);
        drag->setHotSpot(QPoint(0, -5));
    }
    drag->exec(Qt::MoveAction);

    // No bar took the drop, so the tab gets a window of its own at the pointer. A bar that took it
    // but failed to add it has set dropped, and that case goes on to the return below.
    if (record->dropped == 0) {
        QSingleMainDlg* created = manager->NewMainDlg(false);
        if (created != nullptr) {
            record->placed = 0;
            manager->AddModuleToWindow(created, tab.moduleIndex, tab.moduleWidget, tab.tabButton, tab.framed, 0);
            const QPoint cursor = QCursor::pos();
            // There may be no screen at the pointer's position; the primary one then gives the
            // area.
            QScreen* screen = QGuiApplication::screenAt(cursor);
            const QRect area = (screen != nullptr ? screen : QGuiApplication::primaryScreen())->availableGeometry();
            int y = cursor.y();
            // Keeps the window's top at least 10 pixels inside the area: with an area from 0 to
            // 1039, a pointer at 0 gives 10 and one at 1039 gives 1029.
            if (y <= area.top())
                y = area.top() + 10;
            else if (y >= area.bottom())
                y = area.bottom() - 10;
            created->setGeometry(QRect(QPoint(cursor.x() - 8, y), created->CalcSkinSize()));
            MoveWidgetToScreen(created, false, -1);
        }
    }
    // 255 means that no window has the tab, so it goes back to its old position and its window is
    // shown again. Otherwise the tab has found a place, and a window left without tabs asks to be
    // closed.
    if (record->placed == 255) {
        manager->AddModuleToWindow(window, tab.moduleIndex, tab.moduleWidget, tab.tabButton, tab.framed, position);
        window->show();
    } else if (left == 0) {
        emit sgnWantToClose();
    }
    delete record;
}

bool QTalToolBar::AcceptsDrag(const QDropEvent* event) const
{
    // source() is null for a drag from another application. That matters because the payload is a
    // memory address, which has a meaning only inside this process.
    return event->source() != nullptr && event->mimeData() != nullptr
        && event->mimeData()->hasFormat(QString::fromLatin1(kDragMimeType));
}

void QTalToolBar::RepaintMarker(int marker)
{
    if (marker >= 0)
        update(QRect(kFirstSlotX + kSlotWidth * marker, 0, 3, height()));
}

void QTalToolBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QTalToolBar::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->accept();
    int count = 0;
    for (const TabItemInfo& tab : m_tabs) {
        // Counts the tabs whose first 50 pixels lie left of the pointer, which is the position to
        // insert at. With tabs at 10 and 160 and the pointer at 100, 60 is passed and 210 is not,
        // so the marker stands at 1.
        if (!IsOverflowed(tab.tabButton) && tab.slotX + 50 < event->pos().x())
            ++count;
    }
    // On the main bar nothing can be dropped in front of the first tab.
    if (IsMainBar() && count == 0)
        count = 1;
    const int x = kFirstSlotX + kSlotWidth * count;
    // The marker's slot would reach past the tab area, so it steps back by one to stay on the
    // visible part of the strip.
    if (x + kSlotWidth > GetTabAreaRight())
        --count;
    if (count == m_dropMarker)
        return;
    // Both the old and the new place need a repaint, or the earlier marker would stay on the bar.
    RepaintMarker(m_dropMarker);
    m_dropMarker = count;
    RepaintMarker(m_dropMarker);
}

void QTalToolBar::ClearDropMarker()
{
    if (m_dropMarker != -1) {
        const int old = m_dropMarker;
        // Reset before the repaint, so paintEvent finds no marker to draw and the old one
        // disappears.
        m_dropMarker = -1;
        RepaintMarker(old);
    }
}

void QTalToolBar::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    ClearDropMarker();
}

void QTalToolBar::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->accept();
    bool ok = false;
    const qulonglong address = event->mimeData()->data(QString::fromLatin1(kDragMimeType)).toULongLong(&ok);
    auto* record = ok ? reinterpret_cast<TabDragRecord*>(address) : nullptr;
    auto* button = qobject_cast<ModuleButton*>(event->source());
    if (record != nullptr && button != nullptr) {
        // Set even if adding the tab fails, so that StartTabDrag returns the tab to its old window
        // instead of opening a new one. Only a successful add clears placed.
        record->dropped = 1;
        if (Manager()->AddModuleToWindow(Window(), record->moduleIndex, record->moduleWidget, button, record->framed,
                                         m_dropMarker)
            == 0)
            record->placed = 0;
    }
    // Comes last because the marker's position was the insert position for the call above.
    ClearDropMarker();
}
