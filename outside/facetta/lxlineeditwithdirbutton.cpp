#include "facetta/lxlineeditwithdirbutton.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "lxgui/lxmodalhook.h"

namespace Facetta {

LXLineEditWithDirButton::LXLineEditWithDirButton(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_edit->setReadOnly(true);
    m_edit->setObjectName(QStringLiteral("LXLineEditWithDirButtonEdit"));
    m_button = new QPushButton(QStringLiteral("..."), this);
    m_button->setObjectName(QStringLiteral("LXLineEditWithDirButtonBrowse"));
    m_button->setFixedWidth(28);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &LXLineEditWithDirButton::OnBrowse);
    connect(m_edit, &QLineEdit::textChanged, this, &LXLineEditWithDirButton::textChanged);
}

void LXLineEditWithDirButton::SetDialogType(int type)
{
    m_type = type;
}

void LXLineEditWithDirButton::SetOpenFile(const QString& caption, const QString& startLocation, const QString& filter)
{
    m_caption = caption;
    m_location = startLocation;
    m_filter = filter;
}

void LXLineEditWithDirButton::SetSaveFile(const QString& caption, const QString& defaultName, const QString& filter)
{
    m_caption = caption;
    m_location = defaultName;
    m_filter = filter;
}

void LXLineEditWithDirButton::SetSelectDirectory(const QString& caption, const QString& startFolder, int options)
{
    m_caption = caption;
    m_location = startFolder;
    m_options = options;
}

QString LXLineEditWithDirButton::text() const
{
    return m_edit->text();
}

void LXLineEditWithDirButton::setText(const QString& text)
{
    m_edit->setText(text);
}

QString LXLineEditWithDirButton::StartFolder() const
{
    if (!m_startFolder.isEmpty())
        return m_startFolder;
    if (!m_edit->text().isEmpty())
        return QFileInfo(m_edit->text()).absolutePath();
    if ((m_type == OpenFileDialog || m_type == DirectoryDialog) && QFileInfo(m_location).isDir())
        return m_location;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void LXLineEditWithDirButton::OnBrowse()
{
    QFileDialog dialog(this, m_caption, StartFolder(), m_filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    switch (m_type) {
    case SaveFileDialog:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!m_location.isEmpty())
            dialog.selectFile(m_location);
        break;
    case DirectoryDialog:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (m_options)
            dialog.setOptions(dialog.options() | QFileDialog::Options(m_options));
        break;
    default:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    // The application style shows an "&" in a button text as it is, so the dialog's own mnemonic
    // texts ("&Open") would show their ampersand: plain texts instead, and Qt's passing texts (a save
    // dialog's button reads "&Open" while a folder is named) keep their mnemonic meaning.
    dialog.setLabelText(QFileDialog::Accept, m_type == SaveFileDialog ? tr("Save")
                                             : m_type == DirectoryDialog ? tr("Choose")
                                                                         : tr("Open"));
    dialog.setLabelText(QFileDialog::Reject, tr("Cancel"));
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        button->setProperty("bSkipTextFix", true);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty())
        m_edit->setText(QDir::toNativeSeparators(files.first()));
}

} // namespace Facetta
