#pragma once

#include <QColor>
#include <QWidget>

// The hour scale drawn once above the seven day bars of the week plan: ticks at every hour and half hour and
// the hour numbers 0 to 24. Its host places it so that hour tick i lies over hour line i of the bars.
class QAlarmDayItem : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmDayItem(QWidget* parent = nullptr);

    int GetMargin() const { return m_nMargin; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nMargin = 20;
    QColor m_clrLine1 = QColor(QStringLiteral("#000000"));
    QColor m_clrLine2 = QColor(QStringLiteral("#414141"));
    QColor m_clrText = QColor(QStringLiteral("#DDDDDD"));
    QColor m_clrTextDisabled = QColor(QStringLiteral("#787878"));
};
