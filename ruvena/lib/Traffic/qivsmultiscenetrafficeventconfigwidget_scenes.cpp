// Scenes on dome presets, the scene switch, dome steering and the tour of the multi-scene traffic editor.
#include "Traffic/qivsmultiscenetrafficeventconfigwidget.h"

#include <cstring>

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "Dialogs/qtourpositemwidget.h"
#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapeoperator.h"
#include "Traffic/ptzbuttons.h"
#include "Traffic/tourrows.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"

namespace {
// Used by AddTourRow when it is given a negative duration.
constexpr int kDefaultDuration = 10;
constexpr int kMaxDuration = 1440;

// The three boxes mirror the scene table: entry i belongs to scene row i. Rows and entries must be
// added and removed together, because the handlers use one index for both.
QList<QComboBox*> SceneCombos(QComboBox* lane, QComboBox* plate, QComboBox* rule)
{
    return {lane, plate, rule};
}
} // namespace

int QIvsMultiSceneTrafficEventConfigWidget::GetFreePresetId() const
{
    return FreeScenePresetOfRows(kMaxScenes, m_tblSceneWidget->rowCount(), [this](int row) { return SceneAt(row); });
}

QString QIvsMultiSceneTrafficEventConfigWidget::GetDefaultSceneName() const
{
    return FreeSceneNameOfRows(kMaxScenes, m_tblSceneWidget->rowCount(), [this](int row) { return SceneAt(row); });
}

// Adds a scene to the table, the three boxes, each tour row and the maps of lanes, plates and
// rules. With a stored entry it takes over preset and name; with null it picks free ones and saves
// the dome's position under the new preset. The row is not made current here; the caller does
// that.
QTableWidgetItem* QIvsMultiSceneTrafficEventConfigWidget::AddSceneRow(const IvsTrackScene* stored)
{
    auto* scene = new MultiSceneItem;
    if (stored) {
        scene->nId = stored->nPreset;
        // The length is bounded by the field, because a name that fills it completely has no
        // terminating zero.
        scene->strName = QString::fromLocal8Bit(stored->szName, int(qstrnlen(stored->szName, sizeof stored->szName)));
    } else {
        // Number and name are chosen before the scene gets its row, so the search sees the
        // existing scenes only.
        scene->nId = GetFreePresetId();
        scene->strName = GetDefaultSceneName();
        // The new scene is where the dome looks now.
        if (!DeviceSdk().PtzPresetOperation(long(m_login), m_channel, scene->nId, ""))
            ShowIvsMessage(2, tr("Set preset failed! Please save scene again!"), parentWidget());
    }

    auto* item = new QTableWidgetItem(scene->strName);
    // The table item carries the scene's pointer, which on_m_tblSceneWidget_itemChanged reads
    // back. It is set before the item enters the table, so setting it raises no change signal.
    item->setData(Qt::UserRole, qlonglong(reinterpret_cast<intptr_t>(scene)));
    const int row = m_tblSceneWidget->rowCount();
    const bool handler = m_bSceneTableHandler;
    m_bSceneTableHandler = false;
    m_tblSceneWidget->insertRow(row);
    m_tblSceneWidget->setItem(row, 0, item);
    m_bSceneTableHandler = handler;

    const bool comboHandler = m_bSceneComboHandler;
    // An entry added to an empty box becomes its current one, which would look like a scene picked
    // by the user.
    m_bSceneComboHandler = false;
    const QVariant data = qlonglong(reinterpret_cast<intptr_t>(scene));
    m_cmbScene_Lane->addItem(scene->strName, data);
    // An existing entry is kept, as lanes, plates or rules of this preset may have been loaded
    // before the scene. An empty entry is created otherwise, because methods such as
    // on_m_btnAddRule_clicked refuse a preset without one.
    if (!m_lanes.count(scene->nId))
        m_lanes[scene->nId] = QList<TrafficLaneItem*>();
    const bool tourHandler = m_bTourSceneHandler;
    // Adding a scene to a tour row can change the row's selected scene, and that must not switch
    // the scene table.
    m_bTourSceneHandler = false;
    for (int i = 0; i < m_tblTourPosWidget->rowCount(); ++i)
        if (QTourPosItemWidget* tour = TourRowWidget(i))
            tour->AddScene(scene);
    m_bTourSceneHandler = tourHandler;
    m_cmbScene_Plate->addItem(scene->strName, data);
    // A null plate stands for a scene that has none yet.
    if (!m_plates.count(scene->nId))
        m_plates[scene->nId] = nullptr;
    m_cmbScene_Rule->addItem(scene->strName, data);
    if (!m_rules.count(scene->nId))
        m_rules[scene->nId] = QList<MultiSceneRuleItem*>();
    // A combo that got its first item selected it; every combo follows the current scene row.
    for (QComboBox* combo : SceneCombos(m_cmbScene_Lane, m_cmbScene_Plate, m_cmbScene_Rule))
        combo->setCurrentIndex(CurrentSceneRow());
    m_bSceneComboHandler = comboHandler;
    return item;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnAddScene_clicked()
{
    // The current scene must be in order before a new one is added, since making the new row
    // current leaves it.
    if (!CheckScene(CurrentSceneRow(), true))
        return;
    if (m_tblSceneWidget->rowCount() >= kMaxScenes) {
        ShowIvsMessage(2, tr("Outrun max scene number!"), parentWidget());
        return;
    }
    QTableWidgetItem* item = AddSceneRow(nullptr);
    m_tblSceneWidget->setCurrentItem(item);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnSaveScene_clicked()
{
    MultiSceneItem* scene = SceneAt(CurrentSceneRow());
    if (!scene)
        return;
    // Stores the dome's present position under the scene's existing preset number, so lanes, plate
    // and rules stay tied to it.
    if (!DeviceSdk().PtzPresetOperation(long(m_login), m_channel, scene->nId, ""))
        ShowIvsMessage(2, tr("Set preset failed!"), parentWidget());
}

// Takes a scene apart in a fixed order: its lanes, plate and rules, then its entries in the boxes
// and the tour, then its row, the preset on the device and last the object. The object must
// outlive the rest, because the table item, the boxes and the tour rows refer to it.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnDeleteScene_clicked()
{
    const int row = CurrentSceneRow();
    MultiSceneItem* scene = SceneAt(row);
    if (!scene)
        return;
    m_bCheckBeforeSceneSwitch = false;
    const int presetId = scene->nId;
    // Everything of the scene leaves first, so that the switch to the next row never shows it.
    if (m_lanes.count(presetId)) {
        // The U-turn rules of the scene display lane shapes and are deleted further down, after
        // the lanes, so they have to let go of them first.
        AttachUturnLanes(presetId, false);
        // The operator and the table hold objects of the current scene only; for another scene
        // they must stay as they are.
        if (presetId == m_nCurPresetId) {
            m_laneOperator->Clear();
            const bool handler = m_bLaneTableHandler;
            m_bLaneTableHandler = false;
            ClearTableWidget(m_tblLaneLineWidget);
            m_bLaneTableHandler = handler;
        }
        for (TrafficLaneItem* lane : m_lanes[presetId])
            DeleteLaneItem(lane);
        m_lanes.erase(presetId);
    }
    if (m_plates.count(presetId)) {
        if (presetId == m_nCurPresetId)
            m_plateOperator->Clear();
        DeletePlateItem(m_plates[presetId]);
        m_plates.erase(presetId);
    }
    if (m_rules.count(presetId)) {
        // Rows and operator refer to the rule items, so both are emptied before the items are
        // deleted.
        if (presetId == m_nCurPresetId) {
            m_ruleOperator->Clear();
            const bool handler = m_bRuleTableHandler;
            m_bRuleTableHandler = false;
            ClearTableWidget(m_tblRulesWidget);
            m_bRuleTableHandler = handler;
        }
        for (MultiSceneRuleItem* rule : m_rules[presetId])
            DeleteRuleItem(rule);
        m_rules.erase(presetId);
    }
    const bool comboHandler = m_bSceneComboHandler;
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->removeItem(row);
    m_cmbScene_Plate->removeItem(row);
    m_cmbScene_Rule->removeItem(row);
    m_bSceneComboHandler = comboHandler;
    // Has to come while the row number still names this scene; after removeRow the next scene has
    // moved up to it.
    RemoveSceneFromTour(row);
    // The row that becomes current is shown without checks.
    m_nCurPresetId = -1;
    // Removing the row can run the change handler, which then sets m_nCurPresetId to the new
    // scene. If it is still -1 afterwards, the handler is called by hand. The -2 as previous row
    // differs from every row and from -1, so the handler's equality test lets the call through
    // even when no row is left.
    m_tblSceneWidget->removeRow(row);
    if (m_tblSceneWidget->rowCount() == 0 || m_nCurPresetId == -1)
        on_m_tblSceneWidget_currentCellChanged(CurrentSceneRow(), 0, -2, 0);
    DeviceSdk().PtzRemovePreset(long(m_login), m_channel, presetId);
    delete scene;
    m_bCheckBeforeSceneSwitch = true;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblSceneWidget_itemChanged(QTableWidgetItem* item)
{
    if (!item)
        return;
    MultiSceneItem* scene = reinterpret_cast<MultiSceneItem*>(item->data(Qt::UserRole).toLongLong());
    if (!scene)
        return;
    const int row = item->row();
    // The table item is the source of the name, and the object, the boxes and the tour rows follow
    // it. The name is not judged here; CheckSceneNames does that.
    scene->strName = item->text();
    for (QComboBox* combo : SceneCombos(m_cmbScene_Lane, m_cmbScene_Plate, m_cmbScene_Rule))
        if (row < combo->count())
            combo->setItemText(row, scene->strName);
    for (int i = 0; i < m_tblTourPosWidget->rowCount(); ++i)
        if (QTourPosItemWidget* tour = TourRowWidget(i))
            tour->UpdateSceneText(row);
}

// The single place where the current scene changes: the boxes and the tour rows switch scenes by
// moving this table's current cell. Leaving a scene that fails its check is refused, unless the
// caller has already checked it and turned the flag off.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblSceneWidget_currentCellChanged(int currentRow, int, int previousRow,
                                                                                     int)
{
    if (!IsReady() || !m_bSceneTableHandler || currentRow == previousRow)
        return;
    if (m_bCheckBeforeSceneSwitch && !CheckScene(previousRow, true)) {
        // The flag can be set to true afterwards without saving it, because the handler got past
        // the first test only with it on. As with the rules, the selection may follow the current
        // cell later, so the reselect flag has it corrected.
        m_bSceneTableHandler = false;
        m_tblSceneWidget->setCurrentCell(previousRow, 0);
        m_bSceneTableHandler = true;
        m_bSceneReselect = true;
        return;
    }
    MultiSceneItem* scene = SceneAt(currentRow);
    // Without a scene the preset is -1, and the calls below then empty the pages. The preset is
    // set first because methods they trigger read it. The dome moves last, in SelectScene.
    m_nCurPresetId = scene ? scene->nId : -1;
    ShowSceneLanes(m_nCurPresetId);
    SelectTourRowOfScene(m_nCurPresetId);
    ShowScenePlate(m_nCurPresetId);
    ShowSceneRules(m_nCurPresetId);
    SelectScene(scene);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblSceneWidget_itemSelectionChanged()
{
    if (!IsReady() || !m_bSceneReselect)
        return;
    // Cleared first, because setting the cell can raise this signal again.
    m_bSceneReselect = false;
    const bool handler = m_bSceneTableHandler;
    m_bSceneTableHandler = false;
    m_tblSceneWidget->setCurrentCell(m_tblSceneWidget->currentRow(), 0);
    m_bSceneTableHandler = handler;
}

void QIvsMultiSceneTrafficEventConfigWidget::SelectScene(MultiSceneItem* scene)
{
    m_bSceneComboHandler = false;
    const QVariant data = qlonglong(reinterpret_cast<intptr_t>(scene));
    // The entry is found by the scene's pointer, so equal names cannot confuse it. A null scene
    // leaves the boxes without a selection.
    for (QComboBox* combo : SceneCombos(m_cmbScene_Lane, m_cmbScene_Plate, m_cmbScene_Rule))
        combo->setCurrentIndex(scene ? combo->findData(data) : -1);
    m_bSceneComboHandler = true;
    // A failure only warns: the scene stays selected although the dome did not move.
    if (scene && !DeviceSdk().PtzGotoPreset(long(m_login), m_channel, scene->nId))
        ShowIvsMessage(2, tr("Go to preset failed!"), parentWidget());
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_cmbScene_currentIndexChanged(int currentIndex)
{
    if (!IsReady() || !m_bSceneComboHandler)
        return;
    const int row = CurrentSceneRow();
    // Also ends the echo when a box is set to the row that is already current.
    if (currentIndex == row)
        return;
    // Checking here and not in the table's handler lets a refusal put back the boxes while the
    // table has not moved at all.
    if (CheckScene(row, true)) {
        // The switch runs without asking again.
        m_bCheckBeforeSceneSwitch = false;
        m_tblSceneWidget->setCurrentCell(currentIndex, 0);
        m_bCheckBeforeSceneSwitch = true;
        return;
    }
    // The box that was used already shows the refused scene, so the boxes are set back to the row
    // that stays current.
    m_bSceneComboHandler = false;
    for (QComboBox* combo : SceneCombos(m_cmbScene_Lane, m_cmbScene_Plate, m_cmbScene_Rule))
        combo->setCurrentIndex(row);
    m_bSceneComboHandler = true;
}

bool QIvsMultiSceneTrafficEventConfigWidget::CheckSceneNames(int sceneRow, bool showMessages)
{
    // The helper reads the names through the callback; a row without a scene counts as one with an
    // empty name.
    const QString refusal = SceneNameRefusal(
        m_tblSceneWidget->rowCount(), [this](int row) { return SceneAt(row) ? SceneAt(row)->strName : QString(); },
        sceneRow);
    if (refusal.isEmpty())
        return true;
    if (showMessages)
        ShowIvsMessage(2, refusal, parentWidget());
    return false;
}

void QIvsMultiSceneTrafficEventConfigWidget::ClearScenes()
{
    // The pointers are collected first, since SceneAt reaches them through the table items, which
    // are about to go. The objects are deleted at the end, when the tour rows, the table and the
    // boxes no longer refer to them. Lanes, plates and rules are not touched here; ClearRules, for
    // example, handles the rules.
    QList<MultiSceneItem*> scenes;
    for (int row = 0; row < m_tblSceneWidget->rowCount(); ++row)
        if (MultiSceneItem* scene = SceneAt(row))
            scenes << scene;
    const bool handler = m_bSceneTableHandler;
    m_bSceneTableHandler = false;
    // Tour rows point at the scenes: they go first.
    const bool tourHandler = m_bTourTableHandler;
    m_bTourTableHandler = false;
    ClearTableWidget(m_tblTourPosWidget);
    m_bTourTableHandler = tourHandler;
    ClearTableWidget(m_tblSceneWidget);
    m_bSceneTableHandler = handler;
    const bool comboHandler = m_bSceneComboHandler;
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->clear();
    m_cmbScene_Plate->clear();
    m_cmbScene_Rule->clear();
    m_bSceneComboHandler = comboHandler;
    qDeleteAll(scenes);
    m_nCurPresetId = -1;
}

// --- dome steering ---------------------------------------------------------------------------------------------

void QIvsMultiSceneTrafficEventConfigWidget::SetupPtzButtons()
{
    // Both sets of buttons steer the same canvas. The arrays come from temporary vectors and may
    // be gone once the calls return.
    BindPtzButtons(m_ptzButtons, m_btnPTZ.toVector().constData(), m_btnPTZ.size(), m_videoWidget_PTZScene);
    BindPtzButtons(m_ptzPlateButtons, m_btnPTZPlate.toVector().constData(), m_btnPTZPlate.size(),
                   m_videoWidget_PTZScene);
    for (QSlider* slider : {m_hsSpeed, m_hsSpeed_Plate})
        InitPtzSpeedSlider(slider);
}

// The two speed sliders mirror each other, and the comparison ends the echo. Moving this one from
// 3 to 5 sets the other to 5, whose slot finds both equal and stops; then 5 goes to the canvas.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_hsSpeed_valueChanged(int nValue)
{
    if (m_hsSpeed_Plate->value() != nValue)
        m_hsSpeed_Plate->setValue(nValue);
    m_videoWidget_PTZScene->SetPtzDevice(int(m_login), m_channel, m_hsSpeed->value());
}

// Does not pass the speed on itself: setting m_hsSpeed runs that slider's slot, which does.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_hsSpeed_Plate_valueChanged(int nValue)
{
    if (m_hsSpeed->value() != nValue)
        m_hsSpeed->setValue(nValue);
}

// --- tour ------------------------------------------------------------------------------------------------------

QTourPosItemWidget* QIvsMultiSceneTrafficEventConfigWidget::TourRowWidget(int row) const
{
    return TourPointAt(m_tblTourPosWidget, row);
}

QTourPosItemWidget* QIvsMultiSceneTrafficEventConfigWidget::AddTourRow(int presetId, int duration)
{
    auto* tour = new QTourPosItemWidget;
    tour->SetDurationRange(1, kMaxDuration);
    tour->ClearScenes();
    // Scenes are added in table order, so a tour row's scene index is also the scene's row;
    // on_m_tblTourPosWidget_currentCellChanged uses it as such.
    for (int row = 0; row < m_tblSceneWidget->rowCount(); ++row)
        if (MultiSceneItem* scene = SceneAt(row))
            tour->AddScene(scene);
    // Selected before the signal is connected, so the initial choice does not arrive in
    // TourSceneChanged.
    tour->SelectSceneById(presetId);
    // A negative duration asks for the default, so -1 gives 10. A stored duration, 0 included, is
    // passed on unchanged.
    tour->SetDuration(duration < 0 ? kDefaultDuration : duration);
    // A stored point whose preset names no scene keeps its preset for the write (the row shows no scene).
    tour->setProperty("StoredPreset", presetId);
    const int row = m_tblTourPosWidget->rowCount();
    // The index counts from 0 and the title from 1: the first row has index 0 and shows 1.
    tour->SetIndex(row);
    tour->SetTitle(QStringLiteral("%1").arg(row + 1));
    connect(tour, &QTourPosItemWidget::SceneChanged, this, &QIvsMultiSceneTrafficEventConfigWidget::TourSceneChanged);
    const bool handler = m_bTourTableHandler;
    m_bTourTableHandler = false;
    m_tblTourPosWidget->insertRow(row);
    m_tblTourPosWidget->setCellWidget(row, 0, tour);
    m_tblTourPosWidget->setRowHeight(row, tour->sizeHint().height());
    m_bTourTableHandler = handler;
    return tour;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnAddTourPos_clicked()
{
    if (m_nCurPresetId <= 0)
        return;
    if (m_tblTourPosWidget->rowCount() >= kMaxTourPoints) {
        ShowIvsMessage(2, tr("Outrun max tour count!"), parentWidget());
        return;
    }
    // The new point visits the current scene, so it can be selected with the handler off: there is
    // no scene to switch to.
    AddTourRow(m_nCurPresetId, -1);
    const bool handler = m_bTourTableHandler;
    m_bTourTableHandler = false;
    m_tblTourPosWidget->setCurrentCell(m_tblTourPosWidget->rowCount() - 1, 0);
    m_bTourTableHandler = handler;
}

void QIvsMultiSceneTrafficEventConfigWidget::RenumberTourRows()
{
    // Needed after a removal, because TourSceneChanged compares the number a row reports with the
    // table's current row.
    NumberTourRows(m_tblTourPosWidget);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnDeleteTourPos_clicked()
{
    const int row = m_tblTourPosWidget->currentRow();
    if (m_nCurPresetId <= 0 || row < 0)
        return;
    const bool handler = m_bTourTableHandler;
    m_bTourTableHandler = false;
    // Checked without messages, as the user asked to delete a point and not to leave the scene.
    if (!CheckScene(CurrentSceneRow(), false)) {
        // The current scene cannot be left: the row after the deleted one must not take the dome elsewhere.
        m_tblTourPosWidget->setCurrentCell(FirstTourRowOf(m_tblTourPosWidget, m_nCurPresetId, row), 0);
    }
    if (QWidget* widget = m_tblTourPosWidget->cellWidget(row, 0)) {
        m_tblTourPosWidget->removeCellWidget(row, 0);
        delete widget;
    }
    m_tblTourPosWidget->removeRow(row);
    // The rows are renumbered while the handler is still off, so the call below works on rows
    // whose numbers are right again.
    RenumberTourRows();
    m_bTourTableHandler = handler;
    // The row that became current visits another scene: go there as a selection would.
    const int now = m_tblTourPosWidget->currentRow();
    // The handler was off during the removal, so the change is passed on by hand. The -2 cannot
    // equal a row, so the call is not dropped as no change.
    if (now >= 0)
        on_m_tblTourPosWidget_currentCellChanged(now, 0, -2, 0);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblTourPosWidget_currentCellChanged(int currentRow, int, int previousRow,
                                                                                      int)
{
    if (!IsReady() || !m_bTourTableHandler || currentRow < 0 || currentRow == previousRow)
        return;
    QTourPosItemWidget* tour = TourRowWidget(currentRow);
    if (!tour)
        return;
    const int sceneRow = tour->GetCurrentSceneIndex();
    // Several points may visit the same scene, and moving between them leaves the scene table
    // alone. A negative index means that the row shows no scene, so there is nowhere to switch to.
    if (sceneRow == CurrentSceneRow() || sceneRow < 0)
        return;
    if (CheckScene(CurrentSceneRow(), true)) {
        // The check has just passed, so the scene table is told not to repeat it.
        m_bCheckBeforeSceneSwitch = false;
        m_tblSceneWidget->setCurrentCell(sceneRow, 0);
        m_bCheckBeforeSceneSwitch = true;
        return;
    }
    // The scene stays, so the tour goes back to the row it came from, and the reselect flag
    // corrects a selection that follows later.
    m_bTourTableHandler = false;
    m_tblTourPosWidget->setCurrentCell(previousRow, 0);
    m_bTourTableHandler = true;
    m_bTourReselect = true;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblTourPosWidget_itemSelectionChanged()
{
    if (!IsReady() || !m_bTourReselect)
        return;
    m_bTourReselect = false;
    const bool handler = m_bTourTableHandler;
    m_bTourTableHandler = false;
    m_tblTourPosWidget->setCurrentCell(m_tblTourPosWidget->currentRow(), 0);
    m_bTourTableHandler = handler;
}

void QIvsMultiSceneTrafficEventConfigWidget::TourSceneChanged(int nTourPos, int nSceneIndex)
{
    // Only the current tour row steers the scene table. A change in another row just alters where
    // that point goes.
    if (!IsReady() || !m_bTourSceneHandler || nTourPos != m_tblTourPosWidget->currentRow())
        return;
    QTourPosItemWidget* tour = TourRowWidget(nTourPos);
    if (!tour)
        return;
    if (nSceneIndex == CurrentSceneRow())
        return;
    if (CheckScene(CurrentSceneRow(), true)) {
        m_bCheckBeforeSceneSwitch = false;
        m_tblSceneWidget->setCurrentCell(nSceneIndex, 0);
        m_bCheckBeforeSceneSwitch = true;
        return;
    }
    m_bTourSceneHandler = false;
    // After a refusal the row shows the current scene again; the flag keeps this correction from
    // coming back as a new change.
    tour->SelectSceneById(m_nCurPresetId);
    m_bTourSceneHandler = true;
}

void QIvsMultiSceneTrafficEventConfigWidget::SelectTourRowOfScene(int presetId)
{
    // A row that already visits the scene is kept. If rows 0 and 2 both visit preset 4 and row 2
    // is current, jumping to the first match would wrongly move the user to row 0.
    if (TourRowVisits(m_tblTourPosWidget, m_tblTourPosWidget->currentRow(), presetId))
        return;
    const bool handler = m_bTourTableHandler;
    m_bTourTableHandler = false;
    m_tblTourPosWidget->setCurrentCell(FirstTourRowOf(m_tblTourPosWidget, presetId), 0);
    m_bTourTableHandler = handler;
}

void QIvsMultiSceneTrafficEventConfigWidget::RemoveSceneFromTour(int sceneRow)
{
    const bool handler = m_bTourTableHandler;
    const bool sceneHandler = m_bTourSceneHandler;
    // Taking a scene out can change a row's selected scene as well as the table's rows, so both
    // handlers are held off.
    m_bTourTableHandler = false;
    m_bTourSceneHandler = false;
    RemoveSceneFromTourRows(m_tblTourPosWidget, sceneRow);
    m_bTourSceneHandler = sceneHandler;
    m_bTourTableHandler = handler;
}

void QIvsMultiSceneTrafficEventConfigWidget::GetTrackSceneFromUI()
{
    m_trackScene.nSize = int32_t(sizeof m_trackScene);
    m_trackScene.nSceneCount = 0;
    // Entries left from an earlier call are wiped, so that after a deletion no old scene remains
    // behind the new count.
    for (IvsTrackScene& entry : m_trackScene.scenes)
        std::memset(static_cast<void*>(&entry), 0, sizeof entry);
    for (int row = 0; row < m_tblSceneWidget->rowCount() && row < kIvsMaxTrackScenes; ++row) {
        MultiSceneItem* scene = SceneAt(row);
        if (!scene)
            continue;
        // The slot comes from the count and not from the row, so a row without a scene leaves no
        // gap: scenes in rows 0 and 2 fill slots 0 and 1.
        IvsTrackScene& entry = m_trackScene.scenes[m_trackScene.nSceneCount++];
        entry.nSize = int32_t(sizeof entry);
        entry.nPreset = scene->nId;
        CopyTextToField(scene->strName, entry.szName, int(sizeof entry.szName));
    }
    m_trackScene.nTourSize = 136;
    m_trackScene.nTourReserved = 0;
    m_trackScene.nTourPointCount = 0;
    for (IvsTourPoint& point : m_trackScene.tourPoints)
        std::memset(static_cast<void*>(&point), 0, sizeof point);
    m_trackScene.nTourTail = 0;
    // Points are written in the order of the rows, which is the order of the tour, and rows beyond
    // kIvsMaxTourPoints are left out.
    for (int row = 0; row < m_tblTourPosWidget->rowCount() && row < kIvsMaxTourPoints; ++row) {
        QTourPosItemWidget* tour = TourRowWidget(row);
        if (!tour)
            continue;
        IvsTourPoint& point = m_trackScene.tourPoints[m_trackScene.nTourPointCount++];
        point.nSize = int32_t(sizeof point);
        // A row without a scene (its stored preset matched none) keeps the preset it was loaded with.
        point.nPreset = tour->GetCurrentScene() ? tour->GetCurrentScene()->nId : tour->property("StoredPreset").toInt();
        point.nStayTime = tour->GetDuration();
    }
}
