/*
 * Lets the operator type a number in a pop-up and reports it when the pop-up goes away. ShowValue
 * loads the range and value and opens it; Return and Enter merely hide it, as a click outside
 * does. All these ways therefore end in hideEvent, the one place that checks the text and emits
 * OnReturnPressed.
 */
#include "LocalNvr/adjustdiskwidget.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "lxgui/lxspinbox.h"

AdjustDiskWidget::AdjustDiskWidget(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    // The path is relative to the working directory; if the file can't be opened, the widget just
    // keeps its inherited style.
    QFile sheet(QStringLiteral("./Skin/theme1/Vaultor/AdjustDiskWidget.css"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // Replaces the minimum of 1 from SetupUi, so the box holds 0, a value hideEvent does not
    // report, until ShowValue is called.
    m_spinBox->setMinimum(0);
    m_spinBox->setMaximum(0);
    m_spinBox->setValue(0);
    hide();
    setAttribute(Qt::WA_TranslucentBackground);
    // A pop-up closes by itself when the operator clicks outside it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_spinBox->installEventFilter(this);
}

void AdjustDiskWidget::SetupUi()
{
    setObjectName(QStringLiteral("AdjustDiskWidget"));
    resize(94, 32);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(QStringLiteral("Form"));
    setAutoFillBackground(false);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout->addWidget(widget, 0, 0);

    auto* inner = new QGridLayout(widget);
    inner->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    inner->addLayout(row, 0, 0);

    m_spinBox = new LXGUI::LXSpinBox(widget);
    m_spinBox->setObjectName(QStringLiteral("spinBoxDiskSize"));
    m_spinBox->setMinimumSize(60, 26);
    m_spinBox->setMaximumWidth(100);
    m_spinBox->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_spinBox->setMinimum(1);
    row->addWidget(m_spinBox);

    auto* label = new QLabel(widget);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedWidth(20);
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    label->setText(tr("GB"));
    row->addWidget(label);
}

void AdjustDiskWidget::ShowValue(int value, int minimum, int maximum)
{
    // The range goes first because a spin box forces its value into the current range; under the
    // initial 0 to 0, any value would end as 0.
    m_spinBox->setMinimum(minimum);
    m_spinBox->setMaximum(maximum);
    m_spinBox->setValue(value);
    show();
    // The event filter sees Return only while the spin box has the focus; selecting the text lets
    // the first digit replace the old number.
    m_spinBox->setFocus();
    m_spinBox->selectAll();
}

bool AdjustDiskWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_spinBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            hide();
            // Consumes the key, so the spin box never gets it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AdjustDiskWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A text the spin box did not take as its value (out of range, half typed) is dropped.
    const QString text = m_spinBox->text();
    bool ok = false;
    // The text must be a bare number, so a prefix or suffix on the spin box would stop every
    // commit. With value 100 and text "5" nothing is emitted; an unchanged number is emitted
    // again.
    const int typed = text.toInt(&ok, 10);
    if (m_spinBox->value() != 0 && !text.isEmpty() && ok && typed == m_spinBox->value())
        emit OnReturnPressed(m_spinBox->value());
}
