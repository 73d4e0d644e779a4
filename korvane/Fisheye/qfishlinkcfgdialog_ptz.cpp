/*
 * Handles the speed dome side of the dialog: it reads the dome's current position to keep as the
 * expected rate, and passes mouse gestures on to m_steering, returning its results unchanged.
 * onExpectedRate resolves the current channel, queries the position through GetPtzLocation, and
 * updates the stored rate and the button caption only when that succeeds.
 */
#include "Fisheye/qfishlinkcfgdialog.h"

#include "Fisheye/ptzlocationquery.h"
#include "MasterSlave/calibrationdomesteering.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"

bool QFishLinkCFGDialog::GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z)
{
    // While the wait window is showing, the query is refused; onExpectedRate treats this like a
    // failed read and shows its message box.
    if (m_wait != nullptr && m_wait->isVisible())
        return false;
    return m_location->GetPtzLocation(deviceId, channel, x, y, z, this);
}

void QFishLinkCFGDialog::onExpectedRate()
{
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(m_currentChannel, &deviceId, &channel);
    const int kind = DeviceKind(deviceId);
    // A negative kind ends the action silently, before any query.
    if (kind < 0)
        return;
    // A device of kind 1 is queried with channel -1 instead of the parsed channel number.
    if (kind == 1)
        channel = -1;
    // The result goes into locals first, so a failed query leaves an earlier rate as it was.
    int x = -1;
    int y = -1;
    int z = -1;
    if (GetPtzLocation(deviceId, channel, &x, &y, &z)) {
        m_rateSet = true;
        m_rateX = x;
        m_rateY = y;
        m_rateZ = z;
        ShowRateCaption(true);
        if (m_services.notify)
            m_services.notify(tr("Prompt"), tr("Expected rate has been saved."), 1);
    } else {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to get the coordinates of the speed dome."),
                                             LXGUI::LXMessageBox::Ok);
    }
}

void QFishLinkCFGDialog::ShowRateCaption(bool set)
{
    m_ui.pushButton->setText(set ? tr("Reset Rate") : tr("Expected Rate"));
}

int QFishLinkCFGDialog::OnMousePress(int wnd, int x, int y, void* sender)
{
    return m_steering->OnMousePress(wnd, x, y, sender);
}

int QFishLinkCFGDialog::OnMouseMove(int wnd, int xStart, int yStart, int x, int y, void* sender)
{
    return m_steering->OnMouseMove(wnd, xStart, yStart, x, y, sender);
}

int QFishLinkCFGDialog::OnClick(int wnd, int x, int y, void* sender)
{
    return m_steering->OnClick(wnd, x, y, sender);
}

int QFishLinkCFGDialog::OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender)
{
    return m_steering->OnRangeSelect(wnd, xStart, yStart, xStop, yStop, sender);
}
