#include "Editors/qivsfacedetectionconfigwidget.h"

namespace {
const QIvsFaceBaseConfigWidget::Kind kFaceDetection = {"QIvsFaceDetectionConfigWidget.ui", true, false, true};
} // namespace

QIvsFaceDetectionConfigWidget::QIvsFaceDetectionConfigWidget(QWidget* parent)
    : QIvsFaceBaseConfigWidget(kFaceDetection, parent)
{
}
