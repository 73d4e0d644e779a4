#pragma once

#include <QWidget>

// A strip of the seven week-day names, Sunday first, 23 pixels per day.
class QWeekLabel : public QWidget
{
    Q_OBJECT
public:
    explicit QWeekLabel(QWidget* parent = nullptr);
};
