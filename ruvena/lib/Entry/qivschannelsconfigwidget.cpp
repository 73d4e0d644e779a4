#include "qivschannelsconfigwidget.h"

#include <cstring>

#include <QResizeEvent>

#include "Device/civsdevicesdk.h"
#include "Sources/qivschannelsfileswidget.h"
#include "Sources/qivschannelswebrealwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/qivsmessagebox.h"
#include "Vudeve/qstylesheetreader.h"

namespace {
constexpr int kAnalyseModeWaitMs = 1000;
}

QIvsChannelsConfigWidget::QIvsChannelsConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_messageBox(new QIvsMessageBox(this))
    , m_deviceSdk(std::make_unique<CIvsDeviceSdk>())
    , m_platformLogin(std::make_unique<tagLoginInfo>())
{
    std::memset(m_platformLogin.get(), 0, sizeof(tagLoginInfo));
}

QIvsChannelsConfigWidget::~QIvsChannelsConfigWidget()
{
    // The library's messages must not go to a box that is about to go.
    if (g_pIvsMessageBox == m_messageBox)
        g_pIvsMessageBox = nullptr;
}

void QIvsChannelsConfigWidget::SetViewStyle(const QString& uiDir, const QString& styleFile)
{
    m_uiDir = uiDir;
    m_styleFile = styleFile;
    QString style;
    QStyleSheetReader reader;
    if (reader.Open(uiDir + QLatin1Char('/') + styleFile)) {
        style = reader.GetStyle(QStringLiteral("MessageBox")).replace(QStringLiteral("%1"), uiDir);
        reader.Close();
    }
    m_messageBox->SetViewStyle(uiDir, style);
}

void QIvsChannelsConfigWidget::SetWebLoginInfo(tagLoginInfo* loginInfo)
{
    if (!loginInfo) {
        m_platformLoginSet = false;
        return;
    }
    std::memcpy(m_platformLogin.get(), loginInfo, sizeof(tagLoginInfo));
    m_platformLoginSet = true;
}

void QIvsChannelsConfigWidget::ShowIvsChannelsConfig(long loginHandle, QString displayName)
{
    g_pIvsMessageBox = m_messageBox;
    delete m_page;
    m_page = nullptr;

    int32_t mode = 0;
    if (m_deviceSdk->QuerySystemInfo(loginHandle, "intelli.getCaps.AnalyseMode", -1, &mode, int(sizeof mode),
                                     nullptr, kAnalyseModeWaitMs) < 1)
        mode = 0;
    m_analyseMode = mode;

    switch (m_analyseMode) {
    case 0: {
        auto* page = CreatePage<QIvsChannelsWebRealWidget>();
        page->SetWebLoginInfo(m_platformLoginSet ? m_platformLogin.get() : nullptr);
        LoadPage(page, loginHandle, displayName);
        break;
    }
    case 1:
    case 2: {
        // Both file modes analyse the same kind of stored file: one page serves them.
        auto* page = CreatePage<QIvsChannelsFilesWidget>();
        LoadPage(page, loginHandle, displayName);
        break;
    }
    default:
        break;
    }
    // Shown once loaded, so that it appears with its form in place.
    if (m_page)
        m_page->show();
}

template <typename Page>
Page* QIvsChannelsConfigWidget::CreatePage()
{
    auto* page = new Page(this);
    m_page = page;
    page->setGeometry(rect());
    return page;
}

template <typename Page>
void QIvsChannelsConfigWidget::LoadPage(Page* page, long loginHandle, const QString& displayName)
{
    page->SetViewStyle(m_uiDir, m_styleFile);
    connect(page, &Page::IvsChlConfigResult, this, &QIvsChannelsConfigWidget::IvsChlConfigResult);
    if (!page->CheckUI()) {
        ShowIvsMessage(2, tr("Load UI failed!"), this);
        return;
    }
    page->SetDeviceInfo(loginHandle, displayName);
    page->LoadChannelsConfig();
}

void QIvsChannelsConfigWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_page)
        m_page->setGeometry(rect());
}
