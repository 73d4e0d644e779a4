/*
 * Builds a row of a radio button and a label once, in the constructor; later calls change the
 * button's state, the label's text or the stored value, and the row stays the button's parent even
 * when the button joins a group elsewhere.
 */
#include "qradioitemwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

QRadioItemWidget::QRadioItemWidget(QWidget* parent)
    : QWidget(parent)
    , m_radioButton(new QRadioButton(this))
    , m_label(new QLabel(this))
{
    // The expanding label takes the spare width, so the button stays narrow at the left edge.
    m_radioButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("m_hLayout"));
    layout->setContentsMargins(3, 0, 3, 0);
    layout->addWidget(m_radioButton);
    layout->addWidget(m_label);
}

QRadioItemWidget::~QRadioItemWidget() = default;

QRadioButton* QRadioItemWidget::GetRadioButton() const
{
    return m_radioButton;
}

void QRadioItemWidget::SetChecked(bool checked)
{
    m_radioButton->setChecked(checked);
}

void QRadioItemWidget::SetText(const QString& text)
{
    m_label->setText(text);
}

void QRadioItemWidget::SetData(const QVariant& data)
{
    m_data = data;
}

QVariant QRadioItemWidget::GetData() const
{
    return m_data;
}
