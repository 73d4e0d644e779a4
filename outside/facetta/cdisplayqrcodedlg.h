#pragma once

#include <QImage>
#include <QString>

#include "lxgui/lxdialog.h"

class QLabel;
class QTimer;

namespace Facetta {

// Shows a QR code and asks for a fresh text at a fixed interval while it is shown, so that a time-stamped
// code never gets old on the screen.
class CDisplayQRcodeDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit CDisplayQRcodeDlg(QWidget* parent = nullptr);

    // Draws the code of text and keeps initValue for the next renewal request.
    void SetQRCodeValue(const QString& text, const QString& initValue);
    QString GetQRCodeText() const { return m_text; }
    QImage GetQRCodeImage() const { return m_image; }
    // 30 seconds unless set.
    void SetRefreshInterval(int ms);
    int GetRefreshInterval() const;

signals:
    void SignalRefreshTimeout(QString initValue);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_code = nullptr;
    QTimer* m_refresh = nullptr;
    QString m_text;
    QString m_initValue;
    QImage m_image;
};

} // namespace Facetta
