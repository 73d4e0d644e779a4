#pragma once

#include <cstdint>

#include "lxgui/lxdialog.h"
#include "meridlogic/imeridlogic.h"

class QRealPlayCtrl;

// A small dialog that plays one channel's live video under the device and channel names, for pages that
// show a single channel on request (the access-control event log). It follows the device while open: the
// video gives way to the offline text when the device goes offline, comes back with it, and closes when
// the device is deleted.
class QMiniRealDlg : public LXGUI::LXDialog, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit QMiniRealDlg(QWidget* parent = nullptr);
    ~QMiniRealDlg() override;

    // Titles the dialog and plays the channel; an identifier that does not parse changes nothing.
    void OpenChannel(const char* channelId);
    void CloseChannel();

    QRealPlayCtrl* GetRealPlayCtrl() const { return m_pRealPlayCtrl; }

    // Called on the logic library's thread: they only read the record and emit.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalDeviceRemove(int64_t iUniqueID);

public slots:
    void OnCloseBtmClicked() override;
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnDeviceRemove(int64_t iUniqueID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRealPlayCtrl* m_pRealPlayCtrl = nullptr;
};
