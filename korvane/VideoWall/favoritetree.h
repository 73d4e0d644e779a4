#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <map>
#include <memory>

#include "VideoWall/favoritetypes.h"
#include "meridlogic/imeridlogic.h"

class QTimer;

// The tree of favourites in the video-wall page's left bar: groups and their entries as the favourite store
// builds them, with drag to the wall canvas ("Favorite-Dragdrop"), double click and menus for streams and
// preview, in-place renaming of groups, search, and entry icons and names that follow the device manager's
// events. Events arrive on the logic library's threads and only emit signals; queued to the GUI thread they
// are recorded, and a one-second tick applies them to the rows. Created only by FavoriteManager.
class FavoriteTree : public QTreeWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit FavoriteTree(QWidget* parent);
    ~FavoriteTree() override;

    // The page's way to file a channel or device: 0 added, -1 the store is full, -2 the group already
    // holds an entry of that name, -3 the favourites file could not be written (nothing added).
    int AddChannelToFavorite(FavoriteChannel_t channel, const QString& groupName);
    QStringList GetFavoriteNames() const;
    // The text without U+0020 spaces at either end (tabs and ideographic spaces stay).
    static QString TrimSpace(const QString& text);
    // The drag payload text of a row ("group,kind,channel,type"); empty for a row that cannot be dragged.
    static QString DragPayload(const QTreeWidgetItem* row);

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Parent of the tree's questions: a never shown widget, so that a box does not follow the tree around.
    QWidget* MessageBoxParent() const { return m_messageParent.get(); }

signals:
    void signalPreview(qint64 channelId, int channelType);
    void signalGroupTreeStreamVideo(int groupId, int stream);
    void signalMainStreamVideo(qint64 channelId, int channelType);
    void signalAssitStreamVideo(qint64 channelId, int channelType);
    void signalAssitStream2Video(qint64 channelId, int channelType);
    void signalDeviceOffline(qint64 deviceId, bool online);
    void signalDeviceUpdateFinished(qint64 deviceId, bool flag);
    void signalChannelStatusChanged(qint64 uniqueId, int no, int type, int oldStatus, int newStatus);
    void signalModifyChannel(qint64 channelId);
    void signalRemoveDevice(qint64 deviceId);
    void signalUpdateDevice(qint64 deviceId);

public slots:
    void OnFavoriteMenu(const QPoint& position);
    void OnFavoriteItemClicked(QTreeWidgetItem* row, int column);
    void OnNewFavoriteGroup(const QString& name);
    void OnBtnSearch(QString& text);
    void OnBtnClear();
    void OnRefreshTimeout();
    void OnDeviceStatusChanged(qint64 deviceId, bool online);
    void OnDeviceUpdateFinished(qint64 deviceId, bool flag);
    void OnChannlStatusChanged(qint64 uniqueId, int no, int type, int oldStatus, int newStatus);
    void OnModifyChannel(qint64 channelId);
    void OnRemoveDev(qint64 deviceId);
    void OnUpdateDev(qint64 deviceId);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    struct ChannelStatus
    {
        int iNo = 0;
        int iType = 0;
        int iOldStatus = 0;
        int iNewStatus = 0;
    };

    void HandleEvent(const MeridLogic::LogicEvent* event);
    void OpenManageDialog();
    void SetOnlineIcons(int64_t id, bool online);
    void ApplyStatus(int64_t id, int status);
    // Every entry row of every group, in tree order.
    QList<QTreeWidgetItem*> EntryRows() const;

    QTimer* m_refreshTimer = nullptr;
    std::map<int64_t, bool> m_pendingDeviceStates;
    std::map<int64_t, QList<ChannelStatus>> m_pendingChannelStatuses;
    std::map<int64_t, QString> m_channelNames;
    QList<int64_t> m_removedDevices;
    QList<int64_t> m_updatedDevices;
    std::unique_ptr<QWidget> m_messageParent;
};
