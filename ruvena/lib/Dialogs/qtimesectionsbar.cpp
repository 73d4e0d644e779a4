#include "Dialogs/qtimesectionsbar.h"

#include <cmath>

#include <QGridLayout>

namespace {
const QTime kDayBegin(0, 0, 0);
const QTime kDayEnd(23, 59, 59);

// Nearest integer, halves upward.
int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}
} // namespace

QTimeSectionsBar::QTimeSectionsBar(QWidget* parent)
    : QWidget(parent)
    , m_rangeBegin(kDayBegin)
    , m_rangeEnd(kDayEnd)
{
    SetupUi();
}

QTimeSectionsBar::~QTimeSectionsBar()
{
    ClearRects();
}

void QTimeSectionsBar::SetupUi()
{
    setObjectName(QStringLiteral("TimeSectionsBar"));
    resize(389, 44);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setVerticalSpacing(0);
    m_gridLayout->setSizeConstraint(QLayout::SetMinimumSize);

    m_widTimeSectionsBG = new QWidget(this);
    m_widTimeSectionsBG->setObjectName(QStringLiteral("m_widTimeSectionsBG"));
    m_widTimeSections = new QWidget(m_widTimeSectionsBG);
    m_widTimeSections->setObjectName(QStringLiteral("m_widTimeSections"));
    m_widTimeSections->setGeometry(5, 0, 379, 22);
    m_widTimeSectionsBG->setMinimumHeight(22);
    m_gridLayout->addWidget(m_widTimeSectionsBG, 0, 0);

    m_widTime = new QWidget(this);
    m_widTime->setObjectName(QStringLiteral("m_widTime"));
    m_gridLayout->addWidget(m_widTime, 1, 0);
}

void QTimeSectionsBar::SetTimeRange(const QTime& begin, const QTime& end)
{
    if (begin.isValid() && end.isValid() && begin < end) {
        m_rangeBegin = begin;
        m_rangeEnd = end;
    } else {
        m_rangeBegin = kDayBegin;
        m_rangeEnd = kDayEnd;
    }
}

void QTimeSectionsBar::SetTimeUnit(int unit)
{
    m_timeUnit = unit;
}

void QTimeSectionsBar::SetSectionCount(int count)
{
    ClearRects();
    m_sectionCount = qMax(0, count);
    for (int i = 0; i < m_sectionCount; ++i) {
        auto* rect = new QWidget(m_widTimeSections);
        rect->setObjectName(QStringLiteral("m_widSection%1").arg(i));
        rect->hide();
        m_rects.append(rect);
    }
}

void QTimeSectionsBar::SetTimeSections(TimeSection* sections, int validCount)
{
    m_sections = sections;
    m_validCount = validCount;
}

double QTimeSectionsBar::TimeValue(int hour, int minute, int second) const
{
    switch (m_timeUnit) {
    case 0:
        return hour + minute / 60.0 + second / 3600.0;
    case 1:
        return hour * 60 + minute + second / 60;
    default:
        return hour * 3600 + minute * 60 + second;
    }
}

void QTimeSectionsBar::PlaceRect(int index, double begin, double end, double scale, int height)
{
    QWidget* rect = m_rects.value(index);
    if (!rect)
        return;
    if (index >= m_validCount) {
        rect->hide();
        return;
    }
    const TimeSection& section = m_sections[index];
    double b = TimeValue(section.nStartHour, section.nStartMinute, section.nStartSecond);
    double e = TimeValue(section.nEndHour, section.nEndMinute, section.nEndSecond);
    if (b < begin || b > end)
        b = 0;
    if (e < begin || e > end)
        e = 0;
    rect->setGeometry(RoundHalfUp(b * scale), 0, qMax(0, RoundHalfUp((e - b) * scale)), height);
    rect->setVisible(section.nEnable != 0);
}

void QTimeSectionsBar::UpdateSection(int index)
{
    if (!m_sections || index < 0 || index >= m_sectionCount)
        return;
    const double begin = TimeValue(m_rangeBegin.hour(), m_rangeBegin.minute(), m_rangeBegin.second());
    const double end = TimeValue(m_rangeEnd.hour(), m_rangeEnd.minute(), m_rangeEnd.second());
    if (end <= begin)
        return;
    PlaceRect(index, begin, end, m_widTimeSections->width() / (end - begin), m_widTimeSections->height());
}

void QTimeSectionsBar::UpdateSections()
{
    if (!m_sections)
        return;
    for (int i = 0; i < m_sectionCount; ++i)
        UpdateSection(i);
}

void QTimeSectionsBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateSections();
}

void QTimeSectionsBar::ClearRects()
{
    qDeleteAll(m_rects);
    m_rects.clear();
}
