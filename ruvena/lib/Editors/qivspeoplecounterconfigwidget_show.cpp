#include "Editors/qivspeoplecounterconfigwidget.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <QLineEdit>
#include <QSpinBox>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalruletypes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivspeoplecountfields.h"
#include "netsdk/ivsrulerecords.h"

// What the editor shows of the records it read, and the counting rule it edits.

namespace {
constexpr uint64_t kRuleNumberStat = 16;
constexpr int kRegionOnly = 0;
constexpr int kRegionAndDirection = 1;
constexpr int kNewRuleRecordInterval = 5;
constexpr char kHeadObjectType[] = "HumanHead";

int StoredCount(int32_t count)
{
    return std::clamp<int32_t>(count, 0, kIvsMaxShapePoints);
}
} // namespace

IvsNumberStatRule* QIvsPeopleCounterConfigWidget::RuleRecord() const
{
    return m_pRule ? reinterpret_cast<IvsNumberStatRule*>(m_pRule->record.get()) : nullptr;
}

int QIvsPeopleCounterConfigWidget::MaxRegionPoints() const
{
    return std::min(m_caps->nMaxRegionPoints, kIvsMaxShapePoints);
}

void QIvsPeopleCounterConfigWidget::ClearConfigUI()
{
    SetReady(false);
    m_detectOperator.Clear();
    delete m_pDetectShape;
    m_pDetectShape = nullptr;
    m_sizeOperator.Clear();
    delete m_pSizeShape;
    m_pSizeShape = nullptr;
    DeleteRule();
    m_keptRules.clear();
    SetReady(true);
}

void QIvsPeopleCounterConfigWidget::DeleteRule()
{
    m_ruleOperator.Clear();
    delete m_pRule;   // frees the record and deletes every shape
    m_pRule = nullptr;
}

void QIvsPeopleCounterConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    m_spCameraAngle->setValue(int(90.0 - IvsCameraAngle(*m_config.Global())));
    ShowModule();
    ShowRule();
}

void QIvsPeopleCounterConfigWidget::ShowModule()
{
    if (m_config.Module()->nModuleCount <= 0)
        return;
    const IvsAnalyseModuleEntry& module = m_config.Module()->modules[0];
    const IvsPolygon& region = module.detectRegion;
    if (region.nPointCount > 0) {
        m_pDetectShape = CreateRectangularShape(m_videoWidget_Detect, region.points, StoredCount(region.nPointCount));
        m_detectOperator.AddShape(m_pDetectShape);
        m_detectOperator.SetCurrentShape(m_detectOperator.GetShape(0));
    }

    const IvsSizeFilterList filters = IvsSizeFilters(module);
    const int count = std::clamp<int32_t>(filters.nCount, 0, kIvsMaxSizeFilters);
    for (int i = 0; i < count; ++i) {
        const IvsSizeFilter& filter = filters.entries[i];
        if (strncmp(filter.szObjectType, kHeadObjectType, sizeof filter.szObjectType) != 0)
            continue;
        const int centre[2] = {filter.center.nX, filter.center.nY};
        const float outer[2] = {filter.fMaxWidth * filter.fScale, filter.fMaxHeight * filter.fScale};
        const float inner[2] = {filter.fMinWidth * filter.fScale, filter.fMinHeight * filter.fScale};
        m_pSizeShape = CreateDRectangularShape(m_videoWidget_ObjFilter, centre, outer, inner);
        m_sizeOperator.AddShape(m_pSizeShape);
        m_sizeOperator.SetCurrentShape(m_sizeOperator.GetShape(0));
        break;
    }
}

void QIvsPeopleCounterConfigWidget::ShowRule()
{
    DeleteRule();
    m_keptRules.clear();
    for (const NormalRuleEntry& entry : ReadRuleEntries(m_config.Rules())) {
        if (!m_pRule && uint64_t(uint32_t(entry.nRuleType)) == kRuleNumberStat) {
            // A stored record of another size than the layout's is copied as far as both reach.
            QByteArray copy(int(sizeof(IvsNumberStatRule)), '\0');
            std::memcpy(copy.data(), entry.record,
                        std::min<size_t>(size_t(entry.nRecordSize), sizeof(IvsNumberStatRule)));
            m_pRule = CreateRule(kRuleNumberStat, nullptr, reinterpret_cast<const uint8_t*>(copy.constData()), 0);
            if (m_pRule)
                continue;
        }
        // Every other rule of the channel stays on the device as it is.
        m_keptRules.append(
            {entry.nRuleType, QByteArray(reinterpret_cast<const char*>(entry.record), entry.nRecordSize)});
    }
    if (!m_pRule)
        m_pRule = CreateRule(kRuleNumberStat, nullptr, nullptr, 0);
    if (!m_pRule)
        return;
    IvsNumberStatRule* rule = RuleRecord();
    m_edtRuleName->setText(m_pRule->strName);
    m_spRecordInterval->setValue(rule->nRecordInterval);
    m_ruleOperator.Clear();
    m_ruleOperator.AddShapes(m_pRule->shapes);
    if (!m_pRule->shapes.isEmpty())
        m_ruleOperator.SetCurrentShape(m_pRule->shapes.first());
    if (m_pConfigDialog)
        m_pConfigDialog->SetTimeSections(m_pRule->pTimeSections, kTimeSectionDays, kTimeSectionsPerDay);
}

QString QIvsPeopleCounterConfigWidget::NewRuleName() const
{
    // The channel's other rules keep their names: the first "Rule%1" none of them bears.
    int i = 1;
    while (i <= m_keptRules.size() && KeptRuleNamed(m_keptRules, tr("Rule%1").arg(i)))
        ++i;
    return tr("Rule%1").arg(i);
}

NormalRuleItem* QIvsPeopleCounterConfigWidget::CreateRule(uint64_t type, QIShapeBase* shape, const uint8_t* source,
                                                          int /*index: the editor keeps one rule*/)
{
    if (type != kRuleNumberStat || shape) {
        ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    auto* item = new NormalRuleItem;
    item->record.reset(new uint8_t[sizeof(IvsNumberStatRule)]);
    auto* rule = new (item->record.get()) IvsNumberStatRule();
    if (source) {
        std::memcpy(static_cast<void*>(rule), source, sizeof(IvsNumberStatRule));
    } else {
        WriteRuleName(item->record.get(), NewRuleName());
        rule->base.head.bEnable = 1;
        InitTimeSections(&rule->base.timeSections[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        rule->nRegionKind = kRegionAndDirection;
        rule->nRecordInterval = kNewRuleRecordInterval;
    }

    if (rule->nRegionKind == kRegionOnly || rule->nRegionKind == kRegionAndDirection) {
        const IvsPolygon& stored = rule->base.shape;
        const int count = StoredCount(stored.nPointCount);
        QShapeRegion* region = CreateRegionShape(m_videoWidget_Rule, stored.points, count);
        region->SetName(tr("Counter Region"));
        region->SetMaxPointCount(MaxRegionPoints());
        item->shapes.append(region);
        if (rule->nRegionKind == kRegionAndDirection) {
            QShapeLine* line = CreateLineShape(m_videoWidget_Rule, rule->direction, count > 0 ? 2 : 0);
            line->SetName(tr("Move Direct"));
            line->SetMaxPointCount(2);
            line->SetTexts(2, 2, QStringList());
            item->shapes.append(line);
        }
    }

    item->nCapsIndex = -1;
    item->nRuleType = kRuleNumberStat;
    item->strName = ReadRuleName(item->record.get());
    item->bEnable = rule->base.head.bEnable != 0;
    item->pEventHandler = &rule->base.eventHandler;
    item->pTimeSections = &rule->base.timeSections[0][0];
    item->pObjectFilter = nullptr;
    item->bCustomFilter = false;
    item->nRecordSize = int32_t(sizeof(IvsNumberStatRule));
    return item;
}
