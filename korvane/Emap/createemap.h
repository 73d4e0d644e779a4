#pragma once

#include <cstdint>

#include <QString>

// The map folder: "Emap" in the configuration folder. Map files and pictures live directly in it.
QString GetEmapDirectory();

// Whether a stored map or picture path names a file directly inside the map folder (after resolving "..",
// "\" separators and links of the folders on the way). Only such files are the client's to delete.
bool IsFileInEmapDirectory(const QString& path);

// Stores a new map: the first free "Emap_%1.xml" and, counted on its own, the first free "Image_%1.png" in
// the map folder, then registers it with the device logic (parent map -1 for a top-level map on the group
// or region node). Returns the request number that the register's map-added report (1031) carries, or -1
// when the folder or the map file cannot be made (nothing is then written nor registered). A picture that
// does not load leaves the map without picture file.
int CreateEmap(const QString& name, const QString& picturePath, int64_t parentId, int64_t groupId,
               int64_t regionId);

// Deletes a map with every map below it: each map's file and picture (top down; files outside the map
// folder and failed deletions are left alone), then each register entry (bottom up). The register entry is
// removed even when the register did not know the map.
void DeleteEmapTree(int64_t mapId);

// The first "Image_%1.png" of the map folder that does not exist yet (the folder is made when missing);
// empty when the folder cannot be made or entered.
QString NextFreeEmapPicturePath();
