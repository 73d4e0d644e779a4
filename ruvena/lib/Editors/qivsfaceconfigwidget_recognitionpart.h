#pragma once
// The face-recognition rule (type 279) as the face editors edit it: similarity and most candidates, the rule
// found in (or made for) the channel's "VideoAnalyseRule" list, and the list written back as that one rule.
// The face editor and the face-recognition editor each hold one.
#include <cstdint>

#include <QObject>

#include "Entry/ruvenawidget_types.h"
#include "netsdk/ivsanalyserule.h"

class CIvsDeviceSdk;
class QSpinBox;
class QWidget;
struct NormalRuleItem;

class QIvsFaceRecognitionPart : public QObject
{
    Q_OBJECT
public:
    static constexpr uint64_t kRuleType = 279;
    static constexpr uint32_t kRuleAreaSize = 0x400000;

    explicit QIvsFaceRecognitionPart(QObject* parent = nullptr);
    ~QIvsFaceRecognitionPart() override;

    void Bind(QSpinBox* similarity, QSpinBox* maxCandidate);
    bool IsBound() const { return m_similarity && m_maxCandidate; }
    // Similarity 50..100, candidates 1..3.
    void InitSpinBoxes();

    // A new rule area read from the device; false when the read fails.
    bool Load(CIvsDeviceSdk& sdk, long login, int channel);
    bool Save(CIvsDeviceSdk& sdk, long login, int channel);

    // The first stored rule of the type, or a new one; the spin boxes show it.
    void Show(QWidget* messageParent);
    // The rule entry with its record deleted and forgotten.
    void Clear();
    // The entry takes the spin boxes; the list becomes this one rule.
    void CopyFromUI();

    // The entry of the type without a shape, copied from source (at most sourceSize bytes) or with the
    // defaults; null after "Can't create rule!" and the signal for any other type or a shape.
    NormalRuleItem* CreateRule(uint64_t ruleType, const void* shape, const void* source, int sourceSize,
                               QWidget* messageParent);

    NormalRuleItem* Rule() const { return m_pRule; }
    IvsAnalyseRule* Record() { return &m_ruleList; }

signals:
    void IvsConfigResult(IvsSettingResult result);

private:
    void FreeArea();

    QSpinBox* m_similarity = nullptr;
    QSpinBox* m_maxCandidate = nullptr;
    IvsAnalyseRule m_ruleList;
    NormalRuleItem* m_pRule = nullptr;
};
