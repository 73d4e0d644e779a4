#include "Editors/qivsfacerecognitionconfigwidget.h"

namespace {
const QIvsFaceBaseConfigWidget::Kind kFaceRecognition = {"QIvsFaceRecognitionConfigWidget.ui", false, true, false};
} // namespace

QIvsFaceRecognitionConfigWidget::QIvsFaceRecognitionConfigWidget(QWidget* parent)
    : QIvsFaceBaseConfigWidget(kFaceRecognition, parent)
{
}
