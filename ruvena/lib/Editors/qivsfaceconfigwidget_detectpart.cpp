#include "Editors/qivsfaceconfigwidget_detectpart.h"

#include <algorithm>
#include <cstring>

#include <QSlider>

#include "Device/civsdevicesdk.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshaperectangular.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
constexpr int kReadWaitMs = 3000;
constexpr int kWriteWaitMs = 7000;
constexpr int kMaxRecordPoints = 20;
} // namespace

QIvsFaceDetectPart::QIvsFaceDetectPart()
    : m_module(std::make_unique<IvsAnalyseModule>())
{
}

QIvsFaceDetectPart::~QIvsFaceDetectPart()
{
    Clear();
}

void QIvsFaceDetectPart::Bind(QDrawWidget* canvas, QSlider* accuracy, QSlider* sensitivity)
{
    m_canvas = canvas;
    m_accuracy = accuracy;
    m_sensitivity = sensitivity;
}

void QIvsFaceDetectPart::InitSliders()
{
    for (QSlider* slider : {m_accuracy, m_sensitivity}) {
        if (!slider)
            continue;
        slider->setRange(1, 10);
        slider->setPageStep(1);
    }
}

bool QIvsFaceDetectPart::Load(CIvsDeviceSdk& sdk, long login, int channel)
{
    *m_module = IvsAnalyseModule();
    int error = 0;
    return sdk.GetConfig(login, "VideoAnalyseModule", channel, m_module.get(), int(sizeof(IvsAnalyseModule)), &error,
                         kReadWaitMs)
           >= 1;
}

bool QIvsFaceDetectPart::Save(CIvsDeviceSdk& sdk, long login, int channel)
{
    int error = 0;
    return sdk.SetConfig(login, "VideoAnalyseModule", channel, m_module.get(), int(sizeof(IvsAnalyseModule)), &error,
                         kWriteWaitMs)
           >= 1;
}

void QIvsFaceDetectPart::Show()
{
    if (!IsBound() || m_module->nModuleCount <= 0)
        return;
    const IvsAnalyseModuleEntry& module = m_module->modules[0];
    const int count = std::clamp(module.detectRegion.nPointCount, 0, kMaxRecordPoints);
    if (count > 0) {
        // Two points are opposite corners, more the corners in order.
        m_pDetectRect = CreateRectangularShape(m_canvas, module.detectRegion.points, count >= 4 ? 4 : 2);
        m_operator.AddShape(m_pDetectRect);
    }
    if (module.bFaceSizeFilter > 0) {
        const int centre[2] = {module.faceSizeCenter.nX, module.faceSizeCenter.nY};
        const float scale = module.fFaceSizeScale;
        const float outer[2] = {module.fMaxFaceWidth * scale, module.fMaxFaceHeight * scale};
        const float inner[2] = {module.fMinFaceWidth * scale, module.fMinFaceHeight * scale};
        m_pSizeShape = CreateDRectangularShape(m_canvas, centre, outer, inner);
        m_operator.AddShape(m_pSizeShape);
    }
    if (m_operator.GetShapeCount() > 0)
        m_operator.SetCurrentShape(m_operator.GetShape(0));
    m_accuracy->setValue(module.bAccuracyValid ? module.byAccuracy : 1);
    m_sensitivity->setValue(module.bySensitivity);
}

void QIvsFaceDetectPart::Clear()
{
    m_operator.Clear();
    delete m_pDetectRect;
    m_pDetectRect = nullptr;
    delete m_pSizeShape;
    m_pSizeShape = nullptr;
}

bool QIvsFaceDetectPart::Check(bool incompleteToo, QWidget* messageParent)
{
    if (m_operator.IsDrawing() || (incompleteToo && m_operator.HasIncompleteShape())) {
        ShowIvsMessage(2, tr("Please complete drawing!"), messageParent);
        return false;
    }
    if (!m_pDetectRect) {
        ShowIvsMessage(2, tr("Please draw detect region!"), messageParent);
        return false;
    }
    if (!m_pSizeShape) {
        ShowIvsMessage(2, tr("Please draw face size region!"), messageParent);
        return false;
    }
    return true;
}

void QIvsFaceDetectPart::CopyFromUI()
{
    if (!IsBound())
        return;
    m_module->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = m_module->modules[0];
    module.detectRegion = IvsPolygon();
    if (m_pDetectRect) {
        IvsPoint points[kMaxRecordPoints + 2];
        int count = 0;
        GetRegionPoints(m_canvas, m_pDetectRect, points, &count);
        count = std::clamp(count, 0, kMaxRecordPoints);
        module.detectRegion.nPointCount = count;
        std::copy(points, points + count, module.detectRegion.points);
    }
    module.byFilterType = 1;
    module.byFilterMode = 0;
    module.wFilterFlag = 1;
    std::fill(std::begin(module.byFilterSwitches), std::end(module.byFilterSwitches), 1);
    module.bFaceSizeFilter = 1;
    module.faceSizeCenter = IvsPoint();
    module.fMinFaceWidth = module.fMinFaceHeight = module.fMaxFaceWidth = module.fMaxFaceHeight = 0.0f;
    module.fFaceSizeScale = 0.0f;
    if (m_pSizeShape) {
        int centre[2] = {};
        float outer[2] = {};
        float inner[2] = {};
        GetDRectangularShapeInfo(m_canvas, m_pSizeShape, centre, outer, inner);
        module.faceSizeCenter = IvsPoint{centre[0], centre[1]};
        module.fMaxFaceWidth = outer[0];
        module.fMaxFaceHeight = outer[1];
        module.fMinFaceWidth = inner[0];
        module.fMinFaceHeight = inner[1];
    }
    module.fFaceSizeScale = 1.0f;
    module.bAccuracyValid = 1;
    module.byAccuracy = uint8_t(m_accuracy->value());
    module.bySensitivity = uint8_t(m_sensitivity->value());
}

bool QIvsFaceDetectPart::NeedsNewShape(QIShapeBase* shape, QWidget* messageParent)
{
    if (m_operator.IsDrawing() && m_operator.GetCurrentShape() != shape) {
        ShowIvsMessage(2, tr("Please complete drawing!"), messageParent);
        return false;
    }
    if (shape) {
        m_operator.StartDrawShape(shape);
        return false;
    }
    return true;
}

void QIvsFaceDetectPart::DrawDetect(QWidget* messageParent)
{
    if (!IsBound() || !NeedsNewShape(m_pDetectRect, messageParent))
        return;
    m_pDetectRect = CreateRectangularShape(m_canvas, nullptr, 4);
    m_operator.AddShape(m_pDetectRect);
}

void QIvsFaceDetectPart::DrawSize(QWidget* messageParent)
{
    if (!IsBound() || !NeedsNewShape(m_pSizeShape, messageParent))
        return;
    m_pSizeShape = CreateDRectangularShape(m_canvas, nullptr, nullptr, nullptr);
    m_operator.AddShape(m_pSizeShape);
}

void QIvsFaceDetectPart::DeleteDetect()
{
    if (m_pDetectRect && m_operator.RemoveShape(m_pDetectRect))
        m_pDetectRect = nullptr;
}

void QIvsFaceDetectPart::DeleteSize()
{
    if (m_pSizeShape && m_operator.RemoveShape(m_pSizeShape))
        m_pSizeShape = nullptr;
}
