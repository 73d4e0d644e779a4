/*
 * Remembers the text last typed and, on losing focus, warns when its number is outside the range.
 */
#include "RealPlayCtrl/qspinboxwithtip.h"

#include <QLineEdit>

#include "qtalclientapp.h"

QSpinBoxWithTip::QSpinBoxWithTip(QWidget* parent) : LXGUI::LXSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &QSpinBoxWithTip::OnTextChanged);
}

QSpinBoxWithTip::~QSpinBoxWithTip() = default;

void QSpinBoxWithTip::OnTextChanged()
{
    m_typedText = lineEdit()->text();
}

void QSpinBoxWithTip::focusOutEvent(QFocusEvent* event)
{
    // Has to run before the base handler, which may correct the text and so overwrite m_typedText.
    if (!m_typedText.isNull()) {
        const int value = m_typedText.toInt();
        if (value < minimum() || value > maximum())
            TalClientApp().AddNotification(tr("Tip"), m_tipText, 1);
    }
    QAbstractSpinBox::focusOutEvent(event);
}
