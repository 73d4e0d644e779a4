#pragma once

#include <atomic>
#include <cstdint>
#include <map>

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include "meridlogic/imeridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"

class PixmapButtonEx;
class QButtonGroup;
class QChannelBreviaryWigdet;
class QChannelListWidget;
class QRealPlayCtrl;
class QStackedWidget;
class QStandardItem;
class QTimer;

namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXCheckBox;
}
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace OrbSdk {
class DevConfigEx_RemoteSetting;
struct RemoteChannelInfo_t;
} // namespace OrbSdk

// The "Channel Manager" tab of the local NVR control page: which cameras of the device list record into
// which of the NVR's channels. The page edits copies of the remote-channel record's entries; only "Save"
// writes them back and sends the record. The bound channels are shown as picture tiles (snapshots through
// the logic library, or one frame captured from a hidden video window on a tile's refresh) or as a list.
class QChannelManager : public QWidget,
                        public MeridLogic::IMeridLogicObserver,
                        public Nexa::IPicAccessListener,
                        public Nexa::IRealStreamListener
{
    Q_OBJECT
public:
    static constexpr int kBindLimit = 32;

    explicit QChannelManager(QWidget* parent = nullptr);
    ~QChannelManager() override;

    // The record stays the control page's; a null record hides the page and keeps the bindings.
    void SetRemoteSetting(int version, int64_t deviceId, OrbSdk::DevConfigEx_RemoteSetting* record, bool show);
    // Re-reads the bindings from the record, then gives the bound NVR channels and their names in order.
    void GetBoundChannels(QList<int>& channels, QStringList& names);
    bool IsChannelBound(int channel) const;

    // What the page shows and holds, for its owner's checks.
    MeridComponent::GroupTreeCtrl* GroupTree() const { return m_pGroupTreeWidget; }
    QChannelBreviaryWigdet* BreviaryWidget() const { return m_pBreviaryWigdet; }
    QChannelListWidget* ListWidget() const { return m_pListWidget; }
    QList<int> BoundIndexes() const { return m_boundIndexes; }
    QStringList BoundNames() const { return m_boundNames; }
    QStringList RefreshQueue() const { return m_refreshQueue; }
    int PendingCount() const { return m_pending.size(); }

    // Logic library observer (its own thread).
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Picture-access listener (its own thread).
    int OnCaptureResult(int requestId, const Nexa::PicCaptureResult_t* result) override;
    int OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override;
    int OnPictureNotify(int requestId, int kind) override;

    // Real-stream listener: the page only registers; the snapshot player follows its own streams.
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;

signals:
    void OnSignalBindChannelChange(int iCount);
    void sgnLoadPic(int64_t nDevNum, int nChnlNum, QImage image);
    void SignalDeviceUpdateFinish(int64_t iDeviceID);
    void SignalDeviceRemove(int64_t iUniqueID);
    void sgnCaptureResult(QImage image);

public slots:
    void OnBreviaryBtnClicked();
    void OnDescBtnClicked();
    void OnPushChannelBtnClicked();
    void OnPopChannelBtnClicked();
    void OnSaveBtnClicked();
    void OnGroupTreeChecked(const QModelIndex& iIndex, bool bCheck);
    void OnGroupTreeSearchChanged();
    void OnDeviceRemove(int64_t iUniqueID);
    void OnDeviceUpdateFinish(int64_t iDeviceID);
    void LoadPic(int64_t nDevNum, int nChnlNum, QImage image);
    void OnSelectAllClicked(int state);
    void OnSelectAllState(int iState);
    void OnRefreshSnapshot(int iIndex);
    void OnTaskCheckTimeout();
    void OnDealCaptureResult(QImage image);

private:
    // A tree node by kind and id.
    using NodeKey = QPair<int, qint64>;

    void SetupUi();
    void LoadViewStrips();
    void LoadBindings();
    void RefreshAll();
    void HideBoundNodes();
    int BindLimit() const;
    int FreeSlots() const;
    int FindFreeSlot() const;
    void InsertBinding(int index, const QString& name, OrbSdk::RemoteChannelInfo_t* entry);
    int64_t FindTreeIdOfBinding(const std::string& address, int channel) const;

    // Tree items.
    bool IsBindable(QStandardItem* item) const;
    int CountCheckedBindable() const;
    void SyncPendingItem(QStandardItem* item);
    void OnItemUnchecked(QStandardItem* item);
    bool IsGroupAllPending(const std::vector<QStandardItem*>& items) const;
    void CheckDeviceItem(QStandardItem* item, int checkedCount, int freeSlots);
    void CheckChannelItem(QStandardItem* item, int checkedCount, int freeSlots);
    void CheckGroupItem(const QModelIndex& index, int checkedCount, int freeSlots);
    void Uncheck(QStandardItem* item);
    void Notify(const QString& text) const;
    QString LimitText() const;

    // Pictures.
    void RequestSnapshots();
    void ResetSnapshotTasks();
    void AbortSnapshotTask();
    int64_t FindDeviceByAddress(const std::string& address) const;

    // Form.
    MeridComponent::GroupTreeCtrl* m_pGroupTreeWidget = nullptr;
    Facetta::LXImpPushButton* m_pbtnPushChannel = nullptr;
    Facetta::LXImpPushButton* m_pbtnPopChannel = nullptr;
    Facetta::LXImpPushButton* m_pbtnSave = nullptr;
    LXGUI::LXCheckBox* m_checkBoxSelChannel = nullptr;
    PixmapButtonEx* m_pbtnBreviary = nullptr;
    PixmapButtonEx* m_pbtnList = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QChannelBreviaryWigdet* m_pBreviaryWigdet = nullptr;
    QChannelListWidget* m_pListWidget = nullptr;

    // Bindings.
    OrbSdk::DevConfigEx_RemoteSetting* m_record = nullptr;
    int64_t m_deviceId = 0;
    QList<int> m_boundIndexes;
    QStringList m_boundNames;
    std::map<int, OrbSdk::RemoteChannelInfo_t*> m_bindings;
    QList<NodeKey> m_pending;
    MeridModel::GroupTreeModel* m_treeModel = nullptr;
    bool m_observing = false;

    // Pictures. The capture request id is read on the picture component's thread.
    QStringList m_refreshQueue;
    std::atomic<int> m_captureRequestId{-1};
    // A capture was asked and its answer has not come yet: the component still holds the page as listener.
    std::atomic<bool> m_captureOutstanding{false};
    bool m_busy = false;
    bool m_captured = false;
    QDateTime m_startTime;
    QRealPlayCtrl* m_player = nullptr;
    QTimer* m_taskTimer = nullptr;
};
