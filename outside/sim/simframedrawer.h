#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace Sim {

// The synthetic camera of one stream. The still parts of the picture (colours, stripes, device name and
// channel) are drawn once; a frame only redraws what moves, the time line and the tag strip, and only when
// the second changed, and the line of a PTZ channel's head position when that changed. Frames are handed out as shared buffers: the drawer paints only into a buffer nobody
// else holds, so a picture the render component still shows is never copied or painted over.
class FrameDrawer
{
public:
    FrameDrawer(const QString& deviceName, const QString& serialNumber, int channel, const QSize& size,
                bool fisheye = false);

    QImage Frame(const QDateTime& time);
    QSize Size() const { return m_background.size(); }
    // Buffers made so far (each one a copy of the still picture); stays small while the holders let go.
    int BufferCount() const { return static_cast<int>(m_buffers.size()); }

private:
    struct Buffer
    {
        QImage image;
        qint64 second = -1;
        QString ptz;
    };
    void Update(Buffer& buffer, const QDateTime& time, qint64 second, const QString& ptz);

    QImage m_background;
    std::string m_serial;
    QRect m_timeRect;
    QRect m_ptzRect;
    QFont m_font;
    uint16_t m_hash = 0;
    int m_channel = 0;
    std::vector<Buffer> m_buffers;
    size_t m_next = 0;
};

} // namespace Sim
