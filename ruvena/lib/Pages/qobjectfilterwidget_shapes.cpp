// Showing a filter record as shapes, and the drawing, clearing and enabling of the size, area and ratio
// shapes over the video.
#include "Pages/qobjectfilterwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshaperatio.h"
#include "Pages/ivsratioshapeinfo.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivswidgethelpers.h"

namespace {
// The entries a record says it holds, within the room it has.
int EntryCount(int32_t count)
{
    // Keeps the loops over record entries in range: a negative count gives 0, one that is too
    // large gives kIvsMaxFilterRects.
    return qBound(0, int(count), kIvsMaxFilterRects);
}

bool IsBeingDrawn(const QIShapeBase* shape)
{
    // Ready counts as well as Drawing. Null gives false, so GetCurrentShape() can be passed in
    // unchecked.
    return shape && (shape->GetDrawState() == DrawStateReady || shape->GetDrawState() == DrawStateDrawing);
}

QIShapeBase* TopOf(QIShapeBase* shape)
{
    // The current shape may be a part of a composite, while the lists hold the composite itself,
    // so comparisons and redraws go through the parent. It climbs one level only and passes null
    // through.
    return shape && shape->GetParentShape() ? shape->GetParentShape() : shape;
}
} // namespace

void QObjectFilterWidget::ShowObjectFilter()
{
    if (!CheckUI())
        return;
    SetComboCurrentData(m_cmbMeasureMode, m_filter.byMeasureMode);
    ShowMetricInputs(CurrentMeasureMode() == 1);
    // Clear only detaches: ShowTabShapes puts the same pointers back after calling it. The old
    // shapes are therefore still to be deleted, which the parts below do before they build new
    // ones.
    m_shapeOperator.Clear();
    const int mode = m_filter.byMeasureMode;
    ShowSizePart(mode);
    if (m_bAreaRatioSupported) {
        ShowAreaPart(mode);
        ShowRatioPart();
    } else {
        // Shapes belong to the record they were shown for: none of them carries over to this one.
        DeleteRects(m_areaRects);
        DeleteRatioShape();
    }
    ShowSizeTab();
}

void QObjectFilterWidget::ShowSizeTab()
{
    // setCurrentWidget emits no change for the tab that is already current, so the handler is
    // called directly; otherwise the new shapes would not reach the operator.
    if (m_tabFilterWidget->currentWidget() == m_sizeFilterWidget)
        on_m_tabFilterWidget_currentChanged(m_sizeFilterWidget);
    else
        m_tabFilterWidget->setCurrentWidget(m_sizeFilterWidget);
}

void QObjectFilterWidget::ShowSizePart(int mode)
{
    {
        // Shown values are no operator's choice: the enable handler would start a drawing.
        const QSignalBlocker blocker(m_ckSizeEnable);
        m_ckSizeEnable->setChecked(m_filter.bySizeEnable != 0);
    }
    // A type other than 0, 1 or 2 leaves the radio buttons as they were.
    if (m_filter.bySizeType == 0)
        m_rdLength->setChecked(true);
    else if (m_filter.bySizeType == 1)
        m_rdArea->setChecked(true);
    else if (m_filter.bySizeType == 2)
        m_rdWidthHeight->setChecked(true);
    // Done in either mode, so that mode 1, which shows numbers only, keeps no rectangles of an
    // earlier record.
    DeleteRects(m_sizeRects);
    if (mode == 1) {
        m_dspMinHeight->setValue(m_filter.fMinHeight);
        m_dspMinWidth->setValue(m_filter.fMinWidth);
        m_dspMaxHeight->setValue(m_filter.fMaxHeight);
        m_dspMaxWidth->setValue(m_filter.fMaxWidth);
        return;
    }
    const int count = EntryCount(m_filter.nSizeRectCount);
    for (int i = 0; i < count; ++i) {
        const IvsReferSize& entry = m_filter.sizeRects[i];
        const int centre[2] = {entry.nCenterX, entry.nCenterY};
        // The record keeps one pair of limits, and each entry adds a place and a scale: a maximum
        // width of 400 with ratio 0.5 gives an outer width of 200. In mode 1 the same four fields
        // are shown as plain numbers.
        const float outer[2] = {m_filter.fMaxWidth * entry.fRatio, m_filter.fMaxHeight * entry.fRatio};
        const float inner[2] = {m_filter.fMinWidth * entry.fRatio, m_filter.fMinHeight * entry.fRatio};
        AddFilterRect(m_sizeRects, centre, outer, inner);
    }
}

void QObjectFilterWidget::ShowAreaPart(int mode)
{
    {
        const QSignalBlocker blocker(m_ckAreaEnable);
        m_ckAreaEnable->setChecked(m_filter.byAreaEnable != 0);
    }
    DeleteRects(m_areaRects);
    if (mode == 1) {
        m_dspMaxArea->setValue(m_filter.fMaxArea);
        m_dspMinArea->setValue(m_filter.fMinArea);
        return;
    }
    const int count = EntryCount(m_filter.nAreaRectCount);
    for (int i = 0; i < count; ++i) {
        const IvsReferSize& entry = m_filter.areaRects[i];
        const int centre[2] = {entry.nCenterX, entry.nCenterY};
        // Unlike the size part, the rectangles have width and height fields of their own here;
        // fMaxArea and fMinArea serve mode 1 alone.
        const float outer[2] = {m_filter.fAreaOuterWidth * entry.fRatio, m_filter.fAreaOuterHeight * entry.fRatio};
        const float inner[2] = {m_filter.fAreaInnerWidth * entry.fRatio, m_filter.fAreaInnerHeight * entry.fRatio};
        AddFilterRect(m_areaRects, centre, outer, inner);
    }
}

void QObjectFilterWidget::ShowRatioPart()
{
    {
        const QSignalBlocker blocker(m_ckRatioEnable);
        m_ckRatioEnable->setChecked(m_filter.byRatioEnable != 0);
    }
    DeleteRatioShape();
    // Whatever the count, entry 0 alone is shown. Without entries m_pRatioShape stays null, which
    // DrawRatio takes as leave to create one.
    if (m_filter.nRatioCount <= 0)
        return;
    const int centre[2] = {m_filter.ratioRects[0].nCenterX, m_filter.ratioRects[0].nCenterY};
    const float first[2] = {m_filter.fRatioFirstWidth, m_filter.fRatioFirstHeight};
    const float second[2] = {m_filter.fRatioSecondWidth, m_filter.fRatioSecondHeight};
    m_pRatioShape = CreateRatioShape(m_videoWidget_ObjFilter, centre, first, second);
}

void QObjectFilterWidget::AddFilterRect(QList<QShapeDRectangular*>& list, const int centre[2], const float outer[2],
                                        const float inner[2])
{
    AppendRect(list, CreateDRectangularShape(m_videoWidget_ObjFilter, centre, outer, inner));
}

void QObjectFilterWidget::AppendRect(QList<QShapeDRectangular*>& list, QShapeDRectangular* shape)
{
    // Appending comes first, so a size of 2 below means that this shape is the second one.
    list.append(shape);
    if (list.size() < 2)
        return;
    // Further rectangles only stand elsewhere at another scale: they take the first one's proportions.
    QShapeDRectangular* first = list.first();
    const QSize size = first->GetSize();
    double rx = 0.0;
    double ry = 0.0;
    first->GetSizeRatio(&rx, &ry);
    // The first rectangle joins in only when the second arrives, because it too must change to
    // draw mode 1 then. From the third on, just the new shape needs setting.
    QList<QShapeDRectangular*> given = {shape};
    if (list.size() == 2)
        given.prepend(first);
    for (QShapeDRectangular* rect : qAsConst(given)) {
        rect->SetSizeRatio(size.width(), size.height(), rx, ry);
        rect->SetDrawMode(1);
    }
}

void QObjectFilterWidget::AddNewRect(QList<QShapeDRectangular*>& list)
{
    auto* shape = new QShapeDRectangular;
    // Listed before it goes to the operator, so proportions and draw mode are set before drawing
    // begins.
    AppendRect(list, shape);
    // An empty shape on the operator is drawn from the next frame on.
    m_shapeOperator.AddShape(shape);
}

void QObjectFilterWidget::DeleteRects(QList<QShapeDRectangular*>& list)
{
    // The operator must not keep a pointer to a deleted shape: one it still holds is removed
    // through it, and only a detached one is deleted here.
    for (QShapeDRectangular* shape : qAsConst(list)) {
        if (m_shapeOperator.ContainsShape(shape))
            m_shapeOperator.RemoveShape(shape);
        else
            delete shape;
    }
    list.clear();
}

void QObjectFilterWidget::DeleteRatioShape()
{
    if (!m_pRatioShape)
        return;
    if (m_shapeOperator.ContainsShape(m_pRatioShape))
        m_shapeOperator.RemoveShape(m_pRatioShape);
    else
        delete m_pRatioShape;
    // The other methods read a non-null pointer as an existing ratio shape, so it must not outlive
    // the shape.
    m_pRatioShape = nullptr;
}

void QObjectFilterWidget::RedrawCurrent()
{
    if (QIShapeBase* current = TopOf(m_shapeOperator.GetCurrentShape()))
        m_shapeOperator.StartDrawShape(current);
}

// Mode 1 draws nothing. Mode 2 collects up to kMaxCalibratedRects rectangles, and any other mode
// has a single one that is redrawn. An empty list gets its first rectangle in every mode but 1.
void QObjectFilterWidget::DrawRects(QList<QShapeDRectangular*>& list)
{
    const int mode = CurrentMeasureMode();
    if (mode == 1)
        return;
    if (mode == 2 && !list.isEmpty()) {
        QIShapeBase* current = m_shapeOperator.GetCurrentShape();
        // An unfinished rectangle is started again rather than joined by another, so repeated
        // clicks do not pile up empty shapes.
        if (IsBeingDrawn(current)) {
            m_shapeOperator.StartDrawShape(TopOf(current));
            return;
        }
        // With the list full, the button redraws the current rectangle instead of adding one.
        if (list.size() >= kMaxCalibratedRects) {
            RedrawCurrent();
            return;
        }
        if (!current)
            return;
    } else if (!list.isEmpty()) {
        RedrawCurrent();
        return;
    }
    AddNewRect(list);
}

void QObjectFilterWidget::DrawRatio()
{
    // There is one ratio shape at most, so a further click redraws instead of creating.
    if (m_pRatioShape) {
        RedrawCurrent();
        return;
    }
    m_pRatioShape = new QShapeRatio;
    m_shapeOperator.AddShape(m_pRatioShape);
}

void QObjectFilterWidget::on_m_btnDrawSize_clicked()
{
    if (CheckUI())
        DrawRects(m_sizeRects);
}

void QObjectFilterWidget::on_m_btnDrawArea_clicked()
{
    if (CheckUI())
        DrawRects(m_areaRects);
}

void QObjectFilterWidget::on_m_btnDrawRatio_clicked()
{
    if (CheckUI())
        DrawRatio();
}

void QObjectFilterWidget::on_m_btnClearSize_clicked()
{
    if (!CheckUI())
        return;
    // With the operator emptied first, DeleteRects finds its shapes detached and deletes them
    // itself. The list is then empty, so DrawRects starts a fresh first rectangle, or does nothing
    // in mode 1.
    m_shapeOperator.Clear();
    DeleteRects(m_sizeRects);
    if (m_ckSizeEnable->isChecked())
        DrawRects(m_sizeRects);
}

void QObjectFilterWidget::on_m_btnClearArea_clicked()
{
    if (!CheckUI())
        return;
    m_shapeOperator.Clear();
    DeleteRects(m_areaRects);
    if (m_ckAreaEnable->isChecked())
        DrawRects(m_areaRects);
}

void QObjectFilterWidget::on_m_btnClearRatio_clicked()
{
    if (!CheckUI())
        return;
    m_shapeOperator.Clear();
    // Resets the pointer, without which DrawRatio would try a redraw instead of creating a new
    // shape.
    DeleteRatioShape();
    if (m_ckRatioEnable->isChecked())
        DrawRatio();
}

// Drops the rectangle being drawn when its part is switched off; finished ones stay in the list
// and are there again when it is switched on.
void QObjectFilterWidget::StopUnfinished(QList<QShapeDRectangular*>& list)
{
    QIShapeBase* current = m_shapeOperator.GetCurrentShape();
    if (!IsBeingDrawn(current))
        return;
    auto* top = static_cast<QShapeDRectangular*>(TopOf(current));
    // The current shape may belong to another part, so being in this list decides whether it goes.
    // It leaves the list before the operator removes it, and no stale pointer stays behind.
    if (list.removeAll(top) > 0)
        m_shapeOperator.RemoveShape(top);
}

void QObjectFilterWidget::on_m_ckSizeEnable_stateChanged(int state)
{
    if (!CheckUI())
        return;
    // Enabling starts a drawing only when there is no rectangle yet; existing ones are kept as
    // they are.
    if (state == Qt::Unchecked)
        StopUnfinished(m_sizeRects);
    else if (m_sizeRects.isEmpty())
        DrawRects(m_sizeRects);
}

void QObjectFilterWidget::on_m_ckAreaEnable_stateChanged(int state)
{
    if (!CheckUI())
        return;
    if (state == Qt::Unchecked)
        StopUnfinished(m_areaRects);
    else if (m_areaRects.isEmpty())
        DrawRects(m_areaRects);
}

void QObjectFilterWidget::on_m_ckRatioEnable_stateChanged(int state)
{
    if (!CheckUI())
        return;
    if (state == Qt::Unchecked) {
        QIShapeBase* current = m_shapeOperator.GetCurrentShape();
        // Only a ratio shape still being drawn is dropped; a finished one survives unchecking.
        if (m_pRatioShape && IsBeingDrawn(current) && TopOf(current) == m_pRatioShape)
            DeleteRatioShape();
    } else if (!m_pRatioShape) {
        DrawRatio();
    }
}

void QObjectFilterWidget::on_m_tabFilterWidget_currentChanged(QWidget* currentTab)
{
    // The guard is down while this handler itself switches back below, so the nested change signal
    // ends here.
    if (!m_bTabGuard || !CheckUI())
        return;
    // Changing tabs clears the operator, which would take the unfinished drawing off it, so the
    // change is undone instead.
    if (m_shapeOperator.IsDrawing()) {
        m_bTabGuard = false;
        // The remembered page may have been taken out of the tab widget since, hence the index
        // test.
        if (m_prevTab && m_tabFilterWidget->indexOf(m_prevTab) >= 0)
            m_tabFilterWidget->setCurrentWidget(m_prevTab);
        m_bTabGuard = true;
        ShowIvsMessage(2, tr("Please complete drawing!"), this);
        return;
    }
    ShowTabShapes(currentTab);
    // Remembered only after its shapes are shown, so a refused change leaves the tab to return to
    // untouched.
    m_prevTab = currentTab;
}

void QObjectFilterWidget::ShowTabShapes(QWidget* tab)
{
    m_shapeOperator.Clear();
    QList<QIShapeBase*> shapes;
    if (tab == m_sizeFilterWidget) {
        for (QShapeDRectangular* shape : qAsConst(m_sizeRects))
            shapes.append(shape);
    } else if (tab == m_areaFilterWidget) {
        for (QShapeDRectangular* shape : qAsConst(m_areaRects))
            shapes.append(shape);
    } else if (tab == m_ratioFilterWidget && m_pRatioShape) {
        shapes.append(m_pRatioShape);
    }
    if (shapes.isEmpty())
        return;
    m_shapeOperator.AddShapes(shapes);
    QIShapeBase* first = shapes.first();
    // DrawRects and RedrawCurrent work from the current shape, so one is chosen as soon as the tab
    // has any.
    m_shapeOperator.SetCurrentShape(first);
    // A shape in another state, such as Ready or Drawing, keeps it; selecting it would lose that
    // state.
    if (first->GetDrawState() == DrawStateIdle || first->GetDrawState() == DrawStateCompleted)
        first->SetDrawState(DrawStateSelected);
}
