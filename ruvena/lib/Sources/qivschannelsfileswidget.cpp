#include "qivschannelsfileswidget.h"

#include <cstring>

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Vudeve/ivsmessage.h"
#include "Vudeve/qivsuiloader.h"
#include "Vudeve/qstylesheetreader.h"
#include "wkl/dstr.h"

namespace {
constexpr int kChannelCountWaitMs = 1000;
constexpr int kFileSearchWaitMs = 3000;
constexpr int kSourceReadWaitMs = 1000;
constexpr int kSourceWriteWaitMs = 7000;
const char* const kSourceConfig = "VideoAnalyseSource";

} // namespace

QIvsChannelsFilesWidget::QIvsChannelsFilesWidget(QWidget* parent)
    : QWidget(parent)
    , m_channelTree(this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QIvsChannelsFilesWidget::~QIvsChannelsFilesWidget() = default;

QString QIvsChannelsFilesWidget::FileNameOfPath(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? path : path.mid(slash + 1);
}

void QIvsChannelsFilesWidget::SetViewStyle(const QString& uiDir, const QString& styleFile)
{
    if (!LoadUI(uiDir))
        return;
    m_channelTree.SetTree(m_trAnalysisChannels);
    m_trMediaFiles->clear();
    m_trAnalysisChannels->clear();
    QStyleSheetReader reader;
    if (reader.Open(uiDir + QLatin1Char('/') + styleFile)) {
        setStyleSheet(reader.GetStyle(QStringLiteral("IvsChannelConfig")).replace(QStringLiteral("%1"), uiDir));
        reader.Close();
    }
}

bool QIvsChannelsFilesWidget::LoadUI(const QString& uiDir)
{
    if (m_form) {
        m_form->setParent(nullptr);
        delete m_form;
    }
    m_form = nullptr;
    m_trMediaFiles = m_trAnalysisChannels = nullptr;
    m_ckIVSEnable = nullptr;
    m_edtFileName = m_edtFilePath = nullptr;
    m_channelTree.SetTree(nullptr);

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QChannelsFilesWidget.ui"), this);
    if (!m_form)
        return false;
    layout()->addWidget(m_form);
    m_trMediaFiles = m_form->findChild<QTreeWidget*>(QStringLiteral("m_trMediaFiles"));
    m_trAnalysisChannels = m_form->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    m_ckIVSEnable = m_form->findChild<QCheckBox*>(QStringLiteral("m_ckIVSEnable"));
    m_edtFileName = m_form->findChild<QLineEdit*>(QStringLiteral("m_edtFileName"));
    m_edtFilePath = m_form->findChild<QLineEdit*>(QStringLiteral("m_edtFilePath"));
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsChannelsFilesWidget::CheckUI() const
{
    return m_form && m_trMediaFiles && m_trAnalysisChannels && m_ckIVSEnable && m_edtFileName && m_edtFilePath;
}

void QIvsChannelsFilesWidget::SetDeviceInfo(long loginHandle, const QString& displayName)
{
    m_loginHandle = loginHandle;
    m_displayName = displayName;
}

void QIvsChannelsFilesWidget::LoadChannelsConfig()
{
    if (!CheckUI())
        return;
    // The trees point into the records: they go first.
    m_trMediaFiles->clear();
    m_trAnalysisChannels->clear();
    m_mediaFiles.clear();
    m_channels.clear();
    m_configLoaded = false;

    int32_t count = 0;
    if (m_deviceSdk.GetAnalyseChannels(m_loginHandle, &count, int(sizeof count), nullptr, kChannelCountWaitMs) < 1)
        count = 0;
    m_channelCount = count;
    if (m_channelCount <= 0) {
        ShowIvsMessage(2, tr("Get device capability set failed!"), this);
        return;
    }
    if (!LoadConfig())
        return;
    InitTrees();
}

bool QIvsChannelsFilesWidget::LoadConfig()
{
    QList<IvsMediaFileInfo> found;
    if (!m_deviceSdk.FindMediaFiles(m_loginHandle, "", m_mediaType, found, kFileSearchWaitMs)) {
        ShowIvsMessage(2, tr("Get media file list failed!"), this);
        return false;
    }
    m_mediaFiles.assign(found.cbegin(), found.cend());

    bool complete = true;
    m_channels.reserve(size_t(m_channelCount));
    for (int32_t i = 0; i < m_channelCount; ++i) {
        IvsChannelSource channel;
        channel.channel = i;
        if (m_deviceSdk.GetConfig(m_loginHandle, kSourceConfig, i, &channel.source, int(sizeof channel.source),
                                  nullptr, kSourceReadWaitMs) < 1) {
            complete = false;
            channel.source = IvsAnalyseSource();
        }
        channel.link = FindMediaFile(channel.source.szFilePath,
                                     channel.source.nFileType == 2 ? kIvsMediaTypeVideo : kIvsMediaTypeAnalyse);
        m_channels.push_back(channel);
    }
    if (!complete)
        ShowIvsMessage(2, tr("Get analysis channel information incomplete!"), this);
    m_configLoaded = true;
    return true;
}

IvsMediaFileInfo* QIvsChannelsFilesWidget::FindMediaFile(const char* path, int mediaType)
{
    if (mediaType != m_mediaType)
        return nullptr;
    for (IvsMediaFileInfo& file : m_mediaFiles) {
        if (std::strncmp(file.szFilePath, path, sizeof file.szFilePath) == 0)
            return &file;
    }
    return nullptr;
}

QString QIvsChannelsFilesWidget::PathOf(const IvsMediaFileInfo& file)
{
    return QString::fromLocal8Bit(file.szFilePath, int(strnlen(file.szFilePath, sizeof file.szFilePath)));
}

void QIvsChannelsFilesWidget::InitTrees()
{
    for (IvsMediaFileInfo& file : m_mediaFiles) {
        auto* item = new QTreeWidgetItem(m_trMediaFiles);
        const QString name = FileNameOfPath(PathOf(file));
        item->setText(0, name);
        item->setToolTip(0, name);
        item->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(quintptr(&file)));
    }
    QList<IvsChannelSource*> channels;
    for (IvsChannelSource& channel : m_channels)
        channels.append(&channel);
    m_channelTree.Build(m_displayName, QIcon(), channels);
}

void QIvsChannelsFilesWidget::on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current,
                                                                         QTreeWidgetItem* /*previous*/)
{
    ShowDetails(current);
}

void QIvsChannelsFilesWidget::on_m_ckIVSEnable_clicked()
{
    m_channelTree.SetCurrentEnabled(m_ckIVSEnable->isChecked());
}

void QIvsChannelsFilesWidget::on_m_btnSetChlDev_clicked()
{
    m_channelTree.SetSources();
}

void QIvsChannelsFilesWidget::on_m_btnRemoveChlDev_clicked()
{
    // From the root every channel is released, also those without a file, so that none stays enabled.
    m_channelTree.RemoveSources(true);
}

void QIvsChannelsFilesWidget::PrepareSources()
{
    for (IvsChannelSource& channel : m_channels) {
        IvsAnalyseSource& source = channel.source;
        source.nSourceKind = kIvsSourceFile;
        source.nFileType = m_mediaType == kIvsMediaTypeVideo ? 2 : 1;
        std::memset(source.szFilePath, 0, sizeof source.szFilePath);
        if (const auto* file = static_cast<const IvsMediaFileInfo*>(channel.link))
            wkl::DStr::strcpy_x(source.szFilePath, file->szFilePath, sizeof source.szFilePath);
    }
}

bool QIvsChannelsFilesWidget::SaveConfig()
{
    // A page whose load stopped holds no channel: writing nothing is no success to report.
    if (!m_configLoaded) {
        ShowIvsMessage(3, tr("Update analysis channel information incomplete!"), this);
        return false;
    }
    bool complete = true;
    for (IvsChannelSource& channel : m_channels) {
        if (m_deviceSdk.SetConfig(m_loginHandle, kSourceConfig, channel.channel, &channel.source,
                                  int(sizeof channel.source), nullptr, kSourceWriteWaitMs) < 1)
            complete = false;
    }
    if (!complete)
        ShowIvsMessage(3, tr("Update analysis channel information incomplete!"), this);
    return complete;
}

void QIvsChannelsFilesWidget::ApplyOrSave(IvsSettingResult ok, IvsSettingResult failed)
{
    PrepareSources();
    emit IvsChlConfigResult(SaveConfig() ? ok : failed);
}

void QIvsChannelsFilesWidget::on_m_btnApply_clicked()
{
    ApplyOrSave(IvsResultApplyOk, IvsResultApplyFailed);
}

void QIvsChannelsFilesWidget::on_m_btnSave_clicked()
{
    ApplyOrSave(IvsResultSaveOk, IvsResultSaveFailed);
}

void QIvsChannelsFilesWidget::on_m_btnClose_clicked()
{
    emit IvsChlConfigResult(IvsResultBack);
}
