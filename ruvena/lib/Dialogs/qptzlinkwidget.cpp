/*
 * Builds one channel's row in code and translates between its controls and a PtzLink record. The
 * chooser's item data, not its index or text, is what gets compared and stored, so items can be
 * reordered or translated without changing the records.
 */
#include "Dialogs/qptzlinkwidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSpinBox>

QPtzLinkWidget::QPtzLinkWidget(QWidget* parent) : QWidget(parent)
{
    // The form comes first, since SetNumber writes into the label it creates.
    BuildForm();
    SetNumber(1);
}

QPtzLinkWidget::~QPtzLinkWidget() = default;

void QPtzLinkWidget::BuildForm()
{
    // QPtzLinkView takes its grid cell from the size of its first row, so this size also decides
    // how many columns fit there.
    resize(175, 38);
    auto* layout = new QHBoxLayout(this);

    m_labNumber = new QLabel(this);
    m_labNumber->setObjectName(QStringLiteral("m_labNumber"));
    m_labNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_labNumber->setFixedWidth(15);
    layout->addWidget(m_labNumber);

    m_cmbLinkType = new QComboBox(this);
    m_cmbLinkType->setObjectName(QStringLiteral("m_cmbLinkType"));
    m_cmbLinkType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cmbLinkType->setView(new QListView(m_cmbLinkType));
    m_cmbLinkType->addItem(tr("LinkNone"), 0);
    m_cmbLinkType->addItem(tr("LinkPreset"), 1);
    m_cmbLinkType->addItem(tr("LinkTour"), 2);
    m_cmbLinkType->addItem(tr("LinkPattern"), 3);
    m_cmbLinkType->setCurrentIndex(0);
    layout->addWidget(m_cmbLinkType);

    m_spValue = new QSpinBox(this);
    m_spValue->setObjectName(QStringLiteral("m_spValue"));
    m_spValue->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_spValue->setMinimumWidth(20);
    m_spValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The spin box clamps to this range whatever SetPtzLink hands it.
    m_spValue->setRange(0, 255);
    m_spValue->setValue(0);
    layout->addWidget(m_spValue);
}

void QPtzLinkWidget::SetNumber(int channelNumber)
{
    m_number = channelNumber;
    m_labNumber->setText(QStringLiteral("%1").arg(channelNumber));
}

int QPtzLinkWidget::GetNumber() const
{
    return m_number;
}

void QPtzLinkWidget::SetPtzLink(const PtzLink* link)
{
    if (!link)
        return;
    // findData returns -1 for a type that is not listed, and that index clears the selection.
    m_cmbLinkType->setCurrentIndex(m_cmbLinkType->findData(int(link->nLinkType)));
    m_spValue->setValue(link->nValue);
}

void QPtzLinkWidget::GetPtzLink(PtzLink* out) const
{
    if (!out)
        return;
    // No current item (a stored type the chooser does not list) reads as 0, "none".
    out->nLinkType = m_cmbLinkType->currentData().toInt();
    out->nValue = m_spValue->value();
    // The number shown counts from 1 and the record's channel from 0, so the row numbered 3 writes
    // channel 2.
    out->nChannel = m_number - 1;
}
