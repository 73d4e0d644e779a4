#pragma once
// The face-detection module as the face editors edit it: the detection rectangle and the face size double
// rectangle over the video, the accuracy and sensitivity sliders, and the "VideoAnalyseModule" record they
// are read from and written to. The face editor and the face-detection editor each hold one.
#include <memory>

#include <QCoreApplication>

#include "Drawing/qshapeoperator.h"

class CIvsDeviceSdk;
class QCheckBox;
class QDrawWidget;
class QShapeDRectangular;
class QShapeRectangular;
class QSlider;
class QWidget;
struct IvsAnalyseModule;

class QIvsFaceDetectPart
{
    Q_DECLARE_TR_FUNCTIONS(QIvsFaceDetectPart)
public:
    QIvsFaceDetectPart();
    ~QIvsFaceDetectPart();
    QIvsFaceDetectPart(const QIvsFaceDetectPart&) = delete;
    QIvsFaceDetectPart& operator=(const QIvsFaceDetectPart&) = delete;

    void Bind(QDrawWidget* canvas, QSlider* accuracy, QSlider* sensitivity);
    bool IsBound() const { return m_canvas && m_accuracy && m_sensitivity; }
    // Sliders 1..10, page step 1.
    void InitSliders();

    // The device's record of the channel; false when the read fails.
    bool Load(CIvsDeviceSdk& sdk, long login, int channel);
    bool Save(CIvsDeviceSdk& sdk, long login, int channel);

    void Show();
    // The shape operator emptied, both shapes deleted and forgotten.
    void Clear();
    // False, after the warning, while drawing (incompleteToo: also while a shape is incomplete), without a
    // detection rectangle or without a face size shape.
    bool Check(bool incompleteToo, QWidget* messageParent);
    void CopyFromUI();

    void DrawDetect(QWidget* messageParent);
    void DrawSize(QWidget* messageParent);
    void DeleteDetect();
    void DeleteSize();

    QShapeOperator* Operator() { return &m_operator; }
    IvsAnalyseModule* Record() { return m_module.get(); }
    QShapeRectangular* DetectRect() const { return m_pDetectRect; }
    QShapeDRectangular* SizeShape() const { return m_pSizeShape; }

private:
    // While another shape is being drawn: the warning. An existing shape is drawn again. True when there is
    // none and a new one is to be made.
    bool NeedsNewShape(QIShapeBase* shape, QWidget* messageParent);

    QDrawWidget* m_canvas = nullptr;
    QSlider* m_accuracy = nullptr;
    QSlider* m_sensitivity = nullptr;
    QShapeOperator m_operator;
    std::unique_ptr<IvsAnalyseModule> m_module;
    QShapeRectangular* m_pDetectRect = nullptr;
    QShapeDRectangular* m_pSizeShape = nullptr;
};
