#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QIODevice;
class QSaveFile;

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
};

// Reads a map file opened by the caller. Reading never fails: what is unreadable takes its default, other
// elements are skipped, and malformed XML ends the reading with what was read so far. A root other than
// "EMAP" gives an empty map without picture.
EmapFileContent ReadEmapFile(QIODevice* device);
// Writes the whole map; markers not linked to a map (-1) are left out. False when the device refused the
// text.
bool WriteEmapFile(QIODevice* device, const EmapFileContent& content);
