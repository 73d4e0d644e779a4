#pragma once
// The base of every rule shape drawn over the video. A shape keeps its points in widget pixels, draws itself
// onto each frame's device context with its own drawer, follows the mouse events the shape operator hands it
// and checks its geometry against its area, its parent and its siblings. A shape owns its children, draws
// them after itself and may require them to stay inside it.
//
// Threads: Draw runs on the stream player's render thread, everything else on the GUI thread; the shape
// operator's lock keeps the two apart.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "Drawing/ivsdevicecontext.h"
#include "Drawing/qshapedrawer.h"

enum eDrawState {
    DrawStateIdle = -1,      // not being drawn, not selected
    DrawStateReady = 0,      // waiting for the first point
    DrawStateDrawing = 1,
    DrawStateCompleted = 2,
    DrawStateSelected = 3,
    DrawStateDragging = 4,
};

class QIShapeBase : public QObject {
    Q_OBJECT
public:
    explicit QIShapeBase(QObject* parent = nullptr);
    // Frees the shape's own members only; children are deleted by RemoveChildShape / ClearChildShapes.
    ~QIShapeBase() override;

    // A copy of the outline (closed for regions, lanes and rectangles).
    virtual QList<QPoint> GetPoints() = 0;
    // No points (children reset too), current index 0, state 0.
    virtual void Reset() = 0;
    // Draws the geometry with another drawer; each null argument is taken from this shape. Only regions and
    // lanes draw anything.
    virtual void DrawWithStyle(HDC dc, QShapeDrawer* drawer, const QString* name, const QColor* colour,
                               const int* penStyle, const int* selected, const QRect* area);
    virtual void Draw(HDC dc) = 0;
    virtual void AddPoint(int x, int y) = 0;
    virtual void SetPoint(int index, int x, int y) = 0;
    virtual void MovePoint(int index, int dx, int dy) = 0;
    virtual void Move(int dx, int dy) = 0;
    virtual void MousePressed(const QPoint& pos) = 0;
    virtual void LeftButtonReleased(const QPoint& pos) = 0;
    virtual void RightButtonReleased(const QPoint& pos) = 0;
    virtual void MouseMoved(const QPoint& pos) = 0;
    // pos is the pointer before the step, pos + delta after it.
    virtual void MouseDragged(const QPoint& pos, const QPoint& delta) = 0;
    // Removes child (false when absent or null), clears its children and deletes it.
    virtual bool RemoveChildShape(QIShapeBase* child);
    // Each child clears its own children first; then every child is deleted.
    virtual void ClearChildShapes();
    // The shape (or child) grabbed at pos: at a vertex (*index its position) or on the outline (*index -1);
    // never by a click inside it. A hidden shape grabs nothing; one whose own outline is hidden still lets its
    // children be grabbed.
    virtual QIShapeBase* HitTest(const QPoint& pos, int* index);
    // Every point lies in the area (inclusive).
    virtual bool IsInArea();
    // Every child lies inside this shape.
    virtual bool ChildrenInside();
    // This shape has the required relation to every relation shape (or sibling); true without a requirement.
    virtual bool CheckRelation();
    virtual bool IsIncomplete();

    // Appends child, becomes its parent and gives it this shape's area; returns its index.
    int AddChildShape(QIShapeBase* child);
    // Takes child out (every occurrence) without deleting it.
    QIShapeBase* TakeChildShape(QIShapeBase* child);
    // 0 for this shape, 1 + the level in the first child that holds it, -1 outside the subtree.
    int GetChildLevel(QIShapeBase* shape);
    bool HasDescendant(QIShapeBase* shape);
    QIShapeBase* GetParentShape() const { return m_pParent; }
    const QList<QIShapeBase*>& GetChildShapes() const { return m_childShapes; }

    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }
    void SetChildrenVisible(bool visible);
    void SetSelfVisible(bool visible) { m_bSelfVisible = visible; }
    bool IsSelfVisible() const { return m_bSelfVisible; }
    void SetSelectable(bool selectable) { m_bSelectable = selectable; }
    bool IsSelectable() const { return m_bSelectable; }
    void SetMovable(bool movable) { m_bMovable = movable; }
    void SetVertexEditable(bool editable) { m_bVertexEditable = editable; }
    void SetAutoStart(bool autoStart) { m_bAutoStart = autoStart; }
    void SetReportDrags(bool report) { m_bReportDrags = report; }
    void SetSelectedMark(bool selected) { m_nSelectedMark = selected ? 1 : 0; }
    int GetSelectedMark() const { return m_nSelectedMark; }

    eDrawState GetDrawState() const { return m_eDrawState; }
    // State 3 is refused by a shape that is not selectable; otherwise always emits DrawStateChanged.
    void SetDrawState(eDrawState state);
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    void SetCurrentIndex(int index) { m_nCurrentIndex = index; }
    void SetName(const QString& name) { m_strName = name; }
    QString GetName() const { return m_strName; }
    void SetColor(QColor colour);
    QColor GetColor() const { return m_color; }
    void SetPenStyle(int style);
    int GetPenStyle() const { return m_nPenStyle; }
    // Right and bottom inclusive; passed on to every child. The points are pixels of the area: a new size of
    // an area that had one scales them along, so that the shape keeps its place in the picture.
    void SetArea(int left, int top, int right, int bottom);
    QRect GetArea() const { return m_area; }
    void SetRelation(int code) { m_nRelation = code; }
    int GetRelation() const { return m_nRelation; }
    // Not owned; null or empty means the parent's children.
    void SetRelationShapes(QList<QIShapeBase*>* shapes) { m_pRelationShapes = shapes; }
    void SetTexts(int segmentMarkType, int segmentMarkRange, QStringList texts);
    void SetRegionMarkType(int type) { m_nRegionMarkType = type; }

    // 0 apart, 1 outlines cross or touch, 2 every point of b inside a (also when b has none), 3 every point of
    // a inside b.
    // Shapes of canvases of different sizes are compared in a's area.
    static int ShapeRelation(QIShapeBase* a, QIShapeBase* b);
    // points, pixels of from, as pixels of to; unchanged when either area has no size or both are alike.
    static QList<QPoint> MapPoints(const QList<QPoint>& points, const QRect& from, const QRect& to);

signals:
    void HaveNoPointShape(QIShapeBase* pShape);
    void MouseDragShape(const QPoint& curPoint, const QPoint& dragDirect);
    void DrawStateChanged(eDrawState current, eDrawState previous);

protected:
    // No parent, or the parent holds this shape.
    bool IsInsideParent();
    // Whether this shape's own outline is grabbed by grabBox (the closed 12-pixel square around the pointer,
    // as a polyline) or grabRect (the same square); *index as HitTest tells it.
    virtual bool HitSelf(const QList<QPoint>& grabBox, const QRect& grabRect, int* index);
    // The press on a ready shape: adds the first point at pos and keeps it, as current point 0 with the shape
    // in state next, when AcceptsFirstPoint holds; otherwise empties points again.
    void PressFirstPoint(const QPoint& pos, QList<QPoint>& points, eDrawState next);
    virtual bool AcceptsFirstPoint() { return IsInsideParent(); }
    // The release that ends a drag: back to selected. False when the shape was not being dragged.
    bool EndDrag();
    // Steps 1-3 of drawing a frame: false when nothing of this shape is to be drawn (hidden); emits
    // HaveNoPointShape for an empty auto-start shape. Call after copying the points into the snapshot.
    bool BeginDraw(const QList<QPoint>& snapshot);
    void DrawChildren(HDC dc);
    // The drag step of point-based shapes (dots, lines, regions, lanes).
    void DragStep(const QPoint& pos, const QPoint& delta);
    // The start of every drag step: a selected shape becomes dragged; false when the step is not to be taken
    // (not dragged, or blocked and not back over the grabbed handle).
    bool DragGoesOn(const QPoint& pos);
    // Moves the shape and its children by delta; a move that leaves it invalid (IsWholeMoveValid) is undone
    // and blocks the drag (false).
    bool MoveWhole(const QPoint& delta);
    // Whether the drag may go on at pos while a failed step blocks it: only back over the grabbed handle.
    bool DragResumesAt(const QPoint& pos);
    virtual bool IsWholeMoveValid();
    virtual void DragVertex(int index, const QPoint& delta);
    virtual bool IsVertexMoveValid(int index);
    void MoveChildren(const QPoint& delta);
    // Carries the shape's own points (not its children's) from one area to another of another size.
    virtual void ScalePoints(const QRect& from, const QRect& to);

    QIShapeBase* m_pParent = nullptr;
    QList<QIShapeBase*> m_childShapes;
    QList<QIShapeBase*>* m_pRelationShapes = nullptr;
    bool m_bVisible = true;
    bool m_bSelfVisible = true;
    QString m_strName;
    QColor m_color = QColor(0, 125, 255, 255);
    int m_nPenStyle = 1;
    eDrawState m_eDrawState = DrawStateIdle;
    int m_nCurrentIndex = 0;
    QShapeDrawer m_drawer;
    int m_nSelectedMark = 0;
    QRect m_area = QRect(QPoint(0, 0), QPoint(0, 0));
    int m_nRelation = -1;
    bool m_bDragBlocked = false;
    bool m_bSelectable = true;
    bool m_bMovable = true;
    bool m_bVertexEditable = true;
    bool m_bAutoStart = true;
    bool m_bReportDrags = false;
    int m_nSegmentMarkType = 0;
    int m_nSegmentMarkRange = 0;
    int m_nRegionMarkType = 0;
    QStringList m_segmentTexts;
};
