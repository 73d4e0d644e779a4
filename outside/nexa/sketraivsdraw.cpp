/*
 * Keeps overlay state per video port and paints it over the picture. Setters check their arguments
 * and edit the port's entry under one mutex, most of them through a helper that then asks the
 * window to repaint; the render later calls back into the component, which paints from the same
 * entry under the same mutex. Crowd grids also arrive through a render callback, are stored for
 * painting, and may be passed on to a user callback from a worker thread. A second, recursive
 * mutex covers that hand-over, so closing a port or changing its callback waits for it. Where both
 * mutexes are needed, the hand-over mutex is taken first.
 */
#include "nexa/sketraivsdraw.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include "sim/simdispatcher.h"
#include "sim/simivs.h"

namespace Nexa {

// The size is set in pixels, so the text height does not follow the screen's DPI. Style 7 gives 16
// pixels, other styles 13.
QFont OverlayTextFont(const QFont& base, int style)
{
    QFont font = base;
    font.setPixelSize(style == 7 ? 16 : 13);
    return font;
}

namespace {
// Scale of the points given to HitTestObject unless the port's scene declares the 8192 draw type.
const int kHitScale = 1024;
// Largest coordinate SetTrackLine accepts; it fits well within the 16 bits each coordinate gets
// there.
const int kTrackScale = 8192;
const size_t kTrackLength = 12;   // centres kept per object for its track
const int kLinkPointRadius = 12;

// Takes 0xRRGGBB; bits above the lowest 24 are ignored and the result is opaque.
QColor Rgb(int colour)
{
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// Heat colour of a crowd density: blue (empty) through green and yellow to red (packed).
QColor Heat(uint8_t density)
{
    const int d = density;
    // The two ramps meet in green: density 64 gives (0, 128, 127) with alpha 104, 127 gives (0,
    // 254, 1), and 128 starts the second ramp at (0, 255, 0).
    if (d < 128)
        return QColor(0, d * 2, 255 - d * 2, 40 + d);
    return QColor((d - 128) * 2, 255 - (d - 128) * 2, 0, 40 + d);
}
} // namespace

// Most public methods return 0 or a result on success and -1 for a bad argument or a port that is
// not open.
class CIvsDrawComponentImp : public IIvsDrawComponent
{
public:
    CIvsDrawComponentImp() : m_worker("sketra-ivs") {}
    // Posted tasks hold a bare this, so the worker is stopped here, before the members they use go
    // away.
    ~CIvsDrawComponentImp() override { m_worker.Stop(); }

    int SetEnterExitText(const char* enterText, const char* exitText) override
    {
        if (!enterText || !exitText)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each text is cut to 255 bytes. The bytes are stored as given and decoded as local 8-bit
        // text in Paint; no repaint is requested here, so a new text shows at the next paint.
        m_enter.assign(enterText, strnlen(enterText, 255));
        m_exit.assign(exitText, strnlen(exitText, 255));
        return 0;
    }
    std::string GetEnterText() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_enter;
    }
    std::string GetExitText() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_exit;
    }

    // --- binding ----------------------------------------------------------------------------------------
    IvsDrawFunction GetDrawFunction() override { return &CIvsDrawComponentImp::Draw; }
    IvsDrawHandler GetDrawHandler() override { return &CIvsDrawComponentImp::Handle; }
    // The cast to the interface matters: Draw and Handle turn the void pointer back into
    // IIvsDrawComponent* before casting down, and a void pointer must be read back as the type it
    // was made from.
    void* GetDrawUser(int) override { return static_cast<IIvsDrawComponent*>(this); }

    int OpenDrawPort(int port, QWidget* window, void*, int) override
    {
        if (port < 1 || !window)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        // Opening a port that is already open replaces its whole entry, so its marks, texts, grid
        // and data callback fall back to the defaults.
        Port fresh;
        fresh.window = window;
        m_ports[port] = fresh;
        return 0;
    }

    int CloseDrawPort(int port) override
    {
        // Waits for a grid being handed to the port's callback.
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        // Taken after m_callMutex, in the same order as DeliverGrid; the reverse order could
        // deadlock with the worker. As m_callMutex is recursive, a grid callback may close its own
        // port from inside the call.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ports.erase(port) ? 0 : -1;
    }

    int RefreshDraw(int port, bool) override
    {
        QPointer<QWidget> window;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_ports.find(port);
            if (it == m_ports.end())
                return -1;
            // The pointer is copied out so that Repaint runs after the mutex is released. A
            // QPointer turns null when its widget is destroyed.
            window = it->second.window;
        }
        Repaint(window);
        return 0;
    }

    int SetIvsDataCallback(int port, IvsDataCallback callback, int window, void* user) override
    {
        // Holding this mutex means no grid is being delivered on the worker while the three values
        // change, so after the return the previous callback is no longer running, unless this call
        // came from within it. A null callback ends delivery.
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::lock_guard<std::mutex> lock(m_mutex);
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->dataCallback = callback;
        entry->dataWindow = window;
        entry->dataUser = user;
        return 0;
    }

    // --- analysis overlay -------------------------------------------------------------------------------
    int EnableDraw(int port, int kind, bool on) override
    {
        if (kind < 1 || kind > 3)
            return -1;
        // Kind 1 switches the rule lines, 2 the object boxes and 3 the tracks, as PaintScene reads
        // them from indices 0 to 2.
        return Change(port, [kind, on](Port& entry) { entry.kinds[kind - 1] = on; });
    }

    int InputIntelligentData(int port, const char* data, int length) override
    {
        Sim::IvsScene scene;
        // Decoding comes before the lock and before any change, so undecodable data leaves the
        // port's last scene and tracks as they were.
        if (!Sim::DecodeScene(data, length, &scene))
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        Port* entry = Find(port);
        if (!entry)
            return -1;
        for (const Sim::IvsObject& object : scene.objects) {
            // An id seen for the first time gets an empty track here. The loop below drops the
            // oldest centre once a thirteenth is added.
            std::deque<QPoint>& track = entry->tracks[object.id];
            track.push_back(object.box.center());
            while (track.size() > kTrackLength)
                track.pop_front();
        }
        // Objects no longer followed lose their tracks.
        for (auto it = entry->tracks.begin(); it != entry->tracks.end();) {
            const bool seen = std::any_of(scene.objects.begin(), scene.objects.end(),
                                          [&it](const Sim::IvsObject& object) { return object.id == it->first; });
            // erase returns the iterator after the removed element, so the loop moves on in one of
            // the two ways and does not use an invalid iterator.
            it = seen ? std::next(it) : entry->tracks.erase(it);
        }
        // The scene is replaced as a whole, including the draw type that HitTestObject uses. Marks
        // are left alone, so an object that comes back under the same id is shown as marked again.
        entry->scene = scene;
        return 0;
    }

    // Returns the id of the smallest object box that holds the point. The result is -1 when
    // nothing is hit, and also for a port that is not open or a point outside the scale.
    int HitTestObject(int port, int x, int y) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Port* entry = Find(port);
        if (!entry)
            return -1;
        // The scale of the point is the one the port's analysis declares.
        const int scale = entry->scene.drawType == IVS_DRAW_TYPE_8192 ? Sim::kIvsScale : kHitScale;
        if (x < 0 || y < 0 || x > scale || y > scale)
            return -1;
        // Converts to the scale of the stored boxes: x = 512 on the 1024 scale becomes half of
        // kIvsScale. The 64-bit product keeps the multiplication from overflowing.
        const QPoint point(int(qint64(x) * Sim::kIvsScale / scale), int(qint64(y) * Sim::kIvsScale / scale));
        int found = -1;
        qint64 foundArea = 0;
        for (const Sim::IvsObject& object : entry->scene.objects) {
            const qint64 area = qint64(object.box.width()) * object.box.height();
            // With nested boxes the inner one wins: a 20 x 20 box (area 400) inside a 100 x 100
            // box (10000) is returned. Equal areas keep the earlier object, and objects whose id
            // is not positive cannot be hit.
            if (object.id > 0 && object.box.contains(point) && (found < 0 || area < foundArea)) {
                found = object.id;
                foundArea = area;
            }
        }
        return found;
    }

    int GetDrawType(int port) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Port* entry = Find(port);
        return entry ? entry->scene.drawType : -1;
    }

    int SelectObject(int port, int objectId, int slaveIndex, int flag) override
    {
        // The value -1 means no point is given. If objectId is not positive, the mark is still
        // stored under the slave's key, but PaintScene draws no cross for it.
        return Mark(port, objectId, slaveIndex, flag, -1);
    }

    // Stores nothing: it checks the port and the range, then packs the point into one int, the
    // form PaintScene unpacks from a mark's value.
    int SetTrackLine(int port, int x, int y) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!Find(port) || x < 0 || y < 0 || x > kTrackScale || y > kTrackScale)
            return -1;
        // x goes to the upper 16 bits and y to the lower: (4096, 2048) gives 268437504. The
        // largest x, 8192, still leaves the sign bit clear, so a result cannot be mistaken for -1.
        return (x << 16) | y;
    }

    int SetTrackPoint(int port, int objectId, int slaveIndex, int flag, int value) override
    {
        // The value is drawn as a point only when objectId is not positive; for an object it is
        // just kept for GetTrackMarkValues.
        return Mark(port, objectId, slaveIndex, flag, value);
    }

    int SetPictureSize(int port, int width, int height) override
    {
        if (width < 0 || height < 0)
            return -1;
        return Change(port, [width, height](Port& entry) { entry.pictureSize = QSize(width, height); });
    }

    // --- texts ------------------------------------------------------------------------------------------
    int EnableOverlayText(int port, bool on) override
    {
        return Change(port, [on](Port& entry) { entry.textsOn = on; });
    }

    int SetOverlayText(int port, const OverlayTextRecord* record) override
    {
        if (!record)
            return -1;
        const OverlayTextRecord copy = *record;
        // Capturing by reference is enough because Change runs the edit before it returns. There
        // is one text per style: a new one replaces the old, and an empty one removes it.
        return Change(port, [&copy](Port& entry) {
            if (copy.text.empty())
                entry.texts.erase(copy.style);
            else
                entry.texts[copy.style] = copy;
        });
    }

    // --- crowd map --------------------------------------------------------------------------------------
    int EnableCrowdMap(int port, bool on) override
    {
        // Controls the hand-over to the data callback only. Painting the cells and painting the
        // crowd text have their own switches below, and grids are stored whatever the three say.
        return Change(port, [on](Port& entry) { entry.crowdOn = on; });
    }
    int EnableCrowdMapPaint(int port, bool on) override
    {
        return Change(port, [on](Port& entry) { entry.crowdPaint = on; });
    }
    int EnableCrowdMapTextPaint(int port, bool on) override
    {
        return Change(port, [on](Port& entry) { entry.crowdTextPaint = on; });
    }
    int SetCrowdMapTextInfo(int port, const OverlayTextRecord* record) override
    {
        if (!record)
            return -1;
        const OverlayTextRecord copy = *record;
        return Change(port, [&copy](Port& entry) { entry.crowdText = copy; });
    }
    bool GetDrawState(int port) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Port* entry = Find(port);
        // Reports that a grid has been stored, not that it is being painted; turning the crowd map
        // off does not clear the grid.
        return entry && entry->gridWidth > 0;
    }

    // --- fisheye and picture split ----------------------------------------------------------------------
    int SetFisheyePoints(int port, const std::vector<FishOutlineShape>& shapes, bool flag) override
    {
        return Change(port, [&shapes, flag](Port& entry) {
            // False replaces the stored shapes and true appends to them, so false with an empty
            // list removes them all.
            if (!flag)
                entry.shapes.clear();
            entry.shapes.insert(entry.shapes.end(), shapes.begin(), shapes.end());
        });
    }
    int SetFisheyeDrawMode(int port, bool on) override
    {
        return Change(port, [on](Port& entry) { entry.linkDrawMode = on; });
    }
    int SetLinkPointImages(int port, const std::vector<std::string>& paths) override
    {
        return Change(port, [&paths](Port& entry) {
            entry.linkImagePaths = paths;
            // Emptying the loaded images makes the next Paint load the new paths.
            entry.linkImages.clear();
        });
    }
    int SetFishLinkPoints(int port, const std::vector<FishLinkPoint>& points) override
    {
        return Change(port, [&points](Port& entry) { entry.linkPoints = points; });
    }
    int SetPicSplitDraw(int port, int type) override
    {
        if (type < 0 || type > 2)
            return -1;
        // 0 paints no borders, 1 the quarters and 2 the layout with one large cell.
        return Change(port, [type](Port& entry) { entry.splitType = type; });
    }

    int GetOpenPortCount() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_ports.size());
    }
    // Keys come back as stored: a positive object id, or -slave - 1 for a tracking point, so -1
    // stands for slave 0.
    std::map<int, int> GetTrackMarks(int port) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::map<int, int> marks;
        const auto it = m_ports.find(port);
        if (it != m_ports.end()) {
            for (const auto& mark : it->second.marks)
                marks[mark.first] = mark.second.slave;
        }
        return marks;
    }
    std::map<int, int> GetTrackMarkValues(int port) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::map<int, int> values;
        const auto it = m_ports.find(port);
        if (it != m_ports.end()) {
            for (const auto& mark : it->second.marks)
                values[mark.first] = mark.second.given;
        }
        return values;
    }
    std::vector<FishOutlineShape> GetFisheyePoints(int port) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_ports.find(port);
        return it != m_ports.end() ? it->second.shapes : std::vector<FishOutlineShape>();
    }

private:
    // value and given differ for object marks: value is forced to -1 so that no cross is drawn,
    // while given keeps what the caller passed.
    struct TrackMark
    {
        int slave = 0;
        int value = -1;   // a tracking point, packed; -1 for an object
        int given = -1;   // the value the mark was set with
    };
    // Everything known about one open port, guarded by m_mutex. A fresh entry shows rules, objects
    // and tracks once a scene arrives; the other switches start off.
    struct Port
    {
        QPointer<QWidget> window;
        bool kinds[3] = {true, true, true};
        Sim::IvsScene scene;
        std::map<int, std::deque<QPoint>> tracks;   // object id -> recent centres (0..8191)
        std::map<int, TrackMark> marks;                 // object id (or -slave - 1 for a point) -> mark
        QSize pictureSize;
        bool textsOn = false;
        std::map<int, OverlayTextRecord> texts;    // by style
        IvsDataCallback dataCallback = nullptr;
        int dataWindow = -1;
        void* dataUser = nullptr;
        bool crowdOn = false;
        bool crowdPaint = false;
        bool crowdTextPaint = false;
        OverlayTextRecord crowdText;
        std::vector<uint8_t> grid;
        int gridWidth = 0;
        int gridHeight = 0;
        // Counts the stored grids. A posted delivery carries the number of its grid, so
        // DeliverGrid can tell that a newer one has replaced it.
        uint64_t gridSequence = 0;
        std::vector<FishOutlineShape> shapes;
        bool linkDrawMode = false;
        std::vector<std::string> linkImagePaths;
        std::vector<QImage> linkImages;   // loaded on the GUI thread at the first paint
        std::vector<FishLinkPoint> linkPoints;
        int splitType = 0;
    };

    // The caller must hold m_mutex and must not use the pointer after releasing it, since closing
    // the port destroys the entry.
    Port* Find(int port)
    {
        const auto it = m_ports.find(port);
        return it == m_ports.end() ? nullptr : &it->second;
    }

    // The common path of the setters: find the port, edit it under the lock, repaint after the
    // lock. The edit must not call the component's public methods, because m_mutex is not
    // recursive.
    template <class Edit>
    int Change(int port, Edit change)
    {
        QPointer<QWidget> window;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Port* entry = Find(port);
            if (!entry)
                return -1;
            change(*entry);
            window = entry->window;
        }
        Repaint(window);
        return 0;
    }

    // Flag 0 sets a mark and flag 1 removes it; removing a mark that is not there still returns 0.
    int Mark(int port, int objectId, int slaveIndex, int flag, int value)
    {
        if (slaveIndex < 0 || (flag != 0 && flag != 1))
            return -1;
        // Objects and points share one map without clashing: object 5 has key 5, while no object
        // with slave 0 or 2 gives -1 or -3. Each object therefore has one mark, and each slave one
        // point; setting it again replaces it.
        const int key = objectId > 0 ? objectId : -slaveIndex - 1;
        return Change(port, [key, slaveIndex, flag, value](Port& entry) {
            if (flag == 1) {
                entry.marks.erase(key);
            } else {
                TrackMark mark;
                mark.slave = slaveIndex;
                mark.value = key > 0 ? -1 : value;
                mark.given = value;
                entry.marks[key] = mark;
            }
        });
    }

    // The GUI thread repaints the window and the picture layer over it.
    static void Repaint(const QPointer<QWidget>& window)
    {
        if (!window)
            return;
        window->update();
        // findChildren descends through all levels, so nested widgets are updated too.
        for (QWidget* child : window->findChildren<QWidget*>())
            child->update();
    }

    // --- render callbacks ---------------------------------------------------------------------------------
    static void Handle(int port, const char* data, int length, void* ivsComponent)
    {
        if (ivsComponent)
            static_cast<CIvsDrawComponentImp*>(static_cast<IIvsDrawComponent*>(ivsComponent))->TakeGrid(port, data, length);
    }

    void TakeGrid(int port, const char* data, int length)
    {
        int width = 0;
        int height = 0;
        const uint8_t* cells = nullptr;
        // A grid that cannot be decoded is dropped and the previous one stays.
        if (!Sim::DecodeCrowdGrid(data, length, &width, &height, &cells))
            return;
        uint64_t sequence = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Port* entry = Find(port);
            if (!entry)
                return;
            // The port keeps its own copy of width x height cells, the size PaintGrid relies on
            // when it indexes them.
            entry->grid.assign(cells, cells + size_t(width) * size_t(height));
            entry->gridWidth = width;
            entry->gridHeight = height;
            sequence = ++entry->gridSequence;
            // The grid is already stored for painting at this point; only the hand-over is
            // skipped.
            if (!entry->crowdOn || !entry->dataCallback)
                return;
        }
        // Only the port number and sequence are captured, not a pointer to the entry, since the
        // port may be closed before the task runs.
        m_worker.Post(0, [this, port, sequence]() { DeliverGrid(port, sequence); });
    }

    // The component's thread: the grid goes to the port's callback unless a newer one or a close came.
    void DeliverGrid(int port, uint64_t sequence)
    {
        // Held until the callback returns, which is what makes CloseDrawPort and
        // SetIvsDataCallback wait.
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::vector<uint8_t> cells;
        IvsCrowdGrid grid;
        IvsDataCallback callback = nullptr;
        int window = -1;
        void* user = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Port* entry = Find(port);
            // The switch and the callback are tested again because they may have changed since the
            // task was posted.
            if (!entry || entry->gridSequence != sequence || !entry->crowdOn || !entry->dataCallback)
                return;
            // Everything is copied so that the callback runs without m_mutex and can call the
            // component's methods without deadlocking.
            cells = entry->grid;
            grid.width = entry->gridWidth;
            grid.height = entry->gridHeight;
            callback = entry->dataCallback;
            window = entry->dataWindow;
            user = entry->dataUser;
        }
        // Points into the local copy, so the cells are valid only during the callback; a receiver
        // that needs them longer must copy them.
        grid.data = cells.data();
        callback(&grid, window, user);
    }

    static void Draw(int port, QPainter* painter, const QRect& target, const QSize&, void* user)
    {
        if (painter && user)
            static_cast<CIvsDrawComponentImp*>(static_cast<IIvsDrawComponent*>(user))->Paint(port, painter, target);
    }

    // Paints under the lock, without copying the port: the GUI thread paints every port 25 times a second,
    // and the other threads only hold the lock to store data.
    void Paint(int port, QPainter* painter, const QRect& target)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Port* entry = Find(port);
        if (!entry || !HasOverlay(*entry))
            return;
        // Loads once for each list of paths. A file that fails to load leaves a null image in its
        // slot, so it is not tried again at every paint and the indices still match;
        // PaintLinkPoints draws a circle instead.
        if (entry->linkImages.empty() && !entry->linkImagePaths.empty()) {
            for (const std::string& path : entry->linkImagePaths)
                entry->linkImages.push_back(QImage(QString::fromStdString(path)));
        }
        const Port& shown = *entry;
        // The helpers change pen, brush and font freely; the matching restore gives the painter
        // back as it came.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect whole(0, 0, painter->device()->width(), painter->device()->height());
        // The order of the layers is the stacking order: heat cells lie lowest, then split
        // borders, scene, shapes, link points and texts. The grid and scene are fitted to target,
        // while the split borders span the whole device.
        if (shown.crowdPaint && shown.gridWidth > 0)
            PaintGrid(painter, target, shown);
        if (shown.splitType != 0)
            PaintSplit(painter, whole, shown.splitType);
        PaintScene(painter, target, shown, QString::fromLocal8Bit(m_enter.c_str()), QString::fromLocal8Bit(m_exit.c_str()));
        PaintShapes(painter, shown.shapes);
        if (shown.linkDrawMode)
            PaintLinkPoints(painter, shown);
        if (shown.textsOn) {
            for (const auto& text : shown.texts)
                PaintText(painter, text.second);
        }
        if (shown.crowdTextPaint && !shown.crowdText.text.empty())
            PaintText(painter, shown.crowdText);
        painter->restore();
    }

    // Must agree with the conditions in Paint: a layer added there but not here would stay hidden
    // when it is the port's only one. Tracks need no test, because they exist only for objects of
    // the current scene.
    static bool HasOverlay(const Port& port)
    {
        return (port.crowdPaint && port.gridWidth > 0) || port.splitType != 0 || !port.scene.rules.empty() ||
               !port.scene.objects.empty() || !port.marks.empty() || !port.shapes.empty() ||
               (port.linkDrawMode && !port.linkPoints.empty()) || (port.textsOn && !port.texts.empty()) ||
               (port.crowdTextPaint && !port.crowdText.text.empty());
    }

    // Scales a point from 0..kIvsScale into the target: half the scale on a target at x = 100, 640
    // wide, gives 100 + 320 = 420.
    static QPoint Map(const QPoint& point, const QRect& target)
    {
        return QPoint(target.x() + int(qint64(point.x()) * target.width() / Sim::kIvsScale),
                      target.y() + int(qint64(point.y()) * target.height() / Sim::kIvsScale));
    }

    static QRect Map(const QRect& box, const QRect& target)
    {
        // A QRect's bottom right lies inside it, so the edge just past the box is mapped and then
        // moved back by one. On a target 640 wide at x = 0, a box over the left half covers 0 to
        // 319 and its neighbour starts at 320, with no gap or overlap.
        return QRect(Map(box.topLeft(), target), Map(box.bottomRight() + QPoint(1, 1), target) - QPoint(1, 1));
    }

    static void PaintScene(QPainter* painter, const QRect& target, const Port& port, const QString& enter,
                           const QString& exit)
    {
        if (port.kinds[0]) {
            painter->setPen(QPen(QColor(255, 255, 0), 2));
            for (const Sim::IvsRule& rule : port.scene.rules) {
                QPolygon line;
                for (const QPoint& point : rule.points)
                    line << Map(point, target);
                painter->drawPolyline(line);
                // A rule without points has no first point to put its name at.
                if (!line.isEmpty()) {
                    painter->drawText(line.first() + QPoint(0, -4), QString::fromStdString(rule.name));
                    const QPoint middle = line.boundingRect().center();
                    painter->drawText(middle + QPoint(4, -6), enter);
                    painter->drawText(middle + QPoint(4, 16), exit);
                }
            }
        }
        if (port.kinds[2]) {
            painter->setPen(QPen(QColor(0, 255, 255), 1, Qt::DashLine));
            for (const auto& track : port.tracks) {
                QPolygon line;
                for (const QPoint& point : track.second)
                    line << Map(point, target);
                painter->drawPolyline(line);
            }
        }
        if (port.kinds[1]) {
            for (const Sim::IvsObject& object : port.scene.objects) {
                // Marks of objects are keyed by the object id, so the lookup finds the slave
                // assigned to this box.
                const auto mark = port.marks.find(object.id);
                const bool tracked = mark != port.marks.end();
                painter->setPen(QPen(tracked ? QColor(255, 0, 0) : QColor(0, 255, 0), tracked ? 3 : 2));
                const QRect box = Map(object.box, target);
                painter->drawRect(box);
                // Slaves count from 0 but are shown from 1: object 7 marked for slave 0 reads "7
                // -> 1".
                painter->drawText(box.topLeft() + QPoint(2, -3),
                                  tracked ? QStringLiteral("%1 -> %2").arg(object.id).arg(mark->second.slave + 1)
                                          : QString::number(object.id));
            }
        }
        // Tracking points of the slave cameras: a cross at the point.
        painter->setPen(QPen(QColor(255, 0, 0), 2));
        for (const auto& mark : port.marks) {
            // Positive keys are objects, already shown by their boxes, and a negative value means
            // that no point was given.
            if (mark.first > 0 || mark.second.value < 0)
                continue;
            const QPoint at = Map(QPoint((mark.second.value >> 16) & 0xFFFF, mark.second.value & 0xFFFF), target);
            painter->drawLine(at - QPoint(8, 0), at + QPoint(8, 0));
            painter->drawLine(at - QPoint(0, 8), at + QPoint(0, 8));
        }
    }

    static void PaintGrid(QPainter* painter, const QRect& target, const Port& port)
    {
        for (int y = 0; y < port.gridHeight; ++y) {
            for (int x = 0; x < port.gridWidth; ++x) {
                // Each size is the difference of two rounded edges, so neighbouring cells meet
                // exactly. Three cells over 100 pixels have edges 0, 33, 66 and 100, hence widths
                // 33, 33 and 34. Paint calls this only with a positive gridWidth, which the
                // divisions need.
                const QRect cell(target.x() + x * target.width() / port.gridWidth,
                                 target.y() + y * target.height() / port.gridHeight,
                                 (x + 1) * target.width() / port.gridWidth - x * target.width() / port.gridWidth,
                                 (y + 1) * target.height() / port.gridHeight - y * target.height() / port.gridHeight);
                painter->fillRect(cell, Heat(port.grid[size_t(y * port.gridWidth + x)]));
            }
        }
    }

    // The same cells the render lays the split out in: "1+3" a 2 x 2 grid, "1+5" a 3 x 2 grid.
    // The cell borders of the render's split layouts: quarters for "1+3"; for "1+5" a 3 x 3 grid whose
    // top-left 2 x 2 block is one cell.
    static void PaintSplit(QPainter* painter, const QRect& whole, int type)
    {
        painter->setPen(QPen(Rgb(0x777777), 2));
        const int x0 = whole.x();
        const int y0 = whole.y();
        if (type == 1) {
            const int x = x0 + whole.width() / 2;
            const int y = y0 + whole.height() / 2;
            painter->drawLine(x, whole.top(), x, whole.bottom());
            painter->drawLine(whole.left(), y, whole.right(), y);
            return;
        }
        // For 900 x 600 the borders are x = 300 and 600, y = 200 and 400. Full lines at x = 600
        // and y = 400 cut off the large cell; short ones at y = 200 on the right and x = 300 at
        // the bottom divide the rest into five.
        const int x1 = x0 + whole.width() / 3;
        const int x2 = x0 + 2 * whole.width() / 3;
        const int y1 = y0 + whole.height() / 3;
        const int y2 = y0 + 2 * whole.height() / 3;
        painter->drawLine(x2, whole.top(), x2, whole.bottom());
        painter->drawLine(whole.left(), y2, whole.right(), y2);
        painter->drawLine(x2, y1, whole.right(), y1);
        painter->drawLine(x1, y2, x1, whole.bottom());
    }

    static void PaintShapes(QPainter* painter, const std::vector<FishOutlineShape>& shapes)
    {
        for (const FishOutlineShape& shape : shapes) {
            QPolygon line;
            for (const QPoint& point : shape.points) {
                // Points of (-1, -1) are left out, and the line joins the points on either side.
                // The others are used as painter coordinates, without scaling to the target.
                if (point != QPoint(-1, -1))
                    line << point;
            }
            if (line.isEmpty())
                continue;
            painter->setPen(QPen(Rgb(shape.colour), shape.style == 1 ? 1 : shape.style == 3 ? 3 : 2));
            // A polyline needs two points to show anything, so a single one is drawn as a point.
            if (line.size() == 1)
                painter->drawPoint(line.first());
            else
                painter->drawPolyline(line);
        }
    }

    static void PaintLinkPoints(QPainter* painter, const Port& port)
    {
        // Sorting needs a copy, as the port is read-only here; points not yet placed are left out.
        std::vector<FishLinkPoint> points;
        std::copy_if(port.linkPoints.begin(), port.linkPoints.end(), std::back_inserter(points),
                     [](const FishLinkPoint& point) { return point.placed; });
        // The point of order 0 is painted last, on top.
        std::stable_sort(points.begin(), points.end(),
                         [](const FishLinkPoint& a, const FishLinkPoint& b) { return a.order > b.order; });
        for (const FishLinkPoint& point : points) {
            // The images are ordered as three normal ones, then three selected ones: id 1 uses
            // image 1, or image 4 when selected. The id is checked before the index is used, so a
            // negative id does not reach the list.
            const size_t image = size_t(point.id + (point.selected ? 3 : 0));
            const QPoint at(point.x, point.y);
            if (point.id >= 0 && point.id < 3 && image < port.linkImages.size() && !port.linkImages[image].isNull()) {
                const QImage& picture = port.linkImages[image];
                painter->drawImage(at - QPoint(picture.width() / 2, picture.height() / 2), picture);
                continue;
            }
            static const QColor colours[3] = {QColor(0, 255, 0), QColor(255, 0, 0), QColor(0, 255, 255)};
            const QColor colour = point.id >= 0 && point.id < 3 ? colours[point.id] : QColor(Qt::white);
            // Selection swaps the look: a white rim, coloured fill and black number instead of a
            // coloured rim and number on a half-transparent dark fill.
            painter->setPen(QPen(point.selected ? QColor(Qt::white) : colour, 2));
            painter->setBrush(point.selected ? colour : QColor(0, 0, 0, 128));
            painter->drawEllipse(at, kLinkPointRadius, kLinkPointRadius);
            painter->setPen(point.selected ? QColor(Qt::black) : colour);
            painter->drawText(QRect(at - QPoint(kLinkPointRadius, kLinkPointRadius),
                                    QSize(2 * kLinkPointRadius, 2 * kLinkPointRadius)),
                              Qt::AlignCenter, QString::number(point.id + 1));
            // Resets the fill so that it does not carry over into later drawing.
            painter->setBrush(Qt::NoBrush);
        }
    }

    static void PaintText(QPainter* painter, const OverlayTextRecord& record)
    {
        painter->setFont(OverlayTextFont(painter->font(), record.style));
        const QString text = QString::fromStdWString(record.text);
        // The font's rectangle is relative to the baseline, so its top lies above record.y; the
        // adjustment adds a margin of 3 pixels at the sides and 2 above and below.
        const QRect box = painter->fontMetrics().boundingRect(text).translated(record.x, record.y).adjusted(-3, -2, 3, 2);
        // Moves the box down so that record.y is its top edge: with y = 50 and a box top at 36, it
        // shifts by 14.
        const QRect placed = box.translated(0, record.y - box.top());
        if (record.flag1)
            painter->fillRect(placed, QColor(0, 0, 0, 160));
        painter->setPen(Rgb(record.colour));
        painter->drawText(placed, Qt::AlignCenter, text);
    }

    // Guards the two texts and the ports. It is not recursive, so code holding it must not call a
    // public method that locks it.
    mutable std::mutex m_mutex;
    std::recursive_mutex m_callMutex;   // held while a grid is handed to a callback
    std::string m_enter;
    std::string m_exit;
    std::map<int, Port> m_ports;
    // Declared last, so it is destroyed before the state its tasks use.
    Sim::Dispatcher m_worker;   // the component's thread: crowd grids
};

CIvsDrawInstance::CIvsDrawInstance() = default;
CIvsDrawInstance::~CIvsDrawInstance() = default;

// Creates the component on the first call and returns the same one afterwards. The instance keeps
// ownership, so the pointer must not be deleted by the caller or used after the instance is gone.
IIvsDrawComponent* CIvsDrawInstance::CreateIvsDrawInstance()
{
    if (!m_component)
        m_component.reset(new CIvsDrawComponentImp);
    return m_component.get();
}

} // namespace Nexa
