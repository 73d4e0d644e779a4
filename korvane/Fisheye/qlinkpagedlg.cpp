/*
 * Supplies the shared behaviour of linkage windows: access to the page's play control and engine,
 * the link mark in a window's play record, and the handling of close, resize and double click.
 * These events end in OnClose or OnChangeSize, which the subclass implements.
 */
#include "Fisheye/qlinkpagedlg.h"

#include <QMouseEvent>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/wndplayinfo.h"

namespace {
// The height of the title band a double click maximizes on.
constexpr int kTitleBand = 31;
} // namespace

QLinkPageDlg::QLinkPageDlg(QWidget* parent) : LXGUI::LXCustomDialog(NoButton, parent, CloseButton | Resizable) {}

// Null as long as the subclass has not set m_page; Engine passes that null on.
QRealPlayCtrl* QLinkPageDlg::PlayCtrl() const
{
    return m_page != nullptr ? m_page->GetPlayCtrl() : nullptr;
}

QRealPlayFunction* QLinkPageDlg::Engine() const
{
    return PlayCtrl() != nullptr ? PlayCtrl()->GetRealPlayFunction() : nullptr;
}

void QLinkPageDlg::SetLinkWnd(int wnd, bool linked)
{
    WndPlayInfo_t record;
    // The record is read, changed in one field and written back, so its other values survive. If
    // it cannot be read, nothing is written.
    if (PlayCtrl()->GetWndPlayInfo(wnd, &record) != 0)
        return;
    record.nLinkFlagA = linked ? 1 : 0;
    PlayCtrl()->SetWndPlayInfo(wnd, record);
}

int QLinkPageDlg::OnDBClick(int wnd, int /*x*/, int /*y*/, void* /*ctx*/)
{
    if (wnd == 0) {
        if (QRealPlayFunction* engine = Engine())
            engine->SetIvsDrawEnable(0, false);
    }
    return 0;
}

void QLinkPageDlg::OnCloseBtmClicked()
{
    LXGUI::LXCustomDialog::OnCloseBtmClicked();
    // Runs after the base class has handled the click, so OnClose must not count on running first.
    OnClose();
}

void QLinkPageDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXCustomDialog::resizeEvent(event);
    OnChangeSize();
}

void QLinkPageDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The band covers y from 0 to 30 over the full width; double clicks below it do nothing here.
    if (QRect(0, 0, width(), kTitleBand).contains(event->pos()))
        OnChangeSize();
}
