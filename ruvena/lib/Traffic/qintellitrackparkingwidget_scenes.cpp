// The scenes of the parking page: the scene table on dome presets, the scene choosers, the single-scene
// choice and the tour, the PTZ controls, scene switching and the scene-name check.
#include "Traffic/qintellitrackparkingwidget.h"

#include <cstring>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "Dialogs/qtourpositemwidget.h"
#include "Drawing/qptzdrawwidget.h"
#include "Traffic/parkingpagesteps.h"
#include "Traffic/ptzbuttons.h"
#include "Traffic/tourrows.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qradioitemwidget.h"
#include "netsdk/ivsintellitrack.h"

namespace {
constexpr int kPresetWaitMs = 1000;

qlonglong ItemData(const void* object)
{
    return qlonglong(reinterpret_cast<quintptr>(object));
}

QString RecordText(const char* text, size_t size)
{
    return QString::fromLocal8Bit(text, int(strnlen(text, size)));
}
} // namespace

ParkingSceneItem* QIntelliTrackParkingWidget::SceneAtRow(int row) const
{
    QTableWidgetItem* item = row >= 0 ? m_tblSceneWidget->item(row, 0) : nullptr;
    return item ? reinterpret_cast<ParkingSceneItem*>(quintptr(item->data(Qt::UserRole).toLongLong())) : nullptr;
}

QRadioItemWidget* QIntelliTrackParkingWidget::SingleSceneRow(int row) const
{
    return row >= 0 ? qobject_cast<QRadioItemWidget*>(m_tblSingleSceneWidget->cellWidget(row, 0)) : nullptr;
}

QTourPosItemWidget* QIntelliTrackParkingWidget::TourRow(int row) const
{
    return TourPointAt(m_tblTourPosWidget, row);
}

int QIntelliTrackParkingWidget::GetFreePresetId() const
{
    return FreeScenePresetOfRows(kMaxScenes, m_tblSceneWidget->rowCount(), [this](int row) { return SceneAtRow(row); });
}

QString QIntelliTrackParkingWidget::GetDefaultSceneName() const
{
    return FreeSceneNameOfRows(kMaxScenes, m_tblSceneWidget->rowCount(), [this](int row) { return SceneAtRow(row); });
}

QTableWidgetItem* QIntelliTrackParkingWidget::AddSceneRow(const IvsTrackScene* entry)
{
    ParkingSceneItem* scene = new ParkingSceneItem;
    if (entry) {
        scene->nId = entry->nPreset;
        scene->strName = RecordText(entry->szName, sizeof(entry->szName));
    } else {
        scene->nId = GetFreePresetId();
        scene->strName = GetDefaultSceneName();
        // The dome's present view becomes the scene's preset at once.
        if (!m_deviceSdk.OperateScenePresetEx(m_login, m_channel, scene->nId, kPresetWaitMs))
            ShowIvsMessage(2, tr("Set preset failed! Please save scene again!"), nullptr);
    }
    QTableWidgetItem* item = new QTableWidgetItem(scene->strName);
    item->setData(Qt::UserRole, ItemData(scene));
    const int row = m_tblSceneWidget->rowCount();
    m_tblSceneWidget->insertRow(row);
    m_tblSceneWidget->setItem(row, 0, item);

    // The first item of an empty chooser becomes its current one: not an operator's choice.
    const bool comboHandler = m_bSceneComboHandler;
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->addItem(scene->strName, ItemData(scene));
    if (!m_laneMap.contains(scene->nId))
        m_laneMap.insert(scene->nId, {});
    AddSingleSceneRow(scene);
    m_bTourSceneHandler = false;
    for (int r = 0; r < m_tblTourPosWidget->rowCount(); ++r) {
        QTourPosItemWidget* tour = TourRow(r);
        if (!tour)
            continue;
        const bool chosen = tour->GetCurrentScene() != nullptr;
        tour->AddScene(scene);
        // A row without a scene keeps its preset: it takes the new scene only when that is its preset.
        if (!chosen)
            tour->SelectSceneById(tour->property(kTourPresetProperty).toInt());
    }
    m_bTourSceneHandler = true;
    m_cmbScene_Rule->addItem(scene->strName, ItemData(scene));
    if (!m_ruleMap.contains(scene->nId))
        m_ruleMap.insert(scene->nId, {});
    m_bSceneComboHandler = comboHandler;
    return item;
}

void QIntelliTrackParkingWidget::AddSingleSceneRow(ParkingSceneItem* scene)
{
    QRadioItemWidget* widget = new QRadioItemWidget;
    widget->SetText(scene->strName);
    widget->SetData(ItemData(scene));
    m_singleSceneGroup.addButton(widget->GetRadioButton());
    m_bSingleSceneHandler = false;
    const int row = m_tblSingleSceneWidget->rowCount();
    m_tblSingleSceneWidget->insertRow(row);
    m_tblSingleSceneWidget->setCellWidget(row, 0, widget);
    m_bSingleSceneHandler = true;
    if (row == 0)
        widget->SetChecked(true);
}

QTourPosItemWidget* QIntelliTrackParkingWidget::AddTourRow(int presetId, int duration)
{
    QTourPosItemWidget* widget = new QTourPosItemWidget;
    widget->SetDurationRange(1, 1440);
    for (int row = 0; row < m_tblSceneWidget->rowCount(); ++row)
        widget->AddScene(SceneAtRow(row));
    widget->SelectSceneById(presetId);
    widget->setProperty(kTourPresetProperty, presetId);
    widget->SetDuration(duration < 0 ? 10 : duration);
    const int row = m_tblTourPosWidget->rowCount();
    widget->SetIndex(row);
    widget->SetTitle(QStringLiteral("%1").arg(row + 1));
    connect(widget, &QTourPosItemWidget::SceneChanged, this, &QIntelliTrackParkingWidget::TourSceneChanged);
    m_tblTourPosWidget->insertRow(row);
    m_tblTourPosWidget->setCellWidget(row, 0, widget);
    return widget;
}

void QIntelliTrackParkingWidget::ShowSceneList()
{
    if (!m_pSceneRecord)
        return;
    const int scenes = std::clamp(m_pSceneRecord->nSceneCount, 0, int(kIvsMaxTrackScenes));
    for (int i = 0; i < scenes; ++i)
        AddSceneRow(&m_pSceneRecord->scenes[i]);
    for (int row = 0; row < m_tblSingleSceneWidget->rowCount(); ++row) {
        const ParkingSceneItem* scene = SceneAtRow(row);
        if (scene && scene->nId == m_pSceneRecord->nSinglePreset) {
            if (QRadioItemWidget* widget = SingleSceneRow(row))
                widget->SetChecked(true);
            break;
        }
    }
    const int points = std::clamp(m_pSceneRecord->nTourPointCount, 0, int(kIvsMaxTourPoints));
    for (int i = 0; i < points; ++i)
        AddTourRow(m_pSceneRecord->tourPoints[i].nPreset, m_pSceneRecord->tourPoints[i].nStayTime);
}

void QIntelliTrackParkingWidget::ClearScenes()
{
    for (int row = m_tblSceneWidget->rowCount() - 1; row >= 0; --row) {
        ParkingSceneItem* scene = SceneAtRow(row);
        m_tblSceneWidget->removeRow(row);
        delete scene;
    }
    const bool comboHandler = m_bSceneComboHandler;
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->clear();
    m_cmbScene_Rule->clear();
    m_bSceneComboHandler = comboHandler;
    m_nCurrentSceneId = -1;
    ClearTableWidget(m_tblTourPosWidget);
    for (QAbstractButton* button : m_singleSceneGroup.buttons())
        m_singleSceneGroup.removeButton(button);
    ClearTableWidget(m_tblSingleSceneWidget);
}

void QIntelliTrackParkingWidget::SetSceneCombosIndex(int index)
{
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->setCurrentIndex(index);
    m_cmbScene_Rule->setCurrentIndex(index);
    m_bSceneComboHandler = true;
}

void QIntelliTrackParkingWidget::SelectScene(ParkingSceneItem* scene)
{
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->setCurrentIndex(scene ? m_cmbScene_Lane->findData(ItemData(scene)) : -1);
    m_cmbScene_Rule->setCurrentIndex(scene ? m_cmbScene_Rule->findData(ItemData(scene)) : -1);
    m_bSceneComboHandler = true;
    if (scene && !m_deviceSdk.OperateScenePreset(m_login, m_channel, scene->nId, kPresetWaitMs))
        ShowIvsMessage(2, tr("Go to preset failed!"), nullptr);
}

void QIntelliTrackParkingWidget::SelectSingleSceneRow(int sceneId)
{
    m_bSingleSceneHandler = false;
    for (int row = 0; row < m_tblSingleSceneWidget->rowCount(); ++row) {
        const ParkingSceneItem* scene = SceneAtRow(row);
        if (scene && scene->nId == sceneId)
            m_tblSingleSceneWidget->setCurrentCell(row, 0);
    }
    m_bSingleSceneHandler = true;
}

void QIntelliTrackParkingWidget::SelectTourRowOfScene(int sceneId)
{
    if (TourRowVisits(m_tblTourPosWidget, m_tblTourPosWidget->currentRow(), sceneId))
        return;
    SelectRowWithout(m_tblTourPosWidget, FirstTourRowOf(m_tblTourPosWidget, sceneId), m_bTourTableHandler);
}

void QIntelliTrackParkingWidget::SwitchToSceneRow(int row)
{
    ParkingSceneItem* scene = SceneAtRow(row);
    m_nCurrentSceneId = scene ? scene->nId : -1;
    ShowSceneLanes(m_nCurrentSceneId);
    SelectSingleSceneRow(m_nCurrentSceneId);
    SelectTourRowOfScene(m_nCurrentSceneId);
    ShowSceneRules(m_nCurrentSceneId);
    SelectScene(scene);
}

void QIntelliTrackParkingWidget::on_m_tblSceneWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bReady || !m_bSceneTableHandler || row == previousRow)
        return;
    if (m_bSceneValidateOnSwitch && !CheckScene(previousRow, true)) {
        PutBackRow(m_tblSceneWidget, previousRow, m_bSceneTableHandler, m_bSceneRestore);
        return;
    }
    SwitchToSceneRow(row);
}

void QIntelliTrackParkingWidget::on_m_tblSceneWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblSceneWidget, m_bSceneRestore);
}

void QIntelliTrackParkingWidget::on_m_tblSceneWidget_itemChanged(QTableWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    ParkingSceneItem* scene = SceneAtRow(row);
    if (!scene || m_tblSceneWidget->item(row, 0) != item)
        return;
    scene->strName = item->text();
    // A row being added reports its item before the other lists hold the scene: they are left alone.
    if (row < m_cmbScene_Lane->count())
        m_cmbScene_Lane->setItemText(row, scene->strName);
    if (row < m_cmbScene_Rule->count())
        m_cmbScene_Rule->setItemText(row, scene->strName);
    if (QRadioItemWidget* single = SingleSceneRow(row))
        single->SetText(scene->strName);
    for (int r = 0; r < m_tblTourPosWidget->rowCount(); ++r)
        if (QTourPosItemWidget* tour = TourRow(r))
            tour->UpdateSceneText(row);
}

void QIntelliTrackParkingWidget::on_m_cmbScene_currentIndexChanged(int index)
{
    if (!m_bReady || !m_bSceneComboHandler)
        return;
    if (CheckScene(m_tblSceneWidget->currentRow(), true)) {
        m_tblSceneWidget->setCurrentCell(index, 0);
        return;
    }
    SetSceneCombosIndex(m_tblSceneWidget->currentRow());
}

void QIntelliTrackParkingWidget::on_m_tblSingleSceneWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bReady || !m_bSingleSceneHandler || row == previousRow || row < 0)
        return;
    if (CheckScene(m_tblSceneWidget->currentRow(), true)) {
        m_tblSceneWidget->setCurrentCell(row, 0);
        return;
    }
    PutBackRow(m_tblSingleSceneWidget, previousRow, m_bSingleSceneHandler, m_bSingleSceneRestore);
}

void QIntelliTrackParkingWidget::on_m_tblSingleSceneWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblSingleSceneWidget, m_bSingleSceneRestore);
}

void QIntelliTrackParkingWidget::on_m_tblTourPosWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bReady || !m_bTourTableHandler || row == previousRow || row < 0)
        return;
    const QTourPosItemWidget* tour = TourRow(row);
    const int sceneIndex = tour ? tour->GetCurrentSceneIndex() : -1;
    // A row without a scene (its preset matched none) leads nowhere.
    if (sceneIndex < 0 || sceneIndex == m_tblSceneWidget->currentRow())
        return;
    if (CheckScene(m_tblSceneWidget->currentRow(), true)) {
        m_tblSceneWidget->setCurrentCell(sceneIndex, 0);
        return;
    }
    PutBackRow(m_tblTourPosWidget, previousRow, m_bTourTableHandler, m_bTourRestore);
}

void QIntelliTrackParkingWidget::on_m_tblTourPosWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblTourPosWidget, m_bTourRestore);
}

void QIntelliTrackParkingWidget::TourSceneChanged(int row, int sceneIndex)
{
    if (!m_bReady || !m_bTourSceneHandler || row != m_tblTourPosWidget->currentRow())
        return;
    if (CheckScene(m_tblSceneWidget->currentRow(), true)) {
        m_tblSceneWidget->setCurrentCell(sceneIndex, 0);
        return;
    }
    m_bTourSceneHandler = false;
    if (QTourPosItemWidget* tour = TourRow(row))
        tour->SelectSceneById(m_nCurrentSceneId);
    m_bTourSceneHandler = true;
}

void QIntelliTrackParkingWidget::on_m_btnAddScene_clicked()
{
    if (!CheckScene(m_tblSceneWidget->currentRow(), true))
        return;
    if (m_tblSceneWidget->rowCount() >= kMaxScenes) {
        ShowIvsMessage(2, tr("Outrun max scene number!"), this);
        return;
    }
    m_tblSceneWidget->setCurrentItem(AddSceneRow(nullptr));
}

void QIntelliTrackParkingWidget::on_m_btnDeleteScene_clicked()
{
    const int row = m_tblSceneWidget->currentRow();
    ParkingSceneItem* scene = SceneAtRow(row);
    if (!scene)
        return;
    const int id = scene->nId;
    m_bSceneValidateOnSwitch = false;
    m_tblSceneWidget->removeRow(row);
    // The table may take the next row as current without reporting a change of row: the scene it shows
    // now must not be the one going away.
    if (m_nCurrentSceneId == id)
        SwitchToSceneRow(m_tblSceneWidget->currentRow());
    RemoveSceneLanes(id);
    m_bSceneComboHandler = false;
    m_cmbScene_Lane->removeItem(row);
    m_bSceneComboHandler = true;
    RemoveSingleSceneRow(row);
    RemoveSceneFromTour(row);
    RemoveSceneRules(id);
    m_bSceneComboHandler = false;
    m_cmbScene_Rule->removeItem(row);
    m_bSceneComboHandler = true;
    m_deviceSdk.PtzRemovePreset(m_login, m_channel, id & 0xFF);
    delete scene;
    m_bSceneValidateOnSwitch = true;
}

void QIntelliTrackParkingWidget::RemoveSingleSceneRow(int row)
{
    m_bSingleSceneHandler = false;
    if (QRadioItemWidget* widget = SingleSceneRow(row)) {
        m_singleSceneGroup.removeButton(widget->GetRadioButton());
        m_tblSingleSceneWidget->removeCellWidget(row, 0);
    }
    if (row >= 0 && row < m_tblSingleSceneWidget->rowCount())
        m_tblSingleSceneWidget->removeRow(row);
    if (m_tblSingleSceneWidget->rowCount() > 0 && !m_singleSceneGroup.checkedButton())
        if (QRadioItemWidget* first = SingleSceneRow(0))
            first->SetChecked(true);
    m_bSingleSceneHandler = true;
}

void QIntelliTrackParkingWidget::RenumberTourRows()
{
    NumberTourRows(m_tblTourPosWidget);
}

void QIntelliTrackParkingWidget::RemoveSceneFromTour(int sceneRow)
{
    // The choosers lose an item while the page changes them: no row reports a choice.
    m_bTourTableHandler = false;
    m_bTourSceneHandler = false;
    RemoveSceneFromTourRows(m_tblTourPosWidget, sceneRow);
    m_bTourSceneHandler = true;
    m_bTourTableHandler = true;
}

void QIntelliTrackParkingWidget::on_m_btnSaveScene_clicked()
{
    const ParkingSceneItem* scene = SceneAtRow(m_tblSceneWidget->currentRow());
    if (scene && !m_deviceSdk.OperateScenePresetEx(m_login, m_channel, scene->nId, kPresetWaitMs))
        ShowIvsMessage(2, tr("Set preset failed!"), nullptr);
}

void QIntelliTrackParkingWidget::on_m_hsSpeed_valueChanged(int value)
{
    if (CheckUI())
        m_videoWidget_PTZScene->SetPtzDevice(int(m_login), m_channel, value);
}

void QIntelliTrackParkingWidget::on_m_btnAddTourPos_clicked()
{
    if (m_nCurrentSceneId < 1)
        return;
    if (m_tblTourPosWidget->rowCount() >= kMaxTourPoints) {
        ShowIvsMessage(2, tr("Outrun max tour count!"), this);
        return;
    }
    AddTourRow(m_nCurrentSceneId, -1);
    m_tblTourPosWidget->setCurrentCell(m_tblTourPosWidget->rowCount() - 1, 0);
}

void QIntelliTrackParkingWidget::on_m_btnDeleteTourPos_clicked()
{
    const int row = m_tblTourPosWidget->currentRow();
    if (m_nCurrentSceneId < 1 || row < 0)
        return;
    const bool sceneValid = CheckScene(m_tblSceneWidget->currentRow(), false);
    if (!sceneValid) {
        // The scene cannot be left: another row of it becomes current (or none), so that the removal
        // switches to no other scene.
        m_bTourTableHandler = false;
        m_tblTourPosWidget->setCurrentCell(FirstTourRowOf(m_tblTourPosWidget, m_nCurrentSceneId, row), 0);
    }
    m_tblTourPosWidget->removeCellWidget(row, 0);
    m_tblTourPosWidget->removeRow(row);
    m_bTourTableHandler = true;
    RenumberTourRows();
}

void QIntelliTrackParkingWidget::SetSceneCategory(const QString& category)
{
    if (!CheckUI())
        return;
    m_strCategory = category;
    const int tab = m_tabMainWidget->indexOf(m_wTourPage);
    if (category == QLatin1String("SingleScene")) {
        m_tabMainWidget->setTabText(tab, tr("Scene Choice"));
        m_stackedTourWidget->setCurrentIndex(0);
    } else if (category == QLatin1String("MultiScene")) {
        m_tabMainWidget->setTabText(tab, tr("Tour Configuration"));
        m_stackedTourWidget->setCurrentIndex(1);
    }
}

void QIntelliTrackParkingWidget::InitPtzButtons()
{
    BindPtzButtons(&m_ptzGroup, m_ptzButtons, kPtzButtonCount, m_videoWidget_PTZScene);
}

bool QIntelliTrackParkingWidget::CheckSceneNames(int row, bool showMessages)
{
    const QString refusal = SceneNameRefusal(
        m_tblSceneWidget->rowCount(), [this](int r) { return SceneAtRow(r) ? SceneAtRow(r)->strName : QString(); },
        row);
    if (refusal.isEmpty())
        return true;
    Warn(refusal, parentWidget(), showMessages);
    return false;
}
