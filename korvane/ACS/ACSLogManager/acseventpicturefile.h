#pragma once

#include <QString>

// The pictures the alarm centre keeps of access-control events, in "ACSEventPic" below the configuration
// folder, named "<person number or picture key>_<event code>_<yyyyMMdd hhmmss>.jpg". A record finds its
// picture there by those values; a name that is no plain ".jpg" file of the folder is never looked up, so a
// key a controller reported cannot point the page at another file.
namespace ACSEventPictureFile {

// The folder itself (absolute).
QString Folder();

// Whether the name is a plain file name (no folder part) ending in ".jpg".
bool IsPictureName(const QString& name);

// The path of the record's picture in the folder, or empty when there is none: nothing without a picture
// time; else the file named after the person's number (the picture key when the record has no person),
// the event code and the picture time ("yyyy-MM-dd HH:mm:ss"), or failing that the file the key itself
// names.
QString Find(const QString& folder, const QString& pictureKey, const QString& personNumber, int eventCode,
             const QString& pictureTime);

} // namespace ACSEventPictureFile
