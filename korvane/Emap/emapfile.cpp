#include "Emap/emapfile.h"

#include <QIODevice>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Emap/qdevicetoemapinfomanager.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// Stored paths may carry "\" separators from elsewhere.
QString NormalPath(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

int ReadOpacity(const QXmlStreamAttributes& attributes)
{
    if (!attributes.hasAttribute(QLatin1String("opacity")))
        return 70;
    bool ok = false;
    const int opacity = attributes.value(QLatin1String("opacity")).toInt(&ok);
    if (!ok)
        return 0;
    return opacity < 0 || opacity > 100 ? 70 : opacity;
}

EmapFileChannel ReadChannel(const QXmlStreamAttributes& attributes)
{
    EmapFileChannel channel;
    // A missing or unreadable number reads as 0.
    channel.kind = attributes.value(QLatin1String("type")).toInt();
    channel.deviceId = attributes.value(QLatin1String("dev")).toLongLong();
    channel.channel = attributes.value(QLatin1String("channel")).toInt();
    channel.channelType = attributes.value(QLatin1String("chtype")).toInt();
    channel.hasName = attributes.hasAttribute(QLatin1String("name"));
    channel.name = attributes.value(QLatin1String("name")).toString();
    channel.position = QPointF(attributes.value(QLatin1String("x")).toDouble(),
                               attributes.value(QLatin1String("y")).toDouble());
    channel.start = attributes.value(QLatin1String("start")).toDouble();
    channel.span = attributes.value(QLatin1String("span")).toDouble();
    channel.length = attributes.value(QLatin1String("len")).toDouble();
    return channel;
}

// False when the register does not know the marker's map.
bool ReadMarker(const QXmlStreamAttributes& attributes, EmapFileMarker* marker)
{
    marker->mapId = attributes.value(QLatin1String("uid")).toLongLong();
    marker->position = QPointF(attributes.value(QLatin1String("x")).toDouble(),
                               attributes.value(QLatin1String("y")).toDouble());
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::EmapInfo_t map;
    if (devices == nullptr || devices->GetEmapInfo(marker->mapId, map) != 0)
        return false;
    marker->name = QString::fromUtf8(map.m_name.c_str());
    marker->picturePath = NormalPath(QString::fromUtf8(map.m_picturePath.c_str()));
    return true;
}

QString Fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

QString Shortest(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

EmapFileContent EmapFile::Read(QIODevice* file)
{
    EmapFileContent content;
    if (file == nullptr)
        return content;
    QXmlStreamReader reader(file);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("EMAP")) {
            reader.skipCurrentElement();
            continue;
        }
        content.isMap = true;
        const QXmlStreamAttributes attributes = reader.attributes();
        content.background = NormalPath(attributes.value(QLatin1String("background")).toString());
        content.opacity = ReadOpacity(attributes);
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Channel")) {
                content.channels.append(ReadChannel(reader.attributes()));
            } else if (reader.name() == QLatin1String("Marker")) {
                EmapFileMarker marker;
                if (ReadMarker(reader.attributes(), &marker))
                    content.markers.append(marker);
            }
            reader.skipCurrentElement();
        }
        // One map per file.
        break;
    }
    return content;
}

int EmapFile::OpacityPercent(double sectorOpacity)
{
    return static_cast<int>(sectorOpacity * 100);
}

QByteArray EmapFile::ToXml(const EmapFileContent& content)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("EMAP"));
    xml.writeAttribute(QStringLiteral("background"), content.background);
    xml.writeAttribute(QStringLiteral("opacity"), QString::number(content.opacity));
    for (const EmapFileChannel& channel : content.channels) {
        xml.writeStartElement(QStringLiteral("Channel"));
        xml.writeAttribute(QStringLiteral("type"), QString::number(channel.kind));
        xml.writeAttribute(QStringLiteral("dev"), QString::number(channel.deviceId));
        xml.writeAttribute(QStringLiteral("channel"), QString::number(channel.channel));
        xml.writeAttribute(QStringLiteral("chtype"), QString::number(channel.channelType));
        if (channel.hasName)
            xml.writeAttribute(QStringLiteral("name"), channel.name);
        xml.writeAttribute(QStringLiteral("x"), Fixed2(channel.position.x()));
        xml.writeAttribute(QStringLiteral("y"), Fixed2(channel.position.y()));
        xml.writeAttribute(QStringLiteral("start"), Shortest(channel.start));
        xml.writeAttribute(QStringLiteral("span"), Shortest(channel.span));
        xml.writeAttribute(QStringLiteral("len"), Shortest(channel.length));
        xml.writeEndElement();
    }
    for (const EmapFileMarker& marker : content.markers) {
        if (marker.mapId == -1)
            continue;
        xml.writeStartElement(QStringLiteral("Marker"));
        xml.writeAttribute(QStringLiteral("uid"), QString::number(marker.mapId));
        xml.writeAttribute(QStringLiteral("x"), Fixed2(marker.position.x()));
        xml.writeAttribute(QStringLiteral("y"), Fixed2(marker.position.y()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool EmapFile::WriteWhole(const QString& path, const EmapFileContent& content, QString* error)
{
    const QByteArray bytes = ToXml(content);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool EmapFile::Write(const QString& path, qint64 mapId, const EmapFileContent& content, QString* error)
{
    if (!WriteWhole(path, content, error))
        return false;
    // The positions follow the file only once the file is in place.
    QDeviceToEmapInfoManager* positions = TalClientApp().m_pDeviceToEmapInfoManager;
    if (positions == nullptr)
        return true;
    positions->RemoveMap(mapId);
    for (const EmapFileChannel& channel : content.channels) {
        if (positions->FindMapOfChannel(channel.deviceId, channel.channel, channel.channelType) == -1)
            positions->AddPosition(channel.deviceId, channel.channel, channel.channelType, mapId);
    }
    return true;
}
