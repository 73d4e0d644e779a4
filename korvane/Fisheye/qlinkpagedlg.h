#pragma once

#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxcustomdialog.h"

class QRealMonitorDlg;
class QRealPlayCtrl;
class QRealPlayFunction;

// A linkage window: a resizable dialog with a live-view page of its own whose play control reports the page's
// windows to it. Window 0 shows the leading channel, the others the speed domes that follow it. A resize or a
// double click on the title band lays the dialog out again; the close button closes it. The subclass creates
// the page. GUI thread only.
class QLinkPageDlg : public LXGUI::LXCustomDialog, public IPlayCtrlListener
{
    Q_OBJECT
public:
    explicit QLinkPageDlg(QWidget* parent = nullptr);

    QRealMonitorDlg* GetMonitorDlg() const { return m_page; }
    // Marks a window of the page as a linked window in its play record.
    void SetLinkWnd(int wnd, bool linked);

    // A double click on the leading window stops drawing its link points.
    int OnDBClick(int wnd, int x, int y, void* ctx) override;

public slots:
    void OnCloseBtmClicked() override;
    // Switches between the normal and the maximized layout.
    virtual void OnChangeSize() = 0;
    // Closes the page's windows and reports the dialog closed.
    virtual void OnClose() = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QRealPlayCtrl* PlayCtrl() const;
    QRealPlayFunction* Engine() const;

    QRealMonitorDlg* m_page = nullptr;
};
