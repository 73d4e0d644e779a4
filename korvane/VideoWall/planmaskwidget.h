#pragma once

#include <cstdint>
#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// Laid over the wall canvas while a plan tour runs: it keeps the operator's hands off the wall, names the
// plan the tour shows now and offers the one thing allowed meanwhile, stopping the tour.
class PlanMaskWidget : public QFrame
{
    Q_OBJECT
public:
    // planNotifier reports SignalNotifyChangePlan(int64_t, int, QString) when the tour moves on (the page's
    // plan manager).
    PlanMaskWidget(QObject* planNotifier, QWidget* parent = nullptr);

    void SetPlanName(const QString& name);
    QString PlanName() const;

signals:
    void SignalStopPlanCycle();

public slots:
    void OnDealWithChangePlanWhileCycle(int64_t iDevID, int iLayoutID, QString strName);

private:
    void SetupUi();

    QLabel* m_labelTip = nullptr;
    QLabel* m_labelShowName = nullptr;
    QPushButton* m_btnStopCycle = nullptr;
};
