#pragma once

#include <string>

#include <QList>
#include <QPointF>
#include <QString>

class QIODevice;

// What a map file ("Emap_%1.xml", root element "EMAP") holds: the picture, the sector opacity in percent,
// the channel items in their order and the hot-zone markers linked to child maps.
struct EmapFileChannel
{
    int kind = 0;
    qint64 deviceId = 0;
    int channelNo = 0;     // negative: the item stands for the whole device
    int channelType = 0;
    bool hasName = false;  // the operator gave the item a name of its own
    QString name;
    QPointF pos;
    double start = 0;
    double span = 0;
    double length = 0;
};

struct EmapFileMarker
{
    qint64 mapId = -1;
    QPointF pos;
};

struct EmapFileContent
{
    QString background;
    int opacity = 70;
    QList<EmapFileChannel> channels;
    QList<EmapFileMarker> markers;
    // The file held an "EMAP" root and was read to its end. False for a cut file, another root or no XML:
    // what was read is kept, but the map is not the whole of what the file stood for.
    bool whole = false;
};

// A path as the register or a map file stores it; stored paths may carry "\\" separators.
QString EmapStoredPath(const QString& path);
QString EmapStoredPath(const std::string& utf8);

// Reads a map file opened by the caller; the one reader of the live view and the editor. Reading never
// fails: what is unreadable takes its default, other elements are skipped, and malformed XML ends the
// reading with what was read so far (whole tells). A root other than "EMAP" gives an empty map without
// picture. The picture path comes with "/" separators.
EmapFileContent ReadEmapFile(QIODevice* device);
// Writes the whole map; markers not linked to a map (-1) are left out. False when the device refused the
// text.
bool WriteEmapFile(QIODevice* device, const EmapFileContent& content);
