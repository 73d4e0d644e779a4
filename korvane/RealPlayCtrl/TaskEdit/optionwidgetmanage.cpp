/*
 * Keeps a list of option buttons with their panels and rebuilds the container's whole layout from
 * it at each click. AddOptionWidget only records a pair, so the stack first takes shape when
 * OnReset runs. Separators and the closing blank are made anew in each pass and recognised by
 * object name in the next.
 */
#include "RealPlayCtrl/TaskEdit/optionwidgetmanage.h"

#include <QAbstractButton>
#include <QLayout>
#include <QWidget>

OptionWidgetManage::OptionWidgetManage(QObject* parent) : QObject(parent) {}

OptionWidgetManage::~OptionWidgetManage() = default;

int OptionWidgetManage::AddOptionWidget(QAbstractButton* button, QWidget* panel)
{
    if (!button || !panel || !button->parentWidget() || !button->parentWidget()->layout() || m_panels.contains(button))
        return -1;
    // The first button's parent becomes the container for all later pairs too.
    if (m_buttons.isEmpty())
        m_container = button->parentWidget();
    m_panels.insert(button, panel);
    m_buttons.append(button);
    connect(button, &QAbstractButton::clicked, this, &OptionWidgetManage::OnReset);
    return 0;
}

void OptionWidgetManage::OnReset()
{
    if (m_buttons.isEmpty() || !m_container)
        return;
    QLayout* layout = m_container->layout();
    // Deleting a layout item leaves its widget alive, so buttons and panels survive to be added
    // again.
    while (QLayoutItem* item = layout->takeAt(0)) {
        QWidget* widget = item->widget();
        delete item;
        if (widget && (widget->objectName() == QLatin1String("separator") || widget->objectName() == QLatin1String("blank")))
            delete widget;
    }
    QList<QWidget*> widgets;
    for (int i = 0; i < m_buttons.size(); ++i) {
        QAbstractButton* button = m_buttons.at(i);
        QWidget* panel = m_panels.value(button);
        // isHidden stays false when only an ancestor is hidden, so the stack can be built before
        // the container is shown.
        if (button->isHidden()) {
            panel->hide();
            continue;
        }
        widgets << button;
        if (button->isChecked()) {
            panel->show();
            widgets << panel;
            continue;
        }
        panel->hide();
        bool laterVisible = false;
        for (int j = i + 1; j < m_buttons.size(); ++j)
            laterVisible = laterVisible || !m_buttons.at(j)->isHidden();
        // With A checked and B and C unchecked, the order is A, A's panel, B, separator, C, blank.
        if (laterVisible) {
            auto* separator = new QWidget(m_container);
            separator->setObjectName(QStringLiteral("separator"));
            separator->setFixedHeight(2);
            widgets << separator;
        }
    }
    auto* blank = new QWidget(m_container);
    blank->setObjectName(QStringLiteral("blank"));
    blank->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    widgets << blank;
    if (widgets.first()->objectName() == QLatin1String("separator"))
        delete widgets.takeFirst();
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
}
