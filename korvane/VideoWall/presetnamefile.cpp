#include "VideoWall/presetnamefile.h"

#include <QFile>

#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {
const int kPresetCount = 128;
// With every name removed the file is empty: that is the list, not damage to mend from an older copy.
[[maybe_unused]] const bool s_presetNameRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("PresetName.txt"), {{}, QString(), {}, true});
} // namespace

PresetNameFile::PresetNameFile(const QString& path) : m_path(path) {}

QString PresetNameFile::DialogFilePath()
{
    return GetConfigDirectory() + QStringLiteral("/PresetName.txt");
}

QString PresetNameFile::LeftBarFilePath()
{
    return QStringLiteral("./PresetName.txt");
}

QByteArray PresetNameFile::Format(const QMap<QString, QMap<int, QString>>& names)
{
    QByteArray text;
    for (auto channel = names.cbegin(); channel != names.cend(); ++channel) {
        for (auto preset = channel->cbegin(); preset != channel->cend(); ++preset) {
            text += channel.key().toUtf8() + ',' + QByteArray::number(preset.key()) + ',' + preset->toUtf8();
            text += '\n';
        }
    }
    return text;
}

QMap<QString, QMap<int, QString>> PresetNameFile::Parse(const QByteArray& text)
{
    QMap<QString, QMap<int, QString>> names;
    QList<QByteArray> lines = text.split('\n');
    // The text after the last line break is no line: the client ends every line it writes.
    lines.removeLast();
    for (QByteArray line : lines) {
        // Every carriage return at the end goes with the line break: a name kept with one would lose it at
        // the next read of what the client writes.
        while (line.endsWith('\r'))
            line.chop(1);
        const QString decoded = QString::fromUtf8(line);
        const int first = decoded.indexOf(QLatin1Char(','));
        const int second = first < 0 ? -1 : decoded.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            continue; // not a line the client writes
        bool ok = false;
        const int index = decoded.mid(first + 1, second - first - 1).toInt(&ok);
        if (!ok || index < 0 || index >= kPresetCount)
            continue;
        // Everything after the second comma is the name, commas included.
        names[decoded.left(first)][index] = decoded.mid(second + 1);
    }
    return names;
}

void PresetNameFile::Load()
{
    QFile file(m_path);
    m_names = file.open(QIODevice::ReadOnly) ? Parse(file.readAll()) : QMap<QString, QMap<int, QString>>();
}

void PresetNameFile::LoadAdding()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QMap<QString, QMap<int, QString>> read = Parse(file.readAll());
    for (auto channel = read.cbegin(); channel != read.cend(); ++channel)
        for (auto preset = channel->cbegin(); preset != channel->cend(); ++preset)
            m_names[channel.key()][preset.key()] = *preset;
}

bool PresetNameFile::Save() const
{
    if (Os::WriteWhole(m_path, Format(m_names)))
        return true;
    WKL_ERROR("Preset names not saved to %s: the older file is kept", QFile::encodeName(m_path).constData());
    return false;
}

QMap<int, QString> PresetNameFile::NamesOf(const QString& channel) const
{
    return m_names.value(channel);
}

void PresetNameFile::SetName(const QString& channel, int index, const QString& name)
{
    m_names[channel][index] = name;
}

void PresetNameFile::RemoveName(const QString& channel, int index)
{
    auto it = m_names.find(channel);
    if (it == m_names.end())
        return;
    it->remove(index);
    if (it->isEmpty())
        m_names.erase(it);
}
