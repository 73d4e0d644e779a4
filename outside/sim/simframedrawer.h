#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace Sim {

struct PtzPosition;

// The synthetic camera of one stream. The still parts of the picture (colours, stripes, device name and
// channel) are drawn once; a frame only redraws what moves, the time line and the tag strip, and only when
// the second changed. A PTZ channel whose head has a position also shows a grid fixed in the world (a line
// every 10 degrees of pan and tilt and a target at pan 0, tilt 20), shifted by the head's pan and tilt and
// spread by its zoom, with the position as a text line; that picture is drawn again when the position
// changes. Frames are handed out as shared buffers: the drawer paints only into a buffer nobody else holds,
// so a picture the render component still shows is never copied or painted over, and the picture of a second
// is handed out again as the same buffer while nothing in it changes. Only the buffers handed out are kept at
// full size: the still picture of a channel without a head position is drawn where it is needed.
class FrameDrawer
{
public:
    // format: Format_RGB32, or Format_RGB888 for the same pixels in three quarters of the memory.
    FrameDrawer(const QString& deviceName, const QString& serialNumber, int channel, const QSize& size,
                bool fisheye = false, QImage::Format format = QImage::Format_RGB32);

    // A multi-sensor master shows its sensors' pictures side by side: panels (2 to 16) equal vertical bands,
    // each with its own shade, a dividing line and its label "S<n>". Set before the first frame.
    void SetSensorPanels(int panels);

    QImage Frame(const QDateTime& time);
    QSize Size() const { return m_size; }
    // Buffers made so far (each one a copy of the still picture); stays small while the holders let go.
    int BufferCount() const { return static_cast<int>(m_buffers.size()); }

private:
    struct Buffer
    {
        QImage image;
        qint64 second = -1;
        QString ptz;
        bool still = false;   // holds the still picture of ptz (the time line of second)
    };
    void Update(Buffer& buffer, const QDateTime& time, qint64 second, const QString& ptz);
    // Colours and stripes.
    QImage Backdrop() const;
    void DrawBackdrop(QPainter* painter) const;
    void DrawName(QPainter* painter) const;
    // The still picture of a head at that position.
    QImage Scene(const PtzPosition& position) const;

    QSize m_size;
    bool m_fisheye = false;
    int m_panels = 0;
    QImage::Format m_format = QImage::Format_RGB32;
    QImage m_scene;      // the backdrop with the world grid of the head's present position and the name
    QString m_sceneCaption;
    QString m_name;
    QRect m_nameRect;
    std::string m_serial;
    QRect m_timeRect;
    QRect m_ptzRect;
    QFont m_font;
    uint16_t m_hash = 0;
    int m_channel = 0;
    std::vector<Buffer> m_buffers;
    size_t m_next = 0;
    size_t m_last = 0;   // the buffer handed out last
};

} // namespace Sim
