#pragma once

#include <QString>
#include <QWidget>

namespace Facetta {
class LXLineEditWithDirButton;
}

// The path editor of the configuration pages: a read-only line with a browse button, so a path changes only
// when the operator picks one. Chooses a folder (the start state) or, after SetOpenFileMode, a file.
class QSystemFileEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QSystemFileEditor(QWidget* parent = nullptr);

    // Sets the text only when it differs, so textChanged means a real change.
    void SetText(const QString& text);
    QString GetText() const;
    // The inner line edit; users connect to its textChanged(const QString&).
    Facetta::LXLineEditWithDirButton* GetLineEdit() const { return m_edtPath; }

    // Kept until ApplyDialogSetting hands them to the chooser.
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    void SetDirectory(const QString& directory) { m_directory = directory; }

    void SetDirectoryMode();
    void SetOpenFileMode();
    void ApplyDialogSetting();

private:
    enum Mode {
        DirectoryMode = 1,
        OpenFileMode = 2,
    };

    void SetupUi();

    Facetta::LXLineEditWithDirButton* m_edtPath = nullptr;
    int m_mode = DirectoryMode;
    QString m_caption;
    QString m_filter;
    QString m_directory;
};
