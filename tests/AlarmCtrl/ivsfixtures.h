#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <climits>

// Pictures and rule files as the alarm intake leaves them on disk, for the IVS picture tests.
namespace IvsFixtures {

inline QByteArray SolidPng(const QColor& colour, int w = 64, int h = 48)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A face-recognition picture file: the whole picture, then the detected face and the candidates' faces
// stored behind it; ranges receives (offset, length) of each part after the first.
inline QByteArray PictureWithParts(const QByteArray& whole, const QList<QByteArray>& parts,
                                   QList<QPair<int, int>>* ranges)
{
    QByteArray file = whole;
    for (const QByteArray& part : parts) {
        if (ranges)
            ranges->append(qMakePair(file.size(), part.size()));
        file += part;
    }
    return file;
}

// A count written as the number of entries given.
const int kCountOfEntries = INT_MIN;

struct Candidate
{
    int offset;
    int length;
    int similarity;
    QString id;
    QString name;
};

// A rule file as the intake writes it, with the face data only the readers know of when asked for.
inline bool WriteRuleFile(const QString& path, int alarmType, const QList<QRect>& boxes, int objectCount = kCountOfEntries,
                          QPair<int, int> detect = qMakePair(-1, -1), const QList<Candidate>& candidates = {},
                          int candidateCount = kCountOfEntries)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<IvsRule version=\"1.1\">\n"
                                 "\t<DevType>-1</DevType>\n\t<ChannelNo>2</ChannelNo>\n"
                                 "\t<AlarmType>%1</AlarmType>\n\t<RuleCount name=\"rule\" count=\"0\" />\n"
                                 "\t<NetTime year=\"2024\" month=\"5\" day=\"6\" hour=\"7\" minute=\"8\" second=\"9\" "
                                 "millisecond=\"0\" pts=\"12.5\" />\n")
                      .arg(alarmType);
    if (!boxes.isEmpty() || objectCount != kCountOfEntries) {
        xml += QStringLiteral("\t<Objects count=\"%1\">\n").arg(objectCount != kCountOfEntries ? objectCount : boxes.size());
        for (const QRect& box : boxes)
            xml += QStringLiteral("\t\t<Object>\n\t\t\t<SubType type=\"Human\" />\n\t\t\t<Rect left=\"%1\" top=\"%2\" "
                                  "right=\"%3\" bottom=\"%4\" />\n\t\t</Object>\n")
                       .arg(box.left())
                       .arg(box.top())
                       .arg(box.right())
                       .arg(box.bottom());
        xml += QStringLiteral("\t</Objects>\n");
    }
    if (detect.first >= 0 || !candidates.isEmpty()) {
        xml += QStringLiteral("\t<FaceRecognition>\n\t\t<Detect offset=\"%1\" length=\"%2\" />\n")
                   .arg(detect.first)
                   .arg(detect.second);
        xml += QStringLiteral("\t\t<Recognition count=\"%1\">\n")
                   .arg(candidateCount != kCountOfEntries ? candidateCount : candidates.size());
        for (const Candidate& c : candidates)
            xml += QStringLiteral("\t\t\t<Candidate offset=\"%1\" length=\"%2\" similarity=\"%3\" id=\"%4\" "
                                  "name=\"%5\" />\n")
                       .arg(c.offset)
                       .arg(c.length)
                       .arg(c.similarity)
                       .arg(c.id.toHtmlEscaped(), c.name.toHtmlEscaped());
        xml += QStringLiteral("\t\t</Recognition>\n\t</FaceRecognition>\n");
    }
    xml += QStringLiteral("</IvsRule>\n");
    return WriteFile(path, xml.toUtf8());
}

} // namespace IvsFixtures
