// Lanes per scene, the plate shape of each scene with its calibrated dome position, and the plate province
// of the multi-scene traffic editor.
#include "Traffic/qivsmultiscenetrafficeventconfigwidget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsplatehints.h"
#include "Records/ivsrecordprep.h"
#include "Traffic/daynightwarning.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsdevicestate.h"

namespace {
constexpr int kDomePositionCommand = 54;
constexpr int kDomePositionWaitMs = 1000;
constexpr int kPlatePoints = 4;
// Room for the points a shape may hold while read back (a region's closing point included).
constexpr int kPointRoom = 64;

// Clamps the count to what a record holds, so a negative count copies nothing and points past
// kIvsMaxShapePoints are dropped. The count written is the one kept, so it always matches the
// points copied.
void CopyPoints(const IvsPoint* from, int count, IvsPoint* to, int32_t* toCount)
{
    const int kept = std::clamp(count, 0, kIvsMaxShapePoints);
    std::copy(from, from + kept, to);
    *toCount = kept;
}
} // namespace

// --- lanes -----------------------------------------------------------------------------------------------------

void QIvsMultiSceneTrafficEventConfigWidget::FillLineTypes()
{
    // The item data 1 to 3 is what a lane stores as its line type; the translated text and the
    // list position are for display only. Refilling fires the index signals, which reach a lane
    // only while m_bLineTypeHandlers is on.
    for (QComboBox* combo : {m_cmbLeftLineType, m_cmbRightLineType}) {
        combo->clear();
        combo->addItem(tr("White Solid Line"), 1);
        combo->addItem(tr("White Dotted Line"), 2);
        combo->addItem(tr("Yellow Line"), 3);
    }
}

// With a null record the line types keep the defaults of TrafficLaneItem. The caller must put the
// returned item into m_lanes, since DeleteLaneItem is run over those lists to free it.
TrafficLaneItem* QIvsMultiSceneTrafficEventConfigWidget::CreateLaneItem(const IvsLane* stored)
{
    auto* lane = new TrafficLaneItem;
    lane->pShape = LaneShapeOfRecord(m_videoWidget_Lane, stored);
    if (stored) {
        lane->nLeftLineType = stored->nLeftLineType;
        lane->nRightLineType = stored->nRightLineType;
    }
    Adopt(lane->pShape);
    return lane;
}

// Frees the shape with its item but leaves the scene's list, the table row and the operator alone.
// The caller has to take the lane out of those, or they keep dangling pointers.
void QIvsMultiSceneTrafficEventConfigWidget::DeleteLaneItem(TrafficLaneItem* lane)
{
    if (!lane)
        return;
    delete lane->pShape;
    delete lane;
}

// The table handler is muted while the row is built and then gets its former value back, not
// simply true, so a caller that has already muted it stays muted.
QTableWidgetItem* QIvsMultiSceneTrafficEventConfigWidget::AddLaneRow(TrafficLaneItem* lane)
{
    const bool handler = m_bLaneTableHandler;
    m_bLaneTableHandler = false;
    QTableWidgetItem* item = AppendLaneRow(m_tblLaneLineWidget, m_laneOperator, lane->pShape, lane);
    m_bLaneTableHandler = handler;
    return item;
}

// The row carries the lane pointer handed over in AddLaneRow, so it is valid only while that lane
// is still in m_lanes. Callers test the result for null.
TrafficLaneItem* QIvsMultiSceneTrafficEventConfigWidget::LaneAt(int row) const
{
    return static_cast<TrafficLaneItem*>(LaneOfRow(m_tblLaneLineWidget, row));
}

// The number is the zero-based place in the scene's list, not a lasting id. After lane 1 of 0 to 3
// is deleted, the former lane 2 answers to 1.
QShapeLane* QIvsMultiSceneTrafficEventConfigWidget::GetLaneShape(int presetId, int laneNumber) const
{
    const auto found = m_lanes.find(presetId);
    if (found == m_lanes.end() || laneNumber < 0 || laneNumber >= found->second.size())
        return nullptr;
    return found->second.at(laneNumber)->pShape;
}

// Swaps the operator and the table over to another scene. The lanes themselves stay in m_lanes, so
// the same shapes can be shown again later.
void QIvsMultiSceneTrafficEventConfigWidget::ShowSceneLanes(int presetId)
{
    m_laneOperator->Clear();
    m_bLaneTableHandler = false;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneTableHandler = true;
    // The count() test comes before operator[], which would otherwise add an empty list for a
    // preset that has none.
    if (presetId > 0 && m_lanes.count(presetId))
        for (TrafficLaneItem* lane : m_lanes[presetId])
            AddLaneRow(lane);
    // The handler is on again here, so selecting the first row also makes its shape current and
    // fills the line type combos.
    if (m_tblLaneLineWidget->rowCount() > 0)
        m_tblLaneLineWidget->setCurrentCell(0, 0);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnAddLaneLine_clicked()
{
    // An entry in m_lanes, even an empty one, is what marks a scene as able to take lanes;
    // LoadLanes makes one for each loaded scene.
    if (m_laneOperator->IsDrawing() || m_nCurPresetId <= 0 || !m_lanes.count(m_nCurPresetId))
        return;
    if (m_tblLaneLineWidget->rowCount() >= kMaxLanes) {
        ShowIvsMessage(2, tr("Outrun max lane number!"), parentWidget());
        return;
    }
    TrafficLaneItem* lane = CreateLaneItem(nullptr);
    m_lanes[m_nCurPresetId].append(lane);
    QTableWidgetItem* item = AddLaneRow(lane);
    // The row must be selected before drawing starts: while the operator is drawing, the current
    // item handler puts the selection back on the previous row.
    m_tblLaneLineWidget->setCurrentItem(item);
    AttachUturnLanes(m_nCurPresetId, true);
    // The new empty lane is drawn now.
    m_laneOperator->StartDrawShape(lane->pShape);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_laneOperator->GetCurrentShape())
        m_laneOperator->StartDrawShape(shape);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnDeleteLaneLine_clicked()
{
    const int row = m_tblLaneLineWidget->currentRow();
    TrafficLaneItem* lane = LaneAt(row);
    if (m_nCurPresetId <= 0 || !lane || !m_lanes.count(m_nCurPresetId))
        return;
    // The lanes are detached while the deleted lane is still in the list, and attached again below
    // once the list and the row numbers are settled, because the numbers of the later lanes change
    // in between.
    AttachUturnLanes(m_nCurPresetId, false);
    // Removing the row moves the table's current item. Muting the handler keeps it from acting
    // while the list and the operator still hold the lane.
    m_bLaneTableHandler = false;
    m_tblLaneLineWidget->removeRow(row);
    m_bLaneTableHandler = true;
    m_lanes[m_nCurPresetId].removeOne(lane);
    m_laneOperator->RemoveShape(lane->pShape);
    lane->pShape = nullptr;
    delete lane;
    RenumberLaneRows(m_tblLaneLineWidget, LaneRowShapes<TrafficLaneItem>(m_tblLaneLineWidget));
    AttachUturnLanes(m_nCurPresetId, true);
    // The move of the current item was muted above, so the handler is called by hand to bring the
    // operator and the combos to the row now current. With no row left it sets a null current
    // shape and leaves the combos as they are.
    on_m_tblLaneLineWidget_currentItemChanged(m_tblLaneLineWidget->currentItem(), nullptr);
}

// Carries a row selection over to the picture and the line type combos. CurLaneShapeChanged does
// the reverse, and each mutes the other while it works, so a selection does not bounce between
// table and operator.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                                      QTableWidgetItem* previous)
{
    if (!IsReady() || !m_bLaneTableHandler)
        return;
    // A lane being drawn must stay current, so the selection goes back. The view may still apply
    // the click's own selection after this signal; m_bLaneReselect makes
    // on_m_tblLaneLineWidget_itemSelectionChanged set the row once more.
    if (m_laneOperator->IsDrawing()) {
        m_bLaneTableHandler = false;
        m_tblLaneLineWidget->setCurrentItem(previous);
        m_bLaneTableHandler = true;
        m_bLaneReselect = true;
        return;
    }
    // SetCurrentShape can come back through CurLaneShapeChanged, which returns at once while this
    // flag is set.
    m_bLaneSelecting = true;
    TrafficLaneItem* lane = static_cast<TrafficLaneItem*>(LaneOfRowItem(current));
    m_laneOperator->SetCurrentShape(lane ? lane->pShape : nullptr);
    if (lane) {
        // Without this the combo handlers would take the values being shown for a user's choice
        // and write them into the lane of the current row.
        m_bLineTypeHandlers = false;
        SetComboCurrentData(m_cmbLeftLineType, lane->nLeftLineType);
        SetComboCurrentData(m_cmbRightLineType, lane->nRightLineType);
        m_bLineTypeHandlers = true;
    }
    m_bLaneSelecting = false;
}

// Follows a selection made in the picture: finds the row of the shape and shows that lane's line
// types. When no row matches, the combos stay unchanged.
void QIvsMultiSceneTrafficEventConfigWidget::CurLaneShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (!IsReady() || m_bLaneSelecting)
        return;
    const bool handler = m_bLaneTableHandler;
    m_bLaneTableHandler = false;
    const int found =
        SelectLaneRowOfShape(m_tblLaneLineWidget, LaneRowShapes<TrafficLaneItem>(m_tblLaneLineWidget), current);
    m_bLaneTableHandler = handler;
    if (TrafficLaneItem* lane = LaneAt(found)) {
        m_bLineTypeHandlers = false;
        SetComboCurrentData(m_cmbLeftLineType, lane->nLeftLineType);
        SetComboCurrentData(m_cmbRightLineType, lane->nRightLineType);
        m_bLineTypeHandlers = true;
    }
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    if (!IsReady() || !m_bLaneReselect)
        return;
    // The flag is cleared before the selection is set, because setCurrentCell can fire this same
    // signal again.
    m_bLaneReselect = false;
    const bool handler = m_bLaneTableHandler;
    m_bLaneTableHandler = false;
    m_tblLaneLineWidget->setCurrentCell(m_tblLaneLineWidget->currentRow(), 0);
    m_bLaneTableHandler = handler;
}

// Can run before the form is bound, when the table pointer is still null, and with index -1 when
// the combo is cleared; neither may change a lane.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_cmbLeftLineType_currentIndexChanged(int index)
{
    TrafficLaneItem* lane = LaneAt(m_tblLaneLineWidget ? m_tblLaneLineWidget->currentRow() : -1);
    if (m_bLineTypeHandlers && lane && index >= 0)
        lane->nLeftLineType = m_cmbLeftLineType->itemData(index).toInt();
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_cmbRightLineType_currentIndexChanged(int index)
{
    TrafficLaneItem* lane = LaneAt(m_tblLaneLineWidget ? m_tblLaneLineWidget->currentRow() : -1);
    if (m_bLineTypeHandlers && lane && index >= 0)
        lane->nRightLineType = m_cmbRightLineType->itemData(index).toInt();
}

// Lanes are matched to scenes by position, not by preset: the first scene's lie in the record
// itself and scene j's in furtherScenes[j - 1], so the third scene (j = 2) reads furtherScenes[1].
// GetGlobalFromUI writes by the same rule, so table rows and stored scenes must keep one order.
bool QIvsMultiSceneTrafficEventConfigWidget::LoadLanes()
{
    const int scenes = std::clamp(m_trackScene.nSceneCount, 0, kIvsMaxTrackScenes);
    for (int j = 0; j < scenes; ++j) {
        const int presetId = m_trackScene.scenes[j].nPreset;
        // operator[] adds the entry when it is missing, so a scene stored without lanes still gets
        // an empty list. On a repeated load the old lanes are freed before the new ones are read.
        for (TrafficLaneItem* lane : m_lanes[presetId])
            DeleteLaneItem(lane);
        QList<TrafficLaneItem*>& lanes = m_lanes[presetId];
        lanes.clear();
        const IvsLane* laneSlots = j == 0 ? m_global->lanes : m_global->furtherScenes[j - 1].lanes;
        const int count = std::clamp(j == 0 ? m_global->nLaneCount : m_global->furtherScenes[j - 1].nLaneCount, 0,
                                     kIvsMaxLanes);
        for (int i = 0; i < count; ++i)
            lanes.append(CreateLaneItem(&laneSlots[i]));
    }
    return true;
}

// Rebuilds the lane part of the record from the scene table. Three rows fill the record's own
// lanes, furtherScenes[0] and furtherScenes[1], and leave nFurtherSceneCount at 2.
void QIvsMultiSceneTrafficEventConfigWidget::GetGlobalFromUI()
{
    auto writeLanes = [this](const QList<TrafficLaneItem*>& lanes, IvsLane* laneSlots, int32_t* count) {
        *count = 0;
        // All slots are zeroed, not just those about to be used, so a lane deleted in the editor
        // does not linger behind the new count.
        std::memset(static_cast<void*>(laneSlots), 0, sizeof(IvsLane) * kIvsMaxLanes);
        for (TrafficLaneItem* lane : lanes) {
            if (*count >= kIvsMaxLanes)
                break;
            IvsLane& slot = laneSlots[(*count)++];
            WriteLaneLines(m_videoWidget_Lane, lane->pShape, &slot);
            slot.nLeftLineType = lane->nLeftLineType;
            slot.nRightLineType = lane->nRightLineType;
        }
    };

    IvsAnalyseGlobal& global = *m_global;
    global.nFurtherSceneCount = 0;
    std::memset(static_cast<void*>(global.furtherScenes), 0, sizeof global.furtherScenes);
    global.nPlateHintFlag = 1;
    std::memset(global.szPlateHint, 0, sizeof global.szPlateHint);
    // There is one hint combo for the whole editor, so the text read here is copied into each
    // further scene below.
    GetComboTextLocal8Bit(m_cmbPlateHints, global.szPlateHint, int(sizeof global.szPlateHint));
    for (int row = 0; row < m_tblSceneWidget->rowCount(); ++row) {
        MultiSceneItem* scene = SceneAt(row);
        // Ends the copy instead of skipping the row: nFurtherSceneCount can only describe a run of
        // slots without a gap.
        if (!scene || !m_lanes.count(scene->nId))
            break;
        if (row == 0) {
            std::memset(global.szSceneType, 0, sizeof global.szSceneType);
            CopyTextToField(QStringLiteral("Traffic"), global.szSceneType, int(sizeof global.szSceneType));
            writeLanes(m_lanes[scene->nId], global.lanes, &global.nLaneCount);
            continue;
        }
        if (row - 1 >= kIvsMaxFurtherScenes)
            break;
        IvsFurtherScene& further = global.furtherScenes[row - 1];
        CopyTextToField(QStringLiteral("Traffic"), further.szSceneType, int(sizeof further.szSceneType));
        writeLanes(m_lanes[scene->nId], further.lanes, &further.nLaneCount);
        further.nPlateHintFlag = 1;
        std::memcpy(further.szPlateHint, global.szPlateHint, sizeof further.szPlateHint);
        ++global.nFurtherSceneCount;
    }
}

// The operator holds only the lanes of the scene being shown, so this says nothing about other
// scenes and has to run before the scene is left.
bool QIvsMultiSceneTrafficEventConfigWidget::CheckLaneDrawing(bool showMessages)
{
    if (m_laneOperator->IsDrawing() || m_laneOperator->HasIncompleteShape()) {
        if (showMessages)
            ShowIvsMessage(2, tr("Please complete lane line drawing!"), parentWidget());
        return false;
    }
    return true;
}

// --- plates ----------------------------------------------------------------------------------------------------

void QIvsMultiSceneTrafficEventConfigWidget::FillPlateHints()
{
    // The hint is stored by its text, which GetGlobalFromUI reads back from the combo, so the
    // order of the list has no meaning for the record.
    m_cmbPlateHints->clear();
    for (const QString& hint : IvsPlateHints())
        m_cmbPlateHints->addItem(hint);
}

// An entry lacking either valid flag is treated like no entry: the plate starts with an empty
// shape and no position is taken over.
MultiScenePlateItem* QIvsMultiSceneTrafficEventConfigWidget::CreatePlateItem(const IvsPlateCalibration* stored)
{
    auto* plate = new MultiScenePlateItem;
    if (stored && stored->nValid != 0 && stored->nShapeValid != 0) {
        plate->pShape = CreateRegionShape(m_videoWidget_Plate, stored->points,
                                          std::clamp(stored->nPointCount, 0, kIvsMaxShapePoints));
        plate->bCalibrated = true;
        std::copy(std::begin(stored->domePosition), std::end(stored->domePosition), plate->position);
    } else {
        plate->pShape = CreateRegionShape(m_videoWidget_Plate, nullptr, 0);
    }
    Adopt(plate->pShape);
    // Equal limits make the plate a shape of exactly four points.
    plate->pShape->SetMaxPointCount(kPlatePoints);
    plate->pShape->SetMinPointCount(kPlatePoints);
    // The handler works on the plate of the current preset, not on the sender. The connection ends
    // by itself when the shape is deleted.
    connect(plate->pShape, &QIShapeBase::DrawStateChanged, this,
            &QIvsMultiSceneTrafficEventConfigWidget::PlateShapeDrawStateChanged);
    return plate;
}

// Null is accepted because m_plates can hold null entries, such as the one left by
// on_m_btnDeletePlate_clicked.
void QIvsMultiSceneTrafficEventConfigWidget::DeletePlateItem(MultiScenePlateItem* plate)
{
    if (!plate)
        return;
    delete plate->pShape;
    delete plate;
}

void QIvsMultiSceneTrafficEventConfigWidget::ShowScenePlate(int presetId)
{
    const bool ready = IsReady();
    // Clearing the operator can change the draw state of the shape it lets go.
    // PlateShapeDrawStateChanged ignores that while the editor is not ready; otherwise merely
    // switching scenes could void a calibration. The former state is restored, as this may be
    // called before the editor is ready.
    SetReady(false);
    m_plateOperator->Clear();
    SetReady(ready);
    if (presetId < 1 || !m_plates.count(presetId) || !m_plates[presetId])
        return;
    QShapeRegion* shape = m_plates[presetId]->pShape;
    m_plateOperator->AddShape(shape);
    m_plateOperator->SetCurrentShape(shape);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnAddPlate_clicked()
{
    // A scene has at most one plate, so an existing one must be deleted or redrawn instead. Unlike
    // the button for a new lane, this one does not start the drawing.
    if (m_plateOperator->IsDrawing() || m_nCurPresetId <= 0 || ScenePlate(m_nCurPresetId))
        return;
    m_plates[m_nCurPresetId] = CreatePlateItem(nullptr);
    ShowScenePlate(m_nCurPresetId);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnRedrawPlate_clicked()
{
    QIShapeBase* shape = m_plateOperator->GetCurrentShape();
    if (!shape)
        return;
    // The side lengths belong to the old outline. PlateShapeDrawStateChanged writes new ones when
    // the drawing ends.
    shape->SetTexts(10, 0, QStringList());
    m_plateOperator->StartDrawShape(shape);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnDeletePlate_clicked()
{
    MultiScenePlateItem* plate = m_nCurPresetId > 0 ? ScenePlate(m_nCurPresetId) : nullptr;
    if (!plate)
        return;
    // The entry is emptied first, so that ShowScenePlate clears the operator and adds nothing
    // back. Only then is the shape freed; the other way round the operator would still hold a
    // deleted shape.
    m_plates[m_nCurPresetId] = nullptr;
    ShowScenePlate(m_nCurPresetId);
    DeletePlateItem(plate);
}

void QIvsMultiSceneTrafficEventConfigWidget::PlateShapeDrawStateChanged(eDrawState current, eDrawState previous)
{
    if (!IsReady())
        return;
    MultiScenePlateItem* plate = m_nCurPresetId > 0 ? ScenePlate(m_nCurPresetId) : nullptr;
    if (!plate)
        return;
    // The stored dome position was taken for the old outline, so any redraw or drag voids it. A
    // drag goes from selected to dragging, which clears the flag, and back to selected, which
    // renews the lengths but not the flag: the user must calibrate again.
    if (current == DrawStateReady || current == DrawStateDrawing || current == DrawStateDragging)
        plate->bCalibrated = false;
    const bool drawn = previous == DrawStateDrawing && (current == DrawStateCompleted || current == DrawStateIdle);
    const bool dragged = previous == DrawStateDragging && current == DrawStateSelected;
    if (drawn || dragged)
        plate->pShape->SetTexts(10, 0, GetPlateSideLengths(plate->pShape));
}

// Gives the sides in pixels of the video picture, not of the widget. In a 400 x 300 widget showing
// a 1600 x 1200 picture, a side from (10, 10) to (110, 10) becomes (40, 40) to (440, 40) and reads
// 400. The list is empty while there is no video operator.
QStringList QIvsMultiSceneTrafficEventConfigWidget::GetPlateSideLengths(QIShapeBase* shape) const
{
    QStringList lengths;
    if (!shape || m_videoOperators.isEmpty() || !m_videoWidget_Plate)
        return lengths;
    long pictureWidth = 0;
    long pictureHeight = 0;
    m_videoOperators.first()->GetPictureSize(&pictureWidth, &pictureHeight);
    const double w = m_videoWidget_Plate->width();
    const double h = m_videoWidget_Plate->height();
    // A widget without size would make the scaling below divide by zero.
    if (w <= 0 || h <= 0)
        return lengths;
    const QList<QPoint> points = shape->GetPoints();
    QList<QPoint> picture;
    for (const QPoint& p : points)
        picture << QPoint(int(p.x() * double(pictureWidth) / w), int(p.y() * double(pictureHeight) / h));
    // Measures between neighbouring points only, so n points give n - 1 lengths, and the closing
    // side appears only if GetPoints repeats the first point. Adding 0.5 before floor rounds to
    // the nearest pixel: dx = 2, dy = 2 gives 2.83 and reads 3.
    for (int i = 0; i + 1 < picture.size(); ++i) {
        const double dx = picture[i + 1].x() - picture[i].x();
        const double dy = picture[i + 1].y() - picture[i].y();
        lengths << QStringLiteral("%1").arg(qint64(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5)));
    }
    return lengths;
}

// Covers the plates of all scenes, since the lengths depend on the sizes of the picture and the
// widget, which are common to them. Without a video operator the texts become empty.
void QIvsMultiSceneTrafficEventConfigWidget::UpdatePlateTexts()
{
    for (auto& entry : m_plates)
        if (entry.second && entry.second->pShape)
            entry.second->pShape->SetTexts(10, 0, GetPlateSideLengths(entry.second->pShape));
}

// Ties the plate to wherever the dome points at the moment of the click, so the dome has to be
// steered to the wanted view first.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnPlateCalib_clicked()
{
    if (m_nCurPresetId <= 0)
        return;
    if (m_plateOperator->IsDrawing()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), parentWidget());
        return;
    }
    MultiScenePlateItem* plate = ScenePlate(m_nCurPresetId);
    if (!plate) {
        ShowIvsMessage(2, tr("Please add plate shape!"), parentWidget());
        return;
    }
    IvsDomePosition query;
    PrepareDomePositionRead(&query, m_channel);
    // The query may hold up the editor until the wait time is over. When it fails, the earlier
    // position and the calibrated flag stay as they were.
    if (!DeviceSdk().QueryDeviceState(long(m_login), kDomePositionCommand, &query, int(sizeof query),
                                      kDomePositionWaitMs)) {
        ShowIvsMessage(2, tr("Calibrate failed!"), parentWidget());
        return;
    }
    std::copy(std::begin(query.position), std::end(query.position), plate->position);
    plate->bCalibrated = true;
    ShowIvsMessage(2, tr("Calibrate Success!"), parentWidget());
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnPreviewPlateCalib_clicked()
{
    if (m_nCurPresetId <= 0)
        return;
    MultiScenePlateItem* plate = ScenePlate(m_nCurPresetId);
    // The position means something only while bCalibrated is set. After a redraw or drag the old
    // numbers are still in the item but are not used for the preview.
    if (!plate || !plate->bCalibrated) {
        ShowIvsMessage(2, tr("Please complete calibration!"), parentWidget());
        return;
    }
    DeviceSdk().PtzExactGoto(long(m_login), m_channel, plate->position[0], plate->position[1], plate->position[2]);
}

// Takes the stored plates all or not at all. With presets 1, 4 and 7, an entry for preset 4 that
// carries scene index 2 instead of 1 fails the load, and the plate already built for preset 1 is
// dropped as well. With no scenes the load succeeds.
bool QIvsMultiSceneTrafficEventConfigWidget::LoadCalibrations()
{
    const int count = ListEntryCount(m_calibrate, sizeof(IvsPlateCalibration));
    // The map points into the buffer of m_calibrate and must not outlive this call.
    std::map<int, const IvsPlateCalibration*> byPreset;
    for (int i = 0; i < count; ++i) {
        const auto* entry = ListEntryAt<IvsPlateCalibration>(m_calibrate, i);
        if (!entry)
            break;
        byPreset.emplace(entry->nPreset, entry);   // the first entry of a preset wins
    }
    bool ok = true;
    const int scenes = std::clamp(m_trackScene.nSceneCount, 0, kIvsMaxTrackScenes);
    for (int j = 0; j < scenes && ok; ++j) {
        const int presetId = m_trackScene.scenes[j].nPreset;
        const auto found = byPreset.find(presetId);
        ok = found != byPreset.end() && found->second->nSceneIndex == j && found->second->nValid != 0
             && found->second->nShapeValid != 0;
        if (ok) {
            // operator[] yields null for a preset not seen before, which DeletePlateItem accepts;
            // on a repeated load it frees the former plate.
            DeletePlateItem(m_plates[presetId]);
            m_plates[presetId] = CreatePlateItem(found->second);
        }
    }
    if (!ok) {
        for (auto& entry : m_plates)
            DeletePlateItem(entry.second);
        m_plates.clear();
    }
    return ok;
}

// Writes one entry per scene row, in row order. An empty table frees the buffer instead, and when
// no buffer is returned nothing is written.
void QIvsMultiSceneTrafficEventConfigWidget::GetCalibrationsFromUI()
{
    const int scenes = std::min(m_tblSceneWidget->rowCount(), kIvsMaxPlateCalibrations);
    IvsPlateCalibration* entries = nullptr;
    if (scenes == 0)
        FreeCalibrationBuffer();
    else
        entries = ReplaceListForWrite<IvsPlateCalibration>(&m_calibrate, scenes);
    if (!entries)
        return;
    for (int row = 0; row < scenes; ++row) {
        IvsPlateCalibration& entry = entries[row];
        MultiSceneItem* scene = SceneAt(row);
        // LoadCalibrations accepts an entry only if its scene index equals the scene's place, its
        // preset matches and both flags are set, so these four fields are written for each row,
        // with or without a plate.
        entry.nSceneIndex = row;
        entry.nPreset = scene ? scene->nId : 0;
        entry.nValid = 1;
        entry.nShapeValid = 1;
        MultiScenePlateItem* plate = scene ? ScenePlate(scene->nId) : nullptr;
        if (!plate)
            continue;
        // GetPolygonPoints takes no size, so the points go into the roomier local array first and
        // CopyPoints then cuts them to what the entry holds.
        IvsPoint points[kPointRoom] = {};
        int count = 0;
        GetPolygonPoints(m_videoWidget_Plate, plate->pShape, points, &count);
        CopyPoints(points, count, entry.points, &entry.nPointCount);
        std::copy(std::begin(plate->position), std::end(plate->position), entry.domePosition);
    }
}

// Looks at the scene being shown only; with no current preset just the drawing state counts. With
// showMessages false the answer is the same, but no tab is brought forward.
bool QIvsMultiSceneTrafficEventConfigWidget::CheckPlateCalibration(bool showMessages)
{
    // The plate and its Calibrate button are on the Plate tab, seldom the one Apply or the scene switch is
    // used on: the warning names it and brings it forward.
    auto fail = [this, showMessages](const QString& text, QWidget* field) {
        if (showMessages)
            ShowIvsMessage(2, FieldWarning(field, text), parentWidget());
        return false;
    };
    if (m_plateOperator->IsDrawing() || m_plateOperator->HasIncompleteShape())
        return fail(tr("Please complete plate shape drawing!"), m_videoWidget_Plate);
    if (m_nCurPresetId > 0) {
        MultiScenePlateItem* plate = ScenePlate(m_nCurPresetId);
        if (!plate || !plate->bCalibrated) {
            // The button is looked up by its object name because no member holds it. If the form
            // lacks it, the warning points at the plate picture instead.
            QWidget* calibrate = findChild<QPushButton*>(QStringLiteral("m_btnPlateCalib"));
            return fail(tr("Please complete calibration!"), calibrate ? calibrate : m_videoWidget_Plate);
        }
    }
    return true;
}

// The operators and the table let go of the shapes and lanes before these are deleted, since both
// keep plain pointers to them. Keep that order when adding to this.
void QIvsMultiSceneTrafficEventConfigWidget::ClearLanesAndPlates()
{
    m_laneOperator->Clear();
    const bool handler = m_bLaneTableHandler;
    m_bLaneTableHandler = false;
    ClearTableWidget(m_tblLaneLineWidget);
    m_bLaneTableHandler = handler;
    for (auto& entry : m_lanes)
        for (TrafficLaneItem* lane : entry.second)
            DeleteLaneItem(lane);
    m_lanes.clear();
    m_plateOperator->Clear();
    for (auto& entry : m_plates)
        DeletePlateItem(entry.second);
    m_plates.clear();
}
