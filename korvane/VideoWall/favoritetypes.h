#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <Qt>
#include <cstdint>

// One favourite group: its name and the ITEMIDs of its entries in the order they were added.
struct FavoriteGroup_t
{
    QString GroupName;
    QList<int> ItemIDs;
};

// One favourite entry: a channel of a device (type 1) or a whole single-channel device (type 2).
// Channel and device ids are kept whole (64-bit), also the device id a whole-device entry keeps as ChannelID.
struct FavoriteChannel_t
{
    int64_t ChannelID = 0;
    int64_t DeviceID = 0;
    QByteArray ChannelName;  // UTF-8
    int ChannelNum = 0;
    int ChannelType = 0;
};

// Kind of a row of a favourites tree (role FavoriteRoleKind).
enum FavoriteItemType {
    FAVORITE_GROUP = 0,
    FAVORITE_CHANNEL = 1,
    FAVORITE_NEW = 2,
    FAVORITE_DEFAULT = 3,
};

// Data slots of the favourites rows (all on column 0). Roles 4 to 6 are plain numbers Qt otherwise uses for
// status tip, what's-this and font; the rows use them as data slots.
enum FavoriteRole {
    FavoriteRoleId = Qt::UserRole,           // GroupID of a group row, ITEMID of an entry row
    FavoriteRoleKind = Qt::UserRole + 1,     // FavoriteItemType
    FavoriteRoleGroupId = Qt::UserRole + 2,  // GroupID of an entry row's group
    FavoriteRoleChannelId = 4,               // ChannelID (64-bit)
    FavoriteRoleChannelType = 5,
    FavoriteRoleDeviceId = 6,                // DeviceID (64-bit)
};

// Entry types.
constexpr int kFavoriteChannelOfDevice = 1;
constexpr int kFavoriteWholeDevice = 2;

// Identifiers are handed out from 0 to this value; beyond it the store is full.
constexpr int kFavoriteMaxId = 99999;
