#pragma once

#include <QColor>
#include <QPoint>

#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxcustomdialog.h"

class QRealMonitorDlg;
class QRealPlayCtrl;
class QRealPlayFunction;
class QRealRightBar;

// The live window of a master and up to four speed domes: a live-view page of its own shows the master in
// window 0 and the slaves in windows 1 to 4 while the device drives the domes. The operator switches tracking
// with the right bar's link switch, picks the current slave by focusing its window and tells it what to
// follow by a click or a drag on the master picture. GUI thread only; the device logic's callback is handed
// over to it.
class QMasterSlaveTrackDlg : public LXGUI::LXCustomDialog, public IPlayCtrlListener
{
    Q_OBJECT
public:
    explicit QMasterSlaveTrackDlg(QWidget* parent = nullptr);
    ~QMasterSlaveTrackDlg() override;

    // Lays out the windows by the number of slaves, opens master and slaves and starts (or switches off)
    // tracking.
    void SetMasterSlaveInfo(const MasterSlaveInfo_t& info);
    void SetWndPtzMode(int wnd, bool on);
    void SetLinkWnd(int wnd, bool linked);
    QRealMonitorDlg* GetMonitorDlg() const { return m_pRealMonitorDlg; }
    const MasterSlaveInfo_t& GetMasterSlaveInfo() const { return m_stuMasterSlaveInfo; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    bool IsAutoMode() const { return m_bAutoMode; }
    // The special split code asked for a record.
    static int SplitCodeFor(const MasterSlaveInfo_t& info);

    int OnClick(int wnd, int x, int y, void* ctx) override;
    int OnDBClick(int wnd, int x, int y, void* ctx) override;
    int OnRClick(int wnd, int x, int y, void* ctx) override;
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnVideoStateChanged(const char* chnlId, int state) override;
    int OnTreeItemDropped(void* data, void* kind) override;
    int OnChangeWndOrder(int srcWnd, int dstWnd) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

    // The device logic's report of the object a dome now follows, from any thread.
    static void OnMasterSlaveCallback(void* userData, unsigned int objectId, int slaveIndex, int reserved);

signals:
    void sgnOnClose();

public slots:
    void OnCloseBtmClicked() override;
    void OnChangeCurrentIndex(int nOldIndex, int nNewIndex);
    void OnClose();
    void OnChangeSize();
    void SetTrackMode(bool bAutoMode);
    void OnPtzBtnClick(int wnd, int button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRealPlayCtrl* PlayCtrl() const;
    QRealPlayFunction* Engine() const;
    void SendTrackCommand(int code);
    void MoveObjectMark(int objectId, int slaveIndex);
    int Port0() const;

    bool m_bMaximized = false;
    QRealMonitorDlg* m_pRealMonitorDlg = nullptr;
    bool m_bAutoMode = true;
    int m_iCurrentIndex = 1;
    MasterSlaveInfo_t m_stuMasterSlaveInfo;
    QColor m_trackColors[4];
};
