#include "Editors/qivsfaceconfigwidget.h"

#include <QTabWidget>

namespace {
// An incomplete shape that is not being drawn is left to the device.
const QIvsFaceBaseConfigWidget::Kind kFace = {"QIvsFaceConfigWidget.ui", true, true, false};
} // namespace

QIvsFaceConfigWidget::QIvsFaceConfigWidget(QWidget* parent)
    : QIvsFaceBaseConfigWidget(kFace, parent)
{
    setWindowOpacity(1.0);
}

void QIvsFaceConfigWidget::ResetUI()
{
    if (m_tabMainWidget)
        m_tabMainWidget->setCurrentIndex(0);
}
