#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QPoint>
#include <QSize>

#include "Fisheye/qlinkpagedlg.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"

struct HumanTraitServices;
namespace MeridLogic {
class IDevConfigManager;
}

// The drag state and the objects marked per slave, shared by every open tracking dialog of one class (each
// class of the family keeps its own set). GUI thread only.
struct MasterSlaveTrackMarks
{
    bool mouseDragged = false;
    QPoint mouseStart{-1, -1};
    QPoint mouseEnd{-1, -1};
    int trackObjectIds[4] = {};
};

// The live window of a master and up to four speed domes: a live-view page of its own shows the master in
// window 0 and the slaves in windows 1 to 4 while the device drives the domes. The operator switches tracking
// with the right bar's link switch, picks the current slave by focusing its window and tells it what to
// follow by a click or a drag on the master picture. GUI thread only; the device logic's callback is handed
// over to it, and reaches a dialog of any class of the family only while it is open.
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
    virtual void OnChangeCurrentIndex(int nOldIndex, int nNewIndex);
    void OnClose() override;
    void OnChangeSize() override;
    void SetTrackMode(bool bAutoMode);
    void OnPtzBtnClick(int wnd, int button);

protected:
    // The device of a channel id: its first "$" field, whole; 0 when that is not a number.
    static int64_t DeviceOf(const std::string& channelId);
    MeridLogic::IDevConfigManager* DevConfig() const;
    QMasterSlaveConfigManager* ConfigStore() const;
    void SendTrackCommand(int code);
    // Leaves the open dialogs and, while tracking, stops it with the callback cleared. Once only.
    void EndTracking();
    // The special split a record asks for; 0 leaves the layout.
    virtual int SplitCode(const MasterSlaveInfo_t& info) const { return SplitCodeFor(info); }
    virtual MasterSlaveTrackMarks& Marks() const;
    // Moves slave k's object mark on window 0 to the object clicked at (x, y) of 0..1023 of the picture.
    virtual void MarkClickedObject(int port, int objectId, int k, int x, int y);
    // The object under a click at a press position of window 0 (window pixels): the base dialog hit-tests in
    // 0..8191 for draw type 7 and in 0..1023 otherwise.
    virtual int HitTestAt(int port, const QPoint& press, const QSize& window);
    // Moves slave k's mark to the object through a track line to (x, y), in the scale the caller chose.
    void MarkWithTrackLine(int port, int objectId, int k, int x, int y);
    // What a hosted human-trait panel takes from the application.
    static HumanTraitServices AppTraitServices();
    int Port0() const;
    // Stops the dome of a window that the mouse steers, through the right bar's PTZ pad.
    void StopMousePtz(int wnd);

    bool m_bMaximized = false;
    bool m_bAutoMode = true;
    int m_iCurrentIndex = 1;
    MasterSlaveInfo_t m_stuMasterSlaveInfo;
    QColor m_trackColors[4];

private:
    void MoveObjectMark(int objectId, int slaveIndex);

    bool m_bTrackingEnded = false;
};
