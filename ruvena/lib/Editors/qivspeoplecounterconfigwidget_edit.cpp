#include "Editors/qivspeoplecounterconfigwidget.h"

#include <algorithm>
#include <cstring>

#include <QLineEdit>
#include <QSpinBox>
#include <QVector>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshaperectangular.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalruletypes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivspeoplecountfields.h"
#include "netsdk/ivsrulerecords.h"

// The checks before a write, the records filled from what the operator drew, and the drawing buttons.

namespace {
constexpr int kRuleNumberStat = 16;
constexpr int kRegionOnly = 0;
constexpr int kRegionAndDirection = 1;
constexpr char kHeadObjectType[] = "HumanHead";

// The shape's points in device coordinates into a field of fieldPoints points with its count; the rest of
// the field zeroed. polygon: without the closing point.
enum class Outline { Region, Polygon, Shape };
void PointsToField(QDrawWidget* canvas, QIShapeBase* shape, Outline outline, IvsPoint* field, int fieldPoints,
                   int32_t* count)
{
    // The readers write every point of the shape.
    QVector<IvsPoint> points(shape ? shape->GetPoints().size() + 1 : 1);
    int n = 0;
    if (shape) {
        if (outline == Outline::Region)
            GetRegionPoints(canvas, shape, points.data(), &n);
        else if (outline == Outline::Polygon)
            GetPolygonPoints(canvas, shape, points.data(), &n);
        else
            GetShapePoints(canvas, shape, points.data(), &n);
    }
    n = std::clamp(n, 0, fieldPoints);
    for (int i = 0; i < fieldPoints; ++i)
        field[i] = i < n ? points[i] : IvsPoint();
    if (count)
        *count = n;
}

bool Unfinished(const QShapeOperator& op)
{
    return op.IsDrawing() || op.HasIncompleteShape();
}
} // namespace

bool QIvsPeopleCounterConfigWidget::CheckConfig()
{
    QString warning;
    if (Unfinished(m_detectOperator))
        warning = tr("Please complete detection drawing!");
    else if (!m_pDetectShape)
        warning = tr("Please draw detection region!");
    else if (Unfinished(m_sizeOperator))
        warning = tr("Please complete size filter drawing!");
    else if (!m_pSizeShape)
        warning = tr("Please draw size filter shape!");
    else if (Unfinished(m_ruleOperator))
        warning = tr("Please complete rule drawing!");
    else if (!m_edtRuleName || m_edtRuleName->text().isEmpty())
        warning = tr("Rule name can't be empty!");
    else if (KeptRuleNamed(m_keptRules, m_edtRuleName->text()))
        // The kept rules go to the device beside this one.
        warning = tr("Rule name can't repeat!");
    if (warning.isEmpty())
        return m_pRule != nullptr;
    ShowIvsMessage(2, warning, parentWidget());
    return false;
}

void QIvsPeopleCounterConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    IvsSetCameraAngle(m_config.Global(), 90.0 - m_spCameraAngle->value());
    ModuleFromUI();
    RuleFromUI();
}

void QIvsPeopleCounterConfigWidget::ModuleFromUI()
{
    m_config.Module()->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = m_config.Module()->modules[0];
    PointsToField(m_videoWidget_Detect, m_pDetectShape, Outline::Region, module.detectRegion.points,
                  kIvsMaxShapePoints, &module.detectRegion.nPointCount);

    IvsSizeFilterList filters;
    filters.nCount = 1;
    IvsSizeFilter& head = filters.entries[0];
    std::memcpy(head.szObjectType, kHeadObjectType, sizeof kHeadObjectType);
    head.bSizeFilter = 1;
    head.fScale = 1.0f;
    if (m_pSizeShape) {
        int centre[2] = {0, 0};
        float outer[2] = {0.0f, 0.0f};
        float inner[2] = {0.0f, 0.0f};
        GetDRectangularShapeInfo(m_videoWidget_ObjFilter, m_pSizeShape, centre, outer, inner);
        head.center = IvsPoint{centre[0], centre[1]};
        head.fMinWidth = inner[0];
        head.fMinHeight = inner[1];
        head.fMaxWidth = outer[0];
        head.fMaxHeight = outer[1];
    }
    std::fill(std::begin(head.wSwitches), std::end(head.wSwitches), uint16_t(1));
    std::fill(std::begin(head.bySwitches), std::end(head.bySwitches), uint8_t(1));
    IvsSetSizeFilters(&module, filters);
}

void QIvsPeopleCounterConfigWidget::RuleFromUI()
{
    IvsNumberStatRule* rule = RuleRecord();
    if (!rule)
        return;
    WriteRuleName(m_pRule->record.get(), m_edtRuleName->text());
    rule->base.head.bEnable = 1;
    rule->nRecordInterval = m_spRecordInterval->value();
    m_pRule->strName = ReadRuleName(m_pRule->record.get());
    m_pRule->bEnable = true;
    const QList<QIShapeBase*>& shapes = m_pRule->shapes;
    if ((rule->nRegionKind == kRegionOnly || rule->nRegionKind == kRegionAndDirection) && !shapes.isEmpty())
        PointsToField(m_videoWidget_Rule, shapes.at(0), Outline::Polygon, rule->base.shape.points, kIvsMaxShapePoints,
                      &rule->base.shape.nPointCount);
    if (rule->nRegionKind == kRegionAndDirection && shapes.size() > 1)
        PointsToField(m_videoWidget_Rule, shapes.at(1), Outline::Shape, rule->direction, 2, nullptr);

    QList<NormalRulePacked> packed{{kRuleNumberStat, m_pRule->record.get(), m_pRule->nRecordSize}};
    // The rules not shown go back as they came; the new area replaces the old one as the channel's list.
    for (const NormalRuleKept& kept : qAsConst(m_keptRules))
        packed.append({kept.nRuleType, reinterpret_cast<const uint8_t*>(kept.record.constData()),
                       int32_t(kept.record.size())});
    WriteRuleEntries(m_config.Rules(), packed);
}

void QIvsPeopleCounterConfigWidget::on_m_btnAddDetect_clicked()
{
    if (m_detectOperator.IsDrawing() || m_pDetectShape)
        return;
    m_pDetectShape = CreateRectangularShape(m_videoWidget_Detect, nullptr, 2);
    m_detectOperator.AddShape(m_pDetectShape);
}

void QIvsPeopleCounterConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (m_pDetectShape && m_detectOperator.GetCurrentShape() == m_pDetectShape)
        m_detectOperator.StartDrawShape(m_pDetectShape);
}

void QIvsPeopleCounterConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetectShape || m_detectOperator.GetCurrentShape() != m_pDetectShape)
        return;
    m_detectOperator.RemoveShape(m_pDetectShape);
    m_pDetectShape = nullptr;
}

void QIvsPeopleCounterConfigWidget::on_m_btnAddSize_clicked()
{
    if (m_sizeOperator.IsDrawing() || m_pSizeShape)
        return;
    m_pSizeShape = CreateDRectangularShape(m_videoWidget_ObjFilter, nullptr, nullptr, nullptr);
    m_sizeOperator.AddShape(m_pSizeShape);
}

namespace {
// The size shape, or one of its rectangles, is the operator's current shape.
bool SizeShapeIsCurrent(QShapeOperator& op, QShapeDRectangular* shape)
{
    QIShapeBase* current = op.GetCurrentShape();
    return shape && current && (current == shape || shape->HasDescendant(current));
}
} // namespace

void QIvsPeopleCounterConfigWidget::on_m_btnRedrawSize_clicked()
{
    if (SizeShapeIsCurrent(m_sizeOperator, m_pSizeShape))
        m_sizeOperator.StartDrawShape(m_pSizeShape);
}

void QIvsPeopleCounterConfigWidget::on_m_btnDeleteSize_clicked()
{
    if (!SizeShapeIsCurrent(m_sizeOperator, m_pSizeShape))
        return;
    m_sizeOperator.RemoveShape(m_pSizeShape);
    m_pSizeShape = nullptr;
}

void QIvsPeopleCounterConfigWidget::on_m_btnReDrawRule_clicked()
{
    if (QIShapeBase* current = m_ruleOperator.GetCurrentShape())
        m_ruleOperator.StartDrawShape(current);
}

void QIvsPeopleCounterConfigWidget::on_m_btnClearRule_clicked()
{
    m_ruleOperator.Clear();
    if (!m_pRule)
        return;
    for (QIShapeBase* shape : qAsConst(m_pRule->shapes))
        shape->Reset();
    m_ruleOperator.AddShapes(m_pRule->shapes);
}

void QIvsPeopleCounterConfigWidget::on_m_btnTimeSetting_clicked()
{
    if (!m_pConfigDialog)
        return;
    m_pConfigDialog->SetMode(0);
    m_pConfigDialog->SetRuleList(QList<NormalRuleItem*>());
    m_pConfigDialog->ShowPage();
    m_pConfigDialog->exec();
}
