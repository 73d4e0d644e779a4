/*
 * Builds the row and joins two ways of toggling it: the check box reports its own clicks, and
 * mousePressEvent handles presses elsewhere, both ending in the clicked signal. SetChecked sends
 * nothing, because setChecked does not raise the box's clicked signal.
 */
#include "PlayBackCtrl/Query/qcolorlabel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "lxgui/lxcheckbox.h"

QColorLabel::QColorLabel(const QString& text, QWidget* parent, bool showIcon, const QPixmap& icon)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 2, 4);

    m_checkBox = new LXGUI::LXCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("chkRow"));
    m_checkBox->setFixedSize(16, 16);
    layout->addWidget(m_checkBox);

    if (showIcon) {
        m_icon = new QLabel(this);
        m_icon->setObjectName(QStringLiteral("lblIcon"));
        m_icon->setFixedSize(16, 16);
        if (!icon.isNull())
            m_icon->setPixmap(icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        layout->addWidget(m_icon);
    }

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("lblText"));
    m_text->setFixedHeight(24);
    layout->addWidget(m_text);

    connect(m_checkBox, &QCheckBox::clicked, this, &QColorLabel::clicked);
}

QColorLabel::~QColorLabel()
{
    // The children leave the parent's list as they are deleted, so QWidget does not delete them
    // again; m_icon may be null, which delete accepts.
    delete m_checkBox;
    delete m_icon;
    delete m_text;
}

void QColorLabel::SetChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

bool QColorLabel::IsChecked() const
{
    return m_checkBox->isChecked();
}

QString QColorLabel::Text() const
{
    return m_text->text();
}

void QColorLabel::mousePressEvent(QMouseEvent* event)
{
    // Presses on the box itself never get here (the box takes them); the text and the icon pass them on.
    if (isEnabled()) {
        // Toggled before the emit, so a receiver that asks IsChecked gets the new state.
        m_checkBox->setChecked(!m_checkBox->isChecked());
        emit clicked(m_checkBox->isChecked());
    }
    QWidget::mousePressEvent(event);
}
