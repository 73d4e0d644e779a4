// Scenes on dome presets, the scene switch with its check, the six scene selectors, the dome controls and
// the day and night times of a scene.
#include "Traffic/qsdtrafficeventwidget.h"

#include <cstring>

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Records/daynightperiods.h"
#include "Records/ivsrecordprep.h"
#include "Traffic/daynightwarning.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsintellitrack.h"

namespace {
QString RecordText(const char* text, size_t size)
{
    return QString::fromLocal8Bit(text, int(strnlen(text, size)));
}

qlonglong ItemData(const void* object)
{
    return qlonglong(reinterpret_cast<quintptr>(object));
}

SDDayNightTimes TimesFromPeriods(const IvsTimePeriod& day, const IvsTimePeriod& night)
{
    return {day.nStartHour,   day.nStartMinute,   day.nStartSecond,   day.nEndHour,   day.nEndMinute,
            day.nEndSecond,   night.nStartHour,   night.nStartMinute, night.nStartSecond, night.nEndHour,
            night.nEndMinute, night.nEndSecond};
}

void TimesToPeriods(const SDDayNightTimes& times, IvsTimePeriod* day, IvsTimePeriod* night)
{
    *day = {times[0], times[1], times[2], times[3], times[4], times[5]};
    *night = {times[6], times[7], times[8], times[9], times[10], times[11]};
}
// The times part of the global record: scene 1 inline, scenes 2.. in a new day-night list.
void WriteDayNightTimes(const QList<SDDayNightTimes>& scenes, IvsAnalyseGlobal* global)
{
    if (scenes.isEmpty())
        return;
    TimesToPeriods(scenes.first(), &global->dayPeriod, &global->nightPeriod);
    // The entries' last 12 bytes stay zero.
    auto* entries = ReplaceListForWrite<IvsDayNightEntry>(&global->dayNightList, int(scenes.size()) - 1);
    if (!entries)
        return;
    for (int n = 1; n < scenes.size(); ++n)
        TimesToPeriods(scenes.at(n), &entries[n - 1].day, &entries[n - 1].night);
}
} // namespace

QList<QComboBox*> QSDTrafficEventWidget::SceneSelectors() const
{
    return {m_cmbScene_Lane, m_cmbScene_Calib, m_cmbScene_Detect, m_cmbScene_ReferSize, m_cmbScene_Rule,
            m_cmbScene_Param};
}

SDTrafficScene* QSDTrafficEventWidget::SceneAtRow(int row) const
{
    QTableWidgetItem* item = row >= 0 ? m_tblSceneWidget->item(row, 0) : nullptr;
    return item ? reinterpret_cast<SDTrafficScene*>(quintptr(item->data(Qt::UserRole).toLongLong())) : nullptr;
}

SDTrafficScene* QSDTrafficEventWidget::CurrentSceneObject() const
{
    return SceneAtRow(m_tblSceneWidget->currentRow());
}

int QSDTrafficEventWidget::SceneRowOfPreset(int preset) const
{
    for (int row = 0; row < m_tblSceneWidget->rowCount(); ++row)
        if (const SDTrafficScene* scene = SceneAtRow(row); scene && scene->nPreset == preset)
            return row;
    return -1;
}

int QSDTrafficEventWidget::NextScenePreset() const
{
    for (int preset = 1; preset <= kMaxPresets; ++preset)
        if (SceneRowOfPreset(preset) < 0)
            return preset;
    return 0;
}

QString QSDTrafficEventWidget::NextSceneName() const
{
    return FreeSceneNameOfRows(kMaxPresets, m_tblSceneWidget->rowCount(), [this](int row) { return SceneAtRow(row); });
}

void QSDTrafficEventWidget::EnsureSceneEntries(int preset)
{
    if (!m_lanes.contains(preset))
        m_lanes.insert(preset, {});
    if (!m_calibrations.contains(preset))
        m_calibrations.insert(preset, nullptr);
    if (!m_calibChanged.contains(preset))
        m_calibChanged.insert(preset, true);
    if (!m_detectRegions.contains(preset))
        m_detectRegions.insert(preset, nullptr);
    if (!m_referSizes.contains(preset))
        m_referSizes.insert(preset, {});
    if (!m_rules.contains(preset))
        m_rules.insert(preset, {});
    if (!m_dayNight.contains(preset))
        m_dayNight.insert(preset, kSDDefaultDayNight);
}

void QSDTrafficEventWidget::AddSceneRow(const IvsTrackScene* element)
{
    SDTrafficScene* scene = new SDTrafficScene;
    if (element) {
        scene->nPreset = element->nPreset;
        scene->strName = RecordText(element->szName, sizeof(element->szName));
    } else {
        scene->nPreset = NextScenePreset();
        scene->strName = NextSceneName();
        // The dome's present view becomes the scene's preset at once, before anything is saved.
        const QByteArray name = scene->strName.toUtf8();
        if (!m_deviceSdk.PtzPresetOperation(m_domeHandle, m_domeAddress, scene->nPreset & 0xFF, name.constData()))
            ShowIvsMessage(2, tr("Set preset failed! Please save scene again!"), nullptr);
    }
    QTableWidgetItem* item = new QTableWidgetItem(scene->strName);
    item->setData(Qt::UserRole, ItemData(scene));

    m_bSelectorGuard = true;
    for (QComboBox* selector : SceneSelectors())
        selector->addItem(scene->strName, ItemData(scene));
    EnsureSceneEntries(scene->nPreset);
    const int row = m_tblSceneWidget->rowCount();
    m_tblSceneWidget->insertRow(row);
    m_tblSceneWidget->setItem(row, 0, item);
    m_bSelectorGuard = false;
}

void QSDTrafficEventWidget::ShowScenes()
{
    if (!CheckUI())
        return;
    if (m_pSceneRecord)
        for (int i = 0; i < std::min(m_pSceneRecord->nSceneCount, int(kIvsMaxTrackScenes)); ++i)
            AddSceneRow(&m_pSceneRecord->scenes[i]);
    m_bSceneCheckOff = true;
    m_tblSceneWidget->setCurrentCell(-1, -1);
    m_tblSceneWidget->setCurrentCell(0, 0);
    m_bSceneCheckOff = false;
}

void QSDTrafficEventWidget::SelectSceneInSelectors(SDTrafficScene* scene)
{
    m_bSelectorGuard = true;
    for (QComboBox* selector : SceneSelectors())
        selector->setCurrentIndex(scene ? selector->findData(ItemData(scene)) : -1);
    m_bSelectorGuard = false;
}

void QSDTrafficEventWidget::ShowSceneContent()
{
    const bool wasActive = m_bActive;
    m_bActive = false;
    ShowLanes();
    ShowCalibration();
    ShowDetectRegion();
    ShowReferenceSizes();
    ShowRules();
    ShowDayNightTimes();
    m_bActive = wasActive;
}

void QSDTrafficEventWidget::on_m_tblSceneWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bActive || row == previousRow || m_bSceneGuard)
        return;
    if (!m_bSceneCheckOff && !CheckScene(previousRow)) {
        m_bSceneGuard = true;
        m_tblSceneWidget->setCurrentCell(previousRow, 0);
        m_bSceneGuard = false;
        m_bSceneReselect = true;
        return;
    }
    SDTrafficScene* scene = SceneAtRow(row);
    m_nCurrentScene = scene ? scene->nPreset : -1;
    ShowSceneContent();
    SelectSceneInSelectors(scene);
    if (scene && !m_deviceSdk.PtzGotoPreset(m_domeHandle, m_domeAddress, scene->nPreset & 0xFF))
        ShowIvsMessage(2, tr("Go to preset failed!"), nullptr);
}

void QSDTrafficEventWidget::on_m_tblSceneWidget_itemSelectionChanged()
{
    if (!m_bSceneReselect)
        return;
    m_bSceneReselect = false;
    m_bSceneGuard = true;
    m_tblSceneWidget->setCurrentCell(m_tblSceneWidget->currentRow(), 0);
    m_bSceneGuard = false;
}

void QSDTrafficEventWidget::on_m_cmbScene_currentIndexChanged(int index)
{
    if (!m_bActive || m_bSelectorGuard)
        return;
    if (CheckScene(m_tblSceneWidget->currentRow())) {
        m_tblSceneWidget->setCurrentCell(index, 0);
        return;
    }
    SelectSceneInSelectors(CurrentSceneObject());
}

void QSDTrafficEventWidget::on_m_tblSceneWidget_itemChanged(QTableWidgetItem* item)
{
    if (!m_bActive || m_bSelectorGuard || !item)
        return;
    SDTrafficScene* scene = SceneAtRow(item->row());
    if (!scene)
        return;
    scene->strName = item->text();
    m_bSelectorGuard = true;
    for (QComboBox* selector : SceneSelectors())
        if (item->row() < selector->count())
            selector->setItemText(item->row(), item->text());
    m_bSelectorGuard = false;
}

void QSDTrafficEventWidget::on_m_btnAddScene_clicked()
{
    if (!CheckScene(m_tblSceneWidget->currentRow()))
        return;
    if (m_tblSceneWidget->rowCount() >= kMaxScenes) {
        ShowIvsMessage(2, tr("Outrun max scene number!"), this);
        return;
    }
    AddSceneRow(nullptr);
    m_tblSceneWidget->setCurrentCell(m_tblSceneWidget->rowCount() - 1, 0);
}

void QSDTrafficEventWidget::DeleteSceneObjects(int preset)
{
    // The pages may still show the scene: their operators forget its shapes first.
    if (m_nCurrentScene == preset) {
        for (QShapeOperator& op : m_operators)
            op.Clear();
        m_nCurrentScene = -1;
    }
    qDeleteAll(m_lanes.take(preset));
    delete m_calibrations.take(preset);
    m_calibChanged.remove(preset);
    for (SDTrafficRule* rule : m_rules.take(preset))
        FreeRule(rule);
    if (QShapeRegion* region = m_detectRegions.take(preset)) {
        region->ClearChildShapes();
        delete region;
    }
    qDeleteAll(m_referSizes.take(preset));
    m_dayNight.remove(preset);
}

void QSDTrafficEventWidget::on_m_btnDeleteScene_clicked()
{
    const int row = m_tblSceneWidget->currentRow();
    SDTrafficScene* scene = SceneAtRow(row);
    if (!scene)
        return;
    m_bSceneCheckOff = true;
    m_tblSceneWidget->removeRow(row);
    // The table may move to the next row without reporting a change of row: show what it holds now.
    SDTrafficScene* next = CurrentSceneObject();
    if (next == nullptr || next->nPreset != m_nCurrentScene) {
        if (m_nCurrentScene == scene->nPreset)
            for (QShapeOperator& op : m_operators)
                op.Clear();
        m_nCurrentScene = next ? next->nPreset : -1;
        ShowSceneContent();
        SelectSceneInSelectors(next);
        if (next && !m_deviceSdk.PtzGotoPreset(m_domeHandle, m_domeAddress, next->nPreset & 0xFF))
            ShowIvsMessage(2, tr("Go to preset failed!"), nullptr);
    }
    DeleteSceneObjects(scene->nPreset);
    m_bSelectorGuard = true;
    for (QComboBox* selector : SceneSelectors())
        selector->removeItem(row);
    m_bSelectorGuard = false;
    m_deviceSdk.PtzRemovePreset(m_domeHandle, m_domeAddress, scene->nPreset & 0xFF);
    delete scene;
    m_bSceneCheckOff = false;
}

void QSDTrafficEventWidget::on_m_btnSaveScene_clicked()
{
    SDTrafficScene* scene = CurrentSceneObject();
    if (!scene)
        return;
    const QByteArray name = scene->strName.toUtf8();
    if (!m_deviceSdk.PtzPresetOperation(m_domeHandle, m_domeAddress, scene->nPreset & 0xFF, name.constData()))
        ShowIvsMessage(2, tr("Set preset failed!"), nullptr);
}

void QSDTrafficEventWidget::on_m_hsSpeed_valueChanged(int value)
{
    if (!CheckUI())
        return;
    m_videoWidget_PTZScene->SetPtzDevice(int(m_domeHandle), m_domeAddress, value);
}

bool QSDTrafficEventWidget::CheckSceneNames(int row)
{
    const QString refusal = SceneNameRefusal(
        m_tblSceneWidget->rowCount(), [this](int r) { return SceneAtRow(r) ? SceneAtRow(r)->strName : QString(); },
        row);
    if (refusal.isEmpty())
        return true;
    ShowIvsMessage(2, refusal, this);
    return false;
}

// --- day and night times ---------------------------------------------------------------------------------

void QSDTrafficEventWidget::ShowDayNightTimes()
{
    const SDDayNightTimes times = m_dayNight.value(m_nCurrentScene, kSDDefaultDayNight);
    // Hour and minute of day start, day end, night start, night end.
    static const int kFields[8] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int i = 0; i < 8; ++i)
        SetComboCurrentData(m_timeCombos[i], times[kFields[i]]);
}

SDDayNightTimes QSDTrafficEventWidget::ShownDayNightTimes() const
{
    SDDayNightTimes times = m_dayNight.value(m_nCurrentScene, kSDDefaultDayNight);
    static const int kFields[8] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int i = 0; i < 8; ++i) {
        // A stored value the combo cannot show (a minute other than 0 and 30) stays as it was.
        if (m_timeCombos[i]->currentIndex() >= 0)
            times[kFields[i]] = m_timeCombos[i]->currentData().toInt();
    }
    return times;
}

bool QSDTrafficEventWidget::CheckDayNightTimes()
{
    if (m_nCurrentScene < 1 || !m_dayNight.contains(m_nCurrentScene))
        return true;
    const SDDayNightTimes times = ShownDayNightTimes();
    const DayNightCheck result = CheckDayNightPeriods(DayMinutes(times[0], times[1]), DayMinutes(times[3], times[4]),
                                                      DayMinutes(times[6], times[7]), DayMinutes(times[9], times[10]));
    if (result != DayNightCheck::Valid) {
        const bool daySame = times[0] == times[3] && times[1] == times[4];
        ShowIvsMessage(2, DayNightWarning(result, m_timeCombos[0], m_timeCombos[4], daySame), this);
        return false;
    }
    SaveDayNightTimes();
    return true;
}

void QSDTrafficEventWidget::SaveDayNightTimes()
{
    // The seconds, which no combo shows, stay as they were.
    if (m_nCurrentScene >= 1 && m_dayNight.contains(m_nCurrentScene))
        m_dayNight[m_nCurrentScene] = ShownDayNightTimes();
}

void QSDTrafficEventWidget::LoadDayNightTimes(const IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    if (const int first = RecordScenePreset(0); first > 0)
        m_dayNight[first] = TimesFromPeriods(global->dayPeriod, global->nightPeriod);
    for (int n = 2; RecordScenePreset(n - 1) > 0; ++n)
        if (const auto* entry = ListEntryAt<IvsDayNightEntry>(global->dayNightList, n - 2))
            m_dayNight[RecordScenePreset(n - 1)] = TimesFromPeriods(entry->day, entry->night);
}

void QSDTrafficEventWidget::GetSceneRecord(IvsIntelliTrackScene* sceneRecord)
{
    if (!CheckUI() || !sceneRecord)
        return;
    sceneRecord->nSize = sizeof(IvsIntelliTrackScene);
    sceneRecord->nSceneCount = 0;
    for (IvsTrackScene& element : sceneRecord->scenes) {
        element = IvsTrackScene();
        element.nSize = 0;
    }
    for (int row = 0; row < m_tblSceneWidget->rowCount() && row < kIvsMaxTrackScenes; ++row) {
        const SDTrafficScene* scene = SceneAtRow(row);
        if (!scene)
            continue;
        IvsTrackScene& element = sceneRecord->scenes[sceneRecord->nSceneCount];
        element.nSize = sizeof(IvsTrackScene);
        element.nPreset = scene->nPreset;
        CopyTextToField(scene->strName, element.szName, int(sizeof(element.szName)));
        ++sceneRecord->nSceneCount;
    }
}


void QSDTrafficEventWidget::GetGlobalConfig(IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    const int rows = std::min(m_tblSceneWidget->rowCount(), 1 + kIvsMaxListedScenes);
    // Calibration: scene 1 inline, scenes 2.. in a new list of zeroed entries.
    global->nCalibrateAreaCount = 0;
    global->calibrateAreas[0] = IvsCalibrateArea();
    IvsSceneCalibration* calibrations = ReplaceListForWrite<IvsSceneCalibration>(&global->calibrationList, rows - 1);
    global->nFurtherSceneCount = 0;

    // Every scene is written in row order, so that scene n stays paired with the scene record's n-th
    // element; a scene without calibration keeps an empty calibration part (CheckConfig refuses that).
    QList<SDDayNightTimes> times;
    for (int row = 0; row < rows; ++row) {
        const SDTrafficScene* scene = SceneAtRow(row);
        const int preset = scene ? scene->nPreset : 0;
        const QList<SDTrafficLane*> lanes = m_lanes.value(preset);
        const SDTrafficCalibration* calibration = m_calibrations.value(preset, nullptr);
        if (row == 0) {
            CopyTextToField(QStringLiteral("Traffic"), global->szSceneType, int(sizeof(global->szSceneType)));
            WriteLanes(lanes, &global->nLaneCount, global->lanes);
            if (calibration && calibration->pArea && calibration->pArea->GetPoints().size() >= 3) {
                WriteCalibration(calibration, &global->calibrateAreas[0]);
                global->nCalibrateAreaCount = 1;
            }
        } else {
            IvsFurtherScene& further = global->furtherScenes[row - 1];
            CopyTextToField(QStringLiteral("Traffic"), further.szSceneType, int(sizeof(further.szSceneType)));
            WriteLanes(lanes, &further.nLaneCount, further.lanes);
            ++global->nFurtherSceneCount;
            if (calibrations && calibration && calibration->pArea && calibration->pArea->GetPoints().size() >= 3) {
                WriteCalibration(calibration, &calibrations[row - 1].areas[0]);
                calibrations[row - 1].nAreaCount = 1;
            }
        }
        times << m_dayNight.value(preset, kSDDefaultDayNight);
    }
    WriteDayNightTimes(times, global);
}
