#include "QLogSearchCtrl/qtypelabel.h"

#include <QLabel>

#include "lxgui/lxcheckbox.h"

QTypeLabel::QTypeLabel(const QString& text, QWidget* parent, int index) : QWidget(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);

    m_checkBox = new LXGUI::LXCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("chkType"));
    m_checkBox->setFocusPolicy(Qt::NoFocus);
    m_checkBox->setGeometry(0, 2, 16, 16);

    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("lblType"));
    m_label->move(20, 0);
    m_label->setFixedHeight(20);
    m_label->adjustSize();
    m_label->setFixedHeight(20);

    connect(m_checkBox, &QCheckBox::clicked, this, &QTypeLabel::OnCheckboxClicked);
}

QTypeLabel::~QTypeLabel()
{
    delete m_checkBox;
    delete m_label;
}

void QTypeLabel::SetChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

bool QTypeLabel::IsChecked() const
{
    return m_checkBox->isChecked();
}

QString QTypeLabel::GetText() const
{
    return m_label->text();
}

void QTypeLabel::OnCheckboxClicked(bool checked)
{
    if (m_index == -1)
        emit clicked(checked);
    else
        emit clicked(m_index, checked);
}

void QTypeLabel::mousePressEvent(QMouseEvent* event)
{
    // A press on the box itself is the box's own click; presses on the text or the free area of the row
    // land here and tick at once, without waiting for the release.
    m_checkBox->setChecked(!m_checkBox->isChecked());
    OnCheckboxClicked(m_checkBox->isChecked());
    QWidget::mousePressEvent(event);
}
