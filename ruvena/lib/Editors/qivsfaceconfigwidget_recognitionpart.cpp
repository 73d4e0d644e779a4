#include "Editors/qivsfaceconfigwidget_recognitionpart.h"

#include <algorithm>
#include <cstring>

#include <QSpinBox>

#include "Device/civsdevicesdk.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Vudeve/ivsmessage.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsrulerecords.h"

namespace {
constexpr int kReadWaitMs = 3000;
constexpr int kWriteWaitMs = 7000;
constexpr int kDefaultSimilarity = 80;
constexpr int kDefaultMaxCandidate = 3;
} // namespace

QIvsFaceRecognitionPart::QIvsFaceRecognitionPart(QObject* parent)
    : QObject(parent)
{
}

QIvsFaceRecognitionPart::~QIvsFaceRecognitionPart()
{
    Clear();
    FreeArea();
}

void QIvsFaceRecognitionPart::Bind(QSpinBox* similarity, QSpinBox* maxCandidate)
{
    m_similarity = similarity;
    m_maxCandidate = maxCandidate;
}

void QIvsFaceRecognitionPart::InitSpinBoxes()
{
    if (m_similarity)
        m_similarity->setRange(50, 100);
    if (m_maxCandidate)
        m_maxCandidate->setRange(1, 3);
}

void QIvsFaceRecognitionPart::FreeArea()
{
    IvsBufferRegistry::Free(m_ruleList.buffer);
    m_ruleList = IvsAnalyseRule();
}

bool QIvsFaceRecognitionPart::Load(CIvsDeviceSdk& sdk, long login, int channel)
{
    FreeArea();
    m_ruleList.buffer = IvsBufferRegistry::Allocate(kRuleAreaSize);
    if (!m_ruleList.buffer)
        return false;
    m_ruleList.nBufferLength = int32_t(kRuleAreaSize);
    int error = 0;
    return sdk.GetConfig(login, "VideoAnalyseRule", channel, &m_ruleList, int(sizeof(IvsAnalyseRule)), &error,
                         kReadWaitMs)
           >= 1;
}

bool QIvsFaceRecognitionPart::Save(CIvsDeviceSdk& sdk, long login, int channel)
{
    int error = 0;
    return sdk.SetConfig(login, "VideoAnalyseRule", channel, &m_ruleList, int(sizeof(IvsAnalyseRule)), &error,
                         kWriteWaitMs)
           >= 1;
}

void QIvsFaceRecognitionPart::Show(QWidget* messageParent)
{
    Clear();
    for (const NormalRuleEntry& entry : ReadRuleEntries(&m_ruleList)) {
        if (uint64_t(uint32_t(entry.nRuleType)) == kRuleType) {
            m_pRule = CreateRule(kRuleType, nullptr, entry.record, entry.nRecordSize, messageParent);
            break;
        }
    }
    if (!m_pRule)
        m_pRule = CreateRule(kRuleType, nullptr, nullptr, 0, messageParent);
    if (!m_pRule || !IsBound())
        return;
    const auto* rule = reinterpret_cast<const IvsFaceRecognitionRule*>(m_pRule->record.get());
    // The spin boxes clamp a stored value outside their ranges; a save writes the clamped value.
    m_similarity->setValue(rule->bySimilarity);
    m_maxCandidate->setValue(rule->nMaxCandidate);
}

void QIvsFaceRecognitionPart::Clear()
{
    delete m_pRule;
    m_pRule = nullptr;
}

NormalRuleItem* QIvsFaceRecognitionPart::CreateRule(uint64_t ruleType, const void* shape, const void* source,
                                                    int sourceSize, QWidget* messageParent)
{
    if (ruleType != kRuleType || shape) {
        ShowIvsMessage(3, tr("Can't create rule!"), messageParent);
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    auto* item = new NormalRuleItem;
    item->nRecordSize = int32_t(sizeof(IvsFaceRecognitionRule));
    item->record.reset(new uint8_t[sizeof(IvsFaceRecognitionRule)]());
    auto* rule = reinterpret_cast<IvsFaceRecognitionRule*>(item->record.get());
    if (source) {
        std::memcpy(rule, source, std::min(size_t(std::max(sourceSize, 0)), sizeof(IvsFaceRecognitionRule)));
    } else {
        static const char kName[] = "FaceRecognition";
        std::memcpy(rule->head.szName, kName, sizeof kName);
        rule->head.bEnable = 1;
        rule->bySimilarity = kDefaultSimilarity;
        rule->byParam2 = 5;
        rule->byParam3 = 1;
        rule->nMaxCandidate = kDefaultMaxCandidate;
    }
    item->nCapsIndex = -1;
    item->nRuleType = kRuleType;
    item->strName = QString::fromLocal8Bit(rule->head.szName, int(strnlen(rule->head.szName, sizeof rule->head.szName)));
    item->bEnable = rule->head.bEnable != 0;
    item->pEventHandler = &rule->eventHandler;
    item->pTimeSections = reinterpret_cast<TimeSection*>(&rule->timeSections[0][0]);
    item->pObjectFilter = nullptr;
    item->bCustomFilter = false;
    return item;
}

void QIvsFaceRecognitionPart::CopyFromUI()
{
    if (!m_pRule || !IsBound())
        return;
    auto* rule = reinterpret_cast<IvsFaceRecognitionRule*>(m_pRule->record.get());
    rule->bySimilarity = uint8_t(m_similarity->value() & 0xff);
    rule->nMaxCandidate = m_maxCandidate->value();
    NormalRulePacked packed;
    packed.nRuleType = int32_t(kRuleType);
    packed.record = m_pRule->record.get();
    packed.nRecordSize = m_pRule->nRecordSize;
    WriteRuleEntries(&m_ruleList, {packed});
}
