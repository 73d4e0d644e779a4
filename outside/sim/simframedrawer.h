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
// channel) are drawn once; a frame only redraws what moves: a mark beside the name that travels up and down
// (one trip down and back every two seconds, placed by the frame's millisecond, so that every frame differs
// and the same time always gives the same picture), and the time line and the tag strip when the second
// changed. A site that keeps its pictures still (SetChangingEveryFrame(false)) shows no mark: its picture
// changes once a second. A PTZ channel whose head has a position also shows a grid fixed in the world (a line
// every 10 degrees of pan and tilt and a target at pan 0, tilt 20), shifted by the head's pan and tilt and
// spread by its zoom, with the position as a text line; that picture is drawn again when the position
// changes. Frames are handed out as shared buffers: the drawer paints only into a buffer nobody else holds,
// so a picture the render component still shows is never copied or painted over, and the picture of a second
// (or, while pictures change every frame, of a millisecond) is handed out again as the same buffer while
// nothing in it changes. Only the buffers handed out are kept at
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
    // Whether the drawers of this process draw a picture that changes every frame (the default) or once a
    // second; the simulated site sets it from its file. Taken at each frame.
    static void SetChangingEveryFrame(bool changing);
    static bool ChangingEveryFrame();
    // Where the mark lies in a frame of that time (empty while pictures change once a second).
    QRect MarkRect(const QDateTime& time) const;
    // Buffers made so far (each one a copy of the still picture); stays small while the holders let go.
    int BufferCount() const { return static_cast<int>(m_buffers.size()); }
    // Whether a new picture can be drawn without a buffer beyond buffers: one made already that nobody else
    // holds, or room for one more.
    bool HasFreeBuffer(int buffers) const;

private:
    struct Buffer
    {
        QImage image;
        qint64 second = -1;
        qint64 msec = -1;     // of the day the picture shows (-1 while pictures change once a second)
        QRect mark;           // where its mark is drawn, empty for none
        QString ptz;
        bool still = false;   // holds the still picture of ptz (the time line of second)
    };
    void Update(Buffer& buffer, const QDateTime& time, qint64 second, qint64 msec, const QString& ptz);
    // Lets go of buffers nobody holds beyond the ones a steady stream needs; keep (an index) stays and is
    // moved along.
    void DropSpareBuffers(size_t& keep);
    QRect MarkAt(qint64 msec) const;
    void DrawTime(QPainter* painter, const QDateTime& time) const;
    void DrawTag(QPainter* painter, const QSize& size, const QDateTime& time) const;
    void DrawCaption(QPainter* painter, const QString& ptz) const;
    // The time line, the head position (when there is one) and the tag strip.
    void DrawTexts(QPainter* painter, const QDateTime& time, const QString& ptz) const;
    void EnsureTrack();
    // Puts back what the still picture of ptz shows under an old mark.
    void RestoreUnderMark(QPainter* painter, const QRect& mark, const QString& ptz);
    // Draws the still picture again inside area only.
    void RestoreStill(QPainter* painter, const QRect& area, const QString& ptz) const;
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
    int m_markSize = 0;
    int m_markTop = 0;       // the mark's track: its top edge runs from here
    int m_markTravel = 0;    // down this far and back
    QImage m_track;          // the still picture (without a head position) along the mark's track, once needed
    QRect m_trackRect;
    QImage m_markPixels;     // the mark's square, in the pictures' format
    QFont m_font;
    uint16_t m_hash = 0;
    int m_channel = 0;
    std::vector<Buffer> m_buffers;
    size_t m_next = 0;
    size_t m_last = 0;   // the buffer handed out last
};

} // namespace Sim
