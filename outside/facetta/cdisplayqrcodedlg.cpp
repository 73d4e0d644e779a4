#include "facetta/cdisplayqrcodedlg.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "meridsecurity/meridsecurity.h"

namespace Facetta {

namespace {
constexpr int kDefaultRefreshMs = 30000;
constexpr int kModulePixels = 5;
} // namespace

CDisplayQRcodeDlg::CDisplayQRcodeDlg(QWidget* parent) : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    setObjectName(QStringLiteral("CDisplayQRcodeDlg"));
    SetTitle(tr("QRcode"));
    QWidget* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(12, 12, 12, 12);
    m_code = new QLabel(body);
    m_code->setObjectName(QStringLiteral("labelQRcode"));
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setMinimumSize(240, 240);
    layout->addWidget(m_code);
    AddCentralWidget(body);
    m_refresh = new QTimer(this);
    m_refresh->setInterval(kDefaultRefreshMs);
    connect(m_refresh, &QTimer::timeout, this, [this] { emit SignalRefreshTimeout(m_initValue); });
}

void CDisplayQRcodeDlg::SetQRCodeValue(const QString& text, const QString& initValue)
{
    m_text = text;
    m_initValue = initValue;
    m_image = MeridSecurity::QRCodeImage(text.toUtf8(), kModulePixels);
    m_code->setPixmap(m_image.isNull() ? QPixmap() : QPixmap::fromImage(m_image));
}

void CDisplayQRcodeDlg::SetRefreshInterval(int ms)
{
    m_refresh->setInterval(qMax(1, ms));
}

int CDisplayQRcodeDlg::GetRefreshInterval() const
{
    return m_refresh->interval();
}

void CDisplayQRcodeDlg::showEvent(QShowEvent* event)
{
    LXGUI::LXDialog::showEvent(event);
    m_refresh->start();
}

void CDisplayQRcodeDlg::hideEvent(QHideEvent* event)
{
    m_refresh->stop();
    LXGUI::LXDialog::hideEvent(event);
}

} // namespace Facetta
