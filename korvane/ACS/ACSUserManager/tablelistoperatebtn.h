#pragma once

#include <QWidget>

class PixmapButtonEx;

// The operation cell of a persons-table row: modify, delete, report loss, freeze or unfreeze and the QR
// code. The cell only shows the buttons; the page connects modify, delete and QR code itself, and hears
// report loss and freeze through SignalClickLabelBtn with the button's operation code (0 loss, 2 freeze,
// 3 unfreeze).
class TableListOperateBtn : public QWidget
{
    Q_OBJECT
public:
    explicit TableListOperateBtn(QWidget* parent);
    ~TableListOperateBtn() override;

    void SetLostReportEnabled(bool enabled);
    void SetFreezeEnabled(bool enabled);
    // True offers "Freeze" (code 2), false "Unfreeze" (code 3).
    void SetFreezeMode(bool freeze);

    PixmapButtonEx* m_pModifyBtn = nullptr;
    PixmapButtonEx* m_pDeleteBtn = nullptr;
    PixmapButtonEx* m_pLostReportBtn = nullptr;
    PixmapButtonEx* m_pFreezeBtn = nullptr;
    PixmapButtonEx* m_pQRCodeBtn = nullptr;

signals:
    void SignalClickLabelBtn(int iBtnType);

public slots:
    void OnClick();
};
