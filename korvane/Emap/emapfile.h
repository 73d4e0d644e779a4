#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QIODevice;

// One channel item as a map file keeps it.
struct EmapFileChannel
{
    int kind = 0;
    qint64 deviceId = 0;
    // Negative for an item that stands for the whole device.
    int channel = 0;
    int channelType = 0;
    // Whether the operator gave the item a name of its own (which may be empty).
    bool hasName = false;
    QString name;
    QPointF position;
    double start = 0;
    double span = 0;
    double length = 0;
};

// A hot zone of a map file: the child map it leads to. Name and picture come from the register when read.
struct EmapFileMarker
{
    qint64 mapId = -1;
    QPointF position;
    QString name;
    QString picturePath;
};

// What a map file ("Emap_%1.xml" in the map folder) holds: the background picture, the view sectors'
// opacity in percent, the channel items and the hot zones, in file order.
struct EmapFileContent
{
    // False when the file's root element is not "EMAP": such a file reads as an empty map.
    bool isMap = false;
    QString background;
    int opacity = 70;
    QList<EmapFileChannel> channels;
    QList<EmapFileMarker> markers;
};

// Reading and writing map files. Both map canvases read through it; the editor writes through it.
class EmapFile
{
public:
    // Reads an open map file. Never fails: at malformed XML the reading stops with what it has. Hot zones
    // whose map the register no longer knows are dropped; the others carry the register's name and picture.
    static EmapFileContent Read(QIODevice* file);
    // The opacity written for a sector opacity of 0 to 1: percent, truncated toward zero.
    static int OpacityPercent(double sectorOpacity);
    // The file's XML. Hot zones not linked to a map (-1) are left out.
    static QByteArray ToXml(const EmapFileContent& content);
    // Writes the whole file beside the target and renames it over the target, so a failed write leaves the
    // previous file as it was. False with the reason in error (when given) on failure.
    static bool WriteWhole(const QString& path, const EmapFileContent& content, QString* error = nullptr);
    // Saves map mapId: the file as WriteWhole, then, only once the file is in place, the map's rows of the
    // position store afresh: each channel recorded for this map unless an existing map already holds it.
    static bool Write(const QString& path, qint64 mapId, const EmapFileContent& content, QString* error = nullptr);
};
