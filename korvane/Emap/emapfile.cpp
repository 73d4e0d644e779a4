/*
 * Turns a map into XML and back, using one EmapFileContent for both directions. Reader and writer
 * must agree on the element and attribute names, since a name changed on one side would silently
 * read as a default on the other. Numbers are written and read with a decimal point whatever the
 * system language. The caller opens the device and closes it again.
 */
#include "Emap/emapfile.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A missing value gives 70, and so does one outside 0 to 100: 101 becomes 70, not 100.
int ReadOpacity(const QXmlStreamAttributes& attributes)
{
    if (!attributes.hasAttribute(QStringLiteral("opacity")))
        return 70;
    bool ok = false;
    const int value = attributes.value(QStringLiteral("opacity")).toInt(&ok);
    if (!ok)
        return 0;
    return value < 0 || value > 100 ? 70 : value;
}

// A missing, malformed or overflowing number reads as 0 without any error, as in ReadInt and
// ReadReal. A channel element without "channel" therefore stands for channel 0, not for the whole
// device.
qint64 ReadInt64(const QXmlStreamAttributes& attributes, const QString& name)
{
    return attributes.value(name).toLongLong();
}

int ReadInt(const QXmlStreamAttributes& attributes, const QString& name)
{
    return attributes.value(name).toInt();
}

double ReadReal(const QXmlStreamAttributes& attributes, const QString& name)
{
    return attributes.value(name).toDouble();
}

// Positions keep two decimals: 12.346 is stored as "12.35" and 3 as "3.00".
QString Fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString EmapStoredPath(const QString& path)
{
    // replace() works in place, so it is done on a copy. "maps\hall.png" becomes "maps/hall.png".
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString EmapStoredPath(const std::string& utf8)
{
    return EmapStoredPath(QString::fromStdString(utf8));
}

EmapFileContent ReadEmapFile(QIODevice* device)
{
    EmapFileContent content;
    if (device == nullptr)
        return content;
    QXmlStreamReader xml(device);
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("EMAP")) {
            xml.skipCurrentElement();
            continue;
        }
        // Taken before the inner loop, because the reader's attributes change with the next
        // element it reads.
        const QXmlStreamAttributes root = xml.attributes();
        content.background = EmapStoredPath(root.value(QStringLiteral("background")).toString());
        content.opacity = ReadOpacity(root);
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("Channel")) {
                EmapFileChannel channel;
                channel.kind = ReadInt(a, QStringLiteral("type"));
                channel.deviceId = ReadInt64(a, QStringLiteral("dev"));
                channel.channelNo = ReadInt(a, QStringLiteral("channel"));
                channel.channelType = ReadInt(a, QStringLiteral("chtype"));
                channel.hasName = a.hasAttribute(QStringLiteral("name"));
                channel.name = a.value(QStringLiteral("name")).toString();
                channel.pos = QPointF(ReadReal(a, QStringLiteral("x")), ReadReal(a, QStringLiteral("y")));
                channel.start = ReadReal(a, QStringLiteral("start"));
                channel.span = ReadReal(a, QStringLiteral("span"));
                channel.length = ReadReal(a, QStringLiteral("len"));
                content.channels.append(channel);
            } else if (xml.name() == QLatin1String("Marker")) {
                EmapFileMarker marker;
                marker.mapId = ReadInt64(a, QStringLiteral("uid"));
                marker.pos = QPointF(ReadReal(a, QStringLiteral("x")), ReadReal(a, QStringLiteral("y")));
                content.markers.append(marker);
            }
            // Moves past the end tag of this child, known or not. Without it the next
            // readNextStartElement would meet that end tag, return false and end the loop after
            // the first child.
            xml.skipCurrentElement();
        }
        // The inner loop ends both at the closing tag of EMAP and at an error, and hasError tells
        // them apart. In a cut file, elements whose start tag was read stay in the lists.
        content.whole = !xml.hasError();
        break;
    }
    return content;
}

bool WriteEmapFile(QIODevice* device, const EmapFileContent& content)
{
    if (device == nullptr)
        return false;
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("EMAP"));
    xml.writeAttribute(QStringLiteral("background"), content.background);
    xml.writeAttribute(QStringLiteral("opacity"), QString::number(content.opacity));
    for (const EmapFileChannel& channel : content.channels) {
        xml.writeStartElement(QStringLiteral("Channel"));
        xml.writeAttribute(QStringLiteral("type"), QString::number(channel.kind));
        xml.writeAttribute(QStringLiteral("dev"), QString::number(channel.deviceId));
        xml.writeAttribute(QStringLiteral("channel"), QString::number(channel.channelNo));
        xml.writeAttribute(QStringLiteral("chtype"), QString::number(channel.channelType));
        // The mere presence of the attribute is what sets hasName on reading, so even an empty
        // name given by the operator survives saving and loading.
        if (channel.hasName)
            xml.writeAttribute(QStringLiteral("name"), channel.name);
        xml.writeAttribute(QStringLiteral("x"), Fixed2(channel.pos.x()));
        xml.writeAttribute(QStringLiteral("y"), Fixed2(channel.pos.y()));
        // Six significant digits are kept, so 123.4567 is stored as "123.457".
        xml.writeAttribute(QStringLiteral("start"), QString::number(channel.start, 'g', 6));
        xml.writeAttribute(QStringLiteral("span"), QString::number(channel.span, 'g', 6));
        xml.writeAttribute(QStringLiteral("len"), QString::number(channel.length, 'g', 6));
        xml.writeEndElement();
    }
    for (const EmapFileMarker& marker : content.markers) {
        if (marker.mapId == -1)
            continue;
        xml.writeStartElement(QStringLiteral("Marker"));
        xml.writeAttribute(QStringLiteral("uid"), QString::number(marker.mapId));
        xml.writeAttribute(QStringLiteral("x"), Fixed2(marker.pos.x()));
        xml.writeAttribute(QStringLiteral("y"), Fixed2(marker.pos.y()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

