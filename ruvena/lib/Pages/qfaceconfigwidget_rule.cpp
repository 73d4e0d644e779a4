// The face-detection rule of the page: found in the rule list or made with its defaults, shown on the rule
// tab over the detection region, copied back as the channel's only rule.
#include "Pages/qfaceconfigwidget.h"

#include <algorithm>
#include <cstring>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/recordpolygon.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"

namespace {
constexpr int kArmingDays = 7;
constexpr int kArmingSectionsPerDay = 10;
constexpr int kDefaultMinDuration = 60;

void CopyName(char* field, int fieldSize, const char* source)
{
    std::memset(field, 0, size_t(fieldSize));
    std::memcpy(field, source, strnlen(source, size_t(fieldSize - 1)));
}
} // namespace

void QFaceConfigWidget::ShowRule()
{
    DeleteFaceRule();
    NormalRuleItem* found = nullptr;
    bool stored = false;
    for (const NormalRuleEntry& entry : ReadRuleEntries(m_pRuleList)) {
        if (uint64_t(entry.nRuleType) != kFaceDetectionRuleType)
            continue;
        stored = true;
        found = CreateFaceRule(kFaceDetectionRuleType, nullptr, entry.record, entry.nRecordSize, -1);
        break;
    }
    if (!stored)
        found = CreateFaceRule(kFaceDetectionRuleType, nullptr, nullptr, 0, -1);
    m_pFaceRule = found;
    if (!m_pFaceRule) {
        ShowEmptyRuleTab();
        return;
    }
    m_ckFaceEnable->setEnabled(true);
    m_edtFaceName->setEnabled(true);
    if (QPushButton* config = m_pForm->findChild<QPushButton*>(QStringLiteral("m_btnFaceConfig")))
        config->setEnabled(true);
    m_ckFaceEnable->setChecked(m_pFaceRule->bEnable);
    m_edtFaceName->setText(m_pFaceRule->strName);
    m_ruleOperator.Clear();
    m_ruleOperator.AddShapes(m_pFaceRule->shapes);
    if (!m_pFaceRule->shapes.isEmpty())
        m_ruleOperator.SetCurrentShape(m_pFaceRule->shapes.first());
}

void QFaceConfigWidget::ShowEmptyRuleTab()
{
    m_ruleOperator.Clear();
    m_ckFaceEnable->setChecked(false);
    m_ckFaceEnable->setEnabled(false);
    m_edtFaceName->clear();
    m_edtFaceName->setEnabled(false);
    if (QPushButton* config = m_pForm->findChild<QPushButton*>(QStringLiteral("m_btnFaceConfig")))
        config->setEnabled(false);
}

NormalRuleItem* QFaceConfigWidget::CreateFaceRule(uint64_t ruleType, QIShapeBase* shape, const void* source,
                                                  int sourceSize, int capIndex)
{
    if (capIndex < 0) {
        if (!shape && m_pSceneCaps) {
            const int count = std::clamp(m_pSceneCaps->nRuleCount, 0, kIvsMaxRuleCaps);
            for (int i = 0; i < count; ++i) {
                if (uint64_t(uint32_t(m_pSceneCaps->rules[i].nRuleType)) == ruleType) {
                    capIndex = i;
                    break;
                }
            }
        }
        if (capIndex < 0) {
            ShowIvsMessage(3, tr("Rule is not exist!"), MessageParent());
            emit IvsConfigResult(IvsResultRuleFailed);
            return nullptr;
        }
    }
    if (ruleType != kFaceDetectionRuleType || shape) {
        ShowIvsMessage(3, tr("Can't create rule!"), MessageParent());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }

    auto* item = new NormalRuleItem;
    item->nRecordSize = int32_t(sizeof(IvsFaceDetectionRule));
    item->record.reset(new uint8_t[sizeof(IvsFaceDetectionRule)]());
    auto* rule = reinterpret_cast<IvsFaceDetectionRule*>(item->record.get());
    if (source) {
        // A stored record shorter than the layout leaves the rest zero; a longer one is cut to it.
        const size_t n = std::min(size_t(std::max(sourceSize, 0)), sizeof(IvsFaceDetectionRule));
        std::memcpy(rule, source, n);
    } else {
        const QByteArray name = tr("Rule%1").arg(1).toLocal8Bit();
        CopyName(rule->base.head.szName, int(sizeof rule->base.head.szName), name.constData());
        rule->base.head.bEnable = 1;
        const IvsRuleCaps* caps = m_pSceneCaps ? &m_pSceneCaps->rules[capIndex] : nullptr;
        if (caps && caps->nObjectTypeCount > 0) {
            rule->base.head.nObjectTypeCount = 1;
            CopyName(rule->base.head.szObjectTypes[0], 128, caps->szObjectTypes[0]);
        }
        if (caps && caps->nFaceTypeCount > 0) {
            rule->nFaceTypeCount = 1;
            CopyName(rule->szFaceTypes[0], 128, caps->szFaceTypes[0]);
        }
        InitRuleBuffer(&rule->base.eventHandler, m_pSplitCaps);
        InitTimeSections(&rule->base.timeSections[0][0], kArmingDays, kArmingSectionsPerDay);
        rule->base.nParam = kDefaultMinDuration;
    }

    item->nCapsIndex = capIndex;
    item->nRuleType = kFaceDetectionRuleType;
    item->strName = QString::fromLocal8Bit(rule->base.head.szName,
                                           int(strnlen(rule->base.head.szName, sizeof rule->base.head.szName)));
    item->bEnable = rule->base.head.bEnable != 0;
    auto* imitater = new QShapeImitater;
    imitater->SetName(tr("Detect Region"));
    imitater->SetImitatedShape(m_pDetectRegion);
    item->shapes.append(imitater);
    item->pEventHandler = &rule->base.eventHandler;
    item->pTimeSections = reinterpret_cast<TimeSection*>(&rule->base.timeSections[0][0]);
    item->pObjectFilter = nullptr;
    item->bCustomFilter = false;
    return item;
}

void QFaceConfigWidget::DeleteFaceRule()
{
    m_ruleOperator.Clear();
    delete m_pFaceRule;   // frees the record and deletes its shapes
    m_pFaceRule = nullptr;
}

QShapeImitater* QFaceConfigWidget::RuleImitater() const
{
    if (!m_pFaceRule || m_pFaceRule->shapes.isEmpty())
        return nullptr;
    return qobject_cast<QShapeImitater*>(m_pFaceRule->shapes.first());
}

void QFaceConfigWidget::PointImitaterAtRegion()
{
    if (QShapeImitater* imitater = RuleImitater())
        imitater->SetImitatedShape(m_pDetectRegion);
}

void QFaceConfigWidget::GetRuleConfig(IvsAnalyseRule* ruleList)
{
    // Without a rule (the scene offers none) the list stays as read: nothing of it is touched.
    if (!ruleList || !m_pFaceRule || !CheckUI())
        return;
    m_pFaceRule->bEnable = m_ckFaceEnable->isChecked();
    m_pFaceRule->strName = m_edtFaceName->text();
    auto* rule = reinterpret_cast<IvsFaceDetectionRule*>(m_pFaceRule->record.get());
    const QByteArray name = m_pFaceRule->strName.toLocal8Bit();
    std::memset(rule->base.head.szName, 0, sizeof rule->base.head.szName);
    std::memcpy(rule->base.head.szName, name.constData(),
                std::min(size_t(name.size()), sizeof rule->base.head.szName - 1));
    rule->base.head.bEnable = m_pFaceRule->bEnable ? 1 : 0;
    ReadRecordPolygon(m_videoWidget_Detect, m_pDetectRegion, &rule->base.shape);
    NormalRulePacked packed;
    packed.nRuleType = int32_t(kFaceDetectionRuleType);
    packed.record = m_pFaceRule->record.get();
    packed.nRecordSize = m_pFaceRule->nRecordSize;
    WriteRuleEntries(ruleList, {packed});
}

void QFaceConfigWidget::on_m_btnFaceConfig_clicked()
{
    if (!m_pRuleConfigDialog || !m_pFaceRule)
        return;
    m_pRuleConfigDialog->SetRuleParam(m_pFaceRule->nCapsIndex, qlonglong(m_pFaceRule->nRuleType),
                                      qlonglong(quintptr(m_pFaceRule->record.get())));
    m_pRuleConfigDialog->SetTimeSectionInfo(m_pFaceRule->pTimeSections, kArmingDays, kArmingSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageConfig(m_pFaceRule->pEventHandler);
    m_pRuleConfigDialog->SetRuleList(QList<NormalRuleItem*>());
    m_pRuleConfigDialog->ShowRuleConfig();
    m_pRuleConfigDialog->exec();
}
