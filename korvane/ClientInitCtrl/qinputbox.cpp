#include "ClientInitCtrl/qinputbox.h"

#include <QEvent>
#include <QPalette>

QInputBox::QInputBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void QInputBox::SetSkinPath(const QString& folder)
{
    m_skinPath = folder;
    QImage normal(folder + m_normalName);
    QImage disabled(folder + m_disabledName);
    if (normal.isNull() || disabled.isNull()) {
        m_normal = QImage();
        m_disabled = QImage();
        return;
    }
    m_normal = normal;
    m_disabled = disabled;
    ApplyImage();
}

void QInputBox::ApplyImage()
{
    if (m_normal.isNull() || m_disabled.isNull())
        return;
    QPalette look = palette();
    look.setBrush(QPalette::Base, QBrush(isEnabled() ? m_normal : m_disabled));
    setPalette(look);
    update();
}

void QInputBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
}

void QInputBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ApplyImage();
}
