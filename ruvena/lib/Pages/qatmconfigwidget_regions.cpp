// The detection tab: the watched area and the machine's screen, key pad and card slot, all in the module
// configuration.
#include <algorithm>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalruleitem.h"
#include "Pages/qatmconfigwidget.h"
#include "Pages/recordpolygon.h"
#include "Pages/scenerecordnames.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

QShapeRegion* QATMConfigWidget::AddRegion(QShapeRegion** slot, const QString& name, const IvsPoint* points, int count)
{
    const int limit = RecordRegionPointLimit(m_pAnalyseCaps);
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, std::clamp(count, 0, limit));
    region->SetMaxPointCount(limit);
    region->SetName(name);
    *slot = region;
    m_detectOperator.AddShape(region);
    return region;
}

void QATMConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    if (m_pModuleConfig && m_pModuleConfig->nModuleCount >= 1) {
        const IvsAnalyseModuleEntry& entry = m_pModuleConfig->modules[0];
        const int detectCount = std::clamp(entry.detectRegion.nPointCount, 0, kIvsMaxShapePoints);
        if (detectCount > 0 && !m_pDetectRegion)
            AddRegion(&m_pDetectRegion, tr("Detect Region"), entry.detectRegion.points, detectCount);
        // The first region of each kind counts; later ones and unknown codes are dropped.
        const int specials = std::clamp(entry.nSpecialRegionCount, 0, kIvsMaxSpecialRegions);
        for (int i = 0; i < specials; ++i) {
            const IvsSpecialRegion& special = entry.specialRegions[i];
            if (special.nTypeCount < 1)
                continue;
            QShapeRegion** slot = nullptr;
            QString name;
            switch (special.nType) {
            case kCodeKeyboard:
                slot = &m_pKeyboardRegion;
                name = tr("Keyboard Region");
                break;
            case kCodeCard:
                slot = &m_pCardRegion;
                name = tr("Card Region");
                break;
            case kCodeScreen:
                slot = &m_pScreenRegion;
                name = tr("Screen Region");
                break;
            default:
                break;
            }
            if (slot && !*slot)
                AddRegion(slot, name, special.region.points,
                          std::clamp(special.region.nPointCount, 0, kIvsMaxShapePoints));
        }
        if (m_detectOperator.GetShapeCount() > 0)
            m_detectOperator.SetCurrentShape(m_detectOperator.GetShape(0));
    }
    UpdateRuleConfigUI();
}

void QATMConfigWidget::ClearDetectRegions()
{
    m_detectOperator.Clear();
    if (m_pPasteRule && !m_pPasteRule->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pPasteRule->shapes.first())->SetImitatedShape(nullptr);
    for (QShapeRegion** slot : {&m_pDetectRegion, &m_pScreenRegion, &m_pKeyboardRegion, &m_pCardRegion}) {
        delete *slot;
        *slot = nullptr;
    }
}

void QATMConfigWidget::FollowDetectRegion()
{
    if (m_pPasteRule && !m_pPasteRule->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pPasteRule->shapes.first())->SetImitatedShape(m_pDetectRegion);
}

void QATMConfigWidget::on_m_btnAddDetect_clicked()
{
    if (m_detectOperator.IsDrawing() || m_pDetectRegion)
        return;
    AddRegion(&m_pDetectRegion, tr("Detect Region"), nullptr, 0);
    FollowDetectRegion();
}

void QATMConfigWidget::AddSpecialRegionButton(QShapeRegion** slot, const QString& name)
{
    if (m_detectOperator.IsDrawing() || *slot)
        return;
    AddRegion(slot, name, nullptr, 0);
}

void QATMConfigWidget::on_m_btnAddScreen_clicked()
{
    AddSpecialRegionButton(&m_pScreenRegion, tr("Screen Region"));
}

void QATMConfigWidget::on_m_btnAddKeyboard_clicked()
{
    AddSpecialRegionButton(&m_pKeyboardRegion, tr("Keyboard Region"));
}

void QATMConfigWidget::on_m_btnAddCard_clicked()
{
    AddSpecialRegionButton(&m_pCardRegion, tr("Card Region"));
}

void QATMConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (QIShapeBase* shape = m_detectOperator.GetCurrentShape())
        m_detectOperator.StartDrawShape(shape);
}

void QATMConfigWidget::on_m_btnDeleteDetect_clicked()
{
    QIShapeBase* shape = m_detectOperator.GetCurrentShape();
    if (!shape)
        return;
    // The paste rule's mirror lets go first: the operator deletes the shape.
    if (m_pPasteRule && !m_pPasteRule->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pPasteRule->shapes.first())->SetImitatedShape(nullptr);
    for (QShapeRegion** slot : {&m_pDetectRegion, &m_pScreenRegion, &m_pKeyboardRegion, &m_pCardRegion})
        if (*slot == shape)
            *slot = nullptr;
    m_detectOperator.RemoveShape(shape);
    FollowDetectRegion();
}

bool QATMConfigWidget::CheckDetectRegions()
{
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), parentWidget());
        return false;
    }
    if (!m_pDetectRegion) {
        ShowIvsMessage(2, tr("Please draw detect region!"), parentWidget());
        return false;
    }
    return true;
}

void QATMConfigWidget::GetModuleConfigFromUI(IvsAnalyseModule* module)
{
    if (!module || !CheckUI())
        return;
    module->nModuleCount = 1;
    IvsAnalyseModuleEntry& entry = module->modules[0];
    WriteSceneObjectType(&entry, m_pSceneCaps);
    ReadRecordPolygon(m_videoWidget_Detect, m_pDetectRegion, &entry.detectRegion);

    entry.nSpecialRegionCount = 0;
    for (IvsSpecialRegion& special : entry.specialRegions)
        special = IvsSpecialRegion();
    const struct {
        QShapeRegion* region;
        int32_t code;
    } specials[] = {{m_pScreenRegion, kCodeScreen}, {m_pKeyboardRegion, kCodeKeyboard}, {m_pCardRegion, kCodeCard}};
    for (const auto& one : specials) {
        if (!one.region || entry.nSpecialRegionCount >= kMaxRecordSpecialRegions)
            continue;
        IvsSpecialRegion& special = entry.specialRegions[entry.nSpecialRegionCount++];
        ReadRecordPolygon(m_videoWidget_Detect, one.region, &special.region);
        special.nTypeCount = 1;
        special.nType = one.code;
    }
    std::fill(std::begin(entry.byModuleSwitches), std::end(entry.byModuleSwitches), uint8_t(1));
}
