#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

#include "VideoWall/favoritetypes.h"

class FavoriteTree;
class QTreeWidgetItem;
class QWidget;

// The favourite store: every favourite group and entry of the installation, read from and written to
// Favorite.xml in the configuration folder, and every favourites tree on screen kept in step with it (each
// operation changes the tables and the rows of every registered tree in the same call). One process-wide
// object, used on the GUI thread only. The file is written whole after every change, so a crash loses none;
// a change the file does not take is taken back (tables and rows as before) and reported to the caller,
// whose page tells the operator (ShowNotSaved).
class FavoriteManager
{
public:
    static FavoriteManager* GetInstance();

    // Reloads the file, creates a tree with the given parent, fills it and registers it.
    FavoriteTree* CreateFavoriteTree(QWidget* parent);
    // 0 when the file was read, -1 otherwise (the tables stay as they are).
    int LoadFavorite();
    // True when the file was written.
    bool SaveFavorite();

    // The smallest free identifier from 0 to 99999, INT_MAX when all are taken.
    int GetNewGroupID() const;
    int GetNewItemID() const;

    // What an addition returns when the file could not be written (nothing added).
    static constexpr int kNotStored = -2;
    // The new group's GroupID; -1 (nothing added) when the store holds no free GroupID, kNotStored.
    int AddFavoriteGroup(const QString& name);
    // False when the file could not be written (nothing changed); an unknown GroupID changes nothing.
    bool DeleteFavoriteGroup(int groupId);
    bool RenameFavoriteGroup(int groupId, const QString& name);
    // Files an entry into the group whose row shows that name, else into the default favourite. The new
    // ITEMID; -1 (nothing added) when the store holds no free ITEMID, kNotStored.
    int AddFavoriteChannel(FavoriteChannel_t channel, const QString& groupName);
    // False when the file could not be written (nothing changed).
    bool DeleteFavoriteChannel(int groupId, int itemId);
    // 0 channel online, 1 channel offline or unknown (also any other type), 2 device online, 3 device offline.
    int GetChannelState(const FavoriteChannel_t& channel, int type) const;
    // 0 no group bears the name, -1 another group does (with -1: any group), -2 that group itself does.
    int CheckGroupName(const QString& name, int groupId) const;
    void GetFavoriteChannel(int itemId, FavoriteChannel_t& channel) const;
    void GetGroupNames(QStringList& names) const;
    // -1 when an entry of that name belongs to a group of that name, else 0.
    int CheckChannelName(const QString& channelName, const QString& groupName) const;

    const std::map<int, FavoriteGroup_t>& GroupMap() const { return m_groups; }
    const std::map<int, FavoriteChannel_t>& ItemMap() const { return m_items; }
    const QList<FavoriteTree*>& Trees() const { return m_trees; }

    // A tree's refresh found a new name for an entry; the file follows when the name changed. False (the
    // old name kept, for the next refresh to try again) when the file could not be written.
    bool SetChannelName(int itemId, const QByteArray& utf8Name);
    // Takes a tree out of the list (its destructor).
    void RemoveTree(FavoriteTree* tree);

    // Row builders shared by the trees and the management dialog.
    static QIcon IconOf(const QString& imageName);   // top-left 16 x 16 of "./Skin/theme1/TV-Matrix/<name>"
    static QIcon IconOfState(int state);
    static QTreeWidgetItem* MakeGroupRow(int groupId, const QString& name, bool isDefault);
    static QTreeWidgetItem* MakeEntryRow(int itemId, int groupId, const FavoriteChannel_t& channel, const QIcon& icon);
    static QTreeWidgetItem* MakeNewFavoriteRow();
    static QString FilePath();
    // Tells the operator that a change to the favourites was not saved.
    static void ShowNotSaved(QWidget* parent);

    // Tests: forgets every group and entry (the trees stay registered).
    void ClearForTest();

private:
    FavoriteManager() = default;
    int NewId(bool group) const;
    // Writes the file when the tables came from it (or from a tree's start), so that an empty store never
    // overwrites a file it has not read. False when the file could not be written.
    bool SaveAfterChange();

    std::map<int, FavoriteGroup_t> m_groups;
    QList<FavoriteTree*> m_trees;
    std::map<int, FavoriteChannel_t> m_items;
    bool m_filled = false;
};
