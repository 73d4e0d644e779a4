// The parking page's records: lanes and rules read from the host's records on its load thread, and the
// scenes, lanes, plate hint and rules written back before a save.
#include "Traffic/qintellitrackparkingwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

#include "Dialogs/qtourpositemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsplatehints.h"
#include "Records/ivsscenefields.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/parkingpagesteps.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qradioitemwidget.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsintellitrack.h"

namespace {
constexpr int kRuleUturn = 23;
// Room for every point a U-turn line may hold.
constexpr int kPointRoom = 64;

// The shape's points into a record's point list, at most what the list holds.
void CopyPoints(const IvsPoint* points, int count, IvsPolygon* polygon)
{
    polygon->nPointCount = std::clamp(count, 0, int(kIvsMaxShapePoints));
    std::fill(std::begin(polygon->points), std::end(polygon->points), IvsPoint());
    std::copy(points, points + polygon->nPointCount, polygon->points);
}
} // namespace

void QIntelliTrackParkingWidget::LoadLanes(const IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global || !m_pSceneRecord)
        return;
    const int scenes = std::clamp(m_pSceneRecord->nSceneCount, 0, std::min(int(kIvsMaxTrackScenes), kIvsMaxGlobalScenes));
    for (int k = 0; k < scenes; ++k) {
        const int id = m_pSceneRecord->scenes[k].nPreset;
        const int32_t count = k == 0 ? global->nLaneCount : global->furtherScenes[k - 1].nLaneCount;
        const IvsLane* lanes = k == 0 ? global->lanes : global->furtherScenes[k - 1].lanes;
        qDeleteAll(m_laneMap.take(id));
        QList<ParkingLaneItem*> items;
        for (int i = 0; i < std::clamp(count, 0, int(kIvsMaxLanes)); ++i)
            items << CreateLaneItem(&lanes[i]);
        m_laneMap.insert(id, items);
    }
}

bool QIntelliTrackParkingWidget::LoadRules(const IvsAnalyseRule* ruleRecord)
{
    if (!CheckUI() || !ruleRecord)
        return false;
    // A rule this page cannot build stays on the device: it is written back as it was read.
    m_keptRules << BuildStoredRules(*ruleRecord, [this](const IvsStoredRule& stored, const IvsRuleRecord& record) {
        ParkingRuleItem* rule = CreateRuleItem(stored.nRuleType, &record, -1, 0);
        if (rule)
            m_ruleMap[rule->nSceneId].append(rule);
        return rule != nullptr;
    });
    return true;
}

void QIntelliTrackParkingWidget::GetSceneFromUI(IvsIntelliTrackScene* sceneRecord)
{
    if (!CheckUI() || !sceneRecord)
        return;
    sceneRecord->nSize = sizeof(IvsIntelliTrackScene);
    sceneRecord->nSceneCount = 0;
    std::memset(static_cast<void*>(sceneRecord->scenes), 0, sizeof(sceneRecord->scenes));
    for (int row = 0; row < m_tblSceneWidget->rowCount() && sceneRecord->nSceneCount < kIvsMaxTrackScenes; ++row) {
        const ParkingSceneItem* scene = SceneAtRow(row);
        if (!scene)
            continue;
        IvsTrackScene& entry = sceneRecord->scenes[sceneRecord->nSceneCount];
        entry.nSize = sizeof(IvsTrackScene);
        entry.nPreset = scene->nId;
        CopyTextToField(scene->strName, entry.szName, int(sizeof(entry.szName)));
        ++sceneRecord->nSceneCount;
    }

    sceneRecord->nSingleSize = 12;
    sceneRecord->nSingleReserved = 0;
    sceneRecord->nSinglePreset = 0;
    for (int row = 0; row < m_tblSingleSceneWidget->rowCount(); ++row) {
        const QRadioItemWidget* single = SingleSceneRow(row);
        if (single && single->GetRadioButton()->isChecked()) {
            const auto* scene = reinterpret_cast<const ParkingSceneItem*>(quintptr(single->GetData().toLongLong()));
            sceneRecord->nSinglePreset = scene ? scene->nId : 0;
            break;
        }
    }

    sceneRecord->nTourSize = 136;
    sceneRecord->nTourReserved = 0;
    sceneRecord->nTourPointCount = 0;
    std::memset(static_cast<void*>(sceneRecord->tourPoints), 0, sizeof(sceneRecord->tourPoints));
    sceneRecord->nTourTail = 0;
    for (int row = 0; row < m_tblTourPosWidget->rowCount() && sceneRecord->nTourPointCount < kIvsMaxTourPoints;
         ++row) {
        const QTourPosItemWidget* tour = TourRow(row);
        if (!tour)
            continue;
        IvsTourPoint& point = sceneRecord->tourPoints[sceneRecord->nTourPointCount];
        point.nSize = sizeof(IvsTourPoint);
        // A row whose preset matched no scene when it was loaded keeps that preset.
        point.nPreset = tour->GetCurrentScene() ? tour->GetCurrentScene()->nId
                                                : tour->property(kTourPresetProperty).toInt();
        point.nStayTime = tour->GetDuration();
        ++sceneRecord->nTourPointCount;
    }
}

void QIntelliTrackParkingWidget::GetGlobalFromUI(IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    global->nFurtherSceneCount = 0;
    std::memset(static_cast<void*>(global->furtherScenes), 0, sizeof(global->furtherScenes));
    const QString hint = m_cmbPlateHints->currentText();
    global->nPlateHintFlag = 1;
    CopyTextToField(hint, global->szPlateHint, int(sizeof(global->szPlateHint)));

    const int rows = std::min(m_tblSceneWidget->rowCount(), 1 + kIvsMaxFurtherScenes);
    for (int row = 0; row < rows; ++row) {
        const ParkingSceneItem* scene = SceneAtRow(row);
        const auto lanes = scene ? m_laneMap.constFind(scene->nId) : m_laneMap.constEnd();
        // Every scene row has its lane entry from its creation; a row without one ends the copy.
        if (lanes == m_laneMap.constEnd())
            break;
        IvsSceneFields fields = GlobalSceneFields(global, row + 1);
        if (!fields.IsValid())
            break;
        CopyTextToField(QStringLiteral("Traffic"), fields.szSceneType, 128);
        WriteParkingLanes(m_videoWidget_Lane, *lanes, fields.pLaneCount, fields.pLanes);
        if (row > 0) {
            ++global->nFurtherSceneCount;
            *fields.pPlateHintFlag = 1;
            CopyTextToField(hint, fields.szPlateHint, 1024);
        }
    }
}

void QIntelliTrackParkingWidget::WriteRuleConfig(ParkingRuleItem* rule, int sceneId)
{
    IvsRuleRecord& record = rule->typeRecord;
    SetRuleName(record, rule->strName);
    SetRuleEnabled(record, rule->bEnable);
    SetRulePreset(record, sceneId);
    rule->nSceneId = sceneId;
    if (int(rule->nRuleType) == kRuleUturn) {
        IvsPoint points[kPointRoom];
        for (int line = 0; line < 3; ++line) {
            IvsPolygon* polygon = RuleUturnLine(record, line);
            QIShapeBase* shape = rule->shapes.value(line + 1, nullptr);
            if (!polygon || !shape || shape->GetPoints().size() > kPointRoom)
                continue;
            int count = 0;
            GetShapePoints(m_videoWidget_Rule, shape, points, &count);
            CopyPoints(points, count, polygon);
        }
        return;
    }
    IvsPolygon* polygon = RuleRegion(record);
    QIShapeBase* region = rule->shapes.value(0, nullptr);
    if (polygon && region)
        ReadRecordPolygon(m_videoWidget_Rule, region, polygon);
}

void QIntelliTrackParkingWidget::GetRulesFromUI(IvsAnalyseRule* ruleRecord)
{
    if (!CheckUI() || !ruleRecord)
        return;
    // Scenes by ascending id, each list in order; then the rules the page kept without building them.
    QList<IvsRuleToWrite> toWrite;
    for (auto it = m_ruleMap.begin(); it != m_ruleMap.end(); ++it) {
        for (ParkingRuleItem* rule : it.value()) {
            WriteRuleConfig(rule, it.key());
            toWrite << RuleToWrite(rule->typeRecord);
        }
    }
    WriteParkingRules(ruleRecord, toWrite, m_keptRules);
}

void QIntelliTrackParkingWidget::FillPlateHints()
{
    m_cmbPlateHints->clear();
    for (const QString& hint : IvsPlateHints())
        m_cmbPlateHints->addItem(hint);
}

void QIntelliTrackParkingWidget::ShowPlateHint()
{
    if (!m_pGlobalRecord || m_pGlobalRecord->nPlateHintFlag <= 0) {
        m_cmbPlateHints->setCurrentIndex(0);
        return;
    }
    // A field the device filled to its end has no terminator of its own.
    const QByteArray stored(m_pGlobalRecord->szPlateHint,
                            int(strnlen(m_pGlobalRecord->szPlateHint, sizeof(m_pGlobalRecord->szPlateHint))));
    SelectComboByText(m_cmbPlateHints, stored.constData());
}
