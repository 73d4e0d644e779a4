#pragma once

#include <QList>
#include <QTime>
#include <QWidget>

#include "Dialogs/timesection.h"

class QGridLayout;

// A one-day bar: the enabled sections of the bound records as rectangles on a time scale (the hour scale
// itself comes from the style sheet). Display only. Builds its form in code.
class QTimeSectionsBar : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeSectionsBar(QWidget* parent = nullptr);
    ~QTimeSectionsBar() override;

    // Kept when begin < end; otherwise the whole day, 00:00:00-23:59:59.
    void SetTimeRange(const QTime& begin, const QTime& end);
    // 0 hours, 1 minutes, 2 seconds.
    void SetTimeUnit(int unit);
    // Rebuilds that many rectangles.
    void SetSectionCount(int count);
    // Binds a day's records; nothing is redrawn until an update.
    void SetTimeSections(TimeSection* sections, int validCount);
    void UpdateSection(int index);
    void UpdateSections();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void ClearRects();
    double TimeValue(int hour, int minute, int second) const;
    void PlaceRect(int index, double begin, double end, double scale, int height);

    QGridLayout* m_gridLayout = nullptr;
    QWidget* m_widTimeSectionsBG = nullptr;
    QWidget* m_widTimeSections = nullptr;
    QWidget* m_widTime = nullptr;
    QList<QWidget*> m_rects;
    QTime m_rangeBegin;
    QTime m_rangeEnd;
    int m_sectionCount = 0;
    int m_timeUnit = 2;
    TimeSection* m_sections = nullptr;
    int m_validCount = 0;
};
