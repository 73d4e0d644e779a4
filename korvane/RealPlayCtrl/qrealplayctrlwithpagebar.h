#pragma once

#include "RealPlayCtrl/qrealplayctrl.h"

class QTimer;

// A live-play control that carries a page bar over the bottom of its window area and keeps it in place.
// The bar is not owned: its parent is set to this control.
class QRealPlayCtrlWithPageBar : public QRealPlayCtrl
{
    Q_OBJECT
public:
    explicit QRealPlayCtrlWithPageBar(QWidget* parent = nullptr);
    ~QRealPlayCtrlWithPageBar() override;

    void SetPageBar(QWidget* pageBar);
    QWidget* GetPageBar() const { return m_pageBar; }

public slots:
    void ShowSliceBar(bool show);
    void OnTimeOut();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_pageBar = nullptr;
    QTimer* m_placeTimer = nullptr;
};
