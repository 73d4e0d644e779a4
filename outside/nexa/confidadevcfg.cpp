#include "nexa/confidadevcfg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Nexa {

namespace {
QString g_transFilePath;

// 1..count; empty for none.
QList<int> Numbers(int count)
{
    QList<int> list;
    for (int n = 1; n <= count; ++n)
        list << n;
    return list;
}

QString ListText(const QList<int>& list)
{
    QStringList parts;
    for (int n : list)
        parts << QString::number(n);
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}
} // namespace

QDevCfgComp* QDevCfgComp::CreateDevCftHomePage()
{
    return new QDevCfgComp();
}

void QDevCfgComp::SetTransFilepath(const QString& path)
{
    g_transFilePath = path;
}

QDevCfgComp::QDevCfgComp() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("DevCfgHomePage"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_leftHolder = new QWidget(this);
    m_leftHolder->setFixedWidth(260);
    auto* leftLayout = new QVBoxLayout(m_leftHolder);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_leftHolder);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("DevCfgPages"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(16, 12, 16, 12);
    m_stack = new QStackedWidget(right);
    auto* blank = new QLabel(tr("Select an online device in the list to configure it."), m_stack);
    blank->setObjectName(QStringLiteral("DevCfgBlank"));
    blank->setAlignment(Qt::AlignCenter);
    auto* page = new QWidget(m_stack);
    auto* pageLayout = new QVBoxLayout(page);
    m_title = new QLabel(page);
    m_title->setObjectName(QStringLiteral("DevCfgTitle"));
    m_details = new QLabel(page);
    m_details->setObjectName(QStringLiteral("DevCfgDetails"));
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pageLayout->addWidget(m_title);
    pageLayout->addWidget(m_details, 1);
    m_stack->addWidget(blank);
    m_stack->addWidget(page);
    rightLayout->addWidget(m_stack, 1);
    m_previewHolder = new QWidget(right);
    m_previewHolder->setFixedHeight(0);
    auto* previewLayout = new QVBoxLayout(m_previewHolder);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_previewHolder);
    row->addWidget(right, 1);
}

void QDevCfgComp::Init()
{
    ShowPage();
}

void QDevCfgComp::SetLeftBar(QWidget* bar)
{
    if (bar != nullptr)
        m_leftHolder->layout()->addWidget(bar);
}

void QDevCfgComp::SetPreviewCtrl(QWidget* preview)
{
    if (preview == nullptr)
        return;
    m_previewHolder->setFixedHeight(240);
    m_previewHolder->layout()->addWidget(preview);
}

void QDevCfgComp::SetConfigEnabled(bool enabled)
{
    m_enabled = enabled;
    ShowPage();
}

void QDevCfgComp::SetDeviceInfo(const DevCfgDeviceInfo* info)
{
    if (info == nullptr)
        return;
    m_info = *info;
    ++m_infoCount;
    ShowPage();
    // The device's first video channel plays in the preview while its pages are shown.
    if (m_enabled && m_info.videoCount > 0 && m_previewHolder->layout()->count() > 0)
        emit SignalOpenVideo(m_info.idText.toLongLong(), 0);
}

void QDevCfgComp::SetChannelMap(const std::map<int, int>& map)
{
    m_map = map;
    ShowPage();
}

void QDevCfgComp::SetChannelMapReady(bool ready)
{
    m_mapReady = ready;
    ShowPage();
}

void QDevCfgComp::SetWebLink(int64_t link, bool /*open*/)
{
    m_webLink = link;
}

QString QDevCfgComp::ShownText() const
{
    return m_stack->currentIndex() == 0 ? QString() : m_title->text() + QLatin1Char('\n') + m_details->text();
}

void QDevCfgComp::ShowPage()
{
    if (!m_enabled || m_infoCount == 0) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_title->setText(m_info.name);
    m_details->setText(tr("Model: %1\nAddress: %2:%3\nSerial number: %4\nVersion: %5\nVideo channels: %6\n"
                          "Alarm inputs: %7\nAlarm outputs: %8")
                           .arg(m_info.model, m_info.address)
                           .arg(m_info.port)
                           .arg(m_info.serialNumber, m_info.text9, ListText(m_lists[0].isEmpty() ? m_lists[3] : m_lists[0]),
                                ListText(Numbers(m_info.alarmInCount)), ListText(m_lists[2])));
    if (m_info.kind == 5 && !m_mapReady) {
        m_details->setText(m_details->text() + QLatin1Char('\n') + tr("Analysed streams: reading..."));
    } else if (m_mapReady && !m_map.empty()) {
        QStringList streams;
        for (const auto& entry : m_map)
            streams << tr("%1 %2").arg(entry.first).arg(entry.second == 2 ? tr("assist") : tr("main"));
        m_details->setText(m_details->text() + QLatin1Char('\n')
                           + tr("Analysed streams: %1").arg(streams.join(QStringLiteral(", "))));
    }
    m_stack->setCurrentIndex(1);
}

} // namespace Nexa
