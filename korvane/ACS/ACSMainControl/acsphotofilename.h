#pragma once

#include <QString>

// The base name of a person's photo in PersonPic, from a user ID a controller sent: the characters a file
// name cannot hold and every leading dot become "_", so the photo always lands inside PersonPic.
QString ACSPhotoBaseName(const QString& userId);

// The persons' photo folder below the configuration folder, ending with "/".
QString ACSPersonPicFolder();
// Whether the path, once "." and ".." are resolved, names a file below that folder.
bool IsInsideACSPersonPicFolder(const QString& path);
// Creates that folder with its parents when missing; false when it cannot be made.
bool MakeACSPersonPicFolder();
