#include "View/MainForm/openstartwindows.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <string>
#include <vector>

#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxprogressbar.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

QRecoverProgress* g_recoverProgress = nullptr;
constexpr int kRestoreMode = 22;

void ProgressStep()
{
    if (g_recoverProgress == nullptr)
        return;
    g_recoverProgress->Step(1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QSingleMainDlg* MainWindow()
{
    return qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
}

// Opens module index in the window as its new first and current tab; false when no tab was added.
bool OpenModuleIn(QSingleMainDlg* window, int index, bool framed)
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    if (holder == nullptr || window == nullptr)
        return false;
    ModuleButton* button = nullptr;
    QWidget* widget = nullptr;
    holder->CreateModule(index, &button, &widget);
    return QContainManager::GetInstance()->AddModuleOrDiscard(window, index, widget, button, framed, 0) == 0;
}

bool HasWindowZero()
{
    for (auto it = g_recoverWndMap.cbegin(); it != g_recoverWndMap.cend(); ++it) {
        if (it->wndIndex == 0)
            return true;
    }
    return false;
}

QSingleMainDlg* WindowForRecord(const QRecoverMainWnd& record)
{
    if (record.wndIndex == 0)
        return MainWindow();
    QSingleMainDlg* window = QContainManager::GetInstance()->NewMainDlg(true);
    ProgressStep();
    return window;
}

// The live-view part of a tab record, or null: a file may hold a plain record under the live view's
// module index, and that opens the live view with nothing of its own applied.
QRecoverSubWndReal* LiveRecordOf(QRecoverSubWndBase* tab)
{
    return dynamic_cast<QRecoverSubWndReal*>(tab);
}

void PlaceRestoredWindow(QSingleMainDlg* window, const QRecoverMainWnd& record)
{
    window->move(record.wndRect.topLeft());
    if (record.isMaximized)
        return;
    // The stored corners came from a file: their difference is taken wide and kept to what a widget holds.
    const QRect& rect = record.wndRect;
    const auto extent = [](int first, int last) {
        return int(qBound<qint64>(0, qint64(last) - first + 1, QWIDGETSIZE_MAX));
    };
    window->resize(extent(rect.left(), rect.right()), extent(rect.top(), rect.bottom()));
}

} // namespace

QRecoverProgress::QRecoverProgress(int minimum, int maximum, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::NoDialogFlag), m_maximum(maximum)
{
    setFixedSize(360, 168);
    // No stay-on-top: a question the restoring asks comes after it and lies above it. The main windows are
    // shown only once it is gone.
    m_progressBar = new LXGUI::LXProgressBar(this);
    m_progressBar->setGeometry(30, 85, 300, 20);
    m_progressBar->setRange(minimum, maximum);
    m_progressBar->setValue(minimum);
    SetTitle(tr("Start Recovering..."));
}

QRecoverProgress::~QRecoverProgress()
{
    delete m_progressBar;
}

void QRecoverProgress::Step(int n)
{
    if (m_progressBar != nullptr)
        m_progressBar->setValue(m_progressBar->value() + n);
}

void QRecoverProgress::Finish()
{
    if (m_progressBar != nullptr)
        m_progressBar->setValue(m_maximum);
}

int QRecoverProgress::Value() const
{
    return m_progressBar != nullptr ? m_progressBar->value() : 0;
}

int StartModeOfInitialPage(int initialPage)
{
    switch (initialPage) {
    case 1: return REALPLAY_MODULE;
    case 2: return ACS_MODULE;
    case 3: return VDP_MODULE;
    case 4: return kRestoreMode;
    default: return DEFAULTPAGE_MODULE;
    }
}

QRecoverProgress* CreateRecoverProgress()
{
    int n = 0;
    for (auto it = g_recoverWndMap.cbegin(); it != g_recoverWndMap.cend(); ++it) {
        if (it->wndIndex != 0)
            ++n;
        n += it->subWndMap.size();
    }
    return n > 0 ? new QRecoverProgress(0, n + 3, nullptr) : nullptr;
}

void RestoreRealPlay(QSingleMainDlg* window, QRecoverSubWndReal* record)
{
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    if (holder == nullptr || window == nullptr)
        return;
    ModuleButton* button = nullptr;
    QWidget* widget = nullptr;
    holder->CreateModule(REALPLAY_MODULE, &button, &widget);
    auto* page = qobject_cast<QRealMonitorDlg*>(widget);
    if (QContainManager::GetInstance()->AddModuleOrDiscard(window, REALPLAY_MODULE, widget, button, false, 0) != 0
        || page == nullptr || record == nullptr)
        return;
    if (record->isTourRunning) {
        if (QPreviewToolBar* toolBar = page->GetPreviewToolBar())
            toolBar->OnTourStart();
        return;
    }
    QRealPlayCtrl* playCtrl = page->GetPlayCtrl();
    QRealRightBar* rightBar = page->GetRightBar();
    playCtrl->SetCustomSplit(record->splitInfo);
    const int count = qBound(0, record->splitInfo.count, static_cast<int>(SplitInfo_t::MaxWindows));
    for (int wnd = 0; wnd < count; ++wnd)
        playCtrl->SetWndScaleType(wnd, record->wndScaleTypes[wnd], 0, 0);
    for (auto it = record->openChannelMap.cbegin(); it != record->openChannelMap.cend(); ++it) {
        const int wnd = it.key();
        const RecoverChannelInfo& info = it.value();
        if (info.streamType == -2) {
            if (rightBar != nullptr)
                rightBar->AddOpenVideoInfo(wnd, std::to_string(info.emapId), -2);
            playCtrl->OpenEmap(info.emapId, wnd, true);
        } else {
            if (rightBar != nullptr)
                rightBar->AddOpenVideoInfo(wnd, info.channelId.toStdString(), info.streamType);
            playCtrl->OpenVideo(1, info.channelId.constData(), info.streamType, wnd, false, false, true, -1, -1);
        }
    }
}

void OpenStartWindows()
{
    QTalClientApp& app = TalClientApp();
    QContainManager* manager = QContainManager::GetInstance();
    const QSystem* system = QSystem::GetInstance();

    g_recoverProgress = CreateRecoverProgress();
    if (g_recoverProgress != nullptr)
        g_recoverProgress->show();

    if (app.m_pMainWnd == nullptr) {
        manager->NewMainDlg(true);
        ProgressStep();
    }

    int mode = DEFAULTPAGE_MODULE;
    if (app.m_pHomePage == nullptr) {
        QTalHomePage::CreateHomePageHolder();
        mode = StartModeOfInitialPage(system->m_SystemConfig.InitialPage);
    }
    QTalHomePage* holder = app.m_pHomePage;
    QSingleMainDlg* mainWindow = MainWindow();
    QList<QPair<QSingleMainDlg*, bool>> showList;
    const bool resumeLive = system->m_SystemConfig.IsResumePre;

    if (mode == kRestoreMode) {
        if (!HasWindowZero()) {
            showList.append(qMakePair(mainWindow, true));
            OpenModuleIn(mainWindow, DEFAULTPAGE_MODULE, true);
            ProgressStep();
        } else {
            for (auto it = g_recoverWndMap.cbegin(); it != g_recoverWndMap.cend(); ++it) {
                QSingleMainDlg* window = WindowForRecord(*it);
                if (window == nullptr)
                    continue;
                int activeModule = -1;
                int activePos = 0;
                for (QRecoverSubWndBase* tab : it->subWndMap) {
                    if (tab == nullptr || !holder->IsModuleAvailable(tab->moduleIndex))
                        continue;
                    if (tab->moduleIndex == REALPLAY_MODULE && resumeLive) {
                        RestoreRealPlay(window, LiveRecordOf(tab));
                    } else {
                        OpenModuleIn(window, tab->moduleIndex, true);
                        ProgressStep();
                    }
                    if (tab->isActive) {
                        activeModule = tab->moduleIndex;
                        activePos = tab->tabPos;
                    }
                }
                if (activeModule == REALPLAY_MODULE)
                    manager->OpenModuleByIndex(REALPLAY_MODULE, static_cast<unsigned>(activePos), true);
                else if (activeModule != -1)
                    manager->OpenModuleByIndex(activeModule, 0, false);
                // A window that got none of its saved tabs back still offers the home page.
                if (window->GetToolBar()->GetTabs().isEmpty())
                    OpenModuleIn(window, DEFAULTPAGE_MODULE, true);
                PlaceRestoredWindow(window, *it);
                showList.append(qMakePair(window, it->isMaximized));
            }
        }
    } else if (mode == REALPLAY_MODULE) {
        if (!HasWindowZero()) {
            showList.append(qMakePair(mainWindow, true));
            if (!OpenModuleIn(mainWindow, REALPLAY_MODULE, true))
                OpenModuleIn(mainWindow, DEFAULTPAGE_MODULE, true);
            ProgressStep();
        } else {
            for (auto it = g_recoverWndMap.cbegin(); it != g_recoverWndMap.cend(); ++it) {
                QSingleMainDlg* window = WindowForRecord(*it);
                if (window == nullptr)
                    continue;
                bool restored = false;
                int activePos = 0;
                for (QRecoverSubWndBase* tab : it->subWndMap) {
                    if (tab == nullptr || tab->moduleIndex != REALPLAY_MODULE || !holder->IsModuleAvailable(0)
                        || !resumeLive)
                        continue;
                    restored = true;
                    RestoreRealPlay(window, LiveRecordOf(tab));
                    if (tab->isActive)
                        activePos = tab->tabPos;
                    ProgressStep();
                }
                if (restored) {
                    manager->OpenModuleByIndex(REALPLAY_MODULE, static_cast<unsigned>(activePos + 1), true);
                } else {
                    if (!OpenModuleIn(window, REALPLAY_MODULE, false))
                        OpenModuleIn(window, DEFAULTPAGE_MODULE, true);
                    ProgressStep();
                }
                PlaceRestoredWindow(window, *it);
                showList.append(qMakePair(window, it->isMaximized));
            }
        }
    } else {
        // The home page, and the access-control or intercom module, which open in the main window like
        // it, by the same test as their home tiles; a module that cannot be opened leaves the home page in
        // its place.
        if (mode != DEFAULTPAGE_MODULE && !(holder->IsModuleAvailable(mode) && OpenModuleIn(mainWindow, mode, true)))
            mode = DEFAULTPAGE_MODULE;
        if (mode == DEFAULTPAGE_MODULE)
            OpenModuleIn(mainWindow, DEFAULTPAGE_MODULE, true);
        showList.append(qMakePair(mainWindow, true));
        ProgressStep();
    }

    if (holder->IsModuleAvailable(DEV_MANAGE_MODULE) && app.m_pDeviceManager != nullptr) {
        std::vector<int64_t> devices;
        app.m_pDeviceManager->GetAllDevices(devices);
        if (devices.empty())
            OpenModuleIn(mainWindow, DEV_MANAGE_MODULE, false);
    }

    ProgressStep();
    if (g_recoverProgress != nullptr) {
        g_recoverProgress->Finish();
        delete g_recoverProgress;
        g_recoverProgress = nullptr;
    }
    ClearWindowLayout();

    const bool wholeScreen = system->m_SystemConfig.MaximumBehavior == 0;
    for (const auto& entry : showList) {
        if (entry.second)
            MaximizeToScreen(entry.first, wholeScreen);
        else
            MoveWidgetToScreen(entry.first, false, -1);
    }
}
