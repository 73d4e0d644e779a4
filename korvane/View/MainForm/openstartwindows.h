#pragma once

#include "lxgui/lxdialog.h"

class QSingleMainDlg;
class QRecoverSubWndReal;
namespace LXGUI {
class LXProgressBar;
}

// "Start Recovering...": the progress of restoring the last run's windows and tabs.
class QRecoverProgress : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    QRecoverProgress(int minimum, int maximum, QWidget* parent = nullptr);
    ~QRecoverProgress() override;

    void Step(int n);
    void Finish();
    int Value() const;
    int Maximum() const { return m_maximum; }

private:
    LXGUI::LXProgressBar* m_progressBar = nullptr;
    int m_maximum = 0;
};

// The module to open at start for an "InitialPage" value (22: restore the last layout).
int StartModeOfInitialPage(int initialPage);
QRecoverProgress* CreateRecoverProgress();
// After the login: creates the main window and the home-page holder and opens the start page, the live
// view or the windows and tabs of the last run, then shows every window it opened.
void OpenStartWindows();
void RestoreRealPlay(QSingleMainDlg* window, QRecoverSubWndReal* record);
