#pragma once

#include <QColor>
#include <QPoint>

#include "Fisheye/qlinkpagedlg.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"

// The live window of a master and up to four speed domes: a live-view page of its own shows the master in
// window 0 and the slaves in windows 1 to 4 while the device drives the domes. The operator switches tracking
// with the right bar's link switch, picks the current slave by focusing its window and tells it what to
// follow by a click or a drag on the master picture. GUI thread only; the device logic's callback is handed
// over to it.
class QMasterSlaveTrackDlg : public QLinkPageDlg
{
    Q_OBJECT
public:
    explicit QMasterSlaveTrackDlg(QWidget* parent = nullptr);
    ~QMasterSlaveTrackDlg() override;

    // Lays out the windows by the number of slaves, opens master and slaves and starts (or switches off)
    // tracking.
    void SetMasterSlaveInfo(const MasterSlaveInfo_t& info);
    void SetWndPtzMode(int wnd, bool on);
    const MasterSlaveInfo_t& GetMasterSlaveInfo() const { return m_stuMasterSlaveInfo; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    bool IsAutoMode() const { return m_bAutoMode; }
    // The special split code asked for a record, and the ordinary split (window count) that holds master
    // and slaves where the page has no special layout for them (0: none needed).
    static int SplitCodeFor(const MasterSlaveInfo_t& info);
    static int WindowsFor(const MasterSlaveInfo_t& info);

    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

    // The device logic's report of the object a dome now follows, from any thread.
    static void OnMasterSlaveCallback(void* userData, unsigned int objectId, int slaveIndex, int reserved);

signals:
    void sgnOnClose();

public slots:
    void OnChangeCurrentIndex(int nOldIndex, int nNewIndex);
    void OnClose() override;
    void OnChangeSize() override;
    void SetTrackMode(bool bAutoMode);
    void OnPtzBtnClick(int wnd, int button);

private:
    void SendTrackCommand(int code);
    void MoveObjectMark(int objectId, int slaveIndex);
    int Port0() const;

    bool m_bMaximized = false;
    bool m_bAutoMode = true;
    int m_iCurrentIndex = 1;
    MasterSlaveInfo_t m_stuMasterSlaveInfo;
    QColor m_trackColors[4];
};
