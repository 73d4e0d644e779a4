#include "ruvenadlg.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QVBoxLayout>

#include "Device/civsdevicesdk.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Entry/qivschannelsconfigwidget.h"
#include "Entry/ruvenawidget.h"
#include "netsdk/ivsdevicecounts.h"
#include "netsdk/qxnetsdk.h"

namespace {
constexpr int kCapsWaitMs = 1000;
const char kStyleFile[] = "RuvenaStyle.qss";
} // namespace

RuvenaDlg::RuvenaDlg(const RuvenaLaunchArgument& argument, const QString& formsDir, QTextStream* out,
                     QWidget* parent)
    : QWidget(parent)
    , m_argument(argument)
    , m_formsDir(formsDir)
    , m_out(out)
{
    setWindowTitle(tr("IVS Channel Cfg"));
    resize(1024, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

RuvenaDlg::~RuvenaDlg()
{
    Leave();
}

void RuvenaDlg::WriteLine(const QString& line)
{
    if (m_out == nullptr)
        return;
    *m_out << line << '\n';
    m_out->flush();
}

bool RuvenaDlg::Start()
{
    const QString where = QStringLiteral("%1:%2").arg(m_argument.address).arg(m_argument.port);
    int error = 0;
    m_login = NetSdk_Login(m_argument.address.toUtf8().constData(), m_argument.port,
                           m_argument.userName.toUtf8().constData(), m_argument.password.toUtf8().constData(), &error);
    // The password is needed for nothing else.
    m_argument.password.clear();
    if (m_login <= 0) {
        m_login = 0;
        WriteLine(QStringLiteral("Login failed %1 error %2").arg(where).arg(error));
        QMessageBox::warning(this, tr("Warning"), tr("Login to %1 failed!").arg(where), tr("OK"));
        return false;
    }
    WriteLine(QStringLiteral("Logged in %1 type %2 channel %3")
                  .arg(where)
                  .arg(m_argument.configType)
                  .arg(m_argument.channel));

    if (m_argument.ShowsChannelsConfig()) {
        m_chooser = new QIvsChannelsConfigWidget(this);
        layout()->addWidget(m_chooser);
        connect(m_chooser, &QIvsChannelsConfigWidget::IvsChlConfigResult, this, &RuvenaDlg::OnResult);
        m_chooser->SetViewStyle(m_formsDir, QLatin1String(kStyleFile));
        m_chooser->ShowIvsChannelsConfig(long(m_login), m_argument.address);
        return true;
    }

    // The camera dialogs need the counts before the show call.
    CIvsDeviceSdk sdk;
    int32_t channels = 0;
    if (sdk.GetAnalyseChannels(long(m_login), &channels, int(sizeof channels), &error, kCapsWaitMs) < 1)
        channels = 0;
    // The rule dialog's alarm linkage lists the device's alarm outputs; a device that cannot tell offers none.
    IvsDeviceCounts counts;
    if (!sdk.QueryDeviceState(long(m_login), kIvsDevStateCounts, &counts, int(sizeof counts), kCapsWaitMs))
        counts.nAlarmOutputs = 0;

    m_setting = new RuvenaWidget(this);
    layout()->addWidget(m_setting);
    connect(m_setting, &RuvenaWidget::ReturnIvsSettingResult, this, &RuvenaDlg::OnResult);
    connect(m_setting, &RuvenaWidget::DeviceInfoLoaded, this, [this](bool loaded, const QString& reason) {
        if (!loaded) {
            WriteLine(QStringLiteral("Loading failed: %1").arg(reason));
            return;
        }
        const QObject* shown = m_setting->CurrentEditor() != nullptr
            ? static_cast<const QObject*>(m_setting->CurrentEditor())
            : m_setting->CurrentDeviceDialog();
        WriteLine(QStringLiteral("Loaded type %1 %2")
                      .arg(int(m_setting->CurrentConfigType()))
                      .arg(shown != nullptr ? QLatin1String(shown->metaObject()->className()) : QLatin1String("-")));
    });
    m_setting->SetViewStyle(m_formsDir, QLatin1String(kStyleFile));
    m_setting->SetChannelNum(channels);
    m_setting->SetAlarmOutPortNum(counts.nAlarmOutputs);
    m_setting->ShowIvsSettingWidget(long(m_login), IvsConfigType(m_argument.configType), m_argument.channel, nullptr,
                                    0);
    return true;
}

void RuvenaDlg::OnResult(IvsSettingResult result)
{
    WriteLine(QStringLiteral("Result %1").arg(int(result)));
    // Leaving deletes the widget whose button is still delivering this click: close once it returned.
    if (result == IvsResultBack)
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void RuvenaDlg::Leave()
{
    if (m_left)
        return;
    m_left = true;
    if (m_setting != nullptr) {
        m_setting->CloseIvsPlayRegion();
        m_setting->CloseIvsVideo();
        delete m_setting;
        m_setting = nullptr;
    }
    delete m_chooser;
    m_chooser = nullptr;
    if (m_login > 0) {
        NetSdk_Logout(m_login);
        m_login = 0;
        WriteLine(QStringLiteral("Logged out"));
    }
    emit Left();
}

void RuvenaDlg::closeEvent(QCloseEvent* event)
{
    Leave();
    event->accept();
}
