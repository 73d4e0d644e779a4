#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

#include "LocalNvr/RecordPlan/recplansection.h"

// One day of a channel's record plan as a strip over the 24 hours with a row per record kind. It owns no
// plan: the owner hands it the bars to paint, and it turns presses, drags and releases into the day, the
// kind row and the second of the day under the pointer.
class QRecPlanControl : public QWidget
{
    Q_OBJECT
public:
    explicit QRecPlanControl(QWidget* parent = nullptr);
    ~QRecPlanControl() override;

    void SetDay(int nDay);
    int GetDay() const { return m_nDay; }
    // The hour scale above the rows; repaints at once.
    void SetShowTimeScale(bool bShow);
    // Replaces the bars shown; repaints at once.
    void SetSections(const QList<RecPlanBarSection>& sections);
    const QList<RecPlanBarSection>& GetSections() const { return m_sections; }
    // Widens the range shown while a drag lasts and shows it as a tool tip above the press.
    void ShowSectionTip(bool bDraw, int nBegin, int nEnd);
    // The tip's text as last shown (empty before the first).
    QString SectionTipText() const { return m_tipText; }

signals:
    void sgnOnLBtnDown(int nDay, int nType, int nSecond);
    void sgnOnLBtnUp(int nDay, int nType, int nSecond);
    void sgnOnMouseMove(int nDay, int nType, int nSecond, bool bLBtnDown);
    void sgnOnMouseLeave(int nDay);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double Scale() const;
    int SecondAt(int x) const;
    int ClampedSecondAt(int x) const;
    int HitTop() const;

    int m_nDay = 0;
    bool m_bShowTimeScale = false;
    int m_nPressedRow = 0;
    QPixmap m_kindImages[kRecPlanKinds];
    QList<RecPlanBarSection> m_sections;
    int m_nTipBegin = 86400;
    int m_nTipEnd = 0;
    int m_nPressX = 0;
    QString m_tipText;
};
