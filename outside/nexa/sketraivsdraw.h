#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QPoint>

#include "nexa/lumarender.h"

class QWidget;

namespace Nexa {

// A line of text over a port's picture: a temperature reading (style 7), a call timer or a crowd-map text
// (style 5). x and y are window pixels of the text's top-left corner. The first flag lays a dark box under
// the text; the style picks the size (7 larger).
struct OverlayTextRecord
{
    int x = 0;
    int y = 0;
    int style = 0;
    int reserved = 0;
    std::wstring text;
    int colour = 0;       // 0xRRGGBB
    char flag1 = 0;
    char flag2 = 0;
};

// The font an overlay text of the style is drawn in over a window whose font is base: the window's family at
// 16 pixels for style 7, 13 for the others. A caller that places a text by its width measures it in this.
QFont OverlayTextFont(const QFont& base, int style);

// One polyline over a port's picture, in window pixels: a fisheye region outline, a separator or a frame.
// Style 1 thin, 2 normal, 3 highlighted; a shape whose only point is (-1, -1) draws nothing.
struct FishOutlineShape
{
    int colour = 0;       // 0xRRGGBB
    int style = 2;
    int id = 0;
    std::vector<QPoint> points;
};

// A fisheye link point in pixels of the fisheye window; order 0 is drawn on top.
struct FishLinkPoint
{
    int x = 0;
    int y = 0;
    int id = 0;           // 0..2
    bool selected = false;
    int order = 0;
    bool placed = false;
};

// A crowd-density grid handed to the IVS data callback: width x height bytes, row after row, valid only
// during the call.
struct IvsCrowdGrid
{
    int32_t width = 0;
    int32_t height = 0;
    const unsigned char* data = nullptr;
};
// Called on the component's own thread with the window index and user given to SetIvsDataCallback.
typedef void (*IvsDataCallback)(const IvsCrowdGrid* grid, int window, void* user);

// Overlay draw types (GetDrawType): hit tests and tracking points in 0..1024 of the window (6) or in
// 0..8192 (7).
enum IvsDrawType : int {
    IVS_DRAW_TYPE_1024 = 6,
    IVS_DRAW_TYPE_8192 = 7,
};

// Paints analysis overlays over render ports: the analysis data of the SDK's intelligent module (rules,
// objects and their tracks: kinds 1, 2 and 3), tracking marks, texts, fisheye outlines and link points,
// picture-split borders and crowd maps. The render component calls the draw function for each painted
// picture and hands the port's stream analysis data (crowd grids) to the draw handler; crowd grids then
// reach the port's IVS data callback on the component's own thread while the port's crowd map is enabled.
// Calls come from the GUI thread, InputIntelligentData also from the SDK's thread. Port operations answer
// -1 for a port not opened with OpenDrawPort.
class IIvsDrawComponent
{
public:
    // Texts drawn at the enter and exit sides of rules, ANSI, at most 255 bytes each (longer text is cut).
    // 0 stored; -1 when either is null.
    virtual int SetEnterExitText(const char* enterText, const char* exitText) = 0;
    virtual std::string GetEnterText() const = 0;
    virtual std::string GetExitText() const = 0;

    // --- binding to the render component --------------------------------------------------------------
    virtual IvsDrawFunction GetDrawFunction() = 0;
    virtual IvsDrawHandler GetDrawHandler() = 0;
    virtual void* GetDrawUser(int port) = 0;
    // What the render component keeps with a port as its drawer (SetIvsDrawerEx): this component.
    virtual void* GetPortDrawer() { return this; }
    // Opens the overlay of a render port over the window, every overlay kind on. 0; -1 for a port below 1
    // or no window. Opening an open port starts it afresh.
    virtual int OpenDrawPort(int port, QWidget* window, void* portHandle, int reserved) = 0;
    virtual int CloseDrawPort(int port) = 0;
    // Repaints the port's window.
    virtual int RefreshDraw(int port, bool flag) = 0;
    // The crowd grids of the port go to callback (null stops them).
    virtual int SetIvsDataCallback(int port, IvsDataCallback callback, int window, void* user) = 0;

    // --- analysis overlay -------------------------------------------------------------------------------
    // Kind 1 rules, 2 objects, 3 the objects' tracks. -1 for another kind.
    virtual int EnableDraw(int port, int kind, bool on) = 0;
    // A Sim::EncodeScene record; the component keeps its own copy. -1 for a record it cannot read.
    virtual int InputIntelligentData(int port, const char* data, int length) = 0;
    // The object whose box holds (x, y), in the scale of the port's draw type (0..1024 of the picture for 6,
    // 0..8192 for 7; the smallest box where they overlap): its id (above 0), -1 for none.
    virtual int HitTestObject(int port, int x, int y) = 0;
    // The draw type the port's analysis data declare (6 until data arrive).
    virtual int GetDrawType(int port) = 0;
    // Flag 0 marks the object as the target of the slave camera (0-based index), flag 1 removes the mark.
    virtual int SelectObject(int port, int objectId, int slaveIndex, int flag) = 0;
    // The value of a tracking point (x and y, 0..8192, packed), for SetTrackPoint; -1 outside that range.
    virtual int SetTrackLine(int port, int x, int y) = 0;
    // As SelectObject; an object id of 0 or below marks the point of value instead of an object.
    virtual int SetTrackPoint(int port, int objectId, int slaveIndex, int flag, int value) = 0;
    virtual int SetPictureSize(int port, int width, int height) = 0;

    // --- texts ------------------------------------------------------------------------------------------
    virtual int EnableOverlayText(int port, bool on) = 0;
    // One text per style; a record with an empty text removes that style's text. -1 for null.
    virtual int SetOverlayText(int port, const OverlayTextRecord* record) = 0;

    // --- crowd map --------------------------------------------------------------------------------------
    // Crowd grids go to the IVS data callback only while the port's crowd map is enabled.
    virtual int EnableCrowdMap(int port, bool on) = 0;
    // The component paints the latest grid over the picture itself, and the crowd-map text.
    virtual int EnableCrowdMapPaint(int port, bool on) = 0;
    virtual int EnableCrowdMapTextPaint(int port, bool on) = 0;
    virtual int SetCrowdMapTextInfo(int port, const OverlayTextRecord* record) = 0;
    // True when the port's stream has delivered a crowd grid (a crowd-counting camera).
    virtual bool GetDrawState(int port) = 0;

    // --- fisheye and picture split ----------------------------------------------------------------------
    // Replaces the port's outline shapes (flag true adds to them).
    virtual int SetFisheyePoints(int port, const std::vector<FishOutlineShape>& shapes, bool flag) = 0;
    // Link points are drawn only while the draw mode is on.
    virtual int SetFisheyeDrawMode(int port, bool on) = 0;
    // Six images: free images of points 0, 1, 2, then the active (selected) ones. A missing image is drawn
    // as a numbered circle.
    virtual int SetLinkPointImages(int port, const std::vector<std::string>& paths) = 0;
    virtual int SetFishLinkPoints(int port, const std::vector<FishLinkPoint>& points) = 0;
    // Borders of the picture split's cells: type 1 "1+3", 2 "1+5", 0 none. -1 for another type.
    virtual int SetPicSplitDraw(int port, int type) = 0;

    // --- for tests ----------------------------------------------------------------------------------------
    virtual int GetOpenPortCount() const = 0;
    // The tracking marks the port draws now: object id (or -slave - 1 for a point) to slave index.
    virtual std::map<int, int> GetTrackMarks(int) const { return {}; }
    // The value each of those marks was set with (a track line's packed point, or what SetTrackPoint got).
    virtual std::map<int, int> GetTrackMarkValues(int) const { return {}; }
    // The outline shapes the port draws now (empty for a port not open).
    virtual std::vector<FishOutlineShape> GetFisheyePoints(int) const { return {}; }

protected:
    virtual ~IIvsDrawComponent() = default;
};

class CIvsDrawComponentImp;

class CIvsDrawInstance
{
public:
    CIvsDrawInstance();
    virtual ~CIvsDrawInstance();
    // The component of this instance, owned by it.
    IIvsDrawComponent* CreateIvsDrawInstance();

private:
    std::unique_ptr<CIvsDrawComponentImp> m_component;
};

} // namespace Nexa
