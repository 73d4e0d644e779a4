#pragma once

#include <cstdint>

#include <QImage>
#include <QString>

// The map folder: "Emap" in the configuration folder. Map files and pictures live directly in it.
QString GetEmapDirectory();

// Whether a stored map or picture path names a file directly inside the map folder (after resolving "..",
// "\" separators and links of the folders on the way). Only such files are the client's to delete.
bool IsFileInEmapDirectory(const QString& path);

// Map pictures an operator draws plans on stay far below these: a side of at most 16384 pixels and at most
// 100 million pixels in all (about 400 MB once decoded). A larger picture, or a file whose header only
// claims to be one, is refused before anything of it is decoded.
constexpr int kMaxEmapPictureSide = 16384;
constexpr qint64 kMaxEmapPicturePixels = 100000000;

// The picture of the file, decoded once after its header passed the limits above; a null picture and the
// operator's text in why when it is not a picture, is larger than the limits or does not decode.
QImage LoadEmapPicture(const QString& path, QString* why = nullptr);

// Stores a new map: the first free "Emap_%1.xml" and, counted on its own, the first free "Image_%1.png" in
// the map folder, then registers it with the device logic (parent map -1 for a top-level map on the group
// or region node). Returns the request number that the register's map-added report (1031) carries, or -1
// when the folder or the map file cannot be made, the picture does not load (LoadEmapPicture) or the
// register refuses the map (or cannot save it); nothing is then left written nor registered.
int CreateEmap(const QString& name, const QString& picturePath, int64_t parentId, int64_t groupId,
               int64_t regionId);
// The same with the picture already decoded (the add-map dialog's), so that it is not decoded again.
int CreateEmap(const QString& name, const QImage& picture, int64_t parentId, int64_t groupId, int64_t regionId);

// Deletes a map with every map below it, bottom up: each map's file and picture (files outside the map
// folder are left alone), then its register entry. The register entry is removed even when the register did
// not know the map. False when the register could not let a map go (it could not be saved): that map and
// the maps above it stay, files included, and the maps below it that went are gone.
bool DeleteEmapTree(int64_t mapId);

// The first "Image_%1.png" of the map folder that does not exist yet (the folder is made when missing);
// empty when the folder cannot be made or entered.
QString NextFreeEmapPicturePath();
