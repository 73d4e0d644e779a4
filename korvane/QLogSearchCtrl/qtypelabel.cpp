#include "QLogSearchCtrl/qtypelabel.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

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

int QTypeLabel::NeededWidth() const
{
    return m_label->x() + m_label->sizeHint().width() + 6;
}

void QTypeLabel::FitListToRows(QListWidget* list, int comboWidth)
{
    int width = comboWidth;
    for (int row = 0; row < list->count(); ++row) {
        if (auto* label = qobject_cast<QTypeLabel*>(list->itemWidget(list->item(row))))
            width = qMax(width, label->NeededWidth() + 2 * list->frameWidth());
    }
    if (width > comboWidth && list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += list->verticalScrollBar()->sizeHint().width();
    list->setFixedWidth(width);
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
