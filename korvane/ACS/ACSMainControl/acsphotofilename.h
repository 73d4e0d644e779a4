#pragma once

#include <QString>

// The base name of a person's photo in PersonPic, from a user ID a controller sent: the characters a file
// name cannot hold and every leading dot become "_", so the photo always lands inside PersonPic.
QString ACSPhotoBaseName(const QString& userId);
