#include "View/Common/widgettextfixer.h"

#include <QFontMetrics>
#include <QStyle>
#include <QVariant>
#include <QWidget>

WidgetTextFixer::WidgetTextFixer(QWidget* widget) : m_widget(widget)
{
    if (m_widget == nullptr)
        return;
    m_text = m_widget->property("text").toString();
    // A widget not shown yet has not had its style sheet applied: its font would be the default one.
    if (!m_widget->isVisible())
        m_widget->style()->polish(m_widget);
    m_font = m_widget->font();
}

Qt::TextElideMode WidgetTextFixer::ElideMode() const
{
    if (m_elideMode < 0)
        return Qt::ElideLeft;
    if (m_elideMode == 0)
        return Qt::ElideMiddle;
    return Qt::ElideRight;
}

int WidgetTextFixer::Need()
{
    m_widget->setProperty("bSkipTextFix", true);
    m_shortened = m_text;
    return m_margin + QFontMetrics(m_font).horizontalAdvance(m_text);
}

void WidgetTextFixer::Elide(int width)
{
    m_shortened = QFontMetrics(m_font).elidedText(m_text, ElideMode(), width);
}

void WidgetTextFixer::Finish()
{
    if (m_shortened == m_text)
        return;
    if (m_writeBack)
        m_widget->setProperty("text", m_shortened);
    m_widget->setToolTip(m_text);
}

int WidgetTextFixer::FixToWidth()
{
    if (m_widget == nullptr)
        return -1;
    const int need = Need();
    if (m_widget->width() < need)
        Elide(m_widget->width() - m_margin);
    Finish();
    return 0;
}

int WidgetTextFixer::FixGrowFixedWidth()
{
    if (m_widget == nullptr)
        return -1;
    const int need = Need();
    if (m_widget->width() < need) {
        if (m_maxWidth < need)
            Elide(m_maxWidth - m_margin);
        m_widget->setFixedWidth(qMin(need, m_maxWidth));
    }
    Finish();
    return 0;
}

int WidgetTextFixer::FixGrowMinimumWidth()
{
    if (m_widget == nullptr)
        return -1;
    const int need = Need();
    if (m_widget->minimumWidth() < need) {
        if (m_maxWidth < need)
            Elide(m_maxWidth - m_margin);
        const int target = qMin(need, m_maxWidth);
        if (m_widget->minimumWidth() < target)
            m_widget->setMinimumWidth(target);
    }
    Finish();
    return 0;
}

int WidgetTextFixer::FixGrowToSizeHint()
{
    if (m_widget == nullptr)
        return -1;
    const int need = m_widget->sizeHint().width();
    const bool fixed = m_widget->minimumWidth() == m_widget->maximumWidth();
    if (m_widget->maximumWidth() < need)
        m_widget->setMaximumWidth(need);
    if (fixed && m_widget->minimumWidth() < need)
        m_widget->setMinimumWidth(need);
    if (m_widget->parentWidget() != nullptr && m_widget->parentWidget()->layout() == nullptr && m_widget->width() < need)
        m_widget->resize(need, m_widget->height());
    return 0;
}
