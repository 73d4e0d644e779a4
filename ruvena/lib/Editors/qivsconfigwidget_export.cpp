#include "Editors/qivsconfigwidget.h"

#include <cstring>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Records/ivsrecordprep.h"
#include "Vudeve/ivsmessage.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "os/oswholefile.h"

// The rules file: the device's stored configuration with the capability texts it belongs to, written by an
// export and taken back by an import onto a device with the same capabilities.

namespace {
constexpr int kReadWaitMs = 3000;

// A rule list with its own registry buffer, freed unless taken.
struct ScratchRules
{
    IvsAnalyseRule rules;

    ScratchRules()
    {
        rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
        rules.nBufferLength = rules.buffer != 0 ? int32_t(kIvsRuleBufferSmall) : 0;
    }
    ~ScratchRules() { IvsBufferRegistry::Free(rules.buffer); }
    IvsAnalyseRule Take()
    {
        const IvsAnalyseRule taken = rules;
        rules = IvsAnalyseRule();
        return taken;
    }
};

// The reader two tokens on (the indentation the export writes, then the next element): a start element of
// that name. A file laid out otherwise is not one this editor wrote.
bool NextElement(QXmlStreamReader& reader, const char* name)
{
    reader.readNext();
    reader.readNext();
    return reader.isStartElement() && reader.name() == QLatin1String(name);
}

// The text of the element the reader stands on; null on a malformed element.
QString ElementText(QXmlStreamReader& reader)
{
    const QString text = reader.readElementText();
    if (reader.hasError())
        return QString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}
} // namespace

QString QIvsConfigWidget::ExtractParamsObject(const QString& text)
{
    const int p = text.indexOf(QLatin1String("params"));
    const int i = text.lastIndexOf(QLatin1String("id"));
    if (p < 0 || i < 0)
        return QString();
    const int b = text.indexOf(QLatin1Char('{'), p);
    const int e = text.lastIndexOf(QLatin1Char('}'), i);
    if (b < 0 || e < b)
        return QString();
    return text.mid(b, e - b + 1);
}

bool QIvsConfigWidget::ExportConfiguration(const QString& path)
{
    m_transferFault.clear();
    const IvsOwnedGlobal global = NewOwnedGlobal();
    auto module = std::make_unique<IvsAnalyseModule>();
    ScratchRules rules;
    if (rules.rules.buffer == 0 || !PrepareGlobalRead(global.get())) {
        m_transferFault = tr("There is not memory enough to read the rules.");
        return false;
    }
    const int globalRead = DeviceSdk().GetConfig(long(m_login), "VideoAnalyseGlobal", m_channel, global.get(),
                                                 int(sizeof(IvsAnalyseGlobal)), nullptr, kReadWaitMs);
    if (globalRead < 1) {
        m_transferFault = ReadFault(globalRead, tr("global analysis configuration"), QString());
        return false;
    }
    m_globalText = DeviceSdk().GetLastReplyText();
    const int moduleRead = DeviceSdk().GetConfig(long(m_login), "VideoAnalyseModule", m_channel, module.get(),
                                                 int(sizeof(IvsAnalyseModule)), nullptr, kReadWaitMs);
    if (moduleRead < 1) {
        m_transferFault = ReadFault(moduleRead, tr("detection module configuration"), DeviceSdk().GetLastReplyText());
        return false;
    }
    m_moduleText = DeviceSdk().GetLastReplyText();
    const int ruleRead = DeviceSdk().GetConfig(long(m_login), "VideoAnalyseRule", m_channel, &rules.rules,
                                               int(sizeof(IvsAnalyseRule)), nullptr, kReadWaitMs);
    if (ruleRead < 1) {
        m_transferFault = ReadFault(ruleRead, tr("rules"), QString());
        return false;
    }
    m_ruleText = DeviceSdk().GetLastReplyText();
    if (WriteConfigurationFile(path))
        return true;
    m_transferFault = WriteFault(path);
    return false;
}

bool QIvsConfigWidget::WriteConfigurationFile(const QString& path)
{
    const QString capsText = ExtractParamsObject(m_capsText);
    if (capsText.isNull())
        return false;
    // A device without the query gave no reply text (null or empty alike): its element is written empty.
    const QString alarmText =
        m_alarmCapsText.isEmpty() ? QString(QLatin1String("")) : ExtractParamsObject(m_alarmCapsText);
    if (alarmText.isNull())
        return false;

    // Written whole: a write that fails half way (a full disk) leaves the file that was there, and is told.
    Os::WholeFile file(path);
    if (!file.Open())
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartElement(QStringLiteral("IvsSetting"));
    writer.writeStartElement(QStringLiteral("Configure_Normal"));
    writer.writeTextElement(QStringLiteral("VideoAnalyseCaps"), capsText);
    writer.writeTextElement(QStringLiteral("EventHandlerCaps"), alarmText);
    writer.writeTextElement(QStringLiteral("SplitCaps"), m_splitCapsText);
    writer.writeTextElement(QStringLiteral("GlobalAnalyseInfo"), m_globalText);
    writer.writeTextElement(QStringLiteral("ModulesAnalyseInfo"), m_moduleText);
    writer.writeTextElement(QStringLiteral("VideoRulesAnalyseInfo"), m_ruleText);
    writer.writeEndElement();
    writer.writeEndElement();
    return !writer.hasError() && file.Commit();
}

bool QIvsConfigWidget::ImportConfiguration(const QString& path)
{
    m_transferFault.clear();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_transferFault = tr("The file %1 cannot be read.").arg(shown);
        return false;
    }
    if (file.atEnd()) {
        m_transferFault = tr("The file %1 is empty.").arg(shown);
        return false;
    }
    const QString otherKind = tr("The file %1 is not a rules file of this editor.").arg(shown);
    QXmlStreamReader reader(&file);
    // The document start, then the root: the export writes no declaration.
    if (!NextElement(reader, "IvsSetting") || !NextElement(reader, "Configure_Normal")
        || !NextElement(reader, "VideoAnalyseCaps")) {
        m_transferFault = otherKind;
        return false;
    }
    const QString capsText = ElementText(reader);
    if (capsText.isNull()) {
        m_transferFault = otherKind;
        return false;
    }
    if (!m_capsText.contains(capsText, Qt::CaseSensitive)) {
        m_transferFault = tr("The rules file comes from a device with other analysis capabilities.");
        return false;
    }

    if (!NextElement(reader, "EventHandlerCaps")) {
        m_transferFault = otherKind;
        return false;
    }
    const QString alarmText = ElementText(reader);
    if (alarmText.isNull()) {
        m_transferFault = otherKind;
        return false;
    }
    if ((!alarmText.isEmpty() || !m_alarmCapsText.isEmpty()) && !m_alarmCapsText.contains(alarmText, Qt::CaseSensitive)) {
        m_transferFault = tr("The rules file comes from a device with other alarm capabilities.");
        return false;
    }

    if (!NextElement(reader, "SplitCaps")) {
        m_transferFault = otherKind;
        return false;
    }
    if (ElementText(reader) != m_splitCapsText) {
        m_transferFault = tr("The rules file comes from a device with other split capabilities.");
        return false;
    }

    IvsOwnedGlobal global = NewOwnedGlobal();
    if (!PrepareGlobalRead(global.get())) {
        m_transferFault = tr("There is not memory enough to read the rules.");
        return false;
    }
    if (!NextElement(reader, "GlobalAnalyseInfo")) {
        m_transferFault = otherKind;
        return false;
    }
    if (!DeviceSdk().ParseConfigText("VideoAnalyseGlobal", ElementText(reader), global.get(),
                                     int(sizeof(IvsAnalyseGlobal)))) {
        m_transferFault = tr("The rules file's global analysis configuration cannot be read.");
        return false;
    }
    auto module = std::make_unique<IvsAnalyseModule>();
    std::memset(static_cast<void*>(module.get()), 0, sizeof(IvsAnalyseModule));
    if (!NextElement(reader, "ModulesAnalyseInfo")) {
        m_transferFault = otherKind;
        return false;
    }
    const QString moduleText = ElementText(reader);
    if (!DeviceSdk().ParseConfigText("VideoAnalyseModule", moduleText, module.get(), int(sizeof(IvsAnalyseModule)))) {
        const QString why = TextFault(moduleText);
        m_transferFault = why.isEmpty() ? tr("The rules file's detection module configuration cannot be read.") : why;
        return false;
    }
    ScratchRules rules;
    if (rules.rules.buffer == 0) {
        m_transferFault = tr("There is not memory enough to read the rules.");
        return false;
    }
    if (!NextElement(reader, "VideoRulesAnalyseInfo")) {
        m_transferFault = otherKind;
        return false;
    }
    if (!DeviceSdk().ParseConfigText("VideoAnalyseRule", ElementText(reader), &rules.rules,
                                     int(sizeof(IvsAnalyseRule)))) {
        m_transferFault = tr("The rules file's rules cannot be read.");
        return false;
    }

    // The scene must be one this device offers; the current-scene capability changes only then.
    const QByteArray scene(global->szSceneType, int(qstrnlen(global->szSceneType, sizeof global->szSceneType)));
    if (!SelectSceneCaps(scene)) {
        m_transferFault = tr("The rules file's scene %1 is not one this device offers.").arg(QString::fromLatin1(scene));
        return false;
    }

    // The editor's record takes over the file's lists along with the rest.
    m_config.ZeroGlobal();
    std::memcpy(static_cast<void*>(m_config.Global()), global.get(), sizeof(IvsAnalyseGlobal));
    std::memset(static_cast<void*>(global.get()), 0, sizeof(IvsAnalyseGlobal));
    std::memcpy(static_cast<void*>(m_config.Module()), module.get(), sizeof(IvsAnalyseModule));
    IvsAnalyseRule taken = rules.Take();
    m_config.TakeRules(&taken);
    ClearConfigUI();
    ResetUI();
    UpdateCapabilityUI();
    UpdateConfigUI();
    ShowCurrentScene();
    m_pages.OpenVideo(CurrentKey());
    return true;
}

void QIvsConfigWidget::on_m_btnExportConfiguration_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export"), QDir::rootPath(),
                                                      tr("XML files (*.xml)"));
    if (path.isNull())
        return;
    if (ExportConfiguration(path))
        ShowIvsMessage(1, tr("Export configuration success!"), nullptr);
    else
        ShowIvsMessage(2, tr("Export configuration failed!") + QLatin1Char('\n') + m_transferFault, nullptr);
}

void QIvsConfigWidget::on_m_btnImportConfiguration_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import"), QDir::rootPath(),
                                                      tr("XML files (*.xml)"));
    if (path.isNull())
        return;
    if (ImportConfiguration(path))
        ShowIvsMessage(1, tr("Import configuration success!"), nullptr);
    else
        ShowIvsMessage(2, tr("Import configuration failed!") + QLatin1Char('\n') + m_transferFault, nullptr);
}
