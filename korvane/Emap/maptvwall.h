#pragma once

#include <cstdint>

#include <QByteArray>
#include <QList>

#include "lxgui/lxdialog.h"
#include "meridlogic/imeridlogic.h"

class QRealPlayCtrl;
class QSliceBar;

// The "TV Wall" dialog of a live map: every camera of the map live at once in a grid of 1 to 25 windows,
// a page bar under the grid when there are more cameras than windows. It follows the devices' status like
// the other map panes and tells the map when the operator closes it.
class MapTVWall : public LXGUI::LXDialog, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    MapTVWall(const QList<QByteArray>& channelIds, QWidget* parent = nullptr);
    ~MapTVWall() override;

    // Windows of a page for that many channels: 1, 4, 6, 8, 9, 16 or 25.
    static int WindowsPerPage(int channels);
    int GetWindowsPerPage() const { return m_nWindowsPerPage; }
    QRealPlayCtrl* GetRealPlayCtrl() const { return m_pRealPlayCtrl; }
    QSliceBar* GetSliceBar() const { return m_pSliceBar; }

    // Called on the logic library's thread: they only read the record and emit.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    // The operator closed the dialog.
    void needClose();
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalDeviceRemove(int64_t iUniqueID);

public slots:
    void onSliceCurrentWndPage(int page);
    void OnCloseBtmClicked() override;
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnDeviceRemove(int64_t iUniqueID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenPage(int page);

    QList<QByteArray> m_listChannels;
    QRealPlayCtrl* m_pRealPlayCtrl = nullptr;
    QSliceBar* m_pSliceBar = nullptr;
    int m_nWindowsPerPage = 1;
};
