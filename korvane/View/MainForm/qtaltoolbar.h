#pragma once

#include <QKeySequence>
#include <QList>

#include "View/Common/qdlgskin.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/tabiteminfo.h"

class AlarmQuickOperator;
class HelpMenu;
class ModuleButton;
class PixmapButtonEx;
class QAction;
class QMouseEvent;
class QPropertyAnimation;
class QShortcut;
class QSingleMainDlg;
class QSystemConfigDlg;
class SystemStatusMenu;
class TimeWidget;
namespace LXGUI {
class LXDialog;
class LXMenu;
}

// Record of a tab on its way out of its window while it is dragged.
struct TabDragRecord
{
    int moduleIndex = -1;
    QWidget* moduleWidget = nullptr;
    bool framed = false;
    quint8 dropped = 0;
    quint8 placed = 255;
};

// The 50-pixel title bar of every main window, which is also the window's tab strip: tabs in fixed
// 100-pixel slots with an overflow menu, the "+" home-page button, the window buttons and, on the main
// window's bar only, the user, configuration and status commands, the alarm counter and the clock.
class QTalToolBar : public QDlgSkin
{
    Q_OBJECT
public:
    static constexpr int kHotKeyCount = 11;
    static constexpr int kFirstSlotX = 215;
    static constexpr int kSlotWidth = 100;
    static constexpr char kDragMimeType[] = "QTalToolBar/Button-Drag";

    QTalToolBar(QWidget* window, bool maximized);
    ~QTalToolBar() override;

    int AddTab(int moduleIndex, QWidget* widget, ModuleButton* button, bool framed, int position);
    int RemoveTab(ModuleButton* button, bool close);
    int ActivateTab(int moduleIndex, const QString& caption);
    int GetCurrentTab(TabItemInfo& info) const;
    int RememberCurrentTab();
    // The remembered tab is to be closed by the next OnCloseDefaultPage, which is queued: each close takes
    // the tab remembered when it was asked for.
    void QueueRememberedTabClose();
    int GetHomePageItemInfo();
    const QList<TabItemInfo>& GetTabs() const { return m_tabs; }
    ModuleButton* CurrentButton() const { return m_currentButton; }
    int GetTabAreaRight() const;
    bool IsMainBar() const;
    QSingleMainDlg* Window() const;
    static bool IsHomePageWidget(const QWidget* widget);

    // Hot keys.
    void RegisterShortcuts();
    void UnregisterShortcuts();
    static int RegisterAllShortcuts();
    static int UnregisterAllShortcuts();
    QKeySequence GetHotKey(int index) const;
    void OpenUserGuide();
    static void DestroyTabAnimation();
    static const QList<QTalToolBar*>& AllBars();

    // Children a test or a caller may look at.
    PixmapButtonEx* AddButton() const { return m_addButton; }
    PixmapButtonEx* OverflowButton() const { return m_overflowButton; }
    PixmapButtonEx* MaxButton() const { return m_maxButton; }
    PixmapButtonEx* CloseButton() const { return m_closeButton; }
    PixmapButtonEx* UserButton() const { return m_userButton; }
    PixmapButtonEx* ConfigButton() const { return m_configButton; }
    PixmapButtonEx* SystemStatusButton() const { return m_systemStatusButton; }
    AlarmQuickOperator* QuickOperator() const { return m_alarmQuickOperator; }
    TimeWidget* Clock() const { return m_clock; }
    HelpMenu* GetHelpMenu() const { return m_helpMenu; }
    SystemStatusMenu* StatusMenu() const { return m_statusMenu; }
    // Null until the configuration button was first used.
    QSystemConfigDlg* SystemConfigDialog() const { return m_systemConfigDlg; }
    LXGUI::LXMenu* OverflowMenu() const { return m_overflowMenu; }
    int DropMarker() const { return m_dropMarker; }

signals:
    void sgnWantToClose();
    void sgnShortCut(int moduleIndex, QWidget* target);
    void SignalOpenAlarmModule();

public slots:
    void OnBtnMax();
    void OnBtnMinimize();
    void OnCloseSubWidget();
    void OnDropMenuClicked();
    void OnBtnAddDefaultPage();
    int OnCloseDefaultPage();
    void OnBtnEnter();
    void OnBtnPressed(QMouseEvent* event);
    void OnBtnReleased();
    void OnBtnMove(QMouseEvent* event);
    void OnBtnLock();
    void OnBtnChangeUser();
    void OnBtnUser();
    void OnBtnConfig();
    void OnBtnSystemStatus();
    void OnShowCPUMemoryStatus(bool high);
    void OnOpenAlarmMgr();
    void OnShortCut(int moduleIndex, QWidget* target);
    void OnShortCutALL();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Hot keys 0, 5, 6 and 10: full screen, tour, snapshot and local recording of the current live view.
    void OnLiveViewHotKey(int index);
    // Hot key 9: the alarm sound off when on, on when off.
    void ToggleAlarmSound();
    static void WaitForAnimation();
    static bool IsAnimating(const QObject* button);
    int IndexOfButton(const ModuleButton* button) const;
    bool IsOverflowed(const ModuleButton* button) const;
    QAction* ActionOfButton(const ModuleButton* button) const;
    void ShowOverflowButton(int x);
    // Hides the tab at slot x and gives the overflow-menu entry that stands for it; the caller places it.
    QAction* ParkInOverflow(TabItemInfo& tab, int x);
    void PlaceAddButton(int x, bool overflowed);
    void MakeCurrent(int index);
    void MoveToFront(const TabItemInfo& tab);
    void ConnectButton(ModuleButton* button);
    void DisconnectButton(ModuleButton* button);
    void CreateMainBarExtras();
    // Hides the current module behind the home page of this window; false when the window has no home page to
    // show. module and home receive what was swapped (untouched when nothing needed swapping).
    bool SwapInHomePage(QWidget*& module, QWidget*& home);
    // Shows a pop-up of the bar below its right end, or hides it when it is shown.
    void TogglePopup(QWidget* popup, int rightOffset);
    PixmapButtonEx* CreateStripButton(const QString& path, const QString& toolTip);
    void CutStripInto(PixmapButtonEx* button, const QString& path);
    void DragTabInStrip(int index, int globalX);
    void SwapTabs(int a, int b);
    void AnimateTab(ModuleButton* button, int fromX, int toX, int ms);
    void StartTabDrag(int index);
    bool AcceptsDrag(const QDropEvent* event) const;
    void RepaintMarker(int marker);
    void ClearDropMarker();

    QList<TabItemInfo> m_tabs;
    ModuleButton* m_currentButton = nullptr;
    PixmapButtonEx* m_closeButton = nullptr;
    PixmapButtonEx* m_maxButton = nullptr;
    PixmapButtonEx* m_minButton = nullptr;
    PixmapButtonEx* m_userButton = nullptr;
    PixmapButtonEx* m_configButton = nullptr;
    PixmapButtonEx* m_overflowButton = nullptr;
    PixmapButtonEx* m_addButton = nullptr;
    PixmapButtonEx* m_systemStatusButton = nullptr;
    AlarmQuickOperator* m_alarmQuickOperator = nullptr;
    QKeySequence m_hotKeys[kHotKeyCount];
    QShortcut* m_shortcuts[kHotKeyCount] = {};
    int m_dragOriginX = 0;
    int m_dropMarker = -1;
    LXGUI::LXMenu* m_overflowMenu = nullptr;
    int m_rememberedPos = 0;
    TabItemInfo m_rememberedTab;
    QList<TabItemInfo> m_pendingCloses;
    TimeWidget* m_clock = nullptr;
    HelpMenu* m_helpMenu = nullptr;
    SystemStatusMenu* m_statusMenu = nullptr;
    QSystemConfigDlg* m_systemConfigDlg = nullptr;

    static QList<QTalToolBar*> s_bars;
    static QPropertyAnimation* s_animation;
};
