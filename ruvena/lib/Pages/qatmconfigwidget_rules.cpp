// The cross and paste tabs: the scene's one crossing-region rule and its one paste rule.
#include <algorithm>
#include <cstring>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalruletypes.h"
#include "Pages/qatmconfigwidget.h"
#include "Pages/recordpolygon.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"

namespace {
constexpr int kTypeCross = 3;
constexpr int kTypePaste = 4;

template <typename T>
T* As(uint8_t* record)
{
    return reinterpret_cast<T*>(record);
}
} // namespace

int QATMConfigWidget::FirstRuleCapsIndex(int ruleType) const
{
    if (!m_pSceneCaps)
        return -1;
    const int count = std::clamp(m_pSceneCaps->nRuleCount, 0, kIvsMaxRuleCaps);
    for (int i = 0; i < count; ++i)
        if (m_pSceneCaps->rules[i].nRuleType == ruleType)
            return i;
    return -1;
}

QString QATMConfigWidget::MakeDefaultRuleName() const
{
    for (int n = 1; n <= 2; ++n) {
        const QString name = tr("Rule%1").arg(n);
        const bool taken = (m_pCrossRule && m_pCrossRule->strName == name)
                           || (m_pPasteRule && m_pPasteRule->strName == name);
        if (!taken)
            return name;
    }
    return QString();
}

void QATMConfigWidget::SetRegionDirection(QShapeRegion* region, int direction)
{
    SetRuleRegionDirection(region, direction);
}

NormalRuleItem* QATMConfigWidget::CreateRule(int ruleType, const void* source, int sourceSize, int capIndex)
{
    if (capIndex < 0)
        capIndex = FirstRuleCapsIndex(ruleType);
    if (capIndex < 0 || !m_pSceneCaps || capIndex >= std::clamp(m_pSceneCaps->nRuleCount, 0, kIvsMaxRuleCaps)) {
        ShowIvsMessage(3, tr("Rule is not exist!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    if (ruleType != kTypeCross && ruleType != kTypePaste) {
        ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    const IvsRuleCaps* caps = &m_pSceneCaps->rules[capIndex];
    const size_t recordSize =
        ruleType == kTypeCross ? sizeof(IvsCrossRegionDetectionRule) : sizeof(IvsPasteDetectionRule);

    auto* item = new NormalRuleItem;
    item->record.reset(new uint8_t[recordSize]());
    uint8_t* record = item->record.get();
    IvsShapeRuleBase* base = As<IvsShapeRuleBase>(record);
    if (source) {
        // A stored entry may be shorter than the type's record: only its own bytes are copied.
        std::memcpy(record, source, sourceSize < 0 ? recordSize : std::min(recordSize, size_t(sourceSize)));
    } else {
        WriteRuleName(record, MakeDefaultRuleName());
        base->head.bEnable = 1;
        FillDefaultObjectType(caps, &base->head.nObjectTypeCount, base->head.szObjectTypes[0]);
        if (ruleType == kTypeCross) {
            auto* cross = As<IvsCrossRegionDetectionRule>(record);
            FillDefaultAction(caps, &cross->nActionCount, cross->actions);
            base->nParam = 2;        // both directions
            cross->nParam3 = 5;      // shortest duration
            cross->nParam4 = 10;     // report interval
            cross->bCustomFilter = 0;
            std::memset(cross->objectFilter, 0, sizeof(cross->objectFilter));
        } else {
            base->nParam = 6;        // shortest duration
        }
        InitTimeSections(&base->timeSections[0][0], kIvsWeekDays, kIvsSectionsPerDay);
        InitRuleBuffer(&base->eventHandler, m_pSplitCaps);
    }

    QIShapeBase* shape = nullptr;
    if (ruleType == kTypeCross) {
        const int limit = RecordRegionPointLimit(m_pAnalyseCaps);
        QShapeRegion* region = CreateRegionShape(m_videoWidget_Cross, base->shape.points,
                                                 std::clamp(base->shape.nPointCount, 0, limit));
        region->SetMaxPointCount(limit);
        SetRegionDirection(region, RuleActionsCross(record) ? base->nParam : -1);
        shape = region;
    } else {
        auto* mirror = new QShapeImitater;
        mirror->SetImitatedShape(m_pDetectRegion);
        shape = mirror;
    }
    shape->SetName(tr("Detect Region"));

    item->nCapsIndex = capIndex;
    item->nRuleType = uint64_t(ruleType);
    item->strName = ReadRuleName(record);
    item->bEnable = base->head.bEnable != 0;
    item->shapes.append(shape);
    item->pEventHandler = &base->eventHandler;
    item->pTimeSections = reinterpret_cast<TimeSection*>(&base->timeSections[0][0]);
    item->bCustomFilter = false;
    item->nRecordSize = int32_t(recordSize);
    return item;
}

void QATMConfigWidget::UpdateRuleConfigUI()
{
    // Only the first stored rule of each type is taken, whether or not it could be built: the later ones
    // are dropped, never tried in its place.
    bool crossSeen = false;
    bool pasteSeen = false;
    for (const NormalRuleEntry& entry : ReadRuleEntries(m_pRuleConfig)) {
        if (entry.nRuleType == kTypeCross && !crossSeen) {
            crossSeen = true;
            m_pCrossRule = CreateRule(kTypeCross, entry.record, entry.nRecordSize);
        } else if (entry.nRuleType == kTypePaste && !pasteSeen) {
            pasteSeen = true;
            m_pPasteRule = CreateRule(kTypePaste, entry.record, entry.nRecordSize);
        }
    }
    if (!m_pCrossRule)
        m_pCrossRule = CreateRule(kTypeCross, nullptr, 0);
    if (!m_pPasteRule)
        m_pPasteRule = CreateRule(kTypePaste, nullptr, 0);
    ShowRules();
}

void QATMConfigWidget::ShowRules()
{
    const struct {
        NormalRuleItem* rule;
        QCheckBox* enable;
        QLineEdit* name;
        QShapeOperator* op;
    } tabs[] = {{m_pCrossRule, m_ckCrossEnable, m_edtCrossName, &m_crossOperator},
                {m_pPasteRule, m_ckPasteEnable, m_edtPasteName, &m_pasteOperator}};
    for (const auto& tab : tabs) {
        tab.op->Clear();
        // A rule that could not be built leaves its tab empty.
        tab.enable->setChecked(tab.rule && tab.rule->bEnable);
        tab.name->setText(tab.rule ? tab.rule->strName : QString());
        if (!tab.rule)
            continue;
        tab.op->AddShapes(tab.rule->shapes);
        if (!tab.rule->shapes.isEmpty())
            tab.op->SetCurrentShape(tab.rule->shapes.first());
    }
}

void QATMConfigWidget::FreeRuleItem(NormalRuleItem* item)
{
    delete item;
}

void QATMConfigWidget::ClearRules()
{
    m_crossOperator.Clear();
    m_pasteOperator.Clear();
    FreeRuleItem(m_pCrossRule);
    FreeRuleItem(m_pPasteRule);
    m_pCrossRule = m_pPasteRule = nullptr;
}

void QATMConfigWidget::on_m_btnRedrawCross_clicked()
{
    if (QIShapeBase* shape = m_crossOperator.GetCurrentShape())
        m_crossOperator.StartDrawShape(shape);
}

void QATMConfigWidget::on_m_btnClearCross_clicked()
{
    if (!m_pCrossRule)
        return;
    for (QIShapeBase* shape : qAsConst(m_pCrossRule->shapes))
        m_crossOperator.StartDrawShape(shape);
}

void QATMConfigWidget::ConfigRule(NormalRuleItem* item)
{
    if (!item || !m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetRuleParam(item->nCapsIndex, qlonglong(item->nRuleType),
                                      qlonglong(quintptr(item->record.get())));
    m_pRuleConfigDialog->SetTimeSectionInfo(item->pTimeSections, kIvsWeekDays, kIvsSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageConfig(item->pEventHandler);
    QList<NormalRuleItem*> rules;
    for (NormalRuleItem* rule : {m_pCrossRule, m_pPasteRule})
        if (rule)
            rules.append(rule);
    m_pRuleConfigDialog->SetRuleList(rules);
    m_pRuleConfigDialog->ShowRuleConfig();
    const int result = m_pRuleConfigDialog->exec();
    if (item == m_pCrossRule && result == QDialog::Accepted)
        CrossRuleParamChanged(QString(), 0);
}

void QATMConfigWidget::on_m_btnCrossConfig_clicked()
{
    ConfigRule(m_pCrossRule);
}

void QATMConfigWidget::on_m_btnPasteConfig_clicked()
{
    ConfigRule(m_pPasteRule);
}

void QATMConfigWidget::CrossRuleParamChanged(const QString& name, int value)
{
    if (!m_pCrossRule || m_pCrossRule->shapes.isEmpty())
        return;
    int direction = 0;
    if (name == QLatin1String("nDirection")) {
        direction = value;
    } else if (name.isEmpty()) {
        uint8_t* record = m_pCrossRule->record.get();
        direction = RuleActionsCross(record) ? As<IvsShapeRuleBase>(record)->nParam : -1;
    } else {
        return;
    }
    SetRegionDirection(static_cast<QShapeRegion*>(m_pCrossRule->shapes.first()), direction);
}

bool QATMConfigWidget::CheckRules()
{
    if (m_crossOperator.IsDrawing() || m_crossOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete cross region drawing!"), parentWidget());
        return false;
    }
    // Only the rules the page holds are checked: a tab left empty writes nothing.
    if (m_pCrossRule && m_edtCrossName->text().isEmpty()) {
        ShowIvsMessage(2, tr("Cross region rule name can't be empty!"), parentWidget());
        return false;
    }
    if (m_pPasteRule && m_edtPasteName->text().isEmpty()) {
        ShowIvsMessage(2, tr("Paste detect rule name can't be empty!"), parentWidget());
        return false;
    }
    if (m_pCrossRule && m_pPasteRule && m_edtCrossName->text() == m_edtPasteName->text()) {
        ShowIvsMessage(2, tr("Cross region and paste detect rule name can't repeat!"), parentWidget());
        return false;
    }
    return true;
}

void QATMConfigWidget::GetRuleFromUI(NormalRuleItem* item)
{
    uint8_t* record = item->record.get();
    IvsShapeRuleBase* base = As<IvsShapeRuleBase>(record);
    WriteRuleName(record, item->strName);
    base->head.bEnable = item->bEnable ? 1 : 0;

    QDrawWidget* canvas = m_videoWidget_Detect;
    QIShapeBase* region = m_pDetectRegion;
    if (item == m_pCrossRule) {
        As<IvsCrossRegionDetectionRule>(record)->bCustomFilter = item->bCustomFilter ? 1 : 0;
        canvas = m_videoWidget_Cross;
        region = item->shapes.isEmpty() ? nullptr : item->shapes.first();
    }
    ReadRecordPolygon(canvas, region, &base->shape);
}

void QATMConfigWidget::GetRuleConfigFromUI(IvsAnalyseRule* ruleList)
{
    if (!ruleList || !CheckUI())
        return;
    if (m_pCrossRule) {
        m_pCrossRule->bEnable = m_ckCrossEnable->isChecked();
        m_pCrossRule->strName = m_edtCrossName->text();
    }
    if (m_pPasteRule) {
        m_pPasteRule->bEnable = m_ckPasteEnable->isChecked();
        m_pPasteRule->strName = m_edtPasteName->text();
    }
    QList<NormalRulePacked> packed;
    for (NormalRuleItem* rule : {m_pCrossRule, m_pPasteRule}) {
        if (!rule)
            continue;
        GetRuleFromUI(rule);
        packed.append(NormalRulePacked{int32_t(rule->nRuleType), rule->record.get(), rule->nRecordSize});
    }
    WriteRuleEntries(ruleList, packed);
}
