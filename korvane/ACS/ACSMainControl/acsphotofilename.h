#pragma once

#include <QString>

// The base name of a person's photo in PersonPic, from a user ID a controller sent: the characters a file
// name cannot hold and every leading dot become "_", so the photo always lands inside PersonPic.
QString ACSPhotoBaseName(const QString& userId);

// The persons' photo folder below the configuration folder, ending with "/".
QString ACSPersonPicFolder();
// The absolute path of a picture stored under that name (relative names are below the folder), once
// "." and ".." are resolved; empty when it would name no file below the folder.
QString ACSPersonPicFile(const QString& name);
// Whether the path names a file below that folder, as ACSPersonPicFile reads it.
bool IsInsideACSPersonPicFolder(const QString& path);
// Creates that folder with its parents when missing; false when it cannot be made.
bool MakeACSPersonPicFolder();
