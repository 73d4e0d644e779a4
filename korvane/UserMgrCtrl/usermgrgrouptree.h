#pragma once

#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "orbsdk/orbsdkdefine.h"

class GroupTreeWithChannelRight;
class QStandardItem;

// The checkable device tree of the channel rights window. It decides itself which channels its tree shows
// (the channels of the shown user or role, or, while editing, those that may be granted), and keeps the
// right bits of the shown owner per channel while editing, changed by the ticks in the current column.
class UserMgrGroupTree : public QWidget, public IChannelRightValidator
{
    Q_OBJECT
public:
    enum Mode { ModeUser = 1, ModeRole = 2 };

    explicit UserMgrGroupTree(QWidget* parent = nullptr);

    // 0, or -1 when the user (role) cannot be read.
    int SetUser(int userId);
    int SetRole(int roleId);
    // Column 0..4 (Preview, Playback, Export, PTZ, E-focus); -1 outside.
    int SetRightIndex(int column);
    int GetRightIndex() const { return m_column; }
    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    QMap<QString, int> GetRightMap() const { return m_rights; }
    GroupTreeWithChannelRight* GetTreeCtrl() const { return m_tree; }
    // The right bit of a column; 0 outside 0..4.
    int ColumnBit(int column) const { return m_columnBits.value(column, 0); }

    bool IsValid(const QString& channelId) override;

public slots:
    void OnGroupTreeChkChanged(const QModelIndex& index, bool checked);
    void OnSearchChanged();

private:
    int OwnerId() const;
    void LoadRights(bool reload);
    void Refresh();
    void ApplyCheckStates();
    // The right-map key of a device of type 1 or of a channel node; empty for other nodes. videoOnly
    // leaves out channels that are not video channels.
    QString KeyOf(QStandardItem* item, bool videoOnly) const;

    GroupTreeWithChannelRight* m_tree = nullptr;
    int m_column = 0;
    bool m_editable = false;
    int m_mode = ModeUser;
    OrbSdk::UserInfo m_user;
    OrbSdk::RoleInfo m_role;
    QMap<int, int> m_columnBits;
    QMap<QString, int> m_rights;
};
