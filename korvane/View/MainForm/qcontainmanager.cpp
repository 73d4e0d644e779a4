#include "View/MainForm/qcontainmanager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStorageInfo>
#include <QTimerEvent>

#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/logralogsearch.h"
#include "wkl/dtime.h"
#include "qtalclientapp.h"
#include "View/Common/windoworder.h"

namespace {

QMutex& InstanceMutex()
{
    static QMutex s_mutex;
    return s_mutex;
}

QSingleMainDlg* AppMainWindow()
{
    return qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
}

} // namespace

QContainManager* QContainManager::s_instance = nullptr;

int ModuleInstanceSlots::Acquire(QWidget* widget)
{
    if (numbers.contains(widget))
        return 0;
    if (numbers.size() >= limit)
        return -1;
    const QList<int> used = numbers.values();
    int number = 1;
    while (used.contains(number))
        ++number;
    numbers.insert(widget, number);
    return limit == 1 ? 0 : number;
}

void ModuleInstanceSlots::Release(QWidget* widget)
{
    numbers.remove(widget);
}

QContainManager* QContainManager::GetInstance()
{
    if (s_instance == nullptr) {
        QMutexLocker lock(&InstanceMutex());
        if (s_instance == nullptr)
            s_instance = new QContainManager;
    }
    return s_instance;
}

void QContainManager::DestroyInstance()
{
    QMutexLocker lock(&InstanceMutex());
    delete s_instance;
    s_instance = nullptr;
}

QContainManager* QContainManager::Existing()
{
    return s_instance;
}

QContainManager::QContainManager() : QObject(nullptr)
{
    SetInstanceLimit(REALPLAY_MODULE, 4);
    SetInstanceLimit(DEFAULTPAGE_MODULE, kMaxOpenInstances);
    RegisterPool(EVENT_MODULE);
    RegisterPool(ALARMHOST_MODULE);
    m_diskTimerId = startTimer(30000, Qt::CoarseTimer);
}

QContainManager::~QContainManager()
{
    if (m_diskTimerId != 0)
        killTimer(m_diskTimerId);
    // Pooled pages are hidden and have no parent: nothing else deletes them.
    for (auto it = m_pools.cbegin(); it != m_pools.cend(); ++it) {
        for (const auto& pair : it.value()) {
            delete pair.first;
            delete pair.second;
        }
    }
}

QSingleMainDlg* QContainManager::NewMainDlg(bool maximized)
{
    const bool first = TalClientApp().m_pMainWnd == nullptr;
    auto* window = new QSingleMainDlg(maximized, nullptr);
    if (first) {
        TalClientApp().m_pMainWnd = window;
        window->setWindowFlags(window->windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    } else {
        window->setWindowFlags(window->windowFlags() | Qt::Dialog);
    }
    connect(window, &QSingleMainDlg::sgnCloseWindow, this, &QContainManager::OnCloseWindow);
    m_windows.append(window);
    return window;
}

void QContainManager::SetInstanceLimit(int index, int limit)
{
    ModuleInstanceSlots record;
    record.limit = limit;
    m_instances.insert(index, record);
}

int QContainManager::InstanceCount() const
{
    int total = 0;
    for (const ModuleInstanceSlots& record : m_instances)
        total += record.numbers.size();
    return total;
}

bool QContainManager::IsModuleAtLimit(int index) const
{
    if (index == DEFAULTPAGE_MODULE && InstanceCount() >= kMaxOpenInstances)
        return true;
    auto it = m_instances.constFind(index);
    if (it == m_instances.cend())
        return false;
    return it->numbers.size() >= it->limit;
}

int QContainManager::AcquireInstanceNumber(int index, QWidget* widget)
{
    if (!m_instances.contains(index))
        SetInstanceLimit(index, 1);
    return m_instances[index].Acquire(widget);
}

void QContainManager::ReleaseInstanceNumber(int index, QWidget* widget)
{
    auto it = m_instances.find(index);
    if (it != m_instances.end())
        it->Release(widget);
}

void QContainManager::RegisterPool(int index)
{
    if (!m_pools.contains(index))
        m_pools.insert(index, {});
}

bool QContainManager::HasPool(int index) const
{
    return m_pools.contains(index);
}

int QContainManager::PoolSize(int index) const
{
    return m_pools.value(index).size();
}

int QContainManager::ReturnToPool(int index, ModuleButton* button, QWidget* widget)
{
    auto it = m_pools.find(index);
    if (it == m_pools.end())
        return -1;
    if (button != nullptr)
        button->hide();
    if (widget != nullptr)
        widget->hide();
    for (const auto& pair : *it) {
        if (pair.first == button || (widget != nullptr && pair.second == widget))
            return -1;
    }
    it->append(qMakePair(button, widget));
    return 0;
}

void QContainManager::DiscardModule(int index, ModuleButton* button, QWidget* widget)
{
    if (button == nullptr && widget == nullptr)
        return;
    if (ReturnToPool(index, button, widget) != 0) {
        delete button;
        delete widget;
    }
}

int QContainManager::TakeFromPool(int index, ModuleButton** button, QWidget** widget)
{
    if (button != nullptr)
        *button = nullptr;
    if (widget != nullptr)
        *widget = nullptr;
    auto it = m_pools.find(index);
    if (it == m_pools.end() || it->isEmpty())
        return -1;
    const QPair<ModuleButton*, QWidget*> pair = it->takeFirst();
    if (button != nullptr)
        *button = pair.first;
    if (widget != nullptr)
        *widget = pair.second;
    return 0;
}

int QContainManager::AddModuleToWindow(QSingleMainDlg* window, int index, QWidget* widget, ModuleButton* button,
                                       bool framed, int position)
{
    if (window == nullptr || !m_windows.contains(window) || button == nullptr || widget == nullptr)
        return -1;
    const int number = AcquireInstanceNumber(index, widget);
    if (number < 0)
        return -1;
    if (number >= 1 && index != DEFAULTPAGE_MODULE)
        button->SetCaption(QStringLiteral("%1(%2)").arg(button->GetCaption()).arg(number));
    m_captionMap.insert(button->GetCaption(), window);
    return window->AddTab(index, widget, button, framed, position);
}

int QContainManager::AddModuleOrDiscard(QSingleMainDlg* window, int index, QWidget* widget, ModuleButton* button,
                                        bool framed, int position)
{
    const int result = AddModuleToWindow(window, index, widget, button, framed, position);
    if (result != 0)
        DiscardModule(index, button, widget);
    return result;
}

int QContainManager::RemoveModuleFromWindow(QSingleMainDlg* window, int index, QWidget* widget,
                                            ModuleButton* button, bool close)
{
    if (window == nullptr || !m_windows.contains(window) || button == nullptr || widget == nullptr)
        return -1;
    // The button may be deleted by the removal: keep what is needed afterwards.
    const QString caption = button->GetCaption();
    const int result = window->RemoveTab(button, close);
    if (result != -1) {
        if (m_captionMap.value(caption) == window)
            m_captionMap.remove(caption);
        if (close)
            ReleaseInstanceNumber(index, widget);
    }
    return result;
}

void QContainManager::GetModuleTabs(int index, QList<TabItemInfo>& tabs) const
{
    tabs.clear();
    for (QSingleMainDlg* window : m_windows) {
        for (const TabItemInfo& tab : window->GetToolBar()->GetTabs()) {
            if (tab.moduleIndex == index)
                tabs.append(tab);
        }
    }
}

QString QContainManager::GetModuleKey(int index)
{
    if (index < 0 || index >= MODULE_COUNT)
        return QString();
    return GetAllModuleIds().value(index);
}

int QContainManager::ActivateOrOpenModule(QSingleMainDlg* window, int index, QWidget** widget,
                                          const QString& caption, bool onlyIfFound)
{
    QList<TabItemInfo> tabs;
    GetModuleTabs(index, tabs);
    if (tabs.isEmpty()) {
        ModuleButton* button = nullptr;
        QWidget* page = nullptr;
        QTalHomePage* holder = TalClientApp().m_pHomePage;
        // A page's own road into another module (a command, a key) opens only what the module's home
        // tile would open for this operator.
        if (holder == nullptr || !holder->IsModuleAvailable(index))
            return -1;
        holder->CreateModule(index, &button, &page);
        if (button == nullptr)
            return -1;
        if (AddModuleOrDiscard(window, index, page, button, false, 0) != 0)
            page = nullptr;
        if (widget != nullptr)
            *widget = page;
        return 0;
    }

    int chosen = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).tabButton->GetCaption() == caption) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        if (onlyIfFound)
            return 0;
        chosen = 0;
        QChar smallest = QLatin1Char('4');
        for (int i = 0; i < tabs.size(); ++i) {
            const QString text = tabs.at(i).tabButton->GetCaption();
            if (text.size() <= 2)
                continue;
            const QChar digit = text.at(text.size() - 2);
            if (digit.isDigit() && digit.unicode() <= '9' && digit < smallest) {
                smallest = digit;
                chosen = i;
            }
        }
    }
    const TabItemInfo& tab = tabs.at(chosen);
    auto* owner = qobject_cast<QSingleMainDlg*>(tab.moduleWidget != nullptr ? tab.moduleWidget->parentWidget() : nullptr);
    if (owner != nullptr)
        owner->GetToolBar()->ActivateTab(index, tab.tabButton->GetCaption());
    if (widget != nullptr)
        *widget = tab.moduleWidget;
    return 0;
}

void QContainManager::OpenModuleByIndex(int index, unsigned instance, bool onlyIfFound)
{
    QString caption = GetModuleKey(index);
    if (caption.isEmpty())
        return;
    // Keys and restored layouts reach a module as its home tile does: only with the module's right.
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    if (holder == nullptr || !holder->IsModuleAvailable(index))
        return;
    if (index == REALPLAY_MODULE)
        caption = QStringLiteral("%1(%2)").arg(caption).arg(instance);
    QSingleMainDlg* window = m_captionMap.value(caption, nullptr);
    if (window != nullptr) {
        ActivateOrOpenModule(window, index, nullptr, caption, onlyIfFound);
        WindowOrder::GiveKeyboard(window);
    } else {
        ActivateOrOpenModule(AppMainWindow(), index, nullptr, QString(), onlyIfFound);
    }
}

void QContainManager::OnCloseWindow(QSingleMainDlg* window)
{
    if (window == nullptr || !m_windows.contains(window))
        return;
    QSingleMainDlg* mainWindow = AppMainWindow();
    const bool isMain = window == mainWindow;
    const QList<QSingleMainDlg*> concerned = isMain ? m_windows : QList<QSingleMainDlg*>{window};

    QString text;
    for (QSingleMainDlg* each : concerned) {
        for (const TabItemInfo& tab : each->GetToolBar()->GetTabs()) {
            QString warning;
            SendUIEvent<UIEVENT_CLOSE_WARNING>(tab.moduleWidget, &warning);
            if (!warning.isEmpty())
                text += tab.tabButton->GetCaption() + QLatin1Char(':') + warning;
        }
    }

    QTalClientApp& app = TalClientApp();
    if (app.m_ChangeUser) {
        text += tr("Are you sure to change user?");
        const int answer = LXGUI::LXMessageBox::ShowInformation(window, tr("Prompt"), text,
                                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        if (answer != LXGUI::LXMessageBox::Ok) {
            app.m_ChangeUser = false;
            return;
        }
        QSystem* system = QSystem::GetInstance();
        system->m_SystemConfig.IsAutoLoginTal = false;
        system->SaveNormalConfig();
        system->SaveFileConfig();
    } else if (!QRestoreAndBackup::IsImportPending()) {
        const bool hadWarning = !text.isEmpty();
        if (hadWarning)
            text += QLatin1Char('\n');
        bool ask = true;
        if (isMain) {
            text += tr("are you sure to exit application?");
        } else {
            text += tr("are you sure to close window?");
            ask = hadWarning;
        }
        if (ask) {
            const int answer = LXGUI::LXMessageBox::ShowInformation(
                window, tr("Prompt"), text, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
            if (answer != LXGUI::LXMessageBox::Ok)
                return;
        }
    }

    m_windows.removeAll(window);
    for (QSingleMainDlg* each : concerned) {
        for (const TabItemInfo& tab : each->GetToolBar()->GetTabs())
            m_captionMap.remove(tab.tabButton->GetCaption());
    }

    if (!isMain) {
        window->close();
        window->deleteLater();
        return;
    }

    window->RecordLayout(0);
    const QList<QSingleMainDlg*> others = m_windows;
    m_windows.clear();
    int k = 1;
    for (QSingleMainDlg* other : others) {
        other->RecordLayout(k++);
        other->close();
        delete other;
    }
    for (auto it = m_pools.begin(); it != m_pools.end(); ++it) {
        for (const auto& pair : it.value()) {
            delete pair.first;
            delete pair.second;
        }
    }
    m_pools.clear();
    WriteLogoutEntry();
    window->close();
    window->deleteLater();
}

void QContainManager::WriteLogoutEntry()
{
    Nexa::IClientLogSearchComponent* log = TalClientApp().m_pClientLogSearchComponent;
    if (log == nullptr)
        return;
    Nexa::ClientLogInfo info;
    UserRoleVudeve::CopyToBuffer(TalClientApp().m_UserName, info.szUserName, sizeof info.szUserName);
    info.nTime = wkl::DTime::GetTime() / 1000;
    info.nLogClass = 1;
    UserRoleVudeve::CopyToBuffer(tr("System Log"), info.szLogClass, sizeof info.szLogClass);
    info.nLogType = 2;
    UserRoleVudeve::CopyToBuffer(tr("User Logout"), info.szLogType, sizeof info.szLogType);
    log->WriteLog(&info);
}

void QContainManager::CheckDiskSpace()
{
    const QStorageInfo storage(QSystem::GetInstance()->m_AppDir);
    const qint64 freeBytes = storage.isValid() ? storage.bytesAvailable() : 0;
    const qint64 freeMB = freeBytes > 0 ? freeBytes / 1048576 : 0;
    if (freeMB < kLowDiskMB)
        TalClientApp().AddNotification(tr("Warning"), tr("Insufficient disk space!"), 1);
}

void QContainManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_diskTimerId)
        CheckDiskSpace();
    else
        QObject::timerEvent(event);
}
